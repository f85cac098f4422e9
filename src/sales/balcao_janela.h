#pragma once
// Window pieces that both counter-sale windows (frmbalcao, frmbalcaoexpr)
// have alike: the toolbar Tlb2 by position, the customer panel, and the
// toolbar's actions on the current sale's lines (delete, grid layouts,
// print, leave), the totals shown from the lines, and the picture named by
// a one-line file of the program's folder.
#include <QString>
#include <functional>
#include <optional>
#include "sales/regras/balcao.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QWidget;

namespace orv::db {
class RecordsetModel;
}
namespace orv::ui {
class FlatButton;
class FlatCombo;
class FlatFrame;
class FlatTextBox;
}
namespace orv::core {
class TDBGrid;
}

namespace orv::sales {

struct ClienteBalcao;

// The fifteen positions of Tlb2 ("Próximo" ... "Sair", separators at 4, 8,
// 12 and 14; actions named "Tlb2_<position>"), followed by the labels
// `lcaixa` ("Caixa 1") and `lfiltro2`. A click calls `acao` with the
// position.
struct BarraBalcao {
    QToolBar* Tlb2;
    QLabel *lcaixa, *lfiltro2;
};
BarraBalcao monta_barra_balcao(QWidget* pai, std::function<void(int)> acao);

// The customer panel `asFlatFrame6`: code and name combos, the company
// details button and the detail fields in their three rows.
struct PainelClienteBalcao {
    ui::FlatFrame* asFlatFrame6;
    ui::FlatCombo *icmbcompanhias, *icmbrazao;
    ui::FlatTextBox *TxtEndereco, *CmbBairro, *CmbCidade, *txtestadoprincipal, *TxtCEP, *asFlatTextBox7,
        *asFlatTextBox6, *TxtFone1, *TxtFAX, *TxtEmail;
    QLabel *Label18, *Label20;
    ui::FlatButton* asFlatCommand4;
    // The company's documents (with their captions by kind of person),
    // telephone, fax, e-mail and address into the detail fields.
    void mostra(const ClienteBalcao& c) const;
};
PainelClienteBalcao monta_painel_cliente_balcao(QWidget* pai, const QString& dica_detalhes);
// The panel's controls into the window's members of the same names.
template <class Janela>
void adota_painel_cliente_balcao(Janela& w, const PainelClienteBalcao& pc) {
    w.asFlatFrame6 = pc.asFlatFrame6;
    w.icmbcompanhias = pc.icmbcompanhias;
    w.icmbrazao = pc.icmbrazao;
    w.TxtEndereco = pc.TxtEndereco;
    w.CmbBairro = pc.CmbBairro;
    w.CmbCidade = pc.CmbCidade;
    w.txtestadoprincipal = pc.txtestadoprincipal;
    w.TxtCEP = pc.TxtCEP;
    w.asFlatTextBox7 = pc.asFlatTextBox7;
    w.asFlatTextBox6 = pc.asFlatTextBox6;
    w.TxtFone1 = pc.TxtFone1;
    w.TxtFAX = pc.TxtFAX;
    w.TxtEmail = pc.TxtEmail;
    w.Label18 = pc.Label18;
    w.Label20 = pc.Label20;
    w.asFlatCommand4 = pc.asFlatCommand4;
}

// "Excluir Item": asks, then deletes the grid's current line of `tabela`
// (one transaction). Answers whether a line was deleted; a failure is
// reported.
bool exclui_linha_balcao(db::RecordsetModel* linhas, const QString& tabela, const QString& origem);
// "Salvar Layout" (5: stores "lconF"), "Carregar Layout" (6: "lconF"),
// "Layout Padrão" (7: "lconP") in balcao.grx of the program's folder.
void layout_grade_balcao(core::TDBGrid* grade, int posicao, const QString& origem);
// "Imprimir": the current sale's lines with their customer's companhia row
// (`sql`, sales::consulta_recibo_balcao) for the report manager under the
// screen key `tela`.
void imprime_linhas_balcao(const QString& tela, const QString& sql);
// "Sair": true when the window may close (no line, or the question "Venda
// não concluido." answered other than No).
bool pode_sair_balcao(db::RecordsetModel* linhas, const QString& origem);
// The discount-and-totals pass over `tabela` shown in the three controls.
void mostra_totais_balcao(const QString& tabela, double desconto, QLineEdit* total, QLabel* subtotal,
                          QLabel* linhas, const QString& origem);

// The file dialog that picks a picture ("Escolha um Diretório"; JPEG, BMP
// and GIF pictures), after a short pause; empty when cancelled.
QString escolhe_figura_balcao();
// The entry line as the line rules read it, from a window's entry controls
// (the same names in both counter windows).
template <class Janela>
EntradaBalcao entrada_da_janela_balcao(const Janela& w) {
    EntradaBalcao e;
    e.cupom = w.itxtpedido->text();
    e.companhia = w.icmbcompanhias->text();
    e.produto = w.icmbproduto->text();
    e.descricao = w.icmbdescricao->text();
    e.observacao = w.itxtobservacao->text();
    e.unidade = w.itxtunidade->text();
    e.qtde = w.itxtqtde->text();
    e.preco = w.itxtpreco->text();
    e.valor = w.itxtvalor->text();
    e.ipi = w.itxtipi->text();
    e.icms = w.itxticms->text();
    e.peso = w.peso_item;
    return e;
}

// What a counter window's load reads from the settings row and the user's
// open cash register. The number stays empty and the discount frame's
// visibility unknown until read.
struct CargaBalcao {
    QString frase_cupom, usa_impressora_fiscal = QStringLiteral("NAO");
    QString origem, categoria, subcategoria, caixa, documento;
    bool com_preferencias = false;
    std::optional<bool> desconto;
    QString pedido, abertura;
};
// Fills `k` as far as it gets (a failure is thrown, what was read kept).
// The sale's number is reserved at once: the counter is raised and read
// back in one transaction, so two workstations never take the same number;
// without a settings row the number is "1" and the discount frame hidden.
void le_carga_balcao(CargaBalcao& k);
// The load's checks on the receivable defaults: a notice when cash
// register, category, subcategory or document is missing; then, when
// origin, category, subcategory or cash register is, the message and the
// preferences window, answering false (the load stops there).
bool confere_padroes_balcao(const CargaBalcao& k);
// What was read into the window's state and controls.
template <class Janela>
void aplica_carga_balcao(Janela& w, const CargaBalcao& k) {
    w.frase_cupom = k.frase_cupom;
    w.usa_impressora_fiscal = k.usa_impressora_fiscal;
    w.origem_padrao = k.origem;
    w.categoria_padrao = k.categoria;
    w.subcategoria_padrao = k.subcategoria;
    w.caixa_padrao = k.caixa;
    if (k.desconto) w.asFlatFrame1->setVisible(*k.desconto);
    if (!k.pedido.isEmpty()) w.itxtpedido->setText(k.pedido);
    w.abertura_atual = k.abertura;
}

// "Tipo": `Btipo` moves on to the next price tier; answers the price of
// `produto` in that tier (nullopt without a product, an unknown product or
// a failure, which is reported).
std::optional<double> troca_tabela_preco_balcao(QPushButton* Btipo, const QString& produto, const QString& origem);
// The window's end: the main window's message alert back on, unless the
// user turned the alerts off ("NÃO").
void fim_janela_balcao();

// The picture path a one-line file names: the last item that is not blank,
// trimmed; empty when the file is missing or names none.
QString figura_do_arquivo_balcao(const QString& arquivo);

} // namespace orv::sales
