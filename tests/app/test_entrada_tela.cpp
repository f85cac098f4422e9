// The keyboard and the mouse of the shared control layer (platform/ui/
// entrada.h) as a person meets them, on a real X server: clicks and keys
// made through the X server (cliques_x.h), in the demo company's windows
// opened from the menu inside the main window, and the rows stored.
//  - PrimeiraTecla: a number typed into a box that shows one replaces it,
//    whether the box was entered by a click, by Tab or Shift+Tab, or
//    because the window opened with the focus in it; Enter (and keypad
//    Enter) on the focused "Confirmar" presses it.
//  - UmClique: with a date box of the payables focused (its leaving waits
//    and checks the date), the first click on the toolbar's "Confirmar" or
//    on the "+" button acts; a refused date still refuses, with its
//    message, and the click does not act and leaves no button pressed. A
//    leaving that shows a message box (the program's own) and lets the
//    focus go lets the click act too (UmCliqueComMensagem).
//  - TeclaAlt: Alt and a letter types nothing into a box; a caption's
//    access key ("&Sair") works.
//  - DataRecusada: a date box left holding no date, by a click, Tab, Enter
//    or a toolbar button, refuses it; the date typed next is stored.
//    Another window taking the keyboard is no leaving of the box
//    (DataAoTrocarDeJanela). The stock movement's "Data", where "Avançar"
//    puts the keyboard, is judged at its first leaving (DataDoMovimento).
//  - UmCliqueUmaEscolha: an entry picked from a drop-down at once
//    after a pick in the list before (whose leaving refills it) stays.
// Run under xvfb-run with QT_QPA_PLATFORM=xcb (ctest's test_app_tela_*).
#include <gtest/gtest.h>
#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QAbstractItemView>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QPointer>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <string_view>

#include "support/cliques_x.h"
#include "entrada_tela.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/frm_contas_pagar.h"
#include "finance/frmabertura.h"
#include "finance/frminclusaocaixa.h"
#include "fiscal/frmsintegra.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "platform/ui/traducao_qt.h"
#include "registers/frm_cad_companhias.h"
#include "sales/frmbalcao.h"
#include "sales/janela_balcao.h"
#include "sales/frmvenda.h"
#include "sales/regras/pedido_itens.h"
#include "sales/regras/balcao.h"
#include "registers/frm_cad_produtos.h"
#include "shell/mdiform1.h"
#include "stock/frmmovimento.h"
#include "shell/menu_principal.h"
#include "sonda_loja.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

using test::botao_da_barra;
using test::EntradaNaTela;
using test::espera_ativa;

// ---------------------------------------------------------------- numbers

struct CasoEntradaTela {
    const char* nome;
    std::function<void(EntradaNaTela&)> roda;
};
void PrintTo(const CasoEntradaTela& c, std::ostream* os) { *os << c.nome; }

class PrimeiraTecla : public EntradaNaTela, public ::testing::WithParamInterface<CasoEntradaTela> {
public:
    // Products › Incluir: the price, cost and balance boxes (not tab stops)
    // are reached with the mouse.
    void produtos() {
        using P = registers::Frm_Cad_Produtos;
        auto* w = abre<P>("Frm_Cad_Produtos");
        ASSERT_NE(w, nullptr);
        test::clica_x(botao_da_barra(w->tlb, w->botao(P::BtIncluir)));
        test::clica_x(w->TXTCODIGO);
        test::digita_x(QStringLiteral("tst01"));
        test::clica_x(w->txtdescRicao);
        test::digita_x(QStringLiteral("teste"));
        // Cost first: leaving it reprices the sale prices from the factors.
        for (const auto& [caixa, texto] : {std::pair<QLineEdit*, const char*>{w->txtcusto, "28,5"},
                                           {w->TXTPRECO2, "43"},
                                           {w->TXTSALDOTOTAL, "120"}}) {
            ASSERT_EQ(caixa->text(), QStringLiteral("0,00"));
            test::clica_x(caixa, QPoint(4, caixa->height() / 2));   // at its start, before "0,00"
            test::digita_x(QString::fromLatin1(texto));
            EXPECT_EQ(caixa->text(), QString::fromLatin1(texto));
        }
        test::clica_x(botao_da_barra(w->tlb, w->botao(P::BtGravar)));   // "Sim" to the family question
        const QVariantList k{QStringLiteral("tst01")};
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT SALDO FROM PRODUTOS WHERE CODIGO = ?"), k).toDouble(), 120);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECO2 FROM PRODUTOS WHERE CODIGO = ?"), k).toDouble(), 43);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = ?"), k).toDouble(), 28.5);
    }

    // Abrir Caixa opens with the focus in "Valor Inicial"; Tab to
    // "Confirmar" and Enter there.
    void abertura() {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: abertura");
        g().conexao.execute(QStringLiteral("UPDATE fechamentos SET ABERTO = 0"));
        bool vista = false;
        abre<finance::FRMABERTURA>("FRMABERTURA", [&](finance::FRMABERTURA* w) {
            vista = true;
            ASSERT_TRUE(w->txtValor->hasFocus());
            EXPECT_EQ(w->txtValor->text(), QStringLiteral("0,00"));
            test::digita_x(QStringLiteral("150"));
            EXPECT_EQ(w->txtValor->text(), QStringLiteral("150"));
            test::teclas_x({QStringLiteral("Tab")});
            ASSERT_TRUE(w->asFlatCommand1->hasFocus());
            test::teclas_x({QStringLiteral("Return")});   // "Sim" to the question
        });
        ASSERT_TRUE(vista);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR_ABERTURA FROM fechamentos WHERE ABERTO = -1")).toDouble(), 150);
    }

    // Inclusão de Caixa: the value it opens with, Shift+Tab back to it from
    // the remark, Tab into the remark; keypad Enter on "Confirmar".
    void inclusao() {
        const double antes = valor(QStringLiteral("SELECT COALESCE(inclusao, 0) FROM fechamentos WHERE ABERTO = -1")).toDouble();
        bool vista = false;
        abre<finance::frminclusaocaixa>("frminclusaocaixa", [&](finance::frminclusaocaixa* w) {
            vista = true;
            ASSERT_TRUE(w->txtValor->hasFocus());
            test::digita_x(QStringLiteral("10"));
            test::teclas_x({QStringLiteral("Tab")});
            test::digita_x(QStringLiteral("x"));
            test::teclas_x({QStringLiteral("Tab")}, {QStringLiteral("Shift_L")});
            ASSERT_TRUE(w->txtValor->hasFocus());
            EXPECT_EQ(w->txtValor->text(), QStringLiteral("10,00"));
            test::digita_x(QStringLiteral("25"));
            test::teclas_x({QStringLiteral("Tab")});
            ASSERT_TRUE(w->TXTOBSERVACAO->hasFocus());
            test::digita_x(QStringLiteral("y"));
            EXPECT_EQ(w->TXTOBSERVACAO->text(), QStringLiteral("y"));
            for (int i = 0; i < 4 && !w->asFlatCommand1->hasFocus(); ++i) test::teclas_x({QStringLiteral("Tab")});
            ASSERT_TRUE(w->asFlatCommand1->hasFocus());
            test::teclas_x({QStringLiteral("KP_Enter")});
        });
        ASSERT_TRUE(vista);
        EXPECT_TRUE(test::dialogs().saw(QStringLiteral("Inclusão de R$25,00 efetuado com sucesso.")))
            << test::dialogs().lastMessage().toStdString();
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT inclusao FROM fechamentos WHERE ABERTO = -1")).toDouble(), antes + 25);
    }
};

TEST_P(PrimeiraTecla, SubstituiOQueACaixaMostra) {
    GetParam().roda(*this);
}

INSTANTIATE_TEST_SUITE_P(Tela, PrimeiraTecla, ::testing::Values(
    CasoEntradaTela{"produtos_clique", [](EntradaNaTela& t) { static_cast<PrimeiraTecla&>(t).produtos(); }},
    CasoEntradaTela{"abrir_caixa_ao_abrir", [](EntradaNaTela& t) { static_cast<PrimeiraTecla&>(t).abertura(); }},
    CasoEntradaTela{"inclusao_caixa_tab", [](EntradaNaTela& t) { static_cast<PrimeiraTecla&>(t).inclusao(); }}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- clicks

struct CliqueComData {
    const char* nome;
    bool pelo_botao;   // the "+" push button; otherwise the toolbar's "Confirmar"
    bool data_valida;
};
void PrintTo(const CliqueComData& c, std::ostream* os) { *os << c.nome; }

class UmClique : public EntradaNaTela, public ::testing::WithParamInterface<CliqueComData> {};

TEST_P(UmClique, UmaAcao) {
    using finance::Frm_Contas_Pagar;
    const CliqueComData& c = GetParam();
    const QDate hoje = QDate::currentDate();
    const QString data = c.data_valida ? hoje.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("99999999");
    auto* w = abre<Frm_Contas_Pagar>("Frm_Contas_Pagar");
    ASSERT_NE(w, nullptr);
    QAbstractButton* alvo = nullptr;
    if (c.pelo_botao) {
        // The menu's "Incluir" (F2) puts the focus in the due date; then the
        // supplier card's "+".
        test::teclas_x({QStringLiteral("F2")});
        ASSERT_TRUE(w->MskVencimento->hasFocus());
        alvo = w->asFlatCommand3;
    } else {
        // "Pagar" on the first account, "Confirmar" the simple payment, a
        // click into the payment date; then the toolbar's "Confirmar".
        test::clica_x(w->TDBGrid1->viewport(), w->TDBGrid1->visualRect(w->TDBGrid1->model()->index(0, 2)).center());
        test::clica_x(botao_da_barra(w->tlb, w->botao(w->tlb, Frm_Contas_Pagar::BtBaixar)));
        test::clica_x(w->asFlatCommand1);
        test::clica_x(w->MskRecebimento);
        ASSERT_TRUE(w->MskRecebimento->hasFocus());
        alvo = botao_da_barra(w->Tlb2, w->botao(w->Tlb2, 1));
    }
    ASSERT_NE(alvo, nullptr);
    QWidget* caixa = QApplication::focusWidget();
    test::digita_x(data);
    test::dialogs().clear();
    test::clica_x(alvo);

    EXPECT_FALSE(alvo->isDown()) << "no button is left drawn pressed";
    if (!c.data_valida) {
        EXPECT_TRUE(test::dialogs().saw(QStringLiteral("Data inválida!")));
        EXPECT_TRUE(caixa->hasFocus()) << "the refused date keeps the focus";
        EXPECT_TRUE(test::dialogs().modalShown.empty()) << "the click did not act";
        EXPECT_FALSE(test::dialogs().saw(QStringLiteral("Confirma o Pagamento dessa Conta?"))) << "the click did not act";
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pagar WHERE Pagamento IS NOT NULL")).toInt(), 0);
        return;
    }
    EXPECT_FALSE(test::dialogs().saw(QStringLiteral("Data inválida!")));
    if (c.pelo_botao) {
        ASSERT_EQ(test::dialogs().modalShown.size(), 1u) << "the first click opens the supplier card";
        EXPECT_EQ(test::dialogs().modalShown.front(), QStringLiteral("frmorc2"));
    } else {
        EXPECT_TRUE(test::dialogs().saw(QStringLiteral("Confirma o Pagamento dessa Conta?"))) << "the first click acts";
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pagar WHERE Pagamento = ?"), {hoje}).toInt(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tela, UmClique, ::testing::Values(
    CliqueComData{"barra_pagar", false, true},
    CliqueComData{"barra_pagar_data_recusada", false, false},
    CliqueComData{"botao_incluir", true, true},
    CliqueComData{"botao_incluir_data_recusada", true, false}),
    [](const auto& info) { return std::string(info.param.nome); });

// A leaving that shows a real message box (its modal loop takes the
// release): the click acts once when the leaving lets the focus go, and not
// at all when it keeps it; no button is left pressed.
struct Mensagem {
    const char* nome;
    bool recusa;
};
void PrintTo(const Mensagem& m, std::ostream* os) { *os << m.nome; }

class UmCliqueComMensagem : public ::testing::TestWithParam<Mensagem> {};

TEST_P(UmCliqueComMensagem, UmaAcao) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "pede o X (xvfb-run, QT_QPA_PLATFORM=xcb)";
    QString motivo;
    ASSERT_TRUE(test::cliques_x_disponiveis(&motivo)) << motivo.toStdString();
    const bool recusa = GetParam().recusa;
    QWidget janela;
    auto* lay = new QVBoxLayout(&janela);
    auto* caixa = new ui::FlatTextBox(&janela);
    caixa->setText(QStringLiteral("abc"));
    auto* botao = ui::cria_botao(&janela, "Command1", QStringLiteral("Confirmar"));
    lay->addWidget(caixa);
    lay->addWidget(botao);
    int cliques = 0, mensagens = 0;
    QObject::connect(botao, &QPushButton::clicked, botao, [&] { ++cliques; });
    QObject::connect(ui::Eventos::de(caixa), &ui::Eventos::LostFocus, caixa, [&] {
        ++mensagens;
        // An application-modal message box and its loop, as a message of the
        // program; the person reads it and presses OK. (Not QDialog::exec:
        // in a test run after one that closed the main window, an event
        // loop's exec returns at once.)
        QMessageBox caixa_msg(QMessageBox::Information, QStringLiteral("Teste"), QStringLiteral("Aviso."), QMessageBox::Ok, &janela);
        caixa_msg.setWindowModality(Qt::ApplicationModal);
        caixa_msg.show();
        QTimer::singleShot(300, &caixa_msg, [&caixa_msg] { caixa_msg.accept(); });
        while (caixa_msg.isVisible()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        if (recusa) caixa->setFocus();
    });
    janela.resize(300, 120);
    janela.show();
    espera_ativa(&janela);
    caixa->setFocus();
    test::clica_x(botao);
    for (int i = 0; i < 50 && QApplication::activeWindow() != &janela; ++i) {
        QThread::msleep(10);
        test::assenta();
    }
    EXPECT_EQ(mensagens, 1);
    EXPECT_FALSE(botao->isDown()) << "no button is left drawn pressed";
    EXPECT_EQ(cliques, recusa ? 0 : 1);
    EXPECT_EQ(janela.focusWidget(), recusa ? static_cast<QWidget*>(caixa) : static_cast<QWidget*>(botao));
}

INSTANTIATE_TEST_SUITE_P(Tela, UmCliqueComMensagem, ::testing::Values(
    Mensagem{"deixa_o_foco", false}, Mensagem{"recusa", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------ Enter

class EnterNoBotao : public EntradaNaTela, public ::testing::WithParamInterface<CasoEntradaTela> {};

TEST_P(EnterNoBotao, AcionaOBotao) {
    GetParam().roda(*this);
}

INSTANTIATE_TEST_SUITE_P(Tela, EnterNoBotao, ::testing::Values(
    CasoEntradaTela{"balcao_proximo", [](EntradaNaTela& t) {
        ui::abre_janela(QStringLiteral("frmbalcao"), ui::Abertura::Filha);
        auto* w = static_cast<sales::frmbalcao*>(ui::Forms::find(QStringLiteral("frmbalcao")));
        ASSERT_NE(w, nullptr);
        espera_ativa(w);
        test::clica_x(w->icmbproduto);
        test::digita_x(QStringLiteral("pap01"));
        test::teclas_x({QStringLiteral("Tab")});   // the product looked up on leaving
        ASSERT_TRUE(w->itxtqtde->hasFocus());
        test::digita_x(QStringLiteral("2"));
        test::teclas_x({QStringLiteral("Return")});
        ASSERT_TRUE(w->itxtpreco->hasFocus());
        test::teclas_x({QStringLiteral("Return")});
        ASSERT_TRUE(w->asImageCommand2->hasFocus()) << "Enter in the price takes the focus to \"Próximo\"";
        test::teclas_x({QStringLiteral("Return")});
        EXPECT_EQ(t.valor(QStringLiteral("SELECT count(*) FROM %1 WHERE QTDE = 2")
                              .arg(sales::tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"))))
                      .toInt(),
                  1)
            << test::dialogs().lastMessage().toStdString();
    }}),
    [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------ opening

// Opened from the menu, either counter sale ("Tele Venda Balcão" Detalhado
// or Expresso) takes a code typed at once in "Código": Enter adds the line,
// and the next code goes there too; also when it opens maximised over a
// maximised window.
class AbreNoCodigo : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(AbreNoCodigo, ACodigoDigitadoLogoEntra) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ACodigoDigitadoLogoEntra");
    QString tipo = QString::fromLatin1(GetParam());
    if (tipo.endsWith(QLatin1String("_sobre_maximizada"))) {
        // Over a maximised window, which it opens maximised as well.
        tipo.chop(int(qstrlen("_sobre_maximizada")));
        auto* produtos = abre<ui::Form>("Frm_Cad_Produtos");
        ASSERT_NE(produtos, nullptr);
        produtos->subWindow()->showMaximized();
        test::assenta();
    }
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET TIPO_BALCAO = ?"), {tipo});
    const QString nome = tipo == QLatin1String("Detalhado") ? QStringLiteral("frmbalcao") : QStringLiteral("frmbalcaoexpr");
    principal->clica(QStringLiteral("mnvendabalcao"));
    auto* w = qobject_cast<sales::JanelaBalcao*>(ui::Forms::find(nome));
    ASSERT_NE(w, nullptr) << test::dialogs().lastMessage().toStdString();
    espera_ativa(w);
    const QString tabela = sales::tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"));
    for (const char* codigo : {"PAP01", "CAN01"}) {
        SCOPED_TRACE(codigo);
        test::digita_x(QString::fromLatin1(codigo));
        EXPECT_EQ(w->icmbproduto->text().toUpper(), QString::fromLatin1(codigo));
        test::teclas_x({QStringLiteral("Return")});
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM %1 WHERE PRODUTO = ?").arg(tabela), {QString::fromLatin1(codigo)}).toInt(), 1) << test::dialogs().lastMessage().toStdString();
        EXPECT_TRUE(w->icmbproduto->hasFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(Tela, AbreNoCodigo, ::testing::Values("Detalhado", "Expresso", "Detalhado_sobre_maximizada"),
                         [](const auto& info) { return std::string(info.param); });

// ------------------------------------------------------------ long values

class ValorLongo : public EntradaNaTela, public ::testing::WithParamInterface<CasoEntradaTela> {
public:
    // A click on the grid's row that shows `codigo`.
    static void clica_linha(core::TDBGrid* grade, const QString& codigo) {
        const QAbstractItemModel* m = grade->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString() == codigo) {
                    const QModelIndex i = m->index(r, 1);
                    grade->scrollTo(i);
                    test::clica_x(grade->viewport(), grade->visualRect(i).center());
                    return;
                }
        ADD_FAILURE() << "sem a linha " << codigo.toStdString();
    }
    // The box shows `texto` from its start: the cursor before its first
    // letter, inside the box (at 1024 x 768 the text is longer than the box).
    static void mostra_inicio(QLineEdit* caixa, const QString& texto) {
        EXPECT_EQ(caixa->text(), texto);
        if (caixa->screen()->geometry().width() <= 1024) {
            EXPECT_GT(caixa->fontMetrics().horizontalAdvance(texto), caixa->width()) << "longer than its box";
        }
        EXPECT_EQ(caixa->cursorPosition(), 0);
        EXPECT_TRUE(caixa->rect().contains(caixa->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
    }
};

TEST_P(ValorLongo, MostraOInicio) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: MostraOInicio");
    GetParam().roda(*this);
}

INSTANTIATE_TEST_SUITE_P(Tela, ValorLongo, ::testing::Values(
    CasoEntradaTela{"companhias_endereco", [](EntradaNaTela& t) {
        const QString endereco = QStringLiteral("AVENIDA DOUTOR NELSON D ÁVILA E OLIVEIRA");
        g().conexao.execute(QStringLiteral("UPDATE companhia SET ENDERECO = ? WHERE CODIGO IN ('LOJA', 'MERCADO')"), {endereco});
        auto* w = t.abre<registers::Frm_Cad_Companhias>("Frm_Cad_Companhias");
        ASSERT_NE(w, nullptr);
        ValorLongo::clica_linha(w->TDBGrid1, QStringLiteral("MERCADO"));
        ValorLongo::clica_linha(w->TDBGrid1, QStringLiteral("LOJA"));
        ValorLongo::mostra_inicio(w->TxtEndereco, endereco);
    }},
    CasoEntradaTela{"produtos_descricao", [](EntradaNaTela& t) {
        const QString descricao = QStringLiteral("ENGRENAGENS PARAFUSO INOX SEXTAVADO M8 X 40 MM CAIXA COM 100 UNIDADES");
        g().conexao.execute(QStringLiteral("UPDATE PRODUTOS SET DESCRICAO = ? WHERE CODIGO = 'PAP01'"), {descricao});
        auto* w = t.abre<registers::Frm_Cad_Produtos>("Frm_Cad_Produtos");
        ASSERT_NE(w, nullptr);
        ValorLongo::clica_linha(w->TDBGrid1, QStringLiteral("PAP01"));
        ValorLongo::mostra_inicio(w->txtdescRicao, descricao);
    }}),
    [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------------- Alt

class TeclaAlt : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(TeclaAlt, NaoDigitaEATeclaDeAcessoFunciona) {
    bool vista = false, fechou = false;
    abre<fiscal::frmSintegra>("frmSintegra", [&](fiscal::frmSintegra* w) {
        vista = true;
        QPointer<fiscal::frmSintegra> guarda(w);
        QLineEdit* razao = w->Text1[0];
        test::clica_x(razao);
        ASSERT_TRUE(razao->hasFocus());
        razao->selectAll();
        test::digita_x(QStringLiteral("loja "));
        test::teclas_x({QStringLiteral("c")}, {QStringLiteral("Alt_L")});
        EXPECT_EQ(razao->text(), QStringLiteral("loja ")) << "Alt+C types nothing";
        test::teclas_x({QStringLiteral("s")}, {QStringLiteral("Alt_L")});   // "&Sair"
        // A busy machine may hand the keys over late: up to three seconds.
        QDeadlineTimer prazo(3000);
        while (guarda && w->isVisible() && !prazo.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        fechou = !guarda || !w->isVisible();
    });
    ASSERT_TRUE(vista);
    EXPECT_TRUE(fechou) << "Alt+S presses \"&Sair\"";
}

INSTANTIATE_TEST_SUITE_P(Tela, TeclaAlt, ::testing::Values("sintegra"),
                         [](const auto& info) { return std::string(info.param); });

// ------------------------------------------------------------ dates

// Pedido Venda › Incluir: "Entrega" left holding a date that is no date,
// in each way a person leaves a box, is refused with its message, cleared
// and keeps the focus; the date typed next is the one shown and stored with
// the line.
struct SaidaDeData {
    const char* nome;
    std::function<void(sales::frmvenda*)> sai;
};
void PrintTo(const SaidaDeData& c, std::ostream* os) { *os << c.nome; }

class DataRecusada : public EntradaNaTela, public ::testing::WithParamInterface<SaidaDeData> {};

TEST_P(DataRecusada, NaoFicaNaCaixa) {
    using sales::frmvenda;
    auto* w = abre<frmvenda>("frmvenda");
    ASSERT_NE(w, nullptr);
    test::clica_x(botao_da_barra(w->tlb, w->botao(frmvenda::BtIncluir)));
    ASSERT_EQ(w->modo(), frmvenda::Modo::Entrada);
    const QString linhas = QStringLiteral("SELECT count(*) FROM %1").arg(sales::tabela_venda_usuario(g().usuario_atual));
    test::clica_x(w->txtentrega);
    ASSERT_TRUE(w->txtentrega->hasFocus());
    test::digita_x(QStringLiteral("31022026"));
    ASSERT_EQ(w->txtentrega->Text(), QStringLiteral("31/02/2026"));
    test::dialogs().clear();
    GetParam().sai(w);
    EXPECT_TRUE(test::dialogs().saw(QStringLiteral("Data inválida!")));
    EXPECT_TRUE(w->txtentrega->vazio()) << w->txtentrega->Text().toStdString();
    EXPECT_TRUE(w->txtentrega->hasFocus()) << "the refused date keeps the focus";
    EXPECT_EQ(valor(linhas).toInt(), 0);

    test::digita_x(QStringLiteral("15032026"));
    test::clica_x(w->icmbcompanhias);
    test::digita_x(QStringLiteral("mercado"));
    test::clica_x(test::controle_de(w, "icmbproduto"));
    test::digita_x(QStringLiteral("gra01"));
    test::clica_x(test::controle_de(w, "itxtqtde"));
    test::digita_x(QStringLiteral("2"));
    test::clica_x(botao_da_barra(w->Tlb2, w->botao_entrada(frmvenda::Bt2Proximo)));
    ASSERT_EQ(valor(linhas).toInt(), 1) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(w->txtentrega->Text(), QStringLiteral("15/03/2026"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DATA_ENTREGA FROM %1").arg(sales::tabela_venda_usuario(g().usuario_atual)))
                  .toDate(),
              QDate(2026, 3, 15));
}

INSTANTIATE_TEST_SUITE_P(Tela, DataRecusada, ::testing::Values(
    SaidaDeData{"clique_no_codigo", [](sales::frmvenda* w) { test::clica_x(test::controle_de(w, "icmbproduto")); }},
    SaidaDeData{"tab", [](sales::frmvenda*) { test::teclas_x({QStringLiteral("Tab")}); }},
    SaidaDeData{"enter", [](sales::frmvenda*) { test::teclas_x({QStringLiteral("Return")}); }},
    SaidaDeData{"clique_em_proximo", [](sales::frmvenda* w) {
        test::clica_x(botao_da_barra(w->Tlb2, w->botao_entrada(sales::frmvenda::Bt2Proximo)));
    }}),
    [](const auto& info) { return std::string(info.param.nome); });

// The same box left holding no date because another window takes the
// keyboard (opened from the menu over it) is not checked: its window merely
// lost the activation. Closed that window, the box holds the date as typed,
// and leaving it then refuses the date once.
class DataAoTrocarDeJanela : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(DataAoTrocarDeJanela, SoAoSairDaCaixa) {
    using sales::frmvenda;
    auto* w = abre<frmvenda>("frmvenda");
    ASSERT_NE(w, nullptr);
    test::clica_x(botao_da_barra(w->tlb, w->botao(frmvenda::BtIncluir)));
    test::clica_x(w->txtentrega);
    test::digita_x(QStringLiteral("31022026"));
    test::dialogs().clear();
    auto* outra = abre<ui::Form>("Frm_Contatos");
    ASSERT_NE(outra, nullptr);
    ASSERT_TRUE(outra->isAncestorOf(QApplication::focusWidget())) << "the other window has the keyboard";
    EXPECT_FALSE(test::dialogs().saw(QStringLiteral("Data inválida!")));
    EXPECT_EQ(w->txtentrega->Text(), QStringLiteral("31/02/2026"));

    outra->Unload();
    test::assenta();
    test::clica_x(w->txtentrega);
    ASSERT_TRUE(w->txtentrega->hasFocus());
    EXPECT_FALSE(test::dialogs().saw(QStringLiteral("Data inválida!")));
    test::teclas_x({QStringLiteral("Tab")});
    EXPECT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_TRUE(test::dialogs().saw(QStringLiteral("Data inválida!")));
    EXPECT_TRUE(w->txtentrega->vazio()) << w->txtentrega->Text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tela, DataAoTrocarDeJanela, ::testing::Values("contatos_sobre_o_pedido"),
                         [](const auto& info) { return std::string(info.param); });

// Movimento › Incluir, a kind chosen, "Avançar" (clicked, or Enter on it):
// the keyboard is in "Data"; a date that is no date typed there is refused
// at its first leaving, with its message, not later by "Adicionar".
class DataDoMovimento : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(DataDoMovimento, RecusadaNaPrimeiraSaida) {
    using stock::FRMMOVIMENTO;
    auto* w = abre<FRMMOVIMENTO>("FRMMOVIMENTO");
    ASSERT_NE(w, nullptr);
    test::clica_x(botao_da_barra(w->tlb, w->botao(w->tlb, FRMMOVIMENTO::BtIncluir)));
    test::clica_x(w->Option1);
    if (std::string_view(GetParam()) == "enter_em_avancar") {
        w->asFlatCommand1->setFocus();
        test::assenta();
        test::teclas_x({QStringLiteral("Return")});
    } else {
        test::clica_x(w->asFlatCommand1);
    }
    ASSERT_TRUE(w->Mskdata->hasFocus());
    test::digita_x(QStringLiteral("29022027"));
    ASSERT_EQ(w->Mskdata->Text(), QStringLiteral("29/02/2027"));
    test::dialogs().clear();
    test::teclas_x({QStringLiteral("Tab")});
    EXPECT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_TRUE(test::dialogs().saw(QStringLiteral("Data inválida!"))) << test::dialogs().lastMessage().toStdString();
    EXPECT_TRUE(w->Mskdata->vazio()) << w->Mskdata->Text().toStdString();
    EXPECT_TRUE(w->Mskdata->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Tela, DataDoMovimento, ::testing::Values("clique_em_avancar", "enter_em_avancar"),
                         [](const auto& info) { return std::string(info.param); });

// ------------------------------------------------------------ lists

// An entry picked from a list's drop-down with two clicks (the arrow, the
// entry) stays, also when it comes at once after a pick in the list before,
// whose leaving refills this one.
struct Escolha {
    ui::FlatCombo* lista;
    const char* item;
};

// Opens `e.lista`'s drop-down with a click on its arrow and clicks its entry.
void escolhe(const Escolha& e) {
    QComboBox* c = e.lista;
    test::clica_x(c, QPoint(c->width() - 6, c->height() / 2));
    QAbstractItemView* v = c->view();
    test::espera_visivel(v);
    ASSERT_TRUE(v->isVisible()) << "the drop-down opened";
    const int i = c->findText(QString::fromUtf8(e.item));
    ASSERT_GE(i, 0) << e.item;
    const QModelIndex indice = c->model()->index(i, c->modelColumn());
    v->scrollTo(indice);
    test::assenta();
    test::clica_x(v->viewport(), v->visualRect(indice).center());
    for (int k = 0; k < 100 && v->isVisible(); ++k) {
        QThread::msleep(10);
        test::assenta();
    }
}

class UmCliqueUmaEscolha : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

// Produtos › Incluir: "Família" › "Papelaria", then at once "Sub-Família" ›
// "Escritório"; "Gravar" stores both without the family question.
TEST_P(UmCliqueUmaEscolha, NaLista) {
    using P = registers::Frm_Cad_Produtos;
    auto* w = abre<P>("Frm_Cad_Produtos");
    ASSERT_NE(w, nullptr);
    test::clica_x(botao_da_barra(w->tlb, w->botao(P::BtIncluir)));
    test::clica_x(w->TXTCODIGO);
    test::digita_x(QStringLiteral("tst02"));
    test::clica_x(w->txtdescRicao);
    test::digita_x(QStringLiteral("teste"));
    escolhe({w->CMBFAMILIA, "Papelaria"});
    escolhe({w->CMBSUBFAMILIA, "Escritório"});
    EXPECT_EQ(w->CMBFAMILIA->text(), QStringLiteral("Papelaria"));
    EXPECT_EQ(w->CMBSUBFAMILIA->text(), QStringLiteral("Escritório")) << "the first pick stays";
    test::dialogs().clear();
    test::clica_x(botao_da_barra(w->tlb, w->botao(P::BtGravar)));
    for (const auto& m : test::dialogs().messages)
        EXPECT_FALSE(m.text.contains(QStringLiteral("amília"))) << m.text.toStdString();
    const QVariantList k{QStringLiteral("tst02")};
    EXPECT_EQ(valor(QStringLiteral("SELECT FAMILIA FROM PRODUTOS WHERE CODIGO = ?"), k).toString(), QStringLiteral("Papelaria"));
    EXPECT_EQ(valor(QStringLiteral("SELECT SUBFAMILIA FROM PRODUTOS WHERE CODIGO = ?"), k).toString(),
              QStringLiteral("Escritório"));
}

INSTANTIATE_TEST_SUITE_P(Tela, UmCliqueUmaEscolha, ::testing::Values("produtos_familia_e_subfamilia"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
