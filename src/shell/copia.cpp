#include "shell/copia.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/banco.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/mensagens.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "shell/encerramento.h"
#include "shell/copia_seguranca.h"
#include "shell/travas_pasta.h"

namespace orv::shell {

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

// -------------------------------------------------------- the shared frame

JanelaPastaCopia::JanelaPastaCopia(const QString& nome, const QString& texto, const QString& voltar,
                                   const QString& dica_confirmar, const QString& dica_voltar)
    : ui::Form(nome) {
    setMdiChild(true);
    Label1 = ui::cria<QLabel>(this, "Label1", texto);
    Label1->setWordWrap(true);
    asFlatFrame1 = ui::cria<ui::FlatFrame>(this, "asFlatFrame1");
    asFlatFrame2 = ui::cria<ui::FlatFrame>(this, "asFlatFrame2");
    Drive1 = ui::cria<ui::ListaUnidades>(asFlatFrame1, "Drive1");
    Dir1 = ui::cria<ui::ListaPastas>(asFlatFrame1, "Dir1");
    cmdConfirmar = ui::cria<ui::FlatButton>(asFlatFrame2, "cmdConfirmar", QStringLiteral("Confirmar"));
    cmdConfirmar->setToolTip(dica_confirmar);
    cmdVoltar = ui::cria<ui::FlatButton>(asFlatFrame2, "cmdVoltar", voltar);
    cmdVoltar->setToolTip(dica_voltar);

    auto* l1 = new QVBoxLayout(asFlatFrame1);
    l1->addWidget(Drive1);
    l1->addWidget(Dir1);
    auto* l2 = new QHBoxLayout(asFlatFrame2);
    l2->addStretch();
    l2->addWidget(cmdConfirmar);
    l2->addWidget(cmdVoltar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label1);
    raiz->addWidget(asFlatFrame1, 1);
    raiz->addWidget(asFlatFrame2);
    resize(420, 380);

    connect(cmdConfirmar, &QPushButton::clicked, this, [this] { cmdConfirmar_Click(); });
    connect(cmdVoltar, &QPushButton::clicked, this, &JanelaPastaCopia::cmdVoltar_Click);
    connect(Drive1, &ui::ListaUnidades::Change, this, &JanelaPastaCopia::Drive1_Change);
    connect(ui::Eventos::de(cmdConfirmar), &ui::Eventos::MouseMove, this,
            [dica_confirmar] { core::mostra_painel_status(dica_confirmar); });
    connect(ui::Eventos::de(cmdVoltar), &ui::Eventos::MouseMove, this,
            [dica_voltar] { core::mostra_painel_status(dica_voltar); });
    Dir1->setPath(QDir::currentPath());
    Drive1->mostra_unidade_de(Dir1->Path());
}

void JanelaPastaCopia::Drive1_Change() {
    Dir1->setPath(Drive1->Drive());
}

void JanelaPastaCopia::cmdVoltar_Click() {
    Unload();
}

// ---------------------------------------------------------------------- copia

copia::copia()
    : JanelaPastaCopia(QStringLiteral("copia"),
                       QStringLiteral("Selecione o drive e a pasta onde será armazenada a cópia de segurança.  "),
                       QStringLiteral("Sair"), QStringLiteral("Confirmar cópia de Segurança"), QStringLiteral("Sair")) {
    setCaption(QStringLiteral("Cópia de Segurança ( Backup )"));
    // A copy kept beside the databases goes when the disk or the folder
    // goes: the list starts in the user's home folder, away from them.
    Dir1->setPath(QDir::homePath());
    Drive1->mostra_unidade_de(Dir1->Path());
}

void copia::cmdConfirmar_Click() {
    auto& e = g();
    const QString dados = pasta_de_trabalho();
    // Neither the data folder nor any folder inside it (NFe_gerada, ...):
    // the copy would sit inside what it copies.
    if (dentro_da_pasta_de_dados(Dir1->Path().trimmed(), dados)) {
        ui::MsgBox(QStringLiteral("A cópia de segurança não pode ser gravada na pasta de dados do sistema.\n"
                                  "Selecione outra pasta, de preferência em outro disco."),
                   ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Todos os usuário devem fechar o sistema.\nContinuar a Cópia de Segurança?"),
                   ui::vbYesNo | ui::vbInformation, e.titulo_sistema) == ui::vbNo) {
        ui::cursor_livre();
        return;
    }
    // The databases are copied by SQLite while the connections stay open.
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

Restaura::Restaura()
    : JanelaPastaCopia(QStringLiteral("Restaura"),
                       QStringLiteral("Selecione o drive e a pasta onde está armazenada a cópia de segurança.  "),
                       QStringLiteral("Voltar"), QStringLiteral("Confirmar."), QStringLiteral("Voltar.")) {
    setCaption(QStringLiteral("Restauraração de cópia de segurança ( Restore )"));
}

void Restaura::cmdConfirmar_Click() {
    auto& e = g();
    // Not while another workstation has the data folder open (checked again
    // under the restore's lock): nothing here changes then.
    if (const QList<core::EstacaoAberta> abertas = core::estacoes_abertas(pasta_de_trabalho()); !abertas.isEmpty()) {
        ui::MsgBox(texto_estacoes_abertas(abertas), ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        return;
    }
    // This workstation's other windows close first, each as closing it does
    // (a sale in progress asks): a number they reserved, a document they
    // hold, belong to the data the restore replaces.
    const QList<ui::Form*> ficam{ui::Forms::find(QStringLiteral("MDIForm1")), ui::Forms::find(QStringLiteral("frmmenu")),
                                 this};
    if (!fecha_janelas(ficam, Fim::Cancelavel)) return;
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
        encerra_sistema(Fim::Inevitavel);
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
    // The message numbers went back with MSNBD.db: the alert announces
    // again from the restored messages on.
    if (r.ok) core::aviso_mensagens() = {};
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
