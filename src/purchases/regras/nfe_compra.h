#pragma once
// The purchase invoice's NF-e text file, public TXT import layout 1.04, for
// the outside NF-e monitor: the mandatory-data check of the invoice work
// table, the cleaned invoice number and the file itself, as a pure function
// of the work-table rows and the window's values. No window, no message, no
// file written here: the purchase-invoice window writes the bytes.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include "notas/regras/nfe_linha.h"
#include "purchases/regras/nota_compra.h"
#include "registers/regras/transp.h"

namespace orv::db {
class Connection;
}

namespace orv::purchases {

// One row of the invoice work table (the columns the NF-e files read).
using LinhaNfeCompra = notas::nfe::LinhaNfe;

// Every row of the invoice work table of `usuario` (its login name followed
// by "_NOTA"), in the order they were written. Throws db::Error.
QList<LinhaNfeCompra> le_linhas_nfe_compra(const db::Connection& c, const QString& usuario);

// The mandatory-data check (notas::nfe::verificar_consistencia, the sale
// file's too) of the first row that has a service description or a code (a
// row with only a product description is not seen): the message of the
// first test that fails; nullopt when every test passes or no row is seen.
// The messages are shown titled "Programa". Throws std::runtime_error when
// a column the file reads is missing.
std::optional<QString> verificar_consistencia(const QList<LinhaNfeCompra>& linhas);

// What the issuing program or the tax office would refuse although the data
// check passed (notas::nfe::verifica_dados_nfe on the fields as the file
// writes them): the company's data, the supplier's name, street and number,
// the carrier's document, the item count and every item (an NCM longer than
// eight, an N06 situation other than 40, 41 and 50 among them). The message
// of the first, naming whose it is; nullopt when none. Throws
// std::runtime_error when a column the file reads is missing.
std::optional<QString> verifica_dados_nfe_compra(const QList<LinhaNfeCompra>& linhas,
                                                 const std::optional<registers::Transportadora>& transportadora);

// The invoice number of the file: the typed text without " ", ".", "-",
// "_", ";" and ":", trimmed ("12.345-6" -> "123456").
QString notanumero_c(const QString& ntxtnota);
// Whether the cleaned number is a whole number made of digits only (the
// file name holds nothing else).
bool nota_numero_valido(const QString& ntxtnota);
// "NFE" + the cleaned number + ".TXT".
QString nome_arquivo_nfe_compra(const QString& nota_numero);

// The window's values the file reads besides the work table.
struct EntradaNfeCompra {
    QString nota_numero;        // notanumero_c of the invoice number box
    QString fone_emitente;      // the company's telephone of the preferences
    QString data_a, data_b;     // texts of the installment date boxes A and B
    QString saida;              // text of the exit date box
    QDate hoje;
    // The carrier whose code the carrier box holds; nullopt when the box is
    // empty or no carrier has that code (no X03/X04/X05 record).
    std::optional<registers::Transportadora> transportadora;
};

// The file's bytes (Windows-1252, every line ending in CR LF) from the rows
// that have a product description, a service description, a code or a line's
// product (`PRODUTO`); nullopt when no row has any (no file). "|", CR and LF are dropped from the values.
// Each service row counts its own `VALOR`, not the services total; the
// services' PIS and COFINS go with their ISSQN to the services' totals
// record, the products' to the invoice's. Throws std::runtime_error when a
// column the file reads is missing from the rows.
std::optional<QByteArray> gera_nfe_compra(const QList<LinhaNfeCompra>& linhas, const EntradaNfeCompra& e);

// The failure message of the file.
QString mensagem_erro_nfe_compra();

// A failure while the file is written (a column missing, the folder missing
// or not writable): the window shows mensagem_erro_nfe_compra().
struct ErroArquivoNfeCompra : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class SituacaoNfeCompra {
    Gerada,      // the file is written and everything committed
    Parada,      // the builder stopped (`parada`): nothing written
    Recusada,    // the data check refused (`mensagem`): nothing committed, no file
    SemLinhas,   // no row to write: nothing committed, no file
};
struct ResultadoNfeCompra {
    SituacaoNfeCompra situacao = SituacaoNfeCompra::Gerada;
    notas::ParadaDadosNota parada = notas::ParadaDadosNota::Nenhuma;
    QString mensagem;            // the check's message
    QString arquivo;             // the file written
    QString fone_emitente;       // of the builder's result
    qint64 nota_livre = 0;       // parada NumeroUsado: the next free invoice number
};

// The NF-e command's work in ONE transaction: runs `constroi` (the invoice
// builder, which writes the payables, the work table, the counter, the
// purchase lines and the register), checks the work table of `usuario`,
// looks the carrier of code `transportadora` up (none when empty) and writes
// the file "NFE<number>.TXT" into `pasta` under a temporary name, renamed
// over an earlier file only once complete. Everything is committed only
// then; a stop, a refused check or any failure leaves nothing written and an
// earlier file untouched. The folder is not created. Throws what the builder
// throws, ErroArquivoNfeCompra for a failure of the file.
ResultadoNfeCompra gera_arquivo_nfe_compra(db::Connection& c, const QString& usuario,
                                           const std::function<ResultadoNotaCompra(db::Connection&)>& constroi,
                                           EntradaNfeCompra e, const QString& transportadora, const QString& pasta);

} // namespace orv::purchases
