#include "frmoverwrite.h"
#include "medidas.h"

#include <QLabel>
#include <QPushButton>

namespace kastrel {

frmOVERWRITE::frmOVERWRITE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOVERWRITE"));
    setWindowTitle(QStringLiteral("Mensagem de Backup"));
    setFixedSize(7215 / 15, 1830 / 15);
    OverwriteBody = new QLabel(this);
    OverwriteBody->setObjectName(QStringLiteral("OverwriteBody"));
    OverwriteBody->setGeometry(tw(330, 210, 6495, 765));
    OverwriteBody->setWordWrap(true);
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
        btn->setGeometry(tw(b.left, 1200, 1335, 495));
        const Prompter::Overwrite resposta = b.resposta;
        connect(btn, &QPushButton::clicked, this, [this, resposta] {
            m_resposta = resposta;
            accept();
        });
        *b.b = btn;
    }
}

Prompter::Overwrite frmOVERWRITE::pergunta() {
    m_resposta = Prompter::OverwriteCancel; // the close box and Esc answer "Cancelar"
    exec();
    return m_resposta;
}

} // namespace kastrel
