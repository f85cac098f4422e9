/*
 * Holds what sets the credit-card register apart from the card registers' shared base: its window
 * and list settings, the events of the bonus-days field, the required-field check and the calls to
 * the card rules. The typed fields travel as one CartaoCredito built by cartao_dos_campos, both
 * for a new card and for a change. For a change, guarda_mostrados must first have kept the fields
 * as shown, because grava_alteracao passes that copy along with the row as read and the fields as
 * they stand now.
 */
#include "registers/frm_cartao_credito.h"
#include <QAction>
#include <QLineEdit>
#include <QTime>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/procedimentos.h"
#include "platform/db/recordset.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/texto/formato.h"
#include "registers/regras/cartoes_credito.h"

namespace orv::registers {

namespace {

FrmCadastroBase::Config cartao_config() {
    FrmCadastroBase::Config c;
    c.nome = QStringLiteral("frm_cartao_credito");
    c.legenda = QStringLiteral("Cadastro de cartão de crédito");
    c.largura_twips = 7440;
    c.altura_twips = 3945;
    c.esquerda_twips = 120;
    c.topo_twips = 120;
    c.fonte_lista = QStringLiteral("Select * from CARTOES_CREDITO order by cod_cartao");
    c.chave = QStringLiteral("cod_cartao");
    c.arquivo_layout = QStringLiteral("cart_cre.grx");
    return c;
}

// Days: empty stores Null; otherwise a whole number.
std::optional<int> cartao_dias(const QString& texto) {
    // 30 equals its truncation and is stored; 2.5 is compared with 2 and throws, so a fraction is
    // refused rather than cut.
    if (texto.trimmed().isEmpty()) return std::nullopt;
    const double v = numero_do_campo(texto);
    if (v != static_cast<int>(v)) throw std::invalid_argument("Tipos incompatíveis");
    return static_cast<int>(v);
}

// An empty field stays distinct from a typed zero: it answers nullopt, not 0.
std::optional<double> cartao_numero_opcional(const QString& texto) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    return numero_do_campo(texto);
}

} // namespace

frm_cartao_credito::frm_cartao_credito()
    : FrmCadastroCartao(cartao_config(), QStringLiteral("CARTAO_CREDITO"), QStringLiteral("Cartão"), 3) {
    auto* ev = ui::Eventos::de(TXTDIAS_BONUS);
    connect(ev, &ui::Eventos::GotFocus, this, [this] {
        core::seleciona_texto(TXTDIAS_BONUS);
        core::campotext(TXTDIAS_BONUS, QStringLiteral("Sim"), QString());
    });
    connect(ev, &ui::Eventos::LostFocus, this, [this] { TXTDIAS_BONUS_LostFocus(); });
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        // The filter takes k by reference, so the test for 13 (Enter) below sees the key as the
        // filter left it.
        core::filtra_tecla_decimal(TXTDIAS_BONUS, k);
        if (k == 13) ui::envia_tab(this);
    });
}

void frm_cartao_credito::TXTDIAS_BONUS_LostFocus() {
    QString t = TXTDIAS_BONUS->text();
    try {
        TXTDIAS_BONUS->setText(core::formata_decimais(t, 2));
    } catch (const std::invalid_argument&) {
        // A lone minus stays as typed; the save reports it.
    }
    // Outside the try, so it runs on leaving the field even when the text could not be formatted.
    core::campotext(TXTDIAS_BONUS, QString(), QString());
}

bool frm_cartao_credito::confere_campos() {
    // Outside mode "I" the answer is true without a look at the fields. In mode "I" the first
    // empty field stops the check, so one message shows at a time.
    if (modo_cadastro != QLatin1String("I")) return true;
    if (txtCartao->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("O Cartão deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        txtCartao->setFocus();
        return false;
    }
    if (CMBCAIXA->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("O Caixa deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        CMBCAIXA->setFocus();
        return false;
    }
    return true;
}

namespace {

// Throws std::invalid_argument when the days are not whole. The time is taken at each call, so the
// copy kept by guarda_mostrados and the one being saved carry different stamps.
CartaoCredito cartao_dos_campos(const frm_cartao_credito& w) {
    CartaoCredito k;
    k.cartao = w.txtCartao->text();
    k.caixa = w.CMBCAIXA->text();
    k.ndias = cartao_dias(w.TXTNDIAS->text());
    k.desconto = cartao_numero_opcional(w.TXTDESCONTO->text());
    k.dias_bonus = numero_do_campo(w.TXTDIAS_BONUS->text());
    k.usuario = g().usuario_atual;
    k.data_usu = g().data_hoje;
    k.hora_usu = QTime::currentTime();
    return k;
}

} // namespace

std::optional<qint64> frm_cartao_credito::grava_novo() {
    switch (inclui_cartao(g().conexao, cartao_dos_campos(*this))) {
    case ResultadoCartao::Gravado:
        // Read straight after the insert on the same connection; another insert in between would
        // change the answer.
        return g().conexao.lastInsertId();
    case ResultadoCartao::Duplicado:
        ui::MsgBox(QStringLiteral("Este Cartão já foi cadastrado!"), ui::vbOKOnly | ui::vbExclamation,
                   g().titulo_sistema);
        CMBCAIXA->setFocus();
        return std::nullopt;
    case ResultadoCartao::FaltaCartao:
    case ResultadoCartao::FaltaCaixa: break;
    }
    // The rules found a required field empty: the form's own check runs for its message and focus,
    // and nothing counts as saved.
    confere_campos();
    return std::nullopt;
}

void frm_cartao_credito::guarda_mostrados() { m_mostrado = cartao_dos_campos(*this); }

// The row comes from linha_lida(), so the id goes unused. Reaching the return means no exception
// came from the rules; a failure has to leave as one.
bool frm_cartao_credito::grava_alteracao(qint64 /*id*/) {
    altera_cartao(g().conexao, linha_lida(), m_mostrado, cartao_dos_campos(*this));
    return true;
}

void frm_cartao_credito::exclui_registro(qint64 id) { exclui_cartao(g().conexao, id); }

ORV_REGISTER_FORM(frm_cartao_credito);

} // namespace orv::registers
