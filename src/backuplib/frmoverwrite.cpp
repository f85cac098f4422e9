#include "frmoverwrite.h"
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
    OverwriteBody->setMinimumSize(6495 / 15, 765 / 15);
    auto* linha = new QHBoxLayout;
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
        btn->setMinimumSize(1335 / 15, 495 / 15);
        linha->addWidget(btn);
        const Prompter::Overwrite resposta = b.resposta;
        connect(btn, &QPushButton::clicked, this, [this, resposta] {
            m_resposta = resposta;
            accept();
        });
        *b.b = btn;
    }
    // The question above, the four answers in a row under it.
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(330 / 15, 210 / 15, 330 / 15, 10);
    lay->addWidget(OverwriteBody, 1);
    lay->addLayout(linha);
    resize(7215 / 15, 1830 / 15);
}

Prompter::Overwrite frmOVERWRITE::pergunta() {
    m_resposta = Prompter::OverwriteCancel; // the close box and Esc answer "Cancelar"
    exec();
    return m_resposta;
}

} // namespace kastrel
