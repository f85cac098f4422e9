/*
 * Dialog in which the current user replaces their own password. Loading takes up the user's row
 * with its stored password in m_lida, and confirming hands that row and the typed text to
 * altera_senha, which refuses the write when the stored password has changed in between. Success
 * is announced and closes the form; a conflict or an error leaves it open for another try.
 */
#include "core/senhausuario.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <exception>
#include "core/campos_alterados.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/regras/usuarios.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::core {

SenhaUsuario::SenhaUsuario() : ui::Form(QStringLiteral("SenhaUsuario")) {
    setCaption(QStringLiteral("Alterar Senha"));
    ui::defineCorFundo(this, ui::corVb(0xB2C0C1));
    Label1 = ui::cria_rotulo(this, "Label1", QStringLiteral("Usuário:"));
    txtusuario = ui::cria_rotulo(this, "txtusuario", QStringLiteral("...."));
    Label2 = ui::cria_rotulo(this, "Label2", QStringLiteral("Senha:"));
    txtsenha = ui::cria<ui::FlatTextBox>(this, "txtsenha");
    txtsenha->setEchoMode(QLineEdit::Password);
    Label2->setBuddy(txtsenha);
    Command5 = ui::cria<ui::FlatButton>(this, "Command5", QStringLiteral("Confirmar"));
    Command6 = ui::cria<ui::FlatButton>(this, "Command6", QStringLiteral("Voltar"));

    auto* grade = new QGridLayout(this);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(txtusuario, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(txtsenha, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Command5);
    botoes->addWidget(Command6);
    grade->addLayout(botoes, 2, 0, 1, 2);

    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    // Without tracking, Qt sends MouseMove only while a button is held; eventFilter relies on it
    // for the status text.
    Command5->setMouseTracking(true);
    Command6->setMouseTracking(true);
    Command5->installEventFilter(this);
    Command6->installEventFilter(this);
}

// The moment of this read decides what counts as a conflict: a password stored elsewhere after it
// is noticed at the confirmation.
void SenhaUsuario::Form_Load() {
    txtusuario->setText(g().usuario_atual.trimmed());
    txtsenha->clear();
    try {
        m_lida = le_senha_usuario(g().conexao, g().usuario_atual);
    } catch (const std::exception&) {
        // Read again at the confirmation, which tells a failure in its own words.
        m_lida.reset();
    }
}

void SenhaUsuario::Command5_Click() {
    Sessao& e = g();
    // Each way out below frees the cursor before it shows a message, so no box appears under the
    // busy cursor.
    ui::cursor_ocupado();
    bool alterada = false;
    try {
        // Without a row nothing changes.
        if (!m_lida) m_lida = le_senha_usuario(e.conexao, e.usuario_atual);
        // The && keeps altera_senha from being called without a row. m_lida is passed by reference
        // and kept after a conflict, so confirming again writes the new password.
        alterada = m_lida && altera_senha(e.conexao, *m_lida, txtsenha->text());
    } catch (const db::CamposAlterados& k) {
        ui::cursor_livre();
        // Whatever column is named, the answer is txtsenha: the password is the only column this
        // dialog writes.
        avisa_campos_alterados(k.conflitos, CampoColuna([this](const QString&) { return txtsenha; }));
        return;
    } catch (const std::exception&) {
        // A failed write is told in the dialog's own words; the old password stays.
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Erro ao alterar a senha."), ui::vbOKOnly | ui::vbCritical, e.titulo_sistema);
        return;
    }
    ui::cursor_livre();
    // False here means the user's row was not found, so the success message and the closing are
    // skipped.
    if (!alterada) return;
    ui::aguarda(2);   // the screen catches up once the change is stored
    ui::MsgBox(QStringLiteral("Senha alterada com sucesso"), ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
    Unload();
}

void SenhaUsuario::Command6_Click() { Unload(); }

// Only watches: the event still goes to the base class, whose answer is returned, so the buttons
// keep reacting as usual.
bool SenhaUsuario::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() == QEvent::Enter || ev->type() == QEvent::MouseMove) {
        if (obj == Command5) mostra_painel_status(QStringLiteral("Confirmar."));
        else if (obj == Command6) mostra_painel_status(QStringLiteral("Voltar."));
    }
    return ui::Form::eventFilter(obj, ev);
}

ORV_REGISTER_FORM(SenhaUsuario);

} // namespace orv::core
