// Every registered window opened as the program opens it, headless, in the
// main window at 1280 x 800, the scripted dialog service answering: its frame
// shows its content at the size or state it asks for, no visible controls
// overlap, none lies outside its parent, nothing is cut, and none of Qt's
// standard texts is left in English. Child windows are measured opened,
// maximised and restored. Set ORVALTA_CAPTURAS to a folder to get pictures
// of the windows a person looks at first.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <map>

#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/ui/basico.h"
#include "platform/ui/comandos_menu.h"
#include "platform/ui/controles.h"
#include "platform/ui/traducao_qt.h"
#include "sales/frmvenda.h"
#include "shell/mdiform1.h"
#include "shell/menu_principal.h"
#include "sonda_janelas.h"
#include "sonda_loja.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Windows a person looks at first: their pictures, when asked for.
const QStringList kFotografadas = {QStringLiteral("frmvenda"), QStringLiteral("frmbalcao"), QStringLiteral("f_nota"),
                                   QStringLiteral("Frm_Cad_Vendedor"), QStringLiteral("frm")};

// Windows that are not opened on their own: the main window holds them all,
// the splash and the log-in start the program.
const QStringList kForaDaSonda = {QStringLiteral("MDIForm1")};

} // namespace

class SondaJanelas : public test::DataFolderTest, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        principal = test::principal_da_sonda();
        ASSERT_NE(principal, nullptr);
    }

    // Measures `f` in its present state and keeps the findings.
    // A window that closes itself at once (the call window) leaves nothing
    // to measure.
    void mede(ui::Form* f, const test::Desenho& d, const QString& estado) {
        QPointer<ui::Form> guarda(f);
        test::assenta();
        if (!guarda || !f->isVisible()) {
            fechou_sozinha = true;
            return;
        }
        QMdiArea* area = f->subWindow() ? principal->area() : nullptr;
        achados.junta(test::mede(f, f->frame(), area, d), estado);
    }

    shell::MDIForm1* principal = nullptr;
    test::Achados achados;
    bool fechou_sozinha = false;
};

namespace {

// The findings of every window, printed as a summary at the end.
std::map<QString, test::Achados>& resumo() {
    static std::map<QString, test::Achados> r;
    return r;
}

class ResumoSonda : public ::testing::Environment {
public:
    void TearDown() override {
        if (resumo().empty()) return;
        int falhas[test::kVerificacoes] = {};
        for (const auto& [nome, a] : resumo())
            for (int i = 0; i < test::kVerificacoes; ++i) falhas[i] += a.por_verificacao[i].isEmpty() ? 0 : 1;
        fprintf(stderr, "Sonda de janelas: %d janelas\n", int(resumo().size()));
        for (int i = 0; i < test::kVerificacoes; ++i)
            fprintf(stderr, "  %-40s %d janela(s) com falha\n", test::nome_verificacao(test::Verificacao(i)), falhas[i]);
    }
};
const auto* const g_resumo_sonda = ::testing::AddGlobalTestEnvironment(new ResumoSonda);

} // namespace

TEST_P(SondaJanelas, AbreInteiraEEmPortugues) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AbreInteiraEEmPortugues");
    const QString nome = GetParam();
    // The cash-register opening shows only while the register is closed.
    if (nome == QLatin1String("FRMABERTURA")) g().conexao.execute(QStringLiteral("UPDATE fechamentos SET ABERTO = 0"));
    const shell::ComandoMenu* comando = test::comando_de(nome);
    ui::Abertura abertura = comando ? comando->abertura : ui::Abertura::Modal;
    ui::Form* f = test::carrega_janela(nome);
    ASSERT_NE(f, nullptr) << "a janela não carregou";
    QPointer<ui::Form> guarda(f);
    if (!comando) abertura = f->isMdiChild() ? ui::Abertura::Filha : ui::Abertura::Modal;
    const test::Desenho desenho = test::desenho_de(f);

    bool medida = false;
    if (abertura == ui::Abertura::Modal) {
        // A dialog opened with its arguments (the fiscal readings) is a new
        // window of the same name, in place of the one loaded here.
        test::dialogs().onModal[f->objectName()] = [&, objeto = f->objectName()](QWidget* w) {
            auto* aberta = qobject_cast<ui::Form*>(w);
            if (!aberta || aberta->objectName() != objeto || medida) return 0;
            f = aberta;
            guarda = aberta;
            medida = true;
            mede(f, desenho, QStringLiteral("aberta"));
            if (kFotografadas.contains(nome)) test::fotografa(f, nome);
            return 0;
        };
    }
    // Through its menu item when it has one: the item's command hands the
    // window what it needs (captions, periods) before it shows it.
    if (comando) principal->clica(QString::fromUtf8(comando->item));
    else ui::abre_janela(nome, abertura);
    if (abertura != ui::Abertura::Modal) {
        ASSERT_TRUE(guarda && ui::Forms::find(nome) == f && f->isVisible()) << "a janela não abriu";
        medida = true;
        mede(f, desenho, QStringLiteral("aberta"));
        if (guarda && kFotografadas.contains(nome)) test::fotografa(principal, nome);
        if (QMdiSubWindow* sub = guarda ? f->subWindow() : nullptr) {
            sub->showMaximized();
            test::Desenho depois = desenho;   // the state asked for is the opening's
            depois.maximizada = false;
            mede(f, depois, QStringLiteral("maximizada"));
            if (kFotografadas.contains(nome)) test::fotografa(principal, nome + QStringLiteral("-maximizada"));
            sub->showNormal();
            depois.dimensionada = desenho.dimensionada && !desenho.maximizada;
            mede(f, depois, QStringLiteral("restaurada"));
        }
    }
    EXPECT_TRUE(medida || fechou_sozinha) << "a janela não se mostrou";
    test::tira_textos_proprios(nome, achados);
    if (qEnvironmentVariableIsSet("SONDA_MENSAGENS"))
        for (const auto& m : test::dialogs().messages)
            fprintf(stderr, "MENSAGEM %s: %s\n", qPrintable(nome), qPrintable(m.text.left(120)));
    resumo()[nome] = achados;
    EXPECT_TRUE(achados.vazio()) << nome.toStdString() << ":\n" << achados.texto().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Registradas, SondaJanelas, ::testing::ValuesIn([] {
                             std::vector<QString> r;
                             for (const QString& n : ui::Forms::registeredNames() + test::janelas_com_argumento())
                                 if (!kForaDaSonda.contains(n)) r.push_back(n);
                             return r;
                         }()),
                         [](const ::testing::TestParamInfo<QString>& i) {
                             QString n = i.param;
                             n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return n.toStdString() + "_" + std::to_string(i.index);
                         });

// The sales-order window in each of its states: the large list after the
// load, the detail panel, the delivery and cancel questions, the filter
// panel, a new order; each opened, maximised and restored.
TEST_F(SondaJanelas, PedidoVendaEmCadaEstado) {
    ui::abre_janela(QStringLiteral("frmvenda"), ui::Abertura::Filha);
    auto* f = ui::Forms::find(QStringLiteral("frmvenda"));
    auto* v = qobject_cast<sales::frmvenda*>(f);
    ASSERT_NE(v, nullptr);
    QMdiSubWindow* sub = v->subWindow();
    ASSERT_NE(sub, nullptr);
    const test::Desenho d;
    auto tres_estados = [&](const QString& estado) {
        mede(v, d, estado);
        sub->showMaximized();
        mede(v, d, estado + QStringLiteral(", maximizada"));
        test::fotografa(principal, QStringLiteral("frmvenda-") + estado);
        sub->showNormal();
        mede(v, d, estado + QStringLiteral(", restaurada"));
    };
    tres_estados(QStringLiteral("lista"));
    v->asFlatCommand14_Click();
    tres_estados(QStringLiteral("detalhe"));
    v->tlb_ButtonClick(sales::frmvenda::BtEntregar);
    ASSERT_FALSE(v->findChild<QWidget*>(QStringLiteral("asFlatFrame3"))->isHidden());
    tres_estados(QStringLiteral("entrega"));
    v->findChild<QPushButton*>(QStringLiteral("asFlatCommand2"))->click();
    v->tlb_ButtonClick(sales::frmvenda::BtCancelar);
    ASSERT_FALSE(v->findChild<QWidget*>(QStringLiteral("asFlatFrame8"))->isHidden());
    tres_estados(QStringLiteral("cancelamento"));
    v->findChild<QPushButton*>(QStringLiteral("asImageCommand5"))->click();
    v->tlb_ButtonClick(sales::frmvenda::BtFiltro);
    tres_estados(QStringLiteral("filtro"));
    v->Tlb3_ButtonClick(3);
    v->tlb_ButtonClick(sales::frmvenda::BtIncluir);
    ASSERT_EQ(v->modo(), sales::frmvenda::Modo::Entrada);
    tres_estados(QStringLiteral("inclusao"));
    EXPECT_TRUE(achados.vazio()) << achados.texto().toStdString();
}

// Qt's standard buttons, the text fields' menu and the MDI frame's menu
// read in Portuguese.
TEST_F(SondaJanelas, TextosDoQtEmPortugues) {
    QDialogButtonBox caixa(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(caixa.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::No)->text(), QStringLiteral("&Não"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    QLineEdit campo;
    campo.setText(QStringLiteral("abc"));
    campo.selectAll();
    std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    QStringList textos;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) textos << a->text();
    EXPECT_TRUE(textos.join(QLatin1Char('|')).contains(QStringLiteral("&Copiar"))) << textos.join(QLatin1Char('|')).toStdString();
    for (const QString& t : textos) EXPECT_FALSE(test::texto_padrao_ingles(t)) << t.toStdString();
    // The frame menu of a child window.
    ui::abre_janela(QStringLiteral("Frm_Cad_Vendedor"), ui::Abertura::Filha);
    ui::Form* f = ui::Forms::find(QStringLiteral("Frm_Cad_Vendedor"));
    ASSERT_TRUE(f && f->subWindow() && f->subWindow()->systemMenu());
    QStringList moldura;
    for (QAction* a : f->subWindow()->systemMenu()->actions())
        if (!a->isSeparator()) moldura << a->text();
    EXPECT_TRUE(moldura.contains(QStringLiteral("Fe&char"))) << moldura.join(QLatin1Char('|')).toStdString();
    // Loading again adds nothing and keeps the translation.
    EXPECT_TRUE(ui::carrega_traducao_qt());
}
