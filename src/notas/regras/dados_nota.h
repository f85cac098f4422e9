#pragma once
// The invoice data every invoice shares (sale, purchase, stock movement):
// the rows of an invoice work table (column widths, filler rows, the
// issuer's, the carrier's and the installment columns), the stops of a
// build, the invoice number's check, and the invoice register `notas` with
// its lines `DET_NOTA`. No window, no message, no commit of its own: it
// writes inside the caller's transaction (a savepoint when there is one).
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include "platform/db/connection.h"

namespace orv::settings { struct DadosEmpresa; }

namespace orv::notas {

// The table every build empties and refills.
inline constexpr const char* kTabelaNotaNfe = "supervisor_nota";

// The widths of a table's text columns ("TEXT(n)"), by upper-cased name.
QHash<QString, int> larguras_tabela_nota(const db::Connection& c, const QString& tabela);
// Appends one row: the columns in order (a later write of a column wins),
// texts cut to their column's width.
void insere_linha_nota(db::Connection& c, const QString& tabela, const QList<QPair<QString, QVariant>>& colunas,
                       const QHash<QString, int>& larguras);

using ColunasNota = QList<QPair<QString, QVariant>>;

// ------------------------------------------------------------ the builder
// The one invoice-data builder: a document's invoice as the rows of a work
// table. Each kind of document (sale, purchase, counter sale, stock
// movement) has a small adapter that reads the document and says what its
// rows carry; the builder writes them.

// One line of the document: its row's own columns, written after the
// invoice-wide ones (a later write of a column wins).
struct ItemNota {
    ColunasNota colunas;
    bool produto = true;   // counts among the product lines of a printed page
};

// What an adapter hands to the builder.
struct ConteudoNota {
    ColunasNota cabecalho;   // the invoice-wide columns every row carries
    QList<ItemNota> itens;   // the document's lines, in order
    // The blank rows of a printed page: their own columns, one row written
    // while the product rows are fewer than `linhas_pagina`; none when unset.
    std::optional<ColunasNota> filler;
    double linhas_pagina = 0;
};

// The item columns of a filler row: codes, descriptions, units and classes
// empty, quantity, amounts, rates and tax amounts 0, `TIPO_PROD` as given;
// with `iss`, the ISS column too. Shared by every printed invoice.
ColunasNota colunas_filler_nota(const QString& tipo_prod, const std::optional<double>& iss);

struct TabelaNotaGravada {
    int itens = 0;
    int fillers = 0;
};

// Replaces every row of the work table `tabela` (unquoted) with the
// document's rows: one per line, in order, then the filler rows. Texts are
// cut to their column's width. Inside the caller's transaction; db::Error.
TabelaNotaGravada grava_tabela_nota(db::Connection& c, const QString& tabela, const ConteudoNota& d);

// The issuer's NF-e columns (RAZAO_EMITENTE .. CEP_EMITENTE, PIS, COFINS)
// from the company's data of the settings row.
ColunasNota colunas_emitente_nota(const settings::DadosEmpresa& emp);

// The carrier's seven columns (END_TRANSP .. IE_TRANSP) of the carrier with
// code `codigo` trimmed; empty texts when none has it.
QList<QPair<QString, QVariant>> colunas_transportadora_nota(const db::Connection& c, const QString& codigo);
// The installment columns DATAA/VALORA .. DATAF/VALORF: a date only when its
// box shows a valid date, an amount only when its box shows a number.
QList<QPair<QString, QVariant>> colunas_parcelas_nota(const std::array<QString, 6>& datas,
                                                      const std::array<QString, 6>& valores);

// NumeroUsado: the invoice number was taken by another document meanwhile
// (numero_nota.h); the result names the next free one.
enum class ParadaDadosNota { Nenhuma, SemRegistros, SemCliente, NumeroUsado };

// The two messages the build stops at (shown by the window).
QString mensagem_dados_nota(ParadaDadosNota p);

// The invoice number's own refusal ("O campo deve ser Númerico.").
QString mensagem_numero_nota();
// A positive whole invoice number, or nullopt.
std::optional<qint64> numero_nota_impressao(const QString& texto);

// A register entry written: its header's key and its lines.
struct RegistroNota {
    qint64 idnota = 0;
    int linhas = 0;
};

// The kind of invoice a register header records (`TIPO_NOTA` of notas): a
// sale's lines come from VENDA, a purchase's from COMPRA, a stock
// movement's (an invoice number brought by the import of an older
// database) from MOVIMENTO.
enum class TipoNota { Venda, Compra, Movimento };
QString tipo_nota(TipoNota t);   // "VENDA", "COMPRA", "MOVIMENTO"

// The header columns of a register entry, as written (numbers Null when the
// field was empty).
struct CabecalhoRegistroNota {
    QString cliente;
    QVariant razao, pedido;
    QString placa, natureza, cfop;
    qint64 nota = 0;
    QVariant totalproduto, totalnota, frete, seguro, outras;
    QString tipofrete, transportadora;
    QVariant basecalc, valoripi, valoricms, qtde;
    QString marca, especie;
    double pesol = 0, pesob = 0;
    double desconto_cofins = 0, desconto_pis = 0, suframa = 0;
    QVariant data;   // a date or Null
};
// The register entry of a document: the header of (nota, cliente, kind)
// kept with its IDNOTA and rewritten when it exists, added otherwise; its
// DET_NOTA rows replaced by the lines of document `documento` that are not
// cancelled (VENDA or COMPRA by the kind; a movement's entry is written by
// grava_registro_movimento, std::invalid_argument here), in key order.
// Inside the caller's transaction when there is one.
RegistroNota grava_registro(db::Connection& c, TipoNota tipo, const CabecalhoRegistroNota& h, const QString& documento);
// The same for a stock movement (kind "MOVIMENTO"; `h.pedido` names the
// movement, `h.cliente` its company): its DET_NOTA rows are the lines of the
// movement `movimento` of company `companhia` and kind `status` that are
// not cancelled, in key order.
RegistroNota grava_registro_movimento(db::Connection& c, const CabecalhoRegistroNota& h, const QString& movimento,
                                      const QString& companhia, const QString& status);

} // namespace orv::notas
