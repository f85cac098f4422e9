#pragma once
// The data grid of the list windows: a table view over a data control
// (db::RecordsetModel) with the members the grid class and the windows use:
// editing switch, named layouts kept in layout files (".grx"), column
// captions, number formats and alignment, the heading and row styles, and
// the heading-click and mouse-button events.
//
// Layout files are UTF-8 JSON texts of this program ("formato":
// "orvalta-grx", "versao": 1) holding any number of named layouts; each
// layout keeps the grid's font, heading, row colours and, in display order,
// its columns (field, caption, width, hidden, number format, alignment).
// Columns are matched to the data by field name, so a layout survives a
// change of the query's column order; fields the layout does not know are
// shown after the others.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTableView>
#include <QHash>
#include <QSet>
#include <QJsonObject>

class QIdentityProxyModel;

namespace orv::db {
class RecordsetModel;
}

namespace orv::core {

// Column alignment as the column menu numbers it.
enum AlinhamentoColuna { AlinhaEsquerda = 0, AlinhaDireita = 1, AlinhaCentro = 2, AlinhaGeral = 3 };

// One column's settings in a layout.
struct ColunaGrade {
    QString campo;          // the data field (DataField)
    QString titulo;         // caption; empty = the field name
    QString formato;        // NumberFormat; empty = values as they come
    int alinhamento = AlinhaGeral;
    int largura = -1;       // pixels; -1 = the default width
    bool oculta = false;
};

// The grid's look.
struct VisualGrade {
    QString fonte;          // font family; empty = as designed
    bool negrito = false;
    int linhasCabecalho = 1;            // HeadLines
    QColor corTextoCabecalho;           // HeadForeColor
    QColor corFundoCabecalho;           // heading style back colour
    bool cabecalhoNegrito = false;
    QColor corLinhaPar = QColor(0xFF, 0xFF, 0xC0);     // even-row style (&HC0FFFF)
    QColor corLinhaImpar = QColor(0xFF, 0xFF, 0x80);   // odd-row style (&H80FFFF)
    bool linhasAlternadas = true;       // AlternatingRowStyle
    QColor corAreaVazia;                // DeadAreaBackColor
    int aparencia = 1;                  // Appearance: 0 flat
    int borda = 1;                      // BorderStyle: 0 none
    QColor corFundoSelecao;             // selected cell
    QColor corTextoSelecao;
};

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    // The data control whose rows the grid shows (not owned).
    void setDataSource(db::RecordsetModel* modelo);
    db::RecordsetModel* dataSource() const { return m_modelo; }

    // AllowUpdate: false makes the grid read-only; true lets the user edit
    // the cells of the base tables' columns. Numbers ("1.234,56") and dates
    // ("dd/mm/yyyy") are read in the Brazilian forms; each edit is saved at
    // once through the data control, and a failed save shows the system's
    // error box and keeps the old value.
    bool AllowUpdate() const { return m_allowUpdate; }
    void setAllowUpdate(bool on);

    // ---------------------------------------------------------- layouts
    // LayoutFileName: a relative name lies in the program's folder
    // (g().caminho_app).
    QString LayoutFileName() const { return m_arquivoLayout; }
    void setLayoutFileName(const QString& arquivo) { m_arquivoLayout = arquivo; }
    void setLayoutName(const QString& nome) { m_nomeLayout = nome; }
    // The full path of the layout file.
    QString caminhoLayout() const;
    // Loads the layout named by setLayoutName from LayoutFileName. Throws
    // std::runtime_error when the file or the named layout is missing or
    // unreadable; the grid is then left as it was.
    void LoadLayout();
    // Stores the current layout in LayoutFileName under `nome`, replacing a
    // layout of that name (Layouts.Add). Throws std::runtime_error when the
    // file cannot be written.
    void addLayout(const QString& nome);
    // Removes the named layout from LayoutFileName; a missing one is no error.
    void removeLayout(const QString& nome);
    // The names stored in LayoutFileName.
    QStringList layouts() const;
    // Drops the column definitions: the columns are built again from the
    // data (field names as captions, default widths, no formats).
    void ClearFields();

    // ---------------------------------------------------------- columns
    // Columns are addressed by the data's field order (logical index).
    int colunas() const;
    QString DataField(int col) const;
    QString Caption(int col) const;
    void setCaption(int col, const QString& titulo);
    QString NumberFormat(int col) const;
    void setNumberFormat(int col, const QString& formato);
    int Alignment(int col) const;
    void setAlignment(int col, int alinhamento);
    // The current cell's column and row (-1 when none).
    int Col() const;
    void setCol(int col);
    int Row() const;
    void setRow(int row);
    // Makes the first row whose field `campo` equals `valor` the current
    // one (the data control reading on a page at a time); false, the current
    // row left as it was, when no row holds it.
    bool vaiPara(const QString& campo, const QVariant& valor);
    // The text the grid shows in column `col` of the current row.
    QString CellText(int col) const;
    // The settings of the columns in display order, and their setting back.
    QList<ColunaGrade> colunasLayout() const;
    void aplicaColunas(const QList<ColunaGrade>& colunas);
    // The yes/no field `campo` (matched without regard to case) shown as
    // "Sim" for -1 and "Não" for 0, whatever layout is loaded; other values
    // are shown as they are. The stored values do not change.
    void mostraSimNao(const QString& campo);

    // ---------------------------------------------------------- look
    const VisualGrade& visual() const { return m_visual; }
    void setVisual(const VisualGrade& v);

signals:
    // A click on a column heading, given the column (logical index).
    void HeadClick(int col);
    // A mouse button pressed on the grid: button 1 left, 2 right, 4 middle;
    // shift 1 Shift, 2 Ctrl, 4 Alt, added; position relative to the grid.
    void MouseDown(int button, int shift, const QPoint& pos);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    // A list read a page at a time: Ctrl+End (and the scroll bar's thumb
    // dragged to its end) reads its last page from the end, Ctrl+Home its
    // first page again, and Up or Page Up at the top of the rows held (or
    // the scroll bar at its top) reads the page before them.
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class ModeloGrade;
    friend class EditorGrade;
    // Saves the text or value typed in a cell (data control's row and column).
    bool gravaCelula(int row, int col, const QVariant& valor);
    bool m_polegarNoFim = false;   // the scroll bar's thumb taken to its end while dragged
    int tipoColuna(int col) const;
    bool simNao(int col) const;
    const ColunaGrade* colunaDe(int col) const;
    ColunaGrade& colunaEditavel(int col);
    void aplicaFormatos();
    void aplicaVisual();
    QJsonObject layoutAtual() const;
    void aplicaLayout(const QJsonObject& layout);

    db::RecordsetModel* m_modelo = nullptr;
    QIdentityProxyModel* m_proxy = nullptr;
    bool m_allowUpdate = false;
    QString m_arquivoLayout;
    QString m_nomeLayout;
    QHash<QString, ColunaGrade> m_colunas;   // by field name, lower case
    QSet<QString> m_simNao;                  // yes/no fields shown as Sim/Não, lower case
    VisualGrade m_visual;
    QList<ColunaGrade> m_pendente;           // kept across a re-run of the query
};

} // namespace orv::core
