#include "dataexchange/frmcarrega.h"
#include <QLabel>
#include <QPushButton>
#include "core/erros.h"
#include "core/estado.h"
#include "dataexchange/regras/transferencia_comissoes.h"
#include "dataexchange/transferencia_janela.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"

namespace orv::dataexchange {

ORV_REGISTER_FORM(frmcarrega);

frmcarrega::frmcarrega() : ui::Form(QStringLiteral("frmcarrega")) {
    setCaption(QStringLiteral("Vendedores"));
    setFixedSize(420, 180);
    Label1 = rotulo_transferencia(this, "Label1", QStringLiteral("Gerar comissões dos vendedores."), {20, 15, 380, 20});
    Label2 = rotulo_transferencia(this, "Label2", QStringLiteral("Essa operação poderá levar alguns minutos."), {20, 45, 380, 20});
    Label3 = rotulo_transferencia(this, "Label3", QStringLiteral("."), {20, 75, 380, 20});
    Command1 = new QPushButton(QStringLiteral("Continuar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(200, 130, 90, 30);
    Command2 = new QPushButton(QStringLiteral("Sair"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(300, 130, 90, 30);
    connect(Command1, &QPushButton::clicked, this, &frmcarrega::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmcarrega::Command2_Click);
}

void frmcarrega::Command2_Click() { Unload(); }

void frmcarrega::Command1_Click() {
    Command1->hide();
    Command2->hide();
    Label2->setText(QStringLiteral("Aguarde."));
    Label2->repaint();
    ui::cursor_ocupado();
    ResultadoComissoes r;
    try {
        r = carrega_comissoes(g().conexao);
    } catch (const std::exception& err) {
        ui::cursor_livre();
        Command1->show();
        Command2->show();
        core::reporta_erro(err);
        return;
    }
    ui::cursor_livre();
    if (r.falhas.isEmpty())
        ui::MsgBox(QStringLiteral("Operação realizada com sucesso.\nReinincie o sistema."), ui::vbOKOnly | ui::vbInformation,
                   g().titulo_sistema);
    else
        ui::MsgBox(QStringLiteral("Não foi possível gravar as comissões dos clientes: ") + r.falhas.join(QStringLiteral(", ")),
                   ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    Unload();
}

} // namespace orv::dataexchange
