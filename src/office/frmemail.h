#pragma once
// frmEmail: "E-Mail", the compose window the companies register opens with
// the chosen addresses (frmEmail::abre, registered as its opening on
// core::DestinatariosEmail). Sending hands one message
// per address, with the same subject, text and every attachment, to the
// user's mail client through the desktop layer.
#include "platform/ui/form.h"
#include "core/destinatarios_email.h"
#include "core/janela_fwd.h"

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QToolBar;

namespace orv::office {

class frmEmail : public ui::Form {
    Q_OBJECT
public:
    explicit frmEmail(const QString& destinatarios = {});

    // Opens the window on the addresses `d` as a child window; an open
    // e-mail window is brought forward as it is.
    static int abre(const core::DestinatariosEmail& d);
    // Loads it on `destinatarios` without showing it; nullptr when it
    // unloaded itself while loading.
    static frmEmail* carrega(const QString& destinatarios);

    QMenuBar* barra;
    QMenu* mnarquivos;
    QAction* mnenviar;     // F2
    QAction* mnanexo;      // F5
    QAction* Mnfonte;      // F7
    QAction* Voltar;       // F9
    QToolBar* tbrMail;     // "Enviar", "Anexo"
    QPlainTextEdit* txtPara;
    ui::FlatTextBox* txtAssunto;
    QPlainTextEdit* txtMenssagem;
    QListWidget* lstAnexos;

    void Form_Load() override;
    void Form_Unload() override;

    void carrega_destinatarios();
    // "Enviar": one message per address; see the source for the messages.
    void enviar();
    // "Anexar arquivo": a file picked is appended to the attachments.
    void anexar();
    // "Fonte": the font and text colour of the message box (screen only).
    void fonte();

private:
    QString m_destinatarios;
};

} // namespace orv::office
