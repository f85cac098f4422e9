#pragma once
// "Incluir Orçamento": the quotation editor. It opens for a new quotation, a
// change or a copy (frmorccad::abre(modo, orcamento)), reserves the number
// of a new quotation or a copy and gives it back when it closes
// unconfirmed, takes the customer by code or by name (with the company
// picker and the 15-day overdue warning), the items (product and service
// lookups, item discount, line value), the margin or the total that sets it,
// and confirms the quotation into ORCAMENTO. The rows go through
// quotations/regras (trabalho_orcamento, calculo_orcamento); "Confirmar" is
// in frmorccad_confirmacao.cpp.
#include <QString>
#include <memory>
#include "platform/ui/form.h"
#include "ui_frmorccad.h"
#include "core/janela_fwd.h"

class QAction;
class QLabel;
class QRadioButton;
class QToolBar;
class QWidget;

namespace orv::quotations {

struct MudancaOrcamento;
struct OrcamentoTomado;

// The window's layout but its toolbar is the form frmorccad.ui; its controls
// are the window's own members.
// The editor's modes, compared exactly: "Sim" changes the quotation it
// opened on, "Copia" copies it under a new number and every other value
// ("Nao", which has no tilde) means a new quotation. "Voltar" on a change
// leaves "Sim_fecha".
inline constexpr const char* kModoAlterar = "Sim";
inline constexpr const char* kModoCopia = "Copia";
inline constexpr const char* kModoNovo = "Nao";
inline constexpr const char* kModoFechando = "Sim_fecha";

class frmorccad : public ui::Form, public Ui::FormOrccad {
    Q_OBJECT
public:
    explicit frmorccad(const QString& modo = QString::fromLatin1(kModoNovo), const QString& orcamento = {});

    // Opens the editor in `modo` on quotation `orcamento` (empty for a new
    // one) as a child window. A window open under the name is unloaded first.
    static int abre(const QString& modo, const QString& orcamento = {});
    // Loads it without showing it (abre shows it); nullptr when it unloaded
    // itself while loading.
    static frmorccad* carrega(const QString& modo, const QString& orcamento = {});
    // The mode it works in ("Sim_fecha" once a change was left with "Voltar").
    const QString& modo() const { return m_modo; }
    ~frmorccad() override;

    // Positions of the toolbar Tlb2 (separators and hidden buttons count).
    enum Botao {
        BtProximo = 1, BtConfirmar = 8, BtExcluirItem = 10, BtEscopo = 12, BtMais = 13, BtCarregarLayout = 16,
        BtSalvarLayout = 17, BtLayoutPadrao = 18, BtVoltar = 20
    };

    // ------------------------------------------------------------ controls
    QToolBar* Tlb2;
    QLabel* lfiltro2;
    db::RecordsetModel* Adodc1;   // under the work-table grid TDBGrid2
    // The form's controls include itxtobservacao (objectName
    // "itxtobservação"), txtutilizacao ("txtutilização") and the "Mais"
    // panel asFlatFrame3.

    QAction* botao(int indice) const;

    // ------------------------------------------------------------ handlers
    void Form_Load() override;
    void Form_Unload() override;
    void Tlb2_ButtonClick(int indice);
    // Recomputes the margined values of every line and the totals boxes.
    // Reports a failure itself; answers whether it succeeded.
    bool calc_total();
    void limpa_item();
    void calc_v(double preco, double qtde);
    void icmbcompanhias_LostFocus();
    void TXTNOME_LostFocus();
    void Command1_Click();
    void asFlatCommand1_Click();
    void icmbproduto_LostFocus();
    void cmbservico_LostFocus();
    void itxtdescontoitem_LostFocus();
    void itxtdesconto_LostFocus();
    void itxtdesconto_KeyPress(int& KeyAscii);
    void txtmargem_LostFocus();
    void itxttotalmovimento_LostFocus();
    void itxtpedido_LostFocus();
    void Option_Click();

private:
    void monta_tela();
    void carrega_listas();
    void carrega_do_orcamento(bool copia);
    void adiciona_item();
    void exclui_item();
    void confirma();
    // The message of a change refused because another workstation changed
    // the quotation since it was loaded (its header fields by caption).
    QString texto_orcamento_alterado(const QString& numero, const MudancaOrcamento& m) const;
    void voltar();
    // A new quotation or a copy with lines asks "Orçamento não concluido."
    // before the window closes ("Voltar", Escape, the close box).
    bool pode_fechar() override;
    void aviso_atrasadas(qint64 cod_comp);
    int linhas() const;
    void conta(const char* sufixo);
    double numero(QWidget* campo) const;

    core::clsTDBGrid* m_grade = nullptr;
    qint64 m_reservado = 0;
    QString m_modo;        // kModoAlterar, kModoCopia, kModoNovo or kModoFechando
    QString m_orcamento;   // the quotation changed or copied
    // A change: the quotation's rows as loaded, which its confirmation
    // replaces only while they are still so.
    std::unique_ptr<OrcamentoTomado> m_tomado;
    double m_preco_base = 0;
    bool m_calculando = false;
    bool m_recalcular = false;
};

} // namespace orv::quotations
