/*
 * Fills, clears and wires the boxes shared by the invoice windows, splits the invoice total into
 * six installment slots and gathers the data for posting accounts. The free functions work on
 * CaixasNota and CaixasParcelasNota, plain bundles of widget pointers that JanelaNota builds
 * afresh from its members at each call. A derived window must create its controls before it calls
 * liga_comum, which connects them. From then on, leaving a charge box runs the window's own
 * calc_tot_nota, and recalcula_nota runs a given calculation and then the split. Database access
 * goes through the session's connection, and the session also supplies the title, user and date.
 */
#include "notas/janela_nota.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTime>

#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/extenso.h"
#include "core/frmcalenderdata.h"
#include "registers/regras/transp.h"
#include "notas/regras/contas_nota.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "notas/regras/calculo_nota.h"
#include "notas/regras/parcelas_nota.h"

namespace orv::notas {

// The focus and key signals come from the Eventos object attached to the box, with the window as
// the connection's context, so Qt drops these handlers when the window is destroyed. The box is
// captured by raw pointer.
void liga_campo_nota(ui::Form* janela, QWidget* campo, bool numerico, bool enter) {
    const QString flag = numerico ? QStringLiteral("Sim") : QString();
    auto* ev = ui::Eventos::de(campo);
    QObject::connect(ev, &ui::Eventos::GotFocus, janela,
                     [campo] { core::campotext(campo, QStringLiteral("SIM"), {}); });
    QObject::connect(ev, &ui::Eventos::LostFocus, janela, [campo, flag] { core::campotext(campo, {}, flag); });
    if (enter)
        QObject::connect(ev, &ui::Eventos::KeyPress, janela, [janela](int& k) {
            // 13 is the Enter key; it is turned into a Tab so that focus moves on and the
            // LostFocus handlers run.
            if (k == 13) ui::envia_tab(janela);
        });
}

void liga_data_nota(ui::Form* janela, ui::MaskEdBox* campo) {
    auto* ev = ui::Eventos::de(campo);
    QObject::connect(ev, &ui::Eventos::GotFocus, janela, [campo] {
        core::campotext(campo, QStringLiteral("SIM"), {});
        campo->setSelection(0, int(campo->Text().size()));
        campo->setFocus();
    });
    // Both arguments are empty because a date box needs no numeric check, only its normal colours
    // back.
    QObject::connect(ev, &ui::Eventos::LostFocus, janela, [campo] { core::campotext(campo, {}, {}); });
    QObject::connect(ev, &ui::Eventos::KeyPress, janela, [janela](int& k) {
        if (k == 13) ui::envia_tab(janela);
    });
}

// Touches only the date and amount boxes. The count, period, total, first due date and fixed-day
// choice stay as they are, so this can run in the middle of a split and while those other pointers
// are still null.
void limpa_parcelas_nota(const CaixasParcelasNota& k) {
    for (size_t i = 0; i < 6; ++i) {
        k.datas[i]->setText(QStringLiteral("__/__/____"));
        k.valores[i]->setText(QStringLiteral("0,00"));
    }
}

void divide_parcelas_nota(const CaixasParcelasNota& k, const QString& titulo) {
    bool ok_n = false, ok_p = false, ok_t = false;
    // toShort fails on empty text and on values beyond 32767, so "" and "40000" both end in the
    // numeric message below, while " 3 " is trimmed and gives 3.
    const int n = k.prestacoes->text().trimmed().toShort(&ok_n);
    const int periodo = k.periodo->text().trimmed().toShort(&ok_p);
    const double total = texto::parseNumeroBr(k.total->text(), &ok_t);
    if (!ok_n || !ok_p || !ok_t) {
        ui::MsgBox(QStringLiteral("O campo deve ser numérico"), ui::vbInformation, titulo);
        return;
    }
    // The box is rewritten before the split is tried, so a "0" shows as "1" even when the split is
    // then refused, for instance for an invalid first due date.
    if (n == 0) k.prestacoes->setText(QStringLiteral("1"));
    const SplitNota s = divide_nota(n, periodo, k.dia_fixo->isChecked(), texto::le_data(k.primeiro->Text()), total);
    switch (s.situacao) {
    case SituacaoSplit::MenorQueUm:
        ui::MsgBox(QStringLiteral("O número de prestação não pode ser inferior a 1"), ui::vbInformation, titulo);
        return;
    case SituacaoSplit::MaiorQueSeis:
        ui::MsgBox(QStringLiteral("Não pode haver mais de 6 prestações para a emissão da Nota Fiscal"),
                   ui::vbInformation, titulo);
        return;
    case SituacaoSplit::DataInvalida:
        ui::MsgBox(QStringLiteral("Primeiro vencimento inválido."), ui::vbInformation, titulo);
        return;
    case SituacaoSplit::Feito:
        break;
    }
    // Clearing waits until the split has succeeded, so each refusal above leaves the old slots on
    // screen. It also blanks the slots the new split does not reach: going from five installments
    // to three fills A to C and leaves D to F blank.
    limpa_parcelas_nota(k);
    for (int i = 0; i < s.prestacoes; ++i) {
        k.datas[size_t(i)]->setText(texto::formata_data(s.parcelas[size_t(i)].vencimento));
        k.valores[size_t(i)]->setText(texto::formata(s.parcelas[size_t(i)].valor, QStringLiteral("#######0.00")));
    }
}

// The installment count, the period and the fixed-day choice are not reset, so they carry over to
// the next invoice. Writing the boxes does not compute anything here.
void limpa_nota(const CaixasNota& k, const QDate& hoje) {
    for (QLineEdit* t : {k.nota, k.pedido, k.companhia, k.especie, k.marca}) t->clear();
    for (ui::FlatCombo* cb : {k.natureza, k.cfop, k.transportadora}) cb->setEditText(QString());
    k.tipofrete->setText(QStringLiteral("1"));
    for (QLineEdit* t : {k.frete, k.seguro, k.outras, k.quantidade, k.produtos, k.icms, k.ipi, k.base_calculo,
                         k.parcelas.total})
        t->setText(QStringLiteral("0,00"));
    limpa_parcelas_nota(k.parcelas);
    k.data->setText(texto::formata_data(hoje));
    k.parcelas.primeiro->setText(texto::formata_data(hoje));
    k.peso_liquido->setText(QStringLiteral("0,000"));
    k.peso_bruto->setText(QStringLiteral("0,000"));
}

// Overwrites these boxes on each call, so calling it for successive lines leaves the values of the
// last one. The totals are not recomputed here.
void mostra_linha_nota(const CaixasNota& k, const LinhaCaixasNota& l) {
    k.natureza->setEditText(l.natureza);
    k.cfop->setEditText(l.cfop);
    k.companhia->setText(l.companhia);
    k.transportadora->setEditText(l.transportadora);
    k.tipofrete->setText(l.tipofrete);
    k.frete->setText(texto::formata(l.frete, QStringLiteral("#######0.00")));
    k.seguro->setText(texto::formata(l.seguro, QStringLiteral("#######0.00")));
    k.outras->setText(texto::formata(l.outras, QStringLiteral("#######0.00")));
}

void carrega_janela_nota(const CaixasNota& k, const std::function<void()>& carrega) {
    ui::cursor_ocupado();
    // Set before the lists and the document are loaded, so `carrega` can already rely on the
    // session's date.
    g().data_hoje = QDate::currentDate();
    try {
        preenche_listas_nota(g().conexao, k.transportadora, k.natureza, k.cfop);
        carrega();
    } catch (const std::exception& e) {
        // The pointer is freed before the error is reported, so that the report does not appear
        // under the busy pointer. The exception ends here: the caller goes on as after a
        // successful load.
        ui::cursor_livre();
        core::reporta_erro(e);
    }
    ui::cursor_livre();
}

// Works through scope: the constructor disables the widget and the destructor enables it, also on
// an early return or an exception. The widget must outlive this object, and it ends up enabled
// even if it was disabled beforehand.
TravaNota::TravaNota(QWidget* w, bool libera_cursor) : m_w(w), m_cursor(libera_cursor) { m_w->setEnabled(false); }

TravaNota::~TravaNota() {
    m_w->setEnabled(true);
    if (m_cursor) ui::cursor_livre();
}

// On success the pointer is still busy when this returns, as it is when `prepara` throws. The
// caller has to free it, which a TravaNota built with `libera_cursor` does on leaving its scope.
ContasJanelaNota pergunta_contas_nota(TipoContasJanela tipo, const QList<finance::ContaPedido>& existentes,
                                      const CaixasNota& k, const std::function<PreparoContasNota()>& prepara) {
    const bool receber = tipo == TipoContasJanela::Receber;
    // Lets pending events be handled before the boxes are read.
    ui::processa_eventos();
    std::array<QString, 6> datas, valores;
    for (size_t i = 0; i < 6; ++i) {
        datas[i] = k.parcelas.datas[i]->Text();
        valores[i] = k.parcelas.valores[i]->text();
    }
    // With accounts already posted, the question is built from them and the slot texts just read;
    // otherwise it is a plain confirmation.
    const QString pergunta =
        !existentes.isEmpty() ? pergunta_lancar_novamente(receber, existentes, datas, valores)
                              : (receber ? QStringLiteral("Confirma a inclusão das conta a receber? ")
                                         : QStringLiteral("Confirma a inclusão das conta a pagar? "));
    if (ui::MsgBox(pergunta, ui::vbYesNo + ui::vbQuestion, g().titulo_sistema) != ui::vbYes) return std::nullopt;
    ui::cursor_ocupado();
    // The keys are resolved only after a yes, so declining costs no lookup.
    const PreparoContasNota p = prepara();
    switch (p.situacao) {
    case SituacaoContasNota::Pronto:
        break;
    case SituacaoContasNota::SemPadroes:
        ui::MsgBox(receber ? QStringLiteral("Deve ser infomado em Preferências os campos Caixa; Categoria; "
                                            "SubCategoria e Documento.\nPara que possar gerar as contas A Receber.")
                           : QStringLiteral("Deve ser infomado em Preferências os campos Caixa; Categoria; "
                                            "SubCategoria e Documento."));
        ui::cursor_livre();
        return std::nullopt;
    case SituacaoContasNota::CaixaNaoCadastrado:
    case SituacaoContasNota::CompanhiaNaoCadastrada:
    case SituacaoContasNota::OrigemNaoCadastrada:
    case SituacaoContasNota::CategoriaNaoCadastrada:
    case SituacaoContasNota::DocumentoNaoCadastrado:
        ui::cursor_livre();
        ui::MsgBox(mensagem_contas_nota(p.situacao), ui::vbExclamation, g().titulo_sistema);
        return std::nullopt;
    }
    ContasNota d;
    // Records how many accounts existed when the question was asked, so the posting can tell what
    // the person's answer was based on.
    d.contas_vistas = existentes.size();
    d.pedido = k.pedido->text().trimmed();
    d.nota = k.nota->text();
    d.total_nota = texto::parseNumeroBr(k.parcelas.total->text());
    // The slots are read again after the question and `prepara`; these texts, not the ones used
    // for the question, go into the result.
    for (size_t i = 0; i < 6; ++i) {
        d.datas[i] = k.parcelas.datas[i]->Text();
        d.valores[i] = k.parcelas.valores[i]->text();
    }
    d.usuario = g().usuario_atual;
    // The date is the session's, which carrega_janela_nota sets at load, while the time is read at
    // this moment.
    d.data_hoje = g().data_hoje;
    d.hora = QTime::currentTime();
    // Captures nothing, so it stays valid after this function returns. It turns an amount text
    // into words with the singular and plural of the currency.
    d.extenso = [](const QString& t) {
        return core::texto_extenso(t, QStringLiteral("real"), QStringLiteral("reais"));
    };
    return std::make_pair(p.chaves, d);
}

void preenche_listas_nota(const db::Connection& c, ui::FlatCombo* transportadora, ui::FlatCombo* natureza,
                          ui::FlatCombo* cfop) {
    transportadora->clear();
    transportadora->addItems(registers::nomes_transportadoras(c));
    // Natures and CFOPs come from one call made before either list is cleared, so a failure here
    // leaves both as they were and they cannot get out of step.
    const NaturezasNota n = naturezas_nota(c);
    natureza->clear();
    cfop->clear();
    natureza->addItems(n.naturezas);
    cfop->addItems(n.cfops);
}

bool natureza_para_cfop(const db::Connection& c, ui::FlatCombo* natureza, ui::FlatCombo* cfop) {
    try {
        // No match leaves the CFOP box alone and still answers true; false means only that the
        // lookup threw.
        if (const auto v = cfop_natureza_nota(c, natureza->currentText())) cfop->setEditText(*v);
    } catch (const std::exception& e) {
        core::reporta_erro(e);
        return false;
    }
    return true;
}

bool cfop_para_natureza(const db::Connection& c, ui::FlatCombo* cfop, ui::FlatCombo* natureza) {
    try {
        if (const auto v = natureza_cfop_nota(c, cfop->currentText())) natureza->setEditText(*v);
    } catch (const std::exception& e) {
        core::reporta_erro(e);
        return false;
    }
    return true;
}

// ================================================================ the window

void JanelaNota::Form_Load() {
    carrega_janela_nota(caixas_nota(), [this] { Carrega_nota(); });
    // Marks after the load so that the values just written into the boxes do not count as typed.
    // It runs after a failed load too, because carrega_janela_nota handles the exception itself.
    marca_digitacao();
}

bool JanelaNota::trabalho_por_gravar() { return digitado_desde_a_marca(); }

void JanelaNota::liga_campo(QWidget* campo, bool numerico, bool enter) {
    liga_campo_nota(this, campo, numerico, enter);
}

void JanelaNota::liga_data(ui::MaskEdBox* campo) { liga_data_nota(this, campo); }

void JanelaNota::liga_rotulo(QLabel* rotulo, ui::MaskEdBox* campo, const QString& cor) {
    rotulo->setStyleSheet(QStringLiteral("color: ") + cor);
    rotulo->setCursor(Qt::PointingHandCursor);
    core::liga_legenda_data(rotulo, campo);
    // Remembers which date box belongs to the caption, for rotulo_data_Click to look up.
    m_rotulos.insert(rotulo, campo);
}

void JanelaNota::cria_parcelas(QWidget* pai, const QString& cor,
                               const std::function<void(int, QLabel*, ui::MaskEdBox*, QLabel*, QLineEdit*)>& poe) {
    // Pointers to the label members, so the loop can fill them. The order is that of the slots,
    // not of the label numbers: slot A is Label37, B is Label39, C is Label51, D is Label38. The
    // name list below must keep the same order.
    QLabel** rotulos[6] = {&Label37, &Label39, &Label51, &Label38, &Label44, &Label56};
    const char* nomes_rotulos[6] = {"Label37", "Label39", "Label51", "Label38", "Label44", "Label56"};
    for (size_t i = 0; i < 6; ++i) {
        // The slot index gives the letter used in names and captions: i = 2 gives 'C', hence
        // TXTDATAC, TXTVALORC, "Data C" and "Valor C".
        const QString letra = QChar::fromLatin1(char('A' + i));
        TXTDATA[i] = ui::cria<ui::MaskEdBox>(pai, ("TXTDATA" + letra).toLatin1().constData(),
                                             QStringLiteral("##/##/####"));
        TXTVALOR[i] = ui::cria<ui::FlatTextBox>(pai, ("TXTVALOR" + letra).toLatin1().constData());
        TXTVALOR[i]->setAlignment(Qt::AlignRight);
        *rotulos[i] = ui::cria_rotulo(pai, nomes_rotulos[i], QStringLiteral("Data ") + letra);
        liga_rotulo(*rotulos[i], TXTDATA[i], cor);
        poe(int(i), *rotulos[i], TXTDATA[i],
            ui::cria_rotulo(pai, ("LblValor" + letra).toLatin1().constData(), QStringLiteral("Valor ") + letra),
            TXTVALOR[i]);
    }
    // Safe to reach before the other panel controls exist, since clearing uses only the twelve
    // boxes made above.
    limpa_parcelas();
}

// Reads the control members as they are at this moment, so it must run after the window has
// created them, including the six slots from cria_parcelas.
void JanelaNota::liga_comum() {
    for (ui::MaskEdBox* d :
         {ntxtdada, ndatavencimento, TXTDATA[0], TXTDATA[1], TXTDATA[2], TXTDATA[3], TXTDATA[4], TXTDATA[5]})
        liga_data(d);
    liga_campo(ncmbnatureza, false);
    connect(ui::Eventos::de(ncmbnatureza), &ui::Eventos::LostFocus, this, [this] { natureza_LostFocus(); });
    liga_campo(ncmbcfop, false);
    connect(ui::Eventos::de(ncmbcfop), &ui::Eventos::LostFocus, this, [this] { cfop_LostFocus(); });
    liga_campo(txtufveiculo, false);
    connect(ui::Eventos::de(txtufveiculo), &ui::Eventos::LostFocus, this,
            [this] { txtufveiculo->setText(txtufveiculo->text().toUpper()); });
    for (QLineEdit* t : {ntxtfrete, ntxtseguro, ntxtoutradespesa}) {
        // Connected before encargo_LostFocus on purpose: Qt runs handlers in connection order, so
        // the amount is checked and formatted before the totals are computed from it.
        liga_campo(t, true);
        connect(ui::Eventos::de(t), &ui::Eventos::LostFocus, this, [this, t] { encargo_LostFocus(t); });
    }
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(asFlatCommand5, &QPushButton::clicked, this, [this] { asFlatCommand5_Click(); });
    connect(ui::Eventos::de(asFlatCommand5), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Gerar Prestações.")); });
    connect(asImageCommand2, &QPushButton::clicked, this, [this] { asImageCommand2_Click(); });
    connect(asFlatCommand4, &QPushButton::clicked, this, [this] { asFlatCommand4_Click(); });
    connect(asFlatCommand3, &QPushButton::clicked, this, [this] { asFlatCommand3_Click(); });
    connect(ui::Eventos::de(asFlatCommand3), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Voltar.")); });
}

CaixasParcelasNota JanelaNota::caixas_parcelas() const {
    // Filled by position, so the order must follow the fields of CaixasParcelasNota; the first
    // three share a type and a swap would still compile.
    return {txtprestacao, txtnperiodo, ntxttotalnota, ndatavencimento, chqfixo, TXTDATA, TXTVALOR};
}

CaixasNota JanelaNota::caixas_nota() const {
    // Also positional: sixteen line edits in the field order of CaixasNota, then the three combos,
    // the date and the installment boxes. A swap between boxes of the same type compiles and
    // silently shows values in the wrong box.
    return {ntxtnota,        ntxtpedido,      ntxtcompanhia, ntxttipofrete,   ntxtfrete,  ntxtseguro,
            ntxtoutradespesa, ntxtqtde,       ntxtproduto,   ntxticms,        ntxtipi,    ntxtbasecalculo,
            ntxtpesoliquido, ntxtpesobruto,   ntxtespecie,   ntxtmarca,       ncmbnatureza, ncmbcfop,
            ncmbtransportadora, ntxtdada,     caixas_parcelas()};
}

void JanelaNota::limpa_parcelas() { limpa_parcelas_nota(caixas_parcelas()); }

void JanelaNota::asFlatCommand5_Click() { divide_parcelas_nota(caixas_parcelas(), g().titulo_sistema); }

// isHidden looks at the frame's own hidden state rather than at whether it is on screen, so the
// toggle is right even while a parent is not shown.
void JanelaNota::Command1_Click() { asFlatFrame5->setVisible(asFlatFrame5->isHidden()); }

// The map gives a null box for a caption that liga_rotulo never registered.
void JanelaNota::rotulo_data_Click(QLabel* rotulo) { core::data_na_caixa(m_rotulos.value(rotulo)); }

void JanelaNota::asFlatCommand3_Click() { Unload(); }

void JanelaNota::natureza_LostFocus() {
    // The recalculation is skipped when the lookup failed or the window has not set
    // m_natureza_recalcula. A nature without a match is no failure, so the totals are still
    // recomputed then.
    if (!natureza_para_cfop(g().conexao, ncmbnatureza, ncmbcfop) || !m_natureza_recalcula) return;
    ui::cursor_ocupado();
    ui::aguarda(5);
    calc_tot_nota();
    ui::aguarda(5);
    ui::cursor_livre();
}

void JanelaNota::cfop_LostFocus() { cfop_para_natureza(g().conexao, ncmbcfop, ncmbnatureza); }

// True means that nothing was thrown. A split refused with a message, such as more than six
// installments, still answers true, because divide_parcelas_nota returns normally.
bool JanelaNota::recalcula_nota(const std::function<void()>& calculo) {
    ui::cursor_ocupado();
    try {
        calculo();
        asFlatCommand5_Click();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return false;
    }
    ui::cursor_livre();
    return true;
}

namespace {

void janelanota_poe_parcelas(const CaixasParcelasNota& k, const ParcelasEmitidas& p) {
    limpa_parcelas_nota(k);
    for (size_t i = 0; i < 6; ++i) {
        // A slot without a stored date stays blank and the others keep their places: with dates in
        // the first and third only, A and C are filled and B is empty.
        if (!p.datas[i].isValid()) continue;
        k.datas[i]->setText(texto::formata_data(p.datas[i]));
        k.valores[i]->setText(texto::formata(p.valores[i], QStringLiteral("#######0.00")));
    }
    // Clearing the slots does not touch these two boxes, so they are set here to agree with the
    // stored installments. The first due date box keeps its content.
    k.prestacoes->setText(QString::number(p.quantidade()));
    k.periodo->setText(QString::number(p.periodo()));
}

} // namespace

bool JanelaNota::mostra_parcelas_emitidas(const DonoNota& dono) {
    const std::optional<ParcelasEmitidas> p = parcelas_nota_emitida(g().conexao, dono);
    if (!p) return false;
    janelanota_poe_parcelas(caixas_parcelas(), *p);
    return true;
}

bool JanelaNota::aceita_parcelas(const DonoNota& dono, TipoContasJanela tipo) {
    const std::optional<ParcelasEmitidas> p = parcelas_nota_emitida(g().conexao, dono);
    if (!p) return true;
    std::array<QString, 6> datas, valores;
    for (size_t i = 0; i < 6; ++i) {
        datas[i] = TXTDATA[i]->Text();
        valores[i] = TXTVALOR[i]->text();
    }
    // Unchanged slots need no question, so the posted accounts are fetched only once a difference
    // is found; they serve to word the question.
    if (parcelas_iguais(*p, datas, valores)) return true;
    const bool receber = tipo == TipoContasJanela::Receber;
    const QList<finance::ContaPedido> lancadas = finance::contas_pedido(
        g().conexao, receber ? finance::TipoConta::Receber : finance::TipoConta::Pagar, dono.documento);
    if (ui::MsgBox(pergunta_parcelas_alteradas(*p, receber, lancadas), ui::vbYesNo + ui::vbQuestion,
                   g().titulo_sistema) == ui::vbYes)
        return true;
    // Declining overwrites the edited slots, count and period with the stored ones; the false
    // answer tells the caller not to go on with the edited installments.
    janelanota_poe_parcelas(caixas_parcelas(), *p);
    return false;
}

// The default ignores which charge box was left, since the totals are recomputed as a whole; the
// box is passed for windows that override this. Pending events are handled first, and the result
// of calc_tot_nota is not used.
void JanelaNota::encargo_LostFocus(QLineEdit*) {
    ui::processa_eventos();
    calc_tot_nota();
}

} // namespace orv::notas
