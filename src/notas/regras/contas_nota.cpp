/*
 * Reads an invoice's look-ups from the register and turns its six installment slots into finance
 * accounts. A posting takes two calls: prepara_contas_nota or prepara_contas_padroes resolves the
 * keys and reports what is missing, and only a Pronto result carries keys fit for
 * grava_contas_nota. That one goes through grava_parcelas_contas_nota, which opens the
 * transaction, checks the count of accounts the person saw, parses the slots and hands each to a
 * callback that writes it. The callback is what lets receivables and payables share the same path.
 */
#include "notas/regras/contas_nota.h"

#include <stdexcept>
#include "finance/regras/caixas.h"
#include "finance/regras/categorias.h"
#include "finance/regras/contas.h"
#include "finance/regras/documentos.h"
#include "finance/regras/receber.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "registers/regras/companhias.h"
#include "settings/regras/preferencias.h"
#include "notas/regras/chaves.h"

namespace orv::notas {

namespace {

const char* const kNotaLetras[6] = {"A", "B", "C", "D", "E", "F"};

// Nullopt means no row matched; a row whose column is Null still answers, as an empty text, so
// callers can tell the two apart.
std::optional<QString> notavenda_primeiro(const db::Connection& c, const QString& sql, const QString& valor) {
    db::Recordset rs = c.open(sql, {valor});
    if (rs.Eof()) return std::nullopt;
    return rs.value(0).toString();
}

} // namespace

NaturezasNota naturezas_nota(const db::Connection& c) {
    NaturezasNota n;
    db::Recordset rs = c.open(QStringLiteral(
        "SELECT NATUREZA, cfop FROM NATUREZA WHERE COALESCE(cfop, '') <> '' ORDER BY NATUREZA"));
    for (; !rs.Eof(); rs.MoveNext()) {
        // Both lists grow in the same pass, so index i of one belongs to index i of the other;
        // skipping a row must skip it in both.
        n.naturezas << rs.value(0).toString();
        n.cfops << rs.value(1).toString();
    }
    return n;
}

// Several rows may share a nature: the order by ID_natureza makes the lowest key answer each time.
// The text is compared as given, without trimming.
std::optional<QString> cfop_natureza_nota(const db::Connection& c, const QString& natureza) {
    return notavenda_primeiro(c, QStringLiteral("SELECT cfop FROM NATUREZA WHERE NATUREZA = ? ORDER BY ID_natureza"),
                              natureza);
}

// Different natures may share a CFOP, so going from nature to CFOP and back can end on another
// nature, the one with the lowest key.
std::optional<QString> natureza_cfop_nota(const db::Connection& c, const QString& cfop) {
    return notavenda_primeiro(c, QStringLiteral("SELECT NATUREZA FROM NATUREZA WHERE cfop = ? ORDER BY ID_natureza"),
                              cfop);
}

double soma_receber_pedido(const db::Connection& c, const QString& pedido) {
    return finance::total_contas_pedido(c, finance::TipoConta::Receber, pedido);
}

PreparoContasNota prepara_contas_nota(const db::Connection& c, const QString& cliente, const QString& origem) {
    return prepara_contas_padroes(c, settings::le_preferencias(c).receber, cliente, origem);
}

QString mensagem_contas_nota(SituacaoContasNota s) {
    switch (s) {
    case SituacaoContasNota::CaixaNaoCadastrado:
        return QStringLiteral("Caixa não cadastrado. Verificar informação em Preferências.");
    case SituacaoContasNota::CompanhiaNaoCadastrada:
        return QStringLiteral("Companhia não cadastrada. Verificar no pedido.");
    case SituacaoContasNota::OrigemNaoCadastrada:
        return QStringLiteral("Origem não cadastrada. Verificar no pedido.");
    case SituacaoContasNota::CategoriaNaoCadastrada:
        return QStringLiteral("Categoria não cadastrada. Verificar informação em Preferências. ");
    case SituacaoContasNota::DocumentoNaoCadastrado:
        return QStringLiteral("Documento não cadastrado. Verificar informação em Preferências.");
    case SituacaoContasNota::Pronto:
    case SituacaoContasNota::SemPadroes:
        break;
    }
    return {};
}

// Each failure returns a fresh result with all keys at 0, so half-resolved keys never reach the
// caller. The order of the look-ups decides which message appears when several keys are missing.
PreparoContasNota prepara_contas_padroes(const db::Connection& c, const settings::PadroesLancamento& p,
                                         const QString& cliente, const QString& origem) {
    PreparoContasNota r;
    // p.origem is left out of this test because it is only a fallback: its absence matters only
    // when the document's own origin finds no company.
    if (p.caixa.trimmed().isEmpty() || p.categoria.trimmed().isEmpty() || p.subcategoria.trimmed().isEmpty() ||
        p.documento.trimmed().isEmpty()) {
        r.situacao = SituacaoContasNota::SemPadroes;
        return r;
    }
    const auto caixa = finance::cod_caixa(c, p.caixa);
    if (!caixa) return {SituacaoContasNota::CaixaNaoCadastrado, {}};
    r.chaves.cod_caixa = *caixa;
    const auto comp = registers::companhia_com_codigo(c, cliente);
    if (!comp) return {SituacaoContasNota::CompanhiaNaoCadastrada, {}};
    r.chaves.cod_comp = *comp;
    // An empty origem skips the query, and an unknown one answers nullopt; both then try the
    // default. With origem "" and p.origem " 12 ", the code looked up is "12".
    std::optional<qint64> orig = origem.isEmpty() ? std::nullopt : registers::companhia_com_codigo(c, origem);
    if (!orig && !p.origem.trimmed().isEmpty()) orig = registers::companhia_com_codigo(c, p.origem.trimmed());
    if (!orig) return {SituacaoContasNota::OrigemNaoCadastrada, {}};
    r.chaves.cod_origem = *orig;
    const auto categ = finance::cod_categoria(c, p.categoria, p.subcategoria);
    if (!categ) return {SituacaoContasNota::CategoriaNaoCadastrada, {}};
    r.chaves.cod_categ = *categ;
    const auto doc = finance::cod_documento(c, p.documento);
    if (!doc) return {SituacaoContasNota::DocumentoNaoCadastrado, {}};
    r.chaves.cod_documento = *doc;
    return r;
}

QList<ParcelaContaNota> parcelas_contas_nota(const ContasNota& d) {
    QList<ParcelaContaNota> r;
    for (int i = 0; i < 6; ++i) {
        const QDate venc = texto::le_data(d.datas[size_t(i)]);
        // A date text still holding an underscore counts as unfilled, even if le_data made a date
        // of it. The amount of a skipped slot is never read, so bad text there does no harm.
        if (!venc.isValid() || d.datas[size_t(i)].contains(QLatin1Char('_'))) continue;
        bool ok = false;
        const double valor = texto::parseNumeroBr(d.valores[size_t(i)], &ok);
        if (!ok) throw std::invalid_argument("O valor da prestação deve ser numérico.");
        ParcelaContaNota p;
        p.indice = i;
        p.vencimento = venc;
        p.valor = valor;
        // The letter follows the slot, not the count of accounts: nota "123" with only slots 0 and
        // 2 dated gives "123- A" and "123- C".
        p.ndoc = d.nota + QStringLiteral("- ") + QString::fromLatin1(kNotaLetras[i]);
        p.extenso = d.extenso ? d.extenso(texto::formata(valor, QStringLiteral("#,###.00"))).left(149) : QString();
        r << p;
    }
    return r;
}

QString mensagem_contas_alteradas(bool receber) {
    return QStringLiteral("As contas a %1 desse pedido foram alteradas em outra estação depois da pergunta: nenhuma "
                          "conta foi lançada. Confira e confirme novamente.")
        .arg(receber ? QStringLiteral("receber") : QStringLiteral("pagar"));
}

int grava_parcelas_contas_nota(db::Connection& c, const ContasNota& d, bool receber,
                               const std::function<void(const ParcelaContaNota&)>& inclui) {
    db::Transaction t(c, notas::chave_linhas_nota);
    // Counted inside the transaction, so that check and posting belong together. A stored 0 is
    // still checked: 0 seen and 1 found throws; only an unset value skips the test.
    if (d.contas_vistas &&
        finance::contas_pedido(c, receber ? finance::TipoConta::Receber : finance::TipoConta::Pagar, d.pedido).size() !=
            *d.contas_vistas)
        throw std::invalid_argument(mensagem_contas_alteradas(receber).toStdString());
    // The whole list is parsed before the first inclui, so a bad amount in the last slot throws
    // before any account is written.
    const QList<ParcelaContaNota> parcelas = parcelas_contas_nota(d);
    for (const ParcelaContaNota& p : parcelas) inclui(p);
    t.commit();
    return int(parcelas.size());
}

int grava_contas_nota(db::Connection& c, const ChavesContasNota& k, const ContasNota& d) {
    // Slot 0 passes false for com_nota, so its account goes without invoice number and total.
    // Seller and commission are set here because conta_parcela_nota also serves payables.
    return grava_parcelas_contas_nota(c, d, true, [&](const ParcelaContaNota& p) {
        auto r = conta_parcela_nota<finance::ReceberGerado>(k, d, p, p.indice > 0);
        r.vendedor = d.vendedor;
        r.comissao = d.comissao;
        finance::inclui_receber_gerado(c, r);
    });
}

bool cliente_nota_existe(const db::Connection& c, const QString& codigo) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM companhia WHERE CODIGO = ?"), {codigo}).toInt() > 0;
}

} // namespace orv::notas
