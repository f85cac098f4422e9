// The master-data registers' rules: adding rows with their duplicate rules,
// changing, deleting, required fields, failures that write nothing, and the
// lookups other windows share.
#include <gtest/gtest.h>
#include <functional>
#include "core/estado.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#include "registers/regras/aliquota_icms.h"
#include "registers/regras/cadastro_tabela.h"
#include "registers/regras/cartoes_credito.h"
#include "registers/regras/familias.h"
#include "registers/regras/natureza.h"
#include "registers/regras/transp.h"
#include "registers/regras/vendedor.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;

namespace {

// Drives the register functions against the database of the test data folder and checks two things
// after a call: what it returned or threw, and what the tables hold. A row read with le_linha_lida
// is handed to the change functions as the state the form started from, and a second connection to
// the same file plays another workstation. Row counts in the tests assume the register tables
// start empty. Tests that write SQL directly first open an EscopoDeTeste, and it must stay alive
// while those statements run.
class CadastrosMestresTest : public test::DataFolderTest {
protected:
    // The reference is to the connection inside g(), so the helper and the register calls share
    // one session, and inTransaction() reports on the same connection the registers wrote through.
    db::Connection& c() { return g().conexao; }
    // A table name cannot be bound as a parameter, so it is quoted as an identifier and joined to
    // the text.
    qint64 conta(const QString& tabela) {
        return c().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::quoteIdentifier(tabela)).toLongLong();
    }
};

// One case per register: a first row, a second row the duplicate rule
// refuses, a third row that differs only where the rule allows, and the
// table the three go to.
struct CasoDuplicata {
    const char* nome;
    const char* tabela;
    // The indexes must be called in the order 0, 1, 2: row 1 is a duplicate only once row 0 is
    // stored.
    std::function<bool(db::Connection&, int)> inclui;   // row 0, 1 (duplicate of 0) or 2; true = written
};

// The registers answer in different ways, some with an optional and some with a result code. Each
// lambda reduces its answer to a bool so that one loop can check them all.
TEST_F(CadastrosMestresTest, NovaLinhaRepetidaNaoEGravadaEADiferenteE) {
    const std::vector<CasoDuplicata> casos = {
        {"natureza", "NATUREZA",
         [](db::Connection& c, int i) {
             // Same description with another CFOP is accepted.
             const Natureza n[] = {{"5102", "Venda"}, {"5102", "Outra"}, {"6102", "Venda"}};
             // Row 1 shares only the CFOP with row 0, so its refusal shows that the CFOP alone
             // decides a duplicate.
             return inclui_natureza(c, n[i]).has_value();
         }},
        {"familia", "familias",
         [](db::Connection& c, int i) {
             // Family and sub-family count together and without regard to case:
             // FERRAGENS/parafusos repeats row 0, while Pregos under the same family is new.
             const Familia f[] = {{"Ferragens", "Parafusos"}, {"FERRAGENS", "parafusos"}, {"Ferragens", "Pregos"}};
             return inclui_familia(c, f[i]).has_value();
         }},
        {"icms", "ALIQUOTAICMS",
         [](db::Connection& c, int i) {
             // Only the state is compared: "sp" at 12 still collides with "SP" at 18.
             const AliquotaIcms a[] = {{"SP", 18, 0}, {"sp", 12, 0}, {"RJ", 20, 0}};
             return inclui_aliquota(c, a[i]).has_value();
         }},
        {"cartao", "CARTOES_CREDITO",
         [](db::Connection& c, int i) {
             CartaoCredito k;
             k.cartao = i == 2 ? QStringLiteral("Master") : QStringLiteral("Visa");
             // The cash account has to be filled, or the answer would be FaltaCaixa and the
             // duplicate rule would not be what was tested.
             k.caixa = QStringLiteral("Banco");
             return inclui_cartao(c, k) == ResultadoCartao::Gravado;
         }},
        {"transportadora", "transp",
         [](db::Connection& c, int i) {
             // The name is compared as it will be stored: without blanks.
             Transportadora t;
             // Row 1 also sets Á against á, a pair SQLite's built-in NOCASE keeps apart, so the
             // comparison has to fold accented letters too.
             t.nome = i == 0 ? QStringLiteral("Rápido Sul") : i == 1 ? QStringLiteral("  RÁPIDO SUL ")
                                                                    : QStringLiteral("Rápido Norte");
             return inclui_transportadora(c, t).has_value();
         }},
        {"vendedor", "vendedor",
         [](db::Connection& c, int i) {
             Vendedor v;
             // Row 2 has the same seller name as row 0 and is accepted, so only the code, trimmed
             // and without regard to case, must be unique.
             v.codigo = i == 0 ? QStringLiteral("ana") : i == 1 ? QStringLiteral(" ANA ") : QStringLiteral("bia");
             v.nome = QStringLiteral("Nome");
             return inclui_vendedor(c, v) == ResultadoVendedor::Gravado;
         }},
    };
    for (const CasoDuplicata& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString tabela = QString::fromLatin1(k.tabela);
        EXPECT_TRUE(k.inclui(c(), 0));
        EXPECT_FALSE(k.inclui(c(), 1));
        // The count is taken right after the refusal: a false answer alone would not prove that
        // nothing was written.
        EXPECT_EQ(conta(tabela), 1);
        EXPECT_TRUE(k.inclui(c(), 2));
        EXPECT_EQ(conta(tabela), 2);
        // Checked after a refusal as well as after the saves, since a refusal that returned early
        // could leave the connection inside a transaction and affect the next case.
        EXPECT_FALSE(c().inTransaction());
    }
}

// Missing fields are reported in two ways: the natureza, family, rate and carrier registers throw
// invalid_argument, while the card and seller registers return a code that names the missing
// field.
TEST_F(CadastrosMestresTest, CamposObrigatoriosNaoGravamNada) {
    EXPECT_THROW(inclui_natureza(c(), {"", "Venda"}), std::invalid_argument);
    // A single blank passes as a CFOP, which is why NATUREZA ends with one row below while the
    // other tables end with none.
    EXPECT_NO_THROW(inclui_natureza(c(), {" ", "Brancos contam como digitados"}));
    // Made by hand with no stored values: the empty CFOP must end the change with
    // invalid_argument, not with a conflict between workstations.
    db::LinhaLida lida{QStringLiteral("NATUREZA"), QStringLiteral("ID_natureza"), 1, {}};
    EXPECT_THROW(altera_natureza(c(), lida, {"5102", "x"}, {"", "x"}), std::invalid_argument);
    EXPECT_THROW(inclui_familia(c(), {"", "Sub"}), std::invalid_argument);
    EXPECT_THROW(inclui_aliquota(c(), {"", 1, 1}), std::invalid_argument);
    // A three-letter state is refused here, whereas the company register shortens "SPX" to "SP".
    EXPECT_THROW(inclui_aliquota(c(), {"SPX", 1, 1}), std::invalid_argument);
    // Blanks do not count as a carrier name, unlike the CFOP above.
    EXPECT_THROW(inclui_transportadora(c(), Transportadora{.nome = QStringLiteral("   ")}), std::invalid_argument);

    CartaoCredito k;
    // Card and cash account are both empty at this point, so this also fixes the order of the
    // checks: the card is reported first.
    EXPECT_EQ(inclui_cartao(c(), k), ResultadoCartao::FaltaCartao);
    k.cartao = QStringLiteral("Visa");
    EXPECT_EQ(inclui_cartao(c(), k), ResultadoCartao::FaltaCaixa);

    Vendedor v;
    v.codigo = QStringLiteral("   ");
    v.nome = QStringLiteral("Ana");
    EXPECT_EQ(inclui_vendedor(c(), v), ResultadoVendedor::FaltaCodigo);
    v.codigo = QStringLiteral("A1");
    v.nome.clear();
    EXPECT_EQ(inclui_vendedor(c(), v), ResultadoVendedor::FaltaNome);

    EXPECT_EQ(conta(QStringLiteral("NATUREZA")), 1);
    for (const char* t : {"familias", "ALIQUOTAICMS", "CARTOES_CREDITO", "transp", "vendedor"})
        EXPECT_EQ(conta(QString::fromLatin1(t)), 0) << t;
}

TEST_F(CadastrosMestresTest, AlterarAceitaValoresDeOutraLinhaEExcluirApagaSoAQuela) {
    // The optional is dereferenced unchecked, which holds only because the table is empty and the
    // two states differ. A refused insert here would be undefined behaviour.
    const qint64 sp = *inclui_aliquota(c(), {"SP", 18, 0});
    const qint64 rj = *inclui_aliquota(c(), {"RJ", 20, 0});
    // A changed row is not compared with the others.
    db::LinhaLida lida = *db::le_linha_lida(c(), QStringLiteral("ALIQUOTAICMS"), QStringLiteral("IDSIGLA"), rj);
    // The RJ row becomes a second SP row, which inclui_aliquota would have refused. The fractions
    // check that the rates are not rounded to whole numbers.
    altera_aliquota(c(), lida, {"RJ", 20, 0}, {"SP", 12.5, 33.33});
    db::Recordset rs = c().open(QStringLiteral("SELECT * FROM ALIQUOTAICMS WHERE IDSIGLA = ?"), {rj});
    EXPECT_EQ(rs.text(QStringLiteral("SIGLAESTADO")), QStringLiteral("SP"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("ICMS")), 12.5);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("reducao")), 33.33);

    exclui_aliquota(c(), sp);
    // Both rows say SP by now, so a delete by state would have left 0 rows. One row left shows
    // that the delete goes by id.
    EXPECT_EQ(conta(QStringLiteral("ALIQUOTAICMS")), 1);
    EXPECT_NO_THROW(exclui_aliquota(c(), sp));   // already gone
}

// The simple registers write only what the form changed: a field another
// workstation changed stays when the form left it, and a field both changed
// refuses the save, naming it, until it is saved again.
TEST_F(CadastrosMestresTest, AlterarGravaSoOQueOFormularioMudou) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AlterarGravaSoOQueOFormularioMudou");
    const qint64 id = *inclui_natureza(c(), {"5102", "Venda"});
    db::LinhaLida lida = *db::le_linha_lida(c(), QStringLiteral("NATUREZA"), QStringLiteral("ID_natureza"), id);
    db::Connection outra = db::Connection::openFile(g().caminho_banco);
    // Both columns change behind the form's back. The form will leave cfop alone and edit
    // NATUREZA, so only the second should clash.
    outra.execute(QStringLiteral("UPDATE NATUREZA SET cfop = '5405', NATUREZA = 'Venda ST' WHERE ID_natureza = ?"), {id});

    // What the form displayed when it opened. A field whose new value equals this one counts as
    // untouched, as "5102" does here.
    const Natureza mostrada{"5102", "Venda"};
    try {
        altera_natureza(c(), lida, mostrada, {"5102", "Venda de mercadoria"});
        ADD_FAILURE() << "a field changed on both workstations was written";
    } catch (const db::CamposAlterados& e) {
        // One conflict although two stored columns differ from the first read: cfop was changed
        // only by the other side. The ASSERT also keeps front() from being called on an empty
        // list.
        ASSERT_EQ(e.conflitos.size(), 1u);
        EXPECT_EQ(e.conflitos.front().coluna, QStringLiteral("NATUREZA"));
        EXPECT_EQ(e.conflitos.front().gravado, QStringLiteral("Venda ST"));
    }
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT NATUREZA FROM NATUREZA")).toString(), QStringLiteral("Venda ST"));

    // Saved again after looking: the description is written, the CFOP the
    // form never changed keeps the other workstation's.
    altera_natureza(c(), lida, mostrada, {"5102", "Venda de mercadoria"});
    // The second save passes the same arguments and the row has not changed in between, so the
    // test relies on the refusal having left its mark on lida, which is passed as a modifiable
    // object.
    db::Recordset rs = c().open(QStringLiteral("SELECT * FROM NATUREZA"));
    EXPECT_EQ(rs.text(QStringLiteral("cfop")), QStringLiteral("5405"));
    EXPECT_EQ(rs.text(QStringLiteral("NATUREZA")), QStringLiteral("Venda de mercadoria"));
}

TEST_F(CadastrosMestresTest, AlterarLinhaApagadaPorOutraEstacaoFalhaSemGravar) {
    const qint64 id = *inclui_natureza(c(), {"5102", "Venda"});
    db::Connection outra = db::Connection::openFile(g().caminho_banco);
    // The row must be read before the other connection deletes it, otherwise there would be no
    // value to dereference.
    db::LinhaLida lida = *db::le_linha_lida(c(), QStringLiteral("NATUREZA"), QStringLiteral("ID_natureza"), id);
    exclui_natureza(outra, id);
    // An UPDATE that matches no row is not an error in SQL, so the register has to notice the
    // missing row itself and raise db::Error.
    EXPECT_THROW(altera_natureza(c(), lida, {"5102", "Venda"}, {"5102", "Venda mercadoria"}), db::Error);
    EXPECT_EQ(conta(QStringLiteral("NATUREZA")), 0);
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(CadastrosMestresTest, GravacaoRecusadaPeloBancoNaoDeixaNada) {
    {
        // The scope covers only the creation of the trigger and ends before inclui_vendedor runs.
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        c().execute(QStringLiteral(
            "CREATE TRIGGER recusa BEFORE INSERT ON vendedor BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    Vendedor v;
    // Code and name are valid, so the failure can come only from the trigger and not from the
    // required-field checks.
    v.codigo = QStringLiteral("A1");
    v.nome = QStringLiteral("Ana");
    EXPECT_THROW(inclui_vendedor(c(), v), db::Error);
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(conta(QStringLiteral("vendedor")), 0);
}

TEST_F(CadastrosMestresTest, VendedorGuardaCodigoSemBrancosNumerosEEmail) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: VendedorGuardaCodigoSemBrancosNumerosEEmail");
    Vendedor v;
    v.codigo = QStringLiteral("  ana  ");
    v.nome = QStringLiteral(" Ana Souza");
    v.comissao = 2.5;
    v.meta = 1000;
    // textos is keyed by column name, and the values are read back below under the same names.
    v.textos.insert(QStringLiteral("EMAIL"), QStringLiteral("ana@exemplo.com.br"));
    v.textos.insert(QStringLiteral("CONTA2"), QStringLiteral("123"));
    ASSERT_EQ(inclui_vendedor(c(), v), ResultadoVendedor::Gravado);
    db::Recordset rs = c().open(QStringLiteral("SELECT * FROM vendedor"));
    EXPECT_EQ(rs.text(QStringLiteral("VENDEDOR")), QStringLiteral("ana"));
    // The name keeps its leading blank, while the code above lost the blanks on both sides.
    EXPECT_EQ(rs.text(QStringLiteral("nome")), QStringLiteral(" Ana Souza"));
    EXPECT_EQ(rs.text(QStringLiteral("CONTA2")), QStringLiteral("123"));
    // CPF was never put in textos and reads back as empty text.
    EXPECT_EQ(rs.text(QStringLiteral("CPF")), QString());
    EXPECT_DOUBLE_EQ(comissao_do_vendedor(c(), QStringLiteral("ANA")), 2.5);
    EXPECT_EQ(email_do_vendedor(c(), QStringLiteral("ana")), QStringLiteral("ana@exemplo.com.br"));

    // A seller copied by the data import: Null rate, address only in E_MAIL.
    c().execute(QStringLiteral("INSERT INTO vendedor (VENDEDOR, COMISSAO, E_MAIL) VALUES ('imp', NULL, 'i@x.br')"));
    // A Null rate and an unknown seller both give 0, so a caller cannot tell the two apart from
    // the rate.
    EXPECT_DOUBLE_EQ(comissao_do_vendedor(c(), QStringLiteral("imp")), 0);
    EXPECT_EQ(email_do_vendedor(c(), QStringLiteral("imp")), QStringLiteral("i@x.br"));
    EXPECT_DOUBLE_EQ(comissao_do_vendedor(c(), QStringLiteral("ninguem")), 0);
    EXPECT_EQ(codigos_vendedores(c()), (QStringList{QStringLiteral("ana"), QStringLiteral("imp")}));
}

TEST_F(CadastrosMestresTest, ConsultasCompartilhadas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ConsultasCompartilhadas");
    inclui_natureza(c(), {"5102", "Venda"});
    inclui_natureza(c(), {" ", "Sem código"});
    // Written by SQL because inclui_natureza refuses an empty CFOP. This row is the one missing
    // from the list below, while the blank CFOP is kept.
    c().execute(QStringLiteral("INSERT INTO NATUREZA (NATUREZA, cfop) VALUES ('Remessa', NULL)"));
    inclui_natureza(c(), {"1102", "Compra"});
    EXPECT_EQ(naturezas_com_cfop(c()),
              (QStringList{QStringLiteral("Compra"), QStringLiteral("Sem código"), QStringLiteral("Venda")}));
    EXPECT_EQ(cfop_da_natureza(c(), QStringLiteral("VENDA")), QStringLiteral("5102"));
    EXPECT_EQ(natureza_do_cfop(c(), QStringLiteral("1102")), QStringLiteral("Compra"));

    inclui_familia(c(), {"Tintas", "Látex"});
    inclui_familia(c(), {"Ferragens", "Pregos"});
    inclui_familia(c(), {"Ferragens", ""});
    EXPECT_EQ(lista_familias(c()), (QStringList{QStringLiteral("Ferragens"), QStringLiteral("Tintas")}));
    // The Ferragens row with an empty sub-family is left out here, though it was accepted as a row
    // of its own. The family was still listed only once.
    EXPECT_EQ(lista_subfamilias(c(), QStringLiteral("ferragens")), QStringList{QStringLiteral("Pregos")});
    {
        db::Transaction t(c());   // the product save's transaction
        EXPECT_TRUE(acrescenta_familia_se_falta(c(), {"Tintas", "Esmalte"}));
        // Matches Tintas/Látex without regard to case, so nothing is added and the answer is
        // false.
        EXPECT_FALSE(acrescenta_familia_se_falta(c(), {"TINTAS", "látex"}));
        // An empty family is passed over with false instead of the exception inclui_familia
        // throws, so a caller's save is not interrupted by it.
        EXPECT_FALSE(acrescenta_familia_se_falta(c(), {"", "x"}));
        t.rollback();
    }
    EXPECT_EQ(conta(QStringLiteral("familias")), 3);   // rolled back with the product

    inclui_aliquota(c(), {"MG", 18, 10});
    const auto mg = aliquota_do_estado(c(), QStringLiteral(" mg "));
    ASSERT_TRUE(mg.has_value());
    EXPECT_DOUBLE_EQ(mg->icms, 18);
    EXPECT_DOUBLE_EQ(mg->reducao, 10);
    EXPECT_FALSE(aliquota_do_estado(c(), QStringLiteral("BA")).has_value());

    Transportadora t;
    t.nome = QStringLiteral("Rápido");
    // An unfilled input mask is stored as it stands, and the lookup below returns it unchanged.
    t.cnpj = QStringLiteral("__.___.___/____-__");
    t.estado = QStringLiteral("SP");
    inclui_transportadora(c(), t);
    // Reusing t gives the second carrier the same CNPJ, and it is still accepted because only the
    // name is compared.
    t.nome = QStringLiteral("Lento");
    t.estado = QStringLiteral("");
    inclui_transportadora(c(), t);
    EXPECT_EQ(nomes_transportadoras(c()), (QStringList{QStringLiteral("Lento"), QStringLiteral("Rápido")}));
    EXPECT_EQ(valores_endereco_transp(c(), QStringLiteral("ESTADO_TRANSP")), QStringList{QStringLiteral("SP")});
    // The column is chosen by name from a limited set, and one outside it is refused instead of
    // queried.
    EXPECT_THROW(valores_endereco_transp(c(), QStringLiteral("CNPJ")), std::invalid_argument);
    const auto r = transportadora_por_nome(c(), QStringLiteral("RÁPIDO"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->cnpj, QStringLiteral("__.___.___/____-__"));

    c().execute(QStringLiteral("INSERT INTO caixa (Caixa) VALUES ('Banco'), (''), (NULL), ('Cofre')"));
    EXPECT_EQ(caixas_para_cartao(c()), (QStringList{QStringLiteral("Banco"), QStringLiteral("Cofre")}));
}

TEST_F(CadastrosMestresTest, CartaoGuardaCarimboENulosDosNumerosVazios) {
    CartaoCredito k;
    k.cartao = QStringLiteral("Visa");
    k.caixa = QStringLiteral("Banco");
    k.desconto = 2.5;
    k.dias_bonus = 3.5;
    k.usuario = QStringLiteral("SUPERVISOR");
    k.data_usu = QDate(2026, 3, 1);
    k.hora_usu = QTime(14, 5, 9);
    ASSERT_EQ(inclui_cartao(c(), k), ResultadoCartao::Gravado);
    db::Recordset rs = c().open(QStringLiteral("SELECT * FROM CARTOES_CREDITO"));
    // NDIAS was left unset and is stored as Null, not 0, so "not given" stays distinct from zero.
    EXPECT_TRUE(rs.isNull(QStringLiteral("NDIAS")));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("DESCONTO")), 2.5);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("DIAS_BONUS")), 3.5);
    EXPECT_EQ(rs.value(QStringLiteral("Data_Usu")).toDate(), QDate(2026, 3, 1));
    // The time is kept as text with two digits in each part, so 14:05:09 keeps its leading zeros.
    EXPECT_EQ(rs.text(QStringLiteral("hora_usu")), QStringLiteral("14:05:09"));
}

} // namespace

