#pragma once
// Test support shared by every test executable.
#include <gtest/gtest.h>
#include <QString>
#include <QTemporaryDir>
#include "support/escrita_de_teste.h"
#include "support/scripted_dialogs.h"
#include "platform/ui/form.h"
#include "support/impressao_qt.h"

namespace orv::test {

// The scripted dialog service installed by the test main.
test::ScriptedDialogs& dialogs();

// The source tree (for delivered files).
QString sourceDir();

// A temporary data folder holding the delivered databases, made the current
// folder, with the shared connections open, the program's folder in a
// sub-folder "app", the user SUPERVISOR logged in and a fresh scripted
// dialog service. Every window is unloaded and every connection closed at
// the end.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString dataPath(const QString& name) const;   // in the data folder
    QString appPath(const QString& name) const;    // in the program's folder
    static constexpr const char* kSupervisorPassword = "senha-de-teste";

    QTemporaryDir m_tmp;
    QString m_oldCwd;
};

// Puts a stand-in factory in the place of the window `name` for the length of
// a scope; the window registered before comes back at its end, so that later
// tests of the same executable get the real window.
class JanelaSubstituta {
public:
    JanelaSubstituta(const QString& name, ui::FormFactory factory);
    ~JanelaSubstituta();
    JanelaSubstituta(const JanelaSubstituta&) = delete;
    JanelaSubstituta& operator=(const JanelaSubstituta&) = delete;

private:
    QString m_name;
    ui::FormFactory m_before;
};

// Registers the user JOÃO with every right and his work tables, and logs him
// in typed as "joão" (SQLite matches table names without regard to case for
// ASCII letters only, so windows must name JOÃO's tables from the stored
// name). Inside a DataFolderTest.
void entra_como_joao();

// Reads a whole text file (UTF-8) for assertions.
QString readText(const QString& path);

} // namespace orv::test
