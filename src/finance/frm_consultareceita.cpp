/*
 * Shows the open receivables of one company in a grid with their total, and lets the user save,
 * load or reset the grid's layout. The constructor only builds the widgets and keeps the company;
 * Form_Load then places the window, runs the query, adds up the rows and sets the columns. The
 * grid helper m_grade is created at the end of Form_Load, and the layout buttons act on it. Both
 * "Sair" buttons end in the same toolbar handler, which unloads the window.
 */
#include "finance/frm_consultareceita.h"
#include "platform/ui/twips.h"

#include <algorithm>
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QScreen>
#include <QVBoxLayout>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/tdbgrid.h"
#include "finance/regras/filtro_contas.h"
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/tema.h"
#include "registers/campos_janela.h"

namespace orv::finance {

namespace consulta_receita_janela {

// Names the form and also marks the errors reported while it loads.
const QString kNomeConsultaReceita = QStringLiteral("Frm_ConsultaReceita");

// The designed columns: field, caption, number format; the keys are hidden.
const char* const kConsultaColunas[][3] = {
    {"Vencimento", "Vencimento", ""},       {"Recebimento", "Recebimento", ""},
    {"Codigo", "Companhia", ""},            {"Valor", "Valor", "Currency"},
    {"Documento", "Documento", ""},         {"ndoc", "NDOC", ""},
    {"Emissao", "Emissão", ""},             {"CAIXA", "Caixa", ""},
    {"Descricao", "Status", ""},            {"Categoria", "Categoria", ""},
    {"SubCat", "Sub-Categoria", ""},        {"cheque", "Cheque", ""},
    {"Num_Cheque", "N. Cheque", ""},        {"OBS_CONTA", "OBS", ""},
    {"valorcomissao", "Comissao $", "Currency"}, {"comissao", "Comissão %", "Standard"},
    {"Base_Comissao", "Base Comissao", "Standard"}, {"VENDEDOR_VENDA", "Vendedor", ""},
    {"Lote", "Lote", ""},                   {"CARTAO_REC", "Cartão", ""},
    {"VALOR_ORIGINAL", "Valor Original", ""}, {"RAZAO_COMP", "Razão", ""},
    {"Extenso", "Extenso", ""},             {"Pedido", "Pedido", ""},
    {"ORI", "Origem", ""},
};
// Fields the query's rows may carry for the program's use: they are given to the grid as columns
// too, but marked hidden.
const char* const kConsultaOcultas[] = {"id_receber", "Emitente",  "DOCEMITENTE", "Conciliar", "Selecionado",
                                        "Cod_Status", "Cod_Caixa", "Cod_Comp",    "Cod_Origem"};

} // namespace consulta_receita_janela

using namespace consulta_receita_janela;

Frm_ConsultaReceita* Frm_ConsultaReceita::carrega(const QString& companhia) {
    return ui::Forms::load(new Frm_ConsultaReceita(companhia));
}

// Gives 0 when no window came back from loading; otherwise the result is the one Show returns.
int Frm_ConsultaReceita::abre(const QString& companhia) {
    Frm_ConsultaReceita* w = carrega(companhia);
    return w ? w->Show(true) : 0;
}

Frm_ConsultaReceita::Frm_ConsultaReceita(const QString& companhia)
    : ui::Form(kNomeConsultaReceita), m_companhia(companhia) {
    setCaption(QStringLiteral("Consultar Contas"));
    resize(ui::twips(14940), ui::twips(9615));
    auto* raiz = new QVBoxLayout(this);
    tlb = ui::cria<QToolBar>(this, "tlb");
    tlb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QStringList legendas = {QStringLiteral("Salvar Layout"), QStringLiteral("Carregar Layout"),
                                  QStringLiteral("Layout Padrão"), QString(), QStringLiteral("Sair")};
    registers::poe_botoes(tlb, legendas, [this](int indice) { tlb_ButtonClick(indice); });
    raiz->addWidget(tlb);
    FrameGrid = ui::cria<QFrame>(this, "FrameGrid");
    auto* lg = new QVBoxLayout(FrameGrid);
    lg->setContentsMargins(0, 0, 0, 0);
    TDBGrid1 = ui::cria<core::TDBGrid>(FrameGrid, "TDBGrid1");
    lg->addWidget(TDBGrid1);
    raiz->addWidget(FrameGrid, 1);
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));

    auto* base = new QHBoxLayout;
    asFlatFrame2 = ui::cria<QFrame>(this, "asFlatFrame2");
    auto* lt = new QHBoxLayout(asFlatFrame2);
    lt->addWidget(new QLabel(QStringLiteral("Total:"), asFlatFrame2));
    txtreceita = ui::cria_rotulo(asFlatFrame2, "txtreceita", QStringLiteral("0,00"));
    lt->addWidget(txtreceita);
    base->addWidget(asFlatFrame2);
    base->addStretch(1);
    asFlatCommand2 = ui::cria_botao(this, "asFlatCommand2", QStringLiteral("Sair"));
    base->addWidget(asFlatCommand2);
    raiz->addLayout(base);
    // Goes through the toolbar's handler so that closing has a single path, whichever button is
    // used.
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { tlb_ButtonClick(BtSair); });
}

Frm_ConsultaReceita::~Frm_ConsultaReceita() = default;


void Frm_ConsultaReceita::Form_Load() {
    ui::cursor_ocupado();
    // Its place in twips, moved back inside the screen's available area
    // (and the window no larger than that area).
    QRect area(ui::twips(2500), ui::twips(2500), width(), height());
    if (const QScreen* tela = screen()) {
        const QRect disponivel = tela->availableGeometry();
        // The size is cut first, so that pulling in the right and bottom edges cannot push the
        // left and top ones off the screen. With 1366 pixels available from 0, a window 1300 wide
        // at x = 167 has its right edge at 1466; it moves to 1365, which puts the left edge at 66.
        area.setSize(area.size().boundedTo(disponivel.size()));
        area.moveRight(std::min(area.right(), disponivel.right()));
        area.moveBottom(std::min(area.bottom(), disponivel.bottom()));
    }
    setGeometry(area);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    // Declared outside the try because the total is written after it, even when the query fails:
    // the error is reported, and the window still gets its total label, columns and grid helper.
    TotaisLista t;
    try {
        Adodc->setConnection(g().conexao);
        TDBGrid1->setDataSource(Adodc);
        // The rules build the query text and its parameters together, so both must be passed on
        // from the same `q`.
        const ConsultaContas q = contas_abertas_companhia(TipoConta::Receber, m_companhia);
        Adodc->setRecordSource(q.sql, q.params);
        // The total comes from the recordset already loaded for the grid, so it covers the same
        // rows the user sees without a second query.
        t = totais_lista(Adodc->recordset());
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeConsultaReceita);
    }
    txtreceita->setText(texto::formata(t.total, QStringLiteral("#######0.00")));
    FrameGrid->show();
    asFlatCommand2->raise();

    QList<core::ColunaGrade> colunas;
    // Captions are read as UTF-8 because they hold accents: read as Latin-1, "Emissão" would show
    // two characters in place of the "ã". Field names and formats are plain ASCII.
    for (const auto& c : kConsultaColunas)
        colunas.append({QString::fromLatin1(c[0]), QString::fromUtf8(c[1]), QString::fromLatin1(c[2])});
    for (const char* c : kConsultaOcultas) {
        core::ColunaGrade oculta;
        oculta.campo = QString::fromLatin1(c);
        oculta.oculta = true;
        colunas.append(oculta);
    }
    TDBGrid1->aplicaColunas(colunas);
    TDBGrid1->mostraSimNao(QStringLiteral("cheque"));
    // Made after the source and the columns are in place, and kept in a member because the layout
    // buttons need it for as long as the window is open.
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, QStringLiteral("consultacompra.grx"));
    ui::cursor_livre();
}

void Frm_ConsultaReceita::tlb_ButtonClick(int indice) {
    switch (indice) {
    case BtSalvarLayout:
    case BtCarregarLayout:
    // The three numbers go along with the clicked one so that the shared helper can tell which
    // layout action was asked for without knowing this toolbar's order.
    case BtLayoutPadrao: core::clsTDBGrid::botao_layout(m_grade, indice, BtSalvarLayout, BtCarregarLayout, BtLayoutPadrao); return;
    case BtSair:
        Unload();
        return;
    // Any other position on the toolbar does nothing.
    default:
        return;
    }
}

} // namespace orv::finance
