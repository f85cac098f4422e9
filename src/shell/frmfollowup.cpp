/*
 * Shows the payables and receivables lists with their totals, and lets the user edit the follow-up
 * settings. The constructor only builds widgets; Form_Load then runs the two queries left in
 * sql_followup, through one prepara_grade call per grid. Form_Activate sums both record sets and
 * puts the stored settings into the fields, and Form_Unload writes the fields back. Each list has
 * its own record set model, grid and clsTDBGrid helper, and the layout buttons act through that
 * helper.
 */
#include "shell/frmfollowup.h"
#include "core/medidas_tela.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>

#include "core/configuracao.h"
#include "core/erros.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "platform/texto/formato.h"
#include "shell/followup.h"

namespace orv::shell {

namespace {

// One column as the grid should present it. `campo` is the field name looked up in the record set,
// `titulo` is UTF-8 because captions carry accents, and a null `formato` leaves the column's
// number format alone. The order of entries does not matter, since each is found by name.
struct ColunaDesenho {
    const char* campo;
    const char* titulo;
    const char* formato;
};

// The grids' designed columns (the record set's fields and their captions).
const ColunaDesenho kColunasPagar[] = {
    {"Vencimento", "Vencimento", nullptr}, {"Pagamento", "Pagamento", nullptr}, {"Codigo", "Companhia", nullptr},
    {"Valor", "Valor", "#,##0.00"}, {"Documento", "Documento", nullptr}, {"ndoc", "NDOC", nullptr},
    {"Emissao", "Emissão", nullptr}, {"Caixa", "Caixa", nullptr}, {"Descricao", "Status", nullptr},
    {"Categoria", "Categoria", nullptr}, {"SubCat", "Sub-Categoria", nullptr}, {"cheque", "Cheque", nullptr},
    {"NUM_CHEQUE", "N. Cheque", nullptr}, {"OBS", "OBS", nullptr}, {"Cartao", "Cartão", nullptr},
    {"Lote", "Lote", nullptr}, {"Base_Comissao", "Base Comissao", nullptr}, {"ori", "Origem", nullptr},
};
const ColunaDesenho kColunasReceber[] = {
    {"Vencimento", "Vencimento", nullptr}, {"Recebimento", "Recebimento", nullptr},
    {"Codigo", "Companhia", nullptr}, {"Valor", "Valor", "Currency"}, {"Documento", "Documento", nullptr},
    {"ndoc", "NDOC", nullptr}, {"Emissao", "Emissão", nullptr}, {"Caixa", "Caixa", nullptr},
    {"Descricao", "Status", nullptr}, {"Categoria", "Categoria", nullptr}, {"SubCat", "Sub-Categoria", nullptr},
    {"cheque", "Cheque", nullptr}, {"NUM_CHEQUE", "N. Cheque", nullptr}, {"OBS", "OBS", nullptr},
    {"valorcomissao", "Comissao $", "Currency"}, {"comissao", "Comissão %", nullptr},
    {"Base_Comissao", "Base Comissao", nullptr}, {"Vendedor_venda", "Vendedor", nullptr}, {"Lote", "Lote", nullptr},
    {"ori", "Origem", nullptr},
};

// The same path folloup_carrega reads, so what this window saves is what the next check uses.
QString arquivo_followup() {
    return core::arquivo_app(QString::fromLatin1(core::kArquivoFollowUp));
}

// Sums Valor over every row (a null counts 0) and runs the query again so
// that the grid shows the first row.
double soma_valor(db::RecordsetModel* m) {
    // Running the query first makes the total reflect the rows as they are now, not as they were
    // when the grid was filled.
    m->Refresh();
    db::Recordset& rs = m->recordset();
    double total = 0;
    // A record set that did not open gives a total of 0, as does one without rows.
    if (rs.isOpen()) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) total += rs.number(QStringLiteral("Valor"));
    }
    m->Refresh();
    return total;
}

// QLabel draws its text with the WindowText role; changing a copy of the label's own palette keeps
// its other colours.
void pinta_texto(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

QToolButton* botao_ferramenta(QWidget* pai, const char* nome, QStyle::StandardPixmap figura) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(pai->style()->standardIcon(figura));
    b->setAutoRaise(true);
    return b;
}

} // namespace

// Every widget and model is created with the form as parent, so Qt deletes them with it. No query
// runs here: the grids stay without data until Form_Load, and the totals read 0,00 until
// calc_totais.
frmfollowup::frmfollowup() : ui::Form(QStringLiteral("frmfollowup")) {
    setCaption(QStringLiteral("follow up"));
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));
    Adodc1 = new db::RecordsetModel(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));

    TDBGrid1 = new core::TDBGrid(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid2 = new core::TDBGrid(this);
    TDBGrid2->setObjectName(QStringLiteral("TDBGrid2"));
    FlatToolButton1 = botao_ferramenta(this, "FlatToolButton1", QStyle::SP_DialogSaveButton);
    FlatToolButton1->setToolTip(QStringLiteral("Salvar Layout"));
    FlatToolButton2 = botao_ferramenta(this, "FlatToolButton2", QStyle::SP_BrowserReload);
    FlatToolButton2->setToolTip(QStringLiteral("Restaurar Layout Padrão"));
    FlatToolButton3 = botao_ferramenta(this, "FlatToolButton3", QStyle::SP_DialogSaveButton);
    FlatToolButton4 = botao_ferramenta(this, "FlatToolButton4", QStyle::SP_BrowserReload);
    asFlatCommand2 = new ui::FlatButton(QStringLiteral("Sair"), this);
    asFlatCommand2->setObjectName(QStringLiteral("asFlatCommand2"));
    txtdias = new ui::FlatTextBox(this);
    txtdias->setObjectName(QStringLiteral("txtdias"));
    txtdias->setText(QStringLiteral("0"));
    core::largura_para(txtdias, core::Campo::Numero);
    // Fixes the width by making the maximum equal to the minimum, so it has to follow the call
    // that sizes the field.
    txtdias->setMaximumWidth(txtdias->minimumWidth());
    Check4 = new QCheckBox(QStringLiteral("Iniciar Follow UP"), this);
    Check4->setObjectName(QStringLiteral("Check4"));
    ldespesa = new QLabel(QStringLiteral("0,00"), this);
    ldespesa->setObjectName(QStringLiteral("ldespesa"));
    lreceita = new QLabel(QStringLiteral("0,00"), this);
    lreceita->setObjectName(QStringLiteral("lreceita"));
    lresultado = new QLabel(QStringLiteral("0,00"), this);
    lresultado->setObjectName(QStringLiteral("lresultado"));
    Label7 = new QLabel(QStringLiteral("Resultado"), this);
    Label7->setObjectName(QStringLiteral("Label7"));

    auto* raiz = new QVBoxLayout(this);
    // Lays out one list's heading: a bold title on the left and, pushed right by the stretch, its
    // save and restore buttons. The rows are added to `raiz` in call order, so each call must come
    // just before its grid is added.
    auto cabecalho = [&](const QString& titulo, QToolButton* salvar, QToolButton* padrao) {
        auto* linha = new QHBoxLayout;
        auto* l = new QLabel(titulo, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        linha->addWidget(l);
        linha->addStretch();
        linha->addWidget(salvar);
        linha->addWidget(padrao);
        raiz->addLayout(linha);
    };
    cabecalho(QStringLiteral("Despesa"), FlatToolButton1, FlatToolButton2);
    // Both grids have stretch 1, so they share the spare height equally while the headings and the
    // footer keep theirs.
    raiz->addWidget(TDBGrid1, 1);
    cabecalho(QStringLiteral("Receita"), FlatToolButton3, FlatToolButton4);
    raiz->addWidget(TDBGrid2, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Dias  Posteriores"), this));
    rodape->addWidget(txtdias);
    rodape->addWidget(Check4);
    rodape->addStretch();
    auto* totais = new QGridLayout;
    totais->addWidget(new QLabel(QStringLiteral("Despesa"), this), 0, 0);
    totais->addWidget(ldespesa, 0, 1, Qt::AlignRight);
    totais->addWidget(new QLabel(QStringLiteral("Receita"), this), 1, 0);
    totais->addWidget(lreceita, 1, 1, Qt::AlignRight);
    totais->addWidget(Label7, 2, 0);
    totais->addWidget(lresultado, 2, 1, Qt::AlignRight);
    rodape->addLayout(totais);
    rodape->addSpacing(20);
    rodape->addWidget(asFlatCommand2, 0, Qt::AlignBottom);
    raiz->addLayout(rodape);

    connect(asFlatCommand2, &QPushButton::clicked, this, &frmfollowup::asFlatCommand2_Click);
    connect(FlatToolButton1, &QToolButton::clicked, this, &frmfollowup::FlatToolButton1_Click);
    connect(FlatToolButton2, &QToolButton::clicked, this, &frmfollowup::FlatToolButton2_Click);
    connect(FlatToolButton3, &QToolButton::clicked, this, &frmfollowup::FlatToolButton3_Click);
    connect(FlatToolButton4, &QToolButton::clicked, this, &frmfollowup::FlatToolButton4_Click);
    // Besides the tooltip, moving the mouse over the button shows its hint in the status panel.
    connect(ui::Eventos::de(FlatToolButton1), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Salvar Layout")); });
    connect(ui::Eventos::de(FlatToolButton2), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Restaurar Layout Padrão")); });
}

// Binds one list from query to layout. `indice` picks both the query and the column table: 0 for
// payables, 1 for receivables. The order matters: the query runs before the captions are set
// because the field positions come from the open record set, and the layout file is handled last,
// once the grid has its data, captions and colours.
void frmfollowup::prepara_grade(core::TDBGrid* grade, db::RecordsetModel* dados, core::clsTDBGrid* classe,
                                int indice, const QString& arquivo) {
    const finance::ConsultaContas& q = sql_followup()[size_t(indice)];
    dados->setConnection(g().conexao);
    dados->setRecordSource(q.sql, q.params);
    dados->Refresh();
    grade->setDataSource(dados);
    // Generic because the two tables are arrays of different lengths, 18 and 20 entries, and the
    // loop needs the real array type.
    const auto aplica = [&](const auto& colunas) {
        for (const ColunaDesenho& c : colunas) {
            const int i = dados->recordset().fieldIndex(QString::fromLatin1(c.campo));
            // A field the query does not return is skipped, so a table may name more columns than
            // the record set has.
            if (i < 0) continue;
            grade->setCaption(i, QString::fromUtf8(c.titulo));
            if (c.formato) grade->setNumberFormat(i, QString::fromLatin1(c.formato));
        }
    };
    if (indice == 0) aplica(kColunasPagar);
    else aplica(kColunasReceber);
    classe->SetGridName(grade);
    classe->setFormName(this);
    classe->setDataControl(dados);
    classe->cores_linhas_tema();
    ui::processa_eventos();
    classe->prepara_layouts_lista(arquivo);
}

void frmfollowup::Form_Load() {
    setGeometry(0, 2, 983, 645);
    m_classe1 = new core::clsTDBGrid(this);
    m_classe2 = new core::clsTDBGrid(this);
    // Both lists share one try: if the payables fail, the receivables are not prepared either. The
    // error is reported and the window stays open.
    try {
        prepara_grade(TDBGrid1, Adodc, m_classe1, 0, QStringLiteral("fillow01.grx"));
        prepara_grade(TDBGrid2, Adodc1, m_classe2, 1, QStringLiteral("fillow02.grx"));
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
    }
    ui::cursor_livre();
}

// Each activation runs the queries again for the totals and reloads the settings from the file
// over what the fields hold. When `dias` tests false the days field keeps its text, at first the
// "0" set by the constructor.
void frmfollowup::Form_Activate() {
    calc_totais();
    const core::FollowUp f = core::le_followup(arquivo_followup());
    if (f.dias) txtdias->setText(f.texto_dias);
    Check4->setChecked(f.iniciar);
}

void frmfollowup::calc_totais() {
    ui::cursor_ocupado();
    // Both sums finish before a label changes, so a failing query leaves the earlier totals and
    // colour on screen together. The cursor is freed before the error is reported.
    try {
        m_despesa = soma_valor(Adodc);
        m_receita = soma_valor(Adodc1);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return;
    }
    // With payables of 1200.50 and receivables of 1000.00 the balance is -200.50, and
    // cor_resultado answers red for both the figure and its caption.
    const double saldo = m_receita - m_despesa;
    ldespesa->setText(texto::formata(m_despesa, QStringLiteral("####0.00")));
    lreceita->setText(texto::formata(m_receita, QStringLiteral("####0.00")));
    lresultado->setText(texto::formata(saldo, QStringLiteral("####0.00")));
    const QColor c = cor_qt(cor_resultado(m_despesa, m_receita));
    pinta_texto(lresultado, c);
    pinta_texto(Label7, c);
    ui::cursor_livre();
}

// The days are stored as typed; fim_followup interprets them at the next check, so an edit here
// does not change the lists already shown. A failed write is reported but does not escape, so it
// does not stop the closing.
void frmfollowup::Form_Unload() {
    try {
        core::grava_followup(arquivo_followup(), txtdias->text(), Check4->isChecked());
    } catch (const std::exception& e) {
        core::reporta_erro(e);
    }
    ui::processa_eventos();
}

// Leaves through Unload, the same road fecha_janelas takes when the program ends.
void frmfollowup::asFlatCommand2_Click() {
    Unload();
}

void frmfollowup::FlatToolButton1_Click() {
    // The helpers are null until Form_Load creates them, hence the test here and in the three
    // handlers below. Buttons 1 and 2 act on the payables grid, 3 and 4 on the receivables grid.
    if (m_classe1) m_classe1->salva_layout_lista();
    ui::processa_eventos();
}

void frmfollowup::FlatToolButton2_Click() {
    if (m_classe1) m_classe1->layout_padrao_lista();
}

void frmfollowup::FlatToolButton3_Click() {
    if (m_classe2) m_classe2->salva_layout_lista();
    ui::processa_eventos();
}

void frmfollowup::FlatToolButton4_Click() {
    if (m_classe2) m_classe2->layout_padrao_lista();
}

// Registers the form so that folloup_carrega can open it through ui::Forms by name, without
// including this class.
ORV_REGISTER_FORM(frmfollowup);

} // namespace orv::shell
