/*
 * Shows the label catalogue by manufacturer and hands the chosen label to the text design or the
 * properties window. Loading builds a new Catalogo, then fills the maker box, the label rows of
 * the current maker, and the measures and buttons for the current row; a change at one level
 * refills those below. m_enchendo mutes the selection signals while the lists are filled in code.
 * The label id travels in the row's item data and is read back through etiquetaEscolhida.
 * DBConnection must be set before Form_Load runs.
 */
#include "labels/catalogo/flabellist.h"

#include "labels/catalogo/gerenciador.h"
#include "labels/regras/etiquetas_estado.h"
#include "labels/regras/etiquetas_formato.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cfenv>
#include <cmath>

namespace orv::labels {

namespace {

// Sorts by the shown text, lower-cased and compared by locale rules, while the id in the second
// half of the pair moves along with it. Being stable, it keeps rows with equal text in catalogue
// order.
void lstOrdenar(std::vector<std::pair<QString, qint32>>& linhas) {
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first.toLower(), b.first.toLower()) < 0;
    });
}

// A measure in the general format of the regional settings.
QString lstPolegadas(float v) { return formatoGeral(double(v), 7, QLocale().decimalPoint().at(0)) + QLatin1Char('"'); }

// Takes inches: 1.3125 gives 33.3375 mm, so nearbyint rounds 3333.75 to 3334 and 33.34 is shown.
QString lstMilimetros(float v) {
    // Rounded to 2 decimals, halves to the even neighbour.
    const double mm = double(v) * 25.4;
    // nearbyint follows the current rounding mode, so the mode is set for this one call and then
    // put back for the caller's arithmetic.
    const int antigo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double arredondado = std::nearbyint(mm * 100.0) / 100.0;
    std::fesetround(antigo);
    return formatoGeral(arredondado, 15, QLocale().decimalPoint().at(0)) + QStringLiteral(" mm");
}

QLabel* lstValor(QWidget* pai, const QString& nome) { return rotuloEtiquetas(pai, QString(), nome); }

} // namespace

fLabelList::fLabelList() : JanelaEtiquetas(QStringLiteral("fLabelList")) {
    setWindowTitle(QStringLiteral("Lista de Etiquetas"));

    auto* rotuloFabricante = rotuloEtiquetas(this, QStringLiteral("Fabricante das Etiquetas:"), QStringLiteral("MyLabel"));
    cboProductCategory = new QComboBox(this);
    cboProductCategory->setObjectName(QStringLiteral("cboProductCategory"));
    auto* rotuloLista = rotuloEtiquetas(this, QStringLiteral("Etiquetas:"), QStringLiteral("MyLabel"));
    lstLabels = new QListWidget(this);
    lstLabels->setObjectName(QStringLiteral("lstLabels"));
    lstLabels->setMinimumSize(2415 / 15, 2400 / 15);
    lstLabels->installEventFilter(this);

    // The chosen label's measures: caption and value side by side.
    Frame1 = new QGroupBox(QStringLiteral("Informações das Etiquetas"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* info = new QGridLayout(Frame1);
    // Adds a caption and value pair as a new grid row and returns the value label. An empty grid
    // already counts one row, so the six pairs land in rows 1 to 6 and the stretch set below goes
    // to row 7.
    const auto linha = [this, info](const QString& rotulo, const QString& nome) {
        const int r = info->rowCount();
        info->addWidget(rotuloEtiquetas(Frame1, rotulo, QStringLiteral("MyLabel")), r, 0);
        QLabel* v = lstValor(Frame1, nome);
        info->addWidget(v, r, 1);
        return v;
    };
    lblType = linha(QStringLiteral("Tipo:"), QStringLiteral("lblType"));
    lblHeight = linha(QStringLiteral("Altura:"), QStringLiteral("lblHeight"));
    lblWidth = linha(QStringLiteral("Largura:"), QStringLiteral("lblWidth"));
    lblNumDown = linha(QStringLiteral("Número de Colunas:"), QStringLiteral("lblNumDown"));
    lblNumAcross = linha(QStringLiteral("Número de Linhas:"), QStringLiteral("lblNumAcross"));
    for (QLabel* l : {lblNumDown, lblNumAcross}) {
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); background-color: rgb(192, 192, 192);"));
        l->setMinimumWidth(495 / 15);
        info->setAlignment(l, Qt::AlignLeft);
    }
    lblPageSize = linha(QStringLiteral("Folha Tipo:"), QStringLiteral("lblPageSize"));
    lblPageSize->setWordWrap(true);
    lblPageSize->setMinimumWidth(1815 / 15);
    info->setColumnStretch(1, 1);
    info->setRowStretch(info->rowCount(), 1);

    const auto botao = [this](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    cmdOK = botao("cmdOK", "OK");
    cmdCancel = botao("cmdCancel", "Cancelar");
    cmdDetails = botao("cmdDetails", "Detalhes...");
    cmdNewLabel = botao("cmdNewLabel", "Nova Etiqueta...");
    cmdDelete = botao("cmdDelete", "Deletar");
    cmdSomenteTexto = botao("cmdSomenteTexto", "Somente Texto");

    // The maker on top; the list, the measures and the buttons in columns.
    auto* grade = new QGridLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotuloFabricante);
    topo->addWidget(cboProductCategory, 1);
    grade->addLayout(topo, 0, 0, 1, 2);
    grade->addWidget(rotuloLista, 1, 0);
    grade->addWidget(lstLabels, 2, 0);
    grade->addWidget(Frame1, 1, 1, 2, 1);
    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : {cmdOK, cmdCancel, cmdDetails, cmdNewLabel, cmdDelete, cmdSomenteTexto}) botoes->addWidget(b);
    botoes->addStretch();
    grade->addLayout(botoes, 0, 2, 3, 1);
    grade->setRowStretch(2, 1);
    grade->setColumnStretch(1, 1);
    resize(7230 / 15, 3525 / 15);
    setTabOrder(cboProductCategory, lstLabels);
    setTabOrder(lstLabels, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdDetails);
    setTabOrder(cmdDetails, cmdNewLabel);
    setTabOrder(cmdNewLabel, cmdDelete);
    setTabOrder(cmdDelete, cmdSomenteTexto);

    // While m_enchendo is set the change comes from FillProductCategories, which refills the
    // labels itself once the box is complete.
    connect(cboProductCategory, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_enchendo) tratarEtiquetas([this] { FillLabelList(); });
    });
    connect(lstLabels, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_enchendo) tratarEtiquetas([this] { ShowLabelInfo(); });
    });
    // Unlike the OK button, a double-click does nothing without rsInfo, so a window opened just to
    // keep the catalogue is not closed by it.
    connect(lstLabels, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        tratarEtiquetas([this] { if (rsInfo) cmdOK_Click(); });
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { tratarEtiquetas([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { fechar(); });
    connect(cmdDetails, &QPushButton::clicked, this, [this] { tratarEtiquetas([this] { cmdDetails_Click(); }); });
    connect(cmdNewLabel, &QPushButton::clicked, this, [this] { tratarEtiquetas([this] { cmdNewLabel_Click(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { tratarEtiquetas([this] { cmdDelete_Click(); }); });
    connect(cmdSomenteTexto, &QPushButton::clicked, this,
            [this] { tratarEtiquetas([this] { cmdSomenteTexto_Click(); }); });
}

void fLabelList::Form_Load() {
    tratarEtiquetas([this] { carregar(); });
    cboProductCategory->setFocus();
}

// Invoked by its name as text from fLabelProperties::cmdOK_Click, so renaming it or dropping
// Q_INVOKABLE would end the refresh without a build error.
void fLabelList::RefreshLabelList() { tratarEtiquetas([this] { carregar(); }); }

// Replaces the whole catalogue object, so added, changed and deleted labels show alike; the
// selection returns to the first maker and its first label.
void fLabelList::carregar() {
    objLabels = std::make_unique<Catalogo>();
    objLabels->Load(*DBConnection);
    FillProductCategories();
}

void fLabelList::FillProductCategories() {
    m_enchendo = true;
    cboProductCategory->clear();
    std::vector<std::pair<QString, qint32>> nomes;
    for (int i = 1; i <= objLabels->ProductCategoryCount(); ++i)
        nomes.emplace_back(objLabels->GetProductCategoryByIndex(i).trimmed(), 0);
    lstOrdenar(nomes);
    for (const auto& n : nomes) cboProductCategory->addItem(n.first);
    m_enchendo = false;
    if (cboProductCategory->count() > 0) {
        // The first insertion already made index 0 current while the signal was muted, so this
        // emits no change and the labels have to be filled by the direct call.
        cboProductCategory->setCurrentIndex(0);
        FillLabelList();
    } else {
        FillLabelList();
    }
}

void fLabelList::FillLabelList() {
    m_enchendo = true;
    lstLabels->clear();
    m_enchendo = false;
    const QString fabricante = cboProductCategory->currentText().trimmed().toUpper();
    if (fabricante.isEmpty() || !objLabels) {
        ShowLabelInfo();
        return;
    }
    std::vector<std::pair<QString, qint32>> linhas;
    for (int i = 1; i <= objLabels->LabelCount(); ++i) {
        const auto e = objLabels->GetLabelByIndex(i);
        // Maker names are compared trimmed and upper-cased on both sides, so names that differ in
        // case or outer spaces count as one maker.
        if (e->ProductCategory().toUpper().trimmed() == fabricante)
            linhas.emplace_back(e->ProductNumber() + QStringLiteral(" - ") + e->ProductType(), e->ID());
    }
    lstOrdenar(linhas);
    m_enchendo = true;
    for (const auto& l : linhas) {
        auto* item = new QListWidgetItem(l.first, lstLabels);
        item->setData(Qt::UserRole, l.second);
    }
    m_enchendo = false;
    // A newly filled list has no current row, so going from -1 to 0 emits currentRowChanged; an
    // empty list emits nothing and needs the direct call.
    if (lstLabels->count() > 0) lstLabels->setCurrentRow(0);   // runs the label choice
    else ShowLabelInfo();
}

// A row can be current without being selected, so both are required. The flag tells no choice
// apart from an id of 0, and callers must test it before they use the id.
qint32 fLabelList::etiquetaEscolhida(bool* escolhida) const {
    QListWidgetItem* item = lstLabels->currentItem();
    *escolhida = item && item->isSelected();
    return *escolhida ? item->data(Qt::UserRole).toInt() : 0;
}

void fLabelList::ShowLabelInfo() {
    bool escolhida = false;
    const qint32 id = etiquetaEscolhida(&escolhida);
    // Without a choice the actions on a label go off. cmdSomenteTexto is not switched here; its
    // handler tests the choice itself.
    if (!escolhida) {
        for (QLabel* l : {lblType, lblHeight, lblWidth, lblNumDown, lblNumAcross, lblPageSize}) l->clear();
        cmdOK->setEnabled(false);
        cmdDetails->setEnabled(false);
        cmdDelete->setEnabled(false);
        cmdCancel->setEnabled(true);
        cmdNewLabel->setEnabled(true);
        return;
    }
    const auto e = objLabels->GetLabelByID(id);
    // From here on a failing step is skipped.
    const auto passo = [](const std::function<void()>& f) { try { f(); } catch (...) {} };  // a step that fails leaves its control empty
    // The unit changes just the display: the measures are held in inches, so a height of 0.5 shows
    // as 0.5 with the inch mark or as 12.7 mm.
    const bool polegadas = unidadeEmPolegadas(*DBConnection, e->ID());
    passo([&] { lblType->setText(e->ProductType()); });
    passo([&] {
        lblHeight->setText(polegadas ? lstPolegadas(e->Height()) : lstMilimetros(e->Height()));
        lblWidth->setText(polegadas ? lstPolegadas(e->Width()) : lstMilimetros(e->Width()));
    });
    lblNumDown->setText(QString::number(e->NumberDown()));
    lblNumAcross->setText(QString::number(e->NumberAcross()));
    lblPageSize->setText(e->PageDescription());
    cmdOK->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdDetails->setEnabled(true);
    cmdNewLabel->setEnabled(true);
    // System labels keep Deletar off; cmdDelete_Click relies on this state, so it has to stay in
    // step with the chosen row.
    cmdDelete->setEnabled(!e->System());
}

// Common end of OK and Somente Texto. The callers set textOnly first, and closing comes after the
// call returns, so an exception leaves the list open.
void fLabelList::abrirTexto() {
    bool escolhida = false;
    const qint32 id = etiquetaEscolhida(&escolhida);
    if (!escolhida) return;
    Gerenciador().ShowLabelTextSetup(DBConnection, id, rsInfo, OwnerHwnd);
    fechar();
}

void fLabelList::cmdOK_Click() {
    // The shared state outlives this window, so a value left by an earlier Somente Texto has to be
    // cleared here.
    estadoEtiquetas().textOnly = false;
    if (!rsInfo) {
        fechar();
        return;
    }
    abrirTexto();
}

void fLabelList::cmdSomenteTexto_Click() {
    if (!rsInfo) {
        fechar();
        return;
    }
    // The choice is tested before textOnly is raised, so a click with no row selected leaves the
    // shared flag as it was.
    bool escolhida = false;
    etiquetaEscolhida(&escolhida);
    if (!escolhida) return;
    estadoEtiquetas().textOnly = true;
    abrirTexto();
}

void fLabelList::cmdDetails_Click() {
    bool escolhida = false;
    const qint32 id = etiquetaEscolhida(&escolhida);
    // Id 0 asks ShowLabelProperties for a new label, as cmdNewLabel_Click does, so it is refused
    // here.
    if (!escolhida || id == 0) return;
    Gerenciador().ShowLabelProperties(DBConnection, this, id);
}

void fLabelList::cmdNewLabel_Click() { Gerenciador().ShowLabelProperties(DBConnection, this, 0); }

void fLabelList::cmdDelete_Click() {
    bool escolhida = false;
    const qint32 id = etiquetaEscolhida(&escolhida);
    if (!escolhida) return;
    QApplication::beep();
    if (ui::MsgBox(QStringLiteral("Você deseja realmente deletar essa etiqueta?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Brevant"))
        != ui::vbYes)
        return;
    objLabels->DeleteLabel(*DBConnection, objLabels->GetLabelByID(id));
    carregar();
}

bool fLabelList::eventFilter(QObject* o, QEvent* e) {
    if (o == lstLabels && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Covers both the main Enter key and the keypad one. The key is consumed even without
        // rsInfo, so it goes no further than this filter.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            tratarEtiquetas([this] { if (rsInfo) cmdOK_Click(); });
            return true;   // swallowed
        }
    }
    return JanelaEtiquetas::eventFilter(o, e);
}

} // namespace orv::labels
