/*
 * Lists, stores, opens and deletes label templates in the table LabelTemplates. Saving, opening
 * and deleting find a name by its key from mdlChave, computed here and not in SQL, so the three
 * agree on which names are equal. Saving and deleting run inside mdlTransacao, which undoes their
 * work when anything throws. Font flags are written as -1 or 0 and font sizes are held to four
 * decimals in both directions.
 */
#include "labels/regras/modelos.h"

#include "labels/regras/etiquetas.h"

#include <QStringList>
#include <cmath>

namespace orv::labels {

namespace {

// The identity of a template name: " Box " and "BOX" give the same key. A Null description gives
// an empty key, like a blank name.
QString mdlChave(const QString& nome) { return nome.trimmed().toUpper(); }

// The stored names as they are, with their keys; compared here so that
// letters beyond ASCII compare ignoring case too.
QStringList mdlGuardados(rotulix::Conexao& c, const QString& chave) {
    QStringList r;
    auto rs = c.Open(QStringLiteral("Select Description From LabelTemplates"));
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant v = rs->Value(0);
        const QString d = v.isNull() ? QString() : v.toString();
        // Keeps the description untrimmed and in its stored case, because apagarModelo deletes by
        // that exact value.
        if (mdlChave(d) == chave) r << d;
    }
    return r;
}

template <class F>
void mdlTransacao(rotulix::Conexao& c, F&& f) {
    c.BeginTrans();
    try {
        f();
        // The commit sits inside the try, so a failed commit is rolled back too.
        c.CommitTrans();
    } catch (...) {
        try { c.RollbackTrans(); } catch (...) {}  // the first error is the one thrown
        throw;
    }
}

} // namespace

QString FixApostrophes(const QString& texto) {
    // Works on a copy because replace edits in place: "D'água" becomes "D''água".
    QString r = texto;
    return r.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QStringList listarModelos(rotulix::Conexao& DBConnection) {
    QStringList r;
    auto rs = DBConnection.Open(QStringLiteral("Select * From LabelTemplates Order By Description"));
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant v = rs->Value(QStringLiteral("Description"));
        r << (v.isNull() ? QString() : v.toString().trimmed());
    }
    return r;
}

void salvarModelo(rotulix::Conexao& DBConnection, const QString& nome, const QString& texto,
                  const rotulix::Fonte& fonte) {
    mdlTransacao(DBConnection, [&] {
        if (nome.trimmed().isEmpty()) throw rotulix::Erro::recusa(QStringLiteral("Um nome não foi dado.Impossível salvar."));
        // Looked up inside the transaction that also inserts, so the check and the insert share
        // one unit of work.
        if (!mdlGuardados(DBConnection, mdlChave(nome)).isEmpty())
            throw rotulix::Erro::recusa(
                QStringLiteral("um modelo de etiqueta com este nome já existes. Impossível salvar."));
        // Rounded to four decimals, so 10.123456 is stored as 10.1235; abrirModelo rounds the same
        // way.
        const double tamanho = std::round(fonte.Size * 10000.0) / 10000.0;
        DBConnection.Execute(
            QStringLiteral("INSERT INTO LabelTemplates (Description, FontBold, FontItalic, FontName, FontSize, "
                           "FontStrikethrough, FontUnderline, TemplateText) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{QVariant(nome.trimmed()), QVariant(fonte.Bold ? -1 : 0), QVariant(fonte.Italic ? -1 : 0),
                         QVariant(fonte.Name), QVariant(tamanho), QVariant(fonte.Strikethrough ? -1 : 0),
                         QVariant(fonte.Underline ? -1 : 0), QVariant(texto)});
    });
}

std::optional<ModeloEtiqueta> abrirModelo(rotulix::Conexao& DBConnection, const QString& nome) {
    const QString chave = mdlChave(nome);
    auto rs = DBConnection.Open(QStringLiteral("Select * From LabelTemplates Order By Description"));
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant d = rs->Value(QStringLiteral("Description"));
        // Rows come in name order, so among several spellings of one name the first in that order
        // is opened.
        if (mdlChave(d.isNull() ? QString() : d.toString()) != chave) continue;
        ModeloEtiqueta m;
        m.descricao = d.toString().trimmed();
        const QVariant t = rs->Value(QStringLiteral("TemplateText"));
        m.texto = t.isNull() ? QString() : t.toString();
        auto f = std::make_shared<rotulix::Fonte>();
        const auto verdade = [](const QVariant& v) {
            if (v.isNull()) return false;
            // Matches what salvarModelo writes: a column delivered as a number is true only at -1,
            // so 1 reads false; a real Boolean column is taken as it is.
            return v.typeId() == QMetaType::Bool ? v.toBool() : v.toLongLong() == -1;
        };
        f->Bold = verdade(rs->Value(QStringLiteral("FontBold")));
        f->Italic = verdade(rs->Value(QStringLiteral("FontItalic")));
        const QVariant fn = rs->Value(QStringLiteral("FontName"));
        f->Name = fn.isNull() ? QString() : fn.toString();
        bool ok = false;
        const QVariant tam = rs->Value(QStringLiteral("FontSize"));
        const double tamanho = tam.isNull() ? 0 : tam.toDouble(&ok);
        // Null leaves ok false as well, so a missing size fails just like a text that is not a
        // number.
        if (!ok) throw rotulix::Erro::padrao(rotulix::ErroTipo);
        f->Size = std::round(tamanho * 10000.0) / 10000.0;
        f->Strikethrough = verdade(rs->Value(QStringLiteral("FontStrikethrough")));
        f->Underline = verdade(rs->Value(QStringLiteral("FontUnderline")));
        m.fonte = f;
        return m;
    }
    return std::nullopt;
}

int apagarModelo(rotulix::Conexao& DBConnection, const QString& nome) {
    int apagados = 0;
    mdlTransacao(DBConnection, [&] {
        // The spellings are gathered before the first delete: with "Box" and "BOX " stored, both
        // are removed and the answer is 2.
        const QStringList guardados = mdlGuardados(DBConnection, mdlChave(nome));
        for (const QString& d : guardados) {
            DBConnection.Execute(QStringLiteral("Delete From LabelTemplates Where Description = ?"), {d});
            ++apagados;
        }
    });
    return apagados;
}

} // namespace orv::labels
