/*
 * Builds the overwrite question from a table of buttons and returns the chosen answer. Each click
 * stores its answer in m_resposta and ends the modal loop that pergunta waits in; the caller fills
 * OverwriteBody with the question beforehand.
 */
#include "frmoverwrite.h"
#include "platform/ui/twips.h"
#include "medidas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kastrel {

frmOVERWRITE::frmOVERWRITE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOVERWRITE"));
    setWindowTitle(QStringLiteral("Mensagem de Backup"));
    OverwriteBody = new QLabel(this);
    OverwriteBody->setObjectName(QStringLiteral("OverwriteBody"));
    OverwriteBody->setWordWrap(true);
    OverwriteBody->setMinimumSize(orv::ui::twips(6495), orv::ui::twips(765));
    auto* linha = new QHBoxLayout;
    // Each row carries the address of a member pointer, so the loop can create the button and fill
    // Command1 to Command4 in one pass.
    struct B { QPushButton** b; const char* nome; QString texto; int left; Prompter::Overwrite resposta; };
    const B botoes[] = {
        {&Command1, "Command1", QStringLiteral("&Sim"), 510, Prompter::OverwriteYes},
        {&Command2, "Command2", QStringLiteral("&Não"), 2130, Prompter::OverwriteNo},
        {&Command3, "Command3", QStringLiteral("Sim para &Todos"), 3690, Prompter::OverwriteYesToAll},
        {&Command4, "Command4", QStringLiteral("&Cancelar"), 5280, Prompter::OverwriteCancel},
    };
    for (const B& b : botoes) {
        auto* btn = new QPushButton(b.texto, this);
        btn->setObjectName(QLatin1String(b.nome));
        btn->setMinimumSize(orv::ui::twips(1335), orv::ui::twips(495));
        linha->addWidget(btn);
        // Copied for the lambda to capture by value, since the table is gone by the time a button
        // is clicked.
        const Prompter::Overwrite resposta = b.resposta;
        connect(btn, &QPushButton::clicked, this, [this, resposta] {
            m_resposta = resposta;
            accept();
        });
        *b.b = btn;
    }
    // The question above, the four answers in a row under it.
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(orv::ui::twips(330), orv::ui::twips(210), orv::ui::twips(330), 10);
    lay->addWidget(OverwriteBody, 1);
    lay->addLayout(linha);
    resize(orv::ui::twips(7215), orv::ui::twips(1830));
}

Prompter::Overwrite frmOVERWRITE::pergunta() {
    // Reset on each call, so a dialog shown again cannot return the answer of an earlier question.
    m_resposta = Prompter::OverwriteCancel; // the close box and Esc answer "Cancelar"
    exec();
    return m_resposta;
}

} // namespace kastrel
