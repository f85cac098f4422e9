/*
 * Opens an invoice panel over the sale on the grid's current line, shows its lines and totals, and
 * emits the invoice. Control starts at the opening button: asImageCommand3_Click refreshes the
 * grid and fills the lists, then Carrega_nota stores the sale's key in `carregada` and loads from
 * it. The later recomputation and emission work from that key and not from the grid, so they stay
 * with the loaded sale if the grid moves on. Box behaviour, totals, split and emission handling
 * are shared functions of notas, which reach the boxes through campos(). The variant sets the tab
 * order, the sorting of the lists and which totals can be typed.
 */
#include "sales/balcao_nota_painel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <algorithm>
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
#include "notas/painel_nota_janela.h"
#include "notas/regras/contas_nota.h"

namespace orv::sales {

// monta() has to run first: setupUi creates the controls and the two arrays are filled there, and
// liga_campos() and ordena_tab() both use them. The variant is kept as a reference, so the object
// passed as `v` must outlive the panel, as the two constexpr variants of the header do.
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

// The Designer form, the six installment rows as arrays (the shared
// invoice panel code takes them so), then what the variant decides: the
// name of installment row A's date box, "Dia Fixo" at opening and which
// totals boxes take typing.
void BalcaoNotaPainel::monta() {
    setupUi(this);
    // Index 0 to 5 stands for rows A to F. ordena_tab() and the shared code that gets these arrays
    // through campos() count on both arrays having the same row at the same index.
    TXTDATA = {TXTDATAA, TXTDATAB, TXTDATAC, TXTDATAD, TXTDATAE, TXTDATAF};
    TXTVALOR = {TXTVALORA, TXTVALORB, TXTVALORC, TXTVALORD, TXTVALORE, TXTVALORF};

    // The Qt object name alone changes here; TXTDATAA and TXTDATA[0] still point to the same box.
    // It has to follow setupUi, which gives the box its name from the form.
    TXTDATA[0]->setObjectName(QString::fromLatin1(variante.calculo->data_linha_a));
    chqfixo->setChecked(variante.calculo->dia_fixo_inicial);
    // The sale's number and customer are only written by code (locked in the
    // form); so are the totals unless the variant lets them be typed.
    if (!variante.totais_editaveis)
        for (QWidget* w : std::initializer_list<QWidget*>{ntxtbasecalculo, ntxttotalnota, ntxtproduto, txtservico,
                                                          ntxticms, txtiss, ntxtipi})
            w->setEnabled(false);
}

// The fields' focus colours, numeric check and Enter; the two lookups; the
// recomputation when a charge is left.
void BalcaoNotaPainel::liga_campos() {
    auto liga = [this](QWidget* campo, bool numerico, bool enter = true) {
        notas::liga_campo_painel_nota(this, m_janela, campo, numerico, enter);
    };
    for (QWidget* w : std::initializer_list<QWidget*>{ntxtdada, ntxtnota, ncmbnatureza, ncmbcfop, ncmbtransportadora,
                                                      ntxttipofrete, ntxtespecie, ntxtmarca, ntxtpesoliquido,
                                                      ntxtpesobruto, ndatavencimento, txtprestacao, txtnperiodo})
        liga(w, false);
    for (ui::MaskEdBox* d : TXTDATA) liga(d, false);
    for (QWidget* w : {ntxtfrete, ntxtseguro, ntxtoutradespesa, ntxtqtde}) liga(w, true);
    // Without typing allowed, monta() has disabled these boxes; a disabled box gets no focus, so
    // there is no entering or leaving to wire.
    if (variante.totais_editaveis) {
        for (QWidget* w : {ntxtproduto, ntxtbasecalculo, ntxticms, ntxtipi, txtiss, txtservico}) liga(w, true);
        liga(ntxttotalnota, true, false);   // Enter ends the chain there
    }
    notas::liga_consultas_painel_nota(
        this, campos(), [](const std::exception& e) { core::reporta_erro(e); }, [this] { calc_tot_nota(); });
}

// Collects the stops in one list and then links neighbours, so a control's place in the list is
// its place in the panel. A new control must be added to both branches if both windows should
// reach it.
void BalcaoNotaPainel::ordena_tab() {
    QList<QWidget*> ordem;
    if (variante.ordem == VarianteBalcaoNota::Ordem::Detalhada) {
        // The totals boxes are left out here because this variant disables them; the sale number
        // and the customer, which only code writes, are left out too.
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
        // Row by row, date before amount: TXTDATAA, TXTVALORA, TXTDATAB, TXTVALORB and so on to
        // row F.
        for (size_t i = 0; i < 6; ++i) ordem << TXTDATA[i] << TXTVALOR[i];
    }
    ordem << asImageCommand5;
    if (m_fechar) ordem << m_fechar;
    // Starts at 1 because each step links a control to the one before it: 3 controls need 2 links.
    for (qsizetype i = 1; i < ordem.size(); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);
}


// The frame needs its layout and close button before the panel is built, since the panel's
// constructor looks up that layout and inserts itself at position 0, above the button. The panel
// is a child of Frame8 and is deleted with it by Qt.
BalcaoNotaPainel::NaJanela BalcaoNotaPainel::coloca(QWidget* janela, QBoxLayout* raiz, const VarianteBalcaoNota& v,
                                                    db::RecordsetModel* adodc1, std::function<QString()> caixa_atual,
                                                    ui::FlatButton* abertura) {
    NaJanela r;
    r.Frame8 = ui::cria<ui::FlatFrame>(janela, "Frame8");
    auto* l8 = new QVBoxLayout(r.Frame8);
    r.asFlatCommand3 = ui::cria_botao(r.Frame8, "asFlatCommand3", QStringLiteral("Fechar"));
    l8->addWidget(r.asFlatCommand3);
    r.Frame8->hide();
    raiz->addWidget(r.Frame8);
    r.painel = new BalcaoNotaPainel(janela, r.Frame8, r.asFlatCommand3, v, adodc1, std::move(caixa_atual));
    r.painel->liga_abertura(abertura);
    return r;
}

// To be called once per button: a second call would add a second connection, and one click would
// then run the opening twice. The button is kept so that the opening can switch it off while it
// loads.
void BalcaoNotaPainel::liga_abertura(ui::FlatButton* botao) {
    m_abertura = botao;
    connect(botao, &QPushButton::clicked, this, [this] { asImageCommand3_Click(); });
    connect(ui::Eventos::de(botao), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Gerar Nota Fiscal.")); });
}

// The button is off from the first step so that a second click cannot start another load. With no
// sale in the grid the method leaves without a message and does not show the frame.
void BalcaoNotaPainel::asImageCommand3_Click() {
    if (m_abertura) m_abertura->setEnabled(false);
    // Undoes the busy state; both early returns and the normal end call it, and a new way out of
    // this method has to call it too.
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
        notas::NaturezasNota n = notas::naturezas_nota(g().conexao);
        // In paired lists the entry at position i of one list belongs to position i of the other,
        // and sorting each by its own text would break that. The stable sort keeps the register's
        // order among texts that differ in case alone.
        if (!variante.listas_pareadas) {
            auto ordem = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
            std::stable_sort(n.naturezas.begin(), n.naturezas.end(), ordem);
            std::stable_sort(n.cfops.begin(), n.cfops.end(), ordem);
        }
        // Emptied first, because addItems appends: a second opening would otherwise show the
        // entries twice.
        ncmbnatureza->clear();
        ncmbcfop->clear();
        ncmbnatureza->addItems(n.naturezas);
        ncmbcfop->addItems(n.cfops);
    } catch (const std::exception& e) {
        fim();
        core::reporta_erro(e);
        return;
    }
    // The frame is shown before the load, so a sale that fails to load or has no lines leaves the
    // panel open with cleared boxes behind the message.
    m_frame->show();
    m_frame->raise();
    Carrega_nota();
    fim();
}

// The boxes are matched to the fields of CamposPainelNota by position. Swapping two boxes of the
// same type would still compile and send values to the wrong box, so a change there must be
// repeated here in the same order.
notas::CamposPainelNota BalcaoNotaPainel::campos() const {
    return {ntxtnota,       ntxtcompanhia, txtplacaveiculo,  txtufveiculo,       ntxttipofrete,   ntxtmarca,
            ntxtespecie,    ntxtbasecalculo, ntxticms,       ntxtipi,            ntxtproduto,     ntxttotalnota,
            ntxtfrete,      ntxtseguro,    ntxtoutradespesa, ntxtqtde,           ntxtpesoliquido, ntxtpesobruto,
            txtservico,     txtiss,        ncmbnatureza,     ncmbcfop,           ncmbtransportadora, ntxtdada,
            ndatavencimento, chqfixo,      txtprestacao,     txtnperiodo,        TXTDATA,         TXTVALOR};
}

// The sale number is cleared separately because ntxtpedido is not among campos().
void BalcaoNotaPainel::LIMPAR_NOTA() {
    notas::limpa_painel_nota(campos());
    ntxtpedido->clear();
}

void BalcaoNotaPainel::Carrega_nota() {
    LIMPAR_NOTA();
    const db::Recordset& rs = m_adodc1->recordset();
    const bool linha = !rs.Eof() && !rs.Bof();
    // The key is replaced before the load is tried, so after a failure it already names the new
    // sale and not the one shown earlier. Without a current line the coupon and customer are
    // empty; without a total_venda callback the charged total is nullopt.
    carregada = {usuario_tabelas(), m_caixa(), linha ? rs.text(QStringLiteral("CUPOM")) : QString(),
                 linha ? rs.text(QStringLiteral("COMPANHIA")) : QString(),
                 total_venda ? total_venda() : std::nullopt};
    ntxtpedido->setText(carregada.cupom);
    notas::CargaPainelNota carga;
    try {
        carga = carrega_nota_balcao(g().conexao, carregada);
    } catch (const std::invalid_argument& e) {
        // A discount the lines cannot carry without one at 0,00 or below.
        ui::cursor_livre();
        ui::MsgBox(QString::fromStdString(e.what()), ui::vbExclamation, g().titulo_sistema);
        return;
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
    notas::VariantePainelNota v = *variante.calculo;
    // Set on a local copy: variante.calculo points to a constant that calc_tot_nota() goes on
    // using with its own gross weight rule.
    v.peso_bruto = notas::PesoBrutoPainel::DaLinha;
    ntxtcompanhia->setText(carregada.companhia);
    notas::mostra_carga_painel_nota(campos(), carga, notas::totais_painel_nota(carga.linhas, {}, v), n_produtos_nota);
    ui::cursor_livre();
}

// The lines are read again through the callback, by the key in `carregada`, rather than kept from
// the load.
void BalcaoNotaPainel::calc_tot_nota() {
    notas::recalcula_painel_nota(
        campos(), *variante.calculo, [this] { return linhas_painel_balcao(g().conexao, carregada); },
        [](const std::exception& e) { core::reporta_erro(e); });
}

void BalcaoNotaPainel::asImageCommand4_Click() { notas::divide_painel_nota_campos(campos(), *variante.calculo); }

// Invoices the sale in `carregada` with the line count in n_produtos_nota, so a load must come
// before it. The frame is hidden on a true answer alone; otherwise it stays open with what was
// typed.
void BalcaoNotaPainel::asImageCommand5_Click() {
    const bool impressa = notas::emite_painel_nota(
        m_janela, asImageCommand5, campos(),
        [this](const notas::CabecalhoLinhasNota& h, const QString& pasta) {
            return emite_nota_balcao(g().conexao, EmissaoNotaBalcao{carregada, h, n_produtos_nota, pasta});
        },
        [](const std::exception& e) { core::reporta_erro(e); });
    if (impressa) m_frame->hide();
}

} // namespace orv::sales
