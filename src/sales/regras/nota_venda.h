#pragma once
// The sale invoice's work on the database: the order lines it loads and its
// confirmation into the order lines of `VENDA`, with the receivables of its
// installment slots (notas/regras/contas_nota). No window, no message: the
// window asks the questions and shows the answers.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <functional>
#include <optional>
#include "platform/db/connection.h"
#include "notas/regras/calculo_nota.h"
#include "notas/regras/contas_nota.h"

namespace orv::sales {

// ------------------------------------------------------------- the load

// One order line as the invoice loads it (Null numbers 0, Null texts empty).
struct LinhaPedidoNota {
    notas::LinhaNota calculo;
    QString produto, tipo_pro;
    QString natureza, cfop, companhia, transportadora;
    QString tipofrete;                 // "1" when Null
    double frete = 0, seguro = 0, outras = 0, quantidade = 0;
    QString marca, especie, pedido_cliente;
    std::array<QDate, 6> datas{};      // DATAA..DATAF, invalid when not a date
    std::array<double, 6> valores{};   // VALORA..VALORF
};

// The lines of order `pedido` that are not cancelled, each joined with its
// customer (lines of an unregistered customer left out), in key order.
// `servico` of each line: its code is not in the product register
// (`carga`), or its `tipo_pro` is "S", case ignored (recomputation).
// Throws db::Error.
QList<LinhaPedidoNota> linhas_nota(const db::Connection& c, const QString& pedido, bool carga);

// ------------------------------------------------------- confirmation

// The first line of the order: the arguments of the receivables.
struct PedidoContas {
    QString companhia, origem, vendedor;
    double comissao = 0;
};
std::optional<PedidoContas> pedido_contas(const db::Connection& c, const QString& pedido);
// The invoice columns written into every line of the order, texts as shown
// (amounts with a decimal comma read into numbers here).
struct DadosNotaVenda {
    QString pedido;   // trimmed here
    QString placa, uf, natureza, nota, cfop, transportadora;
    QString base_calculo, outras, frete, seguro, tipofrete, total, produtos, quantidade, ipi, icms;
    QString marca, especie;
    double percentual_base_comissao = 0;
    QDate data_hoje;
    std::array<QString, 6> datas, valores;
};

// The invoice columns of every line of the order, with invoice number
// `nota` (Null: none; the emissions pass the number they reserved):
// installment columns first cleared, then a valid date and a number per
// slot. Inside the caller's transaction. Answers the lines written. A field
// text its column cannot take throws std::invalid_argument.
int grava_colunas_nota(db::Connection& c, const DadosNotaVenda& d, const QVariant& nota);

// The number typed in the invoice box: nullopt when empty; a text that is
// not a whole number throws std::invalid_argument.
std::optional<qint64> numero_digitado_nota(const QString& texto);

// Confirms the invoice in one transaction: the receivable rows of `contas`
// when given (keys already resolved), then the invoice columns of every line
// of the order. The confirmation issues no number: the one recorded (on the
// lines and in the receivables' NDoc and NOTAFISCAL) is the typed one when
// the register gives it to this order, else the order's own issued number
// (notas::numero_nota_emitido), else none; read inside the transaction.
// Answers the order lines written (0: no line), the receivables written and
// the number recorded. Any failure rolls both back and throws (a field text
// its column cannot take: std::invalid_argument).
struct ResultadoConfirmaNota {
    int linhas = 0;
    int contas = 0;
    std::optional<qint64> nota;
};
ResultadoConfirmaNota confirma_nota(db::Connection& c, const DadosNotaVenda& d,
                  const std::optional<std::pair<notas::ChavesContasNota, notas::ContasNota>>& contas);

// What the window tells when the typed number `digitado` was not recorded
// (`gravado`: the order's own number kept, or none).
QString mensagem_nota_nao_gravada(qint64 digitado, std::optional<qint64> gravado);

} // namespace orv::sales
