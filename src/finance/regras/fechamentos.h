#pragma once
// Owner of `fechamentos`, the cash-register openings: a user's cash register
// is open while a row with the user's name has ABERTO set (-1).
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include "platform/db/connection.h"

namespace orv::finance {

// Whether `usuario` (compared without regard to case for ASCII letters, as
// the column is declared) has an open cash register. Throws db::Error.
bool caixa_aberto(const db::Connection& c, const QString& usuario);

// The kinds of payment the cash register totals apart: cash, cheque,
// boleto, debit card, credit card and other (the counter sale's six kinds).
// Every fact of a kind (its column, its texts, the document names read as
// it) is one row of fatos_forma below; adding a kind is that row, and the
// compiler then points at every place that handles kinds (switches without
// a default, the checks beside kFormasCaixa and the windows' own lists).
enum class FormaCaixa { Dinheiro, Cheque, Boleto, CartaoDebito, CartaoCredito, Outros };

// The facts of a payment kind.
struct FatosForma {
    const char* coluna = nullptr;      // its column of fechamentos (nullptr: no kind)
    const char* texto = nullptr;       // UTF-8, see texto_forma
    const char* fechamento = nullptr;  // its row's caption in the cash closing, UTF-8
    bool saldo_dinheiro = false;       // a sale also adds to SALDO_DINHEIRO (cash in the drawer)
    // The document names read as the kind, in capitals, UTF-8 (nullptr ends).
    std::array<const char*, 3> documentos{};
};

// The table of the kinds: a kind left out is a compile error (-Wswitch); a
// value that is no kind (cast from a number) answers no column.
constexpr FatosForma fatos_forma(FormaCaixa forma) {
    switch (forma) {
    case FormaCaixa::Dinheiro: return {"dinheiro", "Dinheiro", "Dinheiro", true, {"DINHEIRO"}};
    case FormaCaixa::Cheque: return {"cheque", "Cheque", "Cheque", false, {"CHEQUE"}};
    case FormaCaixa::Boleto: return {"boleto", "Boleto", "Boleto", false, {"BOLETO"}};
    case FormaCaixa::CartaoDebito:
        return {"cartao", "Cartão", "Cartão Débito", false, {"CARTÃO", "CARTAO", "CARTÕES"}};
    case FormaCaixa::CartaoCredito:
        return {"CARTAOCREDITO", "Cartão", "Cartão Crédito", false, {"CARTÃO CRÉDITO", "CARTAOCREDITO"}};
    case FormaCaixa::Outros: return {"outros", "Outros", "Outros", false, {"OUTROS", "OUTRO"}};
    }
    return {};
}

// Every kind, in the payment panel's order (the enumeration's).
inline constexpr FormaCaixa kFormasCaixa[] = {FormaCaixa::Dinheiro,     FormaCaixa::Cheque,
                                              FormaCaixa::Boleto,       FormaCaixa::CartaoDebito,
                                              FormaCaixa::CartaoCredito, FormaCaixa::Outros};
inline constexpr std::size_t kQuantasFormas = std::size(kFormasCaixa);

// The kind's place in kFormasCaixa (and in per-kind arrays).
constexpr std::size_t lugar_forma(FormaCaixa forma) { return static_cast<std::size_t>(forma); }

// kFormasCaixa holds each kind once, at its place, and the value after the
// last has no row: a kind given its row in fatos_forma but missing from the
// list stops the compile here.
constexpr bool formas_caixa_completas() {
    for (std::size_t i = 0; i < kQuantasFormas; ++i)
        if (lugar_forma(kFormasCaixa[i]) != i || !fatos_forma(kFormasCaixa[i]).coluna) return false;
    return fatos_forma(static_cast<FormaCaixa>(kQuantasFormas)).coluna == nullptr;
}
static_assert(formas_caixa_completas(), "each payment kind has its row in fatos_forma and its place in kFormasCaixa");

// The kind's text: the fiscal coupon's payment form and the document the
// receivable is posted under, "Dinheiro", "Cheque", "Boleto", "Cartão"
// (both cards), "Outros". In capitals it is the counter-sale movements'
// DOCUMENTO and the document handed to the installment dialog. Throws
// std::invalid_argument for a value that is no kind.
QString texto_forma(FormaCaixa forma);

// The kind a document name stands for where a document, not a kind, is at
// hand (the installment dialog's document): trimmed, letter case ignored,
// "DINHEIRO" cash; "CHEQUE"; "BOLETO"; "CARTÃO", "CARTAO", "CARTÕES" the
// debit card; "CARTÃO CRÉDITO", "CARTAOCREDITO" the credit card; "OUTROS",
// "OUTRO" other. Any other name (a duplicata, an empty one) is no cash in
// the drawer (its receivable stays open) and counts as other.
FormaCaixa forma_caixa_do_documento(const QString& documento);

// The columns a sale of kind `forma` adds to: TOTAL_VENDA and SALDO_CAIXA
// always, then the kind's own: dinheiro (cash, also SALDO_DINHEIRO),
// cheque, boleto, cartao (debit card), CARTAOCREDITO, outros. No kind adds
// to duplicata, so TOTAL_VENDA stays the sum of the kind columns. Throws
// std::invalid_argument for a value that is no kind.
QStringList colunas_venda(FormaCaixa forma);

// Adds `valor` to those columns of the user's open cash-register row with
// one relative update, inside the caller's transaction; answers the rows
// changed (0 when the user has none open). Throws db::Error.
int soma_venda_caixa(db::Connection& c, const QString& usuario, FormaCaixa forma, double valor);

// ------------------------------------------------------- the open register

// A cash-register opening as stored; amounts left empty read as 0.
struct Abertura {
    qint64 abertura = 0;           // ABERTURA, the opening's number
    QDate data_abertura;           // DATA_ABERTURA (null when empty)
    QString hora_abertura;         // hora_ABERTURA, "hh:mm:ss"
    QString usuario;               // USUARIO
    double valor_abertura = 0;     // VALOR_ABERTURA, the float
    double saldo_dinheiro = 0;     // SALDO_DINHEIRO, the cash in the drawer
    double saldo_caixa = 0;        // SALDO_CAIXA
    // The sales of each kind (its column), by lugar_forma.
    std::array<double, kQuantasFormas> vendas{};
    double duplicata = 0;          // duplicata: sales no kind adds to
    double venda(FormaCaixa forma) const { return vendas[lugar_forma(forma)]; }
    double total_venda = 0;        // TOTAL_VENDA
    double inclusao = 0;           // the cash-ins
    double retirada = 0;           // the cash-outs
};

// The user's open opening (the first by key when, against the rule, there
// are several); nullopt when none is open. Throws db::Error.
std::optional<Abertura> le_caixa_aberto(const db::Connection& c, const QString& usuario);

// A new opening: number, date, time, user (trimmed when stored) and float.
struct NovaAbertura {
    qint64 numero = 0;
    QDate data;
    QString hora;                  // "hh:mm:ss"
    QString usuario;
    double valor = 0;              // VALOR_ABERTURA, SALDO_DINHEIRO and SALDO_CAIXA
};

// Opens the user's cash register: in one transaction (a savepoint inside
// the caller's), looks for an open row of the user and, when there is none,
// appends the opening with ABERTO set and every total at 0 but the float.
// Answers false, writing nothing, when the user's cash register is already
// open ("O Caixa já está aberto."). Throws db::Error.
bool abre_caixa(db::Connection& c, const NovaAbertura& a);

// Money put into the drawer (cash in) or taken out of it (cash out).
enum class MovimentoCaixa { Inclusao, Retirada };

// Cash in adds `valor` to SALDO_CAIXA, inclusao and SALDO_DINHEIRO; cash
// out takes it from both balances and adds it to retirada. One relative
// update of the user's open row in one transaction. Answers false, writing
// nothing, when the user has no open row ("O Caixa não está aberto.").
// Throws db::Error.
bool movimenta_caixa(db::Connection& c, const QString& usuario, MovimentoCaixa m, double valor);

// Closes the user's opening `abertura`: ABERTO 0 with the closing date and
// time, in one transaction, only while that row is still open. Answers
// false when it is not (closed meanwhile, or never opened: "O Caixa não
// está aberto."). Throws db::Error.
bool fecha_caixa(db::Connection& c, const QString& usuario, qint64 abertura, const QDate& data, const QString& hora);

// The print queries of the closing window, as {sql, params}: every column
// of the user's opening `abertura`, and the stock movements of the counter
// sales of that opening (FECHAMENTO of MOVIMENTO holds the number as text)
// by product code.
struct ConsultaFechamento {
    QString sql;
    db::Params params;
};
ConsultaFechamento consulta_abertura(const QString& usuario, qint64 abertura);
ConsultaFechamento consulta_movimentos_abertura(qint64 abertura);

} // namespace orv::finance
