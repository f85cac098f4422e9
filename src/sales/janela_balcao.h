#pragma once
// What both counter-sale windows (the detailed frmbalcao and the express
// frmbalcaoexpr) share: the user's three parallel sales and their customers,
// the toolbar Tlb2 by position, the menus, the customer panel, the grid of
// the sale's lines and its totals, the line delete, the grid layouts, the
// print, the leave, the payment panel's kinds, discount, change, closing,
// installments and receipt, and the invoice panel's place. The customer
// panel and the entry line are Designer forms of their own
// (painel_cliente_balcao.ui, entrada_balcao.ui) whose controls are members
// of this class; the payment panel is a part the window holds
// (PainelPagamentoBalcao, balcao_pagamento_painel.h). Each window keeps its
// own layout (a Designer form) around them and what it does differently.
// The window's parts live in companion files: the building and wiring
// (janela_balcao_montagem.cpp), the customer panel (janela_balcao_cliente.cpp)
// and the payment panel's steps (janela_balcao_pagamento.cpp).
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "core/janela_principal.h"
#include "fiscal/venda_cupom.h"
#include "platform/ui/form.h"
#include "ui_entrada_balcao.h"
#include "ui_painel_cliente_balcao.h"
#include "core/janela_fwd.h"

class QAction;
class QBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace orv::finance {
enum class FormaCaixa;
}
namespace orv::registers {
struct Produto;
}

namespace orv::sales {

class BalcaoNotaPainel;
class PainelPagamentoBalcao;
struct ClienteBalcao;
struct EntradaBalcao;
struct LinhaVistaBalcao;
struct RecusaBalcao;
struct MarcasBalcao;
struct VendaBalcao;
struct VarianteBalcaoNota;

// The customer of a sale to no registered company.
inline const QString kConsumidorBalcao = QStringLiteral("Consumidor");
using FormaBalcao = finance::FormaCaixa;

class JanelaBalcao : public ui::Form,
                     public fiscal::VendaCupom,
                     public Ui::PainelClienteBalcao,
                     public Ui::EntradaLinhaBalcao {
    Q_OBJECT
public:
    ~JanelaBalcao() override;

    // Toolbar positions (4, 8, 12 and 14 are separators).
    enum Botao {
        BtProximo = 1, BtConfirmar = 2, BtExcluirItem = 3, BtSalvarLayout = 5, BtCarregarLayout = 6,
        BtLayoutPadrao = 7, BtCaixa1 = 9, BtCaixa2 = 10, BtCaixa3 = 11, BtImprimir = 13, BtSair = 15
    };

    // Window state.
    QString caixa_atual;
    QString cliente_caixa1, cliente_caixa2, cliente_caixa3;
    QString abertura_atual, origem_padrao, categoria_padrao, subcategoria_padrao, caixa_padrao;
    QString usa_impressora_fiscal = QStringLiteral("NAO");
    QString frase_cupom;
    QString codigos_carregados, razoes_carregadas, vendedores_carregados;
    double peso_item = 0;    // net weight of the current product
    double preco_base = 0;   // the tier's price of the current product, base of the item discount
    // "Sem": the next closing prints no fiscal coupon ("Ferchar Orçamento").
    QString modo_cupom;

    // Toolbar and menus.
    QToolBar* Tlb2 = nullptr;   // fifteen positions, see Botao
    QLabel *lcaixa = nullptr, *lfiltro2 = nullptr;
    QMenuBar* barra_menu = nullptr;
    QMenu *mnmenu = nullptr, *mnprocurar = nullptr, *mnlayout = nullptr;
    QAction *mnnovo, *mnconfirmar, *mnconcluir, *mnexcluir, *mnimprimir, *mncx1, *mncx2, *mncx3, *mnvoltar, *mnorcamento,
        *mnprosd, *mncliente, *mnpadrao, *mnsalvar, *mncarregar;

    db::RecordsetModel* Adodc1 = nullptr;   // the sale's lines, shown by the window's grid
    ui::FlatFrame* Frame8 = nullptr;            // invoice panel
    ui::FlatButton* asFlatCommand3 = nullptr;   // closes the invoice panel
    BalcaoNotaPainel* painel_nota = nullptr;

    // The sale the installment dialog posted, the sale whose coupon was
    // printed, a closing under way.
    MarcasBalcao& marcas() { return *marcas_; }

    void Form_Activate() override;
    void Form_Unload() override;

    // The toolbar's action, chosen by the button's position.
    void Tlb2_ButtonClick(Botao posicao);
    // The current sale's work table.
    QString tabela_atual() const;
    void calc_total();
    void calc_v(double preco, double qtde);

    // Customer panel.
    void icmbcompanhias_GotFocus();
    void icmbcompanhias_Click();
    void icmbcompanhias_LostFocus();
    void icmbrazao_GotFocus();
    void icmbrazao_LostFocus() { procura_cliente_pela_razao(); }
    // Company details: the company picker over the typed customer (a code
    // of no company opens nothing); a company chosen there becomes the
    // sale's customer (cliente_escolhido).
    void asFlatCommand4_Click();

    // Entry line.
    void asFlatCommand1_Click();               // product picker
    void Btipo_Click();                        // price tier
    // Leaving the code box: the product looked up, unless the entry line
    // already holds the look-up of the code as it stands (a price or item
    // discount typed since stays).
    void icmbproduto_LostFocus() { busca_produto(); }
    void itxtpreco_LostFocus();
    void asImageCommand2_Click();              // adds the line

    // The payment panel: kinds, discount, paid amount and change.
    PainelPagamentoBalcao& pagamento() { return *pagamento_; }
    const PainelPagamentoBalcao& pagamento() const { return *pagamento_; }
    // A kind's menu item (F1 to F6): its option checked and its boxes shown;
    // on the detailed window, with the panel shown, the sale confirmed too
    // (a card kind once its card is chosen).
    void escolhe_forma(FormaBalcao f);
    void asImageCommand1_Click() { vai_ao_pagamento(); }
    // The receipt, with the button off meanwhile.
    void asFlatCommand8_Click();
    void asFlatCommand5_Click();   // "Gerar Prestações"
    void asFlatCommand6_Click();   // closes and posts the sale
    void asFlatCommand7_Click();   // "Voltar"
    // The payment panel hidden, the discount and the paid amount back to
    // zero and the sale's lines and totals worked out again without them.
    void fecha_pagamento();

    void mnorcamento_Click();      // "Ferchar Orçamento": receipt, then closing without coupon

    // fiscal::VendaCupom
    std::vector<fiscal::LinhaCupom> linhas_cupom() override;
    QString desconto_cupom() const override;
    QString subtotal_cupom() const override;
    QString pago_cupom() const override;
    bool pago_em_dinheiro() const override;

protected:
    // Field behaviour: entering selects the text in the focus colours,
    // leaving restores them (an amount box, `numerico`, refuses a text that
    // is no number and formats it); Enter moves on to the next field.
    void ao_entrar(QWidget* w, bool numerico = false);
    void ao_sair(QWidget* w, bool numerico = false);
    void enter_avanca(QWidget* w);
    static bool visivel_habilitado(const QWidget* w);
    // A line refused: its message, then the keyboard in the box it names
    // with the box's text selected, so that the next value typed replaces
    // the refused one (a code refused is not glued to the next code). A
    // refusal for information leaves a box that cannot take the keyboard.
    void recusa_linha(const RecusaBalcao& r);
    // The number in a text (decimal comma); 0 for a text that is no number.
    static double numero(const QString& t);

    // `nome` is the window's registry name, used as the origin of the errors
    // it reports and as the report manager's screen key.
    JanelaBalcao(const QString& nome, const QString& titulo);

    // What the window's own form holds that the shared part works with.
    struct CorpoBalcao {
        ui::FlatFrame* cliente;            // where the customer panel goes
        QWidget* entrada;                  // where the entry line goes
        ui::FlatFrame* pagamento;          // where the payment panel goes (hidden)
        core::TDBGrid* grade;              // the sale's lines
        QLabel* subtotal;                  // the lines' total
        ui::FlatTextBox* total_movimento;  // the total as a number (hidden)
        QWidget* venda;                    // the lines, totals and payment panel
    };
    // Builds the shared forms into the window's places (after the window's
    // own setupUi): the customer panel, the entry line with the window's
    // description box, the payment panel with its due-date box; the model of
    // the sale's lines; boxes wide enough for realistic values and a grid
    // that keeps three lines in view.
    // `expressa`: the express window's payment panel.
    void monta_partes(const CorpoBalcao& corpo, QWidget* descricao, QWidget* vencimento, bool expressa);
    // The tab order through `campos`, one after the other.
    static void ordem_tab(std::initializer_list<QWidget*> campos);
    // The toolbar at the top of `raiz` and the menu bar named `nome_barra`
    // (the card items' texts as the window writes them); the invoice panel
    // (Frame8, hidden) at the bottom of `raiz`: while it is open it takes
    // the place of the entry line and of CorpoBalcao::venda.
    struct TextosMenu {
        const char *nome_barra, *debito, *credito;
        bool prosd_ctrl_f4;
    };
    void monta_barra_e_menus(QBoxLayout* raiz, const TextosMenu& t);
    void coloca_nota(QBoxLayout* raiz, const VarianteBalcaoNota& v);
    // The shared wiring of the customer panel's detail boxes, the payment
    // options and the payment buttons' clicks and hints.
    void liga_comum();
    // Hooks for what the windows do differently.
    // The customer looked up by the typed name.
    virtual void procura_cliente_pela_razao() = 0;
    // The product looked up by the typed code.
    virtual void procura_produto() = 0;
    // procura_produto over the code box, unless the entry line already holds
    // the look-up of the code as it stands (`sempre`: even then, as a choice
    // from the list or the picker asks). "Próximo" runs it first, so that
    // Enter in "Código" adds the product as the look-up shows it.
    void busca_produto(bool sempre = false);
    // Whether the description box still holds what the last look-up put
    // there (leaving it then names no other product).
    bool descricao_da_busca() const { return descricao_digitada() == descricao_buscada_; }
    // "Finalizar Venda"/"Concluir Venda": on to the payment panel.
    virtual void vai_ao_pagamento() = 0;
    // The receipt button comes back on even when nothing was printed.
    bool recibo_reabilita_sempre = false;
    // A kind's menu item confirms the sale while the payment panel is shown.
    bool forma_confirma = false;
    virtual void foco_produto() = 0;
    virtual void proximo() = 0;
    virtual void limpa_item() = 0;
    virtual QString descricao_digitada() const = 0;
    virtual QString vencimento_digitado() const = 0;
    virtual void define_vencimento(const QString& data) = 0;
    // The grid's record source for the current sale.
    virtual void liga_linhas() = 0;
    // The payment panel shown: the detailed window takes the focus into it,
    // the express one raises it.
    virtual void mostra_painel_pagamento() = 0;

    QString& cliente_atual();
    // The entry line as the line rules read it.
    EntradaBalcao entrada() const;
    // The company's details into the customer panel.
    void mostra_dados_cliente(const ClienteBalcao& c);
    // The code fill: the code is remembered for the current sale and the
    // company shown; a code of no company leaves the panel as it was.
    void codigo_cliente(const QString& codigo);
    // A company chosen in the company picker (`havia_codigo`: a customer
    // code was typed when the picker opened).
    void cliente_escolhido(const QString& codigo, bool havia_codigo);
    // The name box's entry shows the field in its focus colours (not in the
    // express window).
    bool destaca_razao = true;

    // Shared toolbar actions.
    void confirmar();
    void excluir_item();
    void troca_caixa(int caixa);
    void imprimir();
    void sair();
    // The question of "Sair" when the sale on show has lines: false (No)
    // keeps the window open. Escape, the close box, Alt+F4 and the
    // program's end ask it too.
    bool pode_fechar() override;
    void refresca();
    void layout_grade(int posicao);

    // The load's shared part: window state and controls, the grid bound to
    // its lines, the settings and open cash register read. Answers false
    // when the receivable defaults are missing (the preferences window
    // shown; the load stops there). `antes_da_carga` runs inside the load's
    // try, after the settings are read, with whether a settings row exists.
    bool carga_comum(const std::function<void(bool)>& antes_da_carga);
    // A product looked up into the entry line: stock, unit, the tier's price
    // (the base of the item discount), ICMS and net weight.
    void mostra_produto(const registers::Produto& p);
    // The format of a unit price in the entry line.
    const char* formato_preco = "#####0.00";
    // "Finalizar Venda"/"Concluir Venda": the card lists filled anew and the
    // panel's buttons on.
    void prepara_pagamento();
    // The receipt over the panel's amounts; answers whether the print button
    // may be enabled again (imprime_recibo_balcao).
    bool imprime_recibo();
    // The file dialog that picks a picture, after a short pause; empty when
    // cancelled.
    static QString escolhe_figura();
    // The picture path a one-line file names: the last item that is not
    // blank, trimmed; empty when the file is missing or names none.
    static QString figura_do_arquivo(const QString& arquivo);
    // The picture boxes beside the grid keep their place while one of them
    // shows a picture; without one they narrow to a strip that still takes
    // the right button, and the grid has the window's width.
    static void lugar_das_figuras(std::initializer_list<QLabel*> figuras);

private:
    // The entry line holds the look-up of the code box's text (cleared by
    // any change of that text), and the description it put there.
    bool produto_buscado_ = false;
    QString codigo_buscado_, descricao_buscada_;
    QString m_nome;
    std::unique_ptr<MarcasBalcao> marcas_;
    std::unique_ptr<PainelPagamentoBalcao> pagamento_;
    CorpoBalcao corpo_{};
    // The lines the last calc_total showed (none: not read).
    std::optional<std::vector<LinhaVistaBalcao>> linhas_vistas_;
    void monta_menus(const TextosMenu& t);
    void monta_painel_cliente();
};

} // namespace orv::sales
