/*
 * Edits one catalogue label, existing or new, and stores it through Catalogo. Form_Load loads the
 * catalogue, picks the label by LabelID (0 makes a blank one), fills the boxes and then locks what
 * may not change. The label holds its measures in inches; the boxes show them in the unit of the
 * radio buttons, and converter rewrites the texts when the unit changes. The shared
 * estadoEtiquetas carries the chosen unit. cmdOK_Click copies the boxes back, saves, and asks
 * ParentObject to refresh its list.
 */
#include "labels/catalogo/flabelproperties.h"

#include "labels/regras/etiquetas_estado.h"
#include "labels/regras/etiquetas_formato.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <algorithm>

namespace orv::labels {

namespace {

// These texts are both the choices in the paper box and the keys cmdOK_Click compares with to set
// the page size, so one edit here changes both.
const QString kPrpCarta = QStringLiteral("Carta (215,9 x 279,4)");
const QString kPrpA4 = QStringLiteral("A4 (210 x 297)");

// Writes a comma whatever the regional settings say, because the measure boxes accept digits and
// commas and converter reads the comma as the decimal mark.
QString prpSingle(float v) { return formatoGeral(double(v), 7, QLatin1Char(',')); }

// The diagram of a sheet corner with the measures the boxes name.
QPixmap prpDiagrama(const QSize& tamanho) {
    QPixmap p(tamanho);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(Qt::black);
    const int w = tamanho.width(), h = tamanho.height();
    g.drawLine(10, 10, w - 10, 10);
    g.drawLine(10, 10, 10, h - 10);
    // Four sample labels placed from the pixmap's size: at 306 by 159 they are 113 by 49 each,
    // with left edges at 40 and 173 and top edges at 35 and 99.
    for (int linha = 0; linha < 2; ++linha)
        for (int coluna = 0; coluna < 2; ++coluna)
            g.drawRoundedRect(40 + coluna * (w / 2 - 20), 35 + linha * (h / 2 - 15), w / 2 - 40, h / 2 - 30, 6, 6);
    QFont f = g.font();
    f.setPointSizeF(7);
    g.setFont(f);
    g.drawText(QRect(12, 12, w / 2, 20), QStringLiteral("Margem de Topo"));
    g.drawText(QRect(12, h / 2 - 10, 30, 40), Qt::TextWordWrap, QStringLiteral("Margem Esquerda"));
    g.drawText(QRect(50, 40, w / 2 - 60, 20), QStringLiteral("Largura / Altura da Etiqueta"));
    g.drawText(QRect(w / 2, h / 2 - 12, w / 2 - 12, 20), Qt::AlignRight, QStringLiteral("Passo Horizontal"));
    g.drawText(QRect(w / 2, h / 2 + 10, w / 2 - 12, 20), Qt::AlignRight, QStringLiteral("Passo Vertical"));
    g.drawText(QRect(w - 110, 12, 100, 20), Qt::AlignRight, QStringLiteral("Número de Linhas"));
    g.drawText(QRect(12, h - 24, w / 2, 20), QStringLiteral("Número de Colunas"));
    return p;
}

} // namespace

fLabelProperties::fLabelProperties() : JanelaEtiquetas(QStringLiteral("fLabelProperties")) {
    setWindowTitle(QStringLiteral("Características das Etiquetas"));

    Image1 = rotuloEtiquetas(this, QString(), QStringLiteral("Image1"));
    Image1->setFixedSize(4590 / 15, 2385 / 15);
    Image1->setPixmap(prpDiagrama(Image1->size()));
    auto* rotuloFabricante = rotuloEtiquetas(this, QStringLiteral("Fabricante da Etiqueta:"));
    cboProductCategory = new QComboBox(this);
    cboProductCategory->setObjectName(QStringLiteral("cboProductCategory"));
    cmdNovoFabricante = new QPushButton(QStringLiteral("Novo Fabricante"), this);
    cmdNovoFabricante->setObjectName(QStringLiteral("cmdNovoFabricante"));
    fraUnidade = new QGroupBox(QStringLiteral("Unidade"), this);
    fraUnidade->setObjectName(QStringLiteral("fraUnidade"));
    optMilimetro = new QRadioButton(QStringLiteral("Milímetro"), fraUnidade);
    optMilimetro->setObjectName(QStringLiteral("optMilimetro"));
    optPolegada = new QRadioButton(QStringLiteral("Polegada"), fraUnidade);
    optPolegada->setObjectName(QStringLiteral("optPolegada"));
    // Checked before the toggled handlers are connected below, so no conversion runs while the
    // window is being built.
    optMilimetro->setChecked(true);
    {
        auto* l = new QHBoxLayout(fraUnidade);
        l->addWidget(optMilimetro);
        l->addWidget(optPolegada);
        l->addStretch();
    }

    lblProductNumber = rotuloEtiquetas(this, QStringLiteral("Código da Etiqueta:"), QStringLiteral("lblProductNumber"));
    const auto caixa = [this](const char* nome) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->installEventFilter(this);
        return t;
    };
    txtProductNumber = caixa("txtProductNumber");
    txtProductNumber->setMaxLength(50);
    // Each entry ties a caption to the address of the member that receives its box, so one table
    // drives creation here and placement in the grid further down.
    struct Medida { const char* rotulo; QLineEdit** caixa; const char* nome; };
    const Medida medidas[] = {
        {"Margem de Topo:", &txtTopMargin, "txtTopMargin"},       {"Altura da Etiqueta:", &txtHeight, "txtHeight"},
        {"Margem Esquerda:", &txtSideMargin, "txtSideMargin"},    {"Largura da Etiqueta:", &txtWidth, "txtWidth"},
        {"Passo Vertical:", &txtVerticalPitch, "txtVerticalPitch"}, {"Número de Linhas:", &txtNumberAcross, "txtNumberAcross"},
        {"Passo Horizontal:", &txtHorizontalPitch, "txtHorizontalPitch"},
        {"Número de Colunas:", &txtNumberDown, "txtNumberDown"},
    };
    QList<QLabel*> rotulosMedidas;
    for (const Medida& m : medidas) {
        rotulosMedidas << rotuloEtiquetas(this, QString::fromUtf8(m.rotulo));
        *m.caixa = caixa(m.nome);
        // Room for a measure in inches ("10,1875").
        (*m.caixa)->setMinimumWidth((*m.caixa)->fontMetrics().horizontalAdvance(QStringLiteral("000,0000")) + 12);
    }
    // Key filters: measures take digits and the comma, counts digits only.
    auto* medida = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this);
    // Both patterns also accept an empty box. Validators filter typing, not setText, so the code
    // that fills the boxes is not held to them.
    auto* contagem = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (QLineEdit* t : {txtTopMargin, txtSideMargin, txtVerticalPitch, txtHorizontalPitch, txtHeight, txtWidth})
        t->setValidator(medida);
    for (QLineEdit* t : {txtNumberAcross, txtNumberDown}) t->setValidator(contagem);

    auto* rotuloPapel = rotuloEtiquetas(this, QStringLiteral("Tamanho do Papel:"));
    txtPageSize = new QComboBox(this);
    txtPageSize->setObjectName(QStringLiteral("txtPageSize"));
    // Editable, so a stored page description outside the two offered sizes can be shown and kept;
    // NoInsert stops Enter from adding typed text to the choices.
    txtPageSize->setEditable(true);
    txtPageSize->setInsertPolicy(QComboBox::NoInsert);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    // The new maker's panel opens under the maker's line.
    fraNovoFabricante = new QGroupBox(QStringLiteral("Digite o nome do novo fabricante"), this);
    fraNovoFabricante->setObjectName(QStringLiteral("fraNovoFabricante"));
    fraNovoFabricante->setStyleSheet(QStringLiteral("QGroupBox { background-color: rgb(128, 128, 128); }"));
    txtNovoFabricante = new QLineEdit(fraNovoFabricante);
    txtNovoFabricante->setObjectName(QStringLiteral("txtNovoFabricante"));
    txtNovoFabricante->setMaxLength(20);
    cmdConfirma = new QPushButton(QStringLiteral("&Ok"), fraNovoFabricante);
    cmdConfirma->setObjectName(QStringLiteral("cmdConfirma"));
    cmdConfirma->setAutoDefault(false);
    cmdCancela = new QPushButton(QStringLiteral("&Cancelar"), fraNovoFabricante);
    cmdCancela->setObjectName(QStringLiteral("cmdCancela"));
    cmdCancela->setDefault(true);   // Enter while the panel is open
    {
        auto* l = new QGridLayout(fraNovoFabricante);
        l->addWidget(txtNovoFabricante, 0, 0, 1, 4);
        l->setColumnStretch(0, 1);
        l->setColumnStretch(3, 1);
        l->addWidget(cmdConfirma, 1, 1);
        l->addWidget(cmdCancela, 1, 2);
    }
    fraNovoFabricante->hide();

    // The diagram on top, the maker, the unit, the code, the measures in two
    // columns, the paper, and the answers.
    auto* g = new QGridLayout(this);
    g->addWidget(Image1, 0, 0, 1, 4, Qt::AlignHCenter);
    g->addWidget(rotuloFabricante, 1, 0);
    g->addWidget(cboProductCategory, 1, 1, 1, 3);
    g->addWidget(fraUnidade, 2, 0, 1, 2);
    g->addWidget(cmdNovoFabricante, 2, 3, Qt::AlignRight | Qt::AlignBottom);
    g->addWidget(fraNovoFabricante, 3, 0, 1, 4);
    g->addWidget(lblProductNumber, 4, 0);
    g->addWidget(txtProductNumber, 4, 1, 1, 3);
    // Even entries go left and odd ones right: entry 3 gets row 6 with its caption in column 2 and
    // its box in column 3. Eight entries fill rows 5 to 8, which is why the paper size starts at
    // row 9.
    for (int i = 0; i < int(std::size(medidas)); ++i) {
        g->addWidget(rotulosMedidas[i], 5 + i / 2, (i % 2) * 2);
        g->addWidget(*medidas[i].caixa, 5 + i / 2, (i % 2) * 2 + 1);
    }
    g->addWidget(rotuloPapel, 9, 0);
    g->addWidget(txtPageSize, 9, 1, 1, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancel);
    botoes->addStretch();
    g->addLayout(botoes, 10, 0, 1, 4);
    resize(4845 / 15, 7065 / 15);

    // Tab order as the window has always had it.
    QWidget* ordem[] = {cboProductCategory, txtProductNumber, txtTopMargin, txtSideMargin, txtVerticalPitch,
                        txtHorizontalPitch, txtHeight, txtWidth, txtNumberAcross, txtNumberDown, cmdOK, cmdCancel,
                        cmdConfirma, txtNovoFabricante, cmdNovoFabricante, optMilimetro, optPolegada, cmdCancela,
                        txtPageSize};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    // A switch toggles both buttons, one on and one off; acting on the one turned on makes a
    // single conversion.
    connect(optMilimetro, &QRadioButton::toggled, this, [this](bool on) { if (on) milimetro(); });
    connect(optPolegada, &QRadioButton::toggled, this, [this](bool on) { if (on) polegada(); });
    connect(cmdNovoFabricante, &QPushButton::clicked, this, [this] {
        // Recorded just while the panel is hidden: a second click with it open would store the
        // already grown height.
        if (fraNovoFabricante->isHidden()) alturaSemPainel = height();
        fraNovoFabricante->show();
        fraNovoFabricante->raise();
        txtNovoFabricante->setFocus();
    });
    connect(cmdConfirma, &QPushButton::clicked, this, [this] {
        fechaNovoFabricante();
        cboProductCategory->addItem(txtNovoFabricante->text());
    });
    connect(cmdCancela, &QPushButton::clicked, this, [this] { fechaNovoFabricante(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { tratarEtiquetas([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { fechar(); });
}

// The window grew to take the new maker's panel: it gives the room back,
// so that the unit's frame does not keep it.
void fLabelProperties::fechaNovoFabricante() {
    fraNovoFabricante->hide();
    if (alturaSemPainel <= 0) return;
    // Recomputes the layout at once, so that minimumSizeHint below no longer counts the hidden
    // panel.
    layout()->activate();
    resize(width(), std::max(alturaSemPainel, minimumSizeHint().height()));
    alturaSemPainel = 0;
}

void fLabelProperties::Form_Load() {
    // The steps below depend on their order: the maker list must exist before FillLabelFields
    // looks the maker up in it, and locking needs the loaded label. blnLoading tells polegada that
    // the boxes already hold inches.
    blnLoading = true;
    tratarEtiquetas([this] {
        try {
            LoadLabel();
            FillProductCategories();
            FillLabelFields();
            LockLabelFields();
        } catch (...) {
            // Cleared before the exception reaches tratarEtiquetas, so the flag is already off
            // while the failure is handled.
            blnLoading = false;
            throw;
        }
    });
    blnLoading = false;
    // The first addItem on an empty combo box makes that entry current and overwrites the text, so
    // the label's description is set aside here and put back with no entry selected.
    const QString papel = txtPageSize->currentText();
    txtPageSize->addItem(kPrpCarta);
    txtPageSize->addItem(kPrpA4);
    txtPageSize->setCurrentIndex(-1);
    txtPageSize->setEditText(papel);
}

void fLabelProperties::LoadLabel() {
    objLabels = std::make_unique<Catalogo>();
    objLabels->Load(*DBConnection);
    objLabelDef = LabelID != 0 ? objLabels->GetLabelByID(LabelID) : std::make_shared<Etiqueta>();
}

void fLabelProperties::FillProductCategories() {
    cboProductCategory->clear();
    for (int i = 1; i <= objLabels->ProductCategoryCount(); ++i)
        cboProductCategory->addItem(objLabels->GetProductCategoryByIndex(i).trimmed());
    if (cboProductCategory->count() > 0) cboProductCategory->setCurrentIndex(0);
}

void fLabelProperties::FillLabelFields() {
    auto& estado = estadoEtiquetas();
    // Writes the stored figures unconverted. Where a unit change follows, it must come after this
    // call, since converter works on the texts in the boxes.
    const auto medidas = [this] {
        txtTopMargin->setText(prpSingle(objLabelDef->PageTopMargin()));
        txtSideMargin->setText(prpSingle(objLabelDef->PageSideMargin()));
        txtVerticalPitch->setText(prpSingle(objLabelDef->VerticalPitch()));
        txtHorizontalPitch->setText(prpSingle(objLabelDef->HorizontalPitch()));
        txtHeight->setText(prpSingle(objLabelDef->Height()));
        txtWidth->setText(prpSingle(objLabelDef->Width()));
        txtNumberAcross->setText(QString::number(objLabelDef->NumberAcross()));
        txtNumberDown->setText(QString::number(objLabelDef->NumberDown()));
    };
    if (objLabelDef->ID() != 0) {
        if (objLabelDef->System()) {
            setWindowTitle(QStringLiteral("Propriedades da etiqueta"));
            lblProductNumber->setText(QStringLiteral("Código da Etiqueta:"));
        } else {
            setWindowTitle(QStringLiteral("Características das etiquetas"));
            lblProductNumber->setText(QStringLiteral("Código da etiqueta:"));
        }
        bool lido = false;
        // Inches are taken only if both the answer and lido are true; otherwise the window shows
        // millimetres.
        const bool emPolegadas = unidadeEmPolegadas(*DBConnection, objLabelDef->ID(), &lido) && lido;
        // MatchFixedString ignores case. An unknown maker gives index -1, which leaves the box
        // with nothing selected.
        cboProductCategory->setCurrentIndex(
            cboProductCategory->findText(objLabelDef->ProductCategory(), Qt::MatchFixedString));
        txtProductNumber->setText(objLabelDef->ProductNumber());
        medidas();
        txtPageSize->setEditText(objLabelDef->PageDescription());
        if (emPolegadas) {
            // toggled fires on a change alone, so a button already checked needs its handler
            // called directly. Either way the handler runs once: polegada leaves the loaded inches
            // as they are, while milimetro turns a height of 0,5 into 12,7.
            if (optPolegada->isChecked()) polegada();
            else optPolegada->setChecked(true);
        } else {
            // The window opens on "Milímetro": convert the stored inches.
            if (optMilimetro->isChecked()) milimetro();
            else optMilimetro->setChecked(true);
        }
        return;
    }
    setWindowTitle(QStringLiteral("Propriedades da nova etiqueta"));
    lblProductNumber->setText(QStringLiteral("Código da etiqueta:"));
    if (!objLabelDef->ProductCategory().trimmed().isEmpty())
        cboProductCategory->setCurrentIndex(
            cboProductCategory->findText(objLabelDef->ProductCategory(), Qt::MatchFixedString));
    if (!objLabelDef->ProductNumber().trimmed().isEmpty()) txtProductNumber->setText(objLabelDef->ProductNumber());
    medidas();
    txtPageSize->setEditText(objLabelDef->PageDescription().trimmed().isEmpty() ? QStringLiteral("Letter (8.5 x 11in)")
                                                                              : objLabelDef->PageDescription());
    // No button is toggled for a new label, so the shared unit is set by hand to agree with
    // Milímetro, checked by the constructor.
    estado.polegada = false;
    estado.unitFactor = 25.4;
}

// Locks in steps: a new label stays open, a stored one keeps its maker fixed, and a System one has
// its text boxes read-only and OK off. Read-only boxes still take setText, so switching the unit
// keeps working.
void fLabelProperties::LockLabelFields() {
    if (objLabelDef->ID() == 0) return;
    const QString cinza = QStringLiteral("background-color: palette(button);");
    cboProductCategory->setEnabled(false);
    cboProductCategory->setStyleSheet(cinza);
    if (!objLabelDef->System()) return;
    for (QLineEdit* t : {txtProductNumber, txtTopMargin, txtSideMargin, txtVerticalPitch, txtHorizontalPitch,
                         txtHeight, txtWidth, txtNumberAcross, txtNumberDown}) {
        t->setReadOnly(true);
        t->setStyleSheet(cinza);
    }
    cmdOK->setEnabled(false);
}

// Rewrites the six measures in place from their own text; the two counts have no unit and are left
// out. Dividing by 25.4 turns 12,7 into 0,5.
void fLabelProperties::converter(double fator, bool dividir) {
    for (QLineEdit* t : {txtTopMargin, txtSideMargin, txtVerticalPitch, txtHorizontalPitch, txtHeight, txtWidth}) {
        QString texto = t->text().trimmed();
        texto.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = texto.toDouble(&ok);
        // An empty box, or one such as 1,2,5, does not parse as a number.
        if (!ok || texto.isEmpty()) continue;   // keeps its text
        t->setText(formatoGeral(dividir ? v / fator : v * fator, 15, QLatin1Char(',')));
    }
}

// Not held back by blnLoading: a loaded label arrives in inches and needs this conversion. A
// second call without a switch would multiply again, taking 12,7 to 322,58.
void fLabelProperties::milimetro() {
    estadoEtiquetas().polegada = false;
    converter(25.4, false);
    estadoEtiquetas().unitFactor = 25.4;
}

void fLabelProperties::polegada() {
    estadoEtiquetas().polegada = true;
    // While loading, the boxes hold the stored inches, and dividing would shrink 1 to about 0,04.
    if (!blnLoading) converter(25.4, true);
    estadoEtiquetas().unitFactor = 1;
}

void fLabelProperties::cmdOK_Click() {
    if (!objLabelDef) throw rotulix::Erro::padrao(rotulix::ErroObjeto);
    objLabelDef->setProductCategory(cboProductCategory->currentText());
    objLabelDef->setProductNumber(txtProductNumber->text());
    objLabelDef->setPageTopMargin(lerMedida(txtTopMargin->text()));
    objLabelDef->setPageSideMargin(lerMedida(txtSideMargin->text()));
    objLabelDef->setVerticalPitch(lerMedida(txtVerticalPitch->text()));
    objLabelDef->setHorizontalPitch(lerMedida(txtHorizontalPitch->text()));
    objLabelDef->setHeight(lerMedida(txtHeight->text()));
    objLabelDef->setWidth(lerMedida(txtWidth->text()));
    objLabelDef->setNumberAcross(lerContagem(txtNumberAcross->text()));
    objLabelDef->setNumberDown(lerContagem(txtNumberDown->text()));
    const QString papel = txtPageSize->currentText();
    objLabelDef->setPageDescription(papel);
    // The page size, in inches, follows from an exact match of the text: 11 by 8.5 is 279.4 by
    // 215.9 mm. With other text the label keeps the page size it had.
    if (papel == kPrpCarta) {
        objLabelDef->setPageHeight(11);
        objLabelDef->setPageWidth(8.5f);
    } else if (papel == kPrpA4) {
        objLabelDef->setPageHeight(11.69f);
        objLabelDef->setPageWidth(8.26f);
    }
    // A refused blank name keeps the window open with nothing stored.
    bool salvo = false;
    {
        CursorOcupadoEtiquetas ocupado;
        salvo = objLabels->salvar(*DBConnection, objLabelDef, QString());
    }
    if (!salvo) return;
    if (ParentObject) {
        try {
            // Called by name, so this window needs no knowledge of the list's class. The direct
            // connection finishes the refresh before this window closes, and a parent without such
            // a method is passed over.
            QMetaObject::invokeMethod(ParentObject.data(), "RefreshLabelList", Qt::DirectConnection);
        } catch (...) {
            // The label is saved; a list that cannot refresh shows it when reopened.
        }
    }
    fechar();
}

bool fLabelProperties::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // Selection waits for the next turn of the event loop, because a mouse press that gives
        // the focus would otherwise place the cursor afterwards and undo it. The box is the
        // timer's context, so nothing runs if it is destroyed first.
        if (auto* t = qobject_cast<QLineEdit*>(o); t && t != txtNovoFabricante)
            QTimer::singleShot(0, t, [t] { t->selectAll(); });
    }
    return JanelaEtiquetas::eventFilter(o, e);
}

} // namespace orv::labels
