#pragma once
// The user's own password change, for users who may not open the user
// register, shown modally. It shows the logged-in user's name and asks only
// the new password (never showing the stored one), stored in its hashed
// form.
#include <optional>
#include "platform/db/linha_lida.h"
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QLabel;
class QPushButton;

namespace orv::core {

class SenhaUsuario : public ui::Form {
    Q_OBJECT
public:
    SenhaUsuario();
    void Form_Load() override;

    QLabel* Label1;            // "Usuário:"
    QLabel* txtusuario;        // the user's name
    QLabel* Label2;            // "Senha:"
    ui::FlatTextBox* txtsenha; // the new password, shown masked
    QPushButton* Command5;     // confirm
    QPushButton* Command6;     // back

    // Stores the hash of the trimmed new password in the logged-in user's
    // row as the load read it (one transaction on conexao) and closes with
    // "Senha alterada com sucesso". Without a row nothing changes and the
    // dialog stays open; a password stored on another workstation since the
    // load is said (the dialog stays, what was typed too: confirming again
    // stores it); an error rolls back and shows "Erro ao alterar a senha.".
    void Command5_Click();
    void Command6_Click();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    std::optional<db::LinhaLida> m_lida;   // the user's row as the load read it
};

} // namespace orv::core
