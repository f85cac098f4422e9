// Field and form procedures: date checking, decimal helpers, the register
// toolbar, dates for SQL, combo filling and code lookup, the colour theme and
// the focus behaviour of fields.
#include <gtest/gtest.h>
#include "support/impressao_qt.h"
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "core/procedimentos.h"
#include "platform/db/recordset.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::core;

namespace {

// ----------------------------------------------------------------- dates

TEST(ValidaData, TabelaDeTextos) {
    struct {
        const char* digitado;
        const char* resultado;   // nullptr: not a date
    } casos[] = {
        {"0703", "07/03/2011"},          // day and month take the current year
        {"070311", "07/03/2011"},
        {"070399", "07/03/1999"},
        {"070350", "07/03/2050"},
        {"070351", "07/03/1951"},
        {"07032011", "07/03/2011"},
        {"17032011", "17/03/2011"},
        {"7032011", "07/03/2011"},
        {"07031945", "07/03/1945"},      // a four-digit year is kept as typed
        {"07/03/2011", "07/03/2011"},
        {"7/3/11", "07/03/2011"},
        {"7-3-1999", "07/03/1999"},
        {"29022012", "29/02/2012"},
        {"07132011", nullptr},           // month 13
        {"32012011", nullptr},
        {"29022011", nullptr},
        {"70311", nullptr},
        {"123456789", nullptr},
        {"abc", nullptr},
        {"07/03/201", nullptr},
        {"00000000", nullptr},
    };
    for (const auto& c : casos) {
        const auto r = normaliza_data(QString::fromLatin1(c.digitado), 2011);
        if (c.resultado) {
            ASSERT_TRUE(r.has_value()) << c.digitado;
            EXPECT_EQ(*r, QString::fromLatin1(c.resultado)) << c.digitado;
        } else {
            EXPECT_FALSE(r.has_value()) << c.digitado << " -> " << r.value_or(QString()).toStdString();
        }
    }
}

class CampoTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEstado();
        test::dialogs().clear();
        janela = new QWidget;
        campo = new ui::FlatTextBox(janela);
        outro = new ui::FlatTextBox(janela);
        auto* l = new QVBoxLayout(janela);
        l->addWidget(campo);
        l->addWidget(outro);
        janela->show();
        janela->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override { delete janela; }
    QWidget* janela = nullptr;
    ui::FlatTextBox* campo = nullptr;
    ui::FlatTextBox* outro = nullptr;
};

TEST_F(CampoTest, ValidaDataReescreveOuRecusa) {
    campo->setText(QString());
    EXPECT_FALSE(valida_data(campo).has_value());
    EXPECT_TRUE(test::dialogs().messages.empty());

    campo->setText(QStringLiteral("07032011"));
    EXPECT_EQ(valida_data(campo), std::optional<bool>(true));
    EXPECT_EQ(campo->text(), QStringLiteral("07/03/2011"));

    outro->setFocus();
    campo->setText(QStringLiteral("07132011"));
    EXPECT_EQ(valida_data(campo), std::optional<bool>(false));
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().messages[0].text, QStringLiteral("Data inválida!"));
    EXPECT_EQ(test::dialogs().messages[0].title, QStringLiteral("Orvaltado"));
    EXPECT_EQ(test::dialogs().messages[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_TRUE(campo->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), campo);
}

TEST_F(CampoTest, ValidaDataEmCaixaComMascara) {
    auto* m = new ui::MaskEdBox(QStringLiteral("##/##/####"), janela);
    EXPECT_FALSE(valida_data(m).has_value());   // nothing typed
    m->setText(QStringLiteral("07/03/20"));       // partly typed
    EXPECT_EQ(valida_data(m), std::optional<bool>(false));
    m->setText(QStringLiteral("07032011"));
    EXPECT_EQ(valida_data(m), std::optional<bool>(true));
    EXPECT_EQ(m->Text(), QStringLiteral("07/03/2011"));
}

TEST(DataSql, DatasParaParametros) {
    resetEstado();
    test::dialogs().clear();
    EXPECT_EQ(data_sql(QDate(2011, 12, 1)).toDate(), QDate(2011, 12, 1));
    EXPECT_EQ(data_sql(QStringLiteral("01/12/2011")).toDate(), QDate(2011, 12, 1));
    EXPECT_EQ(data_sql(QDateTime(QDate(2011, 3, 7), QTime(10, 5))).toDate(), QDate(2011, 3, 7));
    EXPECT_TRUE(test::dialogs().messages.empty());

    const QVariant v = data_sql(QStringLiteral("31/02/2011"));
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Erro No. 13"));
}

// ------------------------------------------------------------- decimals

TEST(FormataDecimais, Mascaras) {
    struct {
        const char* numero;
        int decimais;
        const char* resultado;
        const char* numeroDepois;
    } casos[] = {
        {"", 2, "0,00", "0"},
        {",", 2, "0,00", "0"},
        {"1234,5", 2, "1.234,50", "1234,5"},
        {"1.234,5", 0, "1.235", "1.234,5"},
        {"-1234567,891", 3, "-1.234.567,891", "-1234567,891"},
        {"2,5", 9, "2,500000000", "2,5"},
        {"1234,5", 12, "1235", "1234,5"},
        {"1234,5", -1, "1235", "1234,5"},
    };
    for (const auto& c : casos) {
        QString n = QString::fromUtf8(c.numero);
        EXPECT_EQ(formata_decimais(n, c.decimais), QString::fromUtf8(c.resultado)) << c.numero << "/" << c.decimais;
        EXPECT_EQ(n, QString::fromUtf8(c.numeroDepois));
    }
    QString texto = QStringLiteral("abc");
    EXPECT_THROW(formata_decimais(texto, 2), std::invalid_argument);
}

TEST_F(CampoTest, FiltraTeclaDecimal) {
    struct {
        const char* texto;
        int tecla;
        int resposta;
    } casos[] = {
        {"12", '5', '5'},    {"12", 8, 8},       {"12", 13, 13},    {"12", ',', ','},
        {"12,5", ',', 0},    {"12", '.', 0},     {"12", 'a', 0},    {"", '-', '-'},
        {"0", '-', '-'},     {"0,00", '-', '-'}, {"12", '-', 0},    {",", '-', 0},
        {"-", '-', 0},
    };
    for (const auto& c : casos) {
        campo->setText(QString::fromLatin1(c.texto));
        int tecla = c.tecla;
        EXPECT_EQ(filtra_tecla_decimal(campo, tecla), c.resposta) << c.texto << " " << c.tecla;
        EXPECT_EQ(tecla, c.resposta) << c.texto << " " << c.tecla;
    }
}

// -------------------------------------------------------------- toolbar

TEST(EstadoBotoes, SegueOModo) {
    QToolBar tlb;
    for (const char* b : {"Incluir", "Alterar", "Gravar", "Excluir", "Cancelar"}) tlb.addAction(QString::fromLatin1(b));
    auto visiveis = [&tlb] {
        QString s;
        for (QAction* a : tlb.actions()) s += a->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    estado_botoes(false, QStringLiteral("I"), &tlb);
    EXPECT_EQ(visiveis(), QStringLiteral("11010"));
    estado_botoes(true, QStringLiteral("I"), &tlb);   // empty list
    EXPECT_EQ(visiveis(), QStringLiteral("10000"));
    estado_botoes(false, QStringLiteral("i"), &tlb);  // only the capital I browses
    EXPECT_EQ(visiveis(), QStringLiteral("00101"));
    estado_botoes(false, QStringLiteral("A"), &tlb);
    EXPECT_EQ(visiveis(), QStringLiteral("00101"));
}

// ------------------------------------------------- database procedures

class ProcedimentosBanco : public test::DataFolderTest {};

TEST_F(ProcedimentosBanco, BuscaCodigo) {
    const QVariant cod = g().conexao.scalar(QStringLiteral("SELECT cod_usuario FROM USUARIO WHERE USUARIO = 'SUPERVISOR'"));
    EXPECT_EQ(busca_codigo(g().conexao, QStringLiteral("supervisor"), QStringLiteral(" USUARIO "), QStringLiteral("cod_usuario"),
                           QStringLiteral("USUARIO")),
              cod.toInt());
    EXPECT_EQ(busca_codigo(g().conexao, QStringLiteral("NINGUEM"), QStringLiteral("USUARIO"), QStringLiteral("cod_usuario"),
                           QStringLiteral("USUARIO")),
              0);
    // A value that looks like SQL is only a value.
    EXPECT_EQ(busca_codigo(g().conexao, QStringLiteral("x' OR '1'='1"), QStringLiteral("USUARIO"), QStringLiteral("cod_usuario"),
                           QStringLiteral("USUARIO")),
              0);
    EXPECT_THROW(busca_codigo(g().conexao, QStringLiteral("x"), QStringLiteral("USUARIO; DROP TABLE USUARIO"),
                              QStringLiteral("cod_usuario"), QStringLiteral("USUARIO")),
                 db::Error);
}

TEST_F(ProcedimentosBanco, PreencheComboRs) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: PreencheComboRs");
    g().conexao.execute(QStringLiteral("INSERT INTO USUARIO (USUARIO) VALUES ('ANA'), ('BRUNO')"));
    QComboBox combo;
    combo.addItem(QStringLiteral("velho"));
    db::Recordset rs = g().conexao.open(QStringLiteral("SELECT USUARIO FROM USUARIO ORDER BY USUARIO"));
    rs.MoveNext();   // starts from the current row
    preenche_combo_rs(rs, &combo);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("BRUNO"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("SUPERVISOR"));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(rs.Eof());
    preenche_combo_rs(rs, &combo);   // already at its end
    EXPECT_EQ(combo.count(), 0);

    db::Recordset nulo = g().conexao.open(QStringLiteral("SELECT NULL AS x"));
    EXPECT_THROW(preenche_combo_rs(nulo, &combo), std::invalid_argument);
}

// ------------------------------------------------------ theme and focus

// A stand-in main window with the status-bar hook.
class MainStub : public ui::Form, public JanelaPrincipal {
    Q_OBJECT
public:
    MainStub() : ui::Form(QStringLiteral("MDIForm1")) {}
    void define_texto_painel(int painel, const QString& texto) override {
        if (painel == 1) painel1 = texto;
    }
    void define_alerta_mensagens(bool) override {}
    void mostra_menu_fiscal(bool) override {}
    bool define_papel_parede(const QString&) override { return false; }
    QString painel1;
};

class TemaTest : public test::DataFolderTest {};

TEST_F(TemaTest, AplicaCoresRotulosCamposPainelEFigura) {
    // Reachable by name as the real main window is, without registering a
    // window class in the test program.
    auto* principal = new MainStub();
    ui::Forms::adopt(principal);
    ASSERT_EQ(ui::Forms::find(QStringLiteral("MDIForm1")), principal);
    principal->painel1 = QStringLiteral("dica antiga");

    ui::Theme e = ui::tema();
    e.cor_rotulo = 0x0000FF;       // red
    e.cor_rotulo_link = 0x00FF00;  // green
    e.cor_texto = 0xFF0000;        // blue
    e.cor_fundo_texto = 0x00FFFF;  // yellow
    e.cor_borda_texto = 0x808080;
    e.cor_botao_combo = 0x404040;
    ui::setTema(e);

    QWidget janela;
    auto* simples = new QLabel(QStringLiteral("a"), &janela);
    auto* sublinhado = new QLabel(QStringLiteral("b"), &janela);
    QFont f = sublinhado->font();
    f.setUnderline(true);
    sublinhado->setFont(f);
    auto* negrito = new QLabel(QStringLiteral("c"), &janela);
    f.setBold(true);
    negrito->setFont(f);
    const QColor corNegrito = negrito->palette().color(QPalette::WindowText);
    simples->setFrameShape(QFrame::Box);
    auto* caixa = new ui::FlatTextBox(&janela);
    auto* combo = new ui::FlatCombo(&janela);

    const QString figura = appPath(QStringLiteral("fundo.png"));
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::cyan);
    ASSERT_TRUE(img.save(figura));
    g().imagem_telas = figura;

    aplica_cores(&janela);

    EXPECT_EQ(simples->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(simples->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(sublinhado->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(negrito->palette().color(QPalette::WindowText), corNegrito);
    EXPECT_EQ(ui::corTexto(caixa), QColor(0, 0, 255));
    EXPECT_EQ(ui::corFundo(caixa), QColor(255, 255, 0));
    EXPECT_EQ(caixa->borderColor(), QColor(128, 128, 128));
    EXPECT_EQ(combo->buttonColor(), QColor(64, 64, 64));
    EXPECT_EQ(principal->painel1, QStringLiteral("Orvaltado"));
    EXPECT_EQ(janela.property("imagem_telas").toString(), figura);

    // A picture that cannot be loaded leaves the window as it was; an empty
    // path clears it.
    g().imagem_telas = appPath(QStringLiteral("nao_existe.png"));
    aplica_cores(&janela);
    EXPECT_EQ(janela.property("imagem_telas").toString(), figura);
    g().imagem_telas.clear();
    aplica_cores(&janela);
    EXPECT_TRUE(janela.property("imagem_telas").toString().isEmpty());
}

TEST_F(CampoTest, CampotextFocoEFormatoNumerico) {
    ui::Theme e = ui::tema();
    e.cor_fundo_foco = 0x00FFFF;
    e.cor_fonte_foco = 0x0000FF;
    e.cor_fundo_texto = 0xFFFFFF;
    e.cor_texto = 0x000000;
    ui::setTema(e);

    campo->setText(QStringLiteral("abc"));
    EXPECT_TRUE(campotext(campo, QStringLiteral("Sim"), QString()).isEmpty());
    EXPECT_EQ(ui::corFundo(campo), QColor(255, 255, 0));
    EXPECT_EQ(ui::corTexto(campo), QColor(255, 0, 0));
    EXPECT_EQ(campo->selectedText(), QStringLiteral("abc"));

    // A plain field keeps its text.
    campotext(campo, QString(), QString());
    EXPECT_EQ(campo->text(), QStringLiteral("abc"));
    EXPECT_EQ(ui::corFundo(campo), QColor(255, 255, 255));
    EXPECT_TRUE(test::dialogs().messages.empty());

    struct {
        const char* texto;
        const char* formatado;
        bool mensagem;
    } casos[] = {
        {"", "0,00", false}, {"  ", "0,00", false}, {"12", "12,00", false},
        {"1.234,5", "1234,50", false}, {"-3,456", "-3,46", false}, {"abc", "0,00", true},
    };
    for (const auto& c : casos) {
        test::dialogs().clear();
        outro->setFocus();
        campo->setText(QString::fromUtf8(c.texto));
        campotext(campo, QString(), QStringLiteral("Sim"));
        EXPECT_EQ(campo->text(), QString::fromUtf8(c.formatado)) << c.texto;
        EXPECT_EQ(test::dialogs().saw(QStringLiteral("O campo deve ser numérico")), c.mensagem) << c.texto;
        if (c.mensagem) {
            EXPECT_EQ(test::dialogs().messages[0].style, ui::vbOKOnly | ui::vbInformation);
            EXPECT_EQ(QApplication::focusWidget(), campo);
        }
    }
    // "sim" is not "Sim": a plain field.
    campo->setText(QStringLiteral("abc"));
    campotext(campo, QString(), QStringLiteral("sim"));
    EXPECT_EQ(campo->text(), QStringLiteral("abc"));
}

} // namespace

#include "test_procedimentos.moc"
