/*
 * Lets the user edit a report layout on a graphics surface, with property editors and a sort list.
 * The layout object holds the data, and the scene is a throwaway picture of it that redesenha
 * rebuilds after structural and property changes. The pair m_band and m_item names the selection
 * by position, so graphics items, editors and commands all meet through these indices. Edits go
 * from an editor into the layout, set the changed flag and redraw; selections go from the scene to
 * the editors. While code fills editors or rebuilds the scene, m_atualizando must be true, or the
 * resulting signals would write back into the layout.
 */
#include "platform/report/designer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyleOptionGraphicsItem>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/report/engine.h"
#include "platform/report/selecaocampo.h"
#include "platform/ui/dialogs.h"

namespace orv::report {

namespace {

constexpr double kFaixaTitulo = 16;   // px above each band for its caption

// A field of CUSTOMER by its bare name; of SALES with the set's name.
QString nomeCurto(const QString& campo) {
    // The prefix "CUSTOMER->" has 10 characters, so CUSTOMER->Razao becomes Razao, while a SALES->
    // name is returned whole.
    return campo.startsWith(QLatin1String("CUSTOMER->"), Qt::CaseInsensitive) ? campo.mid(10) : campo;
}

// Gives the caption that paint draws inside an item: literal text where the item has it, otherwise
// a bracketed placeholder, since no records are read here. Lines and boxes have no caption.
QString descricaoItem(const Item& it) {
    switch (it.kind) {
    case ItemKind::Text: return it.text;
    case ItemKind::Field: return QStringLiteral("[%1]").arg(nomeCurto(it.field));
    case ItemKind::PageNumber: return it.text.isEmpty() ? QStringLiteral("{pagina}") : it.text;
    case ItemKind::Date: return QStringLiteral("[data]");
    case ItemKind::Count: return QStringLiteral("[contagem]");
    case ItemKind::Sum: return QStringLiteral("[soma %1]").arg(nomeCurto(it.field));
    case ItemKind::Image: return QStringLiteral("[imagem %1]").arg(it.file);
    case ItemKind::RichText: return QStringLiteral("[texto rico]");
    case ItemKind::Line: case ItemKind::Box: return {};
    }
    // Reached only by a kind value outside the cases above, and gives an empty caption.
    return {};
}

} // namespace

// ---------------------------------------------------------------- surface item

ItemGrafico::ItemGrafico(DesignerRelatorio* d, int band, int item, const QRectF& r, QGraphicsItem* parent)
    : QGraphicsRectItem(0, 0, r.width(), r.height(), parent), m_d(d), m_band(band), m_item(item) {
    // The position is set before the flags on purpose of order: without ItemSendsGeometryChanges
    // Qt does not call itemChange, so building the scene neither snaps the item to the grid nor
    // reports a move.
    setPos(r.topLeft());
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
}

// Reads the item from the layout by its two indices at every repaint, so it holds no copy that
// could go stale. The indices must match the layout, which is why inserting or removing bands or
// items has to be followed by redesenha.
void ItemGrafico::paint(QPainter* p, const QStyleOptionGraphicsItem* o, QWidget*) {
    const Item& it = m_d->layout().bands[m_band].items[m_item];
    const bool desconhecido = (it.kind == ItemKind::Field || it.kind == ItemKind::Sum) && !m_d->campoConhecido(it.field);
    const QRectF r = rect();
    QPen pen(desconhecido ? Qt::red : QColor(90, 90, 200));
    pen.setStyle(it.kind == ItemKind::Line || it.kind == ItemKind::Box ? Qt::SolidLine : Qt::DotLine);
    p->setPen(pen);
    if (it.kind == ItemKind::Line) p->drawLine(r.topLeft(), r.bottomRight());
    else p->drawRect(r);
    if (o->state & QStyle::State_Selected) {
        p->setPen(QPen(Qt::darkBlue, 0, Qt::DashLine));
        p->drawRect(r.adjusted(-1, -1, 1, 1));
    }
    QFont f = p->font();
    // The letter height follows the item height less one pixel, is capped at 4 mm on the surface
    // scale and never falls under 6 pixels. An item drawn 2 pixels high would give 1 and so gets
    // 6; setPixelSize needs a value above zero.
    f.setPixelSize(std::max(6, int(std::min(r.height() - 1, 4.0 * DesignerRelatorio::kEscala))));
    f.setBold(it.font.bold);
    p->setFont(f);
    p->setPen(desconhecido ? Qt::red : Qt::black);
    // Only "centro" and "direita" change the alignment; any other stored value is drawn at the
    // left.
    int align = Qt::AlignLeft;
    if (it.align == QLatin1String("centro")) align = Qt::AlignHCenter;
    else if (it.align == QLatin1String("direita")) align = Qt::AlignRight;
    p->drawText(r.adjusted(1, 0, -1, 0), align | Qt::AlignVCenter | Qt::TextSingleLine, descricaoItem(it));
}

// Qt asks here before a move and again after it. The value returned for ItemPositionChange
// replaces the requested position, and ItemPositionHasChanged then passes the accepted one to the
// layout.
QVariant ItemGrafico::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemPositionChange && parentItem()) {
        // Kept inside its band, on a half-millimetre grid.
        QPointF p = value.toPointF();
        const QRectF band = parentItem()->boundingRect();
        const double step = 0.5 * DesignerRelatorio::kEscala;
        // Dividing by the step, rounding and multiplying back snaps to the grid: 3.3 mm is 6.6
        // steps, rounds to 7 and lands on 3.5 mm. The inner max keeps the upper bound at zero or
        // more when the item is wider than the band, because std::clamp requires the low bound not
        // to exceed the high one.
        p.setX(std::round(std::clamp(p.x(), 0.0, std::max(0.0, band.width() - rect().width())) / step) * step);
        p.setY(std::round(std::clamp(p.y(), 0.0, std::max(0.0, band.height() - rect().height())) / step) * step);
        return p;
    }
    // The position is relative to the band's rectangle, so dividing by the scale gives millimetres
    // from the band's top left corner.
    if (change == ItemPositionHasChanged)
        m_d->itemMovido(m_band, m_item, value.toPointF() / DesignerRelatorio::kEscala);
    return QGraphicsRectItem::itemChange(change, value);
}

// ---------------------------------------------------------------- window

DesignerRelatorio::DesignerRelatorio(const QString& path, const DataSet& customer, const DataSet& sales)
    : ui::Form(QStringLiteral("DesignerRelatorio")), m_path(path), m_customer(customer), m_sales(sales) {
    setCaption(QStringLiteral("Editor de Relatório - %1").arg(QFileInfo(path).fileName()));
    monta_barra();
    setupUi(this);
    // The toolbars can be placed only after setupUi has created the layout they are inserted into.
    lay->insertWidget(0, tlbDesigner);
    lay->insertWidget(1, tlbFaixas);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    m_scene = new QGraphicsScene(this);
    vwDesenho->setScene(m_scene);
    vwDesenho->setBackgroundBrush(QColor(225, 225, 225));
    txtNivel->setRange(-1, kMaxSortFields);
    // The values behind the choices the form lists.
    const QString alinhamentos[] = {QString(), QStringLiteral("centro"), QStringLiteral("direita")};
    // Values are attached by row number, so the order of this array must follow the order of the
    // choices in the form. The same holds for the paper sizes below.
    for (int i = 0; i < int(std::size(alinhamentos)); ++i) cmbAlinhamento->setItemData(i, alinhamentos[i]);
    const int tamanhos[] = {int(QPageSize::A4), int(QPageSize::Letter), int(QPageSize::Legal), int(QPageSize::A5),
                            int(kBobina80)};
    for (int i = 0; i < int(std::size(tamanhos)); ++i) cmbTamanho->setItemData(i, tamanhos[i]);

    connect(acSalvar, &QAction::triggered, this, &DesignerRelatorio::acSalvar_Click);
    connect(acRemoverItem, &QAction::triggered, this, &DesignerRelatorio::removeItem);
    connect(acRemoverFaixa, &QAction::triggered, this, &DesignerRelatorio::removeFaixa);
    connect(cmdAdicionarFaixa, &QPushButton::clicked, this, &DesignerRelatorio::cmdAdicionarFaixa_Click);
    connect(cmdCampo, &QPushButton::clicked, this, &DesignerRelatorio::cmdCampo_Click);
    connect(cmdArquivo, &QPushButton::clicked, this, &DesignerRelatorio::cmdArquivo_Click);
    connect(cmdOrdAdicionar, &QPushButton::clicked, this, &DesignerRelatorio::cmdOrdAdicionar_Click);
    connect(cmdOrdRemover, &QPushButton::clicked, this, &DesignerRelatorio::cmdOrdRemover_Click);
    connect(cmdOrdSubir, &QPushButton::clicked, this, &DesignerRelatorio::cmdOrdSubir_Click);
    connect(cmdOrdDescer, &QPushButton::clicked, this, &DesignerRelatorio::cmdOrdDescer_Click);
    // Spin boxes, combo boxes and check boxes emit these signals for changes made by code too, so
    // the slots rely on m_atualizando to tell a user's edit from a refill.
    for (QDoubleSpinBox* s : {txtX, txtY, txtLargura, txtAltura, txtTamanho})
        connect(s, &QDoubleSpinBox::valueChanged, this, &DesignerRelatorio::aplicaItem);
    // textEdited fires only for typing, not for setText, so a value placed here by code must be
    // written to the layout separately, as cmdCampo_Click and cmdArquivo_Click do.
    for (QLineEdit* e : {txtTexto, txtCampo, txtFormato, txtArquivo})
        connect(e, &QLineEdit::textEdited, this, &DesignerRelatorio::aplicaItem);
    connect(cmbAlinhamento, &QComboBox::currentIndexChanged, this, &DesignerRelatorio::aplicaItem);
    for (QCheckBox* c : {chkNegrito, chkItalico, chkBorda, chkQuebra, chkCresce})
        connect(c, &QCheckBox::toggled, this, &DesignerRelatorio::aplicaItem);
    connect(txtNivel, &QSpinBox::valueChanged, this, &DesignerRelatorio::aplicaItem);
    connect(txtAlturaFaixa, &QDoubleSpinBox::valueChanged, this, &DesignerRelatorio::aplicaFaixa);
    connect(chkNovaPagina, &QCheckBox::toggled, this, &DesignerRelatorio::aplicaFaixa);
    connect(txtTitulo, &QLineEdit::textEdited, this, &DesignerRelatorio::aplicaPagina);
    connect(txtFonte, &QLineEdit::textEdited, this, &DesignerRelatorio::aplicaPagina);
    for (QDoubleSpinBox* s : {txtMargemEsquerda, txtMargemTopo, txtMargemDireita, txtMargemBase, txtTamanhoFonte})
        connect(s, &QDoubleSpinBox::valueChanged, this, &DesignerRelatorio::aplicaPagina);
    connect(cmbTamanho, &QComboBox::currentIndexChanged, this, &DesignerRelatorio::aplicaPagina);
    connect(cmbOrientacao, &QComboBox::currentIndexChanged, this, &DesignerRelatorio::aplicaPagina);
    connect(chkDuasPassagens, &QCheckBox::toggled, this, &DesignerRelatorio::aplicaPagina);
    // Turns a click on the surface into the m_band and m_item pair. It refreshes only the editors
    // and does not redraw, since redesenha would delete the very item that is handling the mouse
    // press.
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this] {
        if (m_atualizando) return;
        const auto sel = m_scene->selectedItems();
        // A click on empty ground keeps the last selection, so the editors stay filled and new
        // items still go to that band.
        if (sel.isEmpty()) return;
        if (auto* gi = dynamic_cast<ItemGrafico*>(sel.first())) {
            m_band = gi->band();
            m_item = gi->item();
        } else {
            // A selected object that is not an ItemGrafico is a band rectangle; redesenha stored
            // the band's index under data key 0.
            m_band = sel.first()->data(0).toInt();
            m_item = -1;
        }
        mostraPropriedades();
    });

    // An existing file of zero bytes is treated like a missing one and starts a new layout. A
    // ReportError from loading leaves the constructor and is turned into a message by edita.
    if (QFileInfo(path).exists() && QFileInfo(path).size() > 0) {
        m_layout = loadLayout(path);
    } else {
        // A new layout: a page header with the title, and the detail band.
        m_layout.titulo = QFileInfo(path).completeBaseName();
        m_layout.ensureBand(BandKind::PageHeader).height = 10;
        m_layout.ensureBand(BandKind::Detail).height = 5;
        // A new layout counts as changed from the start, so closing the window offers to save it
        // even when nothing was touched.
        m_alterado = true;
    }
    // The editors are filled only now, when the layout is complete. Page data, sort list and
    // surface come first, then the last band is selected so that new items have a target.
    mostraPagina();
    mostraOrdenacao();
    redesenha();
    if (!m_layout.bands.isEmpty()) selecionaFaixa(int(m_layout.bands.size()) - 1);
}

// The toolbars: saving and new items; the bands.
void DesignerRelatorio::monta_barra() {
    tlbDesigner = new QToolBar(this);
    tlbDesigner->setObjectName(QStringLiteral("tlbDesigner"));
    acSalvar = tlbDesigner->addAction(QStringLiteral("Salvar"));
    acSalvar->setObjectName(QStringLiteral("acSalvar"));
    tlbDesigner->addSeparator();
    struct Novo { const char* name; const char* caption; ItemKind kind; };
    const Novo novos[] = {
        {"acTexto", "Texto", ItemKind::Text},       {"acCampo", "Campo", ItemKind::Field},
        {"acPagina", "Página", ItemKind::PageNumber}, {"acData", "Data", ItemKind::Date},
        {"acContagem", "Contagem", ItemKind::Count}, {"acSoma", "Soma", ItemKind::Sum},
        {"acImagem", "Imagem", ItemKind::Image},    {"acTextoRico", "Texto rico", ItemKind::RichText},
        {"acLinha", "Linha", ItemKind::Line},       {"acCaixa", "Caixa", ItemKind::Box}};
    for (const Novo& n : novos) {
        QAction* a = tlbDesigner->addAction(QString::fromUtf8(n.caption));
        a->setObjectName(QString::fromLatin1(n.name));
        // The kind is copied because the lambda runs long after the local array has gone out of
        // scope.
        const ItemKind k = n.kind;
        connect(a, &QAction::triggered, this, [this, k] { adicionaItem(k); });
    }
    acRemoverItem = tlbDesigner->addAction(QStringLiteral("Remover item"));
    acRemoverItem->setObjectName(QStringLiteral("acRemoverItem"));
    // The bands on a second row, so that both fit a 1024-pixel screen.
    tlbFaixas = new QToolBar(this);
    tlbFaixas->setObjectName(QStringLiteral("tlbFaixas"));
    cmbFaixa = new QComboBox(this);
    cmbFaixa->setObjectName(QStringLiteral("cmbFaixa"));
    for (BandKind k : {BandKind::ReportHeader, BandKind::PageHeader, BandKind::GroupHeader, BandKind::Detail,
                       BandKind::GroupFooter, BandKind::PageFooter, BandKind::ReportFooter}) {
        // A band of level 1 is built just to obtain its caption, and the " 1" is cut out so that
        // the list shows the group bands without a level. The level comes from the spin box beside
        // the list.
        Band b;
        b.kind = k;
        b.level = 1;
        cmbFaixa->addItem(bandCaption(b).replace(QStringLiteral(" 1"), QString()), int(k));
    }
    txtNivelFaixa = new QSpinBox(this);
    txtNivelFaixa->setObjectName(QStringLiteral("txtNivelFaixa"));
    txtNivelFaixa->setRange(1, kMaxSortFields);
    txtNivelFaixa->setPrefix(QStringLiteral("nível "));
    cmdAdicionarFaixa = new QPushButton(QStringLiteral("Incluir faixa"), this);
    cmdAdicionarFaixa->setObjectName(QStringLiteral("cmdAdicionarFaixa"));
    tlbFaixas->addWidget(cmbFaixa);
    tlbFaixas->addWidget(txtNivelFaixa);
    tlbFaixas->addWidget(cmdAdicionarFaixa);
    acRemoverFaixa = tlbFaixas->addAction(QStringLiteral("Remover faixa"));
    acRemoverFaixa->setObjectName(QStringLiteral("acRemoverFaixa"));
}

// Opens the editor for one layout file. False means that the window could not be built, with the
// reason in erro when the caller passed a pointer; true means that it was shown, whether or not
// anything was saved.
bool DesignerRelatorio::edita(const QString& path, const Engine& engine, QString* erro) {
    // A QPointer becomes null when the window is destroyed while Show is running, so the test
    // before Unload does not touch a deleted object.
    QPointer<DesignerRelatorio> d;
    try {
        d = new DesignerRelatorio(path, engine.dataSet(0), engine.dataSet(1));
    } catch (const ReportError& e) {
        if (erro) *erro = e.message();
        return false;
    }
    // The field check: fields the current data does not have are named, and
    // drawn in red until they are chosen again.
    const QStringList faltam = d->camposInexistentes();
    if (!faltam.isEmpty())
        ui::MsgBox(QStringLiteral("Campos do relatório que não existem nos dados atuais:\n") + faltam.join(QLatin1Char('\n')),
                   ui::vbInformation);
    d->Show(true);
    if (d) d->Unload();
    return true;
}

// Decides whether the window may close. Cancel answers false, and Yes answers with the result of
// salvar, so a failed write keeps the unsaved edits on screen instead of losing them.
bool DesignerRelatorio::Form_QueryUnload() {
    if (!m_alterado) return true;
    const int r = ui::MsgBox(QStringLiteral("Deseja salvar as alterações do relatório?"), ui::vbYesNoCancel | ui::vbQuestion);
    if (r == ui::vbCancel) return false;
    if (r == ui::vbYes) return salvar();
    return true;
}

// A name is known when either data set has it. DataSet::find accepts the full or the bare name and
// ignores case as a second try, so customer->razao matches CUSTOMER->Razao.
bool DesignerRelatorio::campoConhecido(const QString& nome) const {
    return m_customer.find(nome) >= 0 || m_sales.find(nome) >= 0;
}

// Applies the same test as the painting of items, so a field named in the opening message is also
// the one drawn in red.
QStringList DesignerRelatorio::camposInexistentes() const {
    QStringList out;
    for (const QString& n : m_layout.fieldNames(QFileInfo(m_path).absolutePath()))
        if (!campoConhecido(n)) out << n;
    return out;
}

// The changed flag is cleared only after the file was written. On failure the message is shown,
// the flag stays set and closing will ask again.
bool DesignerRelatorio::salvar() {
    try {
        saveLayout(m_layout, m_path);
    } catch (const ReportError& e) {
        ui::MsgBox(e.message(), ui::vbInformation);
        return false;
    }
    m_alterado = false;
    return true;
}

void DesignerRelatorio::acSalvar_Click() { salvar(); }

void DesignerRelatorio::marcaAlterado() { m_alterado = true; }

// ---------------------------------------------------------------- surface

void DesignerRelatorio::redesenha() {
    // Clearing the scene and selecting new items both emit selectionChanged. Without this guard
    // the handler would overwrite m_band and m_item while the loop still compares against them.
    // Clearing also deletes every graphics item, so no pointer to one may be kept across this
    // call.
    m_atualizando = true;
    m_scene->clear();
    const double w = m_layout.bodyWidth() * kEscala;
    double y = 0;
    for (int b = 0; b < m_layout.bands.size(); ++b) {
        const Band& band = m_layout.bands[b];
        auto* titulo = m_scene->addSimpleText(bandCaption(band));
        titulo->setPos(0, y);
        y += kFaixaTitulo;
        // The rectangle starts at 0,0 in its own coordinates and is then moved into place, so
        // child items can use plain millimetres times scale as their position. At least one pixel
        // is drawn for a band of height zero.
        auto* rect = m_scene->addRect(0, 0, w, std::max(1.0, band.height * kEscala), QPen(Qt::gray), QBrush(Qt::white));
        rect->setPos(0, y);
        rect->setData(0, b);
        rect->setFlag(QGraphicsItem::ItemIsSelectable);
        // The band is marked only when no item is selected, so that band and item are not both
        // selected after a redraw.
        rect->setSelected(b == m_band && m_item < 0);
        for (int i = 0; i < band.items.size(); ++i) {
            const Item& it = band.items[i];
            // A line may have height 0; two pixels keep it visible and possible to grab. The
            // enlarged size stays on the surface, since a move writes back only x and y.
            const QRectF r(it.x * kEscala, it.y * kEscala, std::max(2.0, it.w * kEscala), std::max(2.0, it.h * kEscala));
            auto* gi = new ItemGrafico(this, b, i, r, rect);
            gi->setSelected(b == m_band && i == m_item);
        }
        // Each band takes 16 pixels of caption, its scaled height and a gap of 6. After a first
        // band of 10 mm, the next caption therefore starts at 22 pixels plus 10 times the scale.
        y += band.height * kEscala + 6;
    }
    m_scene->setSceneRect(-10, -10, w + 20, y + 20);
    m_atualizando = false;
}

// Receives each step of a drag from ItemGrafico::itemChange. It must not redraw, because the
// calling item is still in use and redesenha would delete it.
void DesignerRelatorio::itemMovido(int band, int item, QPointF posMM) {
    if (m_atualizando) return;
    if (band < 0 || band >= m_layout.bands.size() || item < 0 || item >= m_layout.bands[band].items.size()) return;
    Item& it = m_layout.bands[band].items[item];
    // Rounds to half millimetres again, which removes the small error of dividing pixels by the
    // scale: 3.4999 becomes 7 halves, hence 3.5.
    it.x = std::round(posMM.x() * 2) / 2;
    it.y = std::round(posMM.y() * 2) / 2;
    marcaAlterado();
    if (band == m_band && item == m_item) {
        // Without the guard, setValue would call aplicaItem, which redraws and so would delete the
        // item in the middle of its own move.
        m_atualizando = true;
        txtX->setValue(it.x);
        txtY->setValue(it.y);
        m_atualizando = false;
    }
}

// Sets the indices before redrawing, since redesenha marks whatever they name; the editors are
// then loaded from the same indices.
void DesignerRelatorio::selecionaFaixa(int band) {
    m_band = band;
    m_item = -1;
    redesenha();
    mostraPropriedades();
}

void DesignerRelatorio::selecionaItem(int band, int item) {
    m_band = band;
    m_item = item;
    redesenha();
    mostraPropriedades();
}

// Returns null when either index is out of range, which is also how "no item selected" is
// expressed. The pointer leads into the band's item list and is valid only until that list
// changes.
Item* DesignerRelatorio::itemSelecionado() {
    if (m_band < 0 || m_band >= m_layout.bands.size()) return nullptr;
    auto& items = m_layout.bands[m_band].items;
    if (m_item < 0 || m_item >= items.size()) return nullptr;
    return &items[m_item];
}

// ---------------------------------------------------------------- properties

void DesignerRelatorio::mostraPropriedades() {
    // The guard covers the whole refill. Otherwise the first setValue would trigger aplicaItem,
    // which would copy the editors not yet refilled, still showing the previous item, into the new
    // one.
    m_atualizando = true;
    const Item* it = itemSelecionado();
    for (QWidget* w : std::initializer_list<QWidget*>{txtX, txtY, txtLargura, txtAltura, txtTexto, txtCampo, cmdCampo, txtFormato,
                                                     txtArquivo, cmdArquivo, cmbAlinhamento, txtTamanho, chkNegrito, chkItalico,
                                                     chkBorda, chkQuebra, chkCresce, txtNivel})
        w->setEnabled(it != nullptr);
    if (it) {
        lblTipo->setText(itemKindName(it->kind));
        txtX->setValue(it->x);
        txtY->setValue(it->y);
        txtLargura->setValue(it->w);
        txtAltura->setValue(it->h);
        txtTexto->setText(it->text);
        txtCampo->setText(it->field);
        txtFormato->setText(it->format);
        txtArquivo->setText(it->file);
        // findData gives -1 for a value that is not in the list; the first choice is then shown,
        // and the next aplicaItem stores it.
        cmbAlinhamento->setCurrentIndex(std::max(0, cmbAlinhamento->findData(it->align)));
        txtTamanho->setValue(it->font.size);
        chkNegrito->setChecked(it->font.bold);
        chkItalico->setChecked(it->font.italic);
        chkBorda->setChecked(it->border);
        chkQuebra->setChecked(it->wrap);
        chkCresce->setChecked(it->grow);
        txtNivel->setValue(it->level);
        tabPropriedades->setCurrentIndex(0);
    } else {
        lblTipo->clear();
    }
    const bool temFaixa = m_band >= 0 && m_band < m_layout.bands.size();
    txtAlturaFaixa->setEnabled(temFaixa);
    // The range test comes first, so the band is not read with an invalid index. Starting a new
    // page can be chosen only for group headers.
    chkNovaPagina->setEnabled(temFaixa && m_layout.bands[m_band].kind == BandKind::GroupHeader);
    if (temFaixa) {
        const Band& b = m_layout.bands[m_band];
        lblFaixa->setText(bandCaption(b));
        txtAlturaFaixa->setValue(b.height);
        chkNovaPagina->setChecked(b.newPage);
        if (!it) tabPropriedades->setCurrentIndex(1);
    } else {
        lblFaixa->clear();
    }
    m_atualizando = false;
}

// Copies all editors into the selected item, whichever one changed, so they must already show that
// item. A number that a spin box rounded or limited on display is stored in that form with the
// first edit of any property.
void DesignerRelatorio::aplicaItem() {
    if (m_atualizando) return;
    Item* it = itemSelecionado();
    if (!it) return;
    it->x = txtX->value();
    it->y = txtY->value();
    it->w = txtLargura->value();
    it->h = txtAltura->value();
    it->text = txtTexto->text();
    // The field name is taken over only for kinds that use one; for the others, text typed in this
    // editor has no effect on the item.
    if (it->kind == ItemKind::Field || it->kind == ItemKind::Sum) it->field = txtCampo->text().trimmed();
    it->format = txtFormato->text();
    it->file = txtArquivo->text().trimmed();
    it->align = cmbAlinhamento->currentData().toString();
    it->font.size = txtTamanho->value();
    it->font.bold = chkNegrito->isChecked();
    it->font.italic = chkItalico->isChecked();
    it->border = chkBorda->isChecked();
    it->wrap = chkQuebra->isChecked();
    it->grow = chkCresce->isChecked();
    it->level = txtNivel->value();
    marcaAlterado();
    redesenha();
}

// Both values are written together. For a band that is not a group header the check box is
// disabled and still holds what mostraPropriedades loaded, so newPage goes back unchanged.
void DesignerRelatorio::aplicaFaixa() {
    if (m_atualizando || m_band < 0 || m_band >= m_layout.bands.size()) return;
    Band& b = m_layout.bands[m_band];
    b.height = txtAlturaFaixa->value();
    b.newPage = chkNovaPagina->isChecked();
    marcaAlterado();
    redesenha();
}

void DesignerRelatorio::mostraPagina() {
    m_atualizando = true;
    txtTitulo->setText(m_layout.titulo);
    // A paper size that the list does not offer is shown as the first entry, and the next change
    // on the page tab stores that entry.
    cmbTamanho->setCurrentIndex(std::max(0, cmbTamanho->findData(int(m_layout.pageSize))));
    cmbOrientacao->setCurrentIndex(m_layout.landscape ? 1 : 0);
    txtMargemEsquerda->setValue(m_layout.margins.left());
    txtMargemTopo->setValue(m_layout.margins.top());
    txtMargemDireita->setValue(m_layout.margins.right());
    txtMargemBase->setValue(m_layout.margins.bottom());
    txtFonte->setText(m_layout.font.family);
    txtTamanhoFonte->setValue(m_layout.font.size);
    chkDuasPassagens->setChecked(m_layout.twoPass);
    m_atualizando = false;
}

void DesignerRelatorio::aplicaPagina() {
    if (m_atualizando) return;
    m_layout.titulo = txtTitulo->text();
    m_layout.pageSize = QPageSize::PageSizeId(cmbTamanho->currentData().toInt());
    m_layout.landscape = cmbOrientacao->currentIndex() == 1;
    m_layout.margins = QMarginsF(txtMargemEsquerda->value(), txtMargemTopo->value(), txtMargemDireita->value(), txtMargemBase->value());
    // An empty font name is not stored and the earlier family remains, so the layout keeps a
    // usable font while the user clears the box to type another.
    if (!txtFonte->text().trimmed().isEmpty()) m_layout.font.family = txtFonte->text().trimmed();
    m_layout.font.size = txtTamanhoFonte->value();
    m_layout.twoPass = chkDuasPassagens->isChecked();
    marcaAlterado();
    // Margins, paper and orientation affect the body width, so the bands must be drawn again.
    redesenha();
}

void DesignerRelatorio::mostraOrdenacao() {
    // Rebuilding the list loses its current row; callers that move an entry have to select it
    // again.
    lstOrdenacao->clear();
    lstOrdenacao->addItems(m_layout.sort);
}

// ---------------------------------------------------------------- structure

void DesignerRelatorio::cmdAdicionarFaixa_Click() {
    adicionaFaixa(BandKind(cmbFaixa->currentData().toInt()), txtNivelFaixa->value());
}

// Adds a band, or selects the existing one of the same kind and level instead of making a second.
// Only group bands have a level; the others use 0.
void DesignerRelatorio::adicionaFaixa(BandKind kind, int level) {
    const bool grupo = kind == BandKind::GroupHeader || kind == BandKind::GroupFooter;
    // Group level n belongs to the n-th sort field, so that field has to exist first: with one
    // sort field, level 1 is accepted and level 2 is refused.
    if (grupo && level > m_layout.sort.size()) {
        ui::MsgBox(QStringLiteral("Inclua antes na ordenação o campo do grupo de nível %1.").arg(level), ui::vbInformation);
        return;
    }
    if (m_layout.band(kind, grupo ? level : 0)) {
        selecionaFaixa(int(m_layout.band(kind, grupo ? level : 0) - m_layout.bands.data()));
        return;
    }
    Band& b = m_layout.ensureBand(kind, grupo ? level : 0);
    b.height = kind == BandKind::Detail ? 5 : 8;
    marcaAlterado();
    // The index is taken from the band's address within the list, so it is right wherever
    // ensureBand placed the band. It has to be computed before the list changes again.
    selecionaFaixa(int(&b - m_layout.bands.data()));
}

void DesignerRelatorio::removeFaixa() {
    if (m_band < 0 || m_band >= m_layout.bands.size()) return;
    m_layout.bands.removeAt(m_band);
    // The index stays and now names the following band. If the last of three was removed, 2
    // becomes 1; if the only band was removed, 0 becomes -1, meaning no selection.
    m_band = std::min(m_band, int(m_layout.bands.size()) - 1);
    m_item = -1;
    marcaAlterado();
    redesenha();
    mostraPropriedades();
}

void DesignerRelatorio::adicionaItem(ItemKind kind) {
    if (m_band < 0 || m_band >= m_layout.bands.size()) {
        Band& d = m_layout.ensureBand(BandKind::Detail);
        m_band = int(&d - m_layout.bands.data());
    }
    Item it;
    it.kind = kind;
    // The starting height follows the band between 1 and 5 mm: a band of 3 mm gives 3, one of 10
    // mm gives 5 and one of 0.5 mm gives 1.
    it.h = std::min(5.0, std::max(1.0, m_layout.bands[m_band].height));
    switch (kind) {
    case ItemKind::Text: it.text = QStringLiteral("Texto"); break;
    case ItemKind::Field: case ItemKind::Sum: {
        const auto campo = escolheCampo(m_customer, m_sales, false);
        // Leaving the field choice without a value adds no item.
        if (!campo) return;
        it.field = *campo;
        if (kind == ItemKind::Sum) it.align = QStringLiteral("direita");
        break;
    }
    case ItemKind::PageNumber: it.text = QStringLiteral("Página {pagina}"); it.w = 30; break;
    case ItemKind::Date: it.w = 25; break;
    case ItemKind::Count: it.w = 20; it.align = QStringLiteral("direita"); break;
    // The height is at most 5 here, so an image starts at 10 mm even in a lower band.
    case ItemKind::Image: it.w = 30; it.h = std::max(it.h, 10.0); break;
    case ItemKind::RichText: it.text = QStringLiteral("<p>Texto</p>"); it.w = 100; it.wrap = true; break;
    // Zero height makes the line horizontal, across the whole body width.
    case ItemKind::Line: it.w = m_layout.bodyWidth(); it.h = 0; break;
    case ItemKind::Box: it.w = 40; it.h = std::max(it.h, 5.0); break;
    }
    // New items go to the end of the list, so they are drawn above earlier ones they overlap, and
    // the last index is the one to select.
    m_layout.bands[m_band].items.push_back(it);
    marcaAlterado();
    selecionaItem(m_band, int(m_layout.bands[m_band].items.size()) - 1);
}

void DesignerRelatorio::removeItem() {
    if (!itemSelecionado()) return;
    // Removal shifts the indices of later items, so the selection is dropped and the scene rebuilt
    // before any item is painted again.
    m_layout.bands[m_band].items.removeAt(m_item);
    m_item = -1;
    marcaAlterado();
    redesenha();
    mostraPropriedades();
}

void DesignerRelatorio::cmdCampo_Click() {
    Item* it = itemSelecionado();
    if (!it || (it->kind != ItemKind::Field && it->kind != ItemKind::Sum)) return;
    const auto campo = escolheCampo(m_customer, m_sales, false);
    if (!campo) return;
    // The name goes straight into the layout, and selecionaItem then reloads the editor and
    // redraws, which also removes the red mark once the field is known.
    it->field = *campo;
    marcaAlterado();
    selecionaItem(m_band, m_item);
}

void DesignerRelatorio::cmdArquivo_Click() {
    Item* it = itemSelecionado();
    if (!it || (it->kind != ItemKind::Image && it->kind != ItemKind::RichText)) return;
    const QString appDir = QFileInfo(m_path).absolutePath();
    const QString f = ui::dialogs().openFileName(QStringLiteral("Arquivo do item"), appDir,
                                                 QStringLiteral("Imagens e textos (*.png *.jpg *.jpeg *.bmp *.gif *.html *.htm)"));
    if (f.isEmpty()) return;
    // A file of the program's folder is kept by its bare name.
    it->file = QFileInfo(f).absolutePath() == QDir(appDir).absolutePath() ? QFileInfo(f).fileName() : f;
    marcaAlterado();
    selecionaItem(m_band, m_item);
}

void DesignerRelatorio::cmdOrdAdicionar_Click() {
    if (m_layout.sort.size() >= kMaxSortFields) {
        ui::MsgBox(QStringLiteral("A ordenação admite no máximo %1 campos.").arg(kMaxSortFields), ui::vbInformation);
        return;
    }
    const auto campo = escolheCampo(m_customer, m_sales, true);
    if (!campo) return;
    // A new field goes to the end and so becomes the innermost sort level, leaving the fields of
    // existing groups in place.
    m_layout.sort << *campo;
    marcaAlterado();
    mostraOrdenacao();
}

void DesignerRelatorio::cmdOrdRemover_Click() {
    const int i = lstOrdenacao->currentRow();
    if (i < 0) return;
    // Removing any row shortens the list by one, so it is refused when the groups need every
    // field. With groups up to level 2, two fields block the removal and three allow it; removing
    // the first of three then makes the second field that of level 1.
    if (m_layout.groupLevels() >= m_layout.sort.size()) {
        ui::MsgBox(QStringLiteral("Remova antes as faixas do grupo de nível %1.").arg(m_layout.groupLevels()), ui::vbInformation);
        return;
    }
    m_layout.sort.removeAt(i);
    marcaAlterado();
    mostraOrdenacao();
}

void DesignerRelatorio::cmdOrdSubir_Click() {
    const int i = lstOrdenacao->currentRow();
    // Covers both no current row (-1) and the first row, which cannot go higher.
    if (i <= 0) return;
    // Groups are tied to positions in the list, so swapping two fields also changes the field that
    // each of those group levels stands for.
    m_layout.sort.swapItemsAt(i, i - 1);
    marcaAlterado();
    mostraOrdenacao();
    lstOrdenacao->setCurrentRow(i - 1);
}

void DesignerRelatorio::cmdOrdDescer_Click() {
    const int i = lstOrdenacao->currentRow();
    if (i < 0 || i + 1 >= m_layout.sort.size()) return;
    m_layout.sort.swapItemsAt(i, i + 1);
    marcaAlterado();
    mostraOrdenacao();
    // Selecting the moved field again lets repeated clicks carry the same one further down.
    lstOrdenacao->setCurrentRow(i + 1);
}

} // namespace orv::report
