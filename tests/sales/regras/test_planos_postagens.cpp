// The query plans of the postings' reads and writes. Every statement a
// posting runs (the sales-order line typed and saved, the confirmation, the
// line save of a pending order, the delivery of an order and of a line, the
// cancellation of a line and of an order, the counter sale's line and
// closing, the stock movement, the receivables lists) is caught as it runs
// and planned again with EXPLAIN QUERY PLAN: a
// table read whole, or a line found through the customer's or the state's
// index where the statement names the order, fails. The plans are checked on
// a freshly installed data folder, after years of history are added, and
// after ANALYZE has written statistics of that history (as PRAGMA optimize
// would), since SQLite picks among indexes by what it knows of the data.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDate>
#include <QTime>
#include <cctype>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include "core/regras/tabelas_usuario.h"
#include "finance/regras/fechamentos.h"
#include "finance/regras/filtro_contas.h"
#include "pedido_fixture.h"
#include "platform/db/recordset.h"
#include "registers/regras/produtos.h"
#include "sales/regras/balcao.h"
#include "sales/regras/entrega.h"
#include "sales/regras/fechamento_balcao.h"
#include "sales/regras/pedido_confirmacao.h"
#include "sales/regras/pedido_linha.h"
#include "stock/regras/lancamento_movimento.h"
#include "platform/db/donos.h"
#include "platform/db/textfunctions.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// The texts of the statements run on a handle while it lives.
class Gravador {
public:
    explicit Gravador(sqlite3* h) : m_h(h) { sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &Gravador::anota, this); }
    ~Gravador() { sqlite3_trace_v2(m_h, 0, nullptr, nullptr); }
    Gravador(const Gravador&) = delete;
    Gravador& operator=(const Gravador&) = delete;
    const std::set<std::string>& textos() const { return m_textos; }

private:
    static int anota(unsigned, void* ctx, void* p, void* x) {
        // A trigger's statements come as "-- TRIGGER name": left out.
        if (x && std::string(static_cast<const char*>(x)).rfind("--", 0) == 0) return 0;
        if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p))) static_cast<Gravador*>(ctx)->m_textos.insert(sql);
        return 0;
    }
    sqlite3* m_h;
    std::set<std::string> m_textos;
};

// The table a name of a plan stands for: itself, or the table the
// statement gives that alias to ("FROM caixa AS T2"), in capitals.
std::string tabela_de_apelido(const std::string& sql, const std::string& nome) {
    const std::regex apelido("(?:FROM|JOIN)\\s+(\\w+)\\s+(?:AS\\s+)?" + nome + "\\b", std::regex::icase);
    std::smatch m;
    std::string t = std::regex_search(sql, m, apelido) ? m[1].str() : nome;
    for (char& ch : t) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return t;
}

enum class Dados { Vazia, ComHistorico, ComEstatisticas };

std::string nome(Dados d) {
    switch (d) {
    case Dados::Vazia: return "PastaVazia";
    case Dados::ComHistorico: return "ComHistorico";
    case Dados::ComEstatisticas: return "ComEstatisticas";
    }
    return {};
}

class PlanosPostagens : public test::PedidoTest, public ::testing::WithParamInterface<Dados> {
protected:
    sqlite3* m_planejador = nullptr;
    void TearDown() override {
        if (m_planejador) sqlite3_close_v2(m_planejador);
        m_planejador = nullptr;
        test::PedidoTest::TearDown();
    }
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        PedidoTest::SetUp();
        if (!c().tableExists(usuario() + QStringLiteral("_balcao1"))) core::completa_tabelas_usuario(c(), usuario());
        c().executeScript(QStringLiteral(
            "INSERT INTO caixa (Caixa) VALUES ('Loja');"
            "INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES ('Vendas', 'Balcão', 'R');"
            "INSERT INTO companhia (Codigo, Razao, Cliente) VALUES ('Consumidor', 'Consumidor', -1);"
            "INSERT INTO companhia (Codigo, Razao, Origem) VALUES ('LOJA1', 'Loja', -1);"
            "INSERT INTO vendedor (VENDEDOR, COMISSAO) VALUES ('VEND', 5);"));
        for (const char* d : {"Dinheiro", "Cheque", "Boleto", "Cartão", "Outros"})
            c().execute(QStringLiteral("INSERT INTO documento (Documento) VALUES (?)"), {QString::fromUtf8(d)});
        ASSERT_TRUE(finance::abre_caixa(c(), {7, QDate(2026, 3, 2), QStringLiteral("08:00:00"), usuario(), 50}));
        if (GetParam() != Dados::Vazia) historico();
        if (GetParam() == Dados::ComEstatisticas) c().executeScript(QStringLiteral("ANALYZE"));
    }

    // Years of a shop's history, skewed as a shop's is: most order lines,
    // movements and receivables belong to a few customers, most lines are
    // delivered, every order has a few lines.
    void historico() {
        c().executeScript(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, SALDO, DISPONIVEL, PENDENTE_VENDA, PESO_L, PESO_B) "
            "SELECT 'H' || i, 'Histórico ' || i, 'UN', 100, 100, 0, 1, 1 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
            "INSERT INTO companhia (Codigo, Razao, Estado, Cliente) SELECT 'C' || i, 'Cliente ' || i, 'SP', -1 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, QTDE_ENTREGUE, PRECO, VALOR, STATUS, "
            "VENDEDOR_VENDA) SELECT CAST(10000 + i / 4 AS TEXT), CASE WHEN i % 10 < 8 THEN 'CLI' ELSE 'C' || (i % 200) "
            "END, 'H' || (i % 3000), 'Histórico', 1, CASE WHEN i % 20 THEN 1 ELSE 0 END, 5, 5, "
            "CASE WHEN i % 20 THEN 'ENTREGUE' ELSE 'PENDENTE' END, 'VEND' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO MOVIMENTO (movimento, status, COMPANHIA, PRODUTO, QTDE, data) "
            "SELECT CAST(i / 4 AS TEXT), CASE WHEN i % 2 THEN 'INCLUSÃO' ELSE 'RETIRADA PEDIDO' END, "
            "CASE WHEN i % 10 < 8 THEN 'CLI' ELSE 'C' || (i % 200) END, 'H' || (i % 3000), 1, "
            "date('2020-01-01', '+' || (i / 10) || ' days') FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO receber (Vencimento, emissao, Cod_Comp, Cod_Status, Valor, NDoc, Pedido) "
            "SELECT date('2020-01-01', '+' || (i / 10) || ' days'), date('2020-01-01', '+' || (i / 10) || ' days'), "
            "1 + i % 5, CASE WHEN i % 20 THEN 3 ELSE 1 END, 10, 'NF' || i, CAST(i / 3 AS TEXT) FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO, DATA_ABERTURA) "
            "SELECT i, CASE WHEN i % 3 THEN 'CAIXA' || (i % 3) ELSE 'SUPERVISOR' END, 0, "
            "date('2020-01-01', '+' || (i / 2) || ' days') FROM n;"));
    }

    // Plans every statement `acao` runs; answers a line for each step that
    // reads a table whole or goes through an index the statement must not
    // take.
    std::vector<std::string> falhas(const std::function<void()>& acao) {
        std::set<std::string> textos;
        {
            Gravador g(c().handle());
            acao();
            textos = g.textos();
        }
        EXPECT_FALSE(textos.empty());
        std::vector<std::string> r;
        for (const std::string& sql : textos) {
            for (const std::string& passo : plano(sql))
                if (const std::string porque = recusa(passo, sql); !porque.empty())
                    r.push_back(porque + ": " + passo + "\n    in " + sql);
        }
        return r;
    }

    // The plans are asked of a connection of the test's own on the same
    // file: the program's connection refuses a write prepared past its data
    // layer, even one only explained.
    std::vector<std::string> plano(const std::string& sql) {
        std::vector<std::string> passos;
        if (!m_planejador) {
            if (sqlite3_open_v2(g().caminho_banco.toUtf8().constData(), &m_planejador, SQLITE_OPEN_READWRITE, nullptr) !=
                SQLITE_OK) {
                ADD_FAILURE() << "no second connection for the plans";
                return passos;
            }
            orv::db::registerTextFunctions(m_planejador);
        }
        sqlite3_stmt* st = nullptr;
        const std::string eqp = "EXPLAIN QUERY PLAN " + sql;
        if (sqlite3_prepare_v2(m_planejador, eqp.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(m_planejador) << " in " << sql;
            return passos;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            passos.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        return passos;
    }

    // Why a step of a plan is wrong; empty when it is right. The user's own
    // work tables hold one order or sale and are read whole by design; so
    // may be the short code tables (states of an account, cash registers,
    // categories, documents, cards), which stay a few rows whatever the
    // shop's history.
    std::string recusa(const std::string& passo, const std::string& sql) const {
        if (passo.rfind("SCAN ", 0) == 0) {
            const std::size_t fim = passo.find(' ', 5);
            const std::string nome = passo.substr(5, fim == std::string::npos ? std::string::npos : fim - 5);
            if (nome == "CONSTANT") return {};
            const std::string t = tabela_de_apelido(sql, nome);
            if (t.rfind(usuario().toUpper().toStdString() + "_", 0) == 0) return {};
            static const std::set<std::string> curtas{"STATUS_CONTAS", "CAIXA", "CATEGORIA", "DOCUMENTO", "CARTOES"};
            if (curtas.count(t)) return {};
            return "reads the table whole";
        }
        // A line of a named order or movement found through the index of its
        // customer or of its state: every line of the customer's history or
        // of that state is read to find the few of one number.
        for (const char* largo : {"venda_companhia", "venda_status", "movimento_companhia", "movimento_status"})
            if (passo.find(std::string("INDEX ") + largo + " ") != std::string::npos)
                return std::string("goes through ") + largo;
        return {};
    }

    void confere(const char* postagem, const std::function<void()>& acao) {
        for (const std::string& f : falhas(acao)) ADD_FAILURE() << postagem << ": " << f;
    }
};

TEST_P(PlanosPostagens, CadaLeituraDasPostagensVaiPeloSeuIndice) {
    const QString balcao = sales::tabela_balcao(usuario(), QStringLiteral("CAIXA1"));
    confere("sales-order line typed", [&] { sales::inclui_item(c(), usuario(), cab, linha, 0.5, carimbo); });
    confere("sales-order confirmation", [&] { sales::confirma_pedido(c(), usuario(), cab, carimbo); });
    sales::LinhaPendente inclusao;
    inclusao.venda_lista = cab.venda;
    inclusao.companhia_lista = cab.companhia;
    confere("pending order line saved", [&] { salva_linha(inclusao, cab, linha); });
    const qint64 id = c().scalar(QStringLiteral("SELECT max(ID_VENDA) FROM VENDA")).toLongLong();
    sales::LinhaPendente alteracao;
    alteracao.modo = sales::ModoLinha::Alteracao;
    alteracao.id_venda_item = id;
    confere("pending order line altered", [&] { salva_linha(alteracao, cab, linha); });
    const qint64 outra = c().scalar(QStringLiteral("SELECT max(ID_VENDA) FROM VENDA")).toLongLong();
    confere("order line delivered", [&] {
        sales::pendente_sem_nota(c(), cab.venda, cab.companhia);
        sales::entrega_item(c(), outra, cab.companhia, 1, QDate(2026, 3, 3), carimbo);
    });
    confere("order delivered", [&] { sales::entrega_pedido(c(), cab.venda, cab.companhia, QDate(2026, 3, 3), carimbo); });
    confere("order line and order cancelled", [&] {
        salva_linha(inclusao, cab, linha);
        const qint64 nova = c().scalar(QStringLiteral("SELECT max(ID_VENDA) FROM VENDA")).toLongLong();
        salva_linha(inclusao, cab, linha);
        sales::cancela_item(c(), nova);
        sales::cancela_pedido(c(), cab.venda);
    });

    confere("counter-sale code typed", [&] {
        registers::le_produto_por_codigo_ou_fabricante(c(), QStringLiteral("A"));
        const sales::EntradaBalcao e{QStringLiteral("9"), QStringLiteral("Consumidor"), QStringLiteral("A"),
                                     QStringLiteral("Produto A"), QString(), QStringLiteral("UN"),
                                     QStringLiteral("2,000"), QStringLiteral("10,000"), QStringLiteral("20,00"),
                                     QStringLiteral("10"), QStringLiteral("18,00"), 0.5};
        ASSERT_FALSE(sales::inclui_item_balcao(c(), balcao, e).recusa);
    });
    sales::VendaBalcao v;
    v.usuario = usuario();
    v.caixa_atual = QStringLiteral("CAIXA1");
    v.pedido = QStringLiteral("9");
    v.companhia = v.razao = QStringLiteral("Consumidor");
    v.vendedor = QStringLiteral("VEND");
    v.forma = sales::FormaBalcao::Dinheiro;
    v.vencimento = QStringLiteral("__/__/____");
    v.caixa_padrao = QStringLiteral("Loja");
    v.origem_padrao = QStringLiteral("LOJA1");
    v.categoria_padrao = QStringLiteral("Vendas");
    v.subcategoria_padrao = QStringLiteral("Balcão");
    v.data_hoje = QDate(2026, 3, 2);
    v.hora = QTime(10, 0);
    const sales::TotaisBalcao vistos = sales::calc_total_balcao(c(), balcao, 0);
    v.linhas_vistas = vistos.vistas;
    v.total = vistos.subtotal;
    confere("counter-sale closing", [&] { EXPECT_FALSE(sales::fecha_venda_balcao(c(), v).recusa); });

    stock::CabecalhoMovimento m;
    m.numero = QStringLiteral("77");
    m.numero_proposto = false;
    m.tipo = QStringLiteral("INCLUSÃO");
    m.companhia = QStringLiteral("CLI");
    m.data = QDate(2026, 3, 4);
    stock::LinhaMovimento l;
    l.produto = QStringLiteral("A");
    l.descricao = QStringLiteral("Produto A");
    l.unidade = QStringLiteral("UN");
    l.qtde = 2;
    l.preco = 3;
    l.valor = 6;
    stock::calcula_impostos_linha(l);
    confere("stock movement", [&] {
        stock::confirma_movimento(c(), m, {l}, {usuario(), QDate(2026, 3, 4), QTime(11, 0)});
    });

    confere("receivables list", [&] {
        const finance::ConsultaContas abertas = finance::lista_contas_abertas(finance::TipoConta::Receber);
        c().open(abertas.sql, abertas.params);
        finance::FiltroContas f;
        f.status = QStringLiteral("A RECEBER");
        f.vencimento_de = QDate(2024, 1, 15);
        f.vencimento_ate = QDate(2024, 4, 13);
        f.companhia = QStringLiteral("CLI");
        const finance::ConsultaFiltrada q = finance::filtra_contas(finance::TipoConta::Receber, f);
        c().open(q.sql, q.params);
    });
}

INSTANTIATE_TEST_SUITE_P(, PlanosPostagens,
                         ::testing::Values(Dados::Vazia, Dados::ComHistorico, Dados::ComEstatisticas),
                         [](const ::testing::TestParamInfo<Dados>& i) { return nome(i.param); });

} // namespace
