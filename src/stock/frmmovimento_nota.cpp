// The invoice panel `Frame8` of FRMMOVIMENTO: the invoice of the movement
// of the list's current line (its number, company and kind), its fields,
// totals, installment split and emission. The boxes' behaviour, the
// recomputation, the split and the emission's handling are the invoice
// panels' shared ones (notas/painel_nota_janela, movement variant of
// notas/regras/calculo_nota); the reads and the emission are
// notas/regras/nota_movimento.
#include "stock/frmmovimento.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/erros.h"
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "notas/painel_nota_janela.h"
#include "notas/regras/calculo_nota.h"
#include "notas/regras/nota_movimento.h"

namespace orv::stock {

namespace movimento_nota_detalhe {

const QString kNotaZero = QStringLiteral("0,00");
const notas::VariantePainelNota& kNotaVariante = notas::kPainelNotaMovimento;

QString movnota_fmt(double v, const char* formato) { return ui::formata(v, QString::fromLatin1(formato)); }

} // namespace movimento_nota_detalhe

using namespace movimento_nota_detalhe;

void FRMMOVIMENTO::monta_nota() {
    Frame8 = ui::cria<QFrame>(this, "Frame8");
    Frame8->setFrameShape(QFrame::Box);
    auto* raiz = new QVBoxLayout(Frame8);
    raiz->addWidget(ui::cria_rotulo(Frame8, "Label58", QStringLiteral("Nota Fiscal")));

    auto texto = [this](const char* nome) { return ui::cria<ui::FlatTextBox>(Frame8, nome); };
    auto valor = [this](const char* nome, const QString& inicial = kNotaZero) {
        auto* t = ui::cria<ui::FlatTextBox>(Frame8, nome);
        t->setText(inicial);
        return t;
    };
    auto data = [this](const char* nome) { return ui::cria<ui::MaskEdBox>(Frame8, nome, QStringLiteral("##/##/####")); };

    ntxtmovimento = texto("ntxtmovimento");
    ntxtdada = data("ntxtdada");
    ntxtnota = texto("ntxtnota");
    ncmbnatureza = ui::cria<ui::FlatCombo>(Frame8, "ncmbnatureza");
    ncmbcfop = ui::cria<ui::FlatCombo>(Frame8, "ncmbcfop");
    ntxttotalnota = valor("ntxttotalnota");
    ntxttotalnota->setEnabled(false);
    ntxtcompanhia = texto("ntxtcompanhia");
    ncmbtransportadora = ui::cria<ui::FlatCombo>(Frame8, "ncmbtransportadora");
    txtplacaveiculo = texto("txtplacaveiculo");
    txtufveiculo = texto("txtufveiculo");
    ntxtpesoliquido = valor("ntxtpesoliquido", QStringLiteral("0,000"));
    ntxtpesobruto = valor("ntxtpesobruto", QStringLiteral("0,000"));
    ntxttipofrete = texto("ntxttipofrete");
    ntxtfrete = valor("ntxtfrete");
    ntxtseguro = valor("ntxtseguro");
    ntxtoutradespesa = valor("ntxtoutradespesa");
    ntxtproduto = valor("ntxtproduto");
    ntxticms = valor("ntxticms");
    ntxtipi = valor("ntxtipi");
    ntxtbasecalculo = valor("ntxtbasecalculo");
    ntxtqtde = valor("ntxtqtde");
    ntxtmarca = texto("ntxtmarca");
    ntxtespecie = texto("ntxtespecie");
    ndatavencimento = data("ndatavencimento");
    chqfixo = ui::cria<QCheckBox>(Frame8, "chqfixo", QStringLiteral("Dia Fixo"));
    chqfixo->setChecked(kNotaVariante.dia_fixo_inicial);
    txtprestacao = valor("txtprestacao", QStringLiteral("1"));
    txtnperiodo = valor("txtnperiodo", QStringLiteral("0"));
    asFlatCommand5 = ui::cria_botao(Frame8, "asFlatCommand5", QStringLiteral("Gerar"));
    const char* const nomes_datas[6] = {kNotaVariante.data_linha_a, "TXTDATAB", "TXTDATAC",
                                        "TXTDATAD", "TXTDATAE", "TXTDATAF"};
    const char* const nomes_valores[6] = {"TXTVALORA", "TXTVALORB", "TXTVALORC", "TXTVALORD", "TXTVALORE", "TXTVALORF"};
    for (size_t i = 0; i < 6; ++i) {
        TXTDATA[i] = data(nomes_datas[i]);
        TXTVALOR[i] = valor(nomes_valores[i]);
    }
    asFlatCommand4 = ui::cria_botao(Frame8, "asFlatCommand4", QStringLiteral("Confirmar"));
    asFlatCommand3 = ui::cria_botao(Frame8, "asFlatCommand3", QStringLiteral("Voltar"));

    Label35 = ui::cria_rotulo(Frame8, "Label35", QStringLiteral("Data"));
    Label33 = ui::cria_rotulo(Frame8, "Label33", QStringLiteral("Primeiro Vencimento:"));
    Label26 = ui::cria_rotulo(Frame8, "Label26", QStringLiteral("Data A"));
    Label39 = ui::cria_rotulo(Frame8, "Label39", QStringLiteral("Data B"));
    Label28 = ui::cria_rotulo(Frame8, "Label28", QStringLiteral("Data C"));
    Label27 = ui::cria_rotulo(Frame8, "Label27", QStringLiteral("Data D"));
    Label44 = ui::cria_rotulo(Frame8, "Label44", QStringLiteral("Data E"));
    Label56 = ui::cria_rotulo(Frame8, "Label56", QStringLiteral("Data F"));
    for (QLabel* l : {Label35, Label33, Label26, Label39, Label28, Label27, Label44, Label56}) l->installEventFilter(this);

    // Three rows of captioned fields, then the installment box and the buttons.
    auto linha = [this, raiz](std::initializer_list<std::pair<QWidget*, QString>> campos) {
        auto* g = new QGridLayout;
        int col = 0;
        for (const auto& [w, legenda] : campos) {
            if (!legenda.isEmpty()) g->addWidget(new QLabel(legenda, Frame8), 0, col);
            g->addWidget(w, 1, col++);
        }
        raiz->addLayout(g);
    };
    auto* rotulo_data = new QVBoxLayout;
    rotulo_data->addWidget(Label35);
    rotulo_data->addWidget(ntxtdada);
    rotulo_data->addWidget(ntxtmovimento);   // under the date: a box the user does not see
    ntxtmovimento->hide();
    {
        auto* h = new QHBoxLayout;
        h->addLayout(rotulo_data);
        raiz->addLayout(h);
    }
    linha({{ntxtnota, QStringLiteral("Nota")}, {ncmbnatureza, QStringLiteral("Natureza")},
           {ncmbcfop, QStringLiteral("CFOP")}, {ntxttotalnota, QStringLiteral("Total  Nota")}});
    linha({{ntxtcompanhia, QStringLiteral("Companhia")}, {ncmbtransportadora, QStringLiteral("Transportadora")},
           {txtplacaveiculo, QStringLiteral("Placa Veículo")}, {txtufveiculo, QStringLiteral("UF Veículo")},
           {ntxtpesoliquido, QStringLiteral("Peso Liquido")}, {ntxtpesobruto, QStringLiteral("Peso Bruto")}});
    linha({{ntxttipofrete, QStringLiteral("Tipo Frete")}, {ntxtfrete, QStringLiteral("Frete")},
           {ntxtseguro, QStringLiteral("Seguro")}, {ntxtoutradespesa, QStringLiteral("Outras Desp.")},
           {ntxtproduto, QStringLiteral("$ Produtos")}, {ntxticms, QStringLiteral("$ Icms")},
           {ntxtipi, QStringLiteral("$ IPI")}, {ntxtbasecalculo, QStringLiteral("$ Base Calc.")},
           {ntxtqtde, QStringLiteral("Quantidade")}, {ntxtmarca, QStringLiteral("Marca")},
           {ntxtespecie, QStringLiteral("Especie")}});
    {
        auto* caixa = new QFrame(Frame8);
        caixa->setFrameShape(QFrame::Box);
        auto* v = new QVBoxLayout(caixa);
        auto* topo = new QHBoxLayout;
        topo->addWidget(Label33);
        topo->addWidget(ndatavencimento);
        topo->addWidget(chqfixo);
        topo->addWidget(new QLabel(QStringLiteral("Número de Prestações:"), caixa));
        topo->addWidget(txtprestacao);
        topo->addWidget(new QLabel(QStringLiteral("Período de"), caixa));
        topo->addWidget(txtnperiodo);
        topo->addWidget(new QLabel(QStringLiteral("dias"), caixa));
        topo->addWidget(asFlatCommand5);
        v->addLayout(topo);
        auto* g = new QGridLayout;
        const QLabel* rotulos[6] = {Label26, Label39, Label28, Label27, Label44, Label56};
        for (int i = 0; i < 6; ++i) {
            const int lin = i / 3, col = (i % 3) * 4;
            g->addWidget(const_cast<QLabel*>(rotulos[i]), lin, col);
            g->addWidget(TXTDATA[size_t(i)], lin, col + 1);
            g->addWidget(new QLabel(QStringLiteral("Valor %1").arg(QChar(u'A' + i)), caixa), lin, col + 2);
            g->addWidget(TXTVALOR[size_t(i)], lin, col + 3);
        }
        v->addLayout(g);
        raiz->addWidget(caixa);
    }
    {
        auto* h = new QHBoxLayout;
        h->addStretch();
        h->addWidget(asFlatCommand4);
        h->addWidget(asFlatCommand3);
        raiz->addLayout(h);
    }

    // Focus colours, the numeric check of the amount boxes and Enter as Tab.
    auto liga = [this](QWidget* campo, bool numerico) { notas::liga_campo_painel_nota(this, this, campo, numerico); };
    for (QWidget* w : {static_cast<QWidget*>(ntxtmovimento), static_cast<QWidget*>(ntxtnota),
                       static_cast<QWidget*>(ncmbnatureza), static_cast<QWidget*>(ncmbcfop),
                       static_cast<QWidget*>(ntxtcompanhia), static_cast<QWidget*>(ncmbtransportadora),
                       static_cast<QWidget*>(txtplacaveiculo), static_cast<QWidget*>(txtufveiculo),
                       static_cast<QWidget*>(ntxtpesoliquido), static_cast<QWidget*>(ntxtpesobruto),
                       static_cast<QWidget*>(ntxttipofrete), static_cast<QWidget*>(ntxtmarca),
                       static_cast<QWidget*>(ntxtespecie), static_cast<QWidget*>(txtprestacao),
                       static_cast<QWidget*>(txtnperiodo)})
        liga(w, false);
    for (QWidget* w : {ntxtfrete, ntxtseguro, ntxtoutradespesa, ntxtproduto, ntxticms, ntxtipi, ntxtbasecalculo,
                       ntxtqtde})
        liga(w, true);
    for (ui::FlatTextBox* t : TXTVALOR) liga(t, true);
    for (ui::MaskEdBox* d : {ntxtdada, ndatavencimento}) liga(d, false);
    for (ui::MaskEdBox* d : TXTDATA) liga(d, false);

    connect(ui::Eventos::de(txtufveiculo), &ui::Eventos::LostFocus, this,
            [this] { txtufveiculo->setText(txtufveiculo->text().trimmed().toUpper()); });
    notas::liga_consultas_painel_nota(
        this, campos_nota(), [this](const std::exception& e) { erro(e); }, [this] { calc_tot_nota(); });

    // The order Enter walks: the header, transport and amounts, the
    // installment settings, the buttons, the date, then the installment
    // amounts and dates down the columns (A, D, B, E, C, F).
    QList<QWidget*> ordem{ntxtmovimento, ntxtnota, ncmbnatureza, ncmbcfop, ntxtcompanhia, ncmbtransportadora,
                          txtplacaveiculo, txtufveiculo, ntxtpesoliquido, ntxtpesobruto, ntxttipofrete, ntxtfrete,
                          ntxtseguro, ntxtoutradespesa, ntxtproduto, ntxticms, ntxtipi, ntxtbasecalculo, ntxtqtde,
                          ntxtmarca, ntxtespecie, ndatavencimento, txtprestacao, txtnperiodo, asFlatCommand4,
                          asFlatCommand3, ntxtdada};
    for (size_t i : {0, 3, 1, 4, 2, 5}) ordem << TXTVALOR[i];
    for (size_t i : {0, 3, 1, 4, 2, 5}) ordem << TXTDATA[i];
    QWidget::setTabOrder(chqfixo, asFlatCommand5);
    QWidget::setTabOrder(asFlatCommand5, ordem.first());
    for (qsizetype i = 1; i < ordem.size(); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    connect(asFlatCommand3, &QAbstractButton::clicked, this, [this] { asFlatCommand3_Click(); });
    connect(asFlatCommand4, &QAbstractButton::clicked, this, [this] { asFlatCommand4_Click(); });
    connect(asFlatCommand5, &QAbstractButton::clicked, this, [this] { asFlatCommand5_Click(); });
}

notas::CamposPainelNota FRMMOVIMENTO::campos_nota() const {
    return {ntxtnota,        ntxtcompanhia,   txtplacaveiculo,  txtufveiculo,       ntxttipofrete,   ntxtmarca,
            ntxtespecie,     ntxtbasecalculo, ntxticms,         ntxtipi,            ntxtproduto,     ntxttotalnota,
            ntxtfrete,       ntxtseguro,      ntxtoutradespesa, ntxtqtde,           ntxtpesoliquido, ntxtpesobruto,
            nullptr,         nullptr,         ncmbnatureza,     ncmbcfop,           ncmbtransportadora, ntxtdada,
            ndatavencimento, chqfixo,         txtprestacao,     txtnperiodo,        TXTDATA,         TXTVALOR};
}

void FRMMOVIMENTO::LIMPAR_NOTA() { notas::limpa_painel_nota(campos_nota()); }

void FRMMOVIMENTO::Carrega_nota() {
    LIMPAR_NOTA();
    if (!lista_tem_linha()) return;
    const db::Recordset& rs = Adodc->recordset();
    movimento_nota = {rs.text(QStringLiteral("movimento")), rs.text(QStringLiteral("COMPANHIA")),
                      rs.text(QStringLiteral("status"))};
    ui::cursor_ocupado();
    notas::CargaNotaMovimento carga;
    try {
        carga = notas::carrega_nota_movimento(g().conexao, movimento_nota);
        const ConsultaMovimentos q = consulta_nota_movimento(movimento_nota);
        Adodc->setRecordSource(q.sql, q.params);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        return;
    }
    if (!carga.encontrado) {
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Não foi encontrado registros para emissão de NF."), ui::vbExclamation,
                   g().titulo_sistema);
        return;
    }
    const LinhaMovimentoNota& h = carga.cabecalho;
    txtplacaveiculo->setText(h.placa);
    txtufveiculo->setText(h.uf);
    ncmbnatureza->setText(h.natureza);
    ncmbcfop->setText(h.cfop);
    ntxtcompanhia->setText(h.companhia);
    ncmbtransportadora->setText(h.transportadora);
    ntxttipofrete->setText(h.tipofrete);
    ntxtfrete->setText(movnota_fmt(h.frete, "#######0.00"));
    ntxtseguro->setText(movnota_fmt(h.seguro, "#######0.00"));
    ntxtoutradespesa->setText(movnota_fmt(h.outras, "#######0.00"));
    ntxtqtde->setText(movnota_fmt(h.quantidade, "#######0.000"));
    ntxtmarca->setText(h.marca);
    ntxtespecie->setText(h.especie);
    notas::mostra_carga_painel_nota(campos_nota(), carga,
                                    notas::totais_painel_nota(carga.linhas, {h.frete, h.seguro, h.outras}, kNotaVariante),
                                    n_produtos);
    ui::cursor_livre();
}

void FRMMOVIMENTO::calc_tot_nota() {
    notas::recalcula_painel_nota(
        campos_nota(), kNotaVariante, [this] { return notas::linhas_painel_movimento(g().conexao, movimento_nota); },
        [this](const std::exception& e) { erro(e); });
}

void FRMMOVIMENTO::asFlatCommand5_Click() { notas::divide_painel_nota_campos(campos_nota(), kNotaVariante); }

void FRMMOVIMENTO::asFlatCommand4_Click() {
    const bool impressa = notas::emite_painel_nota(
        this, asFlatCommand4, campos_nota(),
        [this](const notas::CabecalhoLinhasNota& h, const QString& pasta) -> notas::ResultadoEmissaoPainel {
            return notas::emite_nota_movimento(g().conexao, {usuario_tabelas(), movimento_nota, h, n_produtos, pasta});
        },
        [this](const std::exception& e) { erro(e); });
    if (!impressa) return;

    ui::cursor_ocupado();
    try {
        Adodc->Refresh();
    } catch (const std::exception& err) {
        ui::cursor_livre();
        erro(err);
        return;
    }
    ui::cursor_livre();
}

} // namespace orv::stock
