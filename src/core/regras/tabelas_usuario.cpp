/*
 * Creates, extends and drops the set of work tables that belongs to one user, each named by the
 * login name plus a suffix. The layouts are texts: kTabelas pairs each suffix with its layout,
 * tabelas_usuario_definicoes turns a layout into column definitions, and both CREATE TABLE and
 * ALTER TABLE are built from those, so new and extended tables share one source. The public
 * functions that write do so in a single transaction and pass chave_tabelas_usuario with each
 * statement. A user name is checked before it becomes part of any table name.
 */
#include "core/regras/tabelas_usuario.h"
#include "core/regras/senha.h"
#include "core/regras/usuarios.h"
#include <QList>
#include <QPair>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "core/regras/chaves.h"

namespace orv::core {

namespace {

// Column layouts, one "NAME:KIND" item per column in table order. Kinds:
// C counter key, Tn text of at most n characters, F floating-point number,
// M amount, D date (and time), Y yes/no.
const char* const kBalcao =
    "ID_BALCAO:C CUPOM:T20 COMPANHIA:T100 PRODUTO:T50 DESCRICAO:T100 OBSERVACAO:T100 QTDE:F "
    "PRECO:M VALOR:M VALOR_C_IPI:M IPI:F IPI_VALOR:M ICMS:F ICMS_VALOR:M familia:T50 "
    "subfamilia:T50 PESOB:F PESOL:F VALORCOMDESCONTO:M VALORCOMIPIDESCONTO:M PRECODESCONTO:M "
    "UNIDADE:T10 PRECOCOMDESCONTO:M DESCONTOVALOR:M DESCONTO:M TROCO:M PAGO:M CODFABRICANTE:T50 NOTA:F";

// The compiler joins the adjacent literals and the reader splits the result at spaces, so each
// piece but the last must end in a space. Without it "UNIDADE:T10" and "PESOB:F" would fuse into
// one column of kind "T10PESOB:F".
const char* const kCompra =
    "ID_COMPRA:C COMPRA:T20 DATA:D COMPANHIA:T100 ORIGEM:T100 PRODUTO:T50 DESCRICAO:T100 "
    "OBSERVACAO:T250 QTDE:F PRECO:M VALOR:M VALOR_C_IPI:M ISS:F ISS_VALOR:M IPI:F IPI_VALOR:M "
    "ICMS:F ICMS_VALOR:M STATUS:T25 USUARIO:T25 DATA_USU:D HORA_USU:D familia:T50 subfamilia:T50 "
    "UNIDADE:T10 PESOB:F PESOL:F DATA_ENTREGA:D CONDENTREGA:T50 VENDA:T20 CONDPAGTO:T50 "
    "UTILIZACAO:T50 FATURA:Y Tipo_pedido:T20";

// A column added in the middle of a layout takes that place only in tables created afterwards;
// ALTER TABLE puts it at the end of existing ones. The order of columns can therefore differ
// between users, and queries should name them.
const char* const kVenda =
    "ID_VENDA:C VENDA:T20 DATA:D COMPANHIA:T100 ORIGEM:T100 PRODUTO:T50 DESCRICAO:T100 "
    "OBSERVACAO:T250 QTDE:F PRECO:M VALOR:M VALOR_C_IPI:M ISS:F ISS_VALOR:M IPI:F IPI_VALOR:M "
    "ICMS:F ICMS_VALOR:M STATUS:T25 USUARIO:T25 DATA_USU:D HORA_USU:D familia:T50 subfamilia:T50 "
    "UNIDADE:T10 PESOB:F PESOL:F DATA_ENTREGA:D VENDEDOR_VENDA:T50 COMISSAO:M VALORCOMISSAO:M "
    "VALOR_TOT_COMISSAO:M";

const char* const kContas =
    "ID_CONTA:C COMPS:T100 VENCIMENTO:D DOCUMENTO:T50 NDOC:T20 PEDIDO:T20 CATEGORIA:T50 "
    "SUBCATEGORIA:T50 VALOR:M OBS:T250 NUM_CHEQUE:T20 VALOR_ORIGINAL:M CARTAO:T50";

const char* const kMov =
    "ID_MOVS:C MOVIMENTO:T20 COMPS:T100 DATA:D COMPANHIA:T100 ORIGEM:T100 PRODUTO:T50 "
    "DESCRICAO:T100 OBSERVACAO:T100 QTDE:F VALOR:M PRECO:M ISS:F ISS_VALOR:M VALOR_C_IPI:M IPI:F "
    "IPI_VALOR:M ICMS:F icms_valor:M STATUS:T25 USUARIO:T25 DATA_USU:D HORA_USU:D familia:T50 "
    "subfamilia:T50 UNIDADE:T10 PESOB:F PESOL:F";

// SQLite compares column names without regard to ASCII case, so a new item must differ from the
// present ones in more than case, or CREATE TABLE fails.
const char* const kNota =
    "ID_NOTA:C NOTA:F NATUREZA:T50 CFOP:T20 CIA:T70 RAZAO:T100 ENDERECO:T100 CIDADE:T50 "
    "BAIRRO:T50 ESTADO:T5 DDD:T10 TELEFONE1:T25 TELEFONE2:T25 CNPJ:T25 IE:T25 CONTATO:T25 "
    "CODIGO:T50 DESCRICAO:T50 CLASS_FISCAL:T20 CLASS_TRIBUTARIA:T20 UNIDADE:T20 QTDE:F PRECO:M "
    "VALOR:M ALIQUOTA_IPI:F ALIQUOTA_ICMS:F ALIQUOTA_ISS:F ICMS:M ISS:M IPI:M BASE_CALCULO:M "
    "OUTRAS_DESPESAS:M FRETE:M SEGURO:M TIPOFRETE:T5 TRANSPORTADORA:T50 END_TRANSP:T70 "
    "BAIRRO_TRANSP:T50 ESTADO_TRANSP:T5 CIDADE_TRANSP:T50 CNPJ_TRANSP:T25 IE_TRANSP:T25 VALORA:M "
    "DATAA:D VALORB:M DATAB:D VALORC:M DATAC:D VALORD:M DATAD:D VALORE:M DATAE:D VALORF:M DATAF:D "
    "TOTALNOTA:M TOTALPRODUTO:M TOTAL_IPI:M ESPECIE:T50 MARCA:T50 QUANTIDADE:M TOTAL_ICMS:M "
    "PESO_BRUTO:F PESO_LIQUIDO:F CEP:T50 TIPO_PROD:T3 TOTALSERVICO:M DESCRICAO_SERV:T120 "
    "ENDERECOcobranca:T120 BAIRROcobranca:T50 CIDADEcobranca:T50 estadocobranca:T50 "
    "cepcobranca:T50 CONTATOcobranca:T40 CARGOCOBRANCA:T40 DDDCOBRANCA:T20 FONE1COBRANCA:T20 "
    "FONE2COBRANCA:T20 FAXCOBRANCA:T20 EMAILCOBRANCA:T40 SITECOBRANCA:T40 ENDERECOENTREGA:T20 "
    "BAIRROentrega:T20 CIDADEentrega:T20 estadoentrega:T20 CEPENTREGA:T20 CONTATOENTREGA:T20 "
    "CARGOENTREGA:T20 DDDENTREGA:T20 FONE1ENTREGA:T20 FONE2ENTREGA:T20 FAXENTREGA:T20 "
    "EMAILENTREGA:T40 SITEENTREGA:T40 VENDA:T40 CEP_TRANSP:T40 PLACA_VEICULO:T20 UF_VEICULO:T20 "
    // The NF-e columns: issuer, recipient, item tax group, purpose and emission form.
    "BASESUBSTITUICAO:M ICMSSUBSTITUICAO:M CNAE:T20 INSCRICAO_MUNICIPAL:T20 DATAEMISSAO:D "
    "MINICIPO_GERADOR_IBGE:T10 CODIGO_UF:T5 AMBIENTE:T1 ITEM_IPI:F RAZAO_EMITENTE:T100 "
    "FANTASIA_EMITENTE:T100 IE_EMITENTE:T25 CNPJ_EMITENTE:T25 LOGRADOURO_EMITENTE:T100 "
    "NUMERO_EMITENTE:T20 COMPLEMENTO_EMITENTE:T50 BAIRRO_EMITENTE:T50 MUNICIPIO_EMITENTE:T50 "
    "UF_EMITENTE:T5 CEP_EMITENTE:T20 PIS:F COFINS:F PLACA:T20 UFPLACA:T20 TIPO_PESSOA:T1 "
    "CODIGO_MUNICIPIO_DESTINATARIO:T10 INSCRICAO_SUFRAMA:T20 NUMERO_ENDERECO:T20 "
    "ADICIONAIS_FISCO:T250 ADICIONAIS_CONTIBUINTE:T250 ICMS_VALOR:M BASECALCULO_ITEM:M "
    "REDUCAO_BASE:F ALIQUOTAREDUCAO:F LCSERVICO:T20 ORIGEMMERCADORIA:F FRETE_VALORICMS:M "
    "FRETE_ALIQUOTA:F FINALIDADE:T1 FORMA_EMISSAO:T1 TIPOTRINUTACAO:T10 TIPOISENCAOICMS:T10 "
    // The item's ICMS tax substitution, read by the NF-e file writer.
    "BASE_SUBSTITUICAP_ITEM:F VALOR_ICMS_SUBSTITUICAO_ITEM:F ALIQUOTA_SUBSTITUICAO_ITEM:F "
    "ALIQUOTA_ICMS_SUBSTITUICAO_ITEM:F "
    // The line's product or service code as registered (the NF-e check names it).
    "PRODUTO:T50 "
    // Read by the sale's NF-e file and left empty by the invoice's data: the
    // recipient's address complement, the item's IPI kind and situation code
    // and its ICMS base-reduction rate.
    "COMPLEMENTO_DETINATARIO:T60 TIPOIPI:T10 TIPO_SITUACAO_IPI:T10 ALIQUOTAREDUCAO_BC:F "
    // The invoice panel that wrote the rows ("BALCAO" for a counter sale,
    // "MOVIMENTO" for a stock movement): VENDA alone does not tell a coupon
    // from a movement or an order of the same number.
    "ORIGEM_NOTA:T20";

const char* const kOrcamento =
    "ID_ORCAMENTO:C ORCAMENTO:T20 DATA:D COMPANHIA:T100 ORIGEM:T100 PRODUTO:T50 DESCRICAO:T100 "
    "OBSERVACAO:T250 QTDE:F PRECO:M VALOR:M VALOR_C_IPI:M ISS:F ISS_VALOR:M IPI:F IPI_VALOR:M "
    "ICMS:F ICMS_VALOR:M STATUS:T25 USUARIO:T25 DATA_USU:D HORA_USU:D familia:T50 subfamilia:T50 "
    "UNIDADE:T10 PESOB:F PESOL:F DATA_ENTREGA:D VALORCOMDESCONTO:M VALORCOMIPIDESCONTO:M "
    "PRECODESCONTO:M TIPO:T1 PESOPECAS:F";

// The suffix carries its own underscore because it is appended directly to the user name.
struct Tabela {
    const char* sufixo;
    const char* colunas;
};

// The three _balcao tables share one layout, so a change to kBalcao reaches all three. A suffix
// longer than _ORCAMENTO would also need a change in nome_usuario_valido, which tests the name's
// length with that one.
const Tabela kTabelas[] = {
    {"_balcao1", kBalcao}, {"_balcao2", kBalcao}, {"_balcao3", kBalcao},
    {"_COMPRA", kCompra},  {"_VENDA", kVenda},    {"_CONTAS", kContas},
    {"_MOV", kMov},        {"_NOTA", kNota},      {"_ORCAMENTO", kOrcamento},
};

// Only the first letter, in upper case, chooses the type; for T the rest is the length, so "T50"
// gives "TEXT(50) COLLATE ORV_NOCASE". The text must not be empty, as at(0) reads it unchecked.
QString tipo_sql(const QString& tipo) {
    switch (tipo.at(0).toLatin1()) {
    case 'C': return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    // SQLite does not enforce the length itself, and ORV_NOCASE is not one of its built-in
    // collations, so the connection has to supply it.
    case 'T': return QStringLiteral("TEXT(%1) COLLATE ORV_NOCASE").arg(tipo.mid(1));
    case 'F': return QStringLiteral("REAL");
    case 'M': return QStringLiteral("CURRENCY");
    case 'D': return QStringLiteral("DATE");
    // With the default, rows that exist when the column is added read as 0; added columns of the
    // other kinds read as null there.
    case 'Y': return QStringLiteral("YESNO DEFAULT 0");
    }
    // Callers build the definitions of a whole layout before running SQL for that table, so an
    // unknown kind stops the work before the table is touched.
    throw db::Error(0, QStringLiteral("tipo de coluna desconhecido: ") + tipo);
}

// The "NAME TYPE" definitions of a layout, in table order, by column name.
QList<QPair<QString, QString>> tabelas_usuario_definicoes(const char* colunas) {
    QList<QPair<QString, QString>> defs;
    const QStringList itens = QString::fromLatin1(colunas).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& item : itens) {
        // Each item needs its colon. Without one indexOf gives -1, left and mid both return the
        // whole item, and the first letter of the name would be taken as the kind.
        const int dp = item.indexOf(QLatin1Char(':'));
        // The bare name is kept beside the definition because columnExists is asked with it:
        // "CUPOM:T20" gives CUPOM and the quoted name followed by "TEXT(20) COLLATE ORV_NOCASE".
        defs.append({item.left(dp), db::quoteIdentifier(item.left(dp)) + QLatin1Char(' ') + tipo_sql(item.mid(dp + 1))});
    }
    return defs;
}

// There is no IF NOT EXISTS, so a table that already exists is an error; completa_tabelas_usuario
// tests for it first.
QString cria_tabela_sql(const QString& nome, const char* colunas) {
    QStringList defs;
    for (const auto& d : tabelas_usuario_definicoes(colunas)) defs << d.second;
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(db::quoteIdentifier(nome), defs.join(QStringLiteral(", ")));
}

// Adds to an existing work table the columns its layout gained since it was
// created (a counter key is never added). Answers how many were added.
int tabelas_usuario_completa_colunas(db::Connection& c, const QString& nome, const char* colunas) {
    int n = 0;
    for (const auto& [coluna, def] : tabelas_usuario_definicoes(colunas)) {
        // SQLite cannot add a PRIMARY KEY column with ALTER TABLE. A column that exists is skipped
        // by name alone, so a changed kind or length in the layout does not reach tables already
        // created.
        if (c.columnExists(nome, coluna) || def.contains(QLatin1String("PRIMARY KEY"))) continue;
        c.execute(core::chave_tabelas_usuario,
                  QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(db::quoteIdentifier(nome), def));
        ++n;
    }
    return n;
}

// Table names cannot be bound as parameters, so the name is checked here before the public
// functions that take a user open a transaction or build any SQL.
void valida_nome(const QString& usuario) {
    if (!nome_usuario_valido(usuario))
        throw db::Error(0, QStringLiteral("Nome de usuário inválido para as tabelas de trabalho: \"%1\"").arg(usuario));
}

} // namespace

// The list is built on the first call from kTabelas, in its order, and lives until the program
// ends, so the reference stays valid.
const QStringList& sufixos_tabelas_usuario() {
    static const QStringList s = [] {
        QStringList l;
        for (const auto& t : kTabelas) l << QString::fromLatin1(t.sufixo);
        return l;
    }();
    return s;
}

// Works from the name alone and asks no database, so the tables may not exist. "ANA" gives
// "ANA_balcao1" first and "ANA_ORCAMENTO" last.
QStringList nomes_tabelas_usuario(const QString& usuario) {
    valida_nome(usuario);
    QStringList nomes;
    for (const QString& s : sufixos_tabelas_usuario()) nomes << usuario + s;
    return nomes;
}

// Expects none of the nine tables to exist: one already present fails its CREATE TABLE, and the
// transaction then ends without its commit.
void cria_tabelas_usuario(db::Connection& c, const QString& usuario) {
    valida_nome(usuario);
    db::Transaction t(c, core::chave_tabelas_usuario);
    for (const auto& tab : kTabelas) {
        c.execute(core::chave_tabelas_usuario, cria_tabela_sql(usuario + QString::fromLatin1(tab.sufixo), tab.colunas));
    }
    t.commit();
}

// DROP TABLE has no IF EXISTS, so one missing table is an error and the others are kept too.
void apaga_tabelas_usuario(db::Connection& c, const QString& usuario) {
    valida_nome(usuario);
    db::Transaction t(c, core::chave_tabelas_usuario);
    for (const auto& tab : kTabelas)
        c.execute(core::chave_tabelas_usuario,
                  QStringLiteral("DROP TABLE %1").arg(db::quoteIdentifier(usuario + QString::fromLatin1(tab.sufixo))));
    t.commit();
}

// Can be repeated: existing tables only gain missing columns and absent ones are created. The
// answer counts created tables, not added columns, so it is 9 for a new user and 0 on a second
// run.
int completa_tabelas_usuario(db::Connection& c, const QString& usuario) {
    valida_nome(usuario);
    db::Transaction t(c, core::chave_tabelas_usuario);
    int criadas = 0;
    for (const auto& tab : kTabelas) {
        const QString nome = usuario + QString::fromLatin1(tab.sufixo);
        if (c.tableExists(nome)) {
            tabelas_usuario_completa_colunas(c, nome, tab.colunas);
            continue;
        }
        c.execute(core::chave_tabelas_usuario, cria_tabela_sql(nome, tab.colunas));
        ++criadas;
    }
    t.commit();
    return criadas;
}

int atualiza_tabelas_usuarios(db::Connection& c) {
    // A database without the user register has no users to go through, and the answer is 0 before
    // any transaction starts.
    if (!c.tableExists(QStringLiteral("USUARIO"))) return 0;
    db::Transaction t(c, core::chave_tabelas_usuario);
    const QStringList nomes = nomes_usuarios(c);
    int n = 0;
    for (const QString& usuario : nomes) {
        // Skipped and not thrown, unlike in the functions for one user, so that a single odd name
        // does not stop the update of the others.
        if (!nome_usuario_valido(usuario)) continue;
        for (const auto& tab : kTabelas) {
            const QString nome = usuario + QString::fromLatin1(tab.sufixo);
            // Absent tables are not created here. The sum counts columns: one new item in kBalcao,
            // with two users who have all their tables, adds 6.
            if (c.tableExists(nome)) n += tabelas_usuario_completa_colunas(c, nome, tab.colunas);
        }
    }
    t.commit();
    return n;
}

} // namespace orv::core
