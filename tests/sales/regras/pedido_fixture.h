/*
 * Gives the sales-order tests a small, known database and the steps they share. SetUp fills the
 * tables through the connection that c() returns, and the read helpers fetch single values back
 * over the same connection. For a line save, salva_linha picks the row the panel stands on, toma
 * turns it into the header as read, and the rule under test gets that beside the header as typed.
 * The members cab, linha and carimbo are valid defaults that a test changes before calling.
 * outra_estacao is the exception: it writes through a second connection to the same database file.
 */
#pragma once
// A data folder with a few products, customers and state rates for the
// sales-order rules, and the header and line of a typical order.
#include <sqlite3.h>
#include "platform/db/connection.h"
#include <QDate>
#include <QTime>
#include "core/estado.h"
#include "sales/regras/pedido_itens.h"
#include "sales/regras/pedido_linha.h"
#include "platform/db/recordset.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

namespace orv::test {

class PedidoTest : public DataFolderTest {
protected:
    void SetUp() override {
        // The scope object is named so that it lives to the end of the body; an unnamed temporary
        // would end on this line.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        DataFolderTest::SetUp();
        // A starts with 10 available and 2 pending, so its SALDO is 12; B has 20 and 0, so 20.
        produto(QStringLiteral("A"), 10, 2, 0.5, 0.6);
        produto(QStringLiteral("B"), 20, 0, 1, 1.25);
        // The state is stored as 'rj' while the rate row below uses 'RJ', so a rule that matches
        // the two has to ignore case.
        c().execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Estado, ICMSST, pessoa) "
                                   "VALUES ('CLI', 'Cliente Ltda', 'rj', 4, '2')"));
        c().execute(QStringLiteral("INSERT INTO ALIQUOTAICMS (SIGLAESTADO, ICMS) VALUES ('RJ', 19)"));
    }

    db::Connection& c() { return g().conexao; }
    QString usuario() const { return g().usuario_atual; }

    // SALDO is not passed in but kept as available plus pending. Prices (10, 9, 8), commissions
    // (5, 4, 3) and IPI (10) are the same for each product, so tests can count on them.
    void produto(const QString& codigo, double disponivel, double pendente, double peso_l, double peso_b) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: produto");
        c().execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, familia, subfamilia, PRECO1, "
                                   "PRECO2, PRECO3, COMISSAO1, COMISSAO2, COMISSAO3, ALIQUOTAIPI, SALDO, DISPONIVEL, "
                                   "PENDENTE_VENDA, PESO_L, PESO_B) "
                                   "VALUES (?, ?, 'UN', 'FAM', 'SUB', 10, 9, 8, 5, 4, 3, 10, ?, ?, ?, ?, ?)"),
                    {codigo, QStringLiteral("Produto ") + codigo, disponivel + pendente, disponivel, pendente, peso_l,
                     peso_b});
    }
    // A column name cannot be a bound parameter, so it is spliced into the text; pass a literal
    // column name. A NULL converts to 0 here.
    double contador(const QString& codigo, const char* coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(QString::fromLatin1(coluna)),
                          {codigo})
            .toDouble();
    }
    // Returns the QVariant itself, so a test can tell NULL from 0.
    QVariant venda(qint64 id, const char* coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM VENDA WHERE ID_VENDA = ?").arg(QString::fromLatin1(coluna)),
                          {id});
    }
    int linhas_venda() { return c().scalar(QStringLiteral("SELECT count(*) FROM VENDA")).toInt(); }
    int linhas_trabalho() {
        return c().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(sales::tabela_venda_usuario(usuario()))).toInt();
    }

    // Runs a statement as another workstation would, on its own connection.
    void outra_estacao(const char* sql) {
        sqlite3* outra = nullptr;
        // Without the create flag, a wrong path fails here instead of making an empty database. A
        // failed ASSERT leaves this helper, not the calling test.
        ASSERT_EQ(sqlite3_open_v2(g().caminho_banco.toUtf8().constData(), &outra, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        // SQLite functions belong to one connection, so this one needs its own registration before
        // it runs SQL that uses them.
        db::registerTextFunctions(outra);
        ASSERT_EQ(sqlite3_exec(outra, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close_v2(outra);
    }

    // The line panel's take-up of the VENDA row `id`: its header boxes show
    // what the row holds, the others what `cab` holds.
    sales::CabecalhoLido toma(qint64 id) {
        const db::Recordset rs = c().open(QStringLiteral("SELECT VENDA.* FROM VENDA WHERE ID_VENDA = ?"), {id});
        sales::CabecalhoPedido mostrado = cab;
        mostrado.companhia = rs.text(QStringLiteral("COMPANHIA"));
        mostrado.observacao = rs.text(QStringLiteral("OBSERVACAO"));
        mostrado.vendedor = rs.text(QStringLiteral("VENDEDOR_VENDA"));
        // The number goes back to screen form with a decimal comma: 5.5 becomes "5,5".
        mostrado.comissao =
            QString::number(rs.number(QStringLiteral("COMISSAO")), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        const QDate entrega = rs.value(QStringLiteral("DATA_ENTREGA")).toDate();
        // A NULL or unreadable date shows as the empty mask, as in an untouched date box.
        mostrado.entrega = entrega.isValid() ? entrega.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("__/__/____");
        return sales::le_cabecalho(rs, mostrado);
    }
    // The save of the line panel opened on the line it alters, or to add a
    // line on the newest line of the order of the list.
    sales::GravacaoLinha salva_linha(const sales::LinhaPendente& p, const sales::CabecalhoPedido& digitado,
                                     const sales::LinhaDigitada& l) {
        // An order without lines gives a NULL maximum, which becomes id 0.
        const qint64 tomada = p.modo == sales::ModoLinha::Alteracao
                                  ? p.id_venda_item
                                  : c().scalar(QStringLiteral("SELECT max(ID_VENDA) FROM VENDA WHERE VENDA = ?"),
                                               {p.venda_lista})
                                        .toLongLong();
        sales::CabecalhoLido lido = toma(tomada);
        return sales::salva_linha_pendente(c(), p, lido, digitado, l, carimbo);
    }

    // Filled by position, so the values must follow the field order of the struct.
    sales::CabecalhoPedido cab{QStringLiteral("125"), QStringLiteral("02/03/2026"), QStringLiteral("CLI"),
                               QStringLiteral("PC-9"), QStringLiteral("0,00"), QStringLiteral("__/__/____"),
                               QStringLiteral("Obs"), QStringLiteral("VEND"), QStringLiteral("5,00"),
                               QStringLiteral("0,00"), QStringLiteral("0"), QStringLiteral("0,00")};
    sales::LinhaDigitada linha{QStringLiteral("A"), QStringLiteral("Produto A"), QStringLiteral("UN"),
                               QStringLiteral("2,00"), QStringLiteral("50,00"), QStringLiteral("100,00"),
                               QStringLiteral("10,00"), QStringLiteral("18,00")};
    // A fixed user, date and time let tests expect exact stamps.
    sales::CarimboPedido carimbo{QStringLiteral("SUPERVISOR"), QDate(2026, 3, 2), QTime(9, 30, 0)};
};

} // namespace orv::test
