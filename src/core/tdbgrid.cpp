/*
 * Shows a paged recordset model in a table view, with caption, format, alignment, width and
 * visibility kept per field and saved as named layouts in a JSON file. Values flow from the source
 * model through ModeloGrade, which asks the grid for headings, colours and yes/no texts. An edit
 * flows back through ModeloGrade::setData to gravaCelula, which turns the typed text into a value
 * before the source model gets it. Column settings are keyed by lower-case field name, so they
 * survive moved columns and a re-run query. A source must be set before the column setters have an
 * effect, since they refuse an index outside its columns.
 */
#include "core/tdbgrid.h"
#include "platform/texto/arquivotexto.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QMouseEvent>
#include <QScrollBar>
#include <stdexcept>
#include <utility>
#include "core/estado.h"
#include "core/medidas_tela.h"
#include "core/procedimentos.h"
#include "core/texto_medido.h"
#include "platform/ui/dialogs.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"

namespace orv::core {

namespace {

// The mark a layout file must carry under "formato". leArquivo refuses a file without it, and
// addLayout then replaces such a file, so changing this text loses the layouts already saved.
const QString kFormatoArquivo = QStringLiteral("orvalta-grx");
constexpr int kVersaoArquivo = 1;

// An unset colour is written as empty text, and corDe turns empty or missing text back into an
// invalid colour, so "not set" survives a save and a load. The name has the form #rrggbb, so
// transparency is not kept.
QString nomeCor(const QColor& c) { return c.isValid() ? c.name() : QString(); }
QColor corDe(const QJsonValue& v) {
    const QString s = v.toString();
    return s.isEmpty() ? QColor() : QColor(s);
}

// Reads a layout file; an empty object for a missing file when `exigir` is
// false, an error otherwise.
QJsonObject leArquivo(const QString& caminho, bool exigir) {
    QFile f(caminho);
    if (!f.exists()) {
        if (exigir) throw std::runtime_error("arquivo de layout inexistente");
        return {};
    }
    // `exigir` concerns a missing file alone: one that exists but cannot be opened or understood
    // is an error in both modes.
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("arquivo de layout ilegível");
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &erro);
    // An empty file is a parse error too, so it throws here and is not taken as a file without
    // layouts.
    if (erro.error != QJsonParseError::NoError || !doc.isObject() ||
        doc.object().value(QStringLiteral("formato")).toString() != kFormatoArquivo)
        throw std::runtime_error("arquivo de layout inválido");
    return doc.object();
}

// Writes the whole file anew from these three keys. The caller must pass the full set of layouts,
// not just the changed one, or the others are lost.
void gravaArquivo(const QString& caminho, const QJsonObject& layouts) {
    QJsonObject raiz;
    raiz.insert(QStringLiteral("formato"), kFormatoArquivo);
    raiz.insert(QStringLiteral("versao"), kVersaoArquivo);
    raiz.insert(QStringLiteral("layouts"), layouts);
    if (!texto::grava_arquivo(caminho, QJsonDocument(raiz).toJson(QJsonDocument::Indented)))
        throw std::runtime_error("não foi possível gravar o arquivo de layout");
}

// Declared ahead because the grid's methods call them, while their bodies need MedidaGrade, which
// is defined further down.
void grade_garante_largura(TDBGrid* grade, int col);
void grade_garante_larguras(TDBGrid* grade);

} // namespace

// The grid's view of the data control's rows: captions, alignment and row
// colours by the grid's settings.
class ModeloGrade : public QIdentityProxyModel {
public:
    explicit ModeloGrade(TDBGrid* grade) : QIdentityProxyModel(grade), m_grade(grade) {}

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // The section is the logical column, so a heading dragged elsewhere keeps its own caption.
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return m_grade->Caption(section);
        return QIdentityProxyModel::headerData(section, o, role);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        switch (role) {
        case Qt::TextAlignmentRole: {
            // AlinhaGeral matches none of the three cases and leaves the alignment to the source
            // model.
            const int a = m_grade->Alignment(index.column());
            if (a == AlinhaEsquerda) return int(Qt::AlignLeft | Qt::AlignVCenter);
            if (a == AlinhaDireita) return int(Qt::AlignRight | Qt::AlignVCenter);
            if (a == AlinhaCentro) return int(Qt::AlignHCenter | Qt::AlignVCenter);
            break;
        }
        case Qt::BackgroundRole:
            return fundo(index.row());
        case Qt::ForegroundRole:
            // A disabled grid greys its rows, each against its own colour.
            if (!m_grade->isEnabled()) return cor_texto_desabilitado(fundo(index.row()));
            break;
        case Qt::DisplayRole:
            // The test reads the raw edit value, not the formatted text. A true boolean becomes -1
            // and shows "Sim", a 0 shows "Não"; any other number, such as 5, and text that is no
            // number fall through to the normal display.
            if (m_grade->simNao(index.column())) {
                const QVariant v = QIdentityProxyModel::data(index, Qt::EditRole);
                bool ok = false;
                const qlonglong n = v.typeId() == QMetaType::Bool ? (v.toBool() ? -1 : 0) : v.toLongLong(&ok);
                if (v.typeId() == QMetaType::Bool || ok) {
                    if (n == -1) return QStringLiteral("Sim");
                    if (n == 0) return QStringLiteral("Não");
                }
            }
            break;
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        // Takes the edit flag away when the grid forbids updates, but does not add it to a cell
        // the source model keeps read-only.
        if (!m_grade->AllowUpdate()) f &= ~Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !index.isValid()) return QIdentityProxyModel::setData(index, value, role);
        const QModelIndex origem = mapToSource(index);
        // gravaCelula writes straight to the source model, hence the mapping to source
        // coordinates; writing through this proxy there would come back to this method.
        return m_grade->gravaCelula(origem.row(), origem.column(), value);
    }

private:
    QColor fundo(int linha) const {
        const VisualGrade& v = m_grade->visual();
        if (!v.linhasAlternadas) return QColor(Qt::white);
        // Row 0 takes the even colour and row 1 the odd one. The colour follows the position in
        // the loaded window, not the record, so a record can change colour when earlier rows are
        // read in before it.
        return linha % 2 == 0 ? v.corLinhaPar : v.corLinhaImpar;
    }
    TDBGrid* m_grade;
};

// Numbers and dates are typed as text in their Brazilian forms; the other
// columns keep the standard editors.
class EditorGrade : public QStyledItemDelegate {
public:
    explicit EditorGrade(TDBGrid* grade) : QStyledItemDelegate(grade), m_grade(grade) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The standard delegate would give a spin box or a date editor for such values. The line
        // edit's text reaches the model as a QString through the base class's setModelData, and
        // gravaCelula parses exactly that type.
        if (!comoTexto(index)) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e || !comoTexto(index)) return QStyledItemDelegate::setEditorData(editor, index);
        // The column's own NumberFormat is not passed on, so the text being edited may differ from
        // the text the cell shows.
        e->setText(db::RecordsetModel::formatValue(index.data(Qt::EditRole), QString(), m_grade->tipoColuna(index.column())));
        e->selectAll();
    }

private:
    bool comoTexto(const QModelIndex& index) const {
        const int t = m_grade->tipoColuna(index.column());
        return db::RecordsetModel::isNumericType(t) || db::RecordsetModel::isDateType(t);
    }
    TDBGrid* m_grade;
};

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent) {
    // Data controls show values through the program's Format pictures.
    static const bool formatador = [] {
        // The static initialiser runs once, when the first grid is built; the formatter is set on
        // the RecordsetModel class, not on one model.
        db::RecordsetModel::setFormatter([](const QVariant& v, const QString& f) { return texto::formata(v, f); });
        return true;
    }();
    (void)formatador;

    // The proxy is not yet given to the view: that happens in setDataSource. Until then model() is
    // null, which is why the cursor methods test it.
    m_proxy = new ModeloGrade(this);
    setItemDelegate(new EditorGrade(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    QHeaderView* h = horizontalHeader();
    h->setSectionsClickable(true);
    h->setSectionsMovable(true);
    h->setHighlightSections(false);
    // A heading click sorts through the grid class; it does not select the column.
    disconnect(h, &QHeaderView::sectionPressed, this, &QTableView::selectColumn);
    // sectionClicked gives the logical column, so handlers of HeadClick can pass it to DataField
    // or Caption whatever the visual order.
    connect(h, &QHeaderView::sectionClicked, this, [this](int col) { emit HeadClick(col); });
    // Mouse presses arrive at the viewports, not at the view or its headers, so each of the three
    // areas needs the filter for MouseDown to be sent.
    viewport()->installEventFilter(this);
    h->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The scroll bar brought to the top of a window of a list read a page at
    // a time: the page before is read and the rows shown stay where they were.
    // The scroll bar's thumb dragged to the end reads the list's last page
    // from the end (as Ctrl+End does); the wheel and the arrows reaching the
    // end read the next page.
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] { m_polegarNoFim = false; });
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int valor) {
        // The view reads the next page as the thumb reaches the end, which
        // moves the end away: that the thumb was taken there is kept.
        if (valor == verticalScrollBar()->maximum()) m_polegarNoFim = true;
    });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        // The flag is cleared before any early return, so a drag that ends here cannot affect the
        // next one.
        const bool no_fim = std::exchange(m_polegarNoFim, false);
        if (!no_fim || !m_modelo || !m_modelo->paged() || m_modelo->holdsAll()) return;
        m_modelo->fetchLast();
        // The current cell goes to the last row in the same column; without a current cell the
        // column is -1, which qMax turns into 0.
        if (model()->rowCount() > 0) setCurrentIndex(model()->index(model()->rowCount() - 1, qMax(0, currentIndex().column())));
        scrollToBottom();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        if (valor != verticalScrollBar()->minimum() || !m_modelo || !m_modelo->canFetchBefore()) return;
        // The count returned is also the new row of what was the first row: after 50 rows are put
        // in front, old row 0 is row 50, and that one is scrolled to the top.
        const int n = m_modelo->fetchBefore();
        if (n > 0) scrollTo(model()->index(n, qMax(0, currentIndex().column())), PositionAtTop);
    });
    aplicaVisual();
}

TDBGrid::~TDBGrid() = default;

// Returns the index the view should make current, reading further pages first when the move leaves
// the loaded window. A list that is not paged goes straight to the standard behaviour.
QModelIndex TDBGrid::moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) {
    db::RecordsetModel* dados = m_modelo;
    if (!dados || !dados->paged()) return QTableView::moveCursor(acao, modificadores);
    const bool ctrl = modificadores & Qt::ControlModifier;
    const int coluna = qMax(0, currentIndex().column());
    // The standard move would stop at the last loaded row; the list's real end has to be read
    // first. When all rows are held, the base class can do it alone.
    if (acao == MoveEnd && ctrl && !dados->holdsAll()) {
        dados->fetchLast();
        return model()->index(model()->rowCount() - 1, coluna);
    }
    if (acao == MoveHome && ctrl && !dados->atTop()) {
        dados->readTop();
        return model()->index(0, coluna);
    }
    if ((acao == MoveUp || acao == MovePageUp) && currentIndex().row() <= 0 && dados->canFetchBefore()) {
        // The current row moves down by the rows put before it.
        const int n = dados->fetchBefore();
        // With 100 rows read and a page step of 20, Up lands on row 99, just above the old first
        // row, and Page Up on row 80. If fewer rows came than a page step, Page Up stops at row 0.
        // If none came, the standard move below runs.
        if (n > 0) return model()->index(acao == MoveUp ? n - 1 : qMax(0, n - verticalScrollBar()->pageStep()), coluna);
    }
    return QTableView::moveCursor(acao, modificadores);
}

void TDBGrid::setDataSource(db::RecordsetModel* modelo) {
    // Drops the connections made to the previous model; without this its resets would still
    // rewrite this grid's columns, and setting the same model twice would run the handlers twice.
    if (m_modelo) disconnect(m_modelo, nullptr, this, nullptr);
    m_modelo = modelo;
    m_proxy->setSourceModel(modelo);
    // The new model takes over the grid's present edit permission, so setAllowUpdate may be called
    // before or after this method.
    if (modelo) modelo->setEditable(m_allowUpdate);
    if (model() != m_proxy) setModel(m_proxy);
    if (modelo) {
        // A re-run of the query (sort, search, refresh) keeps the columns'
        // order, widths and settings.
        connect(modelo, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_pendente = colunasLayout(); });
        // The proxy connected itself to the source in setSourceModel above, so its own reset and
        // the header's have already run when the columns are put back here. They are matched by
        // field name, so the new query may return them in another order.
        connect(modelo, &QAbstractItemModel::modelReset, this, [this] {
            if (!m_pendente.isEmpty()) aplicaColunas(m_pendente);
            m_pendente.clear();
            grade_garante_larguras(this);
        });
    }
    // The grid keeps formats by field but the model keeps them by column index, so a new model has
    // to be given them again.
    aplicaFormatos();
    grade_garante_larguras(this);
}

// The permission is held in three places that must agree: m_allowUpdate, read by
// ModeloGrade::flags and gravaCelula; the source model's own state; and the triggers, which decide
// the gestures that open an editor.
void TDBGrid::setAllowUpdate(bool on) {
    m_allowUpdate = on;
    if (m_modelo) m_modelo->setEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

int TDBGrid::tipoColuna(int col) const {
    if (!m_modelo || col < 0 || col >= m_modelo->columnCount()) return db::adEmpty;
    return m_modelo->recordset().fieldInfo(col).adoType;
}

// Takes source coordinates and returns true when the value was stored. Without a model or with
// editing off it refuses silently; a text it cannot read or an error from the model is shown to
// the user. Values that are not text go to the model unchanged.
bool TDBGrid::gravaCelula(int row, int col, const QVariant& valor) {
    if (!m_modelo || !m_allowUpdate) return false;
    QVariant v = valor;
    const int tipo = tipoColuna(col);
    if (valor.typeId() == QMetaType::QString
        && (db::RecordsetModel::isNumericType(tipo) || db::RecordsetModel::isDateType(tipo))) {
        const QString texto = valor.toString().trimmed();
        // A cleared cell, or one holding blanks alone, is sent as a null value and not as zero or
        // an invalid date.
        if (texto.isEmpty()) {
            v = QVariant();
        } else if (db::RecordsetModel::isNumericType(tipo)) {
            bool ok = false;
            const double n = texto::parseNumeroBr(texto, &ok);
            if (!ok) {
                ui::MsgBox(QStringLiteral("Número inválido!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
                return false;
            }
            v = n;
        } else {
            // A time typed after the date is kept; a date alone is a date.
            const bool comHora = texto.contains(QLatin1Char(':'));
            v = comHora ? QVariant(texto::le_data_hora(texto)) : QVariant(texto::le_data(texto));
            // Validity is asked of the type that was built: text with "14:30" in it is checked as
            // a date and time, text without a colon as a plain date.
            if (!(comHora ? v.toDateTime().isValid() : v.toDate().isValid())) {
                ui::MsgBox(QStringLiteral("Data inválida!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
                return false;
            }
        }
    }
    if (valor.typeId() == QMetaType::QString && tipo == db::adBoolean) {
        // A yes/no cell takes Sim or Não (also Verdadeiro/Falso, -1/0).
        const QString t = valor.toString().trimmed().toLower();
        // The typed text was lower-cased, so entries in both lists must be lower case: "SIM" is
        // looked up as "sim". The -1 matches the value ModeloGrade shows as "Sim".
        static const QStringList sim = {QStringLiteral("sim"), QStringLiteral("verdadeiro"), QStringLiteral("-1"),
                                        QStringLiteral("1")};
        static const QStringList nao = {QStringLiteral("não"), QStringLiteral("nao"), QStringLiteral("falso"),
                                        QStringLiteral("0")};
        if (t.isEmpty()) v = QVariant();
        else if (sim.contains(t)) v = true;
        else if (nao.contains(t)) v = false;
        else {
            ui::MsgBox(QStringLiteral("Valor inválido!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
            return false;
        }
    }
    // `v` is now a number, a date, a boolean, a null or the value as it came. When the model
    // refuses it, its last error is shown under the window's and the grid's object names joined.
    if (m_modelo->setData(m_modelo->index(row, col), v, Qt::EditRole)) return true;
    mostra_erro(m_modelo->lastErrorCode(), 0, m_modelo->lastError(),
                window() ? window()->objectName() + objectName() : objectName());
    return false;
}

// ------------------------------------------------------------------ columns

int TDBGrid::colunas() const { return m_modelo ? m_modelo->columnCount() : 0; }

// The field name is the key of the column settings. An index out of range gives an empty name
// instead of an error, so the getters built on it fall back to their defaults.
QString TDBGrid::DataField(int col) const {
    if (!m_modelo || col < 0 || col >= m_modelo->columnCount()) return {};
    return m_modelo->recordset().fieldInfo(col).name;
}

// The pointer leads into m_colunas and must not be kept across a change to that table. Null means
// the field has no settings of its own.
const ColunaGrade* TDBGrid::colunaDe(int col) const {
    const auto it = m_colunas.constFind(DataField(col).toLower());
    return it == m_colunas.constEnd() ? nullptr : &it.value();
}

// Creates the entry when the field has none. Callers check the column range first, or settings
// would be stored under a nameless field. The key is lower case while `campo` keeps the database's
// spelling.
ColunaGrade& TDBGrid::colunaEditavel(int col) {
    const QString campo = DataField(col);
    ColunaGrade& c = m_colunas[campo.toLower()];
    c.campo = campo;
    return c;
}

QString TDBGrid::Caption(int col) const {
    const ColunaGrade* c = colunaDe(col);
    // Setting an empty title brings the field name back as the heading.
    return c && !c->titulo.isEmpty() ? c->titulo : DataField(col);
}

void TDBGrid::setCaption(int col, const QString& titulo) {
    if (col < 0 || col >= colunas()) return;
    colunaEditavel(col).titulo = titulo;
    // Sent from the proxy because that is the model the header listens to. The width check
    // follows, as the new caption may need more room.
    emit m_proxy->headerDataChanged(Qt::Horizontal, col, col);
    grade_garante_largura(this, col);
}

QString TDBGrid::NumberFormat(int col) const {
    const ColunaGrade* c = colunaDe(col);
    return c ? c->formato : QString();
}

void TDBGrid::setNumberFormat(int col, const QString& formato) {
    if (col < 0 || col >= colunas()) return;
    colunaEditavel(col).formato = formato;
    // m_modelo cannot be null here: without a model colunas() is 0, so the range test above has
    // already returned.
    m_modelo->setColumnFormat(col, formato);
    grade_garante_largura(this, col);
}

int TDBGrid::Alignment(int col) const {
    const ColunaGrade* c = colunaDe(col);
    return c ? c->alinhamento : AlinhaGeral;
}

void TDBGrid::setAlignment(int col, int alinhamento) {
    if (col < 0 || col >= colunas()) return;
    colunaEditavel(col).alinhamento = alinhamento;
    // ModeloGrade asks for the alignment while painting, so a repaint is enough and no model
    // signal is sent.
    viewport()->update();
}

int TDBGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }
int TDBGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void TDBGrid::setCol(int col) {
    if (!model()) return;
    // With no current cell Row() is -1, and row 0 is used; setRow does the same with column 0.
    setCurrentIndex(model()->index(qMax(Row(), 0), col));
}

void TDBGrid::setRow(int row) {
    if (!model()) return;
    setCurrentIndex(model()->index(row, qMax(Col(), 0)));
}

bool TDBGrid::vaiPara(const QString& campo, const QVariant& valor) {
    if (!m_modelo || !model() || !m_modelo->findFromStart(campo, valor, db::Recordset::Equal)) return false;
    // AbsolutePosition counts from 1 and view rows from 0: position 7 is row 6. When nothing is
    // found the method has returned above and the grid's current cell is untouched.
    setCurrentIndex(model()->index(m_modelo->recordset().AbsolutePosition() - 1, 0));
    return true;
}

void TDBGrid::mostraSimNao(const QString& campo) {
    // Kept by field name, so it may be called before a source is set. It is not part of a layout:
    // ClearFields and a loaded layout leave it as it is.
    m_simNao.insert(campo.toLower());
    viewport()->update();
}

// Asked for each cell painted, so the empty test comes first and spares the field lookup in grids
// without yes/no columns.
bool TDBGrid::simNao(int col) const { return !m_simNao.isEmpty() && m_simNao.contains(DataField(col).toLower()); }

// Gives the text as displayed, so formats and "Sim"/"Não" apply; use it for reading the screen,
// not for the stored value.
QString TDBGrid::CellText(int col) const {
    if (!model() || Row() < 0) return {};
    return model()->index(Row(), col).data(Qt::DisplayRole).toString();
}

QList<ColunaGrade> TDBGrid::colunasLayout() const {
    QList<ColunaGrade> r;
    const QHeaderView* h = horizontalHeader();
    for (int v = 0; v < colunas(); ++v) {
        // Walks the visual positions, so the list's order is the order on screen: if column 2 was
        // dragged to the front, v = 0 gives col = 2 and its field comes first. aplicaColunas
        // relies on this order.
        const int col = h->logicalIndex(v);
        const ColunaGrade* existente = colunaDe(col);
        ColunaGrade c = existente ? *existente : ColunaGrade{};
        c.campo = DataField(col);
        // A hidden section reports size 0; aplicaColunas ignores widths that are not positive, so
        // a 0 is not applied as a width.
        c.largura = h->sectionSize(col);
        c.oculta = h->isSectionHidden(col);
        r << c;
    }
    return r;
}

void TDBGrid::aplicaColunas(const QList<ColunaGrade>& lista) {
    // Replaces all settings, so a field absent from the list loses its caption, format and
    // alignment.
    m_colunas.clear();
    for (const ColunaGrade& c : lista) m_colunas.insert(c.campo.toLower(), c);
    QHeaderView* h = horizontalHeader();
    // The next visual position to fill. It advances for fields found in the source alone, so an
    // unknown one leaves no gap: a list B, X, A over columns A, B, C gives B, A, C, with the
    // unlisted C pushed to the end.
    int destino = 0;
    for (const ColunaGrade& c : lista) {
        int col = -1;
        for (int i = 0; i < colunas(); ++i)
            if (DataField(i).compare(c.campo, Qt::CaseInsensitive) == 0) { col = i; break; }
        if (col < 0) continue;
        const int visual = h->visualIndex(col);
        if (visual != destino) h->moveSection(visual, destino);
        if (c.largura > 0) h->resizeSection(col, c.largura);
        h->setSectionHidden(col, c.oculta);
        ++destino;
    }
    aplicaFormatos();
    if (colunas() > 0) emit m_proxy->headerDataChanged(Qt::Horizontal, 0, colunas() - 1);
    // Runs after the saved widths are set, so a layout saved with a narrower column is widened to
    // fit its heading and values.
    grade_garante_larguras(this);
    viewport()->update();
}

namespace {

// A pass over a grid's columns: the heading's font made once, each text
// measured once by the program (core/texto_medido.h).
class MedidaGrade {
public:
    // The heading font is fixed here, so an instance serves one pass; after a change of look a new
    // one is needed.
    explicit MedidaGrade(const TDBGrid* grade) : m_grade(grade), m_cabecalho(fonte_cabecalho(grade)) {}

    // The narrowest the column `col` opens: its heading (its widest word
    // when the heading may wrap over several lines, else its whole text)
    // and its values: a number or date in its format, a document or code at
    // its realistic length; long texts (names) keep the layout's width.
    int minima(int col) {
        const VisualGrade& visual = m_grade->visual();
        const QString titulo = m_grade->Caption(col);
        int largura = 0;
        // With several heading lines, "Data de Emissão" needs room for its widest word alone; with
        // one line the whole text has to fit.
        if (visual.linhasCabecalho > 1) {
            for (const QString& palavra : titulo.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                largura = qMax(largura, largura_medida(m_cabecalho, palavra));
        } else {
            largura = largura_medida(m_cabecalho, titulo);
        }
        largura += 12;   // the section's padding and a pixel each side
        QString amostra;
        const db::RecordsetModel* dados = m_grade->dataSource();
        const int tipo = dados ? dados->recordset().fieldInfo(col).adoType : int(db::adEmpty);
        const Campo campo = campo_por_nome(m_grade->DataField(col));
        // The order of the tests matters: a date by type or by name wins, then the column's
        // numeric type, and the field's name decides alone just for what is left.
        if (db::RecordsetModel::isDateType(tipo) || campo == Campo::Data) {
            amostra = amostra_de(Campo::Data);
        } else if (db::RecordsetModel::isNumericType(tipo)) {
            // Sample values that a column should be able to show without cutting. They are
            // measured in the column's own format when it has one, so a longer format asks for a
            // wider column.
            const double valor = campo == Campo::Quantidade ? 99999.999 : campo == Campo::Percentual ? 100.0 : 9999999.99;
            const QString formato = m_grade->NumberFormat(col);
            amostra = formato.isEmpty() ? texto::formata(valor, QStringLiteral("0.00")) : texto::formata(valor, formato);
        } else if (campo != Campo::Nenhum && !campo_longo(campo)) {
            amostra = amostra_de(campo);
        }
        // Long texts and unknown fields have no sample, so their heading alone sets the minimum.
        if (!amostra.isEmpty()) largura = qMax(largura, largura_medida(m_grade->font(), amostra) + 12);
        return largura;
    }

private:
    // Must give the same family and weight as the style sheet made in aplicaVisual, or headings
    // would be measured in another font than they are painted in.
    static QFont fonte_cabecalho(const TDBGrid* grade) {
        const VisualGrade& visual = grade->visual();
        QFont f = grade->font();
        f.setBold(visual.cabecalhoNegrito);
        if (!visual.fonte.isEmpty()) f.setFamily(visual.fonte);
        return f;
    }

    const TDBGrid* m_grade;
    QFont m_cabecalho;
};

// Widens a column narrower than its heading or its values' format (never
// narrows one).
void grade_garante_largura(TDBGrid* grade, int col, MedidaGrade& medida) {
    if (!larguras_ligadas() || col < 0 || col >= grade->colunas()) return;
    QHeaderView* h = grade->horizontalHeader();
    const int minima = medida.minima(col);
    if (h->sectionSize(col) < minima) h->resizeSection(col, minima);
}

void grade_garante_largura(TDBGrid* grade, int col) {
    // Tested before MedidaGrade is built, so no font is made when the width adjustment is switched
    // off.
    if (!larguras_ligadas() || col < 0 || col >= grade->colunas()) return;
    MedidaGrade medida(grade);
    grade_garante_largura(grade, col, medida);
}

void grade_garante_larguras(TDBGrid* grade) {
    if (!larguras_ligadas() || grade->colunas() == 0) return;
    MedidaGrade medida(grade);
    for (int i = 0; i < grade->colunas(); ++i) grade_garante_largura(grade, i, medida);
}

} // namespace

void TDBGrid::aplicaFormatos() {
    if (!m_modelo) return;
    // Sends the empty formats as well, which clears a format left at that index by a column that
    // was there before.
    for (int i = 0; i < colunas(); ++i) m_modelo->setColumnFormat(i, NumberFormat(i));
}

void TDBGrid::ClearFields() {
    m_colunas.clear();
    QHeaderView* h = horizontalHeader();
    for (int i = 0; i < colunas(); ++i) {
        const int visual = h->visualIndex(i);
        // Positions below i are already settled when column i is handled, so one pass from left to
        // right restores the source order.
        if (visual != i) h->moveSection(visual, i);
        h->setSectionHidden(i, false);
        h->resizeSection(i, h->defaultSectionSize());
    }
    aplicaFormatos();
    if (colunas() > 0) emit m_proxy->headerDataChanged(Qt::Horizontal, 0, colunas() - 1);
    grade_garante_larguras(this);
    viewport()->update();
}

// ------------------------------------------------------------------ look

void TDBGrid::setVisual(const VisualGrade& v) {
    m_visual = v;
    aplicaVisual();
}

void TDBGrid::aplicaVisual() {
    // Starts from the present font, so the size set earlier, by aplicaLayout for instance, is
    // kept; an empty font name keeps the present family too.
    QFont f = font();
    if (!m_visual.fonte.isEmpty()) f.setFamily(m_visual.fonte);
    f.setBold(m_visual.negrito);
    setFont(f);

    QHeaderView* h = horizontalHeader();
    QStringList estilo;
    // Colours that are not set stay out of the style sheet, so the header keeps the style's own
    // there. The sheet is replaced as a whole on each call.
    if (m_visual.corFundoCabecalho.isValid())
        estilo << QStringLiteral("background-color: %1;").arg(m_visual.corFundoCabecalho.name());
    if (m_visual.corTextoCabecalho.isValid())
        estilo << QStringLiteral("color: %1;").arg(m_visual.corTextoCabecalho.name());
    estilo << QStringLiteral("font-weight: %1;").arg(m_visual.cabecalhoNegrito ? QStringLiteral("bold")
                                                                                : QStringLiteral("normal"));
    if (!m_visual.fonte.isEmpty()) estilo << QStringLiteral("font-family: \"%1\";").arg(m_visual.fonte);
    estilo << QStringLiteral("padding: 2px;");
    h->setStyleSheet(QStringLiteral("QHeaderView::section { %1 }").arg(estilo.join(QLatin1Char(' '))));
    const int linhas = qMax(1, m_visual.linhasCabecalho);
    h->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    // Equal minimum and maximum fix the header's height: two lines with a spacing of 16 give 2 *
    // 16 + 8 = 40 pixels.
    h->setMinimumHeight(linhas * QFontMetrics(f).lineSpacing() + 8);
    h->setMaximumHeight(linhas * QFontMetrics(f).lineSpacing() + 8);

    QPalette p = palette();
    // The palette is a copy of the present one, so an unset colour leaves what is in use.
    if (m_visual.corAreaVazia.isValid()) p.setColor(QPalette::Base, m_visual.corAreaVazia);
    if (m_visual.corFundoSelecao.isValid()) p.setColor(QPalette::Highlight, m_visual.corFundoSelecao);
    if (m_visual.corTextoSelecao.isValid()) p.setColor(QPalette::HighlightedText, m_visual.corTextoSelecao);
    setPalette(p);
    // Either setting at 0 is enough to remove the frame.
    setFrameShape(m_visual.aparencia == 0 || m_visual.borda == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
    grade_garante_larguras(this);
    viewport()->update();
}

// ------------------------------------------------------------------ layouts

QString TDBGrid::caminhoLayout() const {
    // An empty path means no layout file was set: LoadLayout and addLayout throw on it, while
    // removeLayout and layouts treat it as nothing to do. A relative name is resolved against the
    // application's folder, not the working directory.
    if (m_arquivoLayout.isEmpty()) return {};
    if (QFileInfo(m_arquivoLayout).isRelative()) return QDir(g().caminho_app).filePath(m_arquivoLayout);
    return m_arquivoLayout;
}

// The keys written here are the ones aplicaLayout reads, so a key must be changed in both. The
// columns are stored as an array because their order there is their order on screen.
QJsonObject TDBGrid::layoutAtual() const {
    QJsonObject o;
    o.insert(QStringLiteral("fonte"), m_visual.fonte);
    o.insert(QStringLiteral("negrito"), m_visual.negrito);
    // A font sized in pixels reports -1 here; aplicaLayout skips sizes that are not positive.
    o.insert(QStringLiteral("tamanho_fonte"), font().pointSizeF());
    QJsonObject cab;
    cab.insert(QStringLiteral("linhas"), m_visual.linhasCabecalho);
    cab.insert(QStringLiteral("cor_texto"), nomeCor(m_visual.corTextoCabecalho));
    cab.insert(QStringLiteral("cor_fundo"), nomeCor(m_visual.corFundoCabecalho));
    cab.insert(QStringLiteral("negrito"), m_visual.cabecalhoNegrito);
    o.insert(QStringLiteral("cabecalho"), cab);
    QJsonObject linhas;
    linhas.insert(QStringLiteral("par"), nomeCor(m_visual.corLinhaPar));
    linhas.insert(QStringLiteral("impar"), nomeCor(m_visual.corLinhaImpar));
    linhas.insert(QStringLiteral("alternadas"), m_visual.linhasAlternadas);
    o.insert(QStringLiteral("linhas"), linhas);
    o.insert(QStringLiteral("area_vazia"), nomeCor(m_visual.corAreaVazia));
    o.insert(QStringLiteral("aparencia"), m_visual.aparencia);
    o.insert(QStringLiteral("borda"), m_visual.borda);
    QJsonObject sel;
    sel.insert(QStringLiteral("fundo"), nomeCor(m_visual.corFundoSelecao));
    sel.insert(QStringLiteral("texto"), nomeCor(m_visual.corTextoSelecao));
    o.insert(QStringLiteral("selecao"), sel);
    QJsonArray cols;
    for (const ColunaGrade& c : colunasLayout()) {
        QJsonObject jc;
        jc.insert(QStringLiteral("campo"), c.campo);
        jc.insert(QStringLiteral("titulo"), c.titulo);
        jc.insert(QStringLiteral("formato"), c.formato);
        jc.insert(QStringLiteral("alinhamento"), c.alinhamento);
        jc.insert(QStringLiteral("largura"), c.largura);
        jc.insert(QStringLiteral("oculta"), c.oculta);
        cols.append(jc);
    }
    o.insert(QStringLiteral("colunas"), cols);
    return o;
}

void TDBGrid::aplicaLayout(const QJsonObject& o) {
    // Each missing key falls back to a default, so a partial layout still loads: one heading line,
    // alternating rows, a border and no colours of its own.
    VisualGrade v;
    v.fonte = o.value(QStringLiteral("fonte")).toString();
    v.negrito = o.value(QStringLiteral("negrito")).toBool();
    const QJsonObject cab = o.value(QStringLiteral("cabecalho")).toObject();
    v.linhasCabecalho = cab.value(QStringLiteral("linhas")).toInt(1);
    v.corTextoCabecalho = corDe(cab.value(QStringLiteral("cor_texto")));
    v.corFundoCabecalho = corDe(cab.value(QStringLiteral("cor_fundo")));
    v.cabecalhoNegrito = cab.value(QStringLiteral("negrito")).toBool();
    const QJsonObject linhas = o.value(QStringLiteral("linhas")).toObject();
    v.corLinhaPar = corDe(linhas.value(QStringLiteral("par")));
    v.corLinhaImpar = corDe(linhas.value(QStringLiteral("impar")));
    v.linhasAlternadas = linhas.value(QStringLiteral("alternadas")).toBool(true);
    v.corAreaVazia = corDe(o.value(QStringLiteral("area_vazia")));
    v.aparencia = o.value(QStringLiteral("aparencia")).toInt(1);
    v.borda = o.value(QStringLiteral("borda")).toInt(1);
    const QJsonObject sel = o.value(QStringLiteral("selecao")).toObject();
    v.corFundoSelecao = corDe(sel.value(QStringLiteral("fundo")));
    v.corTextoSelecao = corDe(sel.value(QStringLiteral("texto")));
    const double tamanho = o.value(QStringLiteral("tamanho_fonte")).toDouble(0);
    if (tamanho > 0) {
        QFont f = font();
        // Set before setVisual, because aplicaVisual builds on the present font and computes the
        // header's height from it.
        f.setPointSizeF(tamanho);
        setFont(f);
    }
    QList<ColunaGrade> cols;
    for (const QJsonValue& jv : o.value(QStringLiteral("colunas")).toArray()) {
        const QJsonObject jc = jv.toObject();
        ColunaGrade c;
        c.campo = jc.value(QStringLiteral("campo")).toString();
        if (c.campo.isEmpty()) continue;
        c.titulo = jc.value(QStringLiteral("titulo")).toString();
        c.formato = jc.value(QStringLiteral("formato")).toString();
        c.alinhamento = jc.value(QStringLiteral("alinhamento")).toInt(AlinhaGeral);
        // A missing width becomes -1, which aplicaColunas does not apply, so the column keeps the
        // default width that ClearFields gave it.
        c.largura = jc.value(QStringLiteral("largura")).toInt(-1);
        c.oculta = jc.value(QStringLiteral("oculta")).toBool();
        cols << c;
    }
    // Fields the layout does not know keep their default look, after the others.
    setVisual(v);
    // aplicaColunas positions just the listed fields, so the others must first be shown again, put
    // in source order and given the default width.
    ClearFields();
    aplicaColunas(cols);
}

// Each failure throws std::runtime_error before the grid is touched, so callers must catch it and
// the present look then stays.
void TDBGrid::LoadLayout() {
    const QString caminho = caminhoLayout();
    if (caminho.isEmpty()) throw std::runtime_error("arquivo de layout não informado");
    const QJsonObject raiz = leArquivo(caminho, true);
    const QJsonObject layouts = raiz.value(QStringLiteral("layouts")).toObject();
    if (!layouts.contains(m_nomeLayout)) throw std::runtime_error("layout inexistente");
    aplicaLayout(layouts.value(m_nomeLayout).toObject());
}

void TDBGrid::addLayout(const QString& nome) {
    const QString caminho = caminhoLayout();
    if (caminho.isEmpty()) throw std::runtime_error("arquivo de layout não informado");
    QJsonObject raiz;
    try {
        raiz = leArquivo(caminho, false);
    } catch (const std::runtime_error&) {
        raiz = {};   // an unreadable file is replaced
    }
    QJsonObject layouts = raiz.value(QStringLiteral("layouts")).toObject();
    // A layout of the same name is replaced; the others read from the file are written back with
    // it.
    layouts.insert(nome, layoutAtual());
    gravaArquivo(caminho, layouts);
}

void TDBGrid::removeLayout(const QString& nome) {
    const QString caminho = caminhoLayout();
    if (caminho.isEmpty()) return;
    // Unlike addLayout, this lets the error of an unreadable file through, so the file is not
    // overwritten; it is also left alone when the name is not in it.
    QJsonObject raiz = leArquivo(caminho, false);
    QJsonObject layouts = raiz.value(QStringLiteral("layouts")).toObject();
    if (!layouts.contains(nome)) return;
    layouts.remove(nome);
    gravaArquivo(caminho, layouts);
}

QStringList TDBGrid::layouts() const {
    const QString caminho = caminhoLayout();
    if (caminho.isEmpty()) return {};
    try {
        // A missing or unreadable file gives an empty list, so listing the layouts does not throw
        // for it as LoadLayout does.
        return leArquivo(caminho, false).value(QStringLiteral("layouts")).toObject().keys();
    } catch (const std::runtime_error&) {
        return {};
    }
}

// ------------------------------------------------------------------ events

bool TDBGrid::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() == QEvent::MouseButtonPress &&
        (obj == viewport() || obj == horizontalHeader()->viewport() || obj == verticalHeader()->viewport())) {
        auto* me = static_cast<QMouseEvent*>(ev);
        // The button and the modifier keys are sent as bit values: left 1, right 2, middle 4;
        // Shift 1, Ctrl 2, Alt 4. Ctrl and Shift together give 3. Other buttons leave 0 and send
        // no signal.
        int botao = 0;
        switch (me->button()) {
        case Qt::LeftButton: botao = 1; break;
        case Qt::RightButton: botao = 2; break;
        case Qt::MiddleButton: botao = 4; break;
        default: break;
        }
        int shift = 0;
        if (me->modifiers() & Qt::ShiftModifier) shift |= 1;
        if (me->modifiers() & Qt::ControlModifier) shift |= 2;
        if (me->modifiers() & Qt::AltModifier) shift |= 4;
        // The press is in the coordinates of whichever viewport received it; mapping it to the
        // grid gives handlers one system for cells and headings.
        const QPoint pos = static_cast<QWidget*>(obj)->mapTo(this, me->position().toPoint());
        // The filter runs before the view handles the press, so a handler still sees the previous
        // current cell.
        if (botao) emit MouseDown(botao, shift, pos);
        // The right button opens the column menu; it does not move the current cell.
        if (botao == 2) return true;
    }
    return QTableView::eventFilter(obj, ev);
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The data control's current row follows the grid.
    if (m_modelo && current.isValid() && m_modelo->recordset().isOpen())
        m_modelo->recordset().setAbsolutePosition(current.row() + 1);
}

} // namespace orv::core
