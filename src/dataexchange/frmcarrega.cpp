/*
 * Runs the commission load from its start button and ends in one of two ways. An exception brings
 * the buttons back and leaves the window open, while a returned result, even one that lists failed
 * customers, leads to a message and closes the window. During the run the labels show that work is
 * going on.
 */
#include "dataexchange/frmcarrega.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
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
    resize(420, 180);
    auto* coluna = coluna_transferencia(this);
    Label1 = rotulo_transferencia(this, coluna, "Label1", QStringLiteral("Gerar comissões dos vendedores."));
    Label2 = rotulo_transferencia(this, coluna, "Label2", QStringLiteral("Essa operação poderá levar alguns minutos."));
    Label3 = rotulo_transferencia(this, coluna, "Label3", QStringLiteral("."));
    Command1 = new QPushButton(QStringLiteral("Continuar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Sair"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    botoes_transferencia(coluna, {Command1, Command2});
    connect(Command1, &QPushButton::clicked, this, &frmcarrega::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmcarrega::Command2_Click);
}

void frmcarrega::Command2_Click() { Unload(); }

void frmcarrega::Command1_Click() {
    // Both buttons are hidden so that neither can be clicked during the run. Only the exception
    // path shows them again, since the other path ends in Unload().
    Command1->hide();
    Command2->hide();
    Label2->setText(QStringLiteral("Aguarde."));
    Label2->repaint();
    ui::cursor_ocupado();
    // Declared outside the try block because the result is read after it.
    ResultadoComissoes r;
    try {
        // The callback shows each code it is given and repaints the label at once, as this handler
        // has not yet returned to the event loop.
        r = carrega_comissoes(g().conexao, [this](const QString& codigo) {
            Label3->setText(codigo);
            Label3->repaint();
        });
    } catch (const std::exception& err) {
        ui::cursor_livre();
        Command1->show();
        Command2->show();
        core::reporta_erro(err);
        return;
    }
    ui::cursor_livre();
    // Customers that failed arrive in the result, not as an exception. Entries 12 and 40 would end
    // the message with "12, 40".
    if (r.falhas.isEmpty())
        ui::MsgBox(QStringLiteral("Operação realizada com sucesso.\nReinincie o sistema."), ui::vbOKOnly | ui::vbInformation,
                   g().titulo_sistema);
    else
        ui::MsgBox(QStringLiteral("Não foi possível gravar as comissões dos clientes: ") + r.falhas.join(QStringLiteral(", ")),
                   ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    Unload();
}

} // namespace orv::dataexchange
