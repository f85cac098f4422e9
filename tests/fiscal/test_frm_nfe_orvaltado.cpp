// The NF-e management window over the invoice work table, its panels,
// lists and questions, the export panel's file, the opacity and the splash.
#include <QComboBox>
#include <QDate>
#include <functional>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>

#include "core/estado.h"
#include "core/regras/tabelas_usuario.h"
#include "core/tdbgrid.h"
#include "notas/frm_nfe_orvaltado.h"
#include "fiscal/frmsplashnfe.h"
#include "fiscal/opacidade.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using fiscal::frm_nfe_orvaltado;

namespace {

// Gives each test the NF-e window over a small SUPERVISOR_NOTA table. SetUp writes one invoice as
// two product lines, janela opens the window on them, and coluna finds a list column by its
// heading. The tests press the window's buttons or call its handlers, then look at the list, the
// panels, the recorded messages and the table itself. Rows a test adds are written before it calls
// janela, so that the window opens with them.
class NfeTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        // Completes the tables of the user SUPERVISOR before the lines below empty and fill
        // SUPERVISOR_NOTA, whose name starts with that user.
        core::completa_tabelas_usuario(c, QStringLiteral("SUPERVISOR"));
        // One built invoice of two lines (the invoice builder's table, filled here).
        c.execute(QStringLiteral("DELETE FROM SUPERVISOR_NOTA"));
        // Both lines share the number 812 and the name, and differ in CODIGO and QTDE. A filter on
        // the invoice therefore lists 2 rows, and an edit of one line can be told from an edit of
        // the whole invoice.
        c.execute(QStringLiteral("INSERT INTO SUPERVISOR_NOTA (NOTA, RAZAO, CODIGO, QTDE) VALUES (?, ?, ?, ?)"),
                  {812, QStringLiteral("Papelaria Orvalho"), QStringLiteral("P1"), 2.0});
        c.execute(QStringLiteral("INSERT INTO SUPERVISOR_NOTA (NOTA, RAZAO, CODIGO, QTDE) VALUES (?, ?, ?, ?)"),
                  {812, QStringLiteral("Papelaria Orvalho"), QStringLiteral("P2"), 5.0});
    }
    frm_nfe_orvaltado* janela() {
        auto* f = ui::Forms::get<frm_nfe_orvaltado>(QStringLiteral("frm_nfe_orvaltado"));
        // Not an ASSERT, because Google Test's fatal checks only work in functions that return
        // void.
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Compares headings without regard to case and answers -1 when there is none, which callers
    // have to rule out before using it as a column.
    int coluna(frm_nfe_orvaltado* f, const QString& nome) {
        for (int i = 0; i < f->Adodc->columnCount(); ++i)
            if (f->Adodc->headerData(i, Qt::Horizontal).toString().compare(nome, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
};

// The filter panel's "Filtrar" applies every filled field to the list: the
// emission dates, the emission kind, the state, the number range, the
// recipient's CNPJ/CPF (punctuation ignored), the state of destination and
// the access key; a bad date stops it with its message.
TEST_F(NfeTest, FiltroAplicaOsCamposPreenchidos) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FiltroAplicaOsCamposPreenchidos");
    db::Connection& c = g().conexao;
    // Has no condition, so both lines of invoice 812 get these values.
    c.execute(QStringLiteral("UPDATE SUPERVISOR_NOTA SET DATAEMISSAO = ?, FORMA_EMISSAO = '1', ESTADO = 'SP', "
                             "CNPJ = '12.345.678/0001-90', CNPJ_EMITENTE = '11.222.333/0001-81'"),
              {QDate(2026, 3, 5)});
    // A third row that differs from the other two in every field the panel filters by: number,
    // date, kind, state and a CPF in place of a CNPJ. The issuer is the same but written without
    // punctuation, as it appears in an access key.
    c.execute(QStringLiteral("INSERT INTO SUPERVISOR_NOTA (NOTA, CODIGO, DATAEMISSAO, FORMA_EMISSAO, ESTADO, CNPJ, "
                             "CNPJ_EMITENTE) VALUES (900, 'P3', ?, '3', 'RJ', '123.456.789-09', '11222333000181')"),
              {QDate(2026, 3, 20)});
    frm_nfe_orvaltado* f = janela();
    ASSERT_EQ(f->Adodc->rowCount(), 3);
    // Opening the panel is what fills its combo boxes; before that the choices made by the cases
    // below would find no entry.
    f->Filtrar_Click();
    // 35 26 03 11222333000181 55 001 000000900 3 12345678 9: number 900, kind 3.
    const QString chave900 = QStringLiteral("3526 0311 2223 3300 0181 5500 1000 0009 0031 2345 6789");
    struct Caso {
        const char* nome;
        std::function<void(frm_nfe_orvaltado*)> preenche;
        int linhas;
    };
    // findText gives -1 for a text that is not listed, and the box would then be left with no
    // choice.
    const auto combo = [](QComboBox* b, const char* t) { b->setCurrentIndex(b->findText(QString::fromUtf8(t))); };
    // The counts come from two rows of invoice 812, dated 5 March, and one of invoice 900, dated
    // 20 March. A number given alone is matched exactly: 812 lists 2 rows, where a lower limit
    // would list 3. A key that is too short empties the list and is not ignored.
    const Caso casos[] = {
        {"nothing typed", [](auto*) {}, 3},
        {"from a date", [](auto* w) { w->MaskEdBox1->setText(QStringLiteral("06/03/2026")); }, 1},
        {"dates inclusive", [](auto* w) { w->MaskEdBox1->setText(QStringLiteral("05/03/2026"));
                                          // With both limits on 5 March the two rows of that very
                                          // day are listed, so each limit includes its own date.
                                          w->MaskEdBox2->setText(QStringLiteral("05/03/2026")); }, 2},
        {"kind Normal", [&](auto* w) { combo(w->cmb_tipo_nfe_f, "Normal"); }, 2},
        {"kind SCAN", [&](auto* w) { combo(w->cmb_tipo_nfe_f, "Contingência com SCAN"); }, 1},
        {"kind Todos", [&](auto* w) { combo(w->cmb_tipo_nfe_f, "Todos"); }, 3},
        {"state being typed", [&](auto* w) { combo(w->cmb_situacao_f, "Em Digitação"); }, 3},
        {"state not reached", [&](auto* w) { combo(w->cmb_situacao_f, "Autorizada"); }, 0},
        {"number alone", [](auto* w) { w->txt_numero1_f->setText(QStringLiteral("812")); }, 2},
        {"number range", [](auto* w) { w->txt_numero1_f->setText(QStringLiteral("813"));
                                       w->txt_numero2_f->setText(QStringLiteral("900")); }, 1},
        {"CNPJ typed plain", [](auto* w) { w->txt_cnpj_cpf_f->setText(QStringLiteral("12345678000190")); }, 2},
        {"CPF typed with marks", [](auto* w) { w->txt_cnpj_cpf_f->setText(QStringLiteral("123.456.789-09")); }, 1},
        {"state of destination", [&](auto* w) { combo(w->cmb_estado_dest_f, "RJ"); }, 1},
        {"access key", [&](auto* w) { w->txt_chave_f->setText(chave900); }, 1},
        {"no access key", [](auto* w) { w->txt_chave_f->setText(QStringLiteral("123")); }, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Filled fields add up, so what the case before typed has to be cleared first.
        f->Limpar_Click();
        k.preenche(f);
        f->cmdFiltrarPainel->click();
        EXPECT_EQ(f->Adodc->rowCount(), k.linhas);
        EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    }
    // A bad date: the message, and the list as it was.
    f->Limpar_Click();
    // The last case left the list empty. Filtering with no field filled brings the 3 rows back, so
    // that the count after the bad date shows a list left alone.
    f->cmdFiltrarPainel->click();
    ASSERT_EQ(f->Adodc->rowCount(), 3);
    // Well formed, but February has no day 31.
    f->MaskEdBox2->setText(QStringLiteral("31/02/2026"));
    f->cmdFiltrarPainel->click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Verifique se alguma data não é válida!"));
    EXPECT_EQ(f->Adodc->rowCount(), 3);
}

TEST_F(NfeTest, ListaANotaEGravaSoACelulaEditada) {
    frm_nfe_orvaltado* f = janela();
    ASSERT_EQ(f->Adodc->rowCount(), 2);
    // Looked up by heading, so the test does not depend on the order of the table's columns.
    const int cod = coluna(f, QStringLiteral("CODIGO")), razao = coluna(f, QStringLiteral("RAZAO"));
    ASSERT_GE(cod, 0);
    ASSERT_GE(razao, 0);
    EXPECT_EQ(f->Adodc->data(f->Adodc->index(1, cod)).toString(), QStringLiteral("P2"));
    // Both panels start hidden, and the tests below open them through their buttons.
    EXPECT_TRUE(f->asFlatFrame2->isHidden());
    EXPECT_TRUE(f->asFlatFrame5->isHidden());

    // Edits one cell through the model, as the grid does; no separate save follows, and the new
    // name is expected in the table at once.
    ASSERT_TRUE(f->Adodc->setData(f->Adodc->index(1, razao), QStringLiteral("Papelaria Orvalho ME")));
    db::Connection& c = g().conexao;
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT RAZAO FROM SUPERVISOR_NOTA WHERE CODIGO = 'P2'")).toString(),
              QStringLiteral("Papelaria Orvalho ME"));
    // P1 has the same invoice number and had the same name, so its unchanged name shows that the
    // write reached one line only.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT RAZAO FROM SUPERVISOR_NOTA WHERE CODIGO = 'P1'")).toString(),
              QStringLiteral("Papelaria Orvalho"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT QTDE FROM SUPERVISOR_NOTA WHERE CODIGO = 'P2'")).toDouble(), 5.0);
}

TEST_F(NfeTest, PainelDeFiltroListasELimpar) {
    frm_nfe_orvaltado* f = janela();
    // The lists are empty until the panel is first opened.
    EXPECT_EQ(f->cmb_tipo_nfe_f->count(), 0);
    f->cmdFiltrar->click();
    // The second click must neither hide the panel nor append the entries again; the counts of 7,
    // 11 and 28 would double if it did.
    f->cmdFiltrar->click();
    EXPECT_FALSE(f->asFlatFrame2->isHidden());
    EXPECT_EQ(f->cmb_tipo_nfe_f->count(), 7);
    EXPECT_EQ(f->cmb_situacao_f->count(), 11);
    // One blank entry and the 27 federative units. The blank takes index 0, which puts SP, the
    // 25th in the list, at index 25.
    ASSERT_EQ(f->cmb_estado_dest_f->count(), 28);
    EXPECT_EQ(f->cmb_estado_dest_f->itemText(0), QString());
    EXPECT_EQ(f->cmb_estado_dest_f->itemText(25), QStringLiteral("SP"));

    f->cmb_estado_dest_f->setCurrentIndex(25);
    f->txt_chave_f->setText(QStringLiteral("3526"));
    f->MaskEdBox1->setText(QStringLiteral("01122026"));
    // Going back only hides the panel, and the typed key is still there afterwards.
    f->cmdVoltar->click();
    EXPECT_TRUE(f->asFlatFrame2->isHidden());
    EXPECT_EQ(f->txt_chave_f->text(), QStringLiteral("3526"));
    f->cmdLimpar->click();
    EXPECT_TRUE(f->txt_chave_f->text().isEmpty());
    EXPECT_TRUE(f->MaskEdBox1->vazio());
    EXPECT_TRUE(f->cmb_estado_dest_f->currentText().isEmpty());
    // Clearing takes away the choice but keeps the entries, so the panel can be used again without
    // refilling.
    EXPECT_EQ(f->cmb_estado_dest_f->count(), 28);
}

TEST_F(NfeTest, PerguntasNaoMudamNadaEExportacaoGravaOCaminho) {
    frm_nfe_orvaltado* f = janela();
    f->cmdEnviarEmail->click();
    f->cmdCancelarNfe->click();
    // Fatal, because the next lines index both messages.
    ASSERT_EQ(test::dialogs().messages.size(), 2u);
    EXPECT_EQ(test::dialogs().messages[0].text,
              QStringLiteral("Essa operação irá enviar a nota fiscal selecionada via email.\nContinuar o envio?"));
    EXPECT_EQ(test::dialogs().messages[1].text,
              QStringLiteral("Essa operação irá cancelar a nota fiscal selecionada.\nContinuar o cancelamento da nota?"));
    EXPECT_EQ(test::dialogs().messages[0].style, ui::vbYesNo | ui::vbQuestion);
    // Both lines of the invoice are still in the table after the cancellation question.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM SUPERVISOR_NOTA")).toInt(), 2);

    f->cmdExportar->click();
    EXPECT_FALSE(f->asFlatFrame5->isHidden());
    f->optXml->setChecked(true);
    // The file dialog's answer is queued before the button that opens the dialog is pressed.
    test::dialogs().files.push_back(QStringLiteral("/tmp/notas/nfe.txt"));
    f->cmdLocalizar->click();
    ASSERT_FALSE(test::dialogs().calls.empty());
    EXPECT_EQ(test::dialogs().calls.back().title, QStringLiteral("Escolha um Diretório"));
    // The chosen path is kept in a file of its own; trimming drops a line ending before the
    // comparison.
    EXPECT_EQ(test::readText(frm_nfe_orvaltado::arquivo_exportacao()).trimmed(), QStringLiteral("/tmp/notas/nfe.txt"));
    f->cmdFecharExportacao->click();
    EXPECT_TRUE(f->asFlatFrame5->isHidden());
}

TEST_F(NfeTest, OpacidadeLimitadaE20A255) {
    QWidget w;
    // Pairs of the level asked for and the level expected: 10 is raised to 20, 300 is lowered to
    // 255, and values between the limits pass unchanged.
    for (auto [dado, esperado] : std::vector<std::pair<int, int>>{{230, 230}, {10, 20}, {255, 255}, {300, 255}}) {
        int nivel = dado;
        // The level is passed as a variable because the function writes the limited value back
        // into it.
        fiscal::define_opacidade(nivel, &w);
        EXPECT_EQ(nivel, esperado);
        // For 230 this is about 0.902. The tolerance allows for opacity being kept in steps of
        // 1/255, about 0.004.
        EXPECT_NEAR(w.windowOpacity(), esperado / 255.0, 0.01);
    }
    EXPECT_EQ(janela()->opacidade, 230);
}

TEST_F(NfeTest, SplashAbreModalApos22TicksOuJaComUmaTecla) {
    auto* s = ui::Forms::get<fiscal::frmSplashnfe>(QStringLiteral("frmSplashnfe"));
    ASSERT_NE(s, nullptr);
    // The timer's handler is called by hand, so the ticks are counted and no real time passes.
    // After 21 the bar stands at 21 and nothing has opened; the next one opens the window.
    for (int i = 0; i < 21; ++i) s->Timer1_Timer();
    EXPECT_EQ(s->ProgressBar1->value(), 21);
    EXPECT_TRUE(test::dialogs().modalShown.empty());
    s->Timer1_Timer();
    // The last tick shows the main window modally and unloads the splash, so `s` must not be used
    // again until it is fetched anew below.
    EXPECT_EQ(test::dialogs().modalShown, std::vector<QString>{QStringLiteral("frm_nfe_orvaltado")});
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frmSplashnfe")));
    // Removes the main window, so that finding it open later can only be the work of the key
    // press.
    ui::Forms::unload(QStringLiteral("frm_nfe_orvaltado"));

    s = ui::Forms::get<fiscal::frmSplashnfe>(QStringLiteral("frmSplashnfe"));
    s->Timer1_Timer();
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the result can be checked at once.
    QCoreApplication::sendEvent(s, &tecla);
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frmSplashnfe")));
    ASSERT_TRUE(ui::Forms::isOpen(QStringLiteral("frm_nfe_orvaltado")));
    // By the key the window opens without being modal, so the record of modal windows still holds
    // just the one from the first half.
    EXPECT_FALSE(ui::Forms::find(QStringLiteral("frm_nfe_orvaltado"))->isModalShown());
    EXPECT_EQ(test::dialogs().modalShown.size(), 1u);
}

} // namespace
