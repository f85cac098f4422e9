/*
 * Shows the paths of the two databases and imports the transfer file into the program's database
 * when confirmed. Loading the window fills the path labels. The confirm handler compacts the
 * transfer file, opens it and passes both connections to the import, with all three steps inside
 * one wrapper call that also receives the bar.
 */
#include "dataexchange/frmdescarrega.h"
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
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
    resize(520, 240);
    auto* coluna = coluna_transferencia(this);
    Label2 = rotulo_transferencia(this, coluna, "Label2", QStringLiteral("Atualizar registros."));
    coluna->addSpacing(10);
    Label5 = rotulo_transferencia(this, coluna, "Label5", QStringLiteral("Base de Dados Destino"));
    Label1 = rotulo_transferencia(this, coluna, "Label1", {});
    Label3 = rotulo_transferencia(this, coluna, "Label3", QStringLiteral("Base de Dados Origem"));
    Label4 = rotulo_transferencia(this, coluna, "Label4", {});
    coluna->addSpacing(10);
    Label6 = rotulo_transferencia(this, coluna, "Label6", {});
    ProgressBar1 = barra_transferencia(this, coluna);
    cmdConfirmar = new ui::FlatButton(QStringLiteral("Confirmar"), this);
    cmdConfirmar->setObjectName(QStringLiteral("cmdConfirmar"));
    cmdVoltar = new ui::FlatButton(QStringLiteral("Voltar"), this);
    cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
    botoes_transferencia(coluna, {cmdConfirmar, cmdVoltar});
    connect(cmdConfirmar, &QPushButton::clicked, this, &frmdescarrega::cmdConfirmar_Click);
    connect(cmdVoltar, &QPushButton::clicked, this, &frmdescarrega::cmdVoltar_Click);
}

// The roles are the reverse of the export's: here the program's database is the destination and
// the transfer file the origin.
void frmdescarrega::Form_Load() {
    const auto& e = g();
    Label1->setText(QDir::toNativeSeparators(e.caminho_banco));
    Label4->setText(QDir::toNativeSeparators(arquivo_transferencia(e.caminho_app)));
}

void frmdescarrega::cmdVoltar_Click() { Unload(); }

void frmdescarrega::cmdConfirmar_Click() {
    auto& e = g();
    const QString arquivo = arquivo_transferencia(e.caminho_app);
    // The lambda refers to this method's locals, so it must run before the method returns.
    executa_transferencia(this, ProgressBar1, [&] {
        // Compaction works by file path and comes before the connection is opened, so this handler
        // holds no connection to the file meanwhile. If it throws, the import is not reached.
        db::compacta_banco(arquivo, QDir(e.caminho_app).filePath(QStringLiteral("temtrans.db")));
        // Local to the lambda, so it is destroyed as soon as the import ends or throws.
        db::Connection transf = db::Connection::open(arquivo, false);
        importa_transferencia(e.conexao, transf, e.data_hoje, progresso_na_janela(Label6, ProgressBar1));
    });
}

} // namespace orv::dataexchange
