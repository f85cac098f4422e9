// The company picker's list panel (asFlatFrame3): the company list with
// its four search orders, the search box, the layout buttons and
// "Selecionar", and the grid's current row kept with the record set's.
#include <QAbstractItemView>
#include <QFrame>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QRadioButton>
#include "core/clstdbgrid.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "registers/frmorc2.h"

namespace orv::registers {

namespace {

// The list's record sources, by search option.
const char* const kConsultas[] = {
    "SELECT companhia.* FROM companhia ORDER BY companhia.Razao",
    "SELECT companhia.* FROM companhia ORDER BY companhia.Codigo",
    "SELECT companhia.* FROM companhia ORDER BY companhia.CNPJ",
    "SELECT companhia.* FROM companhia ORDER BY companhia.CPF",
};
const char* const kColunasBusca[] = {"Razao", "Codigo", "CNPJ", "CPF"};

} // namespace

void frmorc2::monta_lista() {
    asFlatFrame3 = ui::cria<QFrame>(this, "asFlatFrame3");
    auto* l = new QGridLayout(asFlatFrame3);
    TDBGrid1 = ui::cria<core::TDBGrid>(asFlatFrame3, "TDBGrid1");
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));
    l->addWidget(TDBGrid1, 0, 0, 1, 6);
    Option1 = ui::cria<QRadioButton>(asFlatFrame3, "Option1", QStringLiteral("Razão"));
    Option2 = ui::cria<QRadioButton>(asFlatFrame3, "Option2", QStringLiteral("Cia"));
    Option3 = ui::cria<QRadioButton>(asFlatFrame3, "Option3", QStringLiteral("CNPJ"));
    Option4 = ui::cria<QRadioButton>(asFlatFrame3, "Option4", QStringLiteral("CPF"));
    Option1->setChecked(true);
    int i = 0;
    for (QRadioButton* o : {Option1, Option2, Option3, Option4}) {
        l->addWidget(o, 1, i);
        const int busca = ++i;
        connect(o, &QRadioButton::clicked, this, [this, busca] { opcao_busca(busca); });
    }
    Text1 = ui::cria<ui::FlatTextBox>(asFlatFrame3, "Text1");
    l->addWidget(Text1, 2, 0, 1, 4);
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    asImageCommand3 = ui::cria_botao(asFlatFrame3, "asImageCommand3", QStringLiteral("Salvar Layout"));
    asImageCommand4 = ui::cria_botao(asFlatFrame3, "asImageCommand4", QStringLiteral("Layout Padrão"));
    asImageCommand1 = ui::cria_botao(asFlatFrame3, "asImageCommand1", QStringLiteral("  Selecionar"));
    l->addWidget(asImageCommand3, 1, 4);
    l->addWidget(asImageCommand4, 2, 4);
    l->addWidget(asImageCommand1, 1, 5, 2, 1);
    connect(asImageCommand1, &QPushButton::clicked, this, [this] { asImageCommand1_Click(); });
    connect(asImageCommand3, &QPushButton::clicked, this, [this] {
        if (m_grade) m_grade->salva_layout_lista();
    });
    connect(asImageCommand4, &QPushButton::clicked, this, [this] {
        if (m_grade) m_grade->layout_padrao_lista();
    });
    const std::pair<QWidget*, QString> dicas[] = {{asImageCommand1, QStringLiteral("Selecionar Companhia.")},
                                                  {asImageCommand3, QStringLiteral("Salvar Layout.")},
                                                  {asImageCommand4, QStringLiteral("Carregar Layout Padrão.")}};
    for (const auto& [w, texto] : dicas)
        connect(ui::Eventos::de(w), &ui::Eventos::MouseMove, this, [this, t = texto] { dica(t); });
}

// The list on the program's connection, in the first search order; no row
// is shown before a search finds one.
void frmorc2::liga_lista() {
    Adodc->setConnection(g().conexao);
    TDBGrid1->setDataSource(Adodc);
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] {
                if (!m_posicionando) TDBGrid1_RowColChange();
            });
    // A double click on a company, or Enter on the list, hands it back as
    // "Selecionar" does.
    connect(TDBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) asImageCommand1_Click();
    });
    connect(ui::Eventos::de(TDBGrid1), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13 || lista_vazia()) return;
        k = 0;
        asImageCommand1_Click();
    });
    try {
        Adodc->setRecordSource(QString::fromLatin1(kConsultas[0]));
    } catch (const db::Error& err) {
        core::reporta_erro(err);
    }
    if (!lista_vazia()) posiciona_grade(false);   // no row is shown before a search finds one
}

bool frmorc2::lista_vazia() const {
    const db::Recordset& rs = Adodc->recordset();
    return !rs.isOpen() || rs.RecordCount() == 0;
}

// The grid's current row follows the record set's; `mostra` shows that row
// in the fields.
void frmorc2::posiciona_grade(bool mostra) {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
    m_posicionando = true;
    TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
    m_posicionando = false;
    if (mostra) TDBGrid1_RowColChange();
}

// The row of the company whose code is `codigo` (blanks at its ends aside,
// as the callers read it), so that the company shown and handed back by
// "Selecionar" is the caller's own and never another whose code merely
// begins with it ("C1" against "C10"); the first row when no company has
// that code. Growing prefixes are the search box's, for what is typed.
void frmorc2::posiciona_codigo(const QString& codigo) {
    db::Recordset& rs = Adodc->recordset();
    if (lista_vazia()) return;
    if (!rs.Find(QStringLiteral("Codigo"), codigo.trimmed(), db::Recordset::Equal, true)) rs.MoveFirst();
    posiciona_grade();
}

void frmorc2::TDBGrid1_RowColChange() {
    const db::Recordset& rs = Adodc->recordset();
    if (lista_vazia() || rs.Eof() || rs.Bof()) return;
    limpa_campos();
    mostra_companhia(rs);
}

void frmorc2::opcao_busca(int busca) {
    if (busca < PorRazao || busca > PorCpf) return;
    QRadioButton* opcoes[] = {Option1, Option2, Option3, Option4};
    opcoes[busca - 1]->setChecked(true);
    try {
        Adodc->setRecordSource(QString::fromLatin1(kConsultas[busca - 1]));
    } catch (const db::Error& err) {
        core::reporta_erro(err);
        return;
    }
    if (!lista_vazia()) {
        Adodc->recordset().MoveFirst();
        posiciona_grade();
    }
    Text1->selectAll();
    Text1->setFocus();
}

void frmorc2::Text1_Change() {
    const QString texto = Text1->text();
    if (texto.trimmed().isEmpty() || lista_vazia()) return;
    ui::cursor_ocupado();
    int busca = PorRazao;
    if (Option2->isChecked()) busca = PorCia;
    else if (Option3->isChecked()) busca = PorCnpj;
    else if (Option4->isChecked()) busca = PorCpf;
    db::Recordset& rs = Adodc->recordset();
    if (rs.Eof() || rs.Bof()) rs.MoveFirst();
    if (!rs.Find(QString::fromLatin1(kColunasBusca[busca - 1]), texto, db::Recordset::Prefix)) rs.MoveFirst();
    posiciona_grade();
    ui::cursor_livre();
}

} // namespace orv::registers
