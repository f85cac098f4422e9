#include "labels/catalogo/flabeltemplates.h"

#include "labels/regras/modelos.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace orv::labels {

fLabelTemplates::fLabelTemplates() : JanelaEtiquetas(QStringLiteral("fLabelTemplates")) {
    setWindowTitle(QStringLiteral("Modelos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);   // no close box
    posicionarEtiquetas(this, 0, 0, 4260, 3345);
    setFixedSize(size());

    fraSave = new QGroupBox(this);
    fraSave->setObjectName(QStringLiteral("fraSave"));
    posicionarEtiquetas(fraSave, 120, 120, 3975, 2475);
    auto* l0 = rotuloEtiquetas(fraSave, QStringLiteral("Entre com o nome para o modelo de etiqueta."), 300, 300,
                               3375, 495, QStringLiteral("Label1"));
    l0->setWordWrap(true);
    auto* l1 = rotuloEtiquetas(fraSave,
                               QStringLiteral("IMPORTANTE: Ao salvar um modelo de etiqueta, as informações relativas "
                                              "as fontes utilizadas também serão salvas. "),
                               240, 840, 3375, 735, QStringLiteral("Label1"));
    l1->setWordWrap(true);
    rotuloEtiquetas(fraSave, QStringLiteral("Nome da etiqueta"), 300, 1680, 1575, 255, QStringLiteral("Label2"));
    txtDescription = new QLineEdit(fraSave);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setMaxLength(255);
    posicionarEtiquetas(txtDescription, 300, 1920, 3375, 375);
    fraSave->hide();

    fraTemplates = new QGroupBox(QStringLiteral("Modelos de etiquetas:"), this);
    fraTemplates->setObjectName(QStringLiteral("fraTemplates"));
    posicionarEtiquetas(fraTemplates, 120, 120, 3975, 2475);
    lvwTemplates = new QTreeWidget(fraTemplates);
    lvwTemplates->setObjectName(QStringLiteral("lvwTemplates"));
    lvwTemplates->setHeaderLabels({QStringLiteral("Description")});
    lvwTemplates->setRootIsDecorated(false);
    lvwTemplates->header()->setSectionsClickable(true);
    posicionarEtiquetas(lvwTemplates, 120, 300, 3675, 1995);
    fraTemplates->hide();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    posicionarEtiquetas(cmdOK, 840, 2760, 975, 350);
    cmdCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    posicionarEtiquetas(cmdCancel, 2280, 2760, 975, 350);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelar(); });
    connect(lvwTemplates, &QTreeWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    connect(lvwTemplates->header(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { tratarEtiquetas([this, coluna] { ordenar(coluna); }); });
}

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
        return true;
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
    if (m_ordemLista.ordenada) lvwTemplates->sortItems(m_ordemLista.coluna, m_ordemLista.ordem);
}

void fLabelTemplates::ordenar(int coluna) { ordenarLista(lvwTemplates, coluna, m_ordemLista); }

void fLabelTemplates::cmdOK_Click() {
    if (lvwTemplates->topLevelItemCount() == 0 && TemplateMode != Salvar) return;
    QTreeWidgetItem* item = lvwTemplates->currentItem();
    const bool escolhido = item && item->isSelected();
    tratarEtiquetas(
        [&] {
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
                Form_Load();
                break;
            case Abrir:
                if (auto m = abrirModelo(*DBConnection, item->text(0))) {
                    TemplateText = m->texto;
                    TemplateFont = m->fonte;
                }
                fechar();
                break;
            case Salvar:
                salvarModelo(*DBConnection, txtDescription->text(), TemplateText,
                             TemplateFont ? *TemplateFont : rotulix::Fonte{});
                fechar();
                break;
            default: break;
            }
        },
        QStringLiteral("Menssagem de erro"));
}

void fLabelTemplates::cancelar() {
    TemplateText.clear();
    fechar();
}

} // namespace orv::labels
