#include "frmrest.h"
#include "medidas.h"
#include "compactar.h"
#include "modulo.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

namespace kastrel {
namespace {

QPointer<frmrest> g_frmrest;


bool modoCopia() { return modulo().pedido.modo == QStringLiteral("Cópia"); }

} // namespace

void frmrest::mostra() {
    if (!g_frmrest)
        g_frmrest = new frmrest;
    g_frmrest->show();
    g_frmrest->raise();
}

frmrest::frmrest() : QWidget(nullptr) {
    setObjectName(QStringLiteral("frmrest"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(4680 / 15, 3195 / 15);

    cmdprocurar = new QPushButton(QStringLiteral("&Procurar"), this);
    cmdprocurar->setObjectName(QStringLiteral("cmdprocurar"));
    cmdprocurar->setGeometry(tw(3540, 1380, 825, 375));
    txtcaminho = new QLineEdit(this);
    txtcaminho->setObjectName(QStringLiteral("txtcaminho"));
    txtcaminho->setGeometry(tw(120, 2040, 4455, 375));
    cmdconfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    cmdconfirmar->setObjectName(QStringLiteral("cmdconfirmar"));
    cmdconfirmar->setGeometry(tw(2070, 2550, 1200, 415));
    cmdretornar = new QPushButton(QStringLiteral("&Retornar"), this);
    cmdretornar->setObjectName(QStringLiteral("cmdretornar"));
    cmdretornar->setGeometry(tw(3270, 2550, 1200, 415));

    framedir = new QGroupBox(QStringLiteral("Diretório"), this);
    framedir->setObjectName(QStringLiteral("framedir"));
    framedir->setGeometry(tw(60, 60, 4575, 3045));
    Drive1 = new QComboBox(framedir);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(tw(150, 300, 2535, 315));
    Dir1 = new QTreeView(framedir);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(tw(150, 780, 4305, 2115));
    cmdok = new QPushButton(QStringLiteral("&Ok"), framedir);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdok->setGeometry(tw(2820, 240, 825, 375));
    cmdret_dir = new QPushButton(QStringLiteral("&Retornar"), framedir);
    cmdret_dir->setObjectName(QStringLiteral("cmdret_dir"));
    cmdret_dir->setGeometry(tw(3630, 240, 825, 375));
    framedir->raise();
    framedir->hide();

    // The folder browser: the mounted volumes, and the folders of the one chosen.
    m_modelo = new QFileSystemModel(this);
    m_modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    Dir1->setModel(m_modelo);
    for (int c = 1; c < m_modelo->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->header()->hide();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (v.isValid() && v.isReady())
            Drive1->addItem(v.rootPath(), v.rootPath());
    }
    apontaPasta(QDir::currentPath());

    connect(cmdprocurar, &QPushButton::clicked, this, &frmrest::cmdprocurar_Click);
    connect(Drive1, &QComboBox::activated, this, &frmrest::Drive1_Change);
    connect(cmdok, &QPushButton::clicked, this, &frmrest::cmdok_Click);
    connect(cmdret_dir, &QPushButton::clicked, this, &frmrest::cmdret_dir_Click);
    connect(cmdconfirmar, &QPushButton::clicked, this, &frmrest::cmdconfirmar_Click);
    connect(cmdretornar, &QPushButton::clicked, this, &frmrest::cmdretornar_Click);

    // Load: the captions of the mode of this moment.
    setWindowTitle(modoCopia() ? QStringLiteral("Cópia de Segurança") : QStringLiteral("Restauração de Cópia"));
}

void frmrest::apontaPasta(const QString& pasta) {
    m_volume = QStorageInfo(pasta).rootPath();
    const int i = Drive1->findData(m_volume);
    if (i >= 0)
        Drive1->setCurrentIndex(i);
    Dir1->setRootIndex(m_modelo->setRootPath(m_volume));
    Dir1->setCurrentIndex(m_modelo->index(pasta));
}

QString frmrest::pastaAtual() const {
    const QModelIndex i = Dir1->currentIndex();
    return i.isValid() ? m_modelo->filePath(i) : m_volume;
}

void frmrest::cmdprocurar_Click() { framedir->show(); }

void frmrest::Drive1_Change() {
    const QString raiz = Drive1->currentData().toString();
    if (!QStorageInfo(raiz).isReady()) {
        prompter().message(QStringLiteral("Disco não preparado!"), QString(), Prompter::Exclamation, Prompter::Ok);
        apontaPasta(pastaAtual());
        return;
    }
    apontaPasta(raiz);
}

void frmrest::cmdok_Click() {
    txtcaminho->setText(pastaAtual());
    framedir->hide();
}

void frmrest::cmdret_dir_Click() {
    txtcaminho->clear();
    framedir->hide();
}

void frmrest::cmdconfirmar_Click() {
    const QString texto = txtcaminho->text();
    if (texto.isEmpty()) {
        prompter().message(QStringLiteral("Caminho deve ser informado!"), QStringLiteral("Backup"),
                           Prompter::Exclamation, Prompter::Ok);
        return;
    }
    const QString pasta = texto + u'/';
    const Pedido pedido = modulo().pedido;
    CompactarImpl objeto;
    if (pedido.modo == QStringLiteral("Cópia"))
        objeto.Compactar(pedido.arquivos, pasta, pedido.nome, false, false, QString(), false);
    else
        objeto.Restaurar(pedido.caminho, pasta + pedido.nome, false, false, QString(), false);
}

void frmrest::cmdretornar_Click() { close(); }

} // namespace kastrel
