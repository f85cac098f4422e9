#pragma once
// Owner of `COMPRA` (the purchase-order lines) and of the user's `_COMPRA`
// work table, where a new purchase is typed line by line before it is
// confirmed.
//
// Every function takes the connection first, throws db::Error on a database
// failure and shows nothing. Each write is one transaction of its own on
// that connection (a savepoint when the caller has begun one); the product
// counters `PENDENTE_compra` and `DISPONIVEL` change by relative updates
// inside it, with the lines re-read there.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>
#include "platform/db/connection.h"
#include "platform/db/insere.h"
#include "platform/db/linha_lida.h"

namespace orv::purchases {

inline constexpr const char* kPendente = "PENDENTE";

// The audit stamp of a write: the logged-in user, the date taken at login
// and the time of day.
struct CarimboCompra {
    QString usuario;
    QDate data;
    QTime hora;
};

// A line as the entry panel holds it: the purchase's header repeated on the
// line, then the item. An invalid date is written as Null.
struct ItemCompra {
    QString compra;          // the purchase number, as shown
    QDate data, data_entrega;
    QString companhia;       // the supplier's Codigo, as typed
    QString familia, subfamilia, produto, descricao, observacao, unidade;
    double qtde = 0, preco = 0, valor = 0, ipi = 0, icms = 0, pesol = 0;
    QString condentrega, venda, condpagto, utilizacao;
};

// The line's tax amounts, unrounded: IPI value = rate / 100 x value (0 for
// a rate of 0), value with IPI = value + IPI value, ICMS value = rate / 100
// x value.
struct ImpostosItem {
    double ipi_valor = 0, valor_c_ipi = 0, icms_valor = 0;
};
ImpostosItem impostos_item(double valor, double ipi, double icms);

// The invoice number as stored: a number ("00123" is 123); Null for a text
// that is not one.
QVariant valor_nota(const QString& texto);

// ------------------------------------------------------------ work table

// The quoted name of the user's work table ("<login>_COMPRA"). Throws
// db::Error for a login name that cannot name a table.
QString tabela_itens(const QString& usuario);
// The entry grid's record source: every column of the work table, in the
// order the lines were entered.
QString consulta_itens(const QString& usuario);
// Empties the work table (a new purchase).
void esvazia_itens(db::Connection& c, const QString& usuario);
// Appends one line (`gravar_item`): the fields of ItemCompra with its tax
// amounts, "PENDENTE" and the stamp; texts trimmed except the supplier,
// unit and header terms, which are written as typed. Answers its ID_COMPRA.
qint64 inclui_item(db::Connection& c, const QString& usuario, const ItemCompra& item, const CarimboCompra& carimbo);
// Deletes one line; answers its VALOR_C_IPI (Null as 0), or nullopt when
// the line is gone.
std::optional<double> exclui_item(db::Connection& c, const QString& usuario, qint64 id);
// The sum of VALOR_C_IPI over the work table, each line to the cent (the
// running total shown).
double total_itens(const db::Connection& c, const QString& usuario);

// The family and subfamily a new line takes from its product: the
// product's (Null as empty), or "Familia" and "SubFamilia" for a code that
// no product has.
struct FamiliaItem {
    QString familia, subfamilia;
};
FamiliaItem familia_do_item(const db::Connection& c, const QString& produto);

// ------------------------------------------------------------ confirmation

// What the confirmation takes from the window rather than from the lines.
struct CabecalhoCompra {
    QString compra;          // the reserved number
    QString companhia;       // the supplier box
    QString nota;            // the invoice-number box (valor_nota)
    QString observacao;      // the remark box
    QDate data;              // for a line without a date: the date box, or the login date when it holds none
    QDate data_entrega;      // for a line without a delivery date: the delivery box (invalid: none)
};

struct ConfirmacaoCompra {
    int linhas = 0;          // 0: the work table was empty and nothing was written
    double totalnota = 0;
};

// Confirms the purchase in one transaction: reads the work table's lines
// inside it, and for each appends a "PENDENTE" `COMPRA` row (the line's
// columns, Null numbers as 0 and Null texts as empty, unit and the four
// terms trimmed; number, supplier, invoice and remark from `cab`; `totalnota`
// the sum of the lines' VALOR_C_IPI, each to the cent, read inside the
// transaction) and raises
// its product's PENDENTE_compra and DISPONIVEL by the line's quantity (a
// code no product has raises nothing). A failing line rolls everything
// back. The work table is left as it was.
ConfirmacaoCompra confirma_compra(db::Connection& c, const QString& usuario, const CabecalhoCompra& cab,
                                  const CarimboCompra& carimbo);

// ------------------------------------------------------- pending lines

enum class SituacaoLinha {
    Gravada,
    NaoPendente,
    NaoEncontrada,
    CabecalhoAlterado,   // a header field changed here was changed elsewhere too: `conflitos`
};
struct GravacaoLinha {
    SituacaoLinha situacao = SituacaoLinha::Gravada;
    qint64 id = 0;           // the row written
    double totalnota = 0;    // the purchase's new total
    std::vector<db::CampoEmConflito> conflitos;   // CabecalhoAlterado: the fields, as stored now
};

// The purchase's header as the entry panel took it up ("Alterar Item",
// "Incluir Item"): the list's line it was filled from (key COMPRA, the
// purchase number), and the header fields (those of ItemCompra and the
// invoice-number box) as shown right after. The header rides on every line
// of the purchase.
struct CabecalhoCompraLido {
    db::LinhaLida linha;
    ItemCompra mostrado;
    QString nota;
};
// The take-up of the list's current line `lista` (a COMPRA row). Throws
// db::Error when the row has no COMPRA.
CabecalhoCompraLido le_cabecalho_compra(const db::Recordset& lista, const ItemCompra& mostrado, const QString& nota);

// Saves an altered line (`substitui` = the ID_COMPRA it replaces) or a line
// added to a pending purchase (`substitui` nullopt) in one transaction. The
// replaced row is re-read inside and replaced only while still "PENDENTE"
// (NaoPendente / NaoEncontrada otherwise, nothing written): its
// QTDE_ENTREGUE, origin, product kind and invoice columns pass to the new
// row, its product gets its pending quantity (QTDE - QTDE_ENTREGUE) back from
// PENDENTE_compra and DISPONIVEL, and it is deleted. The new row is
// "PENDENTE" with the columns of ItemCompra, `nota`, the tax amounts and the
// stamp; its product takes its pending quantity (QTDE less the carried
// QTDE_ENTREGUE). Then `totalnota` of every line of the purchase (same
// number and supplier as the replaced row, and as the new row when it moved)
// becomes the sum of their VALOR_C_IPI, each to the cent.
// The header (date, delivery date, supplier, remark, invoice number,
// delivery and payment terms, linked sales order, use) is checked first
// against its take-up `lido`, in one read of the purchase's lines
// (db::confere_cabecalho): the fields the form changed are written on every
// line of the purchase, the others keep what the lines hold (the new row
// takes the replaced row's, or for an addition the purchase's newest
// line's); a field changed here whose lines hold neither the value read nor
// the typed one refuses the save (CabecalhoAlterado, nothing written; `lido`
// takes the stored values).
GravacaoLinha grava_linha(db::Connection& c, const ItemCompra& item, const QString& nota,
                          std::optional<qint64> substitui, const CarimboCompra& carimbo, CabecalhoCompraLido& lido);
// What the window says when a save stops: NaoPendente "O pedido deve estar
// Pendente!"; NaoEncontrada (the line opened was altered or deleted on
// another workstation meanwhile) says so, as the sales order does; empty
// for Gravada.
QString mensagem_linha_compra(SituacaoLinha s);

// The STATUS of line `id` as stored now; nullopt when it is gone.
std::optional<QString> status_linha(const db::Connection& c, qint64 id);

// ------------------------------------------------------------ lists

// A list query with its bound values; `ativo` when a filter criterion took
// part.
struct ConsultaCompra {
    QString sql;
    db::Params params;
    bool ativo = false;
};

// The window's opening list: every pending line, by number and product.
ConsultaCompra compras_pendentes();
// The number of lines of compras_pendentes, as the lines' triggers keep it
// (`compra_pendentes`), whatever the table holds; nullopt in a file that keeps
// none. Throws db::Error.
std::optional<int> linhas_compras_pendentes(const db::Connection& c);
// The lines of one purchase number, whatever their state.
enum class OrdemLinhas { IdProduto, Produto, Descricao, NumeroProduto };
ConsultaCompra linhas_da_compra(const QString& numero, OrdemLinhas ordem);

// The filter panel. A text takes part when not empty and is compared whole,
// without regard to case; a range takes part when its first end is filled
// (numbers: the second end alone adds nothing, the first alone compares for
// equality; dates: both ends needed).
struct FiltroCompra {
    QDate data_de, data_ate;
    QString nota_de, nota_ate;
    QString id_de, id_ate;
    QString venda, compra, companhia, origem, produto, status;
    QDate entrega_de, entrega_ate;
};
// Every line meeting the criteria, by number and product. Throws
// std::invalid_argument for an invoice or line number that is not a number.
ConsultaCompra filtra_compras(const FiltroCompra& f);

// The free-text search: every line in which each term occurs (case
// ignored) in one of STATUS, COMPRA, PRODUTO, COMPANHIA, DESCRICAO, FAMILIA
// or SUBFAMILIA, by date.
ConsultaCompra busca_compras(const QStringList& termos);

// The number of the first or last purchase by date (then by number); nullopt
// when there is none.
std::optional<QString> compra_extrema(const db::Connection& c, bool ultima);
// The nearest purchase number within nine of `atual` in the direction
// `passo` (1 next, -1 previous) that has a line; nullopt when none has.
std::optional<QString> compra_vizinha(const db::Connection& c, const QString& atual, int passo);

// The report of the listed lines: every column of `COMPRA` and of the
// supplier's `companhia` row for the lines `ids`, in that order (a line
// whose supplier is not registered is left out).
ConsultaCompra consulta_impressao(const QList<qint64>& ids);

// The header lists of the window.
// Pending sales-order numbers (distinct VENDA of "PENDENTE" `VENDA` lines).
QStringList vendas_pendentes(const db::Connection& c);
// Numbers of the purchases that have a pending line, descending.
QStringList compras_com_pendencia(const db::Connection& c);
// Distinct non-empty linked sales orders of `COMPRA`, ascending.
QStringList vendas_das_compras(const db::Connection& c);

// Deletes every cancelled purchase-order line ("CANCELADO", any letter
// case), in the caller's transaction. Answers the rows deleted. Throws
// db::Error.
int exclui_compras_canceladas(db::Connection& c);

// The import's append: one purchase-order line of an older database,
// column by column (names checked against the table's columns), in a
// transaction of its own (a savepoint inside the caller's); no counter
// moves. Answers its key.
qint64 importa_linha_compra(db::Connection& c, const db::Colunas& colunas);

} // namespace orv::purchases
