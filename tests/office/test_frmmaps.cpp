// The address and map search window: the postal-code lookup (found, not
// found, not a number, file missing), the question on leaving the box, and
// the map addresses handed to the desktop layer.
#include <QFile>
#include "core/estado.h"
#include "office/frmmaps.h"
#include "platform/db/connection.h"
#include "support/escrita_de_teste.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/controles.h"
#include "reference/regras/bancos_cep.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"

using namespace orv;
using namespace orv::office;

namespace {

// Exercises the search window against real postal-code files created in the data folder, with a
// recording desktop that catches the map addresses instead of opening them. SetUp builds the files
// and adds two rows to one of them; the tests then type into the boxes, call the button handlers
// and compare the four address fields, the messages and the recorded calls. preenche() and
// campos() write and read those four fields in the same order, so one list comparison shows
// whether a lookup changed or left them.
class MapsTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        desktop::setDesktop(&m_desktop);
        reference::cria_bancos_cep(g().caminho_dados);
        db::Connection b = db::Connection::open(dataPath(QStringLiteral("b000009.db")), false);
        b.execute(QStringLiteral("INSERT INTO endERECO (CEP, ENDERECO, BAIRRO, CIDADE, ESTADO) "
                                 "VALUES ('01310100', 'Avenida Paulista', 'Bela Vista', 'São Paulo', 'SP')"));
        // Only two columns are given, so BAIRRO, CIDADE and ESTADO stay Null for the Null case of
        // the lookup test.
        b.execute(QStringLiteral("INSERT INTO endERECO (CEP, ENDERECO) VALUES ('5', 'Rua Curta')"));
        b.close();
    }
    void TearDown() override {
        ui::Forms::unloadAll();
        desktop::setDesktop(nullptr);
        DataFolderTest::TearDown();
    }
    frmmaps* abre() {
        auto* f = ui::Forms::get<frmmaps>(QStringLiteral("frmmaps"));
        // ASSERT_NE returns without a value and cannot be used in a function that returns a
        // pointer; callers therefore assert on the result themselves.
        EXPECT_NE(f, nullptr);
        return f;
    }
    static void preenche(frmmaps* f, const char* end, const char* bairro, const char* cidade, const char* uf) {
        f->TxtEndereco->setText(QString::fromUtf8(end));
        f->CmbBairro->setEditText(QString::fromUtf8(bairro));
        f->CmbCidade->setEditText(QString::fromUtf8(cidade));
        f->CmbEstado->setEditText(QString::fromUtf8(uf));
    }
    static QStringList campos(frmmaps* f) {
        return {f->TxtEndereco->text(), f->CmbBairro->currentText(), f->CmbCidade->currentText(),
                f->CmbEstado->currentText()};
    }
    test::RecordingDesktop m_desktop;
};

TEST_F(MapsTest, PostalCodeLookup) {
    frmmaps* f = abre();
    ASSERT_NE(f, nullptr);
    // Found: the typed address is replaced; a Null column gives empty text.
    preenche(f, "digitado", "b", "c", "e");
    // The lookup drops the hyphen: "01310-100" finds the row stored as 01310100.
    f->TxtCEP->setText(QStringLiteral("01310-100"));
    f->asFlatCommand1_Click();
    EXPECT_EQ(campos(f), (QStringList{"Avenida Paulista", "Bela Vista", "São Paulo", "SP"}));
    EXPECT_EQ(f->TxtCEP->text(), QStringLiteral("01310-100"));   // the box keeps what was typed
    // The fields still hold the Paulista result here, so the empty texts below show that Null
    // columns clear old values instead of leaving them.
    f->TxtCEP->setText(QStringLiteral("5"));
    f->asFlatCommand1_Click();
    EXPECT_EQ(campos(f), (QStringList{"Rua Curta", "", "", ""}));
    EXPECT_TRUE(test::dialogs().messages.empty());

    // Not found: the message with the cleaned code; fields unchanged.
    preenche(f, "x", "y", "z", "w");
    f->TxtCEP->setText(QStringLiteral("20040-020"));
    f->asFlatCommand1_Click();
    // The "&" belongs to the expected text.
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("CEP & 20040020 NÃO LOCALIZADO"));
    EXPECT_EQ(campos(f), (QStringList{"x", "y", "z", "w"}));

    // Not a number: nothing at all.
    test::dialogs().clear();
    // "12a45" shows that leading digits are not enough: the whole text has to be a number.
    for (const char* t : {"", "abc", "12a45"}) {
        f->TxtCEP->setText(QString::fromLatin1(t));
        f->asFlatCommand1_Click();
    }
    EXPECT_TRUE(test::dialogs().messages.empty());

    // The file of the range is missing: reported, fields unchanged.
    ASSERT_TRUE(QFile::remove(dataPath(QStringLiteral("b074140.db"))));
    f->TxtCEP->setText(QStringLiteral("80000-000"));
    f->asFlatCommand1_Click();
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Não foi possível ler o banco de CEP b074140.db")));
    EXPECT_EQ(campos(f), (QStringList{"x", "y", "z", "w"}));

    // Leaving the box asks, even when it is empty; Yes then does nothing more.
    test::dialogs().clear();
    f->TxtCEP->clear();
    // The queued Yes runs the lookup on an empty box, which is not a number, so the question stays
    // the only message.
    test::dialogs().answers = {ui::vbYes};
    f->TxtCEP_LostFocus();
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().messages[0].text, QStringLiteral("Deseja localizar o endereço?"));
}

TEST_F(MapsTest, MapAddressByPostalCodeOrAddress) {
    frmmaps* f = abre();
    ASSERT_NE(f, nullptr);
    // isVisibleTo() tells whether the button would show together with its window, so the check
    // does not depend on the window being on screen.
    EXPECT_FALSE(f->asFlatCommand6->isVisibleTo(f));
    f->asImageCommand6->click();
    EXPECT_TRUE(f->asFlatCommand6->isVisibleTo(f));
    preenche(f, "Av Paulista", "Bela Vista", "São Paulo", "SP");
    const QString base = QStringLiteral("https://maps.google.com/maps?f=q&hi=pt-br&q= ");
    struct Caso { const char* cep; bool por_cep; QString url; };
    // A box with only blanks or a hyphen counts as no code, and the search falls back to the
    // address. asFlatCommand7 uses the address even when a code is typed. The code goes in as
    // typed, hyphen included, and the district "Bela Vista" is left out. The base ends in a blank
    // and each part starts with one, so two blanks follow "q=".
    const Caso casos[] = {
        {"01310-100", true, base + QStringLiteral(" cep 01310-100")},
        {"  ", true, base + QStringLiteral(" Av Paulista São Paulo SP  ")},
        {"-", true, base + QStringLiteral(" Av Paulista São Paulo SP  ")},
        {"01310-100", false, base + QStringLiteral(" Av Paulista São Paulo SP  ")},
    };
    for (const Caso& c : casos) {
        m_desktop.calls.clear();
        f->TxtCEP->setText(QString::fromLatin1(c.cep));
        // The handlers are called directly, so the buttons need not be shown again for each case.
        if (c.por_cep) f->asFlatCommand6_Click();
        else f->asFlatCommand7_Click();
        ASSERT_EQ(m_desktop.calls.size(), 1u) << c.cep;
        EXPECT_EQ(m_desktop.calls[0].method, QStringLiteral("openUrl"));
        EXPECT_EQ(m_desktop.calls[0].args, QStringList{c.url}) << c.cep;
        EXPECT_FALSE(f->asFlatCommand6->isVisibleTo(f));   // a choice hides both
    }
}

} // namespace
