#pragma once
// The detailed counter sale's lines: the user's three parallel sales (work
// tables <login>_balcao1.._balcao3), the entry line's rules, the line append,
// the deletion and the discount-and-totals pass.
#include <optional>
#include <vector>
#include <QString>
#include <QStringList>
#include "platform/db/connection.h"
#include "registers/regras/produtos.h"

namespace orv::sales {

// The work table of the parallel sale named by `caixa_atual` ("CAIXA3" the
// table ending _balcao3, "CAIXA2" _balcao2, any other value _balcao1), quoted.
// Throws db::Error when the login name cannot name a table.
QString tabela_balcao(const QString& usuario, const QString& caixa_atual);
// The grid's record source: the sale's lines, newest first.
QString consulta_balcao(const QString& usuario, const QString& caixa_atual);

// The product named by a code box: CODIGO or CODIGOFABRICANTE equal to
// `texto` (first row by key), as the register reads it; none for an empty
// text.
std::optional<registers::Produto> produto_balcao(const db::Connection& c, const QString& texto);
// The product whose DESCRICAO equals `descricao` (first row by key).
std::optional<registers::Produto> produto_por_descricao_balcao(const db::Connection& c, const QString& descricao);
// The product's price in the tier the "Tipo" button shows: "P2" PRECO2,
// "P3" PRECO3, else PRECO1.
double preco_balcao(const registers::Produto& p, const QString& nivel);

// "P1" -> "P2" -> "P3" -> "P1"; any other caption -> "P1".
QString proximo_tipo_balcao(const QString& tipo);

// The entry line as typed (texts with decimal comma).
struct EntradaBalcao {
    QString cupom, companhia, produto, descricao, observacao, unidade;
    QString qtde, preco, valor, ipi, icms;
    double peso = 0;
};

// Why "Próximo" refuses a line: the message and the control that takes the
// focus. Checks, in order, customer, product, quantity (a text that is no
// number counts 0), then (after the price question, left to the window) the
// product and the registered customer ("CONSUMIDOR" in any case needs none).
struct RecusaBalcao {
    QString mensagem;
    QString controle;
    bool informacao = false;   // shown with the information icon (else the warning icon)
};
// Which counter-sale window asks: the express one refuses a zero price
// ("Preço não cadastro, atualizar o cadastro de produtos.", after the
// quantity and before the look-ups) where the detailed one asks, and keeps
// its quantity with two decimals.
enum class TelaBalcao { Detalhada, Expressa };
std::optional<RecusaBalcao> confere_entrada_balcao(const EntradaBalcao& e, bool por_descricao,
                                                   TelaBalcao tela = TelaBalcao::Detalhada);
// Whether the price question must be asked (price 0 or no number).
bool preco_zero_balcao(const EntradaBalcao& e);
std::optional<RecusaBalcao> confere_cadastro_balcao(const db::Connection& c, const EntradaBalcao& e,
                                                    bool por_descricao);

// Appends the line to the sale's table in one transaction, after the checks
// of confere_cadastro_balcao (re-run inside). Answers the new ID_BALCAO, or
// the refusal.
struct InclusaoBalcao {
    std::optional<RecusaBalcao> recusa;
    qint64 id = 0;
};
InclusaoBalcao inclui_item_balcao(db::Connection& c, const QString& tabela, const EntradaBalcao& e,
                                  bool por_descricao = false, TelaBalcao tela = TelaBalcao::Detalhada);

// Deletes one line; answers whether it existed.
bool exclui_item_balcao(db::Connection& c, const QString& tabela, qint64 id_balcao);

// The sale's discount amount for the percent `percentual` of `subtotal`, as
// the payment panel shows it: to three decimals, then to the cent.
double desconto_percentual_balcao(double subtotal, double percentual);

// Applies the sale discount percent `desconto` to every line (PRECODESCONTO,
// VALORCOMDESCONTO, VALORCOMIPIDESCONTO, one transaction) and sums them.
// The lines keep their values as computed; the subtotal adds each line's
// value at the list price taken to the cent (texto::centavos), so that it is
// what the lines show; the total is the sale's: the subtotal less the
// discount amount (desconto_percentual_balcao), what the payment panel shows
// and the closing posts (the closing spreads it over the lines in cents).
// One line of the sale as its totals were added up: what the closing
// compares the work table with (two workstations logged in under one name
// would share the table).
struct LinhaVistaBalcao {
    qint64 id = 0;      // ID_BALCAO
    QString produto;
    double qtde = 0, preco = 0, ipi = 0;
    bool operator==(const LinhaVistaBalcao&) const = default;
};
struct TotaisBalcao {
    double total = 0;      // discounted, with IPI (itxttotalmovimento)
    double subtotal = 0;   // at the list price rounded to 3 decimals, with IPI (Text4)
    int linhas = 0;
    std::vector<LinhaVistaBalcao> vistas;   // the lines, newest first
    QString texto_total() const;
    QString texto_subtotal() const;
    QString texto_linhas() const;   // "N  Registro(s) "
};
TotaisBalcao calc_total_balcao(db::Connection& c, const QString& tabela, double desconto);
// A line's part of the subtotal: at its list price rounded to three
// decimals, with IPI, to the cent, as the coupon and the invoice show it.
double subtotal_linha_balcao(double preco, double qtde, double ipi);

// Brings the lines into step with the sale's total as the payment panel
// shows it (after a discount typed as a percentage or as an amount): each
// line's value after the discount, with IPI (VALORCOMIPIDESCONTO), is its
// share of `total` (partes_total_balcao) in proportion to its value at the
// list price rounded to 3 decimals (to the cent), so that the lines add up
// to `total` exactly; VALORCOMDESCONTO (to the cent, the IPI taking the
// rest of the share) and PRECODESCONTO follow from it. A total that equals
// the lines at the list price (to the cent) gives every line its list
// price. Lines worth nothing at the list price are left alone. Runs in one
// transaction (a savepoint inside the caller's); a total that cannot be
// spread so writes nothing and answers the refusal.
struct RepartoBalcao {
    int linhas = 0;                 // the lines written
    std::optional<QString> recusa;  // partes_total_balcao's refusal
};
RepartoBalcao reparte_total_balcao(db::Connection& c, const QString& tabela, double total);
// The refusal reparte_total_balcao would answer for `total`, read only.
std::optional<QString> confere_total_balcao(const db::Connection& c, const QString& tabela, double total);

// That rule's figures: the shares of `total` among lines of values `cheios`
// (at the list price, with IPI), in whole cents. The lines above zero share
// what the others (zero or below, kept as they are) leave, in proportion to
// their values by the largest remainders, and every one of them keeps one
// cent at least: a line whose proportion is under a cent gets the cent and
// the others share the rest. `partes` nullopt: nothing to spread (the lines
// already add up to `total` to the cent, or none is above zero). A total of
// 0,00 gives every line 0,00. A total below zero, or above zero but short of
// one cent a line, is refused (`recusa`, naming the smallest total).
struct RateioBalcao {
    std::optional<QList<double>> partes;
    std::optional<QString> recusa;
};
RateioBalcao partes_total_balcao(const QList<double>& cheios, double total);
// A line's value without IPI for its share `com_ipi` with IPI at rate
// `ipi`: to the cent, one cent at least for a share above zero (its IPI is
// the rest of the share).
double valor_sem_ipi_balcao(double com_ipi, double ipi);
// The refusal's text: `linhas` lines above zero, `minimo` the smallest total.
QString mensagem_total_balcao(int linhas, double minimo);

// The quantity box's leave rule: empty or no number -> 0 (ok false for no
// number), rounded to 2 decimals, a whole part above 5555 -> 1, written
// "#####0.000".
// The express window's rule: a text that is no number is answered unchanged
// (ok false); otherwise, when the number at its start read with a point as
// the only decimal separator (digits after a comma do not count: "5555,99"
// is 5555) is above 5555 the quantity becomes 1; written "#####0.00".
QString regra_quantidade_balcao(const QString& texto, bool* ok = nullptr, TelaBalcao tela = TelaBalcao::Detalhada);
// The line value price x quantity, "######0.00" (texts read as numbers).
QString valor_linha_balcao(double preco, double qtde);

// The customer panel's row.
struct ClienteBalcao {
    QString codigo, razao, documento, registro, rotulo_documento, rotulo_registro;
    QString fone1, fax, email, endereco, bairro, cidade, estado, cep;
};
// The panel showing nobody: no data, the captions as the panel is laid
// out ("CNPJ", "IE").
ClienteBalcao cliente_balcao_vazio();
// By Codigo (case ignored) or by Razao; nullopt when none.
std::optional<ClienteBalcao> cliente_balcao(const db::Connection& c, const QString& codigo);
std::optional<ClienteBalcao> cliente_balcao_por_razao(const db::Connection& c, const QString& razao);
// Whether the code is the default customer ("CONSUMIDOR" in any case).
bool consumidor_balcao(const QString& codigo);


} // namespace orv::sales
