#pragma once
// The sale invoice's totals, taxes and installment split as pure functions
// of the order lines and the invoice's charges: no database, no window. The
// invoice panels (sale, counter sale, movement, purchase) extend this one
// module with their variants.
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace orv::sales {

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
// and the invoice data read later. Amounts unrounded except `total`, which
// is taken to the cent (halves away from zero).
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

// The panel's totals, unrounded except `total` (taken to the cent, halves
// away from zero). `servicos` and `iss` stay 0: the panels' lines are all
// products.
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

} // namespace orv::sales
