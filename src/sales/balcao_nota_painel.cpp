#include "sales/balcao_nota_painel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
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
#include "platform/ui/form.h"
#include "registers/regras/transp.h"
#include "reports/pedido_relatorio.h"
#include "sales/regras/impressao_nota.h"
#include "sales/regras/nota_venda.h"

namespace orv::sales {

namespace balcao_nota_detalhe {

const QString kBnDataVazia = QStringLiteral("__/__/____");
const QString kBnZero = QStringLiteral("0,00");

QString bn_fmt(double v, const char* formato) { return ui::formata(v, QString::fromLatin1(formato)); }

// A box read as a number (decimal comma); an empty box counts 0, a text that
// is no number stops the computation with the fields' own message.
double bn_numero(const ui::FlatTextBox* campo) {
    bool ok = false;
    const double v = ui::parseNumeroBr(campo->text(), &ok);
    if (!ok && !campo->text().trimmed().isEmpty()) throw std::invalid_argument("O campo deve ser numérico");
    return ok ? v : 0.0;
}

// A count or a number of days: a whole number of 16 bits, a fraction taken
// to the nearest whole number (halves to the even neighbour).
std::optional<int> bn_inteiro(const QString& texto) {
    bool ok = false;
    const double v = ui::parseNumeroBr(texto, &ok);
    if (!ok) return std::nullopt;
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max()) return std::nullopt;
    return int(r);
}

} // namespace balcao_nota_detalhe

using namespace balcao_nota_detalhe;

BalcaoNotaPainel::BalcaoNotaPainel(QWidget* janela, ui::FlatFrame* frame, ui::FlatButton* fechar,
                                   const VarianteBalcaoNota& v, db::RecordsetModel* adodc1,
                                   std::function<QString()> caixa_atual)
    : QWidget(frame), variante(v), m_janela(janela), m_frame(frame), m_fechar(fechar), m_adodc1(adodc1),
      m_caixa(std::move(caixa_atual)) {
    setObjectName(QStringLiteral("painel_nota"));
    monta();
    liga_campos();
    ordena_tab();
    // Above the close button in the frame's own layout.
    if (auto* l = qobject_cast<QBoxLayout*>(frame->layout())) l->insertWidget(0, this);
    connect(asImageCommand4, &QPushButton::clicked, this, [this] { asImageCommand4_Click(); });
    connect(asImageCommand5, &QPushButton::clicked, this, [this] { asImageCommand5_Click(); });
}

void BalcaoNotaPainel::monta() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Label1 = ui::cria_rotulo(this, "Label1", QStringLiteral("Nota Fiscal"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    raiz->addWidget(Label1);

    auto texto = [this](const char* nome, int max = 0) {
        auto* t = ui::cria<ui::FlatTextBox>(this, nome);
        if (max > 0) t->setMaxLength(max);
        return t;
    };
    auto valor = [this](const char* nome, const QString& inicial = kBnZero) {
        auto* t = ui::cria<ui::FlatTextBox>(this, nome);
        t->setText(inicial);
        t->setAlignment(Qt::AlignRight);
        return t;
    };
    auto data = [](QWidget* pai, const char* nome) {
        auto* d = ui::cria<ui::MaskEdBox>(pai, nome, QStringLiteral("##/##/####"));
        d->setText(kBnDataVazia);
        return d;
    };
    auto combo = [this](const char* nome) { return ui::cria<ui::FlatCombo>(this, nome); };

    ntxtdada = data(this, "ntxtdada");
    ntxtpedido = texto("ntxtpedido", 20);
    ntxtpedido->setAlignment(Qt::AlignRight);
    ntxtnota = texto("ntxtnota", 20);
    ncmbnatureza = combo("ncmbnatureza");
    ncmbcfop = combo("ncmbcfop");
    ntxtbasecalculo = valor("ntxtbasecalculo");
    ntxttotalnota = valor("ntxttotalnota");
    ntxtcompanhia = texto("ntxtcompanhia", 250);
    ncmbtransportadora = combo("ncmbtransportadora");
    txtplacaveiculo = texto("txtplacaveiculo");
    txtufveiculo = texto("txtufveiculo");
    ntxttipofrete = texto("ntxttipofrete", 20);
    ntxttipofrete->setAlignment(Qt::AlignCenter);
    ntxtfrete = valor("ntxtfrete");
    ntxtseguro = valor("ntxtseguro");
    ntxtoutradespesa = valor("ntxtoutradespesa");
    ntxtproduto = valor("ntxtproduto");
    txtservico = valor("txtservico");
    ntxticms = valor("ntxticms");
    txtiss = valor("txtiss");
    ntxtipi = valor("ntxtipi");
    ntxtqtde = valor("ntxtqtde");
    ntxtespecie = texto("ntxtespecie", 35);
    ntxtmarca = texto("ntxtmarca", 35);
    ntxtpesoliquido = valor("ntxtpesoliquido", QStringLiteral("0,000"));
    ntxtpesobruto = valor("ntxtpesobruto", QStringLiteral("0,000"));

    // The boxes only code writes: the sale's number and customer always, the
    // totals unless the variant lets them be typed.
    QList<QWidget*> mostrados{ntxtpedido, ntxtcompanhia};
    if (!variante.totais_editaveis)
        mostrados << QList<QWidget*>{ntxtbasecalculo, ntxttotalnota, ntxtproduto, txtservico, ntxticms, txtiss,
                                     ntxtipi};
    for (QWidget* w : mostrados) w->setEnabled(false);

    // Four rows of captioned fields.
    auto linha = [this, raiz](std::initializer_list<std::pair<QWidget*, const char*>> campos) {
        auto* g = new QGridLayout;
        int col = 0;
        for (const auto& [w, legenda] : campos) {
            g->addWidget(new QLabel(QString::fromUtf8(legenda), this), 0, col);
            g->addWidget(w, 1, col++);
        }
        raiz->addLayout(g);
    };
    linha({{ntxtdada, "Data"}, {ntxtpedido, "Pedido"}, {ntxtnota, "Nota"}, {ncmbnatureza, "Natureza"},
           {ncmbcfop, "CFOP"}, {ntxtbasecalculo, "$ Base Calc."}, {ntxttotalnota, "Total  Nota"}});
    linha({{ntxtcompanhia, "Companhia"}, {ncmbtransportadora, "Transportadora"}, {txtplacaveiculo, "Placa Veículo"},
           {txtufveiculo, "UF Veículo"}, {ntxttipofrete, "Tipo Frete"}});
    linha({{ntxtfrete, "Frete"}, {ntxtseguro, "Seguro"}, {ntxtoutradespesa, "Outras Desp."},
           {ntxtproduto, "$ Produtos"}, {txtservico, "$ Serviço"}, {ntxticms, "$ Icms"}, {txtiss, "$ ISS"},
           {ntxtipi, "$ IPI"}});
    linha({{ntxtqtde, "Quantidade"}, {ntxtespecie, "Especie"}, {ntxtmarca, "Marca"},
           {ntxtpesoliquido, "Peso Liquido"}, {ntxtpesobruto, "Peso Bruto"}});

    // The installment area: the split's settings, then A, B, C above D, E, F.
    asFlatFrame7 = ui::cria<ui::FlatFrame>(this, "asFlatFrame7");
    auto* v7 = new QVBoxLayout(asFlatFrame7);
    auto* topo = new QHBoxLayout;
    ndatavencimento = data(asFlatFrame7, "ndatavencimento");
    chqfixo = ui::cria<QCheckBox>(asFlatFrame7, "chqfixo", QStringLiteral("Dia Fixo"));
    chqfixo->setChecked(variante.calculo->dia_fixo_inicial);
    txtprestacao = ui::cria<ui::FlatTextBox>(asFlatFrame7, "txtprestacao");
    txtprestacao->setText(QStringLiteral("1"));
    txtnperiodo = ui::cria<ui::FlatTextBox>(asFlatFrame7, "txtnperiodo");
    txtnperiodo->setText(QStringLiteral("0"));
    for (ui::FlatTextBox* t : {txtprestacao, txtnperiodo}) t->setAlignment(Qt::AlignCenter);
    asImageCommand4 = ui::cria_botao(asFlatFrame7, "asImageCommand4", QStringLiteral("Gerar"));
    topo->addWidget(new QLabel(QStringLiteral("Primeiro Vencimento:"), asFlatFrame7));
    topo->addWidget(ndatavencimento);
    topo->addWidget(chqfixo);
    topo->addWidget(new QLabel(QStringLiteral("Número de Prestações:"), asFlatFrame7));
    topo->addWidget(txtprestacao);
    topo->addWidget(new QLabel(QStringLiteral("Período de"), asFlatFrame7));
    topo->addWidget(txtnperiodo);
    topo->addWidget(new QLabel(QStringLiteral("dias"), asFlatFrame7));
    topo->addWidget(asImageCommand4);
    v7->addLayout(topo);
    auto* g7 = new QGridLayout;
    const char* const nomes_datas[6] = {variante.calculo->data_linha_a, "TXTDATAB", "TXTDATAC",
                                        "TXTDATAD", "TXTDATAE", "TXTDATAF"};
    const char* const nomes_valores[6] = {"TXTVALORA", "TXTVALORB", "TXTVALORC", "TXTVALORD", "TXTVALORE", "TXTVALORF"};
    for (int i = 0; i < 6; ++i) {
        const auto k = size_t(i);
        TXTDATA[k] = data(asFlatFrame7, nomes_datas[i]);
        TXTVALOR[k] = ui::cria<ui::FlatTextBox>(asFlatFrame7, nomes_valores[i]);
        TXTVALOR[k]->setText(kBnZero);
        TXTVALOR[k]->setAlignment(Qt::AlignRight);
        const int lin = i / 3, col = (i % 3) * 4;
        const QChar letra(u'A' + i);
        g7->addWidget(new QLabel(QStringLiteral("Data %1").arg(letra), asFlatFrame7), lin, col);
        g7->addWidget(TXTDATA[k], lin, col + 1);
        g7->addWidget(new QLabel(QStringLiteral("Valor %1").arg(letra), asFlatFrame7), lin, col + 2);
        g7->addWidget(TXTVALOR[k], lin, col + 3);
    }
    v7->addLayout(g7);
    raiz->addWidget(asFlatFrame7);

    asImageCommand5 = ui::cria_botao(this, "asImageCommand5", QStringLiteral("Emitir"));
    asImageCommand5->setToolTip(QStringLiteral("Emitir Nota Fiscal"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(asImageCommand5);
    raiz->addLayout(botoes);
}

// The fields' focus colours, numeric check and Enter; the two lookups; the
// recomputation when a charge is left.
void BalcaoNotaPainel::liga_campos() {
    auto liga = [this](QWidget* campo, bool numerico, bool enter = true) {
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
        if (enter)
            connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
                if (k == 13) ui::envia_tab(m_janela);
            });
    };
    for (QWidget* w : std::initializer_list<QWidget*>{ntxtdada, ntxtnota, ncmbnatureza, ncmbcfop, ncmbtransportadora,
                                                      ntxttipofrete, ntxtespecie, ntxtmarca, ntxtpesoliquido,
                                                      ntxtpesobruto, ndatavencimento, txtprestacao, txtnperiodo})
        liga(w, false);
    for (ui::MaskEdBox* d : TXTDATA) liga(d, false);
    for (QWidget* w : {ntxtfrete, ntxtseguro, ntxtoutradespesa, ntxtqtde}) liga(w, true);
    if (variante.totais_editaveis) {
        for (QWidget* w : {ntxtproduto, ntxtbasecalculo, ntxticms, ntxtipi, txtiss, txtservico}) liga(w, true);
        liga(ntxttotalnota, true, false);   // Enter ends the chain there
    }

    connect(ui::Eventos::de(ncmbnatureza), &ui::Eventos::LostFocus, this, [this] {
        try {
            if (auto cfop = cfop_natureza_nota(g().conexao, ncmbnatureza->text())) ncmbcfop->setText(*cfop);
        } catch (const std::exception& e) {
            core::reporta_erro(e);
        }
    });
    connect(ui::Eventos::de(ncmbcfop), &ui::Eventos::LostFocus, this, [this] {
        try {
            if (auto nat = natureza_cfop_nota(g().conexao, ncmbcfop->text())) ncmbnatureza->setText(*nat);
        } catch (const std::exception& e) {
            core::reporta_erro(e);
        }
    });
    for (ui::FlatTextBox* t : {ntxtfrete, ntxtseguro, ntxtoutradespesa})
        connect(ui::Eventos::de(t), &ui::Eventos::LostFocus, this, [this] { calc_tot_nota(); });
}

void BalcaoNotaPainel::ordena_tab() {
    QList<QWidget*> ordem;
    if (variante.ordem == VarianteBalcaoNota::Ordem::Detalhada) {
        ordem = {txtufveiculo,  txtplacaveiculo, ntxtespecie,      ntxtmarca,     ncmbtransportadora, ntxttipofrete,
                 ntxtseguro,    ntxtfrete,       ntxtoutradespesa, ntxtpesobruto, ntxtpesoliquido,    ntxtqtde,
                 ntxtnota,      ncmbcfop,        ncmbnatureza,     ntxtdada,      txtnperiodo,        chqfixo,
                 txtprestacao,  ndatavencimento, asImageCommand4};
        // The amounts, then the dates, across the two rows (A, C, E, B, D, F).
        for (size_t i : {0, 2, 4, 1, 3, 5}) ordem << TXTVALOR[i];
        for (size_t i : {0, 2, 4, 1, 3, 5}) ordem << TXTDATA[i];
    } else {
        ordem = {ntxtpedido,      ntxtcompanhia,  ncmbnatureza,       ncmbcfop,     ntxtnota,   ntxtqtde,
                 ntxtpesoliquido, ntxtpesobruto,  ntxtbasecalculo,    ntxtipi,      ntxticms,   ntxtproduto,
                 ntxtoutradespesa, ntxtfrete,     ntxtseguro,         ntxttipofrete, ncmbtransportadora, ntxtmarca,
                 ntxtespecie,     ntxttotalnota,  txtiss,             txtservico,   txtplacaveiculo, txtufveiculo,
                 ntxtdada,        ndatavencimento, chqfixo,           txtprestacao, txtnperiodo, asImageCommand4};
        for (size_t i = 0; i < 6; ++i) ordem << TXTDATA[i] << TXTVALOR[i];
    }
    ordem << asImageCommand5;
    if (m_fechar) ordem << m_fechar;
    for (qsizetype i = 1; i < ordem.size(); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);
}

void BalcaoNotaPainel::liga_abertura(ui::FlatButton* botao) {
    m_abertura = botao;
    connect(botao, &QPushButton::clicked, this, [this] { asImageCommand3_Click(); });
    connect(ui::Eventos::de(botao), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Gerar Nota Fiscal.")); });
}

void BalcaoNotaPainel::asImageCommand3_Click() {
    if (m_abertura) m_abertura->setEnabled(false);
    auto fim = [this] {
        ui::cursor_livre();
        if (m_abertura) m_abertura->setEnabled(true);
    };
    try {
        m_adodc1->Refresh();
        if (m_adodc1->recordset().Eof()) {
            fim();
            return;
        }
        ui::cursor_ocupado();
        ncmbtransportadora->clear();
        ncmbtransportadora->addItems(registers::nomes_transportadoras(g().conexao));
        NaturezasNota n = naturezas_nota(g().conexao);
        if (!variante.listas_pareadas) {
            auto ordem = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
            std::stable_sort(n.naturezas.begin(), n.naturezas.end(), ordem);
            std::stable_sort(n.cfops.begin(), n.cfops.end(), ordem);
        }
        ncmbnatureza->clear();
        ncmbcfop->clear();
        ncmbnatureza->addItems(n.naturezas);
        ncmbcfop->addItems(n.cfops);
    } catch (const std::exception& e) {
        fim();
        core::reporta_erro(e);
        return;
    }
    m_frame->show();
    m_frame->raise();
    Carrega_nota();
    fim();
}

void BalcaoNotaPainel::limpa_parcelas() {
    for (size_t i = 0; i < 6; ++i) {
        TXTDATA[i]->setText(kBnDataVazia);
        TXTVALOR[i]->setText(kBnZero);
    }
}

void BalcaoNotaPainel::LIMPAR_NOTA() {
    for (ui::FlatTextBox* t : {ntxtnota, ntxtpedido}) t->clear();
    for (ui::FlatCombo* c : {ncmbnatureza, ncmbcfop}) c->setText({});
    ntxtcompanhia->clear();
    ncmbtransportadora->setText({});
    ntxttipofrete->setText(QStringLiteral("1"));
    for (ui::FlatTextBox* t : {ntxtfrete, ntxtseguro, ntxtoutradespesa, ntxtqtde}) t->setText(kBnZero);
    for (ui::FlatTextBox* t : {ntxtmarca, ntxtespecie}) t->clear();
    limpa_parcelas();
    ntxtproduto->setText(kBnZero);
    const QString hoje = ui::formata_data(g().data_hoje);
    ntxtdada->setText(hoje);
    ndatavencimento->setText(hoje);
    for (ui::FlatTextBox* t : {ntxticms, ntxtipi, ntxtbasecalculo}) t->setText(kBnZero);
    for (ui::FlatTextBox* t : {ntxtpesoliquido, ntxtpesobruto}) t->setText(QStringLiteral("0,000"));
    ntxttotalnota->setText(kBnZero);
}

void BalcaoNotaPainel::mostra_totais(const TotaisPainelNota& t) {
    txtiss->setText(bn_fmt(t.iss, "######0.00"));
    txtservico->setText(bn_fmt(t.servicos, "######0.00"));
    ntxticms->setText(bn_fmt(t.icms, "######0.00"));
    ntxtbasecalculo->setText(bn_fmt(t.base_calculo, "######0.00"));
    ntxtipi->setText(bn_fmt(t.ipi, "######0.00"));
    ntxtproduto->setText(bn_fmt(t.produtos, "######0.00"));
    ntxtpesoliquido->setText(bn_fmt(t.peso_liquido, "######0.000"));
    ntxtpesobruto->setText(bn_fmt(t.peso_bruto, "######0.000"));
    ntxttotalnota->setText(bn_fmt(t.total, "######0.00"));
}

void BalcaoNotaPainel::Carrega_nota() {
    LIMPAR_NOTA();
    const db::Recordset& rs = m_adodc1->recordset();
    const bool linha = !rs.Eof() && !rs.Bof();
    carregada = {g().usuario_atual, m_caixa(), linha ? rs.text(QStringLiteral("CUPOM")) : QString(),
                 linha ? rs.text(QStringLiteral("COMPANHIA")) : QString()};
    ntxtpedido->setText(carregada.cupom);
    CargaNotaBalcao carga;
    try {
        carga = carrega_nota_balcao(g().conexao, carregada);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return;
    }
    if (carga.linhas.isEmpty()) {
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Não foi encontrado registros para emissão de NF."), ui::vbExclamation,
                   g().titulo_sistema);
        return;
    }
    ui::cursor_ocupado();
    // The load sums the lines' gross weights on both windows; only the
    // detailed window's recomputation shows the net sum there instead.
    VariantePainelNota v = *variante.calculo;
    v.peso_bruto = PesoBrutoPainel::DaLinha;
    mostra_totais(totais_painel_nota(carga.linhas, {}, v));
    ntxtcompanhia->setText(carregada.companhia);
    ntxtnota->setText(QStringLiteral("0"));
    txtprestacao->setText(QStringLiteral("0"));
    if (carga.preferencias) {
        n_produtos_nota = double(carga.n_produtos);
        ntxtnota->setText(QString::number(carga.nota));
    }
    limpa_parcelas();
    ui::cursor_livre();
}

void BalcaoNotaPainel::calc_tot_nota() {
    ntxttotalnota->setText(kBnZero);
    ui::cursor_ocupado();
    try {
        const TotaisPainelNota t = totais_painel_nota(
            linhas_painel_balcao(g().conexao, carregada),
            {bn_numero(ntxtfrete), bn_numero(ntxtseguro), bn_numero(ntxtoutradespesa)}, *variante.calculo);
        const QString hoje = ui::formata_data(g().data_hoje);
        ntxtdada->setText(hoje);
        ndatavencimento->setText(hoje);
        mostra_totais(t);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return;
    }
    asImageCommand4_Click();
    ui::cursor_livre();
}

void BalcaoNotaPainel::asImageCommand4_Click() {
    const std::optional<int> n_lido = bn_inteiro(txtprestacao->text());
    const std::optional<int> periodo = bn_inteiro(txtnperiodo->text());
    bool ok_total = false;
    const double total = ui::parseNumeroBr(ntxttotalnota->text(), &ok_total);
    if (!n_lido || !periodo || !ok_total) {
        ui::MsgBox(QStringLiteral("O campo deve ser numérico"), ui::vbInformation, g().titulo_sistema);
        return;
    }
    int n = *n_lido;
    if (n == 0) {
        n = 1;
        txtprestacao->setText(QStringLiteral("1"));
    }
    const SplitNota s = divide_painel_nota(n, *periodo, chqfixo->isChecked(), ui::le_data(ndatavencimento->Text()),
                                           total, *variante.calculo);
    if (s.situacao != SituacaoSplit::Feito) {
        ui::MsgBox(mensagem_split_painel(s.situacao), ui::vbInformation, g().titulo_sistema);
        return;
    }
    limpa_parcelas();
    for (size_t i = 0; i < size_t(s.prestacoes); ++i) {
        TXTDATA[i]->setText(ui::formata_data(s.parcelas[i].vencimento));
        TXTVALOR[i]->setText(bn_fmt(s.parcelas[i].valor, "#######0.00"));
    }
}

CabecalhoLinhasNota BalcaoNotaPainel::cabecalho() const {
    CabecalhoLinhasNota h;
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
    h.servicos = txtservico->text();
    h.iss = txtiss->text();
    for (size_t i = 0; i < 6; ++i) {
        h.datas[i] = TXTDATA[i]->Text();
        h.valores[i] = TXTVALOR[i]->text();
    }
    return h;
}

void BalcaoNotaPainel::asImageCommand5_Click() {
    EmissaoNotaBalcao e{carregada, cabecalho(), n_produtos_nota};
    if (!numero_nota_impressao(e.cabecalho.nota)) {
        ui::MsgBox(mensagem_numero_nota(), ui::vbInformation, g().titulo_sistema);
        ntxtnota->setFocus();
        return;
    }
    // One transaction; the button stays off while it runs and no event is
    // processed inside it.
    asImageCommand5->setEnabled(false);
    ui::cursor_ocupado();
    ResultadoNotaBalcao r;
    try {
        r = emite_nota_balcao(g().conexao, e);
    } catch (const std::invalid_argument& err) {
        ui::cursor_livre();
        asImageCommand5->setEnabled(true);
        ui::MsgBox(QString::fromStdString(err.what()), ui::vbInformation, g().titulo_sistema);
        return;
    } catch (const std::exception& err) {
        ui::cursor_livre();
        asImageCommand5->setEnabled(true);
        core::reporta_erro(err);
        return;
    }
    ui::cursor_livre();
    asImageCommand5->setEnabled(true);
    if (r.parada != ParadaDadosNota::Nenhuma) {
        ui::MsgBox(mensagem_dados_nota(r.parada), ui::vbExclamation, g().titulo_sistema);
        return;
    }

    reports::PedidoRelatorio& p = reports::pedido_relatorio();
    p = {};
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = m_janela->objectName() + QStringLiteral("_nota");
    p.sql = QStringLiteral("SELECT * FROM %1 ORDER BY TIPO_PROD, CODIGO DESC")
                .arg(db::quoteIdentifier(tabela_nota_usuario(g().usuario_atual)));
    ui::Forms::show(QStringLiteral("Imprimir"), true);
    m_frame->hide();
}

} // namespace orv::sales
