/*
 * Keeps the label catalogue: the rows of the Labels table as objects in memory, plus the list of
 * product categories derived from them. Load fills the collection and rebuilds the categories;
 * lookups then work on memory alone. Saving and deleting run their checks and statements inside
 * one transaction and change the collection only after the commit, so a failed statement does not
 * alter which labels it holds. Labels are keyed by their ID as text, and an ID of 0 marks one not
 * saved yet. Refusals and conversion errors are thrown as Erro, apart from one blank-name case in
 * salvar.
 */
#include "labels/regras/etiquetas.h"

#include "labels/regras/etiquetas_estado.h"
#include "labels/regras/etiquetas_formato.h"
#include "labels/regras/etiquetas_sequencia.h"

namespace orv::labels {

using rotulix::Erro;

// Throws instead of answering, so a caller that runs it before an assignment leaves the field of a
// system label unchanged.
void Etiqueta::guarda() const {
    if (m_sistema) throw Erro::recusa(QStringLiteral("Cannot change property of system label."));
}

// Reads a yes/no value in the forms a database may return it: a bool, the words true and false in
// any case, or a number, where -1 and 1 both mean yes. Null and text that is neither word nor
// number give false.
bool lerSimNao(const QVariant& v) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    return v.toLongLong() != 0;
}

namespace {

// A null text column counts as empty, whereas the numeric and flag readers below raise an error on
// null.
QString etqTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

double etqNumero(const QVariant& v) {
    // Null is tested before the conversion so that it raises its own error and is not reported as
    // a type error or read as 0.
    if (v.isNull()) throw Erro::padrao(rotulix::ErroNulo);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) throw Erro::padrao(rotulix::ErroTipo);
    return d;
}

qint16 etqContagem(const QVariant& v) {
    const double d = etqNumero(v);
    // The range is tested before the narrowing, which would otherwise wrap. 32767.4 still rounds
    // to 32767, while 32767.5 raises the overflow error.
    if (d < -32768.5 || d >= 32767.5) throw Erro::padrao(rotulix::ErroEstouro);
    return qint16(qRound(d));
}

bool etqFlag(const QVariant& v) {
    // lerSimNao alone would turn null into false; a catalogue row has to state its flags.
    if (v.isNull()) throw Erro::padrao(rotulix::ErroNulo);
    return lerSimNao(v);
}

// The common form for comparing categories and product numbers: " Other" and "OTHER" give the same
// key.
QString etqChave(const QString& t) { return t.trimmed().toUpper(); }

} // namespace

// Both collections start empty rather than null, so counting and searching work before the first
// Load.
Catalogo::Catalogo()
    : m_etiquetas(std::make_shared<rotulix::Colecao<rotulix::LabelPtr>>()),
      m_categorias(std::make_shared<rotulix::Colecao<QString>>()) {}

// Doubles both kinds of quote: 5" x 3' becomes 5"" x 3''. Text without quotes is returned as it
// came.
QString Catalogo::FixQuote(const QString& sValue) const {
    if (!sValue.contains(QLatin1Char('"')) && !sValue.contains(QLatin1Char('\''))) return sValue;
    QString r;
    r.reserve(sValue.size() + 4);
    for (const QChar c : sValue) {
        r += c;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) r += c;
    }
    return r;
}

void Catalogo::Load(rotulix::Conexao& DBConnection) {
    // A new collection replaces the old one instead of emptying it, so whoever still shares the
    // old one keeps its labels. If a row raises an error, the rows read before it stay in the new
    // collection and the categories are not rebuilt.
    m_etiquetas = std::make_shared<rotulix::Colecao<rotulix::LabelPtr>>();
    // The order matters later: categories are listed in the order they are first met, and the
    // search by product number returns the first match.
    auto rs = DBConnection.Open(QStringLiteral("Select * From Labels Order By ProductCategory, ProductNumber"));
    for (; !rs->Eof(); rs->MoveNext()) {
        auto e = std::make_shared<Etiqueta>();
        e->setProductCategory(etqTexto(rs->Value(QStringLiteral("ProductCategory"))));
        e->setProductNumber(etqTexto(rs->Value(QStringLiteral("ProductNumber"))));
        e->setProductType(etqTexto(rs->Value(QStringLiteral("ProductType"))));
        e->setHeight(float(etqNumero(rs->Value(QStringLiteral("Height")))));
        e->setHorizontalPitch(float(etqNumero(rs->Value(QStringLiteral("HorizontalPitch")))));
        const double id = etqNumero(rs->Value(QStringLiteral("ID")));
        // Tested before the cast, because converting a double outside the 32-bit range has no
        // defined result in C++.
        if (id < -2147483648.0 || id > 2147483647.0) throw Erro::padrao(rotulix::ErroEstouro);
        e->SetID(qint32(id));
        e->setNumberAcross(etqContagem(rs->Value(QStringLiteral("NumberAcross"))));
        e->setNumberDown(etqContagem(rs->Value(QStringLiteral("NumberDown"))));
        e->setPageDescription(etqTexto(rs->Value(QStringLiteral("PageDescription"))));
        e->setPageHeight(float(etqNumero(rs->Value(QStringLiteral("PageHeight")))));
        e->setPageSideMargin(float(etqNumero(rs->Value(QStringLiteral("PageSideMargin")))));
        e->setPageTopMargin(float(etqNumero(rs->Value(QStringLiteral("PageTopMargin")))));
        e->setPageWidth(float(etqNumero(rs->Value(QStringLiteral("PageWidth")))));
        e->setVerticalPitch(float(etqNumero(rs->Value(QStringLiteral("VerticalPitch")))));
        e->setWidth(float(etqNumero(rs->Value(QStringLiteral("Width")))));
        e->SetSystem(etqFlag(rs->Value(QStringLiteral("System"))));
        // The label holds this flag as a float, -1 for yes and 0 for no, the same pair that salvar
        // writes to the table.
        e->setPolegada(etqFlag(rs->Value(QStringLiteral("Polegada"))) ? -1.0f : 0.0f);
        // The ID as text is the key that GetLabelByID and DeleteLabel use to find the label again.
        m_etiquetas->Add(e, QString::number(e->ID()));
    }
    BuildProductCategories();
}

void Catalogo::BuildProductCategories() {
    auto categorias = std::make_shared<rotulix::Colecao<QString>>();
    // The member shares the list being filled, so the additions below show in it. If the size
    // check raises, the category list is left empty.
    m_categorias = categorias;
    // The walk counts with a 16-bit position, as the catalogue always has.
    if (m_etiquetas->Count() >= 32767) throw Erro::padrao(rotulix::ErroEstouro);
    for (int i = 1; i <= m_etiquetas->Count(); ++i) {
        const auto& e = m_etiquetas->Item(i);
        if (!e) continue;
        const QString chave = etqChave(e->ProductCategory());
        // The first label met gives the spelling shown; a later one that differs only in case or
        // outer blanks adds nothing. "Mala" followed by " MALA" leaves just "Mala".
        if (!categorias->Contains(chave)) categorias->Add(e->ProductCategory(), chave);
    }
    // "Other" is offered even when no label uses it, and then comes last; if a label already has
    // that category, its own place and spelling stay.
    if (!categorias->Contains(QStringLiteral("OTHER")))
        categorias->Add(QStringLiteral("Other"), QStringLiteral("OTHER"));
}

rotulix::LabelPtr Catalogo::GetLabelByProductNumber(const QString& sProductCategory,
                                                    const QString& sProductNumber) const {
    // Both sides are compared in the trimmed, upper-case form, so the search ignores case and
    // outer blanks. It walks the collection in order and answers null when nothing matches.
    const QString cat = etqChave(sProductCategory);
    const QString num = etqChave(sProductNumber);
    for (int i = 1; i <= m_etiquetas->Count(); ++i) {
        const auto& e = m_etiquetas->Item(i);
        if (etqChave(e->ProductCategory()) == cat && etqChave(e->ProductNumber()) == num) return e;
    }
    return nullptr;
}

rotulix::LabelPtr Catalogo::GetLabelByID(qint32 lID) const {
    // The text form is needed: Item with an integer picks by position, so passing the ID itself
    // would return a different label.
    return m_etiquetas->Item(QString::number(lID));
}

void Catalogo::SaveLabel(rotulix::Conexao& DBConnection, const rotulix::LabelPtr& objLabel,
                         const QString& sSystemOverridePassword) {
    // The result is dropped here. A caller that must know whether a blank product number stopped
    // the save has to call salvar.
    salvar(DBConnection, objLabel, sSystemOverridePassword);
}

bool Catalogo::salvar(rotulix::Conexao& DBConnection, const rotulix::LabelPtr& objLabel,
                      const QString& sSystemOverridePassword) {
    // Begun outside the try, so a failure to start does not lead to a rollback of a transaction
    // that never opened. The refusals below are thrown inside it and reach the catch, which rolls
    // back.
    DBConnection.BeginTrans();
    bool novo = false;
    qint32 numero = 0;
    try {
        // Runs before the label is checked, so even a refused save refreshes the category list.
        BuildProductCategories();
        const auto recusa = [](const char* texto) { return Erro::recusa(QString::fromUtf8(texto)); };
        if (!objLabel) throw recusa("Label was not specified. Cannot save.");
        rotulix::_cLabel& e = *objLabel;
        const bool sistema = e.System();
        // The comparison is exact, including case, and concerns system labels only. When the given
        // and the configured password are both empty this test passes, which is why the next one
        // exists.
        if (sistema && sSystemOverridePassword != senhaSistema())
            throw recusa("System Labels cannot be updated. Cannot save.");
        // Without a configured password no override can open a system label.
        if (sistema && senhaSistema().isEmpty())
            throw recusa("System Labels cannot be updated. Cannot save.");
        if (e.ProductCategory().trimmed().isEmpty()) throw recusa("Product Category cannot be blank. Cannot save.");
        if (e.ProductNumber().trimmed().isEmpty()) {
            if (sistema) throw recusa("Product Number cannot be blank. Cannot save.");
            // This path returns instead of throwing, so the catch never sees it and the
            // transaction must be closed here, before the notice is given.
            DBConnection.RollbackTrans();
            avisoEtiquetas(QStringLiteral("Nome deve ser preenchido. Impossível salvar!."),
                           QString::fromLatin1(kTituloRotulix));
            return false;
        }
        if (sistema && e.ProductType().trimmed().isEmpty()) throw recusa("Product Type cannot be blank. Cannot save.");
        // Written as a negated comparison so that NaN is refused too, since any comparison with
        // NaN is false. Sizes must be above zero, while pitches and margins may be zero.
        if (!(e.Height() > 0)) throw recusa("Altura da etiqueta inválida. Impossível salvar!.");
        if (!(e.HorizontalPitch() >= 0)) throw recusa("Horizontal Pitch is invalid. Cannot save.");
        if (e.NumberAcross() <= 0) throw recusa("Número de linhas inválido. Impossível salvar.");
        if (e.NumberDown() <= 0) throw recusa("Número de colunas inválido. Impossível salvar.");
        if (e.PageDescription().trimmed().isEmpty()) throw recusa("Page Description cannot be blank. Cannot save.");
        if (!(e.PageHeight() > 0)) throw recusa("Page Height is invalid. Cannot save.");
        if (!(e.PageSideMargin() >= 0)) throw recusa("Page Side Margin is invalid. Cannot save.");
        if (!(e.PageTopMargin() >= 0)) throw recusa("Page Top Margin is invalid. Cannot save.");
        if (!(e.PageWidth() > 0)) throw recusa("Page Width is invalid. Cannot save.");
        if (!(e.VerticalPitch() >= 0)) throw recusa("Vertical Pitch is invalid. Cannot save.");
        if (!(e.Width() > 0)) throw recusa("Largura da etiqueta inválida. Impossível salvar!.");
        // Only an unsaved label is checked, because one already in the catalogue would find
        // itself. The search covers the labels in memory, not the table.
        if (e.ID() == 0 && GetLabelByProductNumber(e.ProductCategory(), e.ProductNumber()))
            throw recusa(sistema ? "A label with this Product Number already exists for this Product Category. Cannot save."
                                 : "A label with this Description already exists for this Product Category. Cannot save.");

        // The new ID is set through SetID of Etiqueta, so an unsaved label must be of that class.
        // Another _cLabel type can still be saved when it already has an ID.
        auto* propria = dynamic_cast<Etiqueta*>(objLabel.get());
        novo = e.ID() == 0;
        if (novo && !propria) throw Erro::padrao(rotulix::ErroTipo);   // only the library numbers a label
        if (!novo) {
            numero = e.ID();
            // An existing label is replaced by deleting its row and inserting it again under the
            // same ID, so one INSERT serves both cases. If the insert fails, the rollback brings
            // the old row back.
            DBConnection.Execute(QStringLiteral("DELETE FROM Labels Where ID = ?"), {numero});
        } else {
            numero = GetNextSeqNo(DBConnection, QStringLiteral("LastLabelID"), QStringLiteral("Labels"),
                                  QStringLiteral("ID"));
            if (numero == 0) throw recusa("Could not retrieve ID number for label. Cannot save.");
        }
        // This changes the caller's object before the insert, so the type stays cleared even if
        // the save then fails.
        if (!sistema) e.setProductType(QString());   // a plain label keeps no type
        const double fator = fatorUnidade();
        // Label sizes, pitches and margins are divided by the unit factor, while page width and
        // height are not. With a factor of 2, a label height of 50 would be written from 25 and a
        // page height of 50 from 50.
        const auto medida = [fator](float v) { return digitosSignificativos(double(v) / fator, 15); };
        const auto pagina = [](float v) { return digitosSignificativos(double(v), 7); };
        // Values are bound by position, so a new column needs its name, its question mark and its
        // value at the same place in all three lists. Texts are trimmed for the table only; the
        // object keeps its blanks. Polegada comes from the shared state, not from the label.
        DBConnection.Execute(
            QStringLiteral("INSERT INTO Labels (ID, System, ProductCategory, ProductNumber, ProductType, "
                           "VerticalPitch, HorizontalPitch, PageDescription, PageTopMargin, PageSideMargin, "
                           "PageWidth, PageHeight, Width, Height, NumberAcross, NumberDown, Polegada) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{QVariant(numero), QVariant(sistema ? -1 : 0), QVariant(e.ProductCategory().trimmed()),
                         QVariant(e.ProductNumber().trimmed()), QVariant(e.ProductType().trimmed()),
                         QVariant(medida(e.VerticalPitch())), QVariant(medida(e.HorizontalPitch())),
                         QVariant(e.PageDescription().trimmed()), QVariant(medida(e.PageTopMargin())),
                         QVariant(medida(e.PageSideMargin())), QVariant(pagina(e.PageWidth())),
                         QVariant(pagina(e.PageHeight())), QVariant(medida(e.Width())), QVariant(medida(e.Height())),
                         QVariant(int(e.NumberAcross())), QVariant(int(e.NumberDown())),
                         QVariant(estadoEtiquetas().polegada ? -1 : 0)});
        // Inside the try, so that a failed commit is rolled back like any other error.
        DBConnection.CommitTrans();
    } catch (...) {
        try { DBConnection.RollbackTrans(); } catch (...) {}  // the first error is the one thrown
        throw;
    }
    // Reached only after the commit, so a failed save leaves the label with ID 0 and outside the
    // catalogue. The static cast holds because a new label of another class was refused above.
    if (novo) {
        static_cast<Etiqueta*>(objLabel.get())->SetID(numero);
        m_etiquetas->Add(objLabel, QString::number(numero));
    }
    return true;
}

void Catalogo::DeleteLabel(rotulix::Conexao& DBConnection, const rotulix::LabelPtr& objLabel) {
    DBConnection.BeginTrans();
    try {
        if (!objLabel) throw Erro::recusa(QStringLiteral("Label was not specified. Cannot delete."));
        if (objLabel->System()) throw Erro::recusa(QStringLiteral("System Labels cannot be deleted. Cannot delete."));
        // An ID of 0 means there is no row to delete and no key in the collection.
        if (objLabel->ID() == 0) throw Erro::recusa(QStringLiteral("Label has not been saved. Cannot delete."));
        DBConnection.Execute(QStringLiteral("DELETE FROM Labels Where ID = ?"), {objLabel->ID()});
        DBConnection.CommitTrans();
    } catch (...) {
        try { DBConnection.RollbackTrans(); } catch (...) {}  // the first error is the one thrown
        throw;
    }
    // Memory follows the table: the label leaves the collection only after the commit. The
    // categories are rebuilt afterwards so that one whose last label is gone disappears, except
    // "Other".
    m_etiquetas->Remove(QString::number(objLabel->ID()));
    BuildProductCategories();
}

// Answers true when the row is missing or the query raises an Erro, and uses lido to tell such a
// default from a value that was read.
bool unidadeEmPolegadas(rotulix::Conexao& DBConnection, qint32 id, bool* lido) {
    // Set to false first, so the early return and the catch need not do it.
    if (lido) *lido = false;
    try {
        auto rs = DBConnection.Open(QStringLiteral("SELECT Polegada FROM Labels WHERE Id=?"), {id});
        if (rs->Eof()) return true;
        const QVariant v = rs->Value(0);
        // Set only once the value has been fetched. A null flag therefore counts as read and gives
        // false, unlike in Load, where it raises an error.
        if (lido) *lido = true;
        return lerSimNao(v);
    } catch (const rotulix::Erro&) {
        return true;
    }
}

} // namespace orv::labels
