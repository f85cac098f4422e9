/*
 * Turns designed text and the caller's records into a job of labels, and works out how many labels
 * and pages that job takes. montarTrabalho puts blank labels first, then walks the records; for
 * each label cmpEtiqueta passes the text of every box through ReplaceTemplateFields, which takes
 * its values from textoDoCampo. The record set's current position is shared state: replacement
 * reads whichever record montarTrabalho has reached. Counting is separate and never touches the
 * records.
 */
#include "labels/regras/etiquetas_campos.h"

#include "labels/regras/etiquetas_formato.h"
#include "labels/regras/etiquetas_trabalho.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace orv::labels {

// Only the end of the name counts: "HomePhone2" matches, while "Phone" and "Phone5" do not.
bool IsPhoneField(const QString& campo) {
    const QString n = campo.trimmed().toUpper();
    for (const char* fim : {"PHONE1", "PHONE2", "PHONE3", "PHONE4"})
        if (n.endsWith(QLatin1String(fim))) return true;
    return false;
}

bool IsZipField(const QString& campo) { return campo.trimmed().toUpper().endsWith(QLatin1String("ZIP")); }

namespace {

// The whole trimmed text must be a real date in one of these forms: "1/2/2024" passes,
// "31/02/2024" does not.
bool cmpPareceData(const QString& t) {
    const QString s = t.trimmed();
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd/MM/yy"})
        if (QDate::fromString(s, QString::fromLatin1(formato)).isValid()) return true;
    return false;
}

} // namespace

QString textoDoCampo(const QString& campo, const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return {};
    const QLocale local;
    switch (valor.typeId()) {
    case QMetaType::QDate: return local.toString(valor.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        // A time of exactly midnight is taken as a date without a time, so no 00:00 is printed on
        // the label.
        return dt.time() == QTime(0, 0) ? local.toString(dt.date(), QLocale::ShortFormat)
                                        : local.toString(dt, QLocale::ShortFormat);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3, with the
        // locale's decimal sign.
        return formatoGeral(valor.toDouble(), 15, local.decimalPoint().at(0));
    default: break;
    }
    const QString texto = valor.toString();
    // Dates held as text, telephones and postal codes return before the trim below, so their outer
    // spaces survive on the label.
    if (valor.typeId() == QMetaType::QString && cmpPareceData(texto)) return texto;
    if (IsPhoneField(campo) || IsZipField(campo)) return texto;
    return texto.trimmed();
}

QString ReplaceTemplateFields(const QString& texto, const rotulix::Registros* rs) {
    if (!rs) throw rotulix::Erro::padrao(rotulix::ErroObjeto);
    QString trabalho = texto;
    // A value that holds its own token, or tokens of each other in a cycle,
    // would find tokens without end: the passes stop when one changes nothing
    // and are bounded in any case.
    constexpr int kMaxPassadas = 1000;
    // One pass replaces just the first occurrence of each field's token, so a token used three
    // times takes three passes and a fourth that finds nothing.
    for (int passada = 0; passada < kMaxPassadas; ++passada) {
        bool achou = false;
        const QString antes = trabalho;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const QString nome = rs->FieldName(i);
            const QString token = QLatin1Char('{') + nome.trimmed().toUpper() + QLatin1Char('}');
            const int pos = trabalho.toUpper().indexOf(token);
            if (pos < 0) continue;
            // The inserted value may itself hold tokens. With A = "{B}" and B = "x", "{A}" becomes
            // "{B}" and then "x", in the same pass if B comes after A, otherwise in the next.
            trabalho = trabalho.left(pos) + textoDoCampo(nome, rs->Value(i)) + trabalho.mid(pos + token.size());
            achou = true;
        }
        if (!achou || trabalho == antes) break;
    }
    for (;;) {
        const int abre = trabalho.indexOf(QLatin1Char('{'));
        const int fecha = trabalho.indexOf(QLatin1Char('}'));
        // Stops as soon as the first "}" stands before the first "{": "a}b{c}" stays whole, and
        // montarTrabalho then reports the braces as sobras. "Hi {X}!" becomes "Hi !".
        if (abre < 0 || fecha < 0 || fecha < abre) break;
        trabalho.remove(abre, fecha - abre + 1);
    }
    return trabalho;
}

int celulasAntes(long long linha, long long coluna, int across) {
    // Rows and columns count from 1: row 3, column 2 on a sheet 3 across gives 2 * 3 + 1 = 7
    // cells.
    return int((linha - 1) * across + (coluna - 1));
}

ContagemEtiquetas contarEtiquetas(int across, int down, const QString& repeticao, long long registros,
                                  long long linha, long long coluna, bool somenteTexto) {
    const long long r = numeroInicial(repeticao);
    const long long puladas = celulasAntes(linha, coluna, across);
    // Example: 25 records, repeat "2", start at row 2, column 2, 3 across and 10 down give 50
    // labels plus 4 skipped cells, 54 in total. A repeat that reads as 0 counts each record once.
    const long long etiquetas = r != 0 ? registros * r : registros;
    const long long total = etiquetas + puladas;
    ContagemEtiquetas c;
    // Returns before the grid is looked at, so a label without rows or columns raises no error
    // here. The repeat text is shown exactly as typed.
    if (somenteTexto) {
        c.paginas = 1;
        c.etiquetas = repeticao;
        return c;
    }
    const int celulas = int(qint16(across * down));
    // The product was cut to 16 bits above, so 200 * 200 turns negative and is refused here just
    // like 0, ahead of the division.
    if (celulas <= 0) throw rotulix::Erro::padrao(rotulix::ErroDivisao);
    c.paginas = total / celulas;
    // Rounds up for a part-filled last sheet: 54 / 30 gives 1, and 30 < 54 makes it 2.
    if (c.paginas * celulas < total) ++c.paginas;
    c.etiquetas = QString::number(etiquetas);
    return c;
}

namespace {

// Makes one text per box, in box order, and calls `texto` once for each. Positions round to the
// nearest whole twip, and all texts share the one font object.
rotulix::ReportLabelPtr cmpEtiqueta(const std::vector<CaixaTexto>& caixas, const rotulix::FontePtr& fonte,
                                    const std::function<QString(const QString&)>& texto) {
    auto etiqueta = std::make_shared<EtiquetaTrabalho>();
    for (const CaixaTexto& caixa : caixas) {
        auto t = std::make_shared<TextoEtiquetaTrabalho>();
        t->setLeftPos(qint32(std::lround(caixa.left)));
        t->setTopPos(qint32(std::lround(caixa.top)));
        t->setWidthValue(qint32(std::lround(caixa.width)));
        t->setHeightValue(qint32(std::lround(caixa.height)));
        t->setTextFont(fonte);
        t->setTextString(texto(caixa.texto));
        etiqueta->AddText(t);
    }
    return etiqueta;
}

bool cmpTemChave(const QString& t) { return t.contains(QLatin1Char('{')) || t.contains(QLatin1Char('}')); }

} // namespace

TrabalhoMontado montarTrabalho(const rotulix::LabelPtr& mestre, const rotulix::FontePtr& fonte,
                               const std::vector<CaixaTexto>& caixas, long long linha, long long coluna,
                               const std::function<QString()>& repeticao, rotulix::Registros* rs,
                               bool somenteTexto) {
    TrabalhoMontado r;
    auto trabalho = std::make_shared<Trabalho>();
    trabalho->setMasterLabel(mestre);
    r.trabalho = trabalho;
    if (!mestre) throw rotulix::Erro::padrao(rotulix::ErroObjeto);
    if (linha != 1 || coluna != 1) {
        const int brancos = celulasAntes(linha, coluna, mestre->NumberAcross());
        // Blank labels keep the full set of boxes with a single space in each, and must be added
        // first because the order of AddLabel is what moves the real labels to the start cell.
        for (int i = 0; i < brancos; ++i)
            trabalho->AddLabel(cmpEtiqueta(caixas, fonte, [](const QString&) { return QStringLiteral(" "); }));
    }
    // Captures the result by reference, so sobras stays true once any box of any label has left a
    // brace.
    const auto substituir = [&r, rs](const QString& t) {
        const QString s = ReplaceTemplateFields(t, rs);
        if (cmpTemChave(s)) r.sobras = true;
        return s;
    };
    if (somenteTexto) {
        const long long n = numeroInicial(repeticao());
        // The record set is not moved, so each label shows the current record. A null `rs` still
        // fails in ReplaceTemplateFields as soon as there is a box to fill.
        for (long long i = 0; i < n; ++i) trabalho->AddLabel(cmpEtiqueta(caixas, fonte, substituir));
        return r;
    }
    if (!rs) throw rotulix::Erro::padrao(rotulix::ErroObjeto);
    rs->MoveFirst();
    while (!rs->Eof()) {
        // Read inside the loop, after the move, so the repeat may depend on the record now
        // current.
        const long long n = numeroInicial(repeticao());
        for (long long i = 0; i < n; ++i) trabalho->AddLabel(cmpEtiqueta(caixas, fonte, substituir));
        rs->MoveNext();
    }
    return r;
}

} // namespace orv::labels
