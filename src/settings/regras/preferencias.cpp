/*
 * Keeps the settings in one row of the table preferencia, the one with the lowest id, and turns
 * names kept there into database keys. Form values come from le_preferencias, which loads the
 * whole row at once; panel saves go through grava_valores, which updates the row or inserts it
 * when the table is empty. A LeituraPreferencias carries what a form read: the grava_ functions
 * compare with it and refresh it after a save, while the inicia_ functions write without a read.
 * Counters skip that comparison and have their own UPDATE statements inside a transaction, because
 * several workstations draw numbers from them.
 */
#include "settings/regras/preferencias.h"

#include <QFileInfo>
#include <cmath>
#include <stdexcept>

#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "settings/regras/chaves.h"

namespace orv::settings {

namespace {

const QString kTabela = QStringLiteral("preferencia");
const QString kId = QStringLiteral("id_preferencia");

// A column name of this file's constants, quoted for the SQL text.
QString col(const QString& nome) {
    return db::quoteIdentifier(nome);
}

// A NULL cell becomes an empty string, so a lookup list built with this can hold an empty entry.
QString texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// The first row's id, adding an empty row (column defaults) when the table
// is empty. Runs inside the caller's transaction.
qint64 garante_linha(db::Connection& c) {
    if (auto id = id_linha(c)) return *id;
    c.execute(settings::chave_preferencias, QStringLiteral("INSERT INTO preferencia DEFAULT VALUES"));
    // Asked for straight after the INSERT, before another insert on this connection can replace
    // the value.
    return c.lastInsertId();
}

} // namespace

// ------------------------------------------------------------------ the row

std::optional<qint64> id_linha(const db::Connection& c) {
    // MIN over an empty table still gives one row, holding NULL, so the null test below is what
    // detects the empty table. With ids 3 and 7 the answer is 3, the same row le_preferencias
    // picks.
    const QVariant v = c.scalar(QStringLiteral("SELECT MIN(id_preferencia) FROM preferencia"));
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

// Reads the row in the form a later grava_linha compares against. No value means the table is
// empty, so there is nothing to compare with yet.
std::optional<db::LinhaLida> le_linha_preferencias(const db::Connection& c) {
    const std::optional<qint64> id = id_linha(c);
    if (!id) return std::nullopt;
    return db::le_linha_lida(c, kTabela, kId, *id);
}

namespace {

// The row save of grava_linha, or of inicia_linha without a read.
qint64 grava_valores(db::Connection& c, const Valores& valores, db::LinhaLida* lida, const Valores& mostrados) {
    // The look for the row and the write share one transaction. An existing row is updated, an
    // empty table with no values gets a row of column defaults, and an empty table with values
    // gets a row inserted with them.
    db::Transaction t(c, settings::chave_preferencias);
    qint64 id = 0;
    if (auto existente = id_linha(c)) {
        id = *existente;
        // Without the form's read (or with another row's) the row is read
        // now: every value given is written.
        std::optional<db::LinhaLida> agora;
        // The form's read counts only if it holds a row and that row is still the first one. If
        // the form read id 3 and the first row is now id 7, the read is set aside.
        const bool da_linha = lida && !lida->vazia() && lida->id.toLongLong() == id;
        if (!da_linha && !valores.isEmpty()) agora = db::le_linha_lida(c, kTabela, kId, id);
        if (da_linha || agora) {
            // antes is what the form showed and depois what it wants stored. antes stays empty
            // when the row was read just now, as no form showed those values.
            db::ValoresColunas antes, depois;
            if (da_linha)
                for (const auto& [coluna, valor] : mostrados) antes.emplace_back(coluna, valor);
            for (const auto& [coluna, valor] : valores) depois.emplace_back(coluna, valor);
            // Can throw CamposAlterados, which leaves before the commit below; grava_gerais_de
            // relies on that to tell the caller about the changed fields.
            db::grava_ou_recusa(settings::chave_preferencias, c, da_linha ? *lida : *agora, antes, depois);
        }
    } else if (valores.isEmpty()) {
        id = garante_linha(c);
    } else {
        db::Colunas colunas;
        // The insert converts each value with toStorage itself, whereas the update path hands the
        // plain values to grava_ou_recusa.
        for (const auto& [coluna, valor] : valores) colunas.append({coluna, db::toStorage(valor)});
        id = db::insere_linha(settings::chave_preferencias, c, kTabela, colunas);
    }
    t.commit();
    return id;
}

} // namespace

// lida is not const on purpose: the save works on the caller's own object, so a caller that may
// still roll back has to pass a copy, as grava_gerais_de does.
qint64 grava_linha(db::Connection& c, const Valores& valores, db::LinhaLida& lida, const Valores& mostrados) {
    return grava_valores(c, valores, &lida, mostrados);
}

// With no read to compare against, the given values go over whatever an existing row holds.
qint64 inicia_linha(db::Connection& c, const Valores& valores) { return grava_valores(c, valores, nullptr, {}); }

// ---------------------------------------------------------- posting defaults

namespace {

// Column names of one group of posting defaults. acrescenta writes and padroes_de reads through
// the same table, so a column renamed here changes on both sides together.
struct ColunasPadroes {
    const char* caixa;
    const char* categoria;
    const char* subcategoria;
    const char* origem;
    const char* documento;
};

constexpr ColunasPadroes kReceber{"CAIXAR", "CATEGORIAR", "SUBCATEGORIAR", "ORIGEMR", "DOCUMENTOR"};
constexpr ColunasPadroes kPagar{"CAIXAP", "CATEGORIAP", "SUBCATEGORIAP", "ORIGEMP", "DOCUMENTOP"};

// Appends to v rather than replacing it, which lets valores_padroes put both groups into a single
// save.
void acrescenta(Valores& v, const ColunasPadroes& cols, const PadroesLancamento& p) {
    v << qMakePair(QString::fromLatin1(cols.caixa), QVariant(p.caixa))
      << qMakePair(QString::fromLatin1(cols.categoria), QVariant(p.categoria))
      << qMakePair(QString::fromLatin1(cols.subcategoria), QVariant(p.subcategoria))
      << qMakePair(QString::fromLatin1(cols.origem), QVariant(p.origem))
      << qMakePair(QString::fromLatin1(cols.documento), QVariant(p.documento));
}

// Gives no value both when no row matches and when the key found is NULL, so callers treat the two
// alike as "not registered".
std::optional<qint64> chave(const db::Connection& c, const QString& sql, const db::Params& params) {
    const QVariant v = c.scalar(sql, params);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

} // namespace

// Loads the whole row to pick one group. On an empty table the result is a default
// PadroesLancamento, and a tipo other than Receber gets the Pagar group.
PadroesLancamento le_padroes(const db::Connection& c, TipoConta tipo) {
    const Preferencias p = le_preferencias(c);
    return tipo == TipoConta::Receber ? p.receber : p.pagar;
}

namespace {

// Gives ten pairs, five columns for each group. grava_padroes calls it for the new values and for
// the shown ones, so both lists have the same columns in the same order.
Valores valores_padroes(const PadroesLancamento& receber, const PadroesLancamento& pagar) {
    Valores v;
    acrescenta(v, kReceber, receber);
    acrescenta(v, kPagar, pagar);
    return v;
}

} // namespace

void grava_padroes(db::Connection& c, const PadroesLancamento& receber, const PadroesLancamento& pagar,
                   LeituraPreferencias& lida) {
    // The shown values are taken from lida before it is refreshed. If the save throws, the two
    // assignments below are skipped and lida keeps the defaults the form last read.
    grava_linha(c, valores_padroes(receber, pagar), lida.linha, valores_padroes(lida.receber, lida.pagar));
    lida.receber = receber;
    lida.pagar = pagar;
}

void inicia_padroes(db::Connection& c, const PadroesLancamento& receber, const PadroesLancamento& pagar) {
    inicia_linha(c, valores_padroes(receber, pagar));
}

// Checks caixa, companhia, origem, categoria and documento in that order and stops at the first
// one that fails, so the result names a single item even when several are wrong. The keys are
// filled in only after the last check.
ResolucaoLancamento resolve_padroes(const db::Connection& c, const PadroesLancamento& nomes, bool exige_documento) {
    ResolucaoLancamento r;
    // Marks r as failed and returns a copy of it. vazio separates a name left blank (true) from
    // one that was given but not found (false).
    auto falha = [&r](ItemLancamento item, const QString& nome, bool vazio, const QString& mensagem) {
        r.ok = false;
        r.falta = item;
        r.nome = nome;
        r.vazio = vazio;
        r.mensagem = mensagem;
        return r;
    };

    if (nomes.caixa.trimmed().isEmpty())
        return falha(ItemLancamento::Caixa, nomes.caixa, true, QStringLiteral("O Caixa deve ser informado!"));
    auto caixa = chave(c, QStringLiteral("SELECT Cod_Caixa FROM caixa WHERE Caixa = ?"), {nomes.caixa});
    if (!caixa)
        return falha(ItemLancamento::Caixa, nomes.caixa, false,
                     QStringLiteral("Caixa %1 não cadastrado!").arg(nomes.caixa));

    // Starts at 0, not empty, because the company is optional: when nomes.companhia has no value
    // the lookup is skipped and cod_comp ends as 0. A company that is present but blank is still
    // refused.
    std::optional<qint64> companhia = 0;
    if (nomes.companhia) {
        if (nomes.companhia->trimmed().isEmpty())
            return falha(ItemLancamento::Companhia, *nomes.companhia, true,
                         QStringLiteral("A Companhia deve ser informada!"));
        companhia = chave(c, QStringLiteral("SELECT Cod_Comp FROM companhia WHERE Codigo = ?"), {*nomes.companhia});
        if (!companhia)
            return falha(ItemLancamento::Companhia, *nomes.companhia, false,
                         QStringLiteral("Companhia %1 não cadastrada!").arg(*nomes.companhia));
    }

    if (nomes.origem.trimmed().isEmpty())
        return falha(ItemLancamento::Origem, nomes.origem, true, QStringLiteral("A Origem deve ser informada!"));
    // The origin is looked up in the same table and column as the company, so both keys are
    // Cod_Comp values.
    auto origem = chave(c, QStringLiteral("SELECT Cod_Comp FROM companhia WHERE Codigo = ?"), {nomes.origem});
    if (!origem)
        return falha(ItemLancamento::Origem, nomes.origem, false,
                     QStringLiteral("Origem %1 não cadastrada!").arg(nomes.origem));

    if (nomes.categoria.trimmed().isEmpty())
        return falha(ItemLancamento::Categoria, nomes.categoria, true,
                     QStringLiteral("A Categoria deve ser informada!"));
    // The subcategory is bound twice: once to match the column, once to test whether it is the
    // empty text, in which case a row with a NULL SubCategoria matches too. The comparison with
    // NULL alone would never be true in SQL.
    auto categ = chave(c,
                       QStringLiteral("SELECT Cod_Categ FROM categoria WHERE Categoria = ? "
                                      "AND (SubCategoria = ? OR (SubCategoria IS NULL AND ? = ''))"),
                       {nomes.categoria, nomes.subcategoria, nomes.subcategoria});
    if (!categ) {
        // The message shows the pair that was searched: category "Vendas" with subcategory "Loja"
        // reads "Vendas / Loja", and without a subcategory just "Vendas".
        const QString nome = nomes.subcategoria.isEmpty()
                                 ? nomes.categoria
                                 : nomes.categoria + QStringLiteral(" / ") + nomes.subcategoria;
        return falha(ItemLancamento::Categoria, nome, false, QStringLiteral("Categoria %1 não cadastrada!").arg(nome));
    }

    // A blank document passes with key 0 unless exige_documento is set. A document that is given
    // must exist in either case.
    std::optional<qint64> documento = 0;
    if (nomes.documento.trimmed().isEmpty()) {
        if (exige_documento)
            return falha(ItemLancamento::Documento, nomes.documento, true,
                         QStringLiteral("O Documento deve ser informado!"));
    } else {
        documento = chave(c, QStringLiteral("SELECT Cod_Documento FROM documento WHERE documento = ?"),
                          {nomes.documento});
        if (!documento)
            return falha(ItemLancamento::Documento, nomes.documento, false,
                         QStringLiteral("Documento %1 não cadastrado!").arg(nomes.documento));
    }

    r.ok = true;
    // Each optional holds a value by now: a lookup that found nothing has already returned, and
    // the two optional items started at 0.
    r.chaves.cod_caixa = *caixa;
    r.chaves.cod_origem = *origem;
    r.chaves.cod_categ = *categ;
    r.chaves.cod_documento = *documento;
    r.chaves.cod_comp = *companhia;
    return r;
}

// ------------------------------------------------------------- counters

QString coluna(Contador ct) {
    // The loops over kNumContadores cast 0, 1, 2 and so on to Contador, so a new counter below
    // that count needs a case here, or loading and saving the preferences throws. The names are
    // fixed text, which is why they can be placed into the SQL with arg.
    switch (ct) {
    case Contador::Venda: return QStringLiteral("venda");
    case Contador::Compra: return QStringLiteral("compra");
    case Contador::Orcamento: return QStringLiteral("orcamento");
    case Contador::Balcao: return QStringLiteral("balcao");
    case Contador::Abertura: return QStringLiteral("abertura");
    case Contador::Nota: return QStringLiteral("NOTA");
    }
    throw std::invalid_argument("contador desconhecido");
}

QString rotulo(Contador ct) {
    switch (ct) {
    case Contador::Venda: return QStringLiteral("Pedido Venda");
    case Contador::Compra: return QStringLiteral("Pedido Compra");
    case Contador::Orcamento: return QStringLiteral("Orçamento");
    case Contador::Balcao: return QStringLiteral("Balcão");
    case Contador::Abertura: return QStringLiteral("Abertura");
    case Contador::Nota: return QStringLiteral("Número Nota");
    }
    // Unlike coluna, an unknown counter gives an empty label instead of an exception.
    return {};
}

qint64 le_contador(const db::Connection& c, Contador ct) {
    // The enum value is the index into contadores, the same mapping le_preferencias uses when it
    // fills the array.
    return le_preferencias(c).contadores[static_cast<int>(ct)];
}

ValoresContadores le_contadores(const db::Connection& c) {
    return le_preferencias(c).contadores;
}

qint64 reserva_numero(db::Connection& c, Contador ct) {
    // The other counters hold the last number issued, NOTA the next one to use. With 121 stored in
    // NOTA, adding one and returning it would give 122 and skip 121.
    if (ct == Contador::Nota) throw std::invalid_argument("NOTA guarda o próximo número: use avanca_nota");
    const QString coluna_sql = col(coluna(ct));
    db::Transaction t(c, settings::chave_preferencias);
    const qint64 id = garante_linha(c);
    // The increment comes before the read and both are in one transaction, so the number read back
    // is the one this call made. A counter at 7 becomes 8 and 8 is returned; a NULL counter starts
    // from 0 and gives 1.
    c.execute(settings::chave_preferencias,
              QStringLiteral("UPDATE preferencia SET %1 = COALESCE(%1, 0) + 1 WHERE id_preferencia = ?")
                  .arg(coluna_sql),
              {id});
    const qint64 numero =
        c.scalar(QStringLiteral("SELECT %1 FROM preferencia WHERE id_preferencia = ?").arg(coluna_sql), {id})
            .toLongLong();
    t.commit();
    return numero;
}

// Takes a reserved number back only while it is still the last one issued. With the counter at 8,
// returning 8 sets it to 7; if 9 has been issued meanwhile the condition fails, nothing changes
// and the answer is false, leaving a gap instead of a repeated number.
bool devolve_numero(db::Connection& c, Contador ct, qint64 numero) {
    if (ct == Contador::Nota) throw std::invalid_argument("NOTA guarda o próximo número: use avanca_nota");
    const QString coluna_sql = col(coluna(ct));
    db::Transaction t(c, settings::chave_preferencias);
    const auto id = id_linha(c);
    int n = 0;
    // On an empty table n stays 0, so the answer is false and no row is created.
    if (id)
        n = c.execute(settings::chave_preferencias,
                      QStringLiteral("UPDATE preferencia SET %1 = %1 - 1 WHERE id_preferencia = ? AND %1 = ?")
                          .arg(coluna_sql),
                      {*id, numero});
    t.commit();
    return n > 0;
}

// Passes the number after the one used: after note 120 the counter is raised to at least 121, and
// a counter already at 130 stays there.
void avanca_nota(db::Connection& c, qint64 usado) { eleva_contador(c, Contador::Nota, usado + 1); }

// Only ever raises the counter, so calling it twice or late does no harm to a higher value.
void eleva_contador(db::Connection& c, Contador ct, qint64 ao_menos) {
    const QString col = coluna(ct);
    db::Transaction t(c, settings::chave_preferencias);
    if (auto id = id_linha(c)) {
        // The CAST makes the comparison numeric even if the cell holds text, where "9" would sort
        // after "10". A NULL counter is set to ao_menos directly.
        c.execute(settings::chave_preferencias, QStringLiteral("UPDATE preferencia SET %1 = ? WHERE id_preferencia = ? "
                                 "AND (%1 IS NULL OR CAST(%1 AS INTEGER) < ?)")
                      .arg(col),
                  {ao_menos, *id, ao_menos});
    } else {
        db::insere_linha(settings::chave_preferencias, c, QStringLiteral("preferencia"), {{col, ao_menos}});
    }
    t.commit();
}

// ----------------------------------------------- general panel and data panel

namespace {

// The group's columns but the counters.
Valores preferencias_gerais(const Gerais& g) {
    Valores v;
    // Flags are stored as -1 for yes and 0 for no, and le_preferencias reads them back through
    // db::sim.
    v << qMakePair(QStringLiteral("CRT_EMITENTE"), QVariant(g.crt_emitente))
      << qMakePair(QStringLiteral("N_PRODUTOS"), QVariant(g.n_produtos));
    // Without a value the column is left out of the list, so the save does not touch what is
    // stored there.
    if (g.ocorrencia) v << qMakePair(QStringLiteral("OCORRENCIA"), QVariant(*g.ocorrencia));
    v << qMakePair(QStringLiteral("TIPO_BALCAO"),
                   QVariant(g.expresso ? QStringLiteral("Expresso") : QStringLiteral("Detalhado")))
      << qMakePair(QStringLiteral("BEMATECh"), QVariant(g.bematech ? -1 : 0))
      << qMakePair(QStringLiteral("frase_BEMATECh"), QVariant(g.frase_bematech))
      << qMakePair(QStringLiteral("desconto"), QVariant(g.desconto ? -1 : 0))
      << qMakePair(QStringLiteral("gerarconta"), QVariant(g.gerarconta ? -1 : 0));
    return v;
}

// The save of grava_gerais, or of inicia_gerais without a read.
std::vector<ConflitoContador> grava_gerais_de(db::Connection& c, const Gerais& g, const ValoresContadores& lidos,
                                              LeituraPreferencias* lida) {
    std::vector<ConflitoContador> conflitos;
    db::Transaction t(c, settings::chave_preferencias);

    // Has to be asked before grava_valores, which creates the missing row; afterwards the two
    // cases could not be told apart.
    const bool nova = !id_linha(c).has_value();
    // The save works on a copy, so that a rollback over a counter conflict leaves the caller's
    // read as it was.
    db::LinhaLida linha = lida ? lida->linha : db::LinhaLida{};
    qint64 id = 0;
    try {
        id = grava_valores(c, preferencias_gerais(g), lida ? &linha : nullptr,
                           lida ? preferencias_gerais(lida->gerais) : Valores{});
    } catch (const db::CamposAlterados&) {
        // The stored values the message shows are what the form is compared
        // with from now on: what the user then types is written.
        if (lida) lida->linha = linha;
        throw;
    }

    // Counters: compare-and-set against the value the window read, so that a
    // number another workstation issued meanwhile is never set back. A row
    // this save creates takes the counters as shown.
    for (int i = 0; i < kNumContadores; ++i) {
        if (nova) {
            c.execute(settings::chave_preferencias,
                      QStringLiteral("UPDATE preferencia SET %1 = ? WHERE id_preferencia = ?")
                          .arg(col(coluna(static_cast<Contador>(i)))),
                      {g.contadores[i], id});
            continue;
        }
        // A counter the user did not change is skipped, even if other workstations have moved it
        // since. That keeps their numbers and raises no conflict.
        if (g.contadores[i] == lidos[i]) continue;
        const auto ct = static_cast<Contador>(i);
        const QString coluna_sql = col(coluna(ct));
        // If the window read 10, the user typed 20 and another workstation has since made it 11,
        // the condition on 10 matches no row and the conflict records 10 as read and 11 as
        // current. COALESCE lets a NULL counter match a read of 0.
        const int n = c.execute(settings::chave_preferencias, 
            QStringLiteral("UPDATE preferencia SET %1 = ? WHERE id_preferencia = ? AND COALESCE(%1, 0) = ?")
                .arg(coluna_sql),
            {g.contadores[i], id, lidos[i]});
        if (n == 0) {
            const QVariant atual = c.scalar(
                QStringLiteral("SELECT %1 FROM preferencia WHERE id_preferencia = ?").arg(coluna_sql), {id});
            conflitos.push_back({ct, lidos[i], atual.isNull() ? 0 : atual.toLongLong()});
        }
    }

    // Checked after the whole loop, so the caller gets every conflicting counter in one answer.
    // One conflict is enough to give up the save, and lida is not refreshed.
    if (!conflitos.empty()) {
        t.rollback();
        return conflitos;
    }
    t.commit();
    if (lida) {
        lida->linha = std::move(linha);
        // lidos belongs to the caller and is not updated here. The next save must pass the new
        // counters: with 20 stored and lidos still at 10, it would report a conflict with the
        // user's own change.
        lida->gerais = g;
    }
    return conflitos;
}

} // namespace

std::vector<ConflitoContador> grava_gerais(db::Connection& c, const Gerais& g, const ValoresContadores& lidos,
                                           LeituraPreferencias& lida) {
    return grava_gerais_de(c, g, lidos, &lida);
}

std::vector<ConflitoContador> inicia_gerais(db::Connection& c, const Gerais& g, const ValoresContadores& lidos) {
    return grava_gerais_de(c, g, lidos, nullptr);
}

namespace {

// Used for the new data and for the shown data, so both go through the same trimming and blanks at
// the ends do not look like an edit. RAZAO is trimmed first and then cut to 50 characters, so
// leading blanks do not use up the limit.
Valores preferencias_empresa(const DadosEmpresa& d) {
    Valores v;
    v << qMakePair(QStringLiteral("NUMERO_MUNICIPIO"), QVariant(d.numero_municipio.trimmed()))
      << qMakePair(QStringLiteral("CODIGO_UF"), QVariant(d.codigo_uf.trimmed()))
      << qMakePair(QStringLiteral("AMBIENTE"), QVariant(d.ambiente.trimmed()))
      << qMakePair(QStringLiteral("RAZAO"), QVariant(d.razao.trimmed().left(50)))
      << qMakePair(QStringLiteral("FANTASIA"), QVariant(d.fantasia.trimmed()))
      << qMakePair(QStringLiteral("CAMINHO_NOTA_FISCAL_ELETRONICA_MONITOR"), QVariant(d.caminho_monitor))
      << qMakePair(QStringLiteral("INSCRICAO_ESTADUAL"), QVariant(d.inscricao_estadual.trimmed()))
      << qMakePair(QStringLiteral("CNPJ"), QVariant(d.cnpj.trimmed()))
      << qMakePair(QStringLiteral("FONE"), QVariant(d.fone.trimmed()))
      << qMakePair(QStringLiteral("ENDERECO"), QVariant(d.endereco.trimmed()))
      << qMakePair(QStringLiteral("NUMERO"), QVariant(d.numero.trimmed()))
      << qMakePair(QStringLiteral("COMPLEMENTO"), QVariant(d.complemento.trimmed()))
      << qMakePair(QStringLiteral("ESTADO"), QVariant(d.estado.trimmed()))
      << qMakePair(QStringLiteral("CEP"), QVariant(d.cep.trimmed()))
      << qMakePair(QStringLiteral("BAIRRO"), QVariant(d.bairro))
      << qMakePair(QStringLiteral("PIS"), QVariant(d.pis))
      << qMakePair(QStringLiteral("COFINS"), QVariant(d.cofins))
      << qMakePair(QStringLiteral("CIDADE"), QVariant(d.cidade.trimmed()))
      << qMakePair(QStringLiteral("credito_icms"), QVariant(d.credito_icms));
    return v;
}

} // namespace

void grava_dados_empresa(db::Connection& c, const DadosEmpresa& d, LeituraPreferencias& lida) {
    grava_linha(c, preferencias_empresa(d), lida.linha, preferencias_empresa(lida.empresa));
    // Reached only when the save did not throw, so a refused save leaves the shown company data in
    // place for the next comparison.
    lida.empresa = d;
}

void inicia_dados_empresa(db::Connection& c, const DadosEmpresa& d) { inicia_linha(c, preferencias_empresa(d)); }

// ------------------------------------------------------------------ lookups

QStringList lista_padrao(const db::Connection& c, ListaPadrao lista) {
    const char* sql = "";
    switch (lista) {
    case ListaPadrao::Caixas: sql = "SELECT DISTINCT caixa FROM caixa ORDER BY caixa"; break;
    case ListaPadrao::CategoriasReceber:
        sql = "SELECT DISTINCT categoria FROM categoria WHERE tipo <> 'P' ORDER BY categoria";
        break;
    case ListaPadrao::CategoriasPagar:
        sql = "SELECT DISTINCT categoria FROM categoria WHERE tipo <> 'R' ORDER BY categoria";
        break;
    case ListaPadrao::SubcategoriasReceber:
        sql = "SELECT DISTINCT subcategoria FROM categoria WHERE tipo <> 'P' ORDER BY subcategoria";
        break;
    case ListaPadrao::SubcategoriasPagar:
        sql = "SELECT DISTINCT subcategoria FROM categoria WHERE tipo <> 'R' ORDER BY subcategoria";
        break;
    case ListaPadrao::Documentos: sql = "SELECT DISTINCT documento FROM documento ORDER BY documento"; break;
    }
    QStringList r;
    db::Recordset rs = c.open(QString::fromLatin1(sql), db::Params());
    for (; !rs.Eof(); rs.MoveNext()) r << texto(rs.value(0));
    return r;
}

QStringList subcategorias_de(const db::Connection& c, const QString& categoria) {
    QStringList r;
    // No category chosen means an empty list, without a query.
    if (categoria.isEmpty()) return r;
    db::Recordset rs =
        c.open(QStringLiteral("SELECT DISTINCT SubCategoria FROM categoria WHERE Categoria = ?"), {categoria});
    for (; !rs.Eof(); rs.MoveNext()) r << texto(rs.value(0));
    rs.Close();
    return r;
}

// Accepts only an existing, executable regular file. The blank test comes first because an empty
// path names no program; a folder is refused by isFile even when its execute bit is set.
bool monitor_valido(const QString& caminho) {
    if (caminho.trimmed().isEmpty()) return false;
    const QFileInfo fi(caminho);
    return fi.exists() && fi.isFile() && fi.isExecutable();
}

// ------------------------------------------------------------- the reader

namespace {

PadroesLancamento padroes_de(const db::Recordset& rs, const ColunasPadroes& cols) {
    PadroesLancamento p;
    p.caixa = rs.text(QString::fromLatin1(cols.caixa));
    p.categoria = rs.text(QString::fromLatin1(cols.categoria));
    p.subcategoria = rs.text(QString::fromLatin1(cols.subcategoria));
    p.origem = rs.text(QString::fromLatin1(cols.origem));
    p.documento = rs.text(QString::fromLatin1(cols.documento));
    return p;
}

} // namespace

// The document is not among the required fields, in line with resolve_padroes, where it may be
// optional. Blanks count as filled here, since nothing is trimmed.
bool padroes_receber_completos(const Preferencias& p) {
    return !p.receber.origem.isEmpty() && !p.receber.categoria.isEmpty() && !p.receber.subcategoria.isEmpty() &&
           !p.receber.caixa.isEmpty();
}

Preferencias le_preferencias(const db::Connection& c) {
    Preferencias p;
    // The lowest id comes first, so this is the row id_linha finds and the saves write to. On an
    // empty table the default Preferencias is returned and no row is created.
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM preferencia ORDER BY id_preferencia LIMIT 1"));
    if (rs.Eof()) return p;
    auto t = [&rs](const char* coluna) { return rs.text(QString::fromLatin1(coluna)); };
    auto n = [&rs](const char* coluna) { return rs.integer(QString::fromLatin1(coluna)); };
    auto d = [&rs](const char* coluna) { return rs.number(QString::fromLatin1(coluna)); };
    auto s = [&rs](const char* coluna) { return db::sim(rs.value(QString::fromLatin1(coluna))); };
    p.id = rs.integer(kId);
    p.receber = padroes_de(rs, kReceber);
    p.pagar = padroes_de(rs, kPagar);
    p.crt_emitente = t("CRT_EMITENTE");
    p.n_produtos = n("N_PRODUTOS");
    // Fills the array in enum order, so position i belongs to the counter whose value is i, as the
    // comparison in grava_gerais_de expects.
    for (int i = 0; i < kNumContadores; ++i) p.contadores[i] = rs.integer(coluna(static_cast<Contador>(i)));
    p.ocorrencia = n("OCORRENCIA");
    p.tipo_balcao = t("TIPO_BALCAO");
    p.bematech = s("BEMATECh");
    p.frase_bematech = t("frase_BEMATECh");
    p.desconto = s("desconto");
    p.gerarconta = s("gerarconta");
    // A reference, so the assignments below fill p.empresa in place.
    DadosEmpresa& e = p.empresa;
    e.razao = t("RAZAO");
    e.fantasia = t("FANTASIA");
    e.cnpj = t("CNPJ");
    e.inscricao_estadual = t("INSCRICAO_ESTADUAL");
    e.endereco = t("ENDERECO");
    e.numero = t("NUMERO");
    e.complemento = t("COMPLEMENTO");
    e.bairro = t("BAIRRO");
    e.cidade = t("CIDADE");
    e.estado = t("ESTADO");
    e.cep = t("CEP");
    e.fone = t("FONE");
    e.codigo_uf = t("CODIGO_UF");
    e.numero_municipio = t("NUMERO_MUNICIPIO");
    e.ambiente = t("AMBIENTE");
    e.pis = d("PIS");
    e.cofins = d("COFINS");
    e.credito_icms = d("credito_icms");
    e.caminho_monitor = t("CAMINHO_NOTA_FISCAL_ELETRONICA_MONITOR");
    return p;
}

} // namespace orv::settings
