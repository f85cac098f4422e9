/*
 * Splits an amount into rows of a per-user work table and turns those rows into payable or
 * receivable accounts. grava_parcelas replaces the rows, and lanca_parcelas later reads them back
 * in ID_CONTA order, resolves their names to keys, applies the card and cash-register rules and
 * hands each one to insere_conta. lanca_conta reaches the same insert with a single account whose
 * keys the caller already holds, so both postings fill the columns by the same rules. Posting
 * leaves the work table as it was: until esvazia_parcelas or a new split runs, a second posting
 * would write the same rows again.
 */
#include "finance/regras/lancamento_parcelas.h"
#include "finance/regras/cartoes.h"

#include "finance/regras/fechamentos.h"


#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

namespace {

// Money as a Currency column keeps it: four decimals.
double moeda_conta(double v) {
    return texto::arredonda_casas(v, 4);
}

// Folds "no row" and "a NULL value" into nullopt, so that a caller can tell a missing name from a
// key whose number happens to be 0.
std::optional<qint64> chave_lida_conta(const db::Connection& c, const QString& sql, const db::Params& params) {
    const QVariant v = c.scalar(sql, params);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

// One account row as both postings write it.
struct LinhaConta {
    QDate vencimento;
    // Parts from base_comissao_valor as soon as a card discount applies; the commission keeps to
    // the amount before it.
    double valor = 0;                    // Valor (after a card discount)
    std::optional<double> valor_original;  // receivables only
    std::optional<QString> cartao;       // CARTAO_REC, receivables only
    double base_comissao_valor = 0;      // the amount the commission is worked on
    QString ndoc, pedido, obs;
    int status = 1;
    // A key left at 0 means "none": insere_conta then leaves its column out of the insert instead
    // of writing 0.
    qint64 cod_caixa = 0, cod_categ = 0, cod_documento = 0;
    std::optional<QDate> recebimento;
};

// Collects column names and values side by side, so an optional column is either in both lists or
// in neither. It opens no transaction; the caller must hold one and commit it.
qint64 insere_conta(db::Connection& c, const Lancamento& l, const LinhaConta& d) {
    QStringList colunas;
    db::Params valores;
    auto poe = [&](const char* coluna, const QVariant& valor) {
        colunas << QString::fromLatin1(coluna);
        valores << valor;
    };
    poe("Vencimento", d.vencimento);
    poe("Cod_Comp", l.cod_comp);
    poe("emissao", l.emissao);
    poe("Valor", moeda_conta(d.valor));
    if (!l.pagar && l.comissao && !l.comissao->vendedor.isEmpty()) {
        poe("VENDEDOR_VENDA", l.comissao->vendedor);
        poe("COMISSAO", l.comissao->taxa);
        // Base and rate are both percentages, hence the two divisions by 100. With base 50, taxa 5
        // and an amount of 1000 the commission is 50 / 100 x 1000 x 5 / 100 = 25.
        poe("VALORCOMISSAO", moeda_conta(l.comissao->base / 100.0 * d.base_comissao_valor * l.comissao->taxa / 100.0));
        poe("base_comissao", l.comissao->base);
    }
    if (!l.pagar) {
        if (d.valor_original) poe("VALOR_ORIGINAL", moeda_conta(*d.valor_original));
        if (d.cartao) poe("CARTAO_REC", *d.cartao);
    }
    // The words are made from the same rounded amount that goes into Valor, so figure and words
    // agree. Without an extenso function the text stays empty.
    const QString texto_valor = texto::formata(moeda_conta(d.valor), QStringLiteral("#,###.00"));
    poe("Extenso", l.extenso ? l.extenso(texto_valor).left(149) : QString());
    poe("NDoc", d.ndoc);
    poe("Num_Cheque", l.num_cheque);
    poe("Pedido", d.pedido.trimmed());
    poe("Cod_Status", d.status);
    poe("lote", QStringLiteral("Sim"));
    poe("obs_conta", d.obs);
    if (d.cod_caixa) poe("Cod_Caixa", d.cod_caixa);
    if (d.cod_documento) poe("Documento", d.cod_documento);
    if (l.cod_origem) poe("Cod_Origem", l.cod_origem);
    if (d.cod_categ) poe("Cod_Categ", d.cod_categ);
    // The two tables name the settlement date differently; the column is left out when no date was
    // given.
    if (d.recebimento) poe(l.pagar ? "pagamento" : "Recebimento", *d.recebimento);
    poe("Usuario", l.usuario);
    poe("Data_Usu", l.data_hoje);
    poe("Hora_Usu", l.hora.toString(QStringLiteral("HH:mm:ss")));

    return db::insere_linha(finance::chave_contas,
                            c, l.pagar ? QStringLiteral("pagar") : QStringLiteral("receber"), colunas, valores);
}

// The SubCategoria IS NULL branch is there because = never matches a NULL in SQL: a category
// stored without a subcategory is found when sub is blank. sub is therefore bound twice, once for
// each placeholder.
std::optional<qint64> chave_categoria(const db::Connection& c, const QString& categoria, const QString& sub) {
    return chave_lida_conta(c,
                    QStringLiteral("SELECT Cod_Categ FROM categoria WHERE Categoria = ? "
                                   "AND (SubCategoria = ? OR (SubCategoria IS NULL AND ? = ''))"),
                    {categoria, sub, sub});
}

} // namespace

// ------------------------------------------------------------ work table

QString tabela_contas(const QString& usuario) {
    return db::quoteIdentifier(usuario + QStringLiteral("_CONTAS"));
}

QString consulta_parcelas(const QString& usuario) {
    return QStringLiteral("SELECT ID_CONTA, VENCIMENTO, COMPS, VALOR, DOCUMENTO, CARTAO, NDOC, PEDIDO, "
                          "CATEGORIA, SUBCATEGORIA, OBS FROM %1 ORDER BY ID_CONTA")
        .arg(tabela_contas(usuario));
}

void esvazia_parcelas(db::Connection& c, const QString& usuario) {
    // The name is built before the transaction starts, so a refused login name throws before
    // anything is touched.
    const QString tabela = tabela_contas(usuario);
    db::Transaction t(c, finance::chave_contas);
    c.execute(finance::chave_contas, QStringLiteral("DELETE FROM ") + tabela);
    t.commit();
}

int grava_parcelas(db::Connection& c, const QString& usuario, const DadosParcelas& d,
                   const QList<Parcela>& parcelas) {
    const QString tabela = tabela_contas(usuario);
    db::Transaction t(c, finance::chave_contas);
    // Delete and inserts share the transaction: if one insert fails, the previous split is still
    // there. An empty list of installments simply leaves the table empty.
    c.execute(finance::chave_contas, QStringLiteral("DELETE FROM ") + tabela);
    for (const Parcela& p : parcelas)
        db::insere_linha(finance::chave_contas, c, usuario + QStringLiteral("_CONTAS"),
                         db::Colunas{{QStringLiteral("COMPS"), d.companhia},
                                     {QStringLiteral("VENCIMENTO"), p.vencimento},
                                     {QStringLiteral("DOCUMENTO"), d.documento},
                                     {QStringLiteral("NDOC"), d.ndoc},
                                     {QStringLiteral("PEDIDO"), d.pedido},
                                     {QStringLiteral("CATEGORIA"), d.categoria},
                                     {QStringLiteral("SUBCATEGORIA"), d.subcategoria},
                                     {QStringLiteral("OBS"), d.obs},
                                     {QStringLiteral("CARTAO"), d.cartao},
                                     {QStringLiteral("VALOR"), p.valor}});
    t.commit();
    return int(parcelas.size());
}

// ---------------------------------------------------------------- posting

ResultadoLancamento lanca_parcelas(db::Connection& c, const Lancamento& l) {
    ResultadoLancamento r;
    // The table may belong to a name other than the audit user; l.usuario still signs the accounts
    // and picks the cash register.
    const QString tabela = tabela_contas(l.dono_tabela.isEmpty() ? l.usuario : l.dono_tabela);
    db::Transaction t(c, finance::chave_contas);
    db::Recordset rs = c.open(QStringLiteral("SELECT VENCIMENTO, VALOR, CATEGORIA, SUBCATEGORIA, DOCUMENTO, CARTAO, "
                                             "NDOC, PEDIDO, OBS FROM %1 ORDER BY ID_CONTA")
                                  .arg(tabela));
    // Leaving without a commit is harmless here, as nothing has been written yet.
    if (rs.Eof()) {
        r.situacao = SituacaoLancamento::SemParcelas;
        return r;
    }
    // linha counts from 1 in ID_CONTA order, so the number answered on a stop is the row's
    // position in the grid, not its ID_CONTA.
    for (int linha = 1; !rs.Eof(); rs.MoveNext(), ++linha) {
        // Names typed into the grid's cells are taken without the blanks around them.
        const QString categoria = rs.text(QStringLiteral("CATEGORIA")).trimmed();
        const QString sub = rs.text(QStringLiteral("SUBCATEGORIA")).trimmed();
        const auto cod_categ = chave_categoria(c, categoria, sub);
        if (!cod_categ) {
            r.situacao = SituacaoLancamento::CategoriaNaoCadastrada;
            r.linha = linha;
            r.nome = sub.isEmpty() ? categoria : categoria + QStringLiteral(" / ") + sub;
            // Rows before this one were already inserted and counted; the count goes back to 0
            // because the rollback takes them away.
            r.contas = 0;
            return r;   // the transaction rolls back
        }
        const QString documento = rs.text(QStringLiteral("DOCUMENTO")).trimmed();
        // In a counter sale the document is the kind the cash register counts it under.
        FormaCaixa forma = forma_caixa_do_documento(documento);
        const auto cod_documento =
            chave_lida_conta(c, QStringLiteral("SELECT Cod_Documento FROM documento WHERE Documento = ?"), {documento});
        if (!cod_documento) {
            r.situacao = SituacaoLancamento::DocumentoNaoCadastrado;
            r.linha = linha;
            r.nome = documento;
            r.contas = 0;
            return r;
        }

        LinhaConta d;
        d.vencimento = rs.value(QStringLiteral("VENCIMENTO")).toDate();
        const double valor = rs.number(QStringLiteral("VALOR"));
        d.valor = valor;
        d.base_comissao_valor = valor;
        d.ndoc = rs.text(QStringLiteral("NDOC"));
        d.pedido = rs.text(QStringLiteral("PEDIDO"));
        d.obs = rs.text(QStringLiteral("OBS"));
        d.cod_categ = *cod_categ;
        d.cod_documento = *cod_documento;
        d.cod_caixa = l.cod_caixa;
        d.recebimento = l.recebimento;
        // These are the open states, 2 for a payable and 1 for a receivable; only the counter
        // sale's cash case below changes them.
        d.status = l.pagar ? 2 : 1;
        if (!l.pagar) {
            const QString cartao = rs.text(QStringLiteral("CARTAO")).trimmed();
            d.valor_original = valor;
            d.cartao = cartao;
            // A CARTAO text that matches no card is no error: the receivable keeps its full amount
            // and the posting's cash account.
            if (const auto card = le_cartao(c, cartao)) {
                // A row of 200 with a card discount of 2.5 is posted at 200 x 0.975 = 195, while
                // VALOR_ORIGINAL and the commission base stay at 200.
                d.valor = moeda_conta(valor * (1.0 - card->desconto / 100.0));
                // A card document paid with a credit card counts as a credit-card sale.
                if (forma == FormaCaixa::CartaoDebito && card->credito) forma = FormaCaixa::CartaoCredito;
                // The card's cash account receives this installment only.
                if (const auto cx = chave_lida_conta(c, QStringLiteral("SELECT Cod_Caixa FROM caixa WHERE Caixa = ?"),
                                             {card->caixa}))
                    d.cod_caixa = *cx;
            }
            // Cash is in hand at the moment of the sale, so today's date replaces any receipt date
            // given with the posting.
            if (l.balcao && forma == FormaCaixa::Dinheiro) {
                d.status = 3;
                d.recebimento = l.data_hoje;
            }
        }
        insere_conta(c, l, d);
        ++r.contas;
        // The register is credited with d.valor, after the card discount, under the kind as
        // corrected above. An answer of 0 stops everything, including the accounts and totals of
        // earlier rows.
        if (l.balcao && soma_venda_caixa(c, l.usuario, forma, d.valor) == 0) {
            r.situacao = SituacaoLancamento::CaixaFechado;
            r.contas = 0;
            return r;   // the transaction rolls back
        }
    }
    t.commit();
    return r;
}

// Takes no part in card discounts or cash-register totals, and a date in l.recebimento is stored
// without changing the open state. cod_categ and cod_documento are not looked up here; a 0 leaves
// the column out.
qint64 lanca_conta(db::Connection& c, const Lancamento& l, const ContaAvulsa& conta) {
    LinhaConta d;
    d.vencimento = conta.vencimento;
    d.valor = conta.valor;
    d.base_comissao_valor = conta.valor;
    if (!l.pagar) d.valor_original = conta.valor;
    d.ndoc = conta.ndoc;
    d.pedido = conta.pedido;
    d.obs = conta.obs;
    d.status = l.pagar ? 2 : 1;
    d.cod_caixa = l.cod_caixa;
    d.cod_categ = conta.cod_categ;
    d.cod_documento = conta.cod_documento;
    d.recebimento = l.recebimento;
    db::Transaction t(c, finance::chave_contas);
    const qint64 id = insere_conta(c, l, d);
    t.commit();
    return id;
}

// Names the table unquoted, as grava_parcelas does for its inserts, whereas the SQL texts above
// use the quoted form from tabela_contas.
db::ConcessaoDono edicao_parcelas_em_grade(const QString& usuario) {
    return db::ConcessaoDono(usuario + QStringLiteral("_CONTAS"), chave_contas);
}

} // namespace orv::finance
