#include "shell/copia.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/banco.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "shell/comandos.h"
#include "shell/copia_seguranca.h"

namespace orv::shell {

void fecha_conexoes() {
    auto& e = g();
    try {
        e.conexao.close();
        e.conexao_aux.close();
        db::Connection::closeAll();
    } catch (...) {
        // Closing on the way out: a connection that fails to close is dropped with the process.
    }
}

void atualiza_dados_abertos() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        for (db::RecordsetModel* m : w->findChildren<db::RecordsetModel*>()) {
            try {
                m->Refresh();
            } catch (const std::exception&) {
                // A query the restored database cannot answer leaves the grid
                // as it was; the window reports it on its next use.
            }
        }
    }
}

QString pasta_de_trabalho() {
    const QString p = g().caminho_dados;
    return p.isEmpty() ? QDir::currentPath() : p;
}

namespace {

// The common layout of both windows.
template <class J>
void monta(J* j, const QString& texto, const QString& confirmar, const QString& voltar, const QString& dica_confirmar,
           const QString& dica_voltar) {
    j->setMdiChild(true);
    j->Label1 = new QLabel(texto, j);
    j->Label1->setObjectName(QStringLiteral("Label1"));
    j->Label1->setWordWrap(true);
    j->asFlatFrame1 = new ui::FlatFrame(j);
    j->asFlatFrame1->setObjectName(QStringLiteral("asFlatFrame1"));
    j->asFlatFrame2 = new ui::FlatFrame(j);
    j->asFlatFrame2->setObjectName(QStringLiteral("asFlatFrame2"));
    j->Drive1 = new ui::ListaUnidades(j->asFlatFrame1);
    j->Drive1->setObjectName(QStringLiteral("Drive1"));
    j->Dir1 = new ui::ListaPastas(j->asFlatFrame1);
    j->Dir1->setObjectName(QStringLiteral("Dir1"));
    j->cmdConfirmar = new ui::FlatButton(confirmar, j->asFlatFrame2);
    j->cmdConfirmar->setObjectName(QStringLiteral("cmdConfirmar"));
    j->cmdConfirmar->setToolTip(dica_confirmar);
    j->cmdVoltar = new ui::FlatButton(voltar, j->asFlatFrame2);
    j->cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
    j->cmdVoltar->setToolTip(dica_voltar);

    auto* l1 = new QVBoxLayout(j->asFlatFrame1);
    l1->addWidget(j->Drive1);
    l1->addWidget(j->Dir1);
    auto* l2 = new QHBoxLayout(j->asFlatFrame2);
    l2->addStretch();
    l2->addWidget(j->cmdConfirmar);
    l2->addWidget(j->cmdVoltar);
    auto* raiz = new QVBoxLayout(j);
    raiz->addWidget(j->Label1);
    raiz->addWidget(j->asFlatFrame1, 1);
    raiz->addWidget(j->asFlatFrame2);
    j->resize(420, 380);

    QObject::connect(j->cmdConfirmar, &QPushButton::clicked, j, &J::cmdConfirmar_Click);
    QObject::connect(j->cmdVoltar, &QPushButton::clicked, j, &J::cmdVoltar_Click);
    QObject::connect(j->Drive1, &ui::ListaUnidades::Change, j, &J::Drive1_Change);
    QObject::connect(ui::Eventos::de(j->cmdConfirmar), &ui::Eventos::MouseMove, j,
                     [dica_confirmar] { core::mostra_painel_status(dica_confirmar); });
    QObject::connect(ui::Eventos::de(j->cmdVoltar), &ui::Eventos::MouseMove, j,
                     [dica_voltar] { core::mostra_painel_status(dica_voltar); });
    j->Dir1->setPath(QDir::currentPath());
    j->Drive1->mostra_unidade_de(j->Dir1->Path());
}

} // namespace

// ---------------------------------------------------------------------- copia

copia::copia() : ui::Form(QStringLiteral("copia")) {
    setCaption(QStringLiteral("Cópia de Segurança ( Backup )"));
    monta(this, QStringLiteral("Selecione o drive e a pasta onde será armazenada a cópia de segurança.  "),
          QStringLiteral("Confirmar"), QStringLiteral("Sair"), QStringLiteral("Confirmar cópia de Segurança"),
          QStringLiteral("Sair"));
}

void copia::Drive1_Change() {
    Dir1->setPath(Drive1->Drive());
}

void copia::cmdVoltar_Click() {
    Unload();
}

void copia::cmdConfirmar_Click() {
    auto& e = g();
    if (ui::MsgBox(QStringLiteral("Todos os usuário devem fechar o sistema.\nContinuar a Cópia de Segurança?"),
                   ui::vbYesNo | ui::vbInformation, e.titulo_sistema) == ui::vbNo) {
        ui::cursor_livre();
        return;
    }
    // The databases are copied by SQLite while the connections stay open.
    const QString dados = pasta_de_trabalho();
    ResultadoCopia r = faz_copia(Dir1->Path().trimmed(), dados, e.caminho_app);
    if (r.ok) {
        ui::processa_eventos();
        ui::cursor_ocupado();
        r = compacta_contas(dados);
    }
    ui::cursor_livre();
    if (!r.ok) {
        ui::MsgBox(r.erro, ui::vbOKOnly | ui::vbCritical, e.titulo_sistema);
        ui::MsgBox(QStringLiteral("Houve um erro inesperado ao fazer a  cópia de Segurança o sistema será fechado."),
                   ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
        encerra_sistema();
        return;
    }
    ui::MsgBox(QStringLiteral("Cópia de Segurança efetuada com sucesso. O sistema será Finalizado "),
               ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
    ui::processa_eventos();
    encerra_sistema();
}

// ------------------------------------------------------------------- Restaura

Restaura::Restaura() : ui::Form(QStringLiteral("Restaura")) {
    setCaption(QStringLiteral("Restauraração de cópia de segurança ( Restore )"));
    monta(this, QStringLiteral("Selecione o drive e a pasta onde está armazenada a cópia de segurança.  "),
          QStringLiteral("Confirmar"), QStringLiteral("Voltar"), QStringLiteral("Confirmar."), QStringLiteral("Voltar."));
}

void Restaura::Drive1_Change() {
    Dir1->setPath(Drive1->Drive());
}

void Restaura::cmdVoltar_Click() {
    Unload();
}

void Restaura::cmdConfirmar_Click() {
    auto& e = g();
    ui::cursor_ocupado();
    // The connections stay open: the restore writes through them, so every
    // open window's handles see the restored data.
    const QString arquivo = arquivo_copia(Dir1->Path().trimmed());
    ResultadoCopia r;
    if (arquivo.isEmpty()) {
        r.codigo = 1;
        r.erro = QStringLiteral("Backup.Zip não encontrado em %1").arg(QDir::toNativeSeparators(Dir1->Path()));
    } else {
        r = restaura_copia(arquivo, pasta_de_trabalho());
    }
    if (r.pendente) {
        // The data folder is only whole again once the next start has
        // finished the restore: the program does not go on working on it.
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Erro número %1 - %2").arg(r.codigo).arg(r.erro), ui::vbOKOnly | ui::vbCritical,
                   e.titulo_sistema);
        encerra_sistema();
        return;
    }
    // The connections are checked (and the restored databases brought up to
    // date) whatever the outcome: on a failure the data is the data of before.
    const QString atual = QDir::currentPath();
    QDir::setCurrent(pasta_de_trabalho());
    const bool aberto = core::abre_banco();
    QDir::setCurrent(atual);
    ui::cursor_livre();
    if (!aberto) return;
    atualiza_dados_abertos();
    if (r.ok)
        ui::MsgBox(QStringLiteral("Cópia Restaurada com sucesso."), ui::vbOKOnly | ui::vbInformation,
                   QStringLiteral("Orvaltado"));
    else
        ui::MsgBox(QStringLiteral("Erro número %1 - %2").arg(r.codigo).arg(r.erro), ui::vbOKOnly | ui::vbExclamation,
                   e.titulo_sistema);
}

ORV_REGISTER_FORM(copia);
ORV_REGISTER_FORM(Restaura);

} // namespace orv::shell
