/*
 * Fills two independent widgets from the file system. The combo reads the mounted volumes once, at
 * construction, and keeps each root path as item data. The list is rebuilt on every move: an
 * activated row hands its stored path to setPath, which checks it, refills the rows and then emits
 * Change.
 */
#include "platform/ui/pastas.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStyle>

namespace orv::ui {

ListaUnidades::ListaUnidades(QWidget* parent) : QComboBox(parent) {
    QStringList raizes;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        const QString r = v.rootPath();
        if (!raizes.contains(r)) raizes << r;
    }
    if (!raizes.contains(QDir::rootPath())) raizes.prepend(QDir::rootPath());
    raizes.sort();
    for (const QString& r : raizes) addItem(QDir::toNativeSeparators(r), r);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

void ListaUnidades::mostra_unidade_de(const QString& pasta) {
    const QString raiz = QStorageInfo(pasta).rootPath();
    const int i = findData(raiz);
    if (i >= 0) {
        // Blocks this object's own Change too, so only a choice made elsewhere is announced; an
        // unlisted root leaves the selection alone.
        QSignalBlocker b(this);
        setCurrentIndex(i);
    }
}

ListaPastas::ListaPastas(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) {
        // The path is copied out first, because the refill deletes the item; `it` must not be used
        // afterwards.
        if (it) setPath(it->data(Qt::UserRole).toString());
    });
}

bool ListaPastas::setPath(const QString& pasta) {
    const QFileInfo f(pasta);
    if (!f.isDir() || !f.isReadable()) return false;
    const QString c = QDir::cleanPath(f.absoluteFilePath());
    if (c == m_caminho) return true;
    m_caminho = c;
    // Reads m_caminho, so it follows the assignment.
    preenche();
    emit Change();
    return true;
}

void ListaPastas::preenche() {
    clear();
    const QIcon icone = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon aberta = style()->standardIcon(QStyle::SP_DirOpenIcon);
    // The path from the root down to the current folder.
    QStringList caminhos;
    // For /var/log this gives /, /var, /var/log, indented 0, 2 and 4 spaces; subfolders then get
    // 6.
    for (QDir d(m_caminho);; ) {
        caminhos.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp()) break;
    }
    int nivel = 0;
    for (const QString& c : caminhos) {
        const QString nome = QDir(c).isRoot() ? QDir::toNativeSeparators(c) : QDir(c).dirName();
        auto* it = new QListWidgetItem(aberta, QString(nivel * 2, QLatin1Char(' ')) + nome, this);
        it->setData(Qt::UserRole, c);
        ++nivel;
    }
    // Selects the current folder, which is the last row only until the subfolders are added.
    setCurrentRow(count() - 1);
    for (const QFileInfo& s : QDir(m_caminho).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* it = new QListWidgetItem(icone, QString(nivel * 2, QLatin1Char(' ')) + s.fileName(), this);
        it->setData(Qt::UserRole, s.absoluteFilePath());
    }
}

} // namespace orv::ui
