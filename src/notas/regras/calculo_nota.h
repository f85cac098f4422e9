#pragma once
// The sale invoice's totals, taxes and installment split as pure functions
// of the order lines and the invoice's charges: no database, no window. The
// invoice panels (sale, counter sale, movement, purchase) extend this one
// module with their variants.
//
// Every computation here counts each line at its value to the cent
// (texto::centavos; a line's IPI amount too), as the printed invoice shows
// the line and the NF-e file writes it: a line stored with a fraction of a
// cent (1,005 from 1,5 x 0,67) counts 1,01, so that the total the window
// shows, splits into installments and posts is the sum of the items the
// documents carry, to the cent.
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace orv::notas {

// One order line as the invoice counts it (cancelled lines are not handed
// in). `servico`: the caller's rule (a code not in the product register on
// loading; `tipo_pro` "S", case ignored, when recomputing).
struct LinhaNota {
    double icms = 0;   // ICMS rate, percent
    double valor = 0;  // the line's value
    double iss = 0;    // ISS rate, percent
    double pesol = 0;  // net weight
    bool servico = false;
};

// The freight, insurance and other costs of the invoice.
struct EncargosNota {
    double frete = 0;
    double seguro = 0;
    double outras = 0;
};

// Every total of the invoice and the computation values the confirmation
// and the invoice data read later. Sums of the lines' values to the cent,
// otherwise unrounded except `total`, which is taken to the cent (halves away
// from zero).
struct ValoresNota {
    double produtos = 0, servicos = 0, iss = 0;
    double base_calculo = 0, icms = 0, ipi = 0;
    double peso_liquido = 0;
    double total = 0;
    double aliquota_pedido = 0;   // ICMS rate of the last line read
    double frete_calculado = 0;
    double frete_por_item = 0;
    double valor_frete = 0;
    double aliquota_frete = 0;
    double icms_frete = 0;
    double icms_frete_por_item = 0;
    double percentual_base_comissao = 100;
    double desconto_suframa = 0, desconto_pis = 0, desconto_cofins = 0;
    double base_substituicao = 0, icms_substituicao = 0;
};

// The recomputation of the invoice: services add their ISS and value apart;
// products their ICMS, value and ICMS base; the freight adds to the ICMS base
// with the rate of the last product line (ICMS shown) and, for the invoice
// data, with the rate of the last line of any kind (`icms_frete`, 0 when
// that rate or the freight is 0); insurance and other costs raise only the
// total. `percentual_base_comissao` is (products + services - ICMS of the
// products) x 100 / the unrounded total, 100 for a total of 0.
ValoresNota calc_tot_nota(const QList<LinhaNota>& linhas, const EncargosNota& e);

// The totals as the order's loading shows them: the ICMS of every line
// counts (services too), the freight's ICMS shown takes the rate of the last
// line of any kind, the net weight is summed, no freight share per line and
// `percentual_base_comissao` left as `anterior` gives it.
ValoresNota calc_carga_nota(const QList<LinhaNota>& linhas, const EncargosNota& e, double base_comissao_anterior);

// ------------------------------------------------------ installment split

// The invoice's six installment slots (A to F): an invalid date and 0 for a
// slot without an installment.
struct ParcelaNota {
    QDate vencimento;
    double valor = 0;
};
using ParcelasNota = std::array<ParcelaNota, 6>;

enum class SituacaoSplit { Feito, MenorQueUm, MaiorQueSeis, DataInvalida };
struct SplitNota {
    SituacaoSplit situacao = SituacaoSplit::Feito;
    int prestacoes = 0;     // the count used (0 read as 1)
    ParcelasNota parcelas{};
};

// Splits `total` into `n` installments (0 counts as 1; below 1 or above 6
// is refused, nothing split): each total / n taken to the cent, the first
// also taking the remainder (positive or negative) so that they add up to
// the total. Due dates counted from `base`: every `periodo` days after the
// previous one (the first `periodo` days after `base`; 0 puts all on
// `base`), or with `dia_fixo` in each following month on `base`'s day,
// lowered to 28 in February and to 30 in April, June, September and
// November. An invalid `base` answers DataInvalida.
SplitNota divide_nota(int n, int periodo, bool dia_fixo, const QDate& base, double total);

// The due date of the installment after `anterior` on the fixed day `dia`.
QDate proximo_dia_fixo(const QDate& anterior, int dia);

// ============================================ invoice panels (movement, counter sales)
// The invoice panels of the stock-movement window and of the two counter-sale
// windows share one computation: the ICMS base of each line is its value
// less the base reduction of the customer's state (for products flagged
// for it), the rate is the line's own, the IPI is the line's amount, and the
// invoice total is products + IPI + freight + insurance + other costs. What
// differs between the panels is told by a variant's explicit flags.

// Where a panel's gross weight comes from.
enum class PesoBrutoPainel {
    DaLinha,     // each line's gross weight (`pesob` / `PESOB`)
    DoLiquido,   // the net-weight sum again
};
// What a panel's split does with a count of installments below 1 (0 is
// always read as 1).
enum class AbaixoDeUmPainel {
    Recusa,       // SituacaoSplit::MenorQueUm: the panel shows its message, rows kept
    LimpaLinhas,  // the six rows come back empty, no message
};

struct VariantePainelNota {
    bool dia_fixo_inicial = true;              // "Dia Fixo" ticked when the window opens
    const char* data_linha_a = "TXTDATAA";     // the date box of installment row A
    PesoBrutoPainel peso_bruto = PesoBrutoPainel::DaLinha;
    AbaixoDeUmPainel abaixo_de_um = AbaixoDeUmPainel::Recusa;
};

// The stock-movement window's panel.
inline constexpr VariantePainelNota kPainelNotaMovimento{true, "TXTDATAA", PesoBrutoPainel::DaLinha,
                                                         AbaixoDeUmPainel::Recusa};
// The detailed and the express counter-sale windows' panel (row A's date
// box is TXTDATA1 there: TXTDATAA is the sale's own due date).
inline constexpr VariantePainelNota kPainelNotaBalcao{false, "TXTDATA1", PesoBrutoPainel::DoLiquido,
                                                      AbaixoDeUmPainel::LimpaLinhas};
inline constexpr VariantePainelNota kPainelNotaBalcaoExpresso{false, "TXTDATA1", PesoBrutoPainel::DaLinha,
                                                              AbaixoDeUmPainel::Recusa};

// One invoice line of a panel (Null numbers read as 0).
struct LinhaPainelNota {
    double valor = 0;
    double icms = 0;        // the line's ICMS rate, percent
    double ipi_valor = 0;   // the line's IPI amount
    double pesol = 0, pesob = 0;
    double reducao = 0;     // the base reduction that applies to the line, percent (0: none)
};

// A panel line's ICMS as its invoice item carries it: the line's rate on
// its base (its value to the cent less the base reduction), to the cent.
double icms_linha_painel_nota(const LinhaPainelNota& l);

// The panel's totals (sums of the lines' values and IPI amounts to the cent,
// the ICMS the sum of the items' ICMS, icms_linha_painel_nota),
// unrounded except `total` (taken to the cent, halves away from zero).
// `servicos` and `iss` stay 0: the panels' lines are all products.
struct TotaisPainelNota {
    double produtos = 0, servicos = 0, iss = 0, ipi = 0, base_calculo = 0, icms = 0;
    double peso_liquido = 0, peso_bruto = 0;
    double total = 0;
};
TotaisPainelNota totais_painel_nota(const QList<LinhaPainelNota>& linhas, const EncargosNota& e,
                                    const VariantePainelNota& v);

// The panel's split: divide_nota with the variant's reading of a count
// below 1 (LimpaLinhas answers Feito with no installment).
SplitNota divide_painel_nota(int n, int periodo, bool dia_fixo, const QDate& base, double total,
                             const VariantePainelNota& v);

// The split's refusals as the panels show them ("" for Feito).
QString mensagem_split_painel(SituacaoSplit s);

// ------------------------------------------------------- purchase invoice

// One purchase line as the purchase invoice counts it.
struct LinhaNotaCompra {
    double icms = 0;          // ICMS rate, percent
    double valor = 0;         // the line's value
    double pesol = 0;         // net weight
    bool cadastrado = false;  // its product code is in the product register
    bool servico = false;     // `tipo_pro` "S" (case ignored, blanks kept): the recomputation's kind
};

// The purchase invoice's totals and the values its window keeps for the
// invoice data. The ICMS is counted inside the price: the base is grossed
// up, B = (other costs + products) / (1 - rate / 100), and the invoice ICMS
// is each goods line's own rate on its share of B.
struct ValoresNotaCompra {
    double produtos = 0, servicos = 0, peso = 0;
    double icms_linhas = 0;          // the lines' ICMS (value x rate / 100)
    double base = 0;                 // B, the grossed-up ICMS base
    double icms_nota = 0;            // the goods lines' rates on their grossed-up bases
    double base_mostrada = 0;        // "Base Calc.": B + freight
    double icms_itens = 0;           // the goods lines' ICMS each to the cent, as the items carry it
    double icms_mostrado = 0;        // "Icms": the items' ICMS plus the freight's ICMS (`icms_frete`),
                                     // each to the cent, as the NF-e file adds them (W02 + X11)
    double total = 0;                // "Total  Nota": B + freight + substitution ICMS, to the cent
    double aliquota_icms = 0;        // the fixed rate of the freight's ICMS (18)
    double acrescimo_base = 0, acrescimo_icms = 0;
    double base_substituicao = 0, icms_substituicao = 0;
    double valor_frete = 0, aliquota_frete = 0, icms_frete = 0;
    double frete_nota = 0;
    double base_comissao_nota = 100; // (products + services - invoice ICMS) x 100 / B; 100 for B = 0
};

// The totals as the window's loading computes them from the lines that are
// not cancelled: a line whose product is registered is a product, any other
// a service; the gross-up and the freight's ICMS use the fixed rate of 18 %; the
// substitution base is the products total plus the freight (the products
// total alone when it is 0). `base_comissao_nota` is left at `base_comissao`.
ValoresNotaCompra carga_nota_compra(const QList<LinhaNotaCompra>& linhas, double frete, double outras,
                                    double base_comissao);

// The recomputation after freight or other costs changed, over every line
// of the purchase (cancelled ones are not handed in): `servico` tells the
// kind; the gross-up uses the rate of the last goods line;
// the substitution base is the registered goods plus the freight (nothing
// when there are none); the freight's ICMS takes the fixed 18 % (the
// previous `aliquota_icms` when there is no line). Base and total shown
// carry the freight as the loading's do. A last goods line taxed at 100 % or
// more has no base: std::invalid_argument.
ValoresNotaCompra calc_tot_nota_compra(const QList<LinhaNotaCompra>& linhas, double frete, double outras,
                                       double aliquota_anterior);

} // namespace orv::notas
