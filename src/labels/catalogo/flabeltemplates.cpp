/*
 * Runs one dialog in three modes and hands its answer back through public fields. The caller sets
 * DBConnection and TemplateMode, plus TemplateText and TemplateFont when saving, then calls
 * Form_Load and shows the window only if that returns true. cmdOK_Click does the work of the mode;
 * after an open, the caller reads TemplateText and TemplateFont once the window has closed. An
 * empty TemplateText is the sign that nothing was opened, which is why cancelling clears it.
 */
#include "labels/catalogo/flabeltemplates.h"

#include "labels/regras/modelos.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::labels {

fLabelTemplates::fLabelTemplates() : JanelaEtiquetas(QStringLiteral("fLabelTemplates")) {
    setWindowTitle(QStringLiteral("Modelos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);   // no close box

    // The save page (name and notice) and the list page share the place
    // above the answers; Form_Load shows the one the mode asks for.
    fraSave = new QGroupBox(this);
    fraSave->setObjectName(QStringLiteral("fraSave"));
    auto* l0 = rotuloEtiquetas(fraSave, QStringLiteral("Entre com o nome para o modelo de etiqueta."), QStringLiteral("Label1"));
    l0->setWordWrap(true);
    auto* l1 = rotuloEtiquetas(fraSave,
                               QStringLiteral("IMPORTANTE: Ao salvar um modelo de etiqueta, as informações relativas "
                                              "as fontes utilizadas também serão salvas. "),
                               QStringLiteral("Label1"));
    l1->setWordWrap(true);
    auto* l2 = rotuloEtiquetas(fraSave, QStringLiteral("Nome da etiqueta"), QStringLiteral("Label2"));
    txtDescription = new QLineEdit(fraSave);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    // QLineEdit stops taking characters at this length, so salvarModelo gets at most 255 from
    // here.
    txtDescription->setMaxLength(255);
    {
        auto* l = new QVBoxLayout(fraSave);
        l->addWidget(l0);
        l->addWidget(l1);
        l->addStretch();
        l->addWidget(l2);
        l->addWidget(txtDescription);
    }
    fraSave->hide();

    fraTemplates = new QGroupBox(QStringLiteral("Modelos de etiquetas:"), this);
    fraTemplates->setObjectName(QStringLiteral("fraTemplates"));
    lvwTemplates = new QTreeWidget(fraTemplates);
    lvwTemplates->setObjectName(QStringLiteral("lvwTemplates"));
    lvwTemplates->setHeaderLabels({QStringLiteral("Description")});
    lvwTemplates->setRootIsDecorated(false);
    // A header view emits sectionClicked only while its sections are clickable, and the sorting
    // hangs on that signal.
    lvwTemplates->header()->setSectionsClickable(true);
    (new QVBoxLayout(fraTemplates))->addWidget(lvwTemplates);
    fraTemplates->hide();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(fraSave, 1);
    lay->addWidget(fraTemplates, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addStretch();
    botoes->addWidget(cmdCancel);
    botoes->addStretch();
    lay->addLayout(botoes);
    // Whole-number division: 284 by 223 pixels.
    resize(4260 / 15, 3345 / 15);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelar(); });
    // A double click takes the same path as the OK button, so in Deletar mode it also asks before
    // deleting.
    connect(lvwTemplates, &QTreeWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    connect(lvwTemplates->header(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { tratarEtiquetas([this, coluna] { ordenar(coluna); }); });
}

// Sets captions and picks the page from TemplateMode. It can run again on an open window:
// cmdOK_Click calls it after a deletion to read the list afresh. The result tells only whether the
// mode was known.
bool fLabelTemplates::Form_Load() {
    switch (TemplateMode) {
    case Deletar:
        setWindowTitle(QStringLiteral("Delete Label Template"));
        cmdOK->setText(QStringLiteral("Deletar"));
        break;
    case Abrir:
        setWindowTitle(QStringLiteral("Load Label Template"));
        cmdOK->setText(QStringLiteral("Abrir"));
        break;
    case Salvar:
        setWindowTitle(QStringLiteral("Save Label Template"));
        cmdOK->setText(QStringLiteral("Salvar"));
        fraTemplates->hide();
        fraSave->show();
        txtDescription->setFocus();
        // Saving leaves here, before the list is read, so lvwTemplates stays empty in this mode.
        return true;
    // Also reached when the caller never set TemplateMode, which starts at 0. The caller must not
    // show the window after a false.
    default:
        QApplication::beep();
        ui::MsgBox(QStringLiteral("Modelo não selecionado. Impossível mostrar formulário."), ui::vbOKOnly,
                   QStringLiteral("Error Message"));
        hide();
        return false;
    }
    fraSave->hide();
    fraTemplates->show();
    tratarEtiquetas([this] { FillTemplateList(); });
    return true;
}

void fLabelTemplates::FillTemplateList() {
    lvwTemplates->clear();
    for (const QString& nome : listarModelos(*DBConnection))
        new QTreeWidgetItem(lvwTemplates, QStringList{nome});
    // The rows are built anew on each fill, so the order last chosen by a header click is applied
    // again, for instance after a deletion.
    if (m_ordemLista.ordenada) lvwTemplates->sortItems(m_ordemLista.coluna, m_ordemLista.ordem);
}

void fLabelTemplates::ordenar(int coluna) { ordenarLista(lvwTemplates, coluna, m_ordemLista); }

void fLabelTemplates::cmdOK_Click() {
    // With no templates listed there is nothing to choose, and OK stays silent. Salvar is let
    // through because its list is never filled.
    if (lvwTemplates->topLevelItemCount() == 0 && TemplateMode != Salvar) return;
    QTreeWidgetItem* item = lvwTemplates->currentItem();
    // An item can be current without being selected, so both are required; item may also be null.
    const bool escolhido = item && item->isSelected();
    tratarEtiquetas(
        [&] {
            // This refusal comes before the switch, so the Deletar and Abrir branches can use item
            // without a null test.
            if ((TemplateMode == Deletar || TemplateMode == Abrir) && !escolhido)
                throw rotulix::Erro::recusa(QStringLiteral("Necessário selecionar antes um modelo de etiqueta."));
            switch (TemplateMode) {
            case Deletar:
                // The question comes before the transaction: no window waits
                // for the user while the caller's database is held.
                QApplication::beep();
                if (ui::MsgBox(QStringLiteral("Are you sure you want to delete this Label Template?"),
                               ui::vbYesNo | ui::vbDefaultButton2, QStringLiteral("Are you sure?"))
                    != ui::vbYes)
                    return;
                apagarModelo(*DBConnection, item->text(0));
                // The window stays open for another deletion. The reload clears the tree and
                // destroys item, so nothing after this may touch it.
                Form_Load();
                break;
            case Abrir:
                // When no template comes back, TemplateText keeps the value the caller gave it,
                // and the window closes just the same.
                if (auto m = abrirModelo(*DBConnection, item->text(0))) {
                    TemplateText = m->texto;
                    TemplateFont = m->fonte;
                }
                fechar();
                break;
            case Salvar:
                // Without a font from the caller, a default Fonte is saved with the text.
                salvarModelo(*DBConnection, txtDescription->text(), TemplateText,
                             TemplateFont ? *TemplateFont : rotulix::Fonte{});
                fechar();
                break;
            default: break;
            }
        },
        QStringLiteral("Menssagem de erro"));
}

// The caller tells an opened template by a non-empty TemplateText, so the text must be emptied
// before closing.
void fLabelTemplates::cancelar() {
    TemplateText.clear();
    fechar();
}

} // namespace orv::labels
