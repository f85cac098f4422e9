#include "office/frmmsnalerta.h"
#include "platform/ui/twips.h"
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include "core/estado.h"
#include "core/mensagens.h"
#include "office/poll_mensagens.h"

namespace orv::office {

frmmsnalerta::frmmsnalerta() : ui::Form(QStringLiteral("frmmsnalerta")) {
    setMdiChild(true);
    setCaption(QStringLiteral("Alerta de Mensagem"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    Label1 = new QLabel(QStringLiteral("Chegou mensagem!!!"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    lmsnnaolidas = new QLabel(this);
    lmsnnaolidas->setObjectName(QStringLiteral("lmsnnaolidas"));
    FlatToolButton1 = new QToolButton(this);
    FlatToolButton1->setObjectName(QStringLiteral("FlatToolButton1"));
    FlatToolButton1->setText(QStringLiteral("Fechar"));
    FlatToolButton1->setAutoRaise(true);
    FlatToolButton2 = new QToolButton(this);
    FlatToolButton2->setObjectName(QStringLiteral("FlatToolButton2"));
    FlatToolButton2->setText(QStringLiteral("Mensageiro"));
    FlatToolButton2->setAutoRaise(true);
    auto* l = new QGridLayout(this);
    l->addWidget(Label1, 0, 0, 1, 2);
    l->addWidget(lmsnnaolidas, 1, 0, 1, 2);
    l->addWidget(FlatToolButton2, 2, 0);
    l->addWidget(FlatToolButton1, 2, 1);
    connect(FlatToolButton1, &QToolButton::clicked, this, &frmmsnalerta::FlatToolButton1_Click);
    connect(FlatToolButton2, &QToolButton::clicked, this, &frmmsnalerta::FlatToolButton2_Click);
}

void frmmsnalerta::Form_Load() {
    lmsnnaolidas->setText(QString::number(core::aviso_mensagens().qtd_mensagens) + QStringLiteral(" Mensagem(ns) não lida(s)."));
    liga_poll_mensagens(false);
    move(ui::twips(1800), ui::twips(20));
    QApplication::beep();
}

void frmmsnalerta::Form_Unload() {
    religa_poll_mensagens();
}

void frmmsnalerta::FlatToolButton1_Click() {
    Unload();
}

void frmmsnalerta::FlatToolButton2_Click() {
    Unload();
    ui::Forms::show(QStringLiteral("Mensageiro"));
}

ORV_REGISTER_FORM(frmmsnalerta);

} // namespace orv::office
