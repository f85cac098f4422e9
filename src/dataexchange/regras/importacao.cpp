/*
 * Imports an older Jet database into contas: the file is first copied to a temporary SQLite
 * database, then every step runs inside one transaction on contas. For each step copia_tabela
 * walks one source table, a field map turns the row into a record or a column list, and a function
 * of the module that owns the target writes it. Names on the accounts become keys through
 * ResolvedorChaves and companhia_importada, so the registers must be imported before the accounts.
 * A refused row throws std::runtime_error, which leaves the run before its commit. mensagem_falha
 * turns such an exception into the text to show.
 */
#include "dataexchange/regras/importacao.h"
#include <QDir>
#include <QTemporaryDir>
#include <QTime>
#include <cmath>
#include "finance/regras/documentos.h"
#include "platform/db/connection.h"
#include "platform/db/jet.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "notas/regras/numero_nota.h"
#include "purchases/regras/compra.h"
#include "quotations/regras/orcamento.h"
#include "sales/regras/venda.h"
#include "stock_ledger/regras/linhas_movimento.h"
#include "dataexchange/regras/chaves.h"

namespace orv::dataexchange {

namespace importacao_detalhe {

QString texto(const db::Recordset& r, const QString& coluna) { return r.text(coluna); }

// The role markers and the person type: exact after the change to upper case.
bool marca(const db::Recordset& r, const QString& coluna, QChar letra) {
    // The whole text must be the one letter: "f" matches 'F', while "FX" or an empty text does
    // not. Nothing is trimmed here.
    return texto(r, coluna).toUpper() == QString(letra);
}

// A value of the copy read as a date: the copy's "yyyy-MM-dd ..." text or
// "dd/MM/yyyy"; an invalid date when it reads as none.
QDate data_lida(const QVariant& v) {
    // A default QDate is invalid, so callers test isValid() and need no separate Null check.
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) return v.toDate();
    const QString t = v.toString().trimmed();
    // Ten characters cover the date part of both forms and drop a time behind it: "2003-05-07
    // 00:00:00" reads as ISO, while "07/05/2003 10:00" fails there and is read by the second form
    // as 7 May.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

// The readings of the line maps: a text trimmed (Null: empty), a number
// (Null: 0), a value as it is (Null: 0).
struct Leitor {
    // A reference, not a copy: the readings come from the row the recordset stands on, and the
    // recordset must outlive the reader.
    const db::Recordset& r;
    QString aparado(const char* coluna) const { return r.text(QString::fromLatin1(coluna)).trimmed(); }
    double numero(const char* coluna) const { return r.number(QString::fromLatin1(coluna)); }
    QVariant valor(const char* coluna) const {
        // Keeps the value in the type the copy gives it, unlike numero, which converts. Null alone
        // is replaced; an empty or odd text passes through as it is.
        const QVariant v = r.value(QString::fromLatin1(coluna));
        return v.isNull() ? QVariant(0) : v;
    }
};

// A value the older database may leave empty: nullopt for Null (the copy
// keeps an empty text as Null too).
std::optional<QString> texto_ou_vazio(const db::Recordset& r, const QString& coluna) {
    if (r.isNull(coluna)) return std::nullopt;
    return r.text(coluna);
}
// Keeps a missing amount apart from a real 0, which r.number alone would merge.
std::optional<double> numero_ou_vazio(const db::Recordset& r, const QString& coluna) {
    if (r.isNull(coluna)) return std::nullopt;
    return r.number(coluna);
}

// Replaces one character by one, so the length stays: "D'AVILA" becomes "D AVILA".
QString sem_apostrofo(QString s) { return s.replace(QLatin1Char('\''), QLatin1Char(' ')); }

// Reads one of the three address blocks of a company row, whose columns differ by their suffix:
// none, "_C" or "_E". `fone` is a pattern filled with 1 and 2 before the suffix is added: "tel_%1"
// with no suffix reads tel_1, "tel%1" with "_C" reads tel1_C. The street number is not read here,
// since companhia_de sets it for the main block alone.
registers::EnderecoCompanhia bloco(const db::Recordset& r, const QString& sufixo, const QString& fone) {
    registers::EnderecoCompanhia e;
    e.endereco = texto(r, QStringLiteral("ENDE") + sufixo);
    e.bairro = texto(r, QStringLiteral("Bairro") + sufixo);
    e.cidade = texto(r, QStringLiteral("Cidade") + sufixo);
    e.estado = texto(r, QStringLiteral("Estado") + sufixo);
    e.cep = texto(r, QStringLiteral("Cep") + sufixo);
    e.contato = texto(r, QStringLiteral("Contato") + sufixo);
    e.cargo = texto(r, QStringLiteral("Cargo") + sufixo);
    e.ddd = texto(r, QStringLiteral("DDD") + sufixo);
    e.fone1 = texto(r, fone.arg(1) + sufixo);
    e.fone2 = texto(r, fone.arg(2) + sufixo);
    e.fax = texto(r, QStringLiteral("Fax") + sufixo);
    return e;
}

// One step over a source table: counts its rows (0 taken as 1) and reports
// the progress after each row.
struct Passo {
    const ContextoImportacao& ctx;
    int numero;
    // One row's share in percent, fixed before the walk starts: 8 rows give 12.5 each. An empty
    // table gives 100 instead of a division by zero.
    double incremento;
    double percentual = 0;
    int linhas = 0;
    Passo(const ContextoImportacao& c, int n, const db::Recordset& origem)
        : ctx(c), numero(n), incremento(100.0 / std::max(1, origem.RecordCount())) {}
    // After a row is written; a step that sets the caption gives its fixed
    // text and the row's value.
    void linha(std::optional<QString> fixo = std::nullopt, const QString& valor = {}) {
        // The sum of rounded shares may end slightly off 100, which is why fim() reports an exact
        // 100 of its own.
        percentual += incremento;
        ++linhas;
        // The purchase-order step shows the rows written so far, the
        // movement step its caption with two blanks after the word.
        QString legenda = fixo ? legenda_importacao(numero == 11 ? linhas : percentual, *fixo, valor) : QString();
        // Goes in right behind the ten letters of the word, ahead of the blank already there: 25.7
        // percent gives "Importacao  25    movimento  " and then the row's ref.
        if (numero == 14 && fixo) legenda.insert(QStringLiteral("Importacao").size(), QLatin1Char(' '));
        // The callback is optional; without one the import runs the same and reports nothing. The
        // last field stays false until the step ends.
        if (ctx.progresso) ctx.progresso(Progresso{numero, percentual, legenda, false});
    }
    // Ends the step even when its table was empty and linha() was never called, so a listener
    // still sees 100 percent and the finished flag.
    void fim() {
        if (ctx.progresso) ctx.progresso(Progresso{numero, 100, QString(), true});
    }
};

// One step: every row of the source table `tabela`, in the order the copy
// gives them, handed to `grava`; after each row the progress (and, when the
// step has a caption text `fixo`, the caption with the row's `coluna`).
void copia_tabela(const db::Connection& copia, const ContextoImportacao& ctx, int numero, const QString& tabela,
                  std::optional<QString> fixo, const QString& coluna, const std::function<void(const db::Recordset&)>& grava) {
    // `tabela` goes into the SQL as it stands, which lets the quotation step pass a WHERE clause
    // along with the name. For that reason it must stay a fixed text of this code and never hold
    // data.
    db::Recordset r = copia.open(QStringLiteral("SELECT * FROM ") + tabela);
    Passo p(ctx, numero, r);
    // The loop alone moves the recordset; `grava` just reads the current row. Progress follows the
    // write, so a row whose write throws is not reported.
    for (; !r.Eof(); r.MoveNext()) {
        grava(r);
        p.linha(fixo, fixo && !coluna.isEmpty() ? texto(r, coluna) : QString());
    }
    p.fim();
}

// The text travels as UTF-8 inside the exception, and mensagem_falha decodes it the same way.
// [[noreturn]] matters to the callers: the switch over the seller results relies on it not to run
// on into the next case.
[[noreturn]] void recusa(const QString& mensagem) { throw std::runtime_error(mensagem.toStdString()); }

// Steps 1 to 3: companies, categories and the caixa records. They run first because the account
// rows of steps 4 and 5 name them and look up their keys. A record that is already there stops the
// import instead of being merged.
void importa_cadastros(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx) {
    // The clock is read again for each row, but the day is the one of the context, so a run that
    // passes midnight keeps a single date.
    const auto agora = [&ctx] { return std::make_tuple(ctx.usuario, ctx.data_hoje, QTime::currentTime()); };
    copia_tabela(copia, ctx, 1, QStringLiteral("companhias"), QStringLiteral(" %    id"), QStringLiteral("cia"),
                 [&](const db::Recordset& r) {
                     const registers::Companhia d = companhia_de(r);
                     const auto [u, dia, hora] = agora();
                     // A duplicate may be a company that contas already had or a second source row
                     // with the same code; both end the run with the code in the message.
                     if (registers::grava_companhia(contas, std::nullopt, d, {u, dia, hora}).situacao ==
                         registers::SituacaoGravacao::CodigoDuplicado)
                         recusa(QStringLiteral("A companhia %1 já está cadastrada").arg(d.codigo));
                 });
    // No caption text is given here, so progress of this step arrives with an empty caption.
    copia_tabela(copia, ctx, 2, QStringLiteral("categoria"), std::nullopt, {}, [&](const db::Recordset& r) {
        const finance::Categoria d = categoria_de(r);
        const auto [u, dia, hora] = agora();
        if (!finance::importa_categoria(contas, d, {u, dia, hora}))
            recusa(QStringLiteral("A categoria %1 / %2 já está cadastrada").arg(d.categoria, d.subcategoria));
    });
    copia_tabela(copia, ctx, 3, QStringLiteral("inicaixa"), std::nullopt, {}, [&](const db::Recordset& r) {
        const finance::CaixaAntiga d = caixa_de(r);
        if (!finance::importa_caixa(contas, d)) recusa(QStringLiteral("O caixa %1 já está cadastrado").arg(d.nome));
    });
}

// Steps 4 and 5 share this body; `tipo` picks the source table, the settlement column, the status
// numbers and the default caixa. `chaves` belongs to the caller and serves both steps, so the last
// category found among the payables is still the fallback when the receivables begin.
void importa_contas(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx,
                    settings::TipoConta tipo, ResolvedorChaves& chaves) {
    const bool pagar = tipo == settings::TipoConta::Pagar;
    copia_tabela(copia, ctx, pagar ? 4 : 5, pagar ? QStringLiteral("pagar") : QStringLiteral("RECEBER"),
                 QStringLiteral(" %    emissao "), QStringLiteral("EMISSAO"), [&](const db::Recordset& r) {
                     const ContaImportada d = conta_de(r, tipo);
                     // One reading of the clock feeds both stamps, so a company registered because
                     // of this row carries the same time as the account.
                     const finance::CarimboConta k{ctx.usuario, ctx.data_hoje, QTime::currentTime()};
                     const registers::CarimboCompanhia kc{k.usuario, k.data, k.hora};
                     // Every name is resolved, and a missing company
                     // registered, also for a row that is then not written.
                     const qint64 cod_comp = companhia_importada(contas, d.companhia, kc);
                     const qint64 cod_origem = companhia_importada(contas, d.origem, kc);
                     // Must run for each row in source order: an unknown category takes the key
                     // found last, so leaving out the call for a skipped row would change the
                     // category of the rows after it.
                     const qint64 cod_categ = chaves.categoria(d.categoria, d.subcategoria);
                     const qint64 documento = chaves.documento(d.documento);
                     const qint64 cod_caixa = chaves.caixa(d.caixa, tipo);
                     finance::ContaAntiga p;
                     p.vencimento = d.vencimento;
                     p.emissao = d.emissao;
                     p.quitacao = d.quitacao;
                     p.valor = d.valor;
                     p.ndoc = d.ndoc;
                     p.obs_conta = d.obs;
                     p.cod_comp = cod_comp;
                     p.cod_origem = cod_origem;
                     p.cod_categ = cod_categ;
                     p.documento = documento;
                     p.cod_caixa = cod_caixa;
                     // Stays without a value when the status word of the source is not in the
                     // table of status_importado.
                     p.cod_status = d.status;
                     // A payable is written with or without a due date; a receivable whose due
                     // date is missing is left out, though its names were already resolved above.
                     if (pagar) finance::importa_pagar(contas, p, k);
                     else if (!d.sem_vencimento) finance::importa_receber(contas, p, k);
                 });
}

// Steps 6 and 7. The families go in ahead of the products that name them. Each product is joined
// with its row of the copy's saldo table, because the stock figures are not on the product row
// itself.
void importa_produtos(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx) {
    copia_tabela(copia, ctx, 6, QStringLiteral("FAMILIA"), std::nullopt, {}, [&](const db::Recordset& r) {
        registers::acrescenta_familia_se_falta(contas, familia_de(r));
    });
    copia_tabela(copia, ctx, 7, QStringLiteral("produto"), QStringLiteral("%"), {}, [&](const db::Recordset& r) {
        // Checked before the lookup, since a Null code equals nothing in SQL and would merely look
        // like a product without a balance.
        if (r.isNull(QStringLiteral("codigo"))) recusa(QStringLiteral("Um produto da origem não tem código"));
        const db::Recordset saldo =
            copia.open(QStringLiteral("SELECT * FROM saldo WHERE codigo = ?"), {r.value(QStringLiteral("codigo"))});
        const registers::Produto d = produto_de(r, saldo);
        const registers::GravacaoProduto g = registers::grava_produto(
            contas, std::nullopt, d, {}, {ctx.usuario, ctx.data_hoje, QTime::currentTime()});
        // Unlike a repeated family, a repeated product code ends the import.
        if (g.situacao == registers::SituacaoProduto::CodigoDuplicado)
            recusa(QStringLiteral("O produto %1 já está cadastrado").arg(d.codigo));
    });
}

// Step 8: the bill-of-materials items. The source item has codes only, so both descriptions are
// fetched from the product table of the copy, not from contas.
void importa_listas(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx) {
    const auto descricao = [&copia](const QVariant& codigo) {
        if (codigo.isNull()) recusa(QStringLiteral("Um item de lista de materiais da origem não tem código"));
        return copia.scalar(QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE codigo = ?"), {codigo}).toString();
    };
    copia_tabela(copia, ctx, 8, QStringLiteral("LISTA"), std::nullopt, {}, [&](const db::Recordset& r) {
        registers::ItemLista d = item_lista_de(r);
        // Both lookups come before the write, so an item with a Null code on either side is
        // refused before anything of it is stored.
        d.descricao_composto = descricao(r.value(QStringLiteral("CODIGOP")));
        d.descricao_simples = descricao(r.value(QStringLiteral("CODIGO")));
        // Only std::invalid_argument is caught, to add the two codes that tell which item failed.
        // Other exceptions, database errors among them, pass through unchanged and keep their own
        // type.
        try {
            registers::inclui_item_lista(contas, d);
        } catch (const std::invalid_argument& e) {
            recusa(QStringLiteral("Lista de materiais de %1, item %2: %3").arg(d.composto, d.simples, QString::fromUtf8(e.what())));
        }
    });
}

// The invoice numbers the imported sales-order lines carry, each order's
// once: issued numbers, registered as the order's invoices
// (notas::registra_nota_importada). A number that is no positive whole
// number stays on the lines only.
class NotasImportadas {
public:
    // Takes the mapped line, not the source row, so the key is made of the same trimmed texts the
    // order line was written with. The names are compared with exact case and must match those
    // pedido_de uses; a renamed column there would leave its part of the key empty.
    void linha(const db::Colunas& colunas) {
        QString pedido, companhia, nota;
        for (const auto& [coluna, valor] : colunas) {
            if (coluna == QLatin1String("VENDA")) pedido = valor.toString();
            else if (coluna == QLatin1String("COMPANHIA")) companhia = valor.toString();
            else if (coluna == QLatin1String("NOTA")) nota = valor.toString();
        }
        bool ok = false;
        // Converting to a number also joins spellings: "00123" and "123" on one order are a single
        // invoice. An empty text or "12A" fails and is dropped.
        const qint64 n = nota.trimmed().toLongLong(&ok);
        if (!ok || n <= 0) return;
        const Nota k{pedido, companhia, n};
        // Order, company and number count together, so the ten lines of one invoiced order give
        // one entry, while the same number on two orders gives two.
        if (!m_notas.contains(k)) m_notas << k;
    }
    // To be called once the lines are written; the entries go out in the order they were first
    // seen.
    void registra(db::Connection& c) const {
        for (const Nota& k : m_notas) notas::registra_nota_importada(c, k.nota, k.pedido, k.companhia);
    }

private:
    struct Nota {
        QString pedido, companhia;
        qint64 nota = 0;
        // The contains() test in linha() depends on this comparison of all three fields.
        bool operator==(const Nota&) const = default;
    };
    QList<Nota> m_notas;
};

// Steps 11 and 12: the purchase-order and sales-order lines, each imported
// as pending; the order counter is raised to the highest number imported.
// The sales orders' invoice numbers are registered after their lines.
void importa_pedidos(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx, bool venda) {
    // 0 means that no usable order number has been seen, and then the counter is left alone.
    qint64 maior = 0;
    NotasImportadas notas_importadas;
    copia_tabela(copia, ctx, venda ? 12 : 11, venda ? QStringLiteral("venda") : QStringLiteral("compra"),
                 venda ? QStringLiteral(" %    venda ") : QStringLiteral("     compra "), QStringLiteral("PEDIDO"),
                 [&](const db::Recordset& r) {
                     if (venda) {
                         // The nullptr tells pedido_de that this is a sales order. The mapped line
                         // is kept because it is used twice, for the write and for collecting its
                         // invoice number.
                         const db::Colunas linha = pedido_de(r, nullptr, ctx);
                         sales::importa_linha_venda(contas, linha);
                         notas_importadas.linha(linha);
                     } else {
                         // A purchase line does not carry the family, so it is looked up by
                         // product code in the copy. The pointer passed on is never null, even
                         // when no product matches; that keeps the line a purchase and just leaves
                         // the family columns out.
                         const db::Recordset produto =
                             copia.open(QStringLiteral("SELECT FAMILIA, SUBFAM FROM produto WHERE codigo = ?"),
                                        {r.value(QStringLiteral("codigo"))});
                         purchases::importa_linha_compra(contas, pedido_de(r, &produto, ctx));
                     }
                     bool ok = false;
                     // An order number such as "A-12" is imported like the others but does not
                     // count for the counter.
                     const qint64 n = texto(r, QStringLiteral("PEDIDO")).trimmed().toLongLong(&ok);
                     if (ok) maior = std::max(maior, n);
                 });
    // Orders 980, 1042 and 1007 raise the counter to 1042, so that numbers given out later do not
    // meet an imported order.
    if (maior > 0) settings::eleva_contador(contas, venda ? settings::Contador::Venda : settings::Contador::Compra, maior);
    // For purchase orders the list is empty and this does nothing.
    notas_importadas.registra(contas);
}

// Step 14: the stock-movement lines. The invoice numbers they carry, each
// movement's once, are issued numbers too: registered after the lines as
// the movements' invoices (notas::registra_nota_movimento_importada), so
// that no other document is issued them. A number that is no positive
// whole number stays on the lines only.
void importa_movimentos(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx) {
    // The status is part of the key, so a movement with the same number and company but another
    // status registers its invoice separately.
    struct NotaMovimento {
        QString movimento, companhia, status;
        qint64 nota = 0;
        bool operator==(const NotaMovimento&) const = default;
    };
    QList<NotaMovimento> notas_movimento;
    copia_tabela(copia, ctx, 14, QStringLiteral("movimento"), QStringLiteral("    movimento  "), QStringLiteral("ref"),
                 [&](const db::Recordset& r) {
                     const db::Colunas linha = movimento_de(r, ctx);
                     stock_ledger::inclui_movimento_copiado(contas, linha);
                     NotaMovimento k;
                     QString nota;
                     // In the mapped line the names have shifted: MOVIMENTO holds the source's
                     // VENDA, and status holds the source's MOVIMENTO. The comparison is
                     // case-sensitive, so "status" must stay in lower case as movimento_de writes
                     // it.
                     for (const auto& [coluna, valor] : linha) {
                         if (coluna == QLatin1String("MOVIMENTO")) k.movimento = valor.toString();
                         else if (coluna == QLatin1String("COMPANHIA")) k.companhia = valor.toString();
                         else if (coluna == QLatin1String("status")) k.status = valor.toString();
                         else if (coluna == QLatin1String("NOTA")) nota = valor.toString();
                     }
                     bool ok = false;
                     // A failed conversion gives 0, and a Null invoice arrives here as the text
                     // "0"; the test for a positive number drops both.
                     k.nota = nota.trimmed().toLongLong(&ok);
                     if (ok && k.nota > 0 && !notas_movimento.contains(k)) notas_movimento << k;
                 });
    for (const NotaMovimento& k : notas_movimento)
        notas::registra_nota_movimento_importada(contas, k.nota, k.movimento, k.companhia, k.status);
}

// Step 13: the pending quotation lines; the quotation counter is raised to
// the highest number imported.
void importa_orcamentos(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx) {
    qint64 maior = 0;
    // The filter travels with the table name, so the row count behind the percentage covers the
    // pending rows alone. Quotations in another status are neither imported nor counted for the
    // highest number.
    copia_tabela(copia, ctx, 13, QStringLiteral("orcamento WHERE status = 'PENDENTE' COLLATE ORV_NOCASE"),
                 QStringLiteral(" %    orcamento "), QStringLiteral("ORCAMENTO"), [&](const db::Recordset& r) {
                     const QVariant codigo = r.value(QStringLiteral("codigo"));
                     // When the code has no product the recordset is empty, and orcamento_de
                     // leaves out both family columns.
                     const db::Recordset produto =
                         copia.open(QStringLiteral("SELECT FAMILIA, SUBFAM FROM produto WHERE codigo = ?"), {codigo});
                     quotations::importa_linha_orcamento(contas, orcamento_de(r, produto, ctx));
                     bool ok = false;
                     const qint64 n = texto(r, QStringLiteral("ORCAMENTO")).trimmed().toLongLong(&ok);
                     if (ok) maior = std::max(maior, n);
                 });
    // Same rule as for the orders: without a positive whole number among the rows the counter is
    // not touched.
    if (maior > 0) settings::eleva_contador(contas, settings::Contador::Orcamento, maior);
}

// Steps 9 and 10: sellers and carriers. As with companies, a record that already exists ends the
// run with its code or name in the message.
void importa_vendedores_transportadoras(db::Connection& contas, const db::Connection& copia,
                                        const ContextoImportacao& ctx) {
    copia_tabela(copia, ctx, 9, QStringLiteral("VENDEDOR"), QStringLiteral(" %    VENDEDOR "), QStringLiteral("VENDEDOR"),
                 [&](const db::Recordset& r) {
                     const registers::Vendedor d = vendedor_de(r);
                     // No case after the first needs a break, because recusa does not return. The
                     // two missing-field results share one message, as there may be no code to
                     // name the seller by.
                     switch (registers::inclui_vendedor(contas, d)) {
                     case registers::ResultadoVendedor::Gravado: break;
                     case registers::ResultadoVendedor::Duplicado:
                         recusa(QStringLiteral("O vendedor %1 já está cadastrado").arg(d.codigo));
                     case registers::ResultadoVendedor::FaltaCodigo:
                     case registers::ResultadoVendedor::FaltaNome:
                         recusa(QStringLiteral("Um vendedor da origem não tem código ou nome"));
                     }
                 });
    copia_tabela(copia, ctx, 10, QStringLiteral("TRANSP"), QStringLiteral(" %    TRANSP "), QStringLiteral("TRANSP"),
                 [&](const db::Recordset& r) {
                     const registers::Transportadora d = transportadora_de(r);
                     if (!registers::inclui_transportadora(contas, d))
                         recusa(QStringLiteral("A transportadora %1 já está cadastrada").arg(d.nome));
                 });
}

} // namespace importacao_detalhe

using namespace importacao_detalhe;

// ------------------------------------------------------------ field maps

registers::Companhia companhia_de(const db::Recordset& r) {
    registers::Companhia d;
    d.codigo = texto(r, QStringLiteral("cia"));
    d.razao = texto(r, QStringLiteral("Razao"));
    // A company without a legal name takes its code instead, so the name is empty only if the code
    // is empty too.
    if (d.razao.isEmpty()) d.razao = d.codigo;
    d.cpf = texto(r, QStringLiteral("CPF"));
    d.rg = texto(r, QStringLiteral("RG"));
    // Just the letter F, in either case, gives "1"; any other content, a blank field included,
    // gives "2".
    d.pessoa = marca(r, QStringLiteral("tipo"), QLatin1Char('F')) ? QStringLiteral("1") : QStringLiteral("2");
    d.cnpj = texto(r, QStringLiteral("cgc"));
    d.ie = texto(r, QStringLiteral("INSC_EST"));
    d.regiao = texto(r, QStringLiteral("Regiao"));
    d.segmento = texto(r, QStringLiteral("Segmento"));
    d.obs = texto(r, QStringLiteral("OBS"));
    // Each role has its own column and its own letter, so one company may hold several roles or
    // none.
    d.cliente = marca(r, QStringLiteral("TIPO_CLI"), QLatin1Char('C'));
    d.fornecedor = marca(r, QStringLiteral("TIPO_for"), QLatin1Char('F'));
    d.origem = marca(r, QStringLiteral("TIPO_ori"), QLatin1Char('O'));
    d.vendedor = texto(r, QStringLiteral("REPRESEN"));
    // The main block names its phones tel_1 and tel_2, the other two tel1 and tel2 plus the
    // suffix, hence the different patterns.
    d.principal = bloco(r, QString(), QStringLiteral("tel_%1"));
    d.principal.numero = texto(r, QStringLiteral("numero"));
    d.ibge = texto(r, QStringLiteral("ibge"));
    d.cobranca = bloco(r, QStringLiteral("_C"), QStringLiteral("tel%1"));
    d.entrega = bloco(r, QStringLiteral("_E"), QStringLiteral("tel%1"));
    return d;
}

finance::Categoria categoria_de(const db::Recordset& r) {
    finance::Categoria d;
    d.categoria = texto(r, QStringLiteral("CATEG"));
    if (!r.isNull(QStringLiteral("NOME"))) d.descricao = texto(r, QStringLiteral("NOME"));   // Null stays Null
    // The description doubles as the subcategory, with the category as the fallback: CATEG "LUZ"
    // without a NOME gives the subcategory "LUZ".
    d.subcategoria = d.descricao.isEmpty() ? d.categoria : d.descricao;
    const QString tipo = texto(r, QStringLiteral("TIPO"));
    // Exact case counts here, unlike in marca(): "P" and "R" are kept, while "p", a blank or any
    // other word becomes "A".
    d.tipo = (tipo == QLatin1String("P") || tipo == QLatin1String("R")) ? tipo : QStringLiteral("A");
    return d;
}

finance::CaixaAntiga caixa_de(const db::Recordset& r) {
    finance::CaixaAntiga d;
    // conta_de cuts the caixa name to the same 20 characters. The two cuts must stay equal, or a
    // longer name on an account would no longer find its record.
    d.nome = texto(r, QStringLiteral("CAIXA")).left(20);
    d.descricao = sem_apostrofo(texto(r, QStringLiteral("NOME")));
    d.agencia = sem_apostrofo(texto(r, QStringLiteral("agencia")));
    // Account and balance keep Null apart from an empty text and from 0.
    d.conta = texto_ou_vazio(r, QStringLiteral("Conta"));
    d.saldo = numero_ou_vazio(r, QStringLiteral("SALDO"));
    return d;
}

ContaImportada conta_de(const db::Recordset& r, settings::TipoConta tipo) {
    const auto limpo = [&r](const char* coluna) { return sem_apostrofo(texto(r, QString::fromLatin1(coluna))); };
    const auto data = [&r](const QString& coluna) { return data_lida(r.value(coluna)); };
    ContaImportada d;
    d.categoria = limpo("categ");
    d.subcategoria = limpo("subcateg");
    d.documento = limpo("DOCUMENTO");
    d.companhia = limpo("cia");
    d.origem = limpo("ORIGEM");
    // Cut like the name in caixa_de and, as there, with its apostrophes kept, so that the lookup
    // by name compares equal texts.
    d.caixa = texto(r, QStringLiteral("CAIXA")).left(20);
    d.obs = limpo("obs");
    d.ndoc = texto_ou_vazio(r, QStringLiteral("NDoc"));
    const QVariant vencimento = r.value(QStringLiteral("VENCIMENTO"));
    d.vencimento = data_lida(vencimento);
    // Looks at the raw value, not at the parsed date: a text that is there but reads as no date
    // does not count as missing.
    d.sem_vencimento = vencimento.isNull() || vencimento.toString().isEmpty();
    d.emissao = data(QStringLiteral("EMISSAO"));
    // The settlement date has a different column name in each of the two source tables.
    d.quitacao = data(tipo == settings::TipoConta::Pagar ? QStringLiteral("PAGAMENTO") : QStringLiteral("RECEBIMENTO"));
    d.valor = numero_ou_vazio(r, QStringLiteral("Valor"));
    d.status = status_importado(texto(r, QStringLiteral("STATUS")), tipo);
    return d;
}

// Translates the status word of an account into its number. Open and settled differ by kind, 2 and
// 4 for payables against 1 and 3 for receivables, while 5, 6 and 7 are common to both. "PENDENTE"
// therefore gives 2 on a payable and 1 on a receivable.
std::optional<int> status_importado(const QString& palavra, settings::TipoConta tipo) {
    const int aberta = tipo == settings::TipoConta::Pagar ? 2 : 1;
    const int quitada = tipo == settings::TipoConta::Pagar ? 4 : 3;
    const QString pago = tipo == settings::TipoConta::Pagar ? QStringLiteral("PAGO") : QStringLiteral("RECEBIDO");
    const QString a_quitar = tipo == settings::TipoConta::Pagar ? QStringLiteral("A PAGAR") : QStringLiteral("A RECEBER");
    const std::pair<QString, int> tabela[] = {
        {a_quitar, aberta},        {QStringLiteral("PENDENTE"), aberta},  {QStringLiteral("CANCELADO"), 5},
        {pago, quitada},           {QStringLiteral("TRANSFERÊNCIA"), 6}, {QStringLiteral("TRANSFERENCIA"), 6},
        {QStringLiteral("VINCULADO"), aberta}, {QStringLiteral("ACERTO"), 7}, {QStringLiteral("TRANSF"), 6},
        {QStringLiteral("TRANSF."), 6}};
    // The word must match exactly, case and blanks included. "Pago" has no entry, nor has "PAGO"
    // on a receivable, and both give nullopt.
    for (const auto& [p, s] : tabela)
        if (palavra == p) return s;
    return std::nullopt;
}

qint64 companhia_importada(db::Connection& c, const QString& codigo, const registers::CarimboCompanhia& carimbo) {
    // Blank names all share the one company "Nulo", so an account always has a company name to
    // resolve.
    const QString nome = codigo.trimmed().isEmpty() ? QStringLiteral("Nulo") : codigo.trimmed();
    // The lookup comes first, so a name registered for one row is found again by the next row that
    // carries it.
    if (auto id = registers::companhia_com_codigo(c, nome)) return *id;
    registers::Companhia d;
    d.codigo = nome;
    d.razao = nome;
    d.pessoa = QStringLiteral("2");
    // The same name may stand as company on one row and as origin on another, so the new record
    // gets all three roles at once.
    d.cliente = d.fornecedor = d.origem = true;
    return registers::grava_companhia(c, std::nullopt, d, carimbo).cod_comp;
}

registers::Familia familia_de(const db::Recordset& r) {
    // Filled by position: the family first, then the subfamily.
    return {texto(r, QStringLiteral("FAMILIA")), texto(r, QStringLiteral("SUBFAM"))};
}

registers::Produto produto_de(const db::Recordset& r, const db::Recordset& saldo) {
    registers::Produto d;
    d.codigo = texto(r, QStringLiteral("codigo"));
    d.descricao = texto(r, QStringLiteral("DESCRICAO"));
    d.unidade = texto(r, QStringLiteral("UNIDADE"));
    d.codigofabricante = texto(r, QStringLiteral("FAB"));
    d.marca = texto(r, QStringLiteral("MARCA"));
    d.localizacao = texto(r, QStringLiteral("LOCAL"));
    d.familia = texto(r, QStringLiteral("FAMILIA"));
    d.subfamilia = texto(r, QStringLiteral("SUBFAM"));
    d.preco1 = r.number(QStringLiteral("PRECO1"));
    d.preco2 = r.number(QStringLiteral("PRECO2"));
    d.preco3 = r.number(QStringLiteral("PRECO3"));
    // Any word other than COMPOSTO, in whatever case, makes a simple product.
    d.composto = texto(r, QStringLiteral("NIVEL")).toUpper() == QLatin1String("COMPOSTO");
    // Jet stores a true Yes/No value as -1, so the comparison is with -1; a 1 would read as false.
    d.reducaobasecalc = r.number(QStringLiteral("REDUCAO")) == -1;
    d.custo = r.number(QStringLiteral("CUSTO"));
    // The source row gives one cost, which also becomes the starting average cost.
    d.customedio = d.custo;
    d.classfiscal = texto(r, QStringLiteral("FISCAL"));
    d.classtributaria = texto(r, QStringLiteral("TRIBUTARIA"));
    d.aliquotaipi = r.number(QStringLiteral("IPI"));
    d.aliquotaicms = r.number(QStringLiteral("ICMS"));
    d.peso_l = r.number(QStringLiteral("PESOL"));
    d.peso_b = r.number(QStringLiteral("PESOb"));
    // A product without a balance row keeps the initial values of Produto for these four fields.
    if (!saldo.Eof()) {
        d.saldo = saldo.number(QStringLiteral("saldo"));
        d.disponivel = saldo.number(QStringLiteral("DISPONIVEL"));
        d.pendente_venda = saldo.number(QStringLiteral("QUANT_PV"));
        d.pendente_compra = saldo.number(QStringLiteral("QUANT_PC"));
    }
    return d;
}

registers::ItemLista item_lista_de(const db::Recordset& r) {
    registers::ItemLista d;
    d.composto = texto(r, QStringLiteral("CODIGOP"));
    d.simples = texto(r, QStringLiteral("CODIGO"));
    // Rounds to five decimals: 0.333333333 becomes 33333.3333, then 33333, then 0.33333.
    d.qtde = std::round(r.number(QStringLiteral("QUANTIDADE")) * 100000.0) / 100000.0;
    return d;
}

// Maps one order line for both kinds of order. A null `produto` means a sales line, which gets
// invoice, kind, total with ipi, nature and CFOP as extras; otherwise it is a purchase line, which
// gets the product's family when one was found.
db::Colunas pedido_de(const db::Recordset& r, const db::Recordset* produto, const ContextoImportacao& ctx) {
    const bool venda = produto == nullptr;
    const Leitor l{r};
    db::Colunas m;
    // Appends without looking for an earlier entry, so each column must be put once per line.
    const auto poe = [&m](const char* coluna, const QVariant& v) { m.append({QString::fromLatin1(coluna), v}); };
    poe("STATUS", QStringLiteral("PENDENTE"));
    const QDate entrega = data_lida(r.value(QStringLiteral("DATAENTREGA")));
    // An unreadable delivery date leaves its column out, whereas the order date below falls back
    // to the day of the import.
    if (entrega.isValid()) poe("DATA_ENTREGA", entrega);
    if (venda) poe("NOTA", l.aparado("nota"));
    const QDate data = data_lida(r.value(QStringLiteral("DATAPEDIDO")));
    poe("DATA", data.isValid() ? data : ctx.data_hoje);
    poe(venda ? "VENDA" : "COMPRA", l.aparado("PEDIDO"));
    // Sales orders too keep their company in the source column FORNECEDOR.
    poe("COMPANHIA", l.aparado("FORNECEDOR"));
    if (produto && !produto->Eof()) {
        poe("FAMILIA", produto->text(QStringLiteral("FAMILIA")).trimmed());
        poe("SUBFAMILIA", produto->text(QStringLiteral("SUBFAM")).trimmed());
    }
    poe("PRODUTO", l.aparado("codigo"));
    poe("DESCRICAO", l.aparado("DESCRICAO"));
    poe("observacao", l.aparado("OBS"));
    poe("QTDE", l.valor("QUANTPEDIDO"));
    poe("preco", l.valor("VALOR_UNI"));
    poe("valor", l.valor("VALOR_TOT"));
    // The kind as typed in the older database, blanks around it dropped.
    if (venda) poe("TIPO_PRO", l.aparado("TIPO_PROD").toUpper() == QLatin1String("S") ? "S" : "P");
    poe("unidade", l.aparado("UNIDADE"));
    // These are the numeric readings for the sums below; the columns themselves get the source
    // values through valor(). With a total of 200, ipi 10 and icms 18 the line gets ipi_valor 20,
    // icms_valor 36 and, on a sale, valor_c_ipi 220.
    const double total = l.numero("VALOR_TOT"), ipi = l.numero("ipi"), icms = l.numero("icms");
    poe("ipi", l.valor("ipi"));
    poe("ipi_valor", ipi * total / 100);
    if (venda) poe("valor_c_ipi", total * (1 + ipi / 100));
    poe("icms", l.valor("icms"));
    poe("icms_valor", icms * total / 100);
    poe("Usuario", ctx.usuario);
    poe("Data_Usu", ctx.data_hoje);
    poe("Hora_Usu", QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    if (venda) {
        poe("NATUREZA", l.aparado("OPERACAO"));
        poe("CFOP", l.aparado("CFOP"));
    }
    return m;
}

db::Colunas orcamento_de(const db::Recordset& r, const db::Recordset& produto, const ContextoImportacao& ctx) {
    const Leitor l{r};
    const auto aparado = [&l](const char* c) { return l.aparado(c); };
    const auto numero = [&l](const char* c) { return l.numero(c); };
    const auto valor = [&l](const char* c) { return l.valor(c); };
    db::Colunas m;
    const auto poe = [&m](const char* coluna, const QVariant& v) { m.append({QString::fromLatin1(coluna), v}); };
    poe("status", QStringLiteral("PENDENTE"));
    poe("ORCAMENTO", aparado("ORCAMENTO"));
    poe("COMPANHIA", aparado("CLIENTE"));
    const QDate data = data_lida(r.value(QStringLiteral("DATA")));
    poe("data", data.isValid() ? data : ctx.data_hoje);
    poe("unidade", aparado("UNIDADE"));
    poe("PRODUTO", aparado("codigo"));
    poe("DESCRICAO", aparado("DESCRICAO"));
    if (!produto.Eof()) {
        poe("FAMILIA", produto.text(QStringLiteral("FAMILIA")).trimmed());
        poe("SUBFAMILIA", produto.text(QStringLiteral("SUBFAM")).trimmed());
    }
    const double total = numero("VALOR_TOT"), ipi = numero("ipi"), icms = numero("icms");
    poe("QTDE", valor("QUANT"));
    poe("preco", valor("VALOR_UNI"));
    poe("valor", valor("VALOR_TOT"));
    // A fixed kind: unlike the sales-order map, this one reads none from the source row.
    poe("TIPO_PROD", QStringLiteral("P"));
    poe("iss", valor("iss"));
    poe("ipi", valor("ipi"));
    poe("ipi_valor", ipi * total / 100);
    poe("valor_c_ipi", total * (1 + ipi / 100));
    poe("icms", valor("icms"));
    poe("icms_valor", icms * total / 100);
    // The discount columns start out equal to the plain ones, as for a line without discount:
    // price 50, total 100 and ipi 10 give 50, 100 and 110.
    poe("PRECODESCONTO", valor("VALOR_UNI"));
    poe("VALORCOMDESCONTO", valor("VALOR_TOT"));
    poe("VALORCOMIPIDESCONTO", total * (1 + ipi / 100));
    poe("Usuario", ctx.usuario);
    poe("data_Usu", ctx.data_hoje);
    poe("Hora_Usu", QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    return m;
}

// Maps one stock-movement line. Several names change meaning on the way, so source and target
// columns must be read as pairs and not matched by name.
QList<QPair<QString, QVariant>> movimento_de(const db::Recordset& r, const ContextoImportacao& ctx) {
    const Leitor l{r};
    const auto aparado = [&l](const char* c) { return l.aparado(c); };
    const auto numero = [&l](const char* c) { return l.numero(c); };
    const auto valor = [&l](const char* c) { return l.valor(c); };
    QList<QPair<QString, QVariant>> m;
    const auto poe = [&m](const char* coluna, const QVariant& v) { m.append({QString::fromLatin1(coluna), v}); };
    // The source's MOVIMENTO becomes the status, while its VENDA fills both PEDIDO and MOVIMENTO
    // below.
    poe("status", aparado("MOVIMENTO"));
    poe("PEDIDO", aparado("VENDA"));
    poe("MOVIMENTO", aparado("VENDA"));
    poe("VENDEDOR_VENDA", aparado("REPRESENTANTE"));
    poe("COMPANHIA", aparado("CIA"));
    const QDate data = data_lida(r.value(QStringLiteral("DATA")));
    poe("data", data.isValid() ? data : ctx.data_hoje);
    // A Null invoice is stored as the text "0", which importa_movimentos does not register as an
    // issued number.
    poe("NOTA", r.isNull(QStringLiteral("NOTA")) ? QStringLiteral("0") : aparado("NOTA"));
    poe("PRODUTO", aparado("PRODUTO"));
    poe("DESCRICAO", aparado("DESCRICAO"));
    poe("QTDE", valor("QUANTIDADE"));
    poe("UNIDADE", aparado("UNIDADE"));
    poe("preco", valor("PRECO"));
    poe("valor", valor("VALOR"));
    poe("ipi", valor("ipi"));
    // For a VALOR of 50 and ipi 4 this gives 2, and the next column 52.
    poe("ipi_valor", numero("ipi") * numero("VALOR") / 100);
    poe("valor_c_ipi", numero("VALOR") * (1 + numero("ipi") / 100));
    poe("icms", valor("icms"));
    poe("icms_valor", numero("icms") * numero("VALOR") / 100);
    poe("pesol", valor("PESOL"));
    poe("observacao", aparado("OBS"));
    poe("NATUREZA", aparado("OPERACAO"));
    poe("CFOP", aparado("CFOP"));
    // Inside this loop `l` is the letter and hides the reader of the same name, so the row is read
    // through `r`. The columns run from DATAA to DATAF; a date that is missing or unreadable
    // leaves its column out instead of taking today's.
    for (const char* l : {"A", "B", "C", "D", "E", "F"}) {
        const QString letra = QString::fromLatin1(l);
        const QDate d = data_lida(r.value(QStringLiteral("DATA") + letra));
        if (d.isValid()) m.append({QStringLiteral("DATA") + letra, d});
    }
    for (const char* l : {"A", "B", "C", "D", "E", "F"}) {
        const QString coluna = QStringLiteral("VALOR") + QString::fromLatin1(l);
        bool ok = false;
        const double v = r.value(coluna).toString().trimmed().toDouble(&ok);
        if (ok) m.append({coluna, v});
    }
    poe("OUTRAS_DESPESAS", valor("OUTDESP"));
    poe("FRETE", valor("VFRETE"));
    poe("SEGURO", valor("VSEGURO"));
    // Not the QUANTIDADE of the source, which went to QTDE above: this one comes from QUANTRANSP.
    poe("QUANTIDADE", valor("QUANTRANSP"));
    // These three texts are passed on without the trimming the other texts of the line get.
    poe("MARCA", texto(r, QStringLiteral("MARCA")));
    poe("ESPECIE", texto(r, QStringLiteral("ESPECIE")));
    poe("TIPOFRETE", texto(r, QStringLiteral("FRETECONTA")));
    poe("Usuario", ctx.usuario);
    poe("data_Usu", ctx.data_hoje);
    poe("Hora_Usu", QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    return m;
}

registers::Vendedor vendedor_de(const db::Recordset& r) {
    registers::Vendedor d;
    d.codigo = texto(r, QStringLiteral("CODIGO"));
    d.nome = texto(r, QStringLiteral("VENDEDOR"));
    // A Null commission is read as 0.
    d.comissao = r.number(QStringLiteral("COMISSAO"));
    return d;
}

registers::Transportadora transportadora_de(const db::Recordset& r) {
    registers::Transportadora d;
    d.nome = texto(r, QStringLiteral("TRANSP"));
    d.cnpj = texto(r, QStringLiteral("CGC"));
    d.ie = texto(r, QStringLiteral("IE"));
    d.endereco = texto(r, QStringLiteral("ENDERECO"));
    d.bairro = texto(r, QStringLiteral("BAIRRO"));
    d.cidade = texto(r, QStringLiteral("CIDADE"));
    d.estado = texto(r, QStringLiteral("ESTADO"));
    d.cep = texto(r, QStringLiteral("CEP"));
    d.contato = texto(r, QStringLiteral("CONTATO"));
    d.cargo = texto(r, QStringLiteral("CARGO"));
    d.ddd = texto(r, QStringLiteral("DDD"));
    d.fone1 = texto(r, QStringLiteral("TEL_1"));
    d.fone2 = texto(r, QStringLiteral("TEL_2"));
    d.fax = texto(r, QStringLiteral("FAX"));
    d.email = texto(r, QStringLiteral("EMAIL"));
    return d;
}

// ------------------------------------------------------------ key resolution

qint64 ResolvedorChaves::categoria(const QString& categoria, const QString& subcategoria) {
    // Remembers the last key found, and 0 stands for none yet. Lookups giving 12, nothing, nothing
    // return 12 three times; an unknown category on the very first row returns 1, which then holds
    // until a lookup succeeds. The result thus depends on the order of the calls.
    if (const auto id = finance::cod_categoria(m_c, categoria, subcategoria)) m_categoria = *id;
    else if (m_categoria == 0) m_categoria = 1;
    return m_categoria;
}

// An unknown document falls back to key 1, whatever the earlier rows gave.
qint64 ResolvedorChaves::documento(const QString& nome) { return finance::cod_documento(m_c, nome).value_or(1); }

// The fallback key depends on the kind of account: 1 for payables, 31 for receivables.
qint64 ResolvedorChaves::caixa(const QString& nome, settings::TipoConta tipo) {
    return finance::cod_caixa(m_c, nome).value_or(tipo == settings::TipoConta::Pagar ? 1 : 31);
}

// ------------------------------------------------------------ the run

QString legenda_importacao(double percentual, const QString& fixo, const QString& valor) {
    // Rounds down, so 99.9 shows as 99: with the text " %    id" and the value "ACME" the caption
    // reads "Importacao 99 %    idACME". The purchase-order step passes a row count here instead
    // of a percentage.
    return QStringLiteral("Importacao ") + QString::number(static_cast<qint64>(std::floor(percentual))) + fixo + valor;
}

void importa_banco_antigo(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx) {
    // Spans all the steps, and the key marks the writes as those of the import. Every exception
    // leaves this function before the commit at its end is reached.
    db::Transaction tr(contas, dataexchange::chave_importacao);
    importa_cadastros(contas, copia, ctx);
    // One resolver for both account steps, because it carries the last category found from the
    // first to the second.
    ResolvedorChaves chaves(contas);
    importa_contas(contas, copia, ctx, settings::TipoConta::Pagar, chaves);
    importa_contas(contas, copia, ctx, settings::TipoConta::Receber, chaves);
    // From here on the steps keep to the numbers reported as progress, 6 to 14; a listener that
    // shows one bar per step relies on that order.
    importa_produtos(contas, copia, ctx);
    importa_listas(contas, copia, ctx);
    importa_vendedores_transportadoras(contas, copia, ctx);
    importa_pedidos(contas, copia, ctx, false);
    importa_pedidos(contas, copia, ctx, true);
    importa_orcamentos(contas, copia, ctx);
    importa_movimentos(contas, copia, ctx);
    tr.commit();
}

// Converts the Jet file into a temporary SQLite file and runs the import from it, so the steps
// read the older data through the same database classes as contas.
void importa_arquivo_mdb(db::Connection& contas, const QString& arquivo, const ContextoImportacao& ctx) {
    QTemporaryDir tmp;
    if (!tmp.isValid()) throw std::runtime_error("não foi possível criar a pasta temporária da importação");
    const QString caminho = tmp.filePath(QStringLiteral("origem.db"));
    db::copia_jet_para_sqlite(arquivo, caminho);
    // Locals are destroyed in reverse order: first the connection, then this guard, which closes
    // the file, and last the temporary folder. An open file could keep the folder from being
    // removed, so the guard must stay declared between the two, and it works on an exception as
    // well.
    struct Fecha {
        QString caminho;
        ~Fecha() { db::Connection::closeFile(caminho); }
    } fecha{caminho};
    const db::Connection copia = db::Connection::open(caminho, false);
    importa_banco_antigo(contas, copia, ctx);
}

QStringList arquivos_mdb(const QString& pasta) {
    // An empty path would make QDir list the current directory, so it is answered with an empty
    // list first.
    if (pasta.isEmpty()) return {};
    // QDir matches name filters without regard to case unless told otherwise, so "DADOS.MDB" is
    // listed too.
    return QDir(pasta).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString caminho_origem(const QString& pasta, const QString& arquivo) {
    if (pasta.isEmpty()) return {};
    // A drive root already ends in a separator: "C:/" and "a.mdb" give "C:/a.mdb", while
    // "C:/dados" gets the slash added. Both kinds of slash are recognised.
    const bool barra = pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'));
    return barra ? pasta + arquivo : pasta + QLatin1Char('/') + arquivo;
}

QString mensagem_falha(const std::exception& e) {
    // The pointer form of the cast gives nullptr for other exceptions instead of throwing, so a
    // refusal by recusa is shown with number 0 and a database error with its own code.
    const auto* erro = dynamic_cast<const db::Error*>(&e);
    return QStringLiteral("Erro no banco de dados, número:") + QString::number(erro ? erro->code() : 0) +
           QStringLiteral(" >  ") + QString::fromUtf8(e.what()) + QStringLiteral(".");
}

} // namespace orv::dataexchange
