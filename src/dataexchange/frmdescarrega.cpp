#include "dataexchange/frmdescarrega.h"
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include "core/estado.h"
#include "dataexchange/transferencia_janela.h"
#include "platform/db/connection.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/db/compactacao.h"

namespace orv::dataexchange {

ORV_REGISTER_FORM(frmdescarrega);

frmdescarrega::frmdescarrega() : ui::Form(QStringLiteral("frmdescarrega")) {
    setCaption(QStringLiteral("Descarregar Arquivo de Transferência"));
    setFixedSize(520, 240);
    Label2 = rotulo_transferencia(this, "Label2", QStringLiteral("Atualizar registros."), {20, 10, 480, 20});
    Label5 = rotulo_transferencia(this, "Label5", QStringLiteral("Base de Dados Destino"), {20, 40, 480, 18});
    Label1 = rotulo_transferencia(this, "Label1", {}, {20, 58, 480, 18});
    Label3 = rotulo_transferencia(this, "Label3", QStringLiteral("Base de Dados Origem"), {20, 84, 480, 18});
    Label4 = rotulo_transferencia(this, "Label4", {}, {20, 102, 480, 18});
    Label6 = rotulo_transferencia(this, "Label6", {}, {20, 130, 480, 18});
    ProgressBar1 = barra_transferencia(this, {20, 150, 480, 18});
    cmdConfirmar = new ui::FlatButton(QStringLiteral("Confirmar"), this);
    cmdConfirmar->setObjectName(QStringLiteral("cmdConfirmar"));
    cmdConfirmar->setGeometry(300, 190, 90, 30);
    cmdVoltar = new ui::FlatButton(QStringLiteral("Voltar"), this);
    cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
    cmdVoltar->setGeometry(400, 190, 90, 30);
    connect(cmdConfirmar, &QPushButton::clicked, this, &frmdescarrega::cmdConfirmar_Click);
    connect(cmdVoltar, &QPushButton::clicked, this, &frmdescarrega::cmdVoltar_Click);
}

void frmdescarrega::Form_Load() {
    const auto& e = g();
    Label1->setText(QDir::toNativeSeparators(e.caminho_banco));
    Label4->setText(QDir::toNativeSeparators(arquivo_transferencia(e.caminho_app)));
}

void frmdescarrega::cmdVoltar_Click() { Unload(); }

void frmdescarrega::cmdConfirmar_Click() {
    auto& e = g();
    const QString arquivo = arquivo_transferencia(e.caminho_app);
    ui::cursor_ocupado();
    setEnabled(false);
    try {
        db::compacta_banco(arquivo, QDir(e.caminho_app).filePath(QStringLiteral("temtrans.db")));
        db::Connection transf = db::Connection::open(arquivo, false);
        importa_transferencia(e.conexao, transf, progresso_na_janela(Label6, ProgressBar1));
    } catch (const std::exception& err) {
        setEnabled(true);
        ui::cursor_livre();
        erro_transferencia(err);
        return;
    }
    ProgressBar1->setValue(100);
    ui::cursor_livre();
    setEnabled(true);
    Unload();
}

} // namespace orv::dataexchange
