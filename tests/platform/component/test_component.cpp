// Loading a component library by class identifier: the failures a caller
// meets say which class, which file and why.
#include "platform/component/component.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using orv::component::ComponentError;

// Checks the table from class identifier to library and factory name, then the ways in which
// creating an object can fail. The failure test points the loader at a folder it prepares itself,
// asks for an object and looks for a telling piece of text in the ComponentError. The library
// folder is a setting of the whole process, so the test puts the default back at the end.
TEST(Component, ClassIdentifiersMapToTheirLibrary) {
    // The case of the identifier does not matter: the failure cases write the same class as
    // "Kastrel.Compactar".
    const auto e = orv::component::lookup(QStringLiteral("kastrel.COMPACTAR"));
    EXPECT_EQ(e.library, QStringLiteral("libkastrel.so"));
    EXPECT_EQ(e.factory, QByteArray("kastrel_create"));
    // For an unknown class lookup() gives an entry with no library; the error comes only from
    // create_object().
    EXPECT_TRUE(orv::component::lookup(QStringLiteral("Rotulix.cMgr")).library.isEmpty());
}

TEST(Component, FailuresAreClearErrors) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // A real shared library that lacks the factory: the zlib this process uses.
    QString semFabrica;
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (maps.open(QIODevice::ReadOnly)) {
            for (const QByteArray& l : maps.readAll().split('\n')) {
                const int i = l.indexOf('/');
                // A line of this listing ends with the file's path, so the text from the first
                // slash on is the library. If the listing cannot be read, the name stays empty and
                // the last case is skipped.
                if (i > 0 && l.contains("/libz.so"))
                    semFabrica = QString::fromLocal8Bit(l.mid(i));
            }
        }
    }
    const bool temBiblioteca = !semFabrica.isEmpty() && QFile::exists(semFabrica);

    struct Caso {
        const char* nome;
        QString classe;
        std::function<void(const QString&)> prepara;
        const char* trecho; // expected in what()
    };
    const std::vector<Caso> casos = {
        {"unknown class", QStringLiteral("Nada.Disso"), [](const QString&) {}, "Classe desconhecida: \"Nada.Disso\""},
        {"missing file", QStringLiteral("Kastrel.Compactar"), [](const QString&) {}, "não encontrado"},
        {"not a library", QStringLiteral("Kastrel.Compactar"),
         [](const QString& p) {
             QFile f(p + QStringLiteral("/libkastrel.so"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("isto não é uma biblioteca");
         },
         "Não foi possível carregar"},
        {"no factory", QStringLiteral("Kastrel.Compactar"),
         [&](const QString& p) {
             // QFile::copy does not overwrite, so a file of that name has to go first.
             QFile::remove(p + QStringLiteral("/libkastrel.so"));
             ASSERT_TRUE(QFile::copy(semFabrica, p + QStringLiteral("/libkastrel.so")));
         },
         "não exporta kastrel_create"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (std::string(c.nome) == "no factory" && !temBiblioteca)
            continue;
        // A fresh folder for each case: a library once loaded stays loaded.
        const QString p = pasta.filePath(QString::fromLatin1(c.nome));
        QDir().mkpath(p);
        orv::component::setLibraryFolder(p);
        c.prepara(p);
        try {
            orv::component::create_object(c.classe);
            // Reached only when create_object() returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const ComponentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << e.what();
        }
    }
    // An empty folder brings back the default, the folder of the running program.
    orv::component::setLibraryFolder({});
    EXPECT_EQ(orv::component::libraryFolder(), QCoreApplication::applicationDirPath());
}

} // namespace
