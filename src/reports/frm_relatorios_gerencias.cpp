/*
 * Offers the sales reports: the user picks a period, filters and a report type, and the window
 * turns them into one query on VENDA. Printing goes through filtrar_ver, which builds the SQL with
 * its parameters and keeps both in Adodc1; the click handler then copies them into a print request
 * together with the screen key. The report type decides the screen key in telaEscolhida and,
 * separately, the sort order in ordemEscolhida, so a new type has to be added to both.
 */
#include "reports/frm_relatorios_gerencias.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/banco.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/procedimentos.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/texto/formato.h"
#include "registers/regras/companhias.h"
#include "core/impressao.h"
#include "core/erros.h"

namespace orv::reports {

ORV_REGISTER_FORM(frm_relatorios_gerencias);

namespace {

ui::MaskEdBox* caixaData(QWidget* parent, const char* name) {
    return ui::cria<ui::MaskEdBox>(parent, name, QStringLiteral("##/##/####"));
}

QRadioButton* opcao(QWidget* parent, const char* name, const QString& caption) {
    return ui::cria<QRadioButton>(parent, name, caption);
}

// The date typed in a masked date box; invalid when it holds none.
QDate dataDe(const ui::MaskEdBox* e) {
    if (e->vazio()) return {};
    return texto::le_data(e->Text());
}

} // namespace

frm_relatorios_gerencias::frm_relatorios_gerencias() : ui::Form(QStringLiteral("frm_relatorios_gerencias")) {
    setCaption(QStringLiteral("Relatórios Gerencias"));

    // The radio buttons are children of their group box, and Qt makes those with one parent
    // exclusive. The choice between Entrega and Emissão is thus independent of the report type
    // below.
    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    Option7 = opcao(periodo, "Option7", QStringLiteral("Entrega"));
    Option2 = opcao(periodo, "Option2", QStringLiteral("Emissão"));
    txtentrega = caixaData(periodo, "txtentrega");
    txtentrega1 = caixaData(periodo, "txtentrega1");
    {
        auto* l = new QGridLayout(periodo);
        l->addWidget(Option7, 0, 0);
        l->addWidget(Option2, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("De"), periodo), 1, 0);
        l->addWidget(txtentrega, 1, 1);
        l->addWidget(new QLabel(QStringLiteral("à"), periodo), 1, 2);
        l->addWidget(txtentrega1, 1, 3);
    }

    auto* filtros = new QGroupBox(this);
    // Flat lists, so that those of the registers that grow hold what
    // begins with the text typed.
    cmbcompanhia = ui::cria<ui::FlatCombo>(filtros, "cmbcompanhia");
    cmborigem = ui::cria<ui::FlatCombo>(filtros, "cmborigem");
    cmbproduto = ui::cria<ui::FlatCombo>(filtros, "cmbproduto");
    cmbvendedor = ui::cria<ui::FlatCombo>(filtros, "cmbvendedor");
    {
        ui::LinhasDeCampos l(filtros);
        l.linha(QStringLiteral("Companhia"), cmbcompanhia);
        l.linha(QStringLiteral("Origem"), cmborigem);
        l.linha(QStringLiteral("Produto"), cmbproduto);
        l.linha(QStringLiteral("Vendedor"), cmbvendedor);
    }

    auto* tipos = new QGroupBox(this);
    Option1 = opcao(tipos, "Option1", QStringLiteral("Comissão"));
    Option3 = opcao(tipos, "Option3", QStringLiteral("Vendas Gerais"));
    Option4 = opcao(tipos, "Option4", QStringLiteral("Vendas por produtos"));
    Option5 = opcao(tipos, "Option5", QStringLiteral("Vendas por Origem"));
    Option6 = opcao(tipos, "Option6", QStringLiteral("Relatório de notas fiscais emitidas"));
    {
        auto* l = new QVBoxLayout(tipos);
        for (QRadioButton* o : {Option1, Option3, Option4, Option5, Option6}) l->addWidget(o);
    }

    asFlatCommand8 = new QPushButton(QStringLiteral("Imprimir"), this);
    asFlatCommand8->setObjectName(QStringLiteral("asFlatCommand8"));
    asImageCommand1 = new QPushButton(QStringLiteral("Sair"), this);
    asImageCommand1->setObjectName(QStringLiteral("asImageCommand1"));
    Adodc1 = new db::RecordsetModel(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(asFlatCommand8);
    botoes->addWidget(asImageCommand1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(periodo);
    lay->addWidget(filtros);
    lay->addWidget(tipos);
    lay->addLayout(botoes);

    connect(asFlatCommand8, &QPushButton::clicked, this, &frm_relatorios_gerencias::asFlatCommand8_Click);
    connect(asImageCommand1, &QPushButton::clicked, this, &frm_relatorios_gerencias::asImageCommand1_Click);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbcompanhia, cmborigem, cmbproduto, cmbvendedor, txtentrega, txtentrega1})
        w->installEventFilter(this);
    // Leaving a period box restores its colours (the box checks its date).
    for (ui::MaskEdBox* d : {txtentrega, txtentrega1})
        connect(ui::Eventos::de(d), &ui::Eventos::LostFocus, this, [d] { core::campotext(d, QString(), QString()); });

    // Set at the start so that both groups have a choice: the period goes by DATA and the report
    // is Comissão until the user picks another.
    Option2->setChecked(true);
    Option1->setChecked(true);
}

// Enter on the main or the numeric keypad is turned into a Tab and swallowed, so the field itself
// does not see it. Everything else goes on to the base form.
bool frm_relatorios_gerencias::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            ui::envia_tab(this);
            return true;
        }
    }
    return ui::Form::eventFilter(o, e);
}

void frm_relatorios_gerencias::Form_Load() {
    Adodc1->setConnection(g().conexao);
    try {
        // One try covers the four lists: the first that fails is reported and those after it stay
        // unfilled, but loading goes on.
        core::preenche_combo(cmbvendedor, QStringLiteral("vendedor"), QStringLiteral("vendedor"));
        // Customers with a code, and every origin, in code order; the
        // products' codes: those beginning with what is typed, a page at a
        // time.
        const QString companhia = QStringLiteral("companhia");
        const QString codigo = QStringLiteral("Codigo");
        core::lista_por_prefixo(cmbcompanhia, companhia, codigo, registers::condicao_clientes_e_origens(), false);
        core::lista_por_prefixo(cmborigem, companhia, codigo, registers::condicao_origens(), false);
        core::lista_por_prefixo(cmbproduto, QStringLiteral("produtos"), QStringLiteral("codigo"), QString(), false);
    } catch (const db::Error& e) {
        core::FormaErro f;
        f.estilo = ui::vbInformation;
        core::reporta_erro(e, f);
    }
    // Runs after a failure too. An empty text means no filter in filtrar_ver, so an entry
    // preselected while the lists were filled cannot narrow the report unasked.
    for (QComboBox* c : {cmbcompanhia, cmborigem, cmbproduto, cmbvendedor}) c->setEditText(QString());
}

QString frm_relatorios_gerencias::telaEscolhida() const {
    if (Option1->isChecked()) return QStringLiteral("ME_COMISSAO");
    if (Option3->isChecked()) return QStringLiteral("ME_GERAL");
    if (Option4->isChecked()) return QStringLiteral("ME_PRODUTOS");
    if (Option5->isChecked()) return QStringLiteral("ME_ORIGEM");
    return QStringLiteral("ME_COMISSAO");   // the issued-invoices list offers the commission layouts
}

// The columns to sort by, put as they are behind ORDER BY. Rows of one seller, product or origin
// come together where the report is about that: Comissão sorts by seller first and by date within
// a seller. The last line serves Option6, which shares its screen key with Option1 but not its
// order.
QString frm_relatorios_gerencias::ordemEscolhida() const {
    if (Option1->isChecked()) return QStringLiteral("VENDEDOR_VENDA, DATA, VENDA, COMPANHIA");
    if (Option3->isChecked()) return QStringLiteral("VENDA, COMPANHIA, PRODUTO");
    if (Option4->isChecked()) return QStringLiteral("PRODUTO, DATA");
    if (Option5->isChecked()) return QStringLiteral("ORIGEM_VENDA, PRODUTO, DATA, VENDA");
    return QStringLiteral("DATA, COMPANHIA, PRODUTO");
}

// Collects conditions in cond and their values in params. The placeholders are positional, so both
// lists have to grow in the same order; the period comes first with two values, then one for each
// filter in use. Without conditions the WHERE is left out and every row of VENDA is selected.
void frm_relatorios_gerencias::filtrar_ver() {
    QStringList cond;
    db::Params params;
    const QDate de = dataDe(txtentrega), ate = dataDe(txtentrega1);
    // A period needs both ends; with only one date filled in, the report is not limited by date.
    if (de.isValid() && ate.isValid()) {
        // Inclusive of the last day, also for dates stored with a time of day.
        const QString col = Option7->isChecked() ? QStringLiteral("DATA_ENTREGA") : QStringLiteral("DATA");
        // A period from the 1st to the 31st of March binds the 1st of March and the 1st of April,
        // so a sale at 15:30 on the 31st is below the upper end and counts.
        cond << col + QStringLiteral(" >= ?") << col + QStringLiteral(" < ?");
        params << de << ate.addDays(1);
    }
    const struct { QComboBox* c; const char* col; } filtros[] = {
        {cmbcompanhia, "COMPANHIA"}, {cmborigem, "ORIGEM_VENDA"}, {cmbproduto, "PRODUTO"}, {cmbvendedor, "VENDEDOR_VENDA"}};
    for (const auto& f : filtros) {
        const QString t = f.c->currentText();
        if (t.isEmpty()) continue;
        // Only the fixed column names above enter the SQL text; what the user typed is bound as a
        // parameter and is compared as a whole, not as a beginning.
        cond << QString::fromLatin1(f.col) + QStringLiteral(" = ?");
        params << t;
    }
    QString sql = QStringLiteral("SELECT * FROM VENDA");
    if (!cond.isEmpty()) sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + ordemEscolhida();
    Adodc1->setRecordSource(sql, params);
    Adodc1->Refresh();
}

void frm_relatorios_gerencias::asFlatCommand8_Click() {
    try {
        filtrar_ver();
    } catch (const db::Error& e) {
        ui::cursor_livre();
        core::FormaErro f;
        f.estilo = ui::vbInformation;
        core::reporta_erro(e, f);
        return;
    }
    ui::cursor_ocupado();
    core::PedidoRelatorio p;
    // Any value but Nao or Não lets gera_dados_relatorio write the data files.
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = telaEscolhida();
    // The request takes SQL and parameters from Adodc1 as filtrar_ver left them; they belong
    // together, one value for each placeholder.
    p.sql = Adodc1->recordSource();
    p.parametros = Adodc1->params();
    ui::cursor_livre();
    core::imprime(p);
}

void frm_relatorios_gerencias::asImageCommand1_Click() { Unload(); }

} // namespace orv::reports
