/*
 * Opens the program's windows on known data so that probes can measure them. A seeding call fills
 * the database, opens the user's cash register and leaves an order and a purchase number in two
 * file-level strings; carrega_janela later reads those strings for the invoice windows. Seeding
 * therefore has to come before either invoice window is loaded, and a later seeding replaces the
 * numbers. principal_da_sonda does the small-shop seeding itself, while semeia_demo is left for
 * its caller to run.
 */
#include "sonda_loja.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <map>

#include "core/estado.h"
#include "core/regras/tabelas_usuario.h"
#include "demo/regras/empresa_demo.h"
#include "finance/frm_consultareceita.h"
#include "finance/regras/fechamentos.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "purchases/f_nota_compra.h"
#include "reports/imprimir.h"
#include "sales/f_nota.h"
#include "settings/regras/preferencias.h"
#include "platform/ui/traducao_qt.h"
#include "shell/mdiform1.h"
#include "shell/menu_principal.h"
#include "support/testsupport.h"
#include "sonda_janelas.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

namespace orv::test {

namespace {
// The order and the purchase the invoice windows open on.
QString g_pedido_nota, g_compra_nota;
} // namespace

// Names match without regard to case. Each window tested for here needs its own argument; a new
// one of that sort needs a branch here and an entry in janelas_com_argumento.
ui::Form* carrega_janela(const QString& nome) {
    if (nome.compare(QLatin1String("f_nota"), Qt::CaseInsensitive) == 0) return sales::f_nota::carrega(g_pedido_nota);
    if (nome.compare(QLatin1String("f_nota_compra"), Qt::CaseInsensitive) == 0)
        return purchases::f_nota_compra::carrega(g_compra_nota);
    if (nome.compare(QLatin1String("Frm_ConsultaReceita"), Qt::CaseInsensitive) == 0)
        return finance::Frm_ConsultaReceita::carrega(QString());
    if (nome.compare(QLatin1String("Imprimir"), Qt::CaseInsensitive) == 0) {
        // The companies register's list, as that register hands it over.
        core::PedidoRelatorio p;
        p.flag_impressao = QStringLiteral("Sim");
        p.tela = QStringLiteral("Frm_Cad_Companhias");
        p.sql = QStringLiteral("SELECT * FROM companhia");
        return reports::Imprimir::carrega(p);
    }
    return ui::Forms::get(nome);
}

// The seeding precedes the main window, so whatever that window reads as it opens already finds
// the shop. Returns null when the registry gives no main window.
shell::MDIForm1* principal_da_sonda() {
    ui::carrega_traducao_qt();   // as the program does at start
    semeia_loja();
    auto* principal = ui::Forms::get<shell::MDIForm1>(QStringLiteral("MDIForm1"));
    if (!principal) return nullptr;
    principal->Show();
    principal->setWindowState(Qt::WindowNoState);
    principal->setGeometry(0, 0, 1280, 800);
    // Lets the events queued by the show run first, so that windows they open are already in the
    // list the loop unloads.
    assenta();
    for (ui::Form* f : ui::Forms::openForms())
        if (f != principal) f->Unload();
    assenta();
    // Cleared last, so messages raised while starting or unloading don't count against the window
    // under test.
    dialogs().clear();
    return principal;
}

QStringList janelas_com_argumento() {
    return {QStringLiteral("f_nota"), QStringLiteral("f_nota_compra"), QStringLiteral("Frm_ConsultaReceita"),
            QStringLiteral("Imprimir")};
}

void semeia_loja() {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: semeia_loja");
    db::Connection& c = g().conexao;
    core::completa_tabelas_usuario(c, g().usuario_atual);
    // The UPDATE below has no WHERE and would change nothing in an empty table, so one row is made
    // sure of first.
    if (c.scalar(QStringLiteral("SELECT count(*) FROM preferencia")).toInt() == 0)
        c.execute(QStringLiteral("INSERT INTO preferencia (balcao) VALUES (0)"));
    // The inserts are unconditional, so this is meant for a data folder that doesn't hold these
    // rows yet. The figures agree with each other: order 77 sells 4 of P1 at 1234.5, which gives
    // its VALOR of 4938.
    c.executeScript(QStringLiteral(
        "UPDATE preferencia SET CAIXAR = 'Loja', CATEGORIAR = 'Vendas', SUBCATEGORIAR = 'Balcão', "
        "DOCUMENTOR = 'Dinheiro', ORIGEMR = 'LOJA1', NOTA = 501;"
        "INSERT INTO caixa (Caixa) VALUES ('Loja');"
        "INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES ('Vendas', 'Balcão', 'R');"
        "INSERT INTO documento (Documento) VALUES ('Dinheiro');"
        "INSERT INTO companhia (Codigo, Razao, Cliente) VALUES ('Consumidor', 'Consumidor', -1);"
        "INSERT INTO companhia (Codigo, Razao, Origem) VALUES ('LOJA1', 'Loja', -1);"
        "INSERT INTO companhia (Codigo, Razao) VALUES ('FORN', 'Fornecedor');"
        "INSERT INTO NATUREZA (NATUREZA, cfop) VALUES ('VENDA', '5102');"
        "INSERT INTO transp (CODIGOTRANSPORTADORS) VALUES ('TR1');"
        "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1, SALDO, DISPONIVEL) "
        "VALUES ('P1', 'Parafuso sextavado', 'UN', 1234.5, 7, 7);"
        "INSERT INTO VENDA (VENDA, DATA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, ICMS, STATUS, "
        "NATUREZA, CFOP, VENDEDOR_VENDA) VALUES ('77', '2026-01-05', 'Consumidor', 'P1', 'Parafuso sextavado', "
        "4, 1234.5, 4938, 18, 'PENDENTE', 'VENDA', '5102', 'VEND');"
        "INSERT INTO COMPRA (COMPRA, COMPANHIA, PRODUTO, VALOR, ICMS, STATUS, NATUREZA, CFOP) "
        "VALUES ('42', 'FORN', 'P1', 600, 12, 'PENDENTE', 'VENDA', '5102');"));
    finance::abre_caixa(c, {3, QDate::currentDate(), QStringLiteral("08:00:00"), g().usuario_atual, 100});
    // These must stay equal to the VENDA and COMPRA numbers inserted above.
    g_pedido_nota = QStringLiteral("77");
    g_compra_nota = QStringLiteral("42");
}

void semeia_demo(const QString& pasta) {
    db::Connection& c = g().conexao;
    // Read once, so the demo data and the register's opening share one date even if midnight
    // passes in between.
    const QDate hoje = QDate::currentDate();
    demo::instala_demo(c, pasta, hoje, QTime(9, 0));
    core::completa_tabelas_usuario(c, g().usuario_atual);
    // The opening number comes from the program's own counter here, where the small shop uses a
    // fixed 3.
    finance::abre_caixa(c, {settings::reserva_numero(c, settings::Contador::Abertura), hoje, QStringLiteral("09:00:00"),
                            g().usuario_atual, 100});
    g_pedido_nota =
        c.scalar(QStringLiteral("SELECT VENDA FROM VENDA WHERE COMPANHIA = 'MERCADO' ORDER BY ID_VENDA LIMIT 1")).toString();
    // ORDER BY 1 sorts by the first selected column, COMPRA itself, not by a row id as the sales
    // query does.
    g_compra_nota = c.scalar(QStringLiteral("SELECT COMPRA FROM COMPRA ORDER BY 1 LIMIT 1")).toString();
}

// Entries without a window are skipped before the comparison. The first match wins, and the result
// points at the list's own entry, so the caller must not delete it.
const shell::ComandoMenu* comando_de(const QString& nome) {
    for (const shell::ComandoMenu& c : shell::comandos_menu())
        if (c.janela && QString::fromUtf8(c.janela).compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

void assenta() {
    // Handling one event may post others, hence several passes. None of them waits: a timer not
    // yet due stays pending.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void fotografa(QWidget* w, const QString& nome) {
    const QString pasta = qEnvironmentVariable("ORVALTA_CAPTURAS");
    if (pasta.isEmpty()) return;
    QDir().mkpath(pasta);
    w->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

// Only a finding that ends with the listed control and text is dropped, so whatever precedes it on
// the line doesn't matter. For FrmField, "Cancel" on cmdCancel goes, but the same word on another
// button stays. The window name must match in case too, unlike in carrega_janela.
void tira_textos_proprios(const QString& janela, Achados& a) {
    static const std::map<QString, QString> proprios = {
        {QStringLiteral("FrmField"), QStringLiteral("QPushButton(cmdCancel): \"Cancel\"")},
        {QStringLiteral("FrmFile"), QStringLiteral("QPushButton(cmdCancel): \"Cancel\"")},
    };
    if (auto it = proprios.find(janela); it != proprios.end())
        a.por_verificacao[int(Verificacao::Ingles)].removeIf([&](const QString& t) { return t.endsWith(it->second); });
}

} // namespace orv::test
