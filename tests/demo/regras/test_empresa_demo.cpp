// The demo company of `orvalta-initdata --demo`: every list has rows, the
// registers are consistent (stock counters, check digits, fiscal codes, the
// posting defaults resolve), a second run is refused with nothing written,
// and a newcomer's first steps work on it with no further set-up: a counter
// sale closed once the cash register is open, and a sales order invoiced
// with its NF-e file.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include "core/estado.h"
#include "core/regras/documentos.h"
#include "demo/regras/empresa_demo.h"
#include "finance/regras/fechamentos.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "reference/regras/cep.h"
#include "reference/regras/municipio.h"
#include "notas/regras/calculo_nota.h"
#include "notas/regras/contas_nota.h"
#include "sales/regras/balcao.h"
#include "sales/regras/fechamento_balcao.h"
#include "sales/regras/nfe_venda.h"
#include "sales/regras/nota_venda.h"
#include "sales/regras/pedido_itens.h"
#include "settings/regras/pasta_nfe.h"
#include "settings/regras/preferencias.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

// Installs the demo company anew for each test and looks at it from two sides: queries over the
// installed registers, and the sales and invoice rules run on top of them. The base SetUp prepares
// the data folder and the shared connection, then instala_demo fills both. The tests that sell and
// invoice write further rows, which the other tests do not see because GoogleTest builds a new
// fixture for each one. PastaSemDemo is the counterpart that stops before the demo is installed.
class EmpresaDemo : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // resumo keeps the installer's own report, which CadaListaTemLinhas compares with the
        // tables.
        resumo = demo::instala_demo(c(), m_tmp.path(), hoje, QTime(9, 0));
    }
    db::Connection& c() { return g().conexao; }
    // toLongLong turns a null result into 0, so this suits COUNT queries, where 0 does mean that
    // no row matched.
    qint64 conta(const QString& sql, const db::Params& p = {}) { return c().scalar(sql, p).toLongLong(); }
    // Collects the first column in the order the query gives, so a caller that compares whole
    // lists needs an ORDER BY.
    QStringList coluna(const QString& sql) {
        QStringList r;
        for (db::Recordset rs = c().open(sql); !rs.Eof(); rs.MoveNext()) r << rs.value(0).toString();
        return r;
    }
    // Set when the fixture is constructed, before SetUp, so the installer and the later steps
    // share one date even if midnight passes during the test.
    const QDate hoje = QDate::currentDate();
    demo::ResumoDemo resumo;
};

// s is taken by value because QString::remove edits in place. Letters stay along with the digits,
// since a CNPJ may hold both: "12.ABC.345" becomes "12ABC345".
QString so_digitos_e_letras(QString s) { return s.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]"))); }

// The plain installer's step (the fixture's own) lays down no register.
class PastaSemDemo : public test::DataFolderTest {};

TEST_F(PastaSemDemo, FicaVazia) {
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM companhia")).toInt(), 0);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt(), 0);
    // The NF-e folder comes with the demo, so the plain folder must not have it;
    // CadaListaTemLinhas checks that the demo does.
    EXPECT_FALSE(QDir(dataPath(QStringLiteral("NFe_gerada"))).exists());
}

// Looking up the postal code of any of the demo's addresses finds it, and
// the municipality code of its city is there.
TEST_F(EmpresaDemo, CepsDaDemoSaoLocalizados) {
    const QStringList ceps = coluna(QStringLiteral("SELECT DISTINCT Cep FROM companhia WHERE Cep <> ''"));
    // Without this floor a demo with no postal codes would pass, as the loop below would have
    // nothing to check.
    ASSERT_GE(ceps.size(), 5);
    for (const QString& cep : ceps) {
        const reference::ResultadoCep r = reference::localiza_cep(m_tmp.path(), cep);
        ASSERT_EQ(r.situacao, reference::ResultadoCep::Encontrado) << cep.toStdString();
        // The city and state found must be those of a company registered with the same code.
        // Companies may share a code and push the count above 1, so only 0 is a failure.
        const qint64 mesma = conta(QStringLiteral("SELECT COUNT(*) FROM companhia WHERE Cep = ? AND Cidade = ? AND Estado = ?"),
                                   {cep, r.cidade, r.estado});
        EXPECT_GT(mesma, 0) << cep.toStdString();
        EXPECT_TRUE(reference::busca_codigos_ibge(m_tmp.path(), r.cidade, r.estado).has_value()) << cep.toStdString();
    }
    // The loop only shows that the demo and the postal code data agree on city and state; this
    // known address pins the street and the district as well.
    const reference::ResultadoCep paulista = reference::localiza_cep(m_tmp.path(), QStringLiteral("01310-100"));
    EXPECT_EQ(paulista.endereco, QStringLiteral("Avenida Paulista"));
    EXPECT_EQ(paulista.bairro, QStringLiteral("Bela Vista"));
    EXPECT_EQ(reference::localiza_cep(m_tmp.path(), QStringLiteral("05276-000")).situacao,
              reference::ResultadoCep::Encontrado);
}

TEST_F(EmpresaDemo, CadaListaTemLinhas) {
    // A true flag is stored as -1 in these tables, so CLIENTE = -1 selects the companies that are
    // customers. The figures are lower bounds: the demo may gain rows without a change here.
    const struct {
        const char* sql;
        int minimo;
    } listas[] = {
        {"SELECT COUNT(*) FROM companhia WHERE CLIENTE = -1", 5},
        {"SELECT COUNT(*) FROM companhia WHERE Fornecedor = -1", 3},
        {"SELECT COUNT(*) FROM companhia WHERE Origem = -1", 1},
        {"SELECT COUNT(*) FROM PRODUTOS", 10},
        {"SELECT COUNT(*) FROM PRODUTOS WHERE composto = -1", 1},
        {"SELECT COUNT(*) FROM LISTA", 3},
        {"SELECT COUNT(*) FROM SERVICOS", 2},
        {"SELECT COUNT(*) FROM vendedor", 1},
        {"SELECT COUNT(*) FROM transp", 1},
        {"SELECT COUNT(*) FROM NATUREZA", 3},
        {"SELECT COUNT(*) FROM ALIQUOTAICMS", 2},
        {"SELECT COUNT(*) FROM familias", 3},
        {"SELECT COUNT(*) FROM caixa", 2},
        {"SELECT COUNT(*) FROM categoria", 4},
        {"SELECT COUNT(*) FROM documento", 5},
        {"SELECT COUNT(*) FROM cartoes", 1},
        {"SELECT COUNT(*) FROM CARTOES_CREDITO", 1},
        {"SELECT COUNT(DISTINCT VENDA) FROM VENDA WHERE STATUS = 'PENDENTE'", 3},
        {"SELECT COUNT(DISTINCT ORCAMENTO) FROM ORCAMENTO WHERE STATUS = 'PENDENTE'", 1},
        {"SELECT COUNT(DISTINCT COMPRA) FROM COMPRA WHERE STATUS = 'PENDENTE'", 1},
        {"SELECT COUNT(*) FROM MOVIMENTO", 2},
        {"SELECT COUNT(*) FROM receber WHERE Cod_Status = 1", 3},
        {"SELECT COUNT(*) FROM pagar WHERE Cod_Status = 2", 2},
    };
    for (const auto& l : listas) EXPECT_GE(conta(QString::fromUtf8(l.sql)), l.minimo) << l.sql;
    // This count is exact, while the list above asks for at least 3. An order takes one row of
    // VENDA per item, which is why the queries count DISTINCT numbers and not rows.
    EXPECT_EQ(resumo.pedidos_venda, 3);
    // Rows of an uncommitted transaction would be visible on this connection and satisfy the
    // counts above, so the commit needs a check of its own.
    EXPECT_FALSE(c().inTransaction());
    // The documents were typed through SUPERVISOR's work tables, left empty.
    for (const char* t : {"SUPERVISOR_VENDA", "SUPERVISOR_COMPRA", "SUPERVISOR_ORCAMENTO"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)), 0) << t;
    // The document counters went past the numbers used.
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Venda), 3);
    // Each counter stands at the number of documents typed: three sales orders, one purchase, one
    // quotation. A counter left behind would hand out a number already taken.
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Compra), 1);
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Orcamento), 1);
    EXPECT_TRUE(QDir(settings::resolve_pasta_nfe(m_tmp.path())).exists());
}

// The data every posting and the NF-e need: the stock rule holds for every
// product, the documents carry valid check digits, the fiscal codes have
// their sizes and the posting defaults resolve to registered rows.
TEST_F(EmpresaDemo, CadastrosConsistentes) {
    // Counts the products that break DISPONIVEL = SALDO + PENDENTE_compra - PENDENTE_VENDA. With
    // 200 in stock, 10 to come in and 5 to go out, DISPONIVEL has to be 205. The margin of 0.0001
    // absorbs floating-point rounding.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE ABS(DISPONIVEL - (SALDO + PENDENTE_compra - "
                                   "PENDENTE_VENDA)) > 0.0001")),
              0);
    // Again the offenders are counted, so 0 is the good result. The counter sales further down
    // rely on there being stock to take from.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE LENGTH(CLASSFISCAL) <> 8 OR SALDO <= 0 OR "
                                   "PRECO1 <= CUSTO OR CUSTO <= 0")),
              0);

    // Counts the CNPJs that hold letters. The demo has exactly one, so valida_cnpj is tried on
    // both the numeric and the alphanumeric form.
    int com_letras = 0;
    for (db::Recordset rs = c().open(QStringLiteral("SELECT Codigo, pessoa, CPF, CNPJ, IBGE, Estado FROM companhia"));
         !rs.Eof(); rs.MoveNext()) {
        const QString codigo = rs.text(QStringLiteral("Codigo"));
        SCOPED_TRACE(codigo.toStdString());
        EXPECT_EQ(rs.text(QStringLiteral("IBGE")).size(), 7);
        // The skip comes after the IBGE check, which therefore covers this row too; only the CPF
        // and CNPJ checks are left out for it.
        if (codigo.compare(QLatin1String("CONSUMIDOR"), Qt::CaseInsensitive) == 0) continue;
        // pessoa "1" is a person with a CPF; any other value is treated as a company with a CNPJ.
        if (rs.text(QStringLiteral("pessoa")) == QLatin1String("1")) {
            EXPECT_TRUE(core::valida_cpf(so_digitos_e_letras(rs.text(QStringLiteral("CPF")))));
        } else {
            const QString cnpj = so_digitos_e_letras(rs.text(QStringLiteral("CNPJ")));
            EXPECT_EQ(cnpj.size(), 14);
            EXPECT_TRUE(core::valida_cnpj(cnpj));
            // core::so_digitos answers whether the text is digits only, unlike so_digitos_e_letras
            // above, which returns a changed text.
            if (!core::so_digitos(cnpj)) ++com_letras;
        }
    }
    EXPECT_EQ(com_letras, 1);
    // UPPER merges spellings that differ in case, and ORDER BY gives the list a fixed order to
    // compare with.
    EXPECT_EQ(coluna(QStringLiteral("SELECT DISTINCT UPPER(Estado) FROM companhia WHERE Estado <> '' ORDER BY 1")),
              (QStringList{QStringLiteral("RJ"), QStringLiteral("SP")}));

    const settings::Preferencias p = settings::le_preferencias(c());
    EXPECT_TRUE(core::valida_cnpj(so_digitos_e_letras(p.empresa.cnpj)));
    // The first two digits of an IBGE municipality code are those of the state, so 3550308 here
    // and 35 below have to change together.
    EXPECT_EQ(p.empresa.numero_municipio, QStringLiteral("3550308"));
    EXPECT_EQ(p.empresa.codigo_uf, QStringLiteral("35"));
    EXPECT_FALSE(p.empresa.fone.isEmpty());
    EXPECT_FALSE(p.empresa.inscricao_estadual.isEmpty());
    EXPECT_TRUE(settings::padroes_receber_completos(p));
    // Filled-in defaults are not enough: resolve_padroes also looks them up through the
    // connection, for receivables and payables alike.
    for (const settings::PadroesLancamento& padroes : {p.receber, p.pagar}) {
        const settings::ResolucaoLancamento r = settings::resolve_padroes(c(), padroes);
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    }
}

TEST_F(EmpresaDemo, SegundaVezNadaGrava) {
    // Counted before the second call, because the first installation has left rows and the test
    // needs "unchanged", not "zero".
    const qint64 vendas = conta(QStringLiteral("SELECT COUNT(*) FROM VENDA"));
    const qint64 receber = conta(QStringLiteral("SELECT COUNT(*) FROM receber"));
    // Only the time differs from the call in SetUp, so the refusal has to come from the company
    // already being there and not from a bad argument.
    EXPECT_THROW(demo::instala_demo(c(), m_tmp.path(), hoje, QTime(10, 0)), std::invalid_argument);
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VENDA")), vendas);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM receber")), receber);
    // A counter could move even though no order row was added, so it is checked separately.
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Venda), 3);
}

// The README's first sale: the cash register is opened, then a counter sale
// paid in cash and one paid by credit card close with the demo's defaults.
TEST_F(EmpresaDemo, VendaBalcaoFechaDepoisDeAbrirOCaixa) {
    const QString usuario = g().usuario_atual;
    const settings::Preferencias p = settings::le_preferencias(c());
    // The items of the open sale wait in a work table chosen by user and cash desk. Adding and
    // totalling get this name, while the closing gets v.usuario and v.caixa_atual, so those must
    // hold the same two values.
    const QString tabela = sales::tabela_balcao(usuario, QStringLiteral("CAIXA1"));
    // Looks the product up and adds one line to the work table. An ASSERT in a lambda leaves only
    // the lambda, so after a failed item the test body still goes on.
    const auto item = [&](const char* codigo, const char* qtde) {
        const std::optional<registers::Produto> prod = sales::produto_balcao(c(), QString::fromLatin1(codigo));
        ASSERT_TRUE(prod);
        sales::EntradaBalcao e;
        e.cupom = QStringLiteral("1");
        e.companhia = QStringLiteral("Consumidor");
        e.produto = prod->codigo;
        e.descricao = prod->descricao;
        e.unidade = prod->unidade;
        e.qtde = QString::fromLatin1(qtde);
        e.preco = texto::formata(prod->preco1, QStringLiteral("#####0.000"));
        // parseNumeroBr reads the comma as the decimal mark, so "2,000" is two and not two
        // thousand; at 29.9 the line is worth 59.8.
        e.valor = sales::valor_linha_balcao(prod->preco1, texto::parseNumeroBr(e.qtde));
        e.ipi = QStringLiteral("0");
        e.icms = texto::formata(prod->aliquotaicms, QStringLiteral("#####0.00"));
        ASSERT_FALSE(sales::inclui_item_balcao(c(), tabela, e).recusa);
    };
    // Builds the closing request from the state of the moment. The total is read from the work
    // table, so the items must be in it already, and each call reserves a new counter number, even
    // for the sale that is refused.
    const auto venda = [&](sales::FormaBalcao forma, const QString& cartao) {
        sales::VendaBalcao v;
        v.usuario = usuario;
        v.caixa_atual = QStringLiteral("CAIXA1");
        v.pedido = QString::number(settings::reserva_numero(c(), settings::Contador::Balcao));
        v.companhia = v.razao = QStringLiteral("Consumidor");
        v.vendedor = QStringLiteral("VEND01");
        v.forma = forma;
        v.cartao = cartao;
        // The blank mask of a date box means that no due date was typed.
        v.vencimento = QStringLiteral("__/__/____");
        v.total = sales::calc_total_balcao(c(), tabela, 0).total;
        // The posting defaults go along with each sale, but only the card sale needs them, for the
        // receivable it creates.
        v.caixa_padrao = p.receber.caixa;
        v.origem_padrao = p.receber.origem;
        v.categoria_padrao = p.receber.categoria;
        v.subcategoria_padrao = p.receber.subcategoria;
        v.data_hoje = hoje;
        v.hora = QTime(9, 30);
        return v;
    };

    item("PAP01", "2,000");
    item("CAN01", "1,000");
    // The first try of a newcomer: the cash register is closed.
    EXPECT_EQ(sales::confere_fechamento_balcao(c(), venda(sales::FormaBalcao::Dinheiro, {})),
              QStringLiteral("O Caixa não está aberto."));
    const qint64 abertura = settings::reserva_numero(c(), settings::Contador::Abertura);
    // 100 is the opening float. It is kept apart from sales: the cash total expected below is
    // 99.7, the two products alone.
    ASSERT_TRUE(finance::abre_caixa(c(), {abertura, hoje, QStringLiteral("09:00:00"), usuario, 100}));

    // The two items are still in the work table, as the refused check above did not use them up,
    // so they are not added again.
    sales::ResultadoFechamento r = sales::fecha_venda_balcao(c(), venda(sales::FormaBalcao::Dinheiro, {}));
    ASSERT_FALSE(r.recusa) << r.recusa->toStdString();
    // One movement for each item, PAP01 and CAN01, and no receivable, since cash is settled on the
    // spot.
    EXPECT_EQ(r.movimentos, 2);
    EXPECT_FALSE(r.id_receber);
    // Two units were sold, so 198 also pins the demo's opening stock of 200.
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT SALDO FROM PRODUTOS WHERE CODIGO = 'PAP01'")).toDouble(), 198);
    const std::optional<finance::Abertura> caixa = finance::le_caixa_aberto(c(), usuario);
    ASSERT_TRUE(caixa);
    EXPECT_DOUBLE_EQ(caixa->venda(finance::FormaCaixa::Dinheiro), 2 * 29.9 + 39.9);

    // A card sale leaves a receivable through the defaults and the card.
    item("MOU01", "1,000");
    // The receivable expected below is for MOU01 alone, so the cash closing must have emptied the
    // work table; leftover items would raise the total.
    r = sales::fecha_venda_balcao(c(), venda(sales::FormaBalcao::CartaoCredito, QStringLiteral("VISA")));
    ASSERT_FALSE(r.recusa) << r.recusa->toStdString();
    ASSERT_TRUE(r.id_receber);
    // The receivable is the sale less 3.5 percent: 39.9 * 0.965 = 38.5035. With a tolerance of
    // 0.001, a value rounded to 38.50 would not pass.
    EXPECT_NEAR(c().scalar(QStringLiteral("SELECT Valor FROM receber WHERE id_receber = ?"), {*r.id_receber}).toDouble(),
                39.9 * (1 - 0.035), 0.001);
    EXPECT_FALSE(c().inTransaction());
}

// The README's sales order road: the first open order (a customer with a
// numeric CNPJ) loaded as the invoice window loads it, with the nature of
// the register and the next invoice number, written as an NF-e file into
// the data folder's NF-e folder.
TEST_F(EmpresaDemo, NotaDoPedidoGeraArquivoNfe) {
    // MIN gives one row even when no order matches; its NULL turns into the empty string that the
    // next line catches.
    const QString pedido = c().scalar(QStringLiteral("SELECT MIN(VENDA) FROM VENDA WHERE COMPANHIA = 'MERCADO'")).toString();
    ASSERT_FALSE(pedido.isEmpty());
    const QList<sales::LinhaPedidoNota> linhas = sales::linhas_nota(c(), pedido, true);
    ASSERT_EQ(linhas.size(), 3);
    QList<notas::LinhaNota> calculo;
    for (const sales::LinhaPedidoNota& l : linhas) calculo << l.calculo;
    const notas::ValoresNota v = notas::calc_carga_nota(calculo, {}, 100);
    EXPECT_DOUBLE_EQ(v.total, 553.5);

    const notas::NaturezasNota naturezas = notas::naturezas_nota(c());
    // cfops and naturezas are parallel lists, so the position found by CFOP also picks the name of
    // the nature below. indexOf gives -1 when the code is absent.
    const qsizetype i = naturezas.cfops.indexOf(QStringLiteral("5102"));
    ASSERT_GE(i, 0);
    const settings::Preferencias pref = settings::le_preferencias(c());
    // The counter holds the next invoice number. It is read here but not reserved: emite_nfe has
    // to use it and move the counter on to nota + 1.
    const qint64 nota = pref.contadores[size_t(settings::Contador::Nota)];
    const auto f2 = [](double x) { return texto::formata(x, QStringLiteral("######0.00")); };

    sales::EntradaNfe e;
    // d refers into e, so filling d fills the request itself.
    sales::DadosNotaVenda& d = e.dados.venda;
    d.pedido = pedido;
    d.natureza = naturezas.naturezas.at(i);
    d.cfop = naturezas.cfops.at(i);
    d.nota = QString::number(nota);
    d.transportadora = c().scalar(QStringLiteral("SELECT MIN(CODIGOTRANSPORTADORS) FROM transp")).toString();
    d.tipofrete = linhas.first().tipofrete;
    d.base_calculo = f2(v.base_calculo);
    d.icms = f2(v.icms);
    d.ipi = f2(0);
    d.produtos = f2(v.produtos);
    d.total = f2(v.total);
    d.outras = d.frete = d.seguro = f2(0);
    d.quantidade = QStringLiteral("0,000");
    d.data_hoje = hoje;
    // The unused boxes carry the blank date mask and a formatted zero, not empty strings.
    d.datas.fill(QStringLiteral("__/__/____"));
    d.valores.fill(f2(0));
    e.dados.companhia = linhas.first().companhia;
    e.dados.servicos = f2(v.servicos);
    e.dados.peso_liquido = texto::formata(v.peso_liquido, QStringLiteral("######0.000"));
    e.dados.peso_bruto = QStringLiteral("0,000");
    e.dados.data_emissao = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    e.janela.data_a = e.janela.data_b = e.janela.data_saida = QStringLiteral("__/__/____");
    e.janela.data_hoje = hoje;
    e.janela.aliquota_credito = texto::formata(pref.empresa.credito_icms, QStringLiteral("####0.00"));
    // Carrier and weights stand in both halves of the request. They are copied from the first
    // half, which therefore has to be filled before this point, so the two cannot differ.
    e.janela.transportadora = d.transportadora;
    e.janela.peso_liquido = e.dados.peso_liquido;
    e.janela.peso_bruto = e.dados.peso_bruto;
    e.pasta = settings::resolve_pasta_nfe(m_tmp.path());

    const sales::ResultadoNfe r = sales::emite_nfe(c(), e);
    // An ASSERT, because the checks that follow read the file this call reports.
    ASSERT_EQ(r.situacao, sales::SituacaoNfe::Gerada) << r.mensagem.toStdString();
    EXPECT_EQ(r.numero, nota);
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Nota), nota + 1);
    // absolutePath() drops the file name, which leaves the folder to compare.
    EXPECT_EQ(QFileInfo(r.arquivo).absolutePath(), QDir(m_tmp.path() + QStringLiteral("/NFe_gerada")).absolutePath());
    QFile f(r.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without QIODevice::Text, so the \r\n pairs survive and the searches below
    // can tie C02, E02 and B to the start of a line.
    const QByteArray nfe = f.readAll();
    // The issuer, the customer with its municipality code and phone, and the
    // products' fiscal classes reach the file.
    for (const char* trecho : {"\r\nC02|11222333000181|", "|110042490114|", "|3550308|", "\r\nE02|45821097000131|",
                               "|3509502|Campinas|SP|13015001|1058|BRASIL|1932324455|", "|48025610|", "|96081000|",
                               "|84729010|", "\r\nB|35|"})
        EXPECT_TRUE(nfe.contains(trecho)) << trecho << "\n" << nfe.toStdString();
}

} // namespace
