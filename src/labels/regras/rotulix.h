// Rotulix — the label library's only public header.
//
// The outside label program loads librotulix.so by class identifier and works
// through the six classes below, each created anew by the library's factory:
//
//     auto mgr = rotulix::criar<rotulix::_cMgr>(rotulix::ClasseMgr);
//     auto db = rotulix::conexaoQt("etiquetas");       // a QSqlDatabase name
//     mgr->ShowLabelList(db, janelaDoChamador, rotulix::registrosQt("etiquetas",
//                        "SELECT * FROM produto"));
//
// or, without linking the library, through the component layer:
//
//     auto p = orv::component::create_object("pRotulix.cLabels");   // void*
//     std::shared_ptr<rotulix::_cLabels> labels(static_cast<rotulix::_cLabels*>(p));
//
// The caller lends its open database connection (Conexao) and, for printing,
// a record set of its data (Registros); the library never closes them, never
// creates a table and opens no database of its own.  The tables it reads and
// writes (Labels, LastLabelID, LabelTemplates) are the caller's: their DDL is
// shipped in data/labels/.  Units: Labels and cLabel hold inches, the text
// designer's positions are twips (1440 to the inch), the print engine works
// in millimetres.
//
// Every failure reaches the caller as rotulix::Erro (number, source,
// description).  A refusal of the library itself carries 0x80040000, an
// empty source and the refusal's text.  Everything runs on the caller's
// thread; the library-wide values (text-only mode, current unit) exist once
// per thread.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

class QObject;
class QWidget;
namespace orv::ui { class Dialogs; }

#if defined(__GNUC__)
#define ROTULIX_EXPORT __attribute__((visibility("default")))
#else
#define ROTULIX_EXPORT
#endif

namespace rotulix {

// ---------------------------------------------------------------------------
// Errors
// ---------------------------------------------------------------------------

// The number of the library's own refusals (first object-defined error).
inline constexpr int kErroRecusa = int(0x80040000u);

// Platform error numbers the library raises.
enum ErroNumero : int {
    ErroArgumento = 5,       // missing key of a keyed list
    ErroEstouro = 6,         // overflow
    ErroIndice = 9,          // position out of range
    ErroDivisao = 11,        // division by zero
    ErroTipo = 13,           // a text that is not a number of its type
    ErroObjeto = 91,         // object not set
    ErroNulo = 94,           // invalid use of Null
    ErroChaveRepetida = 457  // duplicate key of a keyed list
};

class ROTULIX_EXPORT Erro : public std::exception {
public:
    Erro(int numero, QString descricao, QString origem = {}, bool chaveDuplicada = false)
        : m_numero(numero), m_descricao(std::move(descricao)), m_origem(std::move(origem)),
          m_duplicada(chaveDuplicada), m_what(m_descricao.toUtf8()) {}
    // The platform's description for one of ErroNumero.
    static Erro padrao(int numero) {
        switch (numero) {
        case ErroArgumento: return Erro(numero, QStringLiteral("Chamada de procedimento ou argumento inválido"));
        case ErroEstouro: return Erro(numero, QStringLiteral("Estouro"));
        case ErroIndice: return Erro(numero, QStringLiteral("Subscrito fora do intervalo"));
        case ErroDivisao: return Erro(numero, QStringLiteral("Divisão por zero"));
        case ErroTipo: return Erro(numero, QStringLiteral("Tipos incompatíveis"));
        case ErroObjeto: return Erro(numero, QStringLiteral("Variável de objeto não definida"));
        case ErroNulo: return Erro(numero, QStringLiteral("Uso inválido de Nulo"));
        case ErroChaveRepetida:
            return Erro(numero, QStringLiteral("Esta chave já está associada a um elemento desta coleção"));
        default: return Erro(numero, QStringLiteral("Erro %1").arg(numero));
        }
    }
    static Erro recusa(const QString& texto) { return Erro(kErroRecusa, texto); }

    int numero() const { return m_numero; }
    const QString& descricao() const { return m_descricao; }
    const QString& origem() const { return m_origem; }
    // Set by the connection adapters for a unique-key violation of the
    // caller's database, whatever words the database uses for it.
    bool chaveDuplicada() const { return m_duplicada; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_numero;
    QString m_descricao;
    QString m_origem;
    bool m_duplicada;
    QByteArray m_what;
};

// ---------------------------------------------------------------------------
// The keyed list: an ordered list with optional unique text keys compared
// without regard to case; positions count from 1.  A missing key fails with
// error 5, a position out of range with 9, a duplicate key with 457.
// ---------------------------------------------------------------------------
template <class T>
class Colecao {
public:
    void Add(T item, const QString& key = {}) {
        if (!key.isNull() && indice(key) >= 0) throw Erro::padrao(ErroChaveRepetida);
        m_itens.emplace_back(key.isNull() ? QString() : key.toCaseFolded(), std::move(item));
    }
    const T& Item(int posicao) const {
        if (posicao < 1 || posicao > Count()) throw Erro::padrao(ErroIndice);
        return m_itens[size_t(posicao - 1)].second;
    }
    const T& Item(const QString& key) const {
        const int i = indice(key);
        if (i < 0) throw Erro::padrao(ErroArgumento);
        return m_itens[size_t(i)].second;
    }
    bool Contains(const QString& key) const { return indice(key) >= 0; }
    void Remove(const QString& key) {
        const int i = indice(key);
        if (i < 0) throw Erro::padrao(ErroArgumento);
        m_itens.erase(m_itens.begin() + i);
    }
    void Remove(int posicao) {
        if (posicao < 1 || posicao > Count()) throw Erro::padrao(ErroIndice);
        m_itens.erase(m_itens.begin() + (posicao - 1));
    }
    int Count() const { return int(m_itens.size()); }

private:
    int indice(const QString& key) const {
        const QString k = key.toCaseFolded();
        for (size_t i = 0; i < m_itens.size(); ++i)
            if (!m_itens[i].first.isNull() && m_itens[i].first == k) return int(i);
        return -1;
    }
    std::vector<std::pair<QString, T>> m_itens;
};

// ---------------------------------------------------------------------------
// What the caller lends
// ---------------------------------------------------------------------------

// The caller's record set: a current record over its rows.
class ROTULIX_EXPORT Registros {
public:
    virtual ~Registros() = default;
    virtual int FieldCount() const = 0;
    virtual QString FieldName(int i) const = 0;            // 0-based
    // The value of field i in the current record (a null QVariant for Null);
    // fails when the set stands on no record.
    virtual QVariant Value(int i) const = 0;
    virtual int RecordCount() const = 0;
    virtual void MoveFirst() = 0;
    virtual void MoveNext() = 0;
    virtual bool Eof() const = 0;                          // after the last record
    virtual bool Bof() const = 0;                          // before the first record

    int FieldIndex(const QString& name) const {
        for (int i = 0; i < FieldCount(); ++i)
            if (FieldName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    QVariant Value(const QString& name) const {
        const int i = FieldIndex(name);
        if (i < 0) throw Erro(3265, QStringLiteral("Item não encontrado nesta coleção: %1").arg(name));
        return Value(i);
    }
};
using RegistrosPtr = std::shared_ptr<Registros>;

// The caller's open connection.  Values reach SQL as bound parameters.
class ROTULIX_EXPORT Conexao {
public:
    virtual ~Conexao() = default;
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
    virtual void Execute(const QString& sql, const QVariantList& params = {}) = 0;
    // A static, read-only snapshot standing on its first row.
    virtual RegistrosPtr Open(const QString& sql, const QVariantList& params = {}) = 0;
};
using ConexaoPtr = std::shared_ptr<Conexao>;

// Adapters over Qt SQL: the QSqlDatabase connection of that name (opened by
// the caller), and the rows of one query on it read into a snapshot.
ROTULIX_EXPORT ConexaoPtr conexaoQt(const QString& connectionName);
ROTULIX_EXPORT RegistrosPtr registrosQt(const QString& connectionName, const QString& sql,
                                        const QVariantList& params = {});

// The font of a label text: shared by reference, so a change made after it
// was handed over shows wherever it was handed.
struct Fonte {
    QString Name = QStringLiteral("Arial");
    double Size = 10;       // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
};
using FontePtr = std::shared_ptr<Fonte>;

// ---------------------------------------------------------------------------
// The classes (class identifiers "pRotulix." + the class name)
// ---------------------------------------------------------------------------

inline constexpr const char* ClasseLabel = "pRotulix.cLabel";
inline constexpr const char* ClasseLabels = "pRotulix.cLabels";
inline constexpr const char* ClasseMgr = "pRotulix.cMgr";
inline constexpr const char* ClasseReportLabel = "pRotulix.cReportLabel";
inline constexpr const char* ClasseReport = "pRotulix.cReport";
inline constexpr const char* ClasseReportLabelText = "pRotulix.cReportLabelText";

// One label-sheet definition (a row of Labels).  Texts are stored trimmed;
// numbers unchanged.  On a system definition every setter but setPolegada
// refuses with "Cannot change property of system label.".
class ROTULIX_EXPORT _cLabel {
public:
    virtual ~_cLabel() = default;
    virtual qint32 ID() const = 0;
    virtual QString ProductCategory() const = 0;
    virtual void setProductCategory(const QString& v) = 0;
    virtual QString ProductNumber() const = 0;
    virtual void setProductNumber(const QString& v) = 0;
    virtual void setProductType(const QString& v) = 0;
    virtual QString ProductType() const = 0;
    virtual bool System() const = 0;
    virtual float VerticalPitch() const = 0;
    virtual void setVerticalPitch(float v) = 0;
    virtual float HorizontalPitch() const = 0;
    virtual void setHorizontalPitch(float v) = 0;
    virtual void setPolegada(float v) = 0;
    virtual QString PageDescription() const = 0;
    virtual void setPageDescription(const QString& v) = 0;
    virtual float PageTopMargin() const = 0;
    virtual void setPageTopMargin(float v) = 0;
    virtual float PageSideMargin() const = 0;
    virtual void setPageSideMargin(float v) = 0;
    virtual float PageWidth() const = 0;
    virtual void setPageWidth(float v) = 0;
    virtual float PageHeight() const = 0;
    virtual void setPageHeight(float v) = 0;
    virtual float Width() const = 0;
    virtual float Polegada() const = 0;
    virtual void setWidth(float v) = 0;
    virtual float Height() const = 0;
    virtual void setHeight(float v) = 0;
    virtual qint16 NumberAcross() const = 0;
    virtual void setNumberAcross(qint16 v) = 0;
    virtual qint16 NumberDown() const = 0;
    virtual void setNumberDown(qint16 v) = 0;
};
using LabelPtr = std::shared_ptr<_cLabel>;

// The label catalogue over the table Labels of the caller's database.
class ROTULIX_EXPORT _cLabels {
public:
    virtual ~_cLabels() = default;
    virtual void SaveLabel(Conexao& DBConnection, const LabelPtr& objLabel,
                           const QString& sSystemOverridePassword = {}) = 0;
    virtual void DeleteLabel(Conexao& DBConnection, const LabelPtr& objLabel) = 0;
    virtual QString FixQuote(const QString& sValue) const = 0;
    virtual std::shared_ptr<Colecao<QString>> ProductCategories() const = 0;
    virtual QString GetProductCategoryByIndex(qint32 lIndex) const = 0;
    virtual qint32 ProductCategoryCount() const = 0;
    // nullptr when no label matches.
    virtual LabelPtr GetLabelByProductNumber(const QString& sProductCategory,
                                             const QString& sProductNumber) const = 0;
    virtual LabelPtr GetLabelByID(qint32 lID) const = 0;
    virtual LabelPtr GetLabelByIndex(qint32 lIndex) const = 0;
    virtual std::shared_ptr<Colecao<LabelPtr>> Labels() const = 0;
    virtual void Load(Conexao& DBConnection) = 0;
    virtual qint32 LabelCount() const = 0;
};

// The entry: each call opens one window modally and returns when it closed.
// A window handle of the caller is its QWidget (may be nullptr).
class ROTULIX_EXPORT _cMgr {
public:
    virtual ~_cMgr() = default;
    virtual void ShowLabelList(const ConexaoPtr& DBConnection, QWidget* OwnerHwnd,
                               const RegistrosPtr& rsInfo = nullptr) = 0;
    // ParentObject's slot or invokable RefreshLabelList is called by name
    // after a save (a failure of that call is ignored).  LabelID converts to
    // a 32-bit number (0 = a new definition); a text that is not one fails
    // with error 13.
    virtual void ShowLabelProperties(const ConexaoPtr& DBConnection, QObject* ParentObject,
                                     const QVariant& LabelID = QVariant(qint16(0))) = 0;
    virtual void ShowLabelTextSetup(const ConexaoPtr& DBConnection, qint32 LabelID,
                                    const RegistrosPtr& rsInfo, QWidget* OwnerHwnd) = 0;
};

// One text block of a job label: position and size in twips.
class ROTULIX_EXPORT _cReportLabelText {
public:
    virtual ~_cReportLabelText() = default;
    virtual void setHeightValue(qint32 v) = 0;
    virtual qint32 HeightValue() const = 0;
    virtual void setLeftPos(qint32 v) = 0;
    virtual qint32 LeftPos() const = 0;
    virtual void setTextFont(const FontePtr& v) = 0;
    virtual FontePtr TextFont() const = 0;
    virtual void setTextString(const QString& v) = 0;
    virtual QString TextString() const = 0;
    virtual void setTopPos(qint32 v) = 0;
    virtual qint32 TopPos() const = 0;
    virtual void setWidthValue(qint32 v) = 0;
    virtual qint32 WidthValue() const = 0;
};
using ReportLabelTextPtr = std::shared_ptr<_cReportLabelText>;

// One job label: its text blocks in the order added.
class ROTULIX_EXPORT _cReportLabel {
public:
    virtual ~_cReportLabel() = default;
    virtual void AddText(const ReportLabelTextPtr& objReportLabelText) = 0;
    virtual ReportLabelTextPtr GetTextByIndex(qint32 lIndex) const = 0;
    virtual QVariant TextCount() const = 0;
};
using ReportLabelPtr = std::shared_ptr<_cReportLabel>;

// A label print job laid out on the sheets of MasterLabel.
class ROTULIX_EXPORT _cReport {
public:
    virtual ~_cReport() = default;
    virtual void AddLabel(const ReportLabelPtr& objReportLabel) = 0;
    virtual ReportLabelPtr GetLabelByIndex(qint32 lIndex) const = 0;
    virtual qint32 LabelCount() const = 0;
    virtual void setMasterLabel(const LabelPtr& v) = 0;
    virtual LabelPtr MasterLabel() const = 0;
    // Previews (bPreview) or prints the job above OwnerHwnd, which is read
    // and never changed.
    virtual void Show(QWidget*& OwnerHwnd, bool bPreview) = 0;
    virtual void setStartingColumn(qint32 v) = 0;
    virtual qint32 StartingColumn() const = 0;
    virtual void setStartingRow(qint32 v) = 0;
    virtual qint32 StartingRow() const = 0;
};
using ReportPtr = std::shared_ptr<_cReport>;

// ---------------------------------------------------------------------------
// Library settings
// ---------------------------------------------------------------------------

// The dialog service the library's windows and message boxes go through
// (nullptr: the built-in Qt one).  The caller keeps ownership.
ROTULIX_EXPORT void setDialogs(orv::ui::Dialogs* dialogs);
// The password that opens system labels to SaveLabel.  It has no built-in
// value: while it is empty, system labels cannot be saved.
ROTULIX_EXPORT void setSystemOverridePassword(const QString& senha);
// The file the print engine's PDF printer (the printer "PDF", listed when no
// printer is installed) writes a printed job into.  Empty at start: printing
// to that printer then fails with the engine's printer error.
ROTULIX_EXPORT void setArquivoPdf(const QString& caminho);

} // namespace rotulix

// The library's factory: a new object of the class named by classId ("pRotulix."
// + class name, case-insensitive), as a pointer to its interface (_cLabel*,
// _cLabels*, ...), owned by the caller; nullptr for an unknown class.
extern "C" ROTULIX_EXPORT void* rotulix_create(const char* classId);

namespace rotulix {
// Typed creation for a caller linked with the library.
template <class T>
std::shared_ptr<T> criar(const char* classId) {
    return std::shared_ptr<T>(static_cast<T*>(rotulix_create(classId)));
}
} // namespace rotulix
