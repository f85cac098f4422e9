/*
 * Builds and runs the window that enters accounts to pay or to receive and holds a grid of
 * installments kept in the user's own work table. The constructor wires the controls, and
 * Form_Load then binds the grid, fills the lists for the kind of account, and puts in the stored
 * defaults followed by the values the opener passed. Form_Activate either goes straight to the
 * split (counter mode) or asks about accounts the order already has. confere_campos tests the
 * entry fields and resolve_chaves turns their names into the codigo_ keys. The opening data in
 * m_abertura and the session from g() are shared by these steps, and the two mostra_ functions at
 * the end are the ways in.
 */
#include "finance/frmgeraprestacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "core/banco.h"
#include "core/clstdbgrid.h"
#include "core/regras/tabelas_usuario.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/medidas_tela.h"
#include "core/extenso.h"
#include "core/frmcalenderdata.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "finance/abre_prestacao.h"
#include "finance/regras/contas.h"
#include "finance/regras/cartoes.h"
#include "finance/regras/lancamento_parcelas.h"
#include "finance/regras/parcelas.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/aberturas.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "registers/regras/companhias.h"
#include "registers/regras/vendedor.h"
#include "settings/regras/preferencias.h"

using namespace orv;

namespace orv::finance::geraprestacao {

// Serves both as the form's name and as the prefix of error origins, so a failure in the load is
// reported as "FrmGeraprestacao.Form_Load".
const QString kNome = QStringLiteral("FrmGeraprestacao");
const QString kArquivoLayout = QStringLiteral("contager.grx");

// Columns of the grid, as consulta_parcelas selects them.
enum Coluna { ColId = 0, ColVencimento, ColCompanhia, ColValor, ColDocumento, ColCartao, ColNDoc, ColPedido,
              ColCategoria, ColSubcategoria, ColObs };

// A drop-down list of values for one grid column (document kinds, cards).
class EditorLista : public QStyledItemDelegate {
public:
    // Takes a function instead of a finished list: it is called anew for each editor, so values
    // that change after the delegate is installed still appear.
    EditorLista(QObject* pai, std::function<QStringList()> valores)
        : QStyledItemDelegate(pai), m_valores(std::move(valores)) {}
    // The combo is editable, so a cell accepts text that is not in the list. The two methods below
    // cast the editor to QComboBox without a check, so this must go on returning one.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(pai);
        c->setEditable(true);
        c->addItems(m_valores());
        return c;
    }
    // Sets the text and not an index: in an editable combo that shows the cell's present value
    // even when the list lacks it.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& index) const override {
        modelo->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    std::function<QStringList()> m_valores;
};

} // namespace orv::finance::geraprestacao

namespace gp = orv::finance::geraprestacao;

namespace orv::finance {

ORV_REGISTER_FORM(FrmGeraprestacao);

// ================================================================== layout

FrmGeraprestacao::FrmGeraprestacao(const AberturaPrestacao& abertura) : ui::Form(gp::kNome), m_abertura(abertura) {
    setCaption(QStringLiteral("Gerar Contas"));
    monta_tela();
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. These fixed kinds serve the grid column; the CmbDocumento field takes its own list from
// the settings in Form_Load.
const QStringList& FrmGeraprestacao::lista_documentos() {
    static const QStringList l{QStringLiteral("DINHEIRO"), QStringLiteral("CHEQUE"), QStringLiteral("BOLETO"),
                               QStringLiteral("DUPLICATA"), QStringLiteral("CARTÃO"), QStringLiteral("OUTROS")};
    return l;
}

void FrmGeraprestacao::monta_tela() {
    setupUi(this);
    // The window starts on the entry side; asFlatCommand4_Click hides this frame again and brings
    // back asFlatFrame4.
    asFlatFrame2->hide();
    // Owned by the form. It has no connection or query yet; both come in Form_Load.
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));

    // Buttons.
    const std::pair<QPushButton*, void (FrmGeraprestacao::*)()> cliques[] = {
        {asFlatCommand7, &FrmGeraprestacao::asFlatCommand7_Click}, {asFlatCommand8, &FrmGeraprestacao::asFlatCommand8_Click},
        {asFlatCommand6, &FrmGeraprestacao::asFlatCommand6_Click}, {asFlatCommand5, &FrmGeraprestacao::asFlatCommand5_Click},
        {asFlatCommand9, &FrmGeraprestacao::asFlatCommand9_Click}, {asFlatCommand4, &FrmGeraprestacao::asFlatCommand4_Click},
        {asFlatCommand1, &FrmGeraprestacao::asFlatCommand1_Click}, {asFlatCommand2, &FrmGeraprestacao::asFlatCommand2_Click},
        {asFlatCommand3, &FrmGeraprestacao::asFlatCommand3_Click},
    };
    // The member pointer is copied into the lambda because the table is local and gone by the time
    // a button is clicked.
    for (const auto& [b, f] : cliques) connect(b, &QPushButton::clicked, this, [this, f] { (this->*f)(); });
    dica(asFlatCommand5, QStringLiteral("Gerar Prestações."));
    dica(asFlatCommand6, QStringLiteral("Sair."));
    dica(asFlatCommand7, QStringLiteral("Confirmar Conta."));
    dica(asFlatCommand8, QStringLiteral("Gerar Prestações."));
    dica(asFlatCommand9, QStringLiteral("Confirmar Conta(s)."));
    dica(asFlatCommand4, QStringLiteral("Voltar."));
    dica(asFlatCommand1, QStringLiteral("Salvar Layout."));
    dica(asFlatCommand2, QStringLiteral("Layout Padrão."));
    dica(asFlatCommand3, QStringLiteral("Carregar Layout."));

    // Fields. The company's code shows whole: the window has the room.
    core::largura_para(cmbcompanhia, core::Campo::Companhia);
    for (ui::MaskEdBox* d : {MskVencimento, MskRecebimento, MskEmissao, ndatavencimento}) liga_data(d);
    for (QWidget* w : std::initializer_list<QWidget*>{cmb_cnpj_gera_prestacao, cmbcompanhia, cmborigem, CMBCAIXA,
                                                      CmbCategoria, CmbSubCategoria, TxtNumCheque, CmbDocumento,
                                                      txtNDoc, TxtPedido, TxtObs, cmbvendedor, txtprestacao,
                                                      txtnperiodo})
        liga_campo(w);
    // The value is the one field wired as numeric, which changes the arguments campotext gets when
    // the focus leaves it.
    liga_campo(txtValor, true);
    // Adds a look-up on leaving the field, besides the LostFocus handling that liga_campo has
    // already connected for the same field.
    auto depois_de_sair = [this](QWidget* w, void (FrmGeraprestacao::*f)()) {
        connect(ui::Eventos::de(w), &ui::Eventos::LostFocus, this, [this, f] { (this->*f)(); });
    };
    depois_de_sair(cmb_cnpj_gera_prestacao, &FrmGeraprestacao::cmb_cnpj_gera_prestacao_LostFocus);
    depois_de_sair(cmbcompanhia, &FrmGeraprestacao::cmbcompanhia_LostFocus);
    depois_de_sair(cmbvendedor, &FrmGeraprestacao::cmbvendedor_LostFocus);
    depois_de_sair(CmbCategoria, &FrmGeraprestacao::CmbCategoria_LostFocus);
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    // A QLabel has no clicked signal, so these four go through eventFilter, which opens the
    // calendar for the date beside each.
    for (QLabel* l : {LblNome, Label17, Label6, Label7}) l->installEventFilter(this);

    // The grid's value lists.
    TDBGrid1->setItemDelegateForColumn(gp::ColDocumento, new gp::EditorLista(TDBGrid1, [] { return lista_documentos(); }));
    // Reads lista_cartoes through the form whenever an editor opens, so a list filled later needs
    // no new delegate.
    TDBGrid1->setItemDelegateForColumn(gp::ColCartao, new gp::EditorLista(TDBGrid1, [this] { return lista_cartoes; }));
}

// Gives a field the common focus handling and makes Enter (key 13) move on as Tab does. With
// numerico set, campotext gets "Sim" as its third argument on leaving; otherwise that argument is
// empty.
void FrmGeraprestacao::liga_campo(QWidget* campo, bool numerico) {
    auto* ev = ui::Eventos::de(campo);
    connect(ev, &ui::Eventos::GotFocus, this, [campo] { core::campotext(campo, QStringLiteral("Sim"), QString()); });
    connect(ev, &ui::Eventos::LostFocus, this, [campo, numerico] {
        core::campotext(campo, QString(), numerico ? QStringLiteral("Sim") : QString());
    });
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) ui::envia_tab(this);
    });
}

// The counterpart of liga_campo for masked dates: the same focus and Enter handling, with no
// numeric option.
void FrmGeraprestacao::liga_data(ui::MaskEdBox* campo) {
    auto* ev = ui::Eventos::de(campo);
    connect(ev, &ui::Eventos::GotFocus, this, [campo] { core::campotext(campo, QStringLiteral("Sim"), QString()); });
    connect(ev, &ui::Eventos::LostFocus, this, [campo] { core::campotext(campo, QString(), QString()); });
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) ui::envia_tab(this);
    });
}

// Shows the hint in the status panel while the mouse moves over the button, not as a tooltip. The
// text is captured by value because callers pass temporaries.
void FrmGeraprestacao::dica(QWidget* botao, const QString& texto) {
    connect(ui::Eventos::de(botao), &ui::Eventos::MouseMove, this, [texto] { core::mostra_painel_status(texto); });
}

// Acts on the release of the left button over one of the four labels. The event is handed to the
// base class in every case, so the normal handling of the label and the form goes on.
bool FrmGeraprestacao::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (o == LblNome) LblNome_Click();
        else if (o == Label17) Label17_Click();
        else if (o == Label6) Label6_Click();
        else if (o == Label7) Label7_Click();
    }
    return ui::Form::eventFilter(o, e);
}

// ================================================================ helpers

bool FrmGeraprestacao::pagar() const {
    // Reads the option button and not m_abertura.tipo_conta, so it follows a kind the user has
    // changed since the window opened.
    return !Option1->isChecked();
}

bool FrmGeraprestacao::modo_balcao() const {
    return m_abertura.balcao;
}

// The focus moves only to a field that exists and is enabled; callers may pass null when there is
// nothing to correct.
void FrmGeraprestacao::aviso(const QString& texto, QWidget* foco) {
    ui::MsgBox(texto, ui::vbExclamation, g().titulo_sistema);
    if (foco && foco->isEnabled()) foco->setFocus();
}

// Frees the cursor before reporting, so an error raised while it was busy does not leave it that
// way under the message.
void FrmGeraprestacao::erro(const std::exception& e, const QString& origem) {
    ui::cursor_livre();
    core::reporta_erro(e, gp::kNome + QLatin1Char('.') + origem);
}

// Reads the work table again through the grid's model. A failure is reported here and does not
// reach the caller.
void FrmGeraprestacao::atualiza_grade() {
    try {
        Adodc->Refresh();
    } catch (const std::exception& e) {
        erro(e, QStringLiteral("Adodc"));
    }
}

void FrmGeraprestacao::data_do_calendario(ui::MaskEdBox* campo) {
    core::data_na_caixa(campo);
}

// =================================================================== load

void FrmGeraprestacao::Form_Load() {
    // The order of the load matters: the option buttons are set before CARREGAR_CONTAS reads them,
    // the lists are filled before any text is put in the fields, and preenche_pedido comes last so
    // that the opener's values win over the defaults.
    Sessao& e = g();
    ui::aguarda(2);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    core::aplica_cores(this);
    ui::aguarda(2);

    // The grid over the user's work table.
    Adodc->setConnection(e.conexao);
    // A query that fails is reported and the load goes on, so the entry fields can still be
    // filled.
    try {
        Adodc->setRecordSource(finance::consulta_parcelas(usuario_tabelas()));
    } catch (const std::exception& err) {
        erro(err, QStringLiteral("Form_Load"));
    }
    TDBGrid1->setDataSource(Adodc);
    ui::aguarda(2);

    // Anything but "Sim" makes the next Form_Activate look for accounts the order already has.
    contas_verificadas.clear();

    // The kind of accounts.
    const bool a_pagar = m_abertura.tipo_conta == QLatin1String("PAGAR");
    // Only the exact text "PAGAR" selects accounts to pay; any other value, an empty one included,
    // opens the window for accounts to receive.
    Option1->setChecked(!a_pagar);
    Option2->setChecked(a_pagar);
    // Set here by hand because setChecked does not emit clicked, so Option1_Click and
    // Option2_Click do not run during the load.
    asFlatFrame3->setVisible(!a_pagar);
    cmbvendedor->clear();
    TXTCOMISSAO->setText(a_pagar ? QStringLiteral("0") : QStringLiteral("0,00"));
    Label17->setText(a_pagar ? QStringLiteral("Pagamento") : QStringLiteral("Recebimento"));

    // The lists.
    try {
        const db::Connection& c = e.conexao;
        // The companies' codes of the account's side, the origins' codes and
        // CNPJs: those beginning with what is typed, a page at a time; the
        // register is never read whole.
        using registers::PapelCompanhia;
        const QString companhia = QStringLiteral("companhia");
        const QString origens = registers::condicao_papel(PapelCompanhia::Origem);
        // The side decides whose codes are offered: suppliers when paying, customers when
        // receiving. The category and subcategory lists below follow the same choice.
        const PapelCompanhia papel = a_pagar ? PapelCompanhia::Fornecedor : PapelCompanhia::Cliente;
        core::lista_por_prefixo(cmbcompanhia, companhia, QStringLiteral("Codigo"), registers::condicao_papel(papel),
                                false);
        core::lista_por_prefixo(cmborigem, companhia, QStringLiteral("Codigo"), origens, false);
        core::lista_por_prefixo(cmb_cnpj_gera_prestacao, companhia, QStringLiteral("CNPJ"),
                                registers::condicao_origens_com_codigo(), false);
        cmbvendedor->addItems(registers::codigos_vendedores(c));
        CMBCAIXA->clear();
        using L = settings::ListaPadrao;
        CMBCAIXA->addItems(settings::lista_padrao(c, L::Caixas));
        CmbCategoria->clear();
        CmbCategoria->addItems(settings::lista_padrao(c, a_pagar ? L::CategoriasPagar : L::CategoriasReceber));
        CmbSubCategoria->clear();
        CmbSubCategoria->addItems(settings::lista_padrao(c, a_pagar ? L::SubcategoriasPagar : L::SubcategoriasReceber));
        CmbDocumento->clear();
        CmbDocumento->addItems(settings::lista_padrao(c, L::Documentos));
    } catch (const std::exception& err) {
        // One try covers all the lists, so the first failure skips those after it; they stay
        // unfilled and the window still opens.
        erro(err, QStringLiteral("Form_Load"));
    }
    // Blanks the fields after filling their lists, so that what shows later comes from the stored
    // defaults or from the opener, not from a list's first entry.
    for (ui::FlatCombo* cb : {cmbcompanhia, cmborigem, cmb_cnpj_gera_prestacao, cmbvendedor, CMBCAIXA, CmbCategoria,
                              CmbSubCategoria, CmbDocumento})
        cb->setText(QString());

    const QString hoje = texto::formata_data(e.data_hoje);
    // Both dates start as today; preenche_pedido replaces either one if the opener gave it.
    MskEmissao->setText(hoje);
    MskVencimento->setText(hoje);

    // The grid's look and layouts (the user's layout, or the designed one on
    // first use).
    TDBGrid1->setCaption(gp::ColVencimento, QStringLiteral("Vencimento"));
    TDBGrid1->setCaption(gp::ColCompanhia, QStringLiteral("Companhia"));
    TDBGrid1->setCaption(gp::ColValor, QStringLiteral("Valor"));
    TDBGrid1->setNumberFormat(gp::ColValor, QStringLiteral("Currency"));
    TDBGrid1->setCaption(gp::ColDocumento, QStringLiteral("Documento"));
    TDBGrid1->setCaption(gp::ColCartao, QStringLiteral("Cartão"));
    TDBGrid1->setCaption(gp::ColNDoc, QStringLiteral("Nº Documento"));
    TDBGrid1->setCaption(gp::ColPedido, QStringLiteral("Pedido"));
    TDBGrid1->setCaption(gp::ColCategoria, QStringLiteral("Categoria"));
    TDBGrid1->setCaption(gp::ColSubcategoria, QStringLiteral("SubCategoria"));
    TDBGrid1->setCaption(gp::ColObs, QStringLiteral("Observação"));
    // Works on a copy of the columns that is applied back below. ID_CONTA is hidden and not
    // removed, so the positions in Coluna still match the query.
    QList<core::ColunaGrade> colunas = TDBGrid1->colunasLayout();
    for (core::ColunaGrade& col : colunas)
        if (col.campo.compare(QLatin1String("ID_CONTA"), Qt::CaseInsensitive) == 0) col.oculta = true;
    TDBGrid1->aplicaColunas(colunas);
    try {
        m_grade = new core::clsTDBGrid(this);
        m_grade->SetGridName(TDBGrid1);
        m_grade->setFormName(this);
        m_grade->cores_linhas_tema();
        m_grade->prepara_layouts_lista(gp::kArquivoLayout);
    } catch (...) {
        // The layouts are optional: the grid keeps its designed look.
    }
    // The user changes the cells of the rows of a split.
    Adodc->concedeEscrita(finance::edicao_parcelas_em_grade(usuario_tabelas()));
    TDBGrid1->setAllowUpdate(true);

    // The posting defaults, whether or not a layout was stored before.
    CARREGAR_CONTAS();
    // Example: if the stored default document is "BOLETO" and the opener passes "CHEQUE", the
    // field ends as "CHEQUE"; if the opener passes none, "BOLETO" stays.
    preenche_pedido(m_abertura.campos);
    ui::cursor_livre();
}

// An absent value leaves the field as it is, while a value that is present but empty clears it.
void FrmGeraprestacao::preenche_pedido(const finance::CamposPrestacao& c) {
    const auto poe = [](auto* campo, const std::optional<QString>& v) {
        if (v) campo->setText(*v);
    };
    poe(TxtPedido, c.pedido);
    poe(cmbcompanhia, c.companhia);
    // Putting text in cmbcompanhia from code does not fire its LostFocus, so the document's
    // look-up is made here when the opener asks for it. If none is found, the box keeps its text.
    if (c.documento_da_companhia && c.companhia) {
        try {
            if (const auto doc = registers::documento_da_companhia(g().conexao, *c.companhia))
                cmb_cnpj_gera_prestacao->setText(*doc);
        } catch (const std::exception& err) {
            erro(err, QStringLiteral("Form_Load"));
        }
    }
    poe(cmborigem, c.origem);
    poe(txtValor, c.valor);
    poe(txtNDoc, c.numero_documento);
    poe(CmbDocumento, c.documento);
    poe(cmbvendedor, c.vendedor);
    poe(TXTCOMISSAO, c.comissao);
    poe(Bcomissao, c.base_comissao);
    poe(MskEmissao, c.emissao);
    poe(MskVencimento, c.vencimento);
}

// Puts the user's stored defaults for the current kind into five fields, replacing what they held.
// Without a settings row it returns and leaves them untouched.
void FrmGeraprestacao::CARREGAR_CONTAS() {
    try {
        const auto tipo = Option1->isChecked() ? settings::TipoConta::Receber : settings::TipoConta::Pagar;
        if (!settings::id_linha(g().conexao)) return;
        const settings::PadroesLancamento p = settings::le_padroes(g().conexao, tipo);
        CMBCAIXA->setText(p.caixa);
        CmbCategoria->setText(p.categoria);
        CmbSubCategoria->setText(p.subcategoria);
        cmborigem->setText(p.origem);
        CmbDocumento->setText(p.documento);
    } catch (const std::exception& e) {
        erro(e, QStringLiteral("CARREGAR_CONTAS"));
    }
}

// Runs at each activation, not once per load, so m_balcao_aberto and contas_verificadas keep the
// opening split and the question about the order from being repeated.
void FrmGeraprestacao::Form_Activate() {
    if (modo_balcao()) {
        // Once per load: a later activation must not empty a split under review.
        if (!m_balcao_aberto) {
            // Marked before the click is run, so an activation that arrives while the split is
            // being prepared does not start it again.
            m_balcao_aberto = true;
            asFlatCommand8_Click();
        }
        return;
    }
    if (contas_verificadas != QLatin1String("Sim")) {
        if (!TxtPedido->text().trimmed().isEmpty()) {
            // An empty result means no question: either the order's accounts sum to zero or the
            // query failed and has already been reported.
            const QString total = verificar_contas();
            if (!total.isEmpty()) {
                const int r = ui::MsgBox(QStringLiteral("Há contas geradas para o pedido ") + TxtPedido->text() +
                                             QStringLiteral(" no total de R$ ") + total + QLatin1Char('\n') +
                                             QStringLiteral("Deseja Continuar?"),
                                         ui::vbYesNo | ui::vbExclamation, g().titulo_sistema);
                // Refusing closes the window, and the method returns at once so that nothing else
                // is done to a form being unloaded.
                if (r == ui::vbNo) {
                    ui::cursor_livre();
                    Unload();
                    return;
                }
            }
        }
        // Also reached when the order field is empty, so an order number typed afterwards is not
        // checked by later activations.
        contas_verificadas = QStringLiteral("Sim");
    }
    Bcomissao->setText(QStringLiteral("100,00"));
}

// Gives the order's total as text with two decimals, or an empty string for a total of 0. The side
// asked for is the one selected now, through pagar().
QString FrmGeraprestacao::verificar_contas() {
    try {
        const double total = finance::total_contas_pedido(
            g().conexao, pagar() ? finance::TipoConta::Pagar : finance::TipoConta::Receber, TxtPedido->text());
        return total != 0 ? texto::formata(total, QStringLiteral("#####0.00")) : QString();
    } catch (const std::exception& e) {
        erro(e, QStringLiteral("verificar_contas"));
        return {};
    }
}

// Readies the fields for another entry. The seller, the CNPJ box and the chosen kind of account
// keep their state.
void FrmGeraprestacao::limpar() {
    for (ui::FlatCombo* cb : {CMBCAIXA, cmbcompanhia, cmborigem, CmbCategoria, CmbSubCategoria, CmbDocumento})
        cb->setText(QString());
    MskRecebimento->setText(QString());
    for (QLineEdit* t : std::initializer_list<QLineEdit*>{txtNDoc, TxtNumCheque, TxtPedido, TxtObs}) t->clear();
    // The keys belong to the names just blanked; resolve_chaves sets them again from the next
    // ones.
    codigo_caixa = codigo_companhia = codigo_origem = codigo_categoria = codigo_documento = 0;
    const QString hoje = texto::formata_data(g().data_hoje);
    MskEmissao->setText(hoje);
    MskVencimento->setText(hoje);
    txtValor->setText(QStringLiteral("0,00"));
    TXTCOMISSAO->setText(QStringLiteral("0,00"));
}

// ============================================================ layouts

void FrmGeraprestacao::asFlatCommand1_Click() {
    // The three layout buttons test m_grade because Form_Load lets a failure to prepare the
    // layouts pass, and the window must work without them.
    if (m_grade) m_grade->salva_layout_lista();
}
void FrmGeraprestacao::asFlatCommand2_Click() {
    if (m_grade) m_grade->layout_padrao_lista();
}
void FrmGeraprestacao::asFlatCommand3_Click() {
    if (m_grade) m_grade->carrega_layout_lista();
}

// In counter mode the window opened directly on the split, so there is no entry step to go back to
// and it closes instead.
void FrmGeraprestacao::asFlatCommand4_Click() {
    if (modo_balcao()) {
        Unload();
        return;
    }
    asFlatFrame2->hide();
    asFlatFrame4->show();
}

void FrmGeraprestacao::asFlatCommand6_Click() {
    Unload();
}

// ================================================= checks and keys

bool FrmGeraprestacao::confere_campos() {
    // The empty mask is tested first; text that le_data cannot turn into a valid date is refused
    // with the same message as a missing one.
    auto data_valida = [](ui::MaskEdBox* m) { return !m->vazio() && texto::le_data(m->Text()).isValid(); };
    if (!data_valida(MskVencimento)) {
        aviso(QStringLiteral("Data de Vencimento deve ser informada!"), MskVencimento);
        return false;
    }
    // The order of the rows is the order of the messages: the first empty field is reported, gets
    // the focus and ends the check. With both the cashier and the origin empty, only the cashier's
    // message appears. The subcategory is not in the table, so it may stay blank.
    const struct {
        QWidget* campo;
        const char* mensagem;
    } vazios[] = {
        {CMBCAIXA, "O Caixa deve ser informado!"},
        {txtValor, "O Valor deve ser informado!"},
        {cmbcompanhia, "A Companhia deve ser informada!"},
        {CmbCategoria, "A Categoria deve ser informada!"},
        {cmborigem, "A Origem deve ser informada!"},
        {CmbDocumento, "O Documento deve ser informado!"},
    };
    for (const auto& v : vazios)
        if (ui::textoDe(v.campo).isEmpty()) {
            aviso(QString::fromUtf8(v.mensagem), v.campo);
            return false;
        }
    if (!data_valida(MskEmissao)) {
        aviso(QStringLiteral("Data da Emissão deve ser informada!"), MskEmissao);
        return false;
    }
    return true;
}

// Turns the typed names into register keys in one call. The codigo_ members change only when all
// were resolved, so a refusal leaves the earlier keys in place. There is no try here: a database
// error goes to the caller, which must handle it.
bool FrmGeraprestacao::resolve_chaves() {
    settings::PadroesLancamento nomes;
    nomes.caixa = CMBCAIXA->text();
    nomes.companhia = cmbcompanhia->text();
    nomes.origem = cmborigem->text();
    nomes.categoria = CmbCategoria->text();
    nomes.subcategoria = CmbSubCategoria->text();
    nomes.documento = CmbDocumento->text();
    const settings::ResolucaoLancamento r = settings::resolve_padroes(g().conexao, nomes);
    using I = settings::ItemLancamento;
    if (r.ok) {
        codigo_caixa = r.chaves.cod_caixa;
        codigo_companhia = r.chaves.cod_comp;
        codigo_origem = r.chaves.cod_origem;
        codigo_categoria = r.chaves.cod_categ;
        codigo_documento = r.chaves.cod_documento;
        return true;
    }
    // Only one missing item is reported, with the focus on its field. Nenhum shows no message, but
    // the result is still false.
    switch (r.falta) {
    case I::Caixa: aviso(QStringLiteral("Caixa não cadastrado!"), CMBCAIXA); break;
    case I::Companhia: aviso(QStringLiteral("Companhia não cadastrada!"), cmbcompanhia); break;
    case I::Origem: aviso(QStringLiteral("Origem não cadastrada!"), cmborigem); break;
    case I::Categoria: aviso(QStringLiteral("Categoria não cadastrada!"), CmbCategoria); break;
    case I::Documento: aviso(QStringLiteral("Documento não cadastrado!"), CmbDocumento); break;
    case I::Nenhum: break;
    }
    return false;
}

// ====================================================== field behaviour

void FrmGeraprestacao::cmb_cnpj_gera_prestacao_LostFocus() {
    // Leaving the CNPJ box fills in the company's code, and cmbcompanhia_LostFocus does the
    // reverse. Text set from code fires no LostFocus, so the two do not call each other in a loop.
    // An unknown CNPJ leaves the company as it was.
    const QString cnpj = cmb_cnpj_gera_prestacao->text();
    if (cnpj.isEmpty()) return;
    try {
        if (const auto codigo = registers::codigo_por_cnpj(g().conexao_aux, cnpj)) cmbcompanhia->setText(*codigo);
    } catch (const std::exception& e) {
        erro(e, QStringLiteral("cmb_cnpj_gera_prestacao_LostFocus"));
    }
    ui::aguarda(2);
}

void FrmGeraprestacao::cmbcompanhia_LostFocus() {
    const QString codigo = cmbcompanhia->text();
    if (codigo.isEmpty()) return;
    // The exception is caught inside the method, so the cursor is freed at the end whether or not
    // the look-up succeeds.
    ui::cursor_ocupado();
    try {
        if (const auto numero = registers::documento_da_companhia(g().conexao, codigo))
            cmb_cnpj_gera_prestacao->setText(*numero);
    } catch (const std::exception& e) {
        erro(e, QStringLiteral("cmbcompanhia_LostFocus"));
    }
    ui::cursor_livre();
}

// Proposes the registered seller's commission rate. An unknown seller, or a failed query, falls
// through to the end, where the rate already in the box is only put in standard form.
void FrmGeraprestacao::cmbvendedor_LostFocus() {
    const QString vendedor = cmbvendedor->text();
    if (vendedor.isEmpty()) return;
    try {
        const QStringList codigos = registers::codigos_vendedores(g().conexao);
        // Ignores case, so "ana" matches a registered "ANA". Asking first whether the seller
        // exists keeps an unknown one from replacing a rate typed by hand.
        const bool existe = std::any_of(codigos.begin(), codigos.end(), [&](const QString& c) {
            return c.compare(vendedor, Qt::CaseInsensitive) == 0;
        });
        if (existe) {
            // A Null rate reads 0.
            TXTCOMISSAO->setText(texto::formata(registers::comissao_do_vendedor(g().conexao, vendedor),
                                             QStringLiteral("####0.00")));
            return;
        }
    } catch (const std::exception& e) {
        erro(e, QStringLiteral("cmbvendedor_LostFocus"));
    }
    // Not registered: the rate stays, formatted.
    bool ok = false;
    // Example: "2,5" is read as 2.5 and written back with two decimals, while text that is not a
    // number becomes "0,00".
    const double taxa = texto::parseNumeroBr(TXTCOMISSAO->text(), &ok);
    TXTCOMISSAO->setText(ok ? texto::formata(taxa, QStringLiteral("####0.00")) : QStringLiteral("0,00"));
}

// Narrows the subcategories to those of the category. The text is saved first because refilling
// the list disturbs it, and it is put back even if the new list lacks it. If the query fails, it
// does so before the clear, so the old list remains.
void FrmGeraprestacao::CmbCategoria_LostFocus() {
    const QString sub = CmbSubCategoria->text();
    try {
        const QStringList lista = settings::subcategorias_de(g().conexao, CmbCategoria->text());
        CmbSubCategoria->clear();
        CmbSubCategoria->addItems(lista);
    } catch (const std::exception& e) {
        erro(e, QStringLiteral("CmbCategoria_LostFocus"));
    }
    CmbSubCategoria->setText(sub);
    update();
}

void FrmGeraprestacao::Option1_Click() {
    asFlatFrame3->show();
}

void FrmGeraprestacao::Option2_Click() {
    asFlatFrame3->hide();
}

void FrmGeraprestacao::LblNome_Click() { data_do_calendario(MskVencimento); }
void FrmGeraprestacao::Label17_Click() { data_do_calendario(MskRecebimento); }
void FrmGeraprestacao::Label6_Click() { data_do_calendario(MskEmissao); }
void FrmGeraprestacao::Label7_Click() { data_do_calendario(ndatavencimento); }

// The third value of the opening data is the counter flag, false here, so Form_Activate takes the
// path that checks the order. The result tells that the window could be loaded and was shown, not
// that accounts were generated.
bool mostra_prestacao(const QString& tipo_conta, const CamposPrestacao& campos, bool pedido) {
    FrmGeraprestacao* f = ui::Forms::load(new FrmGeraprestacao({tipo_conta, pedido, false, {}, campos}));
    if (!f) return false;
    ui::cursor_livre();
    f->Show(true);
    return true;
}

// Opens for accounts to receive with the counter flag on, so the first activation goes straight to
// the split. The result is the form's contas_geradas, and an absent answer counts as false: the
// caller gets true only when accounts were generated.
bool mostra_prestacao_balcao(const CamposPrestacao& campos, const QString& cartao) {
    FrmGeraprestacao* f =
        ui::Forms::load(new FrmGeraprestacao({QStringLiteral("RECEBER"), false, true, cartao, campos}));
    if (f) ui::cursor_livre();
    return ui::resposta_modal(f, &FrmGeraprestacao::contas_geradas).value_or(false);
}

} // namespace orv::finance
