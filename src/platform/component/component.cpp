/*
 * Turns a class name into an object made by a shared library, which is loaded on first use.
 * create_object asks lookup for the library and its factory, takes the folder from libraryFolder,
 * then resolves and calls the factory; a step that fails throws ComponentError. One mutex guards
 * both the folder override and the map of loaded libraries.
 */
#include "component.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <map>

namespace orv::component {
namespace {

QMutex g_mutex;
QString g_folder;                                  // override; empty = program's folder
std::map<QString, std::unique_ptr<QLibrary>> g_loaded; // by absolute file path; never unloaded

using Factory = void* (*)(const char*);

} // namespace

// Case is ignored: "protulix.clabel" gives librotulix.so and rotulix_create. An unknown name gives
// an empty entry, which create_object detects by its empty library.
ClassEntry lookup(const QString& classId) {
    if (classId.compare(QLatin1String("Kastrel.Compactar"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("libkastrel.so"), QByteArrayLiteral("kastrel_create")};
    // The label library's six classes, "pRotulix." + the class name.
    for (const char* classe : {"cLabel", "cLabels", "cMgr", "cReportLabel", "cReport", "cReportLabelText"})
        if (classId.compare(QLatin1String("pRotulix.") + QLatin1String(classe), Qt::CaseInsensitive) == 0)
            return {QStringLiteral("librotulix.so"), QByteArrayLiteral("rotulix_create")};
    return {};
}

QString libraryFolder() {
    QMutexLocker lock(&g_mutex);
    if (!g_folder.isEmpty())
        return g_folder;
    return QCoreApplication::applicationDirPath();
}

// Affects later calls only. Libraries are kept by full path, so one already loaded from the former
// folder stays loaded.
void setLibraryFolder(const QString& folder) {
    QMutexLocker lock(&g_mutex);
    g_folder = folder;
}

void* create_object(const QString& classId) {
    const ClassEntry entry = lookup(classId);
    if (entry.library.isEmpty())
        throw ComponentError(QStringLiteral("Classe desconhecida: \"%1\"").arg(classId).toStdString());

    // libraryFolder takes the same non-recursive mutex, so it must be called before the lock
    // below.
    const QString path = QDir(libraryFolder()).absoluteFilePath(entry.library);
    QMutexLocker lock(&g_mutex);
    auto it = g_loaded.find(path);
    if (it == g_loaded.end()) {
        if (!QFileInfo::exists(path))
            throw ComponentError(QStringLiteral("Componente \"%1\" não encontrado: %2")
                                     .arg(classId, QDir::toNativeSeparators(path))
                                     .toStdString());
        auto lib = std::make_unique<QLibrary>(path);
        if (!lib->load())
            throw ComponentError(QStringLiteral("Não foi possível carregar o componente \"%1\" (%2): %3")
                                     .arg(classId, QDir::toNativeSeparators(path), lib->errorString())
                                     .toStdString());
        // Stored only after a successful load, so a failed one is tried again on the next call.
        it = g_loaded.emplace(path, std::move(lib)).first;
    }
    // The cast checks nothing: the exported function must really take a const char* and return
    // void*.
    auto factory = reinterpret_cast<Factory>(it->second->resolve(entry.factory.constData()));
    if (!factory)
        throw ComponentError(QStringLiteral("O componente %1 não exporta %2")
                                 .arg(QDir::toNativeSeparators(path), QString::fromLatin1(entry.factory))
                                 .toStdString());
    // The mutex is still held here, so a factory must not call back into create_object. The name's
    // buffer lives only until the call ends.
    void* object = factory(classId.toUtf8().constData());
    if (!object)
        throw ComponentError(QStringLiteral("O componente %1 não cria a classe \"%2\"")
                                 .arg(QDir::toNativeSeparators(path), classId)
                                 .toStdString());
    return object;
}

} // namespace orv::component
