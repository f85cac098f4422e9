/*
 * Reads, saves, deletes and lists the rows of table companhia, translating between the Companhia
 * struct and its columns. Reading goes through companhia_do_registro and a form's save through
 * companhias_colunas, and both use the same ColunasEndereco tables for the three address blocks.
 * An alteration starts with le_companhia_para_alterar, whose result grava_companhia compares with
 * the form's values; deletion first asks referencia_companhia whether another table names the
 * company. The consulta_ functions only build SQL and parameters, which aplica_impostos and
 * destinatarios_email run when handed them.
 */
#include "registers/regras/companhias.h"
#include "platform/db/insere.h"
#include "platform/db/linha.h"
#include "platform/db/recordset.h"
#include <stdexcept>
#include <utility>
#include <vector>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "registers/regras/chaves.h"

namespace orv::registers {

namespace companhias_detalhe {

using Par = std::pair<QString, QVariant>;

// The columns of one address block, by field of EnderecoCompanhia, for the
// block's suffix ("" main, "ENTREGA" delivery, "cobranca" billing).
struct ColunasEndereco {
    // The three tables below fill these members by position, so a member moved here must move in
    // each of them too. All are const char*, so the compiler would not notice a swap.
    const char* endereco; const char* numero; const char* bairro; const char* cidade; const char* estado;
    const char* cep; const char* contato; const char* cargo; const char* ddd; const char* fone1;
    const char* fone2; const char* fax; const char* email; const char* site; const char* skype;
};

const ColunasEndereco kPrincipal = {"Endereco", "NUMERO_PRINCIPAL", "Bairro", "Cidade", "Estado", "Cep",
                                    "Contato", "Cargo", "DDD", "Fone1", "Fone2", "Fax", "Email", "site",
                                    "SKYPE_PRINCIPAL"};
const ColunasEndereco kEntrega = {"EnderecoENTREGA", "NUMERO_ENTREGA", "BairroENTREGA", "CidadeENTREGA",
                                  "EstadoENTREGA", "CepENTREGA", "ContatoENTREGA", "CargoENTREGA", "DDDENTREGA",
                                  "Fone1ENTREGA", "Fone2ENTREGA", "FaxENTREGA", "EmailENTREGA", "siteENTREGA",
                                  "SKYPE_ENTREGA"};
const ColunasEndereco kCobranca = {"Enderecocobranca", "NUMERO_COBRANCA", "Bairrocobranca", "Cidadecobranca",
                                   "Estadocobranca", "Cepcobranca", "Contatocobranca", "Cargocobranca",
                                   "DDDcobranca", "Fone1cobranca", "Fone2cobranca", "Faxcobranca",
                                   "Emailcobranca", "sitecobranca", "SKYPE_COBRANCA"};

// The address fields paired with their columns, in one order for reading
// and writing.
template <class E>
auto campos(E& e, const ColunasEndereco& k) {
    // The pointers are to const when E is const and writable otherwise, so this one list serves
    // both le_endereco and escreve_endereco. They point into e, which must outlive the vector.
    return std::vector<std::pair<const char*, decltype(&e.endereco)>>{
        {k.endereco, &e.endereco}, {k.numero, &e.numero}, {k.bairro, &e.bairro}, {k.cidade, &e.cidade},
        {k.estado, &e.estado}, {k.cep, &e.cep}, {k.contato, &e.contato}, {k.cargo, &e.cargo},
        {k.ddd, &e.ddd}, {k.fone1, &e.fone1}, {k.fone2, &e.fone2}, {k.fax, &e.fax},
        {k.email, &e.email}, {k.site, &e.site}, {k.skype, &e.skype}};
}

QString l1(const char* s) { return QString::fromLatin1(s); }

void le_endereco(const db::Recordset& rs, EnderecoCompanhia& e, const ColunasEndereco& k) {
    for (auto& [coluna, campo] : campos(e, k)) *campo = rs.text(l1(coluna));
}

void escreve_endereco(std::vector<Par>& v, const EnderecoCompanhia& e, const ColunasEndereco& k) {
    for (auto& [coluna, campo] : campos(e, k)) v.emplace_back(l1(coluna), *campo);
}

// A Null, or a value that does not read as a date, gives nullopt rather than an invalid QDate, so
// companhias_colunas, which writes any date that is set, does not write it back. A date with a
// time loses the time.
std::optional<QDate> data_de(const db::Recordset& rs, const QString& coluna) {
    const QVariant v = rs.value(coluna);
    if (v.isNull() || !v.isValid()) return std::nullopt;
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    if (!d.isValid()) return std::nullopt;
    return d;
}

// A table column that names a company, by key or by business code.
struct Referencia {
    const char* tabela;
    const char* coluna;
    bool por_codigo;
};

// Every column of another table that names a company. A register that adds
// such a column adds its line here.
const std::vector<Referencia>& referencias() {
    // receber and pagar hold the key Cod_Comp, the other tables the business code. The order here
    // decides which reference is reported when several exist; a column left out would let a
    // company in use be deleted.
    static const std::vector<Referencia> r = {
        {"receber", "Cod_Comp", false},   {"receber", "Cod_Origem", false},
        {"pagar", "Cod_Comp", false},     {"pagar", "Cod_Origem", false},
        {"VENDA", "COMPANHIA", true},     {"VENDA", "ORIGEM_VENDA", true},
        {"COMPRA", "COMPANHIA", true},    {"COMPRA", "ORIGEM_COMPRA", true},
        {"ORCAMENTO", "COMPANHIA", true}, {"ORCAMENTO", "origem_orcamento", true},
        {"MOVIMENTO", "COMPANHIA", true}, {"MOVIMENTO", "origem", true},
        {"notas", "CLIENTE", true},       {"PRODUTOS", "FORNECEDOR", true},
    };
    return r;
}

} // namespace companhias_detalhe

using namespace companhias_detalhe;

std::optional<Companhia> le_companhia(const db::Connection& c, qint64 cod_comp) {
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM companhia WHERE Cod_Comp = ?"), {cod_comp});
    if (rs.Eof()) return std::nullopt;
    return companhia_do_registro(rs);
}

Companhia companhia_do_registro(const db::Recordset& rs) {
    Companhia d;
    auto t = [&rs](const char* col) { return rs.text(l1(col)); };
    // Any number but 0 counts as yes, so both 1 and -1 read as true; Null converts to 0 and reads
    // as false.
    auto sim = [&rs](const char* col) { return rs.value(l1(col)).toLongLong() != 0; };
    d.codigo = t("Codigo");
    d.razao = t("Razao");
    d.cliente = sim("CLIENTE");
    d.fornecedor = sim("Fornecedor");
    d.origem = sim("Origem");
    d.pessoa = t("pessoa");
    d.cpf = t("CPF");
    d.rg = t("RG");
    d.cnpj = t("CNPJ");
    d.ie = t("IE");
    d.im = t("IM");
    d.vendedor = t("VENDEDOR_comp");
    d.segmento = t("Segmento");
    d.regiao = t("Regiao");
    d.suframa = t("SUFRAMA");
    d.limite = rs.number(QStringLiteral("Limite"));
    d.iva = rs.number(QStringLiteral("iva"));
    d.icmsst = rs.number(QStringLiteral("ICMSST"));
    d.data_compra = data_de(rs, QStringLiteral("Data_PC"));
    d.data_cadastro = data_de(rs, QStringLiteral("DATACADASTRO"));
    d.substituicao = t("SUBSTITUICAO");
    d.obs = t("OBS_comp");
    le_endereco(rs, d.principal, kPrincipal);
    le_endereco(rs, d.entrega, kEntrega);
    le_endereco(rs, d.cobranca, kCobranca);
    d.ibge = t("IBGE");
    d.ddi = t("DDI");
    d.pais = t("PAIS");
    d.bacen = t("BACEN");
    return d;
}

// Answers the key of a company that has this code, trimmed, or nullopt. exceto leaves one row out:
// with 7 excepted, the code of company 7 finds nothing, while the same code on row 9 answers 9.
std::optional<qint64> companhia_com_codigo(const db::Connection& c, const QString& codigo,
                                           std::optional<qint64> exceto) {
    const QString sql = exceto ? QStringLiteral("SELECT Cod_Comp FROM companhia WHERE Codigo = ? AND Cod_Comp <> ?")
                               : QStringLiteral("SELECT Cod_Comp FROM companhia WHERE Codigo = ?");
    db::Params p = {codigo.trimmed()};
    if (exceto) p << *exceto;
    const QVariant v = c.scalar(sql, p);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

namespace {

// The columns a save writes of `d` (see grava_companhia), without the stamp.
std::vector<companhias_detalhe::Par> companhias_colunas(const Companhia& d) {
    using namespace companhias_detalhe;
    const QString codigo = d.codigo.trimmed();
    const QString razao = d.razao.trimmed();
    std::vector<Par> v;
    v.emplace_back(QStringLiteral("Codigo"), codigo);
    v.emplace_back(QStringLiteral("Razao"), razao);
    v.emplace_back(QStringLiteral("CLIENTE"), d.cliente);
    v.emplace_back(QStringLiteral("Fornecedor"), d.fornecedor);
    v.emplace_back(QStringLiteral("Origem"), d.origem);
    // Only the documents of the chosen kind enter the list, so a save of one kind gives no new
    // values for the other's columns. Any pessoa other than "1", blank included, is saved as "2".
    if (d.pessoa == QLatin1String("1")) {
        v.emplace_back(QStringLiteral("pessoa"), QStringLiteral("1"));
        v.emplace_back(QStringLiteral("CPF"), d.cpf);
        v.emplace_back(QStringLiteral("RG"), d.rg);
    } else {
        v.emplace_back(QStringLiteral("pessoa"), QStringLiteral("2"));
        v.emplace_back(QStringLiteral("CNPJ"), d.cnpj);
        v.emplace_back(QStringLiteral("IE"), d.ie);
        v.emplace_back(QStringLiteral("IM"), d.im);
    }
    v.emplace_back(QStringLiteral("VENDEDOR_comp"), d.vendedor.trimmed());
    v.emplace_back(QStringLiteral("Segmento"), d.segmento.left(20));
    v.emplace_back(QStringLiteral("Regiao"), d.regiao.left(20));
    v.emplace_back(QStringLiteral("SUFRAMA"), d.suframa);
    v.emplace_back(QStringLiteral("Limite"), d.limite);
    // An unset date leaves its column out of the list instead of adding a Null for it, so a new
    // row gets that column's default.
    if (d.data_compra) v.emplace_back(QStringLiteral("Data_PC"), *d.data_compra);
    if (d.data_cadastro) v.emplace_back(QStringLiteral("DATACADASTRO"), *d.data_cadastro);
    v.emplace_back(QStringLiteral("SUBSTITUICAO"), d.substituicao);
    v.emplace_back(QStringLiteral("iva"), d.iva);
    v.emplace_back(QStringLiteral("ICMSST"), d.icmsst);
    v.emplace_back(QStringLiteral("OBS_comp"), d.obs);
    // The cuts are made on a copy, as d is const; "SPX" as state becomes "SP". Only the main block
    // is cut, the delivery and billing blocks go whole.
    EnderecoCompanhia principal = d.principal;
    principal.bairro = principal.bairro.left(30);
    principal.cidade = principal.cidade.left(30);
    principal.estado = principal.estado.left(2);
    escreve_endereco(v, principal, kPrincipal);
    escreve_endereco(v, d.entrega, kEntrega);
    escreve_endereco(v, d.cobranca, kCobranca);
    v.emplace_back(QStringLiteral("IBGE"), d.ibge);
    v.emplace_back(QStringLiteral("DDI"), d.ddi);
    v.emplace_back(QStringLiteral("PAIS"), d.pais);
    v.emplace_back(QStringLiteral("BACEN"), d.bacen);

    return v;
}

std::vector<companhias_detalhe::Par> companhias_carimbo(const CarimboCompanhia& carimbo) {
    return {{QStringLiteral("Usuario_COMP"), carimbo.usuario},
            {QStringLiteral("Data_Usu_COMP"), carimbo.data},
            {QStringLiteral("hora_usu_COMP"), carimbo.hora}};
}

} // namespace

QStringList colunas_endereco_companhia(int bloco) {
    using namespace companhias_detalhe;
    EnderecoCompanhia e;
    QStringList r;
    // Any bloco other than 1 (delivery) or 2 (billing) gives the main block. The blank e is there
    // only because campos needs an object to point into.
    for (const auto& par : campos(e, bloco == 1 ? kEntrega : bloco == 2 ? kCobranca : kPrincipal)) r << l1(par.first);
    return r;
}

// Reads the row twice, as the LinhaLida that the save works with and as the Companhia the form
// shows. Nullopt when either read finds no row, since grava_companhia needs both parts together.
std::optional<CompanhiaLida> le_companhia_para_alterar(const db::Connection& c, qint64 cod_comp) {
    std::optional<db::LinhaLida> linha =
        db::le_linha_lida(c, QStringLiteral("companhia"), QStringLiteral("Cod_Comp"), cod_comp);
    if (!linha) return std::nullopt;
    std::optional<Companhia> d = le_companhia(c, cod_comp);
    if (!d) return std::nullopt;
    return CompanhiaLida{std::move(*linha), std::move(*d)};
}

GravacaoCompanhia grava_companhia(db::Connection& c, std::optional<qint64> cod_comp, const Companhia& d,
                                  const CarimboCompanhia& carimbo, CompanhiaLida* lida) {
    const QString codigo = d.codigo.trimmed();
    const QString razao = d.razao.trimmed();
    if (codigo.isEmpty()) throw std::invalid_argument("companhia sem código");
    if (razao.isEmpty()) throw std::invalid_argument("companhia sem razão");

    std::vector<Par> v = companhias_colunas(d);
    for (auto& par : companhias_carimbo(carimbo)) v.push_back(std::move(par));

    GravacaoCompanhia r;
    db::Transaction t(c, registers::chave_companhias);
    // Existence is tested before the duplicate code, so a company deleted meanwhile answers
    // NaoEncontrada even when its code is now on another row.
    if (cod_comp && !c.scalar(QStringLiteral("SELECT Cod_Comp FROM companhia WHERE Cod_Comp = ?"), {*cod_comp})
                         .isValid()) {
        r.situacao = SituacaoGravacao::NaoEncontrada;
        return r;
    }
    // An altered company's code is checked when the form changed it.
    const bool codigo_muda = !cod_comp || !lida || codigo != lida->mostrada.codigo.trimmed();
    // cod_comp goes as the exception, so the company's own row is no duplicate; for a new company
    // it is nullopt and every row counts. A code A1 retyped with blanks around it is unchanged
    // after trimming, and the query is skipped.
    if (codigo_muda && companhia_com_codigo(c, codigo, cod_comp)) {
        r.situacao = SituacaoGravacao::CodigoDuplicado;
        return r;
    }
    // An alteration without the form's read compares with the row as it is
    // now: every column of `d` that differs from it is written.
    std::optional<CompanhiaLida> agora;
    if (cod_comp && !lida) {
        agora = le_companhia_para_alterar(c, *cod_comp);
        if (!agora) {
            r.situacao = SituacaoGravacao::NaoEncontrada;
            return r;
        }
        // lida now points into agora, which is declared outside this block so that it lives until
        // the write below.
        lida = &*agora;
    }
    if (cod_comp) {
        // Both sides pass through companhias_colunas, so trimming and cutting apply equally and a
        // text longer than its cut does not count as changed by that alone. The transaction t goes
        // along, and this path calls no commit of its own.
        const db::GravacaoLinha g = db::grava_e_conclui(registers::chave_companhias,
                                                        c, t, lida->linha, companhias_colunas(lida->mostrada),
                                                        companhias_colunas(d), companhias_carimbo(carimbo));
        if (!g.encontrada) r.situacao = SituacaoGravacao::NaoEncontrada;
        // Tested last, so conflicts prevail over NaoEncontrada. They are handed to the caller, and
        // cod_comp is filled only past the gravou test.
        if (!g.conflitos.empty()) r.situacao = SituacaoGravacao::AlteradaEmOutraEstacao;
        r.conflitos = g.conflitos;
        if (!g.gravou()) return r;
        r.cod_comp = *cod_comp;
        // What was saved becomes what was shown, so a second save from the same form compares with
        // these values and not with the first read.
        lida->mostrada = d;
        return r;
    }
    r.cod_comp = db::insere_linha(registers::chave_companhias,
                                  c, QStringLiteral("companhia"), db::Colunas(v.begin(), v.end()));
    t.commit();
    return r;
}

// Tries the columns of referencias() in order and answers the first that holds the company, as
// "VENDA.COMPANHIA", or an empty text when none does. exclui_companhia takes that empty text as
// leave to delete.
QString referencia_companhia(const db::Connection& c, qint64 cod_comp) {
    const QVariant codigo = c.scalar(QStringLiteral("SELECT Codigo FROM companhia WHERE Cod_Comp = ?"), {cod_comp});
    for (const Referencia& r : referencias()) {
        const QString tabela = l1(r.tabela), coluna = l1(r.coluna);
        QVariant chave = cod_comp;
        if (r.por_codigo) {
            // A blank or missing code would match rows of other tables that merely have no company
            // filled in, so the code columns are passed over; the key columns are still searched.
            if (!codigo.isValid() || codigo.isNull() || codigo.toString().trimmed().isEmpty()) continue;
            chave = codigo.toString();
        }
        const QVariant achou =
            c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                         .arg(db::quoteIdentifier(tabela), db::quoteIdentifier(coluna)),
                     {chave});
        if (achou.isValid() && !achou.isNull()) return tabela + QLatin1Char('.') + coluna;
    }
    return {};
}

// The tests and the delete share one transaction: the row must exist, then no listed column may
// name it, and only then is it deleted and committed. Both refusals return before the DELETE.
ExclusaoCompanhia exclui_companhia(db::Connection& c, qint64 cod_comp) {
    ExclusaoCompanhia r;
    db::Transaction t(c, registers::chave_companhias);
    if (!c.scalar(QStringLiteral("SELECT Cod_Comp FROM companhia WHERE Cod_Comp = ?"), {cod_comp}).isValid()) {
        r.situacao = SituacaoExclusao::NaoEncontrada;
        return r;
    }
    r.referencia = referencia_companhia(c, cod_comp);
    if (!r.referencia.isEmpty()) {
        r.situacao = SituacaoExclusao::Referenciada;
        return r;
    }
    c.execute(registers::chave_companhias, QStringLiteral("DELETE FROM companhia WHERE Cod_Comp = ?"), {cod_comp});
    t.commit();
    return r;
}

// ------------------------------------------------------------ list queries

ConsultaCompanhias consulta_todas() {
    return {QStringLiteral("Select companhia.* from companhia order by codigo"), {}, false};
}

ConsultaCompanhias consulta_ordem(bool por_razao) {
    return {por_razao ? QStringLiteral("Select companhia.* from companhia order by companhia.razao")
                      : QStringLiteral("Select companhia.* from companhia order by companhia.codigo"),
            {}, false};
}

ConsultaCompanhias consulta_filtro(const FiltroCompanhias& f) {
    ConsultaCompanhias r;
    QStringList cond;
    auto igual = [&](const QString& texto, const char* coluna) {
        if (texto.isEmpty()) return;
        cond << QStringLiteral("companhia.%1 = ?").arg(l1(coluna));
        r.params << texto;
    };
    igual(f.codigo, "Codigo");
    igual(f.razao, "Razao");
    igual(f.regiao, "Regiao");
    igual(f.segmento, "Segmento");
    // The type tests carry no placeholder, so they stand between the others without shifting the
    // parameters. Region Sul with type Cliente gives "companhia.Regiao = ? AND companhia.CLIENTE
    // <> 0" and the one parameter Sul; any other type text adds nothing.
    if (f.tipo == QLatin1String("Origem")) cond << QStringLiteral("companhia.Origem <> 0");
    else if (f.tipo == QLatin1String("Fornecedor")) cond << QStringLiteral("companhia.Fornecedor <> 0");
    else if (f.tipo == QLatin1String("Cliente")) cond << QStringLiteral("companhia.CLIENTE <> 0");
    igual(f.vendedor, "VENDEDOR_comp");
    igual(f.bairro, "Bairro");
    igual(f.cidade, "Cidade");
    igual(f.estado, "Estado");
    r.filtro_ativo = !cond.isEmpty();
    r.sql = QStringLiteral("Select companhia.* from companhia");
    if (r.filtro_ativo) r.sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" AND "));
    r.sql += QStringLiteral(" order by companhia.codigo");
    return r;
}

ConsultaCompanhias consulta_busca(const QString& texto) {
    // An empty text lists all companies. The pattern "%%" would not do the same, because LIKE on
    // Null is not true and a company with Null in all five columns would be left out.
    if (texto.isEmpty()) return {QStringLiteral("Select companhia.* from companhia order by companhia.codigo"), {}, false};
    const QString padrao = QLatin1Char('%') + texto + QLatin1Char('%');
    return {QStringLiteral("Select companhia.* from companhia where companhia.CPF like ? or companhia.RG like ? "
                           "or companhia.CNPJ like ? or companhia.Codigo like ? or companhia.Razao like ? "
                           "order by companhia.codigo"),
            {padrao, padrao, padrao, padrao, padrao}, false};
}

QStringList valores_companhia(const db::Connection& c, const QString& coluna) {
    const QString col = db::quoteIdentifier(coluna);
    QStringList r;
    db::Recordset rs = c.open(
        QStringLiteral("SELECT DISTINCT %1 FROM companhia WHERE %1 <> '' ORDER BY %1").arg(col));
    for (; !rs.Eof(); rs.MoveNext()) r << rs.value(0).toString();
    return r;
}

QStringList vendedores(const db::Connection& c) {
    QStringList r;
    // The seller table may be absent from the database; the list is then empty instead of the
    // query failing.
    if (!c.tableExists(QStringLiteral("vendedor"))) return r;
    db::Recordset rs = c.open(
        QStringLiteral("SELECT DISTINCT VENDEDOR FROM vendedor WHERE VENDEDOR <> '' ORDER BY VENDEDOR"));
    for (; !rs.Eof(); rs.MoveNext()) r << rs.value(0).toString();
    return r;
}

// ----------------------------------------------------- bulk and mailing

int aplica_impostos(db::Connection& c, const ConsultaCompanhias& lista, bool substituicao, double iva,
                    double icmsst) {
    db::Transaction t(c, registers::chave_companhias);
    std::vector<qint64> chaves;
    {
        // The keys are gathered first and the inner block closes the recordset before the updates
        // start, so no row is changed while the query that lists it is being read. lista.sql must
        // return Cod_Comp.
        db::Recordset rs = c.open(lista.sql, lista.params);
        for (; !rs.Eof(); rs.MoveNext()) chaves.push_back(rs.integer(QStringLiteral("Cod_Comp")));
    }
    const QString sim = substituicao ? QStringLiteral("Sim") : QStringLiteral("Não");
    for (qint64 k : chaves)
        c.execute(registers::chave_companhias,
                  QStringLiteral("UPDATE companhia SET SUBSTITUICAO = ?, iva = ?, ICMSST = ? WHERE Cod_Comp = ?"),
                  {sim, iva, icmsst, k});
    // Committed after the last company, so the list changes as a whole. The answer is the number
    // of keys listed, not of values that differed.
    t.commit();
    return static_cast<int>(chaves.size());
}

QString destinatarios_email(const db::Connection& c, const ConsultaCompanhias& lista, bool principal,
                            bool entrega, bool cobranca) {
    QString r;
    db::Recordset rs = c.open(lista.sql, lista.params);
    const std::pair<bool, QString> colunas[] = {{principal, QStringLiteral("Email")},
                                                {entrega, QStringLiteral("EMAILENTREGA")},
                                                {cobranca, QStringLiteral("EMAILCOBRANCA")}};
    for (; !rs.Eof(); rs.MoveNext()) {
        // For each company the marked addresses come in the order main, delivery, billing. The
        // separator goes before each address after the first, so two give "a; b"; repeated
        // addresses are kept.
        for (const auto& [marcada, coluna] : colunas) {
            if (!marcada) continue;
            const QString e = rs.text(coluna);
            if (e.isEmpty()) continue;
            if (!r.isEmpty()) r += QStringLiteral("; ");
            r += e.trimmed();
        }
    }
    return r;
}

QStringList emails_companhia(const db::Connection& c, const QString& codigo) {
    QStringList r;
    db::Recordset rs = c.open(
        QStringLiteral("SELECT EMAIL, EMAILCOBRANCA, EMAILENTREGA FROM companhia WHERE codigo = ?"), {codigo});
    if (rs.Eof()) return r;
    // Billing comes before delivery here. Empty ones are skipped, so a position in the answer does
    // not tell which block it came from.
    for (const char* col : {"EMAIL", "EMAILCOBRANCA", "EMAILENTREGA"}) {
        const QString e = rs.text(QString::fromLatin1(col));
        if (!e.isEmpty()) r << e;
    }
    return r;
}

QString condicao_clientes_e_origens() { return condicao_com_origens(PapelCompanhia::Cliente); }
QString condicao_cnpj_clientes_e_origens() { return condicao_cnpj_com_origens(PapelCompanhia::Cliente); }

// ------------------------------------------------ account dialogs' lookups

QString condicao_com_origens(PapelCompanhia papel) {
    // Each of these lists is served by an index of this very condition
    // (companies' script version 8).
    return QStringLiteral("(Codigo <> '' AND %1) OR Origem = -1").arg(condicao_papel(papel));
}
QString condicao_cnpj_com_origens(PapelCompanhia papel) {
    // The brackets are needed because condicao_com_origens ends in an OR: without them the CNPJ
    // test would bind to its last part alone. With <> the underscores are plain characters, not
    // wildcards as in LIKE, and a Null CNPJ is left out too.
    return QStringLiteral("(%1) AND CNPJ <> '__.___.___/____-__'").arg(condicao_com_origens(papel));
}

QString condicao_origens_com_codigo() { return QStringLiteral("Codigo <> '' AND ") + condicao_origens(); }

std::optional<QString> codigo_por_cnpj(const db::Connection& c, const QString& cnpj) {
    // When several companies have this CNPJ, the lowest Cod_Comp answers. Nullopt means no such
    // company, while one found with an empty code gives an empty text.
    db::Recordset rs = c.open(
        QStringLiteral("SELECT Codigo FROM companhia WHERE CNPJ = ? ORDER BY Cod_Comp LIMIT 1"), {cnpj});
    if (rs.Eof()) return std::nullopt;
    return rs.text(QStringLiteral("Codigo"));
}

std::optional<QString> documento_da_companhia(const db::Connection& c, const QString& codigo) {
    db::Recordset rs =
        c.open(QStringLiteral("SELECT pessoa, CNPJ, CPF FROM companhia WHERE Codigo = ? ORDER BY Cod_Comp LIMIT 1"),
               {codigo});
    if (rs.Eof()) return std::nullopt;
    return rs.text(QStringLiteral("pessoa")) == QLatin1String("1") ? rs.text(QStringLiteral("CPF"))
                                                                   : rs.text(QStringLiteral("CNPJ"));
}

db::Recordset companhias_para_transferencia(const db::Connection& c, const QStringList& colunas) {
    // Names are quoted since they go into the SQL itself and cannot be bound. At least one is
    // needed, or SELECT is left without columns.
    QStringList nomes;
    for (const QString& col : colunas) nomes << db::quoteIdentifier(col);
    return c.open(QStringLiteral("SELECT %1 FROM companhia ORDER BY rowid").arg(nomes.join(QLatin1Char(','))));
}

// Two kinds of absence reach the caller: nullopt when no company has the code, and a Null QVariant
// inside the optional when the company exists but its stamp date is empty.
std::optional<QVariant> data_auditoria_companhia(const db::Connection& c, const QString& codigo) {
    db::Recordset rs = c.open(QStringLiteral("SELECT Data_Usu_COMP FROM companhia WHERE Codigo = ? ORDER BY rowid LIMIT 1"), {codigo});
    if (rs.Eof()) return std::nullopt;
    return rs.value(0);
}

// Trusts novo to choose between insert and update by Codigo, and does not look the code up itself.
// Unlike grava_companhia it writes the values as given, with no trimming, cutting, duplicate test
// or added stamp, and opens no transaction here. colunas and valores pair by position.
void grava_companhia_recebida(db::Connection& c, bool novo, const QString& codigo, const QStringList& colunas,
                         const QVariantList& valores) {
    if (novo)
        db::insere_linha(registers::chave_companhias, c, QStringLiteral("companhia"), colunas, valores);
    else
        db::atualizaLinha(registers::chave_companhias, c, QStringLiteral("companhia"), colunas, valores,
                          QStringLiteral("Codigo"), codigo);
}

} // namespace orv::registers
