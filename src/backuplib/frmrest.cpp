/*
 * Lets the user choose a folder, then runs the pending backup or restore with it. The window
 * switches between two pages, a path box and a folder browser, and the browser's choice is copied
 * into the path box, the only place "Confirmar" reads the folder from. The mode, file list and
 * names come from the request held in the module state, which must be filled in before the window
 * is opened. Each run uses a fresh CompactarImpl, and closing the window deletes it.
 */
#include "frmrest.h"
#include "platform/ui/twips.h"
#include "medidas.h"
#include "compactar.h"
#include "modulo.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace kastrel {
namespace {

// Turns null when the window deletes itself on closing, so mostra knows whether to build a new one
// or raise the one that is open.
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
    // The path page: "Procurar" over the path box, the answers under it.
    m_caminho = new QWidget(this);
    cmdprocurar = new QPushButton(QStringLiteral("&Procurar"), m_caminho);
    cmdprocurar->setObjectName(QStringLiteral("cmdprocurar"));
    txtcaminho = new QLineEdit(m_caminho);
    txtcaminho->setObjectName(QStringLiteral("txtcaminho"));
    cmdconfirmar = new QPushButton(QStringLiteral("&Confirmar"), m_caminho);
    cmdconfirmar->setObjectName(QStringLiteral("cmdconfirmar"));
    cmdretornar = new QPushButton(QStringLiteral("&Retornar"), m_caminho);
    cmdretornar->setObjectName(QStringLiteral("cmdretornar"));
    {
        auto* l = new QGridLayout(m_caminho);
        l->setContentsMargins(0, 0, 0, 0);
        // The empty first row takes all the spare height, which keeps the path box and buttons at
        // the bottom of the page.
        l->setRowStretch(0, 1);
        l->setColumnStretch(0, 1);
        l->addWidget(cmdprocurar, 1, 2);
        l->addWidget(txtcaminho, 2, 0, 1, 3);
        l->addWidget(cmdconfirmar, 3, 1);
        l->addWidget(cmdretornar, 3, 2);
    }

    // The folder browser, shown in place of the path page.
    framedir = new QGroupBox(QStringLiteral("Diretório"), this);
    framedir->setObjectName(QStringLiteral("framedir"));
    Drive1 = new QComboBox(framedir);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new QTreeView(framedir);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    cmdok = new QPushButton(QStringLiteral("&Ok"), framedir);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdret_dir = new QPushButton(QStringLiteral("&Retornar"), framedir);
    cmdret_dir->setObjectName(QStringLiteral("cmdret_dir"));
    {
        auto* l = new QGridLayout(framedir);
        l->setColumnStretch(0, 1);
        l->addWidget(Drive1, 0, 0);
        l->addWidget(cmdok, 0, 1);
        l->addWidget(cmdret_dir, 0, 2);
        l->addWidget(Dir1, 1, 0, 1, 3);
    }
    framedir->hide();
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(m_caminho);
    lay->addWidget(framedir);
    resize(orv::ui::twips(4680), orv::ui::twips(3195));

    // The folder browser: the mounted volumes, and the folders of the one chosen.
    m_modelo = new QFileSystemModel(this);
    m_modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    Dir1->setModel(m_modelo);
    // Column 0, the folder name, stays; the model's further columns are hidden.
    for (int c = 1; c < m_modelo->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->header()->hide();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (v.isValid() && v.isReady())
            Drive1->addItem(v.rootPath(), v.rootPath());
    }
    apontaPasta(QDir::currentPath());

    connect(cmdprocurar, &QPushButton::clicked, this, &frmrest::cmdprocurar_Click);
    // The activated signal comes from the user's choice only, so apontaPasta can set the current
    // entry without triggering Drive1_Change again.
    connect(Drive1, &QComboBox::activated, this, &frmrest::Drive1_Change);
    connect(cmdok, &QPushButton::clicked, this, &frmrest::cmdok_Click);
    connect(cmdret_dir, &QPushButton::clicked, this, &frmrest::cmdret_dir_Click);
    connect(cmdconfirmar, &QPushButton::clicked, this, &frmrest::cmdconfirmar_Click);
    connect(cmdretornar, &QPushButton::clicked, this, &frmrest::cmdretornar_Click);

    // Load: the captions of the mode of this moment.
    setWindowTitle(modoCopia() ? QStringLiteral("Cópia de Segurança") : QStringLiteral("Restauração de Cópia"));
}

// Roots the tree at the volume holding the folder and selects the folder in it: for
// /media/usb/copias on a volume mounted at /media/usb, the tree starts at /media/usb with copias
// current. A volume missing from Drive1 leaves the combo box as it was.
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
    // With nothing selected in the tree, the root of the shown volume stands in.
    return i.isValid() ? m_modelo->filePath(i) : m_volume;
}

void frmrest::cmdprocurar_Click() { mostraPastas(true); }

void frmrest::mostraPastas(bool sim) {
    m_caminho->setVisible(!sim);
    framedir->setVisible(sim);
}

void frmrest::Drive1_Change() {
    const QString raiz = Drive1->currentData().toString();
    // Asked again here because a volume that was ready when the list was filled may have been
    // removed since.
    if (!QStorageInfo(raiz).isReady()) {
        prompter().message(QStringLiteral("Disco não preparado!"), QString(), Prompter::Exclamation, Prompter::Ok);
        // The tree still points into the previous volume, so this puts the combo box back on it.
        apontaPasta(pastaAtual());
        return;
    }
    apontaPasta(raiz);
}

void frmrest::cmdok_Click() {
    txtcaminho->setText(pastaAtual());
    mostraPastas(false);
}

void frmrest::cmdret_dir_Click() {
    // Leaving the browser without "Ok" empties the path box, including text typed earlier, so
    // "Confirmar" then asks for a path.
    txtcaminho->clear();
    mostraPastas(false);
}

void frmrest::cmdconfirmar_Click() {
    const QString texto = txtcaminho->text();
    if (texto.isEmpty()) {
        prompter().message(QStringLiteral("Caminho deve ser informado!"), QStringLiteral("Backup"),
                           Prompter::Exclamation, Prompter::Ok);
        return;
    }
    const QString pasta = texto + u'/';
    // A copy, because windows are served while a run works and the module's request could be
    // replaced by a new one meanwhile.
    const Pedido pedido = modulo().pedido;
    CompactarImpl objeto;
    // The chosen folder plays opposite roles. With /media/usb and the name Backup, a copy writes
    // into /media/usb/ under that name, while a restore reads /media/usb/Backup and extracts into
    // the request's caminho.
    if (pedido.modo == QStringLiteral("Cópia"))
        objeto.Compactar(pedido.arquivos, pasta, pedido.nome, false, false, QString(), false);
    else
        objeto.Restaurar(pedido.caminho, pasta + pedido.nome, false, false, QString(), false);
}

void frmrest::cmdretornar_Click() { close(); }

} // namespace kastrel
