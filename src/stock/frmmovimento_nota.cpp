// The invoice panel `Frame8` of FRMMOVIMENTO: the invoice of the movement
// of the list's current line (its number, company and kind), its fields,
// totals, installment split and emission. The computations are the invoice
// panels' shared ones (sales/regras/calculo_nota, movement variant); the
// reads and the emission are sales/regras/nota_movimento.
#include "stock/frmmovimento.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "reports/pedido_relatorio.h"
#include "sales/regras/calculo_nota.h"
#include "sales/regras/impressao_nota.h"
#include "sales/regras/nota_movimento.h"
#include "sales/regras/nota_venda.h"

namespace orv::stock {

namespace {

const QString kNotaDataVazia = QStringLiteral("__/__/____");
const QString kNotaZero = QStringLiteral("0,00");
const sales::VariantePainelNota& kNotaVariante = sales::kPainelNotaMovimento;

QString movnota_fmt(double v, const char* formato) { return ui::formata(v, QString::fromLatin1(formato)); }

// A number box of the panel (decimal comma); a text that is not a number
// stops the computation with the fields' own message.
double movnota_numero(const ui::FlatTextBox* campo) {
    bool ok = false;
    const double v = ui::parseNumeroBr(campo->text(), &ok);
    if (!ok && !campo->text().trimmed().isEmpty()) throw std::invalid_argument("O campo deve ser numérico");
    return ok ? v : 0.0;
}

// The totals into their boxes: amounts with two decimals, weights with three.
void movnota_totais(FRMMOVIMENTO* w, const sales::TotaisPainelNota& t) {
    w->ntxticms->setText(movnota_fmt(t.icms, "######0.00"));
    w->ntxtbasecalculo->setText(movnota_fmt(t.base_calculo, "######0.00"));
    w->ntxtipi->setText(movnota_fmt(t.ipi, "######0.00"));
    w->ntxtproduto->setText(movnota_fmt(t.produtos, "######0.00"));
    w->ntxtpesoliquido->setText(movnota_fmt(t.peso_liquido, "######0.000"));
    w->ntxtpesobruto->setText(movnota_fmt(t.peso_bruto, "######0.000"));
    w->ntxttotalnota->setText(movnota_fmt(t.total, "######0.00"));
}

} // namespace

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
    for (QWidget* w : {static_cast<QWidget*>(ntxtmovimento), static_cast<QWidget*>(ntxtnota),
                       static_cast<QWidget*>(ncmbnatureza), static_cast<QWidget*>(ncmbcfop),
                       static_cast<QWidget*>(ntxtcompanhia), static_cast<QWidget*>(ncmbtransportadora),
                       static_cast<QWidget*>(txtplacaveiculo), static_cast<QWidget*>(txtufveiculo),
                       static_cast<QWidget*>(ntxtpesoliquido), static_cast<QWidget*>(ntxtpesobruto),
                       static_cast<QWidget*>(ntxttipofrete), static_cast<QWidget*>(ntxtmarca),
                       static_cast<QWidget*>(ntxtespecie), static_cast<QWidget*>(txtprestacao),
                       static_cast<QWidget*>(txtnperiodo)})
        liga_campo_nota(w, false);
    for (QWidget* w : {ntxtfrete, ntxtseguro, ntxtoutradespesa, ntxtproduto, ntxticms, ntxtipi, ntxtbasecalculo,
                       ntxtqtde})
        liga_campo_nota(w, true);
    for (ui::FlatTextBox* t : TXTVALOR) liga_campo_nota(t, true);
    for (ui::MaskEdBox* d : {ntxtdada, ndatavencimento}) liga_campo_nota(d, false);
    for (ui::MaskEdBox* d : TXTDATA) liga_campo_nota(d, false);

    connect(ui::Eventos::de(ncmbnatureza), &ui::Eventos::LostFocus, this, [this] {
        try {
            if (auto cfop = sales::cfop_natureza_nota(g().conexao, ncmbnatureza->text())) ncmbcfop->setText(*cfop);
        } catch (const std::exception& e) {
            erro(e);
        }
    });
    connect(ui::Eventos::de(ncmbcfop), &ui::Eventos::LostFocus, this, [this] {
        try {
            if (auto nat = sales::natureza_cfop_nota(g().conexao, ncmbcfop->text())) ncmbnatureza->setText(*nat);
        } catch (const std::exception& e) {
            erro(e);
        }
    });
    connect(ui::Eventos::de(txtufveiculo), &ui::Eventos::LostFocus, this,
            [this] { txtufveiculo->setText(txtufveiculo->text().trimmed().toUpper()); });
    for (ui::FlatTextBox* t : {ntxtfrete, ntxtseguro, ntxtoutradespesa})
        connect(ui::Eventos::de(t), &ui::Eventos::LostFocus, this, [this] { calc_tot_nota(); });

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

void FRMMOVIMENTO::liga_campo_nota(QWidget* campo, bool numerico) {
    const QString flag = numerico ? QStringLiteral("Sim") : QString();
    auto* ev = ui::Eventos::de(campo);
    connect(ev, &ui::Eventos::GotFocus, this, [campo, flag] {
        core::campotext(campo, QStringLiteral("SIM"), flag);
        // A date box selects its whole text again.
        if (auto* d = qobject_cast<ui::MaskEdBox*>(campo)) {
            d->setSelection(0, int(d->Text().size()));
            d->setFocus();
        }
    });
    connect(ev, &ui::Eventos::LostFocus, this, [campo, flag] { core::campotext(campo, {}, flag); });
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) ui::envia_tab(this);
    });
}

void FRMMOVIMENTO::limpa_parcelas_nota() {
    for (size_t i = 0; i < 6; ++i) {
        TXTDATA[i]->setText(kNotaDataVazia);
        TXTVALOR[i]->setText(kNotaZero);
    }
}

void FRMMOVIMENTO::LIMPAR_NOTA() {
    for (ui::FlatTextBox* t : {ntxtnota, ntxtcompanhia, ntxtmarca, ntxtespecie}) t->setText({});
    for (ui::FlatCombo* c : {ncmbnatureza, ncmbcfop, ncmbtransportadora}) c->setText({});
    ntxttipofrete->setText(QStringLiteral("1"));
    for (ui::FlatTextBox* t : {ntxtfrete, ntxtseguro, ntxtoutradespesa, ntxtqtde, ntxtproduto, ntxticms, ntxtipi,
                               ntxtbasecalculo, ntxttotalnota})
        t->setText(kNotaZero);
    limpa_parcelas_nota();
    const QString hoje = ui::formata_data(g().data_hoje);
    ntxtdada->setText(hoje);
    ndatavencimento->setText(hoje);
    ntxtpesoliquido->setText(QStringLiteral("0,000"));
    ntxtpesobruto->setText(QStringLiteral("0,000"));
}

void FRMMOVIMENTO::Carrega_nota() {
    LIMPAR_NOTA();
    if (!lista_tem_linha()) return;
    const db::Recordset& rs = Adodc->recordset();
    movimento_nota = {rs.text(QStringLiteral("movimento")), rs.text(QStringLiteral("COMPANHIA")),
                      rs.text(QStringLiteral("status"))};
    ui::cursor_ocupado();
    sales::CargaNotaMovimento carga;
    try {
        carga = sales::carrega_nota_movimento(g().conexao, movimento_nota);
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

    const sales::TotaisPainelNota t =
        sales::totais_painel_nota(carga.linhas, {h.frete, h.seguro, h.outras}, kNotaVariante);
    ntxtnota->setText(QStringLiteral("0"));
    movnota_totais(this, t);
    txtprestacao->setText(QStringLiteral("0"));
    if (carga.preferencias) {
        n_produtos = double(carga.n_produtos);
        ntxtnota->setText(QString::number(carga.nota));
    }
    limpa_parcelas_nota();
    ui::cursor_livre();
}

void FRMMOVIMENTO::calc_tot_nota() {
    ntxttotalnota->setText(kNotaZero);
    ui::cursor_ocupado();
    try {
        const QList<sales::LinhaPainelNota> linhas = sales::linhas_painel_movimento(g().conexao, movimento_nota);
        const sales::TotaisPainelNota t = sales::totais_painel_nota(
            linhas, {movnota_numero(ntxtfrete), movnota_numero(ntxtseguro), movnota_numero(ntxtoutradespesa)},
            kNotaVariante);
        const QString hoje = ui::formata_data(g().data_hoje);
        ntxtdada->setText(hoje);
        ndatavencimento->setText(hoje);
        movnota_totais(this, t);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        return;
    }
    asFlatCommand5_Click();
    ui::cursor_livre();
}

void FRMMOVIMENTO::asFlatCommand5_Click() {
    bool ok_n = false, ok_p = false, ok_t = false;
    int n = txtprestacao->text().trimmed().toInt(&ok_n);
    const int periodo = txtnperiodo->text().trimmed().toInt(&ok_p);
    const double total = ui::parseNumeroBr(ntxttotalnota->text(), &ok_t);
    if (!ok_n || !ok_p || !ok_t) {
        ui::MsgBox(QStringLiteral("O campo deve ser numérico"), ui::vbInformation, g().titulo_sistema);
        return;
    }
    if (n == 0) {
        n = 1;
        txtprestacao->setText(QStringLiteral("1"));
    }
    const sales::SplitNota s = sales::divide_painel_nota(n, periodo, chqfixo->isChecked(),
                                                         ui::le_data(ndatavencimento->Text()), total, kNotaVariante);
    if (s.situacao != sales::SituacaoSplit::Feito) {
        ui::MsgBox(sales::mensagem_split_painel(s.situacao), ui::vbInformation, g().titulo_sistema);
        return;
    }
    limpa_parcelas_nota();
    for (int i = 0; i < s.prestacoes; ++i) {
        TXTDATA[size_t(i)]->setText(ui::formata_data(s.parcelas[size_t(i)].vencimento));
        TXTVALOR[size_t(i)]->setText(movnota_fmt(s.parcelas[size_t(i)].valor, "#######0.00"));
    }
}

void FRMMOVIMENTO::asFlatCommand4_Click() {
    sales::EmissaoNotaMovimento e;
    e.usuario = g().usuario_atual;
    e.chave = movimento_nota;
    e.n_produtos = n_produtos;
    sales::CabecalhoLinhasNota& h = e.cabecalho;
    h.nota = ntxtnota->text();
    h.natureza = ncmbnatureza->text();
    h.cfop = ncmbcfop->text();
    h.companhia = ntxtcompanhia->text();
    h.transportadora = ncmbtransportadora->text();
    h.placa = txtplacaveiculo->text();
    h.uf = txtufveiculo->text();
    h.tipofrete = ntxttipofrete->text();
    h.marca = ntxtmarca->text();
    h.especie = ntxtespecie->text();
    h.base_calculo = ntxtbasecalculo->text();
    h.icms = ntxticms->text();
    h.ipi = ntxtipi->text();
    h.produtos = ntxtproduto->text();
    h.total = ntxttotalnota->text();
    h.frete = ntxtfrete->text();
    h.seguro = ntxtseguro->text();
    h.outras = ntxtoutradespesa->text();
    h.quantidade = ntxtqtde->text();
    h.peso_liquido = ntxtpesoliquido->text();
    h.peso_bruto = ntxtpesobruto->text();
    for (size_t i = 0; i < 6; ++i) {
        h.datas[i] = TXTDATA[i]->Text();
        h.valores[i] = TXTVALOR[i]->text();
    }
    if (!sales::numero_nota_impressao(h.nota)) {
        ui::MsgBox(sales::mensagem_numero_nota(), ui::vbInformation, g().titulo_sistema);
        ntxtnota->setFocus();
        return;
    }

    // One transaction; the button stays off while it runs and no event is
    // processed inside it.
    asFlatCommand4->setEnabled(false);
    ui::cursor_ocupado();
    sales::ResultadoNotaMovimento r;
    try {
        r = sales::emite_nota_movimento(g().conexao, e);
    } catch (const std::invalid_argument& err) {
        ui::cursor_livre();
        asFlatCommand4->setEnabled(true);
        ui::MsgBox(QString::fromStdString(err.what()), ui::vbInformation, g().titulo_sistema);
        return;
    } catch (const std::exception& err) {
        ui::cursor_livre();
        asFlatCommand4->setEnabled(true);
        erro(err);
        return;
    }
    ui::cursor_livre();
    asFlatCommand4->setEnabled(true);
    if (r.parada != sales::ParadaDadosNota::Nenhuma) {
        ui::MsgBox(sales::mensagem_dados_nota(r.parada), ui::vbExclamation, g().titulo_sistema);
        return;
    }

    reports::PedidoRelatorio& p = reports::pedido_relatorio();
    p = {};
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = objectName() + QStringLiteral("_nota");
    p.sql = QStringLiteral("SELECT * FROM %1 ORDER BY TIPO_PROD, CODIGO DESC")
                .arg(db::quoteIdentifier(sales::tabela_nota_usuario(g().usuario_atual)));
    ui::Forms::show(QStringLiteral("Imprimir"), true);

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
