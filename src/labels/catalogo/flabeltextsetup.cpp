/*
 * Lets the user compose a label's text on a scaled canvas, insert record fields as {name} tokens,
 * choose the font and starting cell, and then preview or print. Form_Load must come first: it
 * checks the records, loads the sheet definition for LabelID, and only then sizes the canvas and
 * fills the controls. Sizes are kept in twips and turned into pixels only for the widgets. The
 * signals and eventFilter lead to small methods, mostly run through tratarEtiquetas, so these can
 * refuse by throwing. saida ends the work by building the job from the text, font and counts and
 * closing the window.
 */
#include "labels/catalogo/flabeltextsetup.h"

#include "labels/catalogo/flabeltemplates.h"
#include "labels/regras/etiquetas_campos.h"
#include "labels/regras/etiquetas_estado.h"
#include "labels/regras/etiquetas_formato.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>

namespace orv::labels {

namespace {

// One pixel is 15 twips: the 5175 by 3795 viewport is 345 by 253 pixels.
constexpr double kTxsPixelsPorTwip = 96.0 / 1440.0;
// Rounds to the nearest pixel: 100 twips are 6.67 pixels and give 7.
int txsPx(double twips) { return int(std::lround(twips * kTxsPixelsPorTwip)); }
// The viewport in twips.
constexpr int kTxsViewportLargura = 5175;
constexpr int kTxsViewportAltura = 3795;

QFont txsQFont(const rotulix::Fonte& f) {
    QFont q(f.Name);
    // QFont takes only sizes above zero, so a zero or negative size falls back to 10 points.
    q.setPointSizeF(f.Size > 0 ? f.Size : 10);
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    q.setUnderline(f.Underline);
    q.setStrikeOut(f.Strikethrough);
    return q;
}

// A scroll bar's far end: -(canvas - viewport) - 120, to a 16-bit whole
// number with halves to even.
int txsFimRolagem(double tela, double viewport) {
    // For a canvas of 5760 twips in the 5175 viewport: -(585) - 120 = -705. At that position the
    // canvas ends at 5055, which leaves 120 twips of background after its edge.
    const double v = -(tela - viewport) - 120;
    const double r = std::nearbyint(v);
    // The limit starts to matter for canvases wider than 37823 twips, a little over 26 inches,
    // when measured against the 5175 viewport.
    return int(std::clamp(r, -32768.0, 32767.0));
}

} // namespace

// Builds the controls and the layout, and connects the signals last, since ligaSinais uses widgets
// made here and in montaInformacoes. Nothing here depends on the label; the ranges, sizes and
// texts that do are set by Form_Load.
fLabelTextSetup::fLabelTextSetup() : JanelaEtiquetas(QStringLiteral("fLabelTextSetup")) {
    setWindowTitle(QStringLiteral("Configuração da etiqueta"));

    menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("menu"));
    QMenu* mnuTemplates = menu->addMenu(QStringLiteral("&Modelos"));
    mnuTemplates->setObjectName(QStringLiteral("mnuTemplates"));
    mnuDeleteTemplate = mnuTemplates->addAction(QStringLiteral("&Deletar"));
    mnuDeleteTemplate->setObjectName(QStringLiteral("mnuDeleteTemplate"));
    mnuLoadTemplate = mnuTemplates->addAction(QStringLiteral("&Abrir"));
    mnuLoadTemplate->setObjectName(QStringLiteral("mnuLoadTemplate"));
    mnuSaveTemplate = mnuTemplates->addAction(QStringLiteral("&Salvar"));
    mnuSaveTemplate->setObjectName(QStringLiteral("mnuSaveTemplate"));
    QMenu* mnuEdit = menu->addMenu(QStringLiteral("&Editar"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditFont = mnuEdit->addAction(QStringLiteral("&Fonte"));
    mnuEditFont->setObjectName(QStringLiteral("mnuEditFont"));

    QWidget* corpo = this;
    auto* rotuloEtiqueta = rotuloEtiquetas(corpo, QStringLiteral("Etiqueta:"), QStringLiteral("Label1"));
    lblFontInfo = rotuloEtiquetas(corpo, QString(), QStringLiteral("lblFontInfo"));
    // The viewport keeps its size: the scroll bars' ranges are reckoned on it.
    picMaster = new QWidget(corpo);
    picMaster->setObjectName(QStringLiteral("picMaster"));
    picMaster->setFixedSize(txsPx(kTxsViewportLargura), txsPx(kTxsViewportAltura));
    picMaster->setAutoFillBackground(true);
    picMaster->setBackgroundRole(QPalette::Dark);
    // As a child of picMaster the canvas is clipped to the viewport, so scrolling is just a matter
    // of moving picLabel.
    picLabel = new QWidget(picMaster);
    picLabel->setObjectName(QStringLiteral("picLabel"));
    picLabel->setAutoFillBackground(true);
    picLabel->setBackgroundRole(QPalette::Base);
    txtLine = new QPlainTextEdit(picLabel);
    txtLine->setObjectName(QStringLiteral("txtLine"));
    txtLine->installEventFilter(this);
    vsbScroll = new QScrollBar(Qt::Vertical, corpo);
    vsbScroll->setObjectName(QStringLiteral("vsbScroll"));
    hsbScroll = new QScrollBar(Qt::Horizontal, corpo);
    hsbScroll->setObjectName(QStringLiteral("hsbScroll"));
    for (QScrollBar* s : {vsbScroll, hsbScroll}) {
        // The steps are in twips, like the values: 60 moves the canvas 4 pixels and 180 moves it
        // 12.
        s->setSingleStep(60);
        s->setPageStep(180);
        // A drag moves the canvas only when the slider is released.
        s->setTracking(false);
        s->setInvertedAppearance(true);   // the value falls as the canvas moves up or left
        QSizePolicy p = s->sizePolicy();
        // SizeLabelCanvas hides a bar that is not needed; keeping its place stops the layout from
        // shifting.
        p.setRetainSizeWhenHidden(true);
        s->setSizePolicy(p);
    }

    auto* rotuloCampos = rotuloEtiquetas(corpo, QStringLiteral("Seleção dos Campos:"), QStringLiteral("Label1"));
    lvwFields = new QTreeWidget(corpo);
    lvwFields->setObjectName(QStringLiteral("lvwFields"));
    lvwFields->setHeaderLabels({QStringLiteral("Nome dos Campos")});
    lvwFields->setRootIsDecorated(false);
    lvwFields->header()->setSectionsClickable(true);
    lvwFields->installEventFilter(this);
    lvwFields->setMinimumSize(3135 / 15, 1995 / 15);
    auto* rotuloPressione = rotuloEtiquetas(corpo, QStringLiteral("Pressione:"), QStringLiteral("lblClose4"));
    auto* rotuloComo = rotuloEtiquetas(corpo, QStringLiteral("[ENTER] ou Duplo Click no Nome do Campo para Inserir"),
                                       QStringLiteral("lblClose5"));
    rotuloComo->setWordWrap(true);

    // This also creates updRow, updCol and mebRepeatNumber, which ligaSinais connects, so it has
    // to run before that call.
    QGroupBox* Frame1 = montaInformacoes(corpo);

    const auto botao = [corpo](const char* nome, const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), corpo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(dica));
        b->setAutoDefault(false);
        return b;
    };
    cmdPreview = botao("cmdPreview", "Tela", "Preview Labels");
    cmdPrint = botao("cmdPrint", "Imprimir", "Print Labels");
    cmdCancel = botao("cmdCancel", "Cancelar", "Cancel");

    // The label and its scroll bars on the left, the fields and the print
    // information on the right, the buttons under the label.
    auto* g = new QGridLayout(this);
    g->setMenuBar(menu);
    auto* linhaFonte = new QHBoxLayout;
    linhaFonte->addWidget(rotuloEtiqueta);
    linhaFonte->addWidget(lblFontInfo, 1);
    g->addLayout(linhaFonte, 0, 0, 1, 2);
    // Spans the three rows beside the field list and the print information, and is held to the top
    // left because its size is fixed.
    g->addWidget(picMaster, 1, 0, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    g->addWidget(vsbScroll, 1, 1, 3, 1);
    g->addWidget(hsbScroll, 4, 0);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdPreview, cmdPrint, cmdCancel}) botoes->addWidget(b);
    botoes->addStretch();
    g->addLayout(botoes, 5, 0, 1, 2);
    g->addWidget(rotuloCampos, 0, 2, 1, 2);
    g->addWidget(lvwFields, 1, 2, 1, 2);
    g->addWidget(rotuloPressione, 2, 2, Qt::AlignTop);
    g->addWidget(rotuloComo, 2, 3, Qt::AlignTop);
    g->addWidget(Frame1, 3, 2, 3, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(1, 1);

    ligaSinais();
}

// What the window's controls do.
void fLabelTextSetup::ligaSinais() {
    // Each bar changes one coordinate and keeps the other as it is. The value is in twips: 60 puts
    // the canvas at 4 pixels, -705 at -47.
    connect(hsbScroll, &QScrollBar::valueChanged, this, [this](int v) { picLabel->move(txsPx(v), picLabel->y()); });
    connect(vsbScroll, &QScrollBar::valueChanged, this, [this](int v) { picLabel->move(picLabel->x(), txsPx(v)); });
    connect(updRow, &QSpinBox::valueChanged, this, [this](int v) {
        // The label must be set before the count, because UpdateLabelCounts and BuildLabelJob read
        // the row from lblRow and not from the spin box.
        lblRow->setText(QString::number(v));
        tratarEtiquetas([this] { UpdateLabelCounts(); });
    });
    connect(updCol, &QSpinBox::valueChanged, this, [this](int v) {
        // As with the row, lblCol is what the count and the job read, so it changes first.
        lblCol->setText(QString::number(v));
        tratarEtiquetas([this] { UpdateLabelCounts(); });
    });
    // Recounts at each change of the text, also when the code sets it, such as the "1" put in by
    // eventFilter.
    connect(mebRepeatNumber, &QLineEdit::textChanged, this, [this] { tratarEtiquetas([this] { UpdateLabelCounts(); }); });
    connect(lvwFields, &QTreeWidget::itemDoubleClicked, this, [this] { tratarEtiquetas([this] { inserirCampo(); }); });
    connect(lvwFields->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { tratarEtiquetas([this, c] { ordenarCampos(c); }); });
    connect(mnuEditFont, &QAction::triggered, this, [this] { escolherFonte(); });
    connect(mnuDeleteTemplate, &QAction::triggered, this, [this] { tratarEtiquetas([this] { modelos(fLabelTemplates::Deletar); }); });
    connect(mnuLoadTemplate, &QAction::triggered, this, [this] { tratarEtiquetas([this] { modelos(fLabelTemplates::Abrir); }); });
    connect(mnuSaveTemplate, &QAction::triggered, this, [this] { tratarEtiquetas([this] { modelos(fLabelTemplates::Salvar); }); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { saida(true); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { saida(false); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { fechar(); });
}

// The print information: first row and column, repetitions, and the counts
// of labels and pages.
QGroupBox* fLabelTextSetup::montaInformacoes(QWidget* corpo) {
    auto* Frame1 = new QGroupBox(QStringLiteral("Informações para impressão:"), corpo);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    // The cells start at "1" to match the spin boxes' starting value: a spin box that stays at 1
    // emits no valueChanged to fill them in.
    const auto celula = [Frame1](const char* nome) {
        QLabel* l = rotuloEtiquetas(Frame1, QStringLiteral("1"), QString::fromLatin1(nome));
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(375 / 15);
        return l;
    };
    f1->addWidget(rotuloEtiquetas(Frame1, QStringLiteral("Iniciar na Linha"), QStringLiteral("Label3")), 0, 0);
    lblRow = celula("lblRow");
    updRow = new QSpinBox(Frame1);
    updRow->setObjectName(QStringLiteral("updRow"));
    auto* rotuloCol = rotuloEtiquetas(Frame1, QStringLiteral("Col"), QStringLiteral("Label2"));
    lblCol = celula("lblCol");
    updCol = new QSpinBox(Frame1);
    updCol->setObjectName(QStringLiteral("updCol"));
    for (QSpinBox* s : {updRow, updCol}) {
        // Held at 1 until Form_Load has the sheet definition and raises the maximum to its rows
        // and columns.
        s->setRange(1, 1);
        s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    }
    {
        auto* l = new QHBoxLayout;
        l->addWidget(lblRow);
        l->addWidget(updRow);
        l->addWidget(rotuloCol);
        l->addWidget(lblCol);
        l->addWidget(updCol);
        l->addStretch();
        f1->addLayout(l, 0, 1);
    }
    f1->addWidget(rotuloEtiquetas(Frame1, QStringLiteral("Repetir Cada Etiqueta"), QStringLiteral("Label6")), 1, 0);
    mebRepeatNumber = new QLineEdit(Frame1);
    mebRepeatNumber->setObjectName(QStringLiteral("mebRepeatNumber"));
    // Up to three digits or blanks. An empty field and 0 are allowed while typing; eventFilter
    // puts 1 in their place when the focus leaves.
    mebRepeatNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,3}")), this));
    mebRepeatNumber->installEventFilter(this);
    mebRepeatNumber->setMaximumWidth(mebRepeatNumber->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    {
        auto* l = new QHBoxLayout;
        l->addWidget(mebRepeatNumber);
        l->addWidget(rotuloEtiquetas(Frame1, QStringLiteral("vez(es)"), QStringLiteral("Label7")));
        l->addStretch();
        f1->addLayout(l, 1, 1);
    }
    auto* Frame2 = new QFrame(Frame1);
    Frame2->setFrameShape(QFrame::HLine);
    f1->addWidget(Frame2, 2, 0, 1, 2);
    f1->addWidget(rotuloEtiquetas(Frame1, QStringLiteral("Número de Etiquetas:"), QStringLiteral("Label4")), 3, 0);
    lblNumLabels = rotuloEtiquetas(Frame1, QString(), QStringLiteral("lblNumLabels"));
    f1->addWidget(lblNumLabels, 3, 1);
    f1->addWidget(rotuloEtiquetas(Frame1, QStringLiteral("Número de Páginas:"), QStringLiteral("Label5")), 4, 0);
    lblNumPages = rotuloEtiquetas(Frame1, QString(), QStringLiteral("lblNumPages"));
    f1->addWidget(lblNumPages, 4, 1);
    return Frame1;
}

// Needs DBConnection, LabelID and, unless the state says textOnly, rsInfo to be set beforehand. A
// false means there are no records to print, and the user has already been told.
bool fLabelTextSetup::Form_Load() {
    lTopMargin = 100;
    lLeftMargin = 100;
    const bool somenteTexto = estadoEtiquetas().textOnly;
    const QString semRegistros = QStringLiteral("O cadastro selecionado não possue registros a serem impressos");
    if (!somenteTexto) {
        // A missing recordset and one with no rows are told apart: the first must be caught before
        // Bof and Eof can be asked.
        if (!rsInfo) {
            QApplication::beep();
            ui::MsgBox(semRegistros, ui::vbOKOnly, QStringLiteral("Error Message"));
            return false;
        }
        // Being at the beginning and at the end at once means there are no rows.
        if (rsInfo->Bof() && rsInfo->Eof()) {
            QApplication::beep();
            ui::MsgBox(semRegistros, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Erro - Etiquetas"));
            return false;
        }
    }
    // Made before the steps below because ShowFontInfo and the later font choice read through
    // objTextFont without a null test.
    objTextFont = std::make_shared<rotulix::Fonte>();
    txtLine->setFont(txsQFont(*objTextFont));
    // The order matters: the canvas is sized from the definition, the text box from the canvas,
    // and the font line from the font. A throw in one step skips the ones after it.
    tratarEtiquetas([this, somenteTexto] {
        LoadLabelDefinition();
        SizeLabelCanvas();
        LayoutLabelText();
        ShowFontInfo();
        if (!somenteTexto) FillFieldList();
        // The floor of 1 keeps the spin box's range valid even if the definition gives zero rows
        // or columns.
        updRow->setMaximum(std::max<int>(1, objLabelDef->NumberDown()));
        updCol->setMaximum(std::max<int>(1, objLabelDef->NumberAcross()));
        setWindowTitle(QStringLiteral("Configuração para a Etiqueta ") + objLabelDef->ProductCategory()
                       + QStringLiteral(", ") + objLabelDef->ProductNumber() + QStringLiteral(" (")
                       + objLabelDef->ProductType() + QStringLiteral(")"));
        mebRepeatNumber->setText(QStringLiteral("1"));
        // Setting the text above recounts only if it changed; this call also covers a field that
        // already held "1".
        UpdateLabelCounts();
    });
    return true;
}

// The catalogue is read anew for each load and kept in objLabels. The rest of the window uses only
// the definition picked out by LabelID.
void fLabelTextSetup::LoadLabelDefinition() {
    objLabels = std::make_unique<Catalogo>();
    objLabels->Load(*DBConnection);
    objLabelDef = objLabels->GetLabelByID(LabelID);
}

// Turns the definition's size from inches to twips and sets each scroll bar to match. A label of 4
// by 2 inches gives 5760 by 2880 twips, or 384 by 192 pixels: the horizontal bar runs from -705 to
// 60, and the vertical one is hidden since 2880 fits in 3795.
void fLabelTextSetup::SizeLabelCanvas() {
    // The product is brought to single precision before being kept as a double, so the later
    // arithmetic starts from the rounded value.
    m_larguraTela = double(float(objLabelDef->Width() * 1440.0f));
    m_alturaTela = double(float(objLabelDef->Height() * 1440.0f));
    picLabel->resize(txsPx(m_larguraTela), txsPx(m_alturaTela));
    const auto rolagem = [](QScrollBar* s, double tela, double viewport) {
        if (tela > viewport) {
            // The minimum is the far end and the maximum, 60, is the resting place, where the
            // canvas sits 4 pixels inside the viewport.
            s->setRange(txsFimRolagem(tela, viewport), 60);
            s->show();
        } else {
            s->setRange(60, 60);
            s->hide();
        }
        s->setValue(60);
    };
    rolagem(vsbScroll, m_alturaTela, kTxsViewportAltura);
    rolagem(hsbScroll, m_larguraTela, kTxsViewportLargura);
    // setValue emits nothing when the bar already stands at 60, so the canvas is put in place here
    // directly.
    picLabel->move(txsPx(60), txsPx(60));
}

void fLabelTextSetup::LayoutLabelText() {
    iCurrentLine = 0;
    // The box starts one margin in and is 2.5 margins smaller than the canvas: with a margin of
    // 100, a 5760 canvas gives 5510, leaving 150 free on the far side. BuildLabelJob repeats this
    // sum in twips, so the two must change together.
    txtLine->setGeometry(txsPx(lLeftMargin), txsPx(lTopMargin), txsPx(m_larguraTela - 2.5 * lLeftMargin),
                         txsPx(m_alturaTela - 2.5 * lTopMargin));
    QTextCursor c = txtLine->textCursor();
    c.movePosition(QTextCursor::Start);
    txtLine->setTextCursor(c);
}

void fLabelTextSetup::ShowFontInfo() {
    // The size is written with up to 7 digits and the decimal sign of the user's locale.
    QString info = QStringLiteral("Fonte = ") + objTextFont->Name + QStringLiteral(", Tamanho = ")
                   + formatoGeral(objTextFont->Size, 7, QLocale().decimalPoint().at(0));
    if (objTextFont->Bold) info += QStringLiteral(", Bold");
    if (objTextFont->Italic) info += QStringLiteral(", Italic");
    if (objTextFont->Underline) info += QStringLiteral(", Underline");
    lblFontInfo->setText(info);
}

// Lists the recordset's fields as ready-made tokens. It reads rsInfo without a null test, so
// Form_Load calls it only when the label is not text only.
void fLabelTextSetup::FillFieldList() {
    lvwFields->clear();
    for (int i = 0; i < rsInfo->FieldCount(); ++i) {
        const QString nome = rsInfo->FieldName(i).trimmed();
        // Names ending in ID, in upper or lower case, are left out of the list.
        if (nome.right(2).toUpper() == QLatin1String("ID")) continue;
        // The braces are part of the item's text, and inserirCampo inserts it just as it is shown.
        new QTreeWidgetItem(lvwFields, QStringList{QLatin1Char('{') + nome + QLatin1Char('}')});
    }
}

void fLabelTextSetup::ordenarCampos(int coluna) { ordenarLista(lvwFields, coluna, m_ordemLista); }

void fLabelTextSetup::UpdateLabelCounts() {
    // The signals are connected in the constructor, so a change can arrive before the definition
    // is loaded.
    if (!objLabelDef) return;
    // A text-only label may have no recordset, and then counts as zero records; contarEtiquetas is
    // told of that mode by its last argument.
    const long long registros = rsInfo ? rsInfo->RecordCount() : 0;
    const ContagemEtiquetas c =
        contarEtiquetas(objLabelDef->NumberAcross(), objLabelDef->NumberDown(), mebRepeatNumber->text(), registros,
                        numeroInicial(lblRow->text()), numeroInicial(lblCol->text()), estadoEtiquetas().textOnly);
    lblNumLabels->setText(c.etiquetas);
    lblNumPages->setText(QString::number(c.paginas));
}

// Puts the chosen token at the caret, or in place of the selection. It reports a missing choice or
// a bad position by throwing, so it must be called inside tratarEtiquetas, as both callers do.
void fLabelTextSetup::inserirCampo() {
    QTreeWidgetItem* item = lvwFields->currentItem();
    if (!item || !item->isSelected()) throw rotulix::Erro::padrao(rotulix::ErroObjeto);
    QTextCursor c = txtLine->textCursor();
    // The start of the selection, whichever way it was dragged; without a selection both values
    // are the caret.
    const int s = std::min(c.position(), c.anchor());
    const QString texto = txtLine->toPlainText();
    const QString depois = texto.mid(s);
    const int fecha = depois.indexOf(QLatin1Char('}'));
    const int abre = depois.indexOf(QLatin1Char('{'));
    // A closing brace that comes before the next opening one means the caret is inside a token. In
    // "Dear {Name}", position 8 leaves "me}", with a close and no open, and is refused; position 5
    // leaves "{Name}", where the open comes first, and is allowed.
    if (fecha >= 0 && (abre < 0 || abre > fecha))
        throw rotulix::Erro::recusa(QStringLiteral("You cannot insert fields inside another field."));
    const QString token = item->text(0).trimmed();
    c.insertText(token);
    // The caret ends up right after the token, so typing goes on from there.
    c.setPosition(s + int(token.size()));
    txtLine->setTextCursor(c);
    txtLine->setFocus();
}

// Brings the editor and the font line into step with objTextFont, so the new font must be stored
// there first.
void fLabelTextSetup::aplicarFonte() {
    txtLine->setFont(txsQFont(*objTextFont));
    LayoutLabelText();
    ShowFontInfo();
}

void fLabelTextSetup::escolherFonte() {
    try {
        QFontDialog dlg(txsQFont(*objTextFont), this);
        dlg.setObjectName(QStringLiteral("dlgCommon"));
        if (ui::dialogs().showModal(&dlg) != QDialog::Accepted) return;   // a cancel changes nothing
        const QFont q = dlg.currentFont();
        // A new object is filled in instead of changing the current one, since objTextFont is
        // shared with whoever was handed it.
        auto f = std::make_shared<rotulix::Fonte>();
        f->Bold = q.bold();
        f->Italic = q.italic();
        f->Name = q.family();
        f->Size = q.pointSizeF();
        f->Strikethrough = q.strikeOut();
        f->Underline = q.underline();
        objTextFont = f;
        aplicarFonte();
    } catch (...) {
        // Any failure of the dialog changes nothing and shows nothing.
    }
}

// Runs the templates window in the given mode and, after an open, takes over its text and font.
// Saving passes copies of the current text and the font pointer in; deleting brings nothing back.
void fLabelTextSetup::modelos(int modo) {
    // Text made only of blanks or line breaks counts as empty and is refused before a window
    // opens.
    if (modo == fLabelTemplates::Salvar && txtLine->toPlainText().trimmed().isEmpty())
        throw rotulix::Erro::recusa(QStringLiteral("No text was entered in the label. Cannot save."));
    // The object has to outlive the modal run, because the answer is read from its fields
    // afterwards.
    auto janela = std::make_unique<fLabelTemplates>();
    janela->DBConnection = DBConnection;
    janela->TemplateMode = modo;
    if (modo == fLabelTemplates::Salvar) {
        janela->TemplateText = textoEtiqueta();
        janela->TemplateFont = objTextFont;
    }
    if (!janela->Form_Load()) return;
    janela->mostrarModal();
    // An empty text means the user cancelled or no template was found; the label then keeps its
    // text and font.
    if (modo == fLabelTemplates::Abrir && !janela->TemplateText.isEmpty()) {
        // A template without a font leaves the current one in use.
        if (janela->TemplateFont) objTextFont = janela->TemplateFont;
        txtLine->setFont(txsQFont(*objTextFont));
        LayoutLabelText();
        ShowFontInfo();
        definirTextoEtiqueta(janela->TemplateText);
    }
}

// The editor separates lines with a single \n, while templates and print jobs get \r\n from here:
// "A\nB" goes out as four characters. definirTextoEtiqueta does the reverse, so text must enter
// and leave the editor through this pair.
QString fLabelTextSetup::textoEtiqueta() const {
    QString t = txtLine->toPlainText();
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void fLabelTextSetup::definirTextoEtiqueta(const QString& texto) {
    // QString::replace changes the string in place, so it works on a copy.
    QString t = texto;
    txtLine->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Gathers the text box, font, starting cell and repetitions into a job and shows it as a preview
// or a print. Failures are thrown to saida.
void fLabelTextSetup::BuildLabelJob(bool preview) {
    // Declared outside the block so that the job outlives the busy cursor, which ends with the
    // block, before a question can appear.
    TrabalhoMontado montado;
    {
        CursorOcupadoEtiquetas ocupado;
        std::vector<CaixaTexto> caixas;
        if (!txtLine->isHidden())
            caixas.push_back({double(lLeftMargin), double(lTopMargin), m_larguraTela - 2.5 * lLeftMargin,
                              m_alturaTela - 2.5 * lTopMargin, textoEtiqueta()});
        // The repeat count is passed as a function, so the field is read when montarTrabalho calls
        // it and not at this point.
        montado = montarTrabalho(objLabelDef, objTextFont, caixas, numeroInicial(lblRow->text()),
                                 numeroInicial(lblCol->text()), [this] { return mebRepeatNumber->text(); },
                                 rsInfo.get(), estadoEtiquetas().textOnly);
    }
    if (montado.sobras) {
        QApplication::beep();
        // A preview only warns and goes on; a print asks first, with No as the default button,
        // since it would put the unreplaced fields on paper.
        if (preview) {
            ui::MsgBox(QStringLiteral("Some fields in the label template could not be replaced."), ui::vbOKOnly,
                       QStringLiteral("Warning Message"));
        } else if (ui::MsgBox(QStringLiteral("Some fields in the label template could not be replaced. Do you still want to print?"),
                              ui::vbYesNo | ui::vbDefaultButton2, QStringLiteral("Warning Message"))
                   != ui::vbYes) {
            return;
        }
    }
    QWidget* dono = OwnerHwnd;
    // The job gets the owner as its parent and not this window, which saida closes straight
    // afterwards.
    montado.trabalho->Show(dono, preview);
}

// Closes the window only when BuildLabelJob returns. A throw leaves ok false, and the window stays
// open with its text; answering No to the print question is a normal return, so it closes too.
void fLabelTextSetup::saida(bool preview) {
    bool ok = false;
    tratarEtiquetas([&] {
        BuildLabelJob(preview);
        ok = true;
    });
    if (ok) fechar();
}

// Handles keys and focus for the text, the field list and the repeat field. Returning true stops
// an event; the others go on to the base class, including those that only trigger an action here.
bool fLabelTextSetup::eventFilter(QObject* o, QEvent* e) {
    if (o == txtLine && e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // Typed braces are dropped so that they do not upset the search for token limits in
        // inserirCampo.
        if (t == QLatin1String("{") || t == QLatin1String("}")) return true;   // swallowed
    } else if (o == txtLine && e->type() == QEvent::FocusIn) {
        iCurrentLine = 0;
    } else if (o == lvwFields && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Key_Return is the main key and Key_Enter the one on the keypad. The event stops here, so
        // the list does not act on it as well.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            tratarEtiquetas([this] { inserirCampo(); });
            return true;
        }
    } else if (o == mebRepeatNumber && e->type() == QEvent::FocusIn) {
        // The selection waits for the event loop, so that it comes after the handling of the focus
        // change. With the field as the context, the call is dropped if the field is destroyed
        // first.
        QTimer::singleShot(0, mebRepeatNumber, [this] { mebRepeatNumber->selectAll(); });
    } else if (o == mebRepeatNumber && e->type() == QEvent::FocusOut) {
        // A zero repeat count becomes 1 on leaving the field, and the change of text brings the
        // totals up to date.
        if (numeroInicial(mebRepeatNumber->text()) == 0) mebRepeatNumber->setText(QStringLiteral("1"));
    }
    return JanelaEtiquetas::eventFilter(o, e);
}

} // namespace orv::labels
