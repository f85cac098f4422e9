/*
 * Lets the user write an e-mail and hands it to the desktop's mail program, one message for each
 * recipient. The addresses given at opening wait in m_destinatarios until Form_Load puts them in
 * txtPara. From then on the widgets hold the whole message, and enviar reads recipients, subject,
 * text and attachments straight from them. The menu with its function keys and the toolbar lead to
 * the same methods.
 */
#include "office/frmemail.h"
#include <algorithm>
#include <QAction>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include "core/estado.h"
#include "office/regras/destinatarios.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/aberturas.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::office {

namespace {
// The title of the sending messages.
const QString kTituloEmail = QStringLiteral("Brevant");
}

// The caller must use the pointer that load answers, which abre allows to be null.
frmEmail* frmEmail::carrega(const QString& destinatarios) {
    return ui::Forms::load(new frmEmail(destinatarios));
}

// Keeps to one e-mail window: if one is already open it is shown as it stands, and the addresses
// in d are not put into it. Answers 0 when no form could be loaded.
int frmEmail::abre(const core::DestinatariosEmail& d) {
    if (ui::Form* aberta = ui::Forms::find(QStringLiteral("frmEmail"))) return aberta->Show();
    frmEmail* f = carrega(d.enderecos);
    return f ? f->Show() : 0;
}

frmEmail::frmEmail(const QString& destinatarios)
    : ui::Form(QStringLiteral("frmEmail")), m_destinatarios(destinatarios) {
    setMdiChild(true);
    setCaption(QStringLiteral("E-Mail"));

    barra = new QMenuBar(this);
    mnarquivos = barra->addMenu(QStringLiteral("Arquivo"));
    mnarquivos->setObjectName(QStringLiteral("mnarquivos"));
    mnenviar = mnarquivos->addAction(QStringLiteral("Enviar"), this, &frmEmail::enviar);
    mnenviar->setObjectName(QStringLiteral("mnenviar"));
    mnenviar->setShortcut(QKeySequence(Qt::Key_F2));
    mnanexo = mnarquivos->addAction(QStringLiteral("Anexar arquivo"), this, &frmEmail::anexar);
    mnanexo->setObjectName(QStringLiteral("mnanexo"));
    mnanexo->setShortcut(QKeySequence(Qt::Key_F5));
    mnarquivos->addSeparator();
    Mnfonte = mnarquivos->addAction(QStringLiteral("Fonte"), this, &frmEmail::fonte);
    Mnfonte->setObjectName(QStringLiteral("Mnfonte"));
    Mnfonte->setShortcut(QKeySequence(Qt::Key_F7));
    mnarquivos->addSeparator();
    Voltar = mnarquivos->addAction(QStringLiteral("Voltar"), this, [this] { Unload(); });
    Voltar->setObjectName(QStringLiteral("Voltar"));
    Voltar->setShortcut(QKeySequence(Qt::Key_F9));

    tbrMail = new QToolBar(this);
    tbrMail->setObjectName(QStringLiteral("tbrMail"));
    tbrMail->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbrMail->addAction(QStringLiteral("Enviar"), this, &frmEmail::enviar);
    tbrMail->addAction(QStringLiteral("Anexo"), this, &frmEmail::anexar);

    txtPara = new QPlainTextEdit(this);
    txtPara->setObjectName(QStringLiteral("txtPara"));
    txtPara->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The cap is 60 pixels unless the box itself needs more: with a minimum hint of 75 it becomes
    // 75.
    txtPara->setMaximumHeight(std::max(60, txtPara->minimumSizeHint().height()));
    txtAssunto = new ui::FlatTextBox(this);
    txtAssunto->setObjectName(QStringLiteral("txtAssunto"));
    txtMenssagem = new QPlainTextEdit(this);
    txtMenssagem->setObjectName(QStringLiteral("txtMenssagem"));
    txtMenssagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtMenssagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstAnexos = new QListWidget(this);
    lstAnexos->setObjectName(QStringLiteral("lstAnexos"));
    lstAnexos->setMaximumHeight(70);

    // This local name hides the function g() for the rest of the constructor.
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Para:"), this), 0, 0);
    g->addWidget(txtPara, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Assunto:"), this), 1, 0);
    g->addWidget(txtAssunto, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Mensagem"), this), 2, 0, 1, 2);
    g->addWidget(txtMenssagem, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Anexos"), this), 4, 0, 1, 2);
    g->addWidget(lstAnexos, 5, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(barra);
    layout->addWidget(tbrMail);
    layout->addLayout(g, 1);
}

void frmEmail::Form_Load() {
    carrega_destinatarios();
    // The recipients are already filled in, so the user starts at the subject.
    if (txtAssunto->isVisible() && txtAssunto->isEnabled()) txtAssunto->setFocus();
}

void frmEmail::carrega_destinatarios() {
    txtPara->setPlainText(m_destinatarios);
}

// Leaves the process in the data folder when the window closes; with no folder set, the current
// directory is not touched.
void frmEmail::Form_Unload() {
    ui::aguarda(10);
    ui::aguarda(10);
    if (!orv::g().caminho_dados.isEmpty()) QDir::setCurrent(orv::g().caminho_dados);
    ui::aguarda(10);
}

void frmEmail::anexar() {
    const QString arquivo = ui::dialogs().openFileName(QString());
    // A file dialog may change the current directory of the process. It is set back before the
    // test for an empty name, so that a cancelled dialog is covered too.
    if (!orv::g().caminho_dados.isEmpty()) QDir::setCurrent(orv::g().caminho_dados);
    if (arquivo.isEmpty()) return;
    lstAnexos->addItem(arquivo);
}

// Makes one composeMail call per address, so no message lists the other recipients. The first
// failure ends the sending: with three addresses and a failure at the second, the first was handed
// over, the third is not tried, and the window stays open with its contents.
void frmEmail::enviar() {
    const Destinatarios d = divide_destinatarios(txtPara->toPlainText());
    // Every address is checked before anything is handed over.
    if (!d.invalido.isEmpty()) {
        ui::MsgBox(QStringLiteral("Destinatário inválido!"), ui::vbOKOnly | ui::vbInformation, kTituloEmail);
        return;
    }
    // Invalid entries were answered above, so an empty list here means that no address was given.
    if (d.enderecos.isEmpty()) {
        ui::MsgBox(QStringLiteral("Informe o destinatário!"), ui::vbOKOnly | ui::vbInformation, kTituloEmail);
        return;
    }
    QStringList anexos;
    for (int i = 0; i < lstAnexos->count(); ++i) {
        lstAnexos->setCurrentRow(i);
        anexos << lstAnexos->item(i)->text();
    }
    int entregues = 0;
    for (const QString& endereco : d.enderecos) {
        if (!desktop::desktop().composeMail({endereco}, txtAssunto->text(), txtMenssagem->toPlainText(), anexos)) {
            // The count chooses the ending: at 0 the sentence just closes, and from 1 on it adds
            // that the earlier messages were delivered.
            ui::MsgBox(QStringLiteral("Não foi possível abrir o programa de e-mail para ") + endereco +
                           (entregues ? QStringLiteral(" (as mensagens anteriores foram entregues).")
                                      : QStringLiteral(".")),
                       ui::vbOKOnly);
            return;
        }
        ++entregues;
    }
    ui::MsgBox(QStringLiteral("Email enviado com sucesso."), ui::vbOKOnly | ui::vbInformation, kTituloEmail);
    Unload();
}

// Cancelling the font dialog skips the colour as well; cancelling only the colour keeps the font
// already applied.
void frmEmail::fonte() {
    // The font of the text box and then its text colour; the e-mail carries
    // the bare text.
    const std::optional<QFont> f = ui::dialogs().font(txtMenssagem->font());
    if (!f) return;
    txtMenssagem->setFont(*f);
    const QColor atual = txtMenssagem->palette().color(QPalette::Text);
    if (const std::optional<QColor> c = ui::dialogs().color(atual)) ui::defineCorTexto(txtMenssagem, *c);
}

ORV_REGISTER_FORM(frmEmail);
ORV_REGISTER_OPENING(frmEmail, core::DestinatariosEmail);

} // namespace orv::office
