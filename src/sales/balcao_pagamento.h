#pragma once
// The payment panel's work of the counter-sale windows (JanelaBalcao) that
// needs no window: the card lists, the
// hand-over to the installment dialog, the receipt through the first layout
// of the window's screen key, the fiscal coupon's item rows, and the closing
// through sales/regras/fechamento_balcao with the checks before the coupon,
// the coupon printed once per sale and the installments tied to their sale.
#include <QString>
#include <optional>
#include <vector>
#include "fiscal/venda_cupom.h"
#include "sales/regras/fechamento_balcao.h"

namespace orv::db {
class RecordsetModel;
}
namespace orv::ui {
class FlatButton;
class FlatCombo;
}

namespace orv::sales {

// A sale of a counter window: its parallel slot and its number.
struct VendaMarcadaBalcao {
    QString caixa, pedido;
    bool operator==(const VendaMarcadaBalcao&) const = default;
};

// What a counter window remembers of its sales between clicks: the sale the
// installment dialog posted (its closing books nothing more and "Voltar"
// refuses, until that sale is closed), the sale whose fiscal coupon was
// printed (a closing tried again after a failure prints none), and whether
// a closing is under way (another one started meanwhile does nothing).
struct MarcasBalcao {
    std::optional<VendaMarcadaBalcao> contas_geradas_de, cupom_impresso_de;
    bool fechando = false;
    bool contas_geradas(const QString& caixa) const { return contas_geradas_de && contas_geradas_de->caixa == caixa; }
};

// The debit cards ("Débito") into `debito`, the credit cards ("Crédito")
// into `credito`, each by name; a card already typed stays in its box.
void carrega_cartoes_balcao(ui::FlatCombo* debito, ui::FlatCombo* credito, const QString& origem);

// The sale's item rows for the coupon window, read again from the grid's
// record set.
std::vector<fiscal::LinhaCupom> linhas_cupom_balcao(db::RecordsetModel* linhas);

// The installment dialog over the sale: receivable, counter-sale mode, the
// sale's number, customer, origin, total, today as issue date, the typed due
// date (else today), the kind's document ("CARTÃO" for both cards) and, for
// a card sale, its card. Answers whether the dialog posted accounts.
struct PrestacaoBalcao {
    QString pedido, companhia, origem, total, vencimento, cartao;
    FormaBalcao forma = FormaBalcao::Dinheiro;
};
bool gera_prestacoes_balcao(const PrestacaoBalcao& p);

// The receipt: the payment columns written on the sale's lines, then the
// first layout of `tela` run over the lines with their customer. Answers
// whether the print button may be enabled again (not without a layout nor
// while another run is shown). A failure is reported.
bool imprime_recibo_balcao(const QString& tela, const QString& caixa_atual, const PagamentoRecibo& p);

// The closing as a window runs it: refused (its message shown) when the
// checks before the coupon fail; the coupon window when `imprime_cupom`,
// unless this sale's coupon was printed by an earlier try; then the closing
// in one transaction; the marks of the sale closed are freed. Answers the
// result of a sale closed, nullopt when it was refused or failed (the
// message shown, nothing posted), and the refusal itself (recusa,
// linhas_mudaram) when the lines were not those the window showed. The window keeps `marcas.fechando` set
// around the whole click, reset included.
struct CupomBalcao {
    fiscal::VendaCupom* venda = nullptr;
    bool imprime = false;
    QString frase;
};
std::optional<ResultadoFechamento> fecha_venda_janela_balcao(VendaBalcao v, MarcasBalcao& marcas,
                                                             const CupomBalcao& cupom, const QString& origem);

// The parts of the sale that come from no control: user, slot, total (the
// number in `total`, 0 for a text that is none), today and the time.
VendaBalcao venda_inicial_balcao(const QString& caixa_atual, const QString& total);

// "Voltar" while the installment dialog's posting of this slot waits for its
// closing: the message "Essa venda já foi incluida no Fechamento, deve ser
// Confirmada." and true (the panel stays).
bool recusa_volta_balcao(const MarcasBalcao& marcas, const QString& caixa_atual);
// gera_prestacoes_balcao with the busy cursor and `botao` off meanwhile.
bool gera_prestacoes_botao_balcao(ui::FlatButton* botao, const PrestacaoBalcao& p);
// Held around a closing click: entrou() is false while another closing runs
// (the click then does nothing). Otherwise the closing is marked, the
// installment hand-over reset and `confirmar` off until the end, when the
// cursor is freed, the button enabled again and the mark cleared.
class FechamentoEmCursoBalcao {
public:
    FechamentoEmCursoBalcao(MarcasBalcao& marcas, ui::FlatButton* confirmar);
    ~FechamentoEmCursoBalcao();
    FechamentoEmCursoBalcao(const FechamentoEmCursoBalcao&) = delete;
    FechamentoEmCursoBalcao& operator=(const FechamentoEmCursoBalcao&) = delete;
    bool entrou() const { return entrou_; }

private:
    MarcasBalcao& marcas_;
    ui::FlatButton* confirmar_;
    bool entrou_ = false;
};

} // namespace orv::sales
