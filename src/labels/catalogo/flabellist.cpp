#include "labels/catalogo/flabellist.h"

#include "labels/catalogo/gerenciador.h"
#include "labels/regras/etiquetas_estado.h"
#include "labels/regras/etiquetas_formato.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <algorithm>
#include <cfenv>
#include <cmath>

namespace orv::labels {

namespace {

void lstOrdenar(std::vector<std::pair<QString, qint32>>& linhas) {
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first.toLower(), b.first.toLower()) < 0;
    });
}

// A measure in the general format of the regional settings.
QString lstPolegadas(float v) { return formatoGeral(double(v), 7, QLocale().decimalPoint().at(0)) + QLatin1Char('"'); }

QString lstMilimetros(float v) {
    // Rounded to 2 decimals, halves to the even neighbour.
    const double mm = double(v) * 25.4;
    const int antigo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double arredondado = std::nearbyint(mm * 100.0) / 100.0;
    std::fesetround(antigo);
    return formatoGeral(arredondado, 15, QLocale().decimalPoint().at(0)) + QStringLiteral(" mm");
}

QLabel* lstValor(QWidget* pai, const QString& nome, int x, int y, int w, int h) {
    return rotuloEtiquetas(pai, QString(), x, y, w, h, nome);
}

} // namespace

fLabelList::fLabelList() : JanelaEtiquetas(QStringLiteral("fLabelList")) {
    setWindowTitle(QStringLiteral("Lista de Etiquetas"));
    posicionarEtiquetas(this, 0, 0, 7230, 3525);
    setFixedSize(size());

    rotuloEtiquetas(this, QStringLiteral("Fabricante das Etiquetas:"), 120, 240, 1815, 195, QStringLiteral("MyLabel"));
    cboProductCategory = new QComboBox(this);
    cboProductCategory->setObjectName(QStringLiteral("cboProductCategory"));
    posicionarEtiquetas(cboProductCategory, 2040, 180, 3495, 315);
    rotuloEtiquetas(this, QStringLiteral("Etiquetas:"), 120, 720, 1455, 195, QStringLiteral("MyLabel"));
    lstLabels = new QListWidget(this);
    lstLabels->setObjectName(QStringLiteral("lstLabels"));
    posicionarEtiquetas(lstLabels, 120, 960, 2415, 2400);
    lstLabels->installEventFilter(this);

    Frame1 = new QGroupBox(QStringLiteral("Informações das Etiquetas"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    posicionarEtiquetas(Frame1, 2640, 840, 2835, 2535);
    rotuloEtiquetas(Frame1, QStringLiteral("Tipo:"), 120, 300, 1155, 195, QStringLiteral("MyLabel"));
    lblType = lstValor(Frame1, QStringLiteral("lblType"), 1140, 300, 1455, 195);
    rotuloEtiquetas(Frame1, QStringLiteral("Altura:"), 120, 600, 1155, 195, QStringLiteral("MyLabel"));
    lblHeight = lstValor(Frame1, QStringLiteral("lblHeight"), 1140, 600, 1455, 195);
    rotuloEtiquetas(Frame1, QStringLiteral("Largura:"), 120, 900, 1155, 195, QStringLiteral("MyLabel"));
    lblWidth = lstValor(Frame1, QStringLiteral("lblWidth"), 1140, 900, 1455, 195);
    rotuloEtiquetas(Frame1, QStringLiteral("Número de Colunas:"), 120, 1200, 1515, 195, QStringLiteral("MyLabel"));
    lblNumDown = lstValor(Frame1, QStringLiteral("lblNumDown"), 1800, 1200, 495, 255);
    rotuloEtiquetas(Frame1, QStringLiteral("Número de Linhas:"), 120, 1500, 1395, 195, QStringLiteral("MyLabel"));
    lblNumAcross = lstValor(Frame1, QStringLiteral("lblNumAcross"), 1800, 1560, 495, 255);
    for (QLabel* l : {lblNumDown, lblNumAcross}) {
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); background-color: rgb(192, 192, 192);"));
    }
    rotuloEtiquetas(Frame1, QStringLiteral("Folha Tipo:"), 120, 1800, 1035, 195, QStringLiteral("MyLabel"));
    lblPageSize = lstValor(Frame1, QStringLiteral("lblPageSize"), 960, 1800, 1815, 435);
    lblPageSize->setWordWrap(true);

    const auto botao = [this](const char* nome, const char* texto, int y, int h) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        posicionarEtiquetas(b, 5760, y, 1335, h);
        return b;
    };
    cmdOK = botao("cmdOK", "OK", 180, 350);
    cmdCancel = botao("cmdCancel", "Cancelar", 600, 350);
    cmdDetails = botao("cmdDetails", "Detalhes...", 1080, 350);
    cmdNewLabel = botao("cmdNewLabel", "Nova Etiqueta...", 1560, 350);
    cmdDelete = botao("cmdDelete", "Deletar", 2040, 350);
    cmdSomenteTexto = botao("cmdSomenteTexto", "Somente Texto", 2520, 375);
    setTabOrder(cboProductCategory, lstLabels);
    setTabOrder(lstLabels, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdDetails);
    setTabOrder(cmdDetails, cmdNewLabel);
    setTabOrder(cmdNewLabel, cmdDelete);
    setTabOrder(cmdDelete, cmdSomenteTexto);

    connect(cboProductCategory, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_enchendo) tratarEtiquetas([this] { FillLabelList(); });
    });
    connect(lstLabels, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_enchendo) tratarEtiquetas([this] { ShowLabelInfo(); });
    });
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

void fLabelList::RefreshLabelList() { tratarEtiquetas([this] { carregar(); }); }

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
    if (lstLabels->count() > 0) lstLabels->setCurrentRow(0);   // runs the label choice
    else ShowLabelInfo();
}

qint32 fLabelList::etiquetaEscolhida(bool* escolhida) const {
    QListWidgetItem* item = lstLabels->currentItem();
    *escolhida = item && item->isSelected();
    return *escolhida ? item->data(Qt::UserRole).toInt() : 0;
}

void fLabelList::ShowLabelInfo() {
    bool escolhida = false;
    const qint32 id = etiquetaEscolhida(&escolhida);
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
    cmdDelete->setEnabled(!e->System());
}

void fLabelList::abrirTexto() {
    bool escolhida = false;
    const qint32 id = etiquetaEscolhida(&escolhida);
    if (!escolhida) return;
    Gerenciador().ShowLabelTextSetup(DBConnection, id, rsInfo, OwnerHwnd);
    fechar();
}

void fLabelList::cmdOK_Click() {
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
    bool escolhida = false;
    etiquetaEscolhida(&escolhida);
    if (!escolhida) return;
    estadoEtiquetas().textOnly = true;
    abrirTexto();
}

void fLabelList::cmdDetails_Click() {
    bool escolhida = false;
    const qint32 id = etiquetaEscolhida(&escolhida);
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
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            tratarEtiquetas([this] { if (rsInfo) cmdOK_Click(); });
            return true;   // swallowed
        }
    }
    return JanelaEtiquetas::eventFilter(o, e);
}

} // namespace orv::labels
