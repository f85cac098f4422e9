#pragma once
// An emulated fiscal printer installed in a temporary fiscal folder, with
// its settings file, for the fiscal windows' tests.
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "platform/desktop/desktop.h"
#include "platform/fiscal/emulador.h"
#include "platform/texto/arquivotexto.h"
#include "platform/ui/form.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"

namespace orv::test {

class FiscalTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    fiscal::EmuladorEcf ecf{fiscal::pasta_fiscal(dir.path())};

    void SetUp() override {
        configura({});
        fiscal::define_impressora(&ecf);
        dialogs().clear();
    }
    void TearDown() override {
        fiscal::define_impressora(nullptr);
        ui::Forms::unloadAll();
    }
    // Writes the printer's settings file with `linhas` after a [Emulador] heading.
    void configura(const QStringList& linhas) {
        QDir().mkpath(ecf.pasta());
        ASSERT_TRUE(texto::grava_linhas(QDir(ecf.pasta()).filePath(QStringLiteral("BemaFI32.INI")),
                                     QStringList{QStringLiteral("[Emulador]")} + linhas));
    }
    // The printer calls made, as "Name(arg|arg...)", leaving the status reads out.
    QStringList comandos() const {
        QStringList r;
        for (const auto& c : ecf.chamadas())
            if (c.funcao != QLatin1String("RetornoImpressora"))
                r << c.funcao + u'(' + c.argumentos.join(u'|') + u')';
        return r;
    }
};

// The same, with a recording desktop that takes the text viewer's starts.
class FiscalMesaTest : public FiscalTest {
protected:
    test::RecordingDesktop mesa;
    void SetUp() override {
        FiscalTest::SetUp();
        desktop::setDesktop(&mesa);
    }
    void TearDown() override {
        desktop::setDesktop(nullptr);
        FiscalTest::TearDown();
    }
};

} // namespace orv::test
