#pragma once
// "Orçamento": the quotation list. It lists the stored quotation lines
// (the pending ones when it opens), filters them, searches a quotation by
// number, prints the listed lines, and opens the panels that reject a
// quotation with a reason, cancel a line or a whole quotation, and turn a
// pending quotation into a pending sales order. The rows are written by the
// owner of `ORCAMENTO` and the conversion (quotations/regras).
#include <QString>
#include "core/janela_documentos.h"
#include "ui_frmorcam.h"
#include "core/janela_fwd.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QRadioButton;
class QToolBar;

namespace orv::quotations {

struct ConsultaOrcamentos;

// The window's layout but its menu, toolbars and list is the form
// frmorcam.ui; its controls are the window's own members.
class frmORCAM : public core::JanelaDocumentos, public Ui::FormOrcam {
    Q_OBJECT
public:
    using core::JanelaDocumentos::FrmFiltro;
    using core::JanelaDocumentos::Lfiltro;
    frmORCAM();
    ~frmORCAM() override;

    // Buttons of the list toolbar `tlb`, by index (separators count).
    enum Botao {
        BtIncluir = 1, BtAlterar = 2, BtCopia = 3, BtCancelar = 4, BtFiltro = 5, BtImprimir = 6, BtDetalhe = 7,
        BtNaoAprovar = 8, BtConfirmar = 10, BtSalvarLayout = 13, BtCarregarLayout = 14, BtLayoutPadrao = 15,
        BtSair = 17
    };

    // ---------------------------------------------------------- controls
    QMenuBar* barra_menu;
    QMenu *mnmenu, *layout;
    QAction *mnnovo, *mnconfirmar, *mnalterar, *mnexcluir, *mnfiltar, *mnimprimir, *mnnota, *mngerarcontas,
        *mnvoltar, *mnpadrao, *mnsalvar, *mncarregar;

    // The form's panels: the search strip asFlatFrame1, the filter, the
    // cancel panel asFlatFrame2 ("Cancelar"), asFlatFrame3 ("Não Aprovar
    // Orçamento") and asFlatFrame22 ("Confirmar Orçamento").

    // Whether the filter panel's origin, customer and product lists were
    // filled since the window loaded.
    bool filtro_carregado() const { return m_filtro_carregado; }

    // ---------------------------------------------------------- handlers
    void Form_Load() override;
    void tlb_ButtonClick(int indice);
    void Tlb3_ButtonClick(int indice);
    // The menu visibility rule.
    void carregarmenu();
    void asImageCommand9_Click();   // "Filtrar"
    void asImageCommand8_Click();   // "Voltar" of the filter
    void asFlatCommand1_Click();    // confirm rejection
    void asFlatCommand2_Click();    // close rejection panel
    void asImageCommand1_Click();   // confirm cancellation
    void asImageCommand2_Click();   // close cancel panel
    void asFlatCommand3_Click();    // convert into a sales order
    void asFlatCommand4_Click();    // close the sales-order panel
    void asFlatCommand13_Click();   // search by number

    // Called by the quotation editor: after a confirmation the list shows
    // the confirmed quotation's pending lines; after "Voltar" on a change it
    // re-queries.
    void mostra_confirmado(const QString& numero);
    void atualiza_lista();

private:
    void carrega_lista(const ConsultaOrcamentos& q);
    void refresca_lista();
    int registros() const;
    bool lista_vazia() const;
    QVariant campo_atual(const QString& nome) const;
    void abre_filtro();
    bool aplica_filtro();
    void imprime();
    void abre_nao_aprovar();
    void abre_pedido();
    void abre_editor(int indice);
    void monta_paineis();

    bool m_filtro_carregado = false;
};

} // namespace orv::quotations
