/*
 * Turns layout files, which are JSON with Portuguese keys, into Layout objects and back, and
 * builds the file paths from report names. loadLayout hands the bytes to parseLayout, which throws
 * ReportError at the first problem, so a caller gets a complete Layout or an exception. saveLayout
 * goes the other way through layoutText, a hand-made JSON writer that leaves out unset optional
 * item values. Both directions share the band and item name tables and rely on the same defaults,
 * so a key or default changed on one side must change on the other.
 */
#include "platform/report/layout.h"
#include "platform/texto/arquivotexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <utility>

#include "platform/report/datafiles.h"
#include "platform/report/document.h"

namespace orv::report {

// ---------------------------------------------------------------- model

const Band* Layout::band(BandKind k, int level) const {
    // The level counts only for group headers and footers; for the other kinds the first band of
    // that kind matches whatever level is asked for.
    for (const Band& b : bands)
        if (b.kind == k && (b.kind != BandKind::GroupHeader && b.kind != BandKind::GroupFooter ? true : b.level == level))
            return &b;
    // Null means the layout has no such band; parseLayout relies on this to detect repeated bands.
    return nullptr;
}

// Reuses the const search. Casting const away is valid because this overload runs only on a
// non-const Layout.
Band* Layout::band(BandKind k, int level) {
    return const_cast<Band*>(std::as_const(*this).band(k, level));
}

namespace {
// Sort key for the top-down place of a band. Group headers grow with the level and group footers
// shrink with it, so groups nest: header 1 (201), header 2 (202), detail (300), footer 2 (418),
// footer 1 (419).
int bandOrder(const Band& b) {
    switch (b.kind) {
    case BandKind::ReportHeader: return 0;
    case BandKind::PageHeader: return 100;
    case BandKind::GroupHeader: return 200 + b.level;
    case BandKind::Detail: return 300;
    case BandKind::GroupFooter: return 400 + (20 - b.level);
    case BandKind::PageFooter: return 500;
    case BandKind::ReportFooter: return 600;
    }
    return 0;
}
} // namespace

// Returns the existing band or inserts an empty one at its place in bandOrder. The reference
// points into the bands list, so it must not be kept across a later insertion or removal.
Band& Layout::ensureBand(BandKind k, int level) {
    if (Band* b = band(k, level)) return *b;
    Band nb;
    nb.kind = k;
    // Bands outside groups get level 0, whatever level the caller passed.
    nb.level = (k == BandKind::GroupHeader || k == BandKind::GroupFooter) ? level : 0;
    // Stops before the first band with a higher order. With header 1 (201) and detail (300)
    // present, a new header 2 (202) lands at position 1, between them.
    int pos = 0;
    while (pos < bands.size() && bandOrder(bands[pos]) <= bandOrder(nb)) ++pos;
    bands.insert(pos, nb);
    return bands[pos];
}

// The highest level in use, not the number of group bands: a layout whose only group band is a
// header of level 2 answers 2. Without groups it answers 0.
int Layout::groupLevels() const {
    int n = 0;
    for (const Band& b : bands)
        if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) n = std::max(n, b.level);
    return n;
}

QSizeF Layout::pageSizeMM() const {
    QSizeF s = pageSizeOf(pageSize).size(QPageSize::Millimeter);
    // The size from pageSizeOf is the upright one; landscape only swaps its width and height.
    if (landscape) s.transpose();
    return s;
}

// Width in millimetres left between the side margins, after the landscape swap: A4 with margins of
// 10 gives 190 upright and 277 in landscape.
double Layout::bodyWidth() const {
    return pageSizeMM().width() - margins.left() - margins.right();
}

namespace {
// The {CONJUNTO->Campo} placeholders of a rich text.
void placeholders(const QString& html, QStringList& out) {
    int p = 0;
    while ((p = html.indexOf(QLatin1Char('{'), p)) >= 0) {
        // A brace that is never closed ends the scan, and the names found before it are kept.
        const int e = html.indexOf(QLatin1Char('}'), p);
        if (e < 0) break;
        const QString n = html.mid(p + 1, e - p - 1);
        // Only names with "->" are data fields. A report text such as "{empresa}" is passed over
        // here, so it is not later looked up as a field.
        if (n.contains(QLatin1String("->"))) out << n;
        p = e + 1;
    }
}
} // namespace

// Gathers the field names the layout needs, sort fields first. Rich text counts twice over: the
// placeholders of its inline text and, when a folder is given, those of the file it names. A file
// that cannot be opened adds nothing and raises no error.
QStringList Layout::fieldNames(const QString& folder) const {
    QStringList out = sort;
    for (const Band& b : bands)
        for (const Item& it : b.items) {
            if ((it.kind == ItemKind::Field || it.kind == ItemKind::Sum) && !it.field.isEmpty()) out << it.field;
            if (it.kind == ItemKind::RichText) {
                placeholders(it.text, out);
                if (!it.file.isEmpty() && !folder.isEmpty()) {
                    QFile f(QDir(folder).filePath(it.file));
                    if (f.open(QIODevice::ReadOnly)) placeholders(QString::fromUtf8(f.readAll()), out);
                }
            }
        }
    // The first occurrence stays, so a sort field also printed by an item keeps its place at the
    // front.
    out.removeDuplicates();
    return out;
}

// ---------------------------------------------------------------- names

namespace {

struct KindName { BandKind k; const char* n; };
// These strings are the values of "tipo" in saved layouts, used for both reading and writing.
// Renaming one makes parseLayout refuse the existing files that carry the old name.
constexpr KindName kBandNames[] = {
    {BandKind::ReportHeader, "cabecalho_relatorio"}, {BandKind::PageHeader, "cabecalho_pagina"},
    {BandKind::GroupHeader, "cabecalho_grupo"},      {BandKind::Detail, "detalhe"},
    {BandKind::GroupFooter, "rodape_grupo"},         {BandKind::PageFooter, "rodape_pagina"},
    {BandKind::ReportFooter, "rodape_relatorio"}};

struct ItemName { ItemKind k; const char* n; };
// Item counterpart of the band table, with the same tie to saved files. A new ItemKind needs an
// entry here, or it would be written with an empty "tipo" that readItem rejects.
constexpr ItemName kItemNames[] = {
    {ItemKind::Text, "texto"},      {ItemKind::Field, "campo"},     {ItemKind::PageNumber, "pagina"},
    {ItemKind::Date, "data"},       {ItemKind::Count, "contagem"},  {ItemKind::Sum, "soma"},
    {ItemKind::Image, "imagem"},    {ItemKind::RichText, "texto_rico"}, {ItemKind::Line, "linha"},
    {ItemKind::Box, "caixa"}};

} // namespace

QString bandKindName(BandKind k) {
    for (const auto& e : kBandNames)
        if (e.k == k) return QString::fromLatin1(e.n);
    return {};
}

QString itemKindName(ItemKind k) {
    for (const auto& e : kItemNames)
        if (e.k == k) return QString::fromLatin1(e.n);
    return {};
}

// Caption in Portuguese for messages and display, apart from the file name of the kind;
// parseLayout uses it to tell which band is repeated.
QString bandCaption(const Band& b) {
    switch (b.kind) {
    case BandKind::ReportHeader: return QStringLiteral("Cabeçalho do relatório");
    case BandKind::PageHeader: return QStringLiteral("Cabeçalho da página");
    case BandKind::GroupHeader: return QStringLiteral("Cabeçalho do grupo %1").arg(b.level);
    case BandKind::Detail: return QStringLiteral("Detalhe");
    case BandKind::GroupFooter: return QStringLiteral("Rodapé do grupo %1").arg(b.level);
    case BandKind::PageFooter: return QStringLiteral("Rodapé da página");
    case BandKind::ReportFooter: return QStringLiteral("Rodapé do relatório");
    }
    return {};
}

// ---------------------------------------------------------------- reading

namespace {

// Common exit for malformed layouts. Being noreturn, it lets the checks below carry on without a
// return after a failed test.
[[noreturn]] void bad(const QString& what) {
    throw ReportError(QStringLiteral("Leiaute inválido: %1").arg(what));
}

// Anything but a JSON object gives a default FontSpec. An empty family or a size of 0 stands for
// "not given", which is how parseLayout knows to keep its own default.
FontSpec readFont(const QJsonValue& v) {
    FontSpec f;
    if (!v.isObject()) return f;
    const QJsonObject o = v.toObject();
    f.family = o.value(QStringLiteral("familia")).toString();
    f.size = o.value(QStringLiteral("tamanho")).toDouble(0);
    f.bold = o.value(QStringLiteral("negrito")).toBool(false);
    f.italic = o.value(QStringLiteral("italico")).toBool(false);
    f.underline = o.value(QStringLiteral("sublinhado")).toBool(false);
    return f;
}

Item readItem(const QJsonObject& o) {
    Item it;
    const QString tipo = o.value(QStringLiteral("tipo")).toString();
    bool found = false;
    for (const auto& e : kItemNames)
        if (tipo == QLatin1String(e.n)) { it.kind = e.k; found = true; }
    // An unknown type stops the whole load, so an item is not silently dropped from the layout.
    if (!found) bad(QStringLiteral("tipo de item desconhecido \"%1\"").arg(tipo));
    it.x = o.value(QStringLiteral("x")).toDouble(0);
    it.y = o.value(QStringLiteral("y")).toDouble(0);
    // Missing or non-numeric measures fall back to 40 by 5 at position 0,0.
    it.w = o.value(QStringLiteral("largura")).toDouble(40);
    it.h = o.value(QStringLiteral("altura")).toDouble(5);
    it.text = o.value(QStringLiteral("texto")).toString();
    it.field = o.value(QStringLiteral("campo")).toString();
    it.format = o.value(QStringLiteral("formato")).toString();
    it.file = o.value(QStringLiteral("arquivo")).toString();
    // -1 marks a level that was not given; itemPairs writes the key only from 0 up, so the mark
    // survives saving and loading.
    it.level = o.value(QStringLiteral("nivel")).toInt(-1);
    it.align = o.value(QStringLiteral("alinhamento")).toString();
    it.font = readFont(o.value(QStringLiteral("fonte")));
    it.border = o.value(QStringLiteral("borda")).toBool(false);
    it.wrap = o.value(QStringLiteral("quebra")).toBool(false);
    it.grow = o.value(QStringLiteral("cresce")).toBool(false);
    // Field and sum items have nothing to print without a field name, so they are refused while
    // the layout loads.
    if ((it.kind == ItemKind::Field || it.kind == ItemKind::Sum) && it.field.isEmpty())
        bad(QStringLiteral("item \"%1\" sem campo").arg(tipo));
    return it;
}

} // namespace

// Builds a Layout from JSON text, checking as it goes. Unknown keys are ignored; unknown types,
// page sizes and repeated bands are errors.
Layout parseLayout(const QByteArray& text) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        bad(QStringLiteral("o texto não é um leiaute (%1, posição %2)").arg(err.errorString()).arg(err.offset));
    const QJsonObject o = doc.object();
    if (!o.contains(QStringLiteral("versao"))) bad(QStringLiteral("falta a versão"));
    Layout l;
    // toInt answers 0 for text or a fraction, so "1" in quotes or 1.5 fails the next check as an
    // invalid version.
    l.versao = o.value(QStringLiteral("versao")).toInt(0);
    if (l.versao < 1) bad(QStringLiteral("versão inválida"));
    // A newer layout may hold keys this reader ignores, and layoutText would drop them on saving,
    // so it is refused instead of loaded in part.
    if (l.versao > kLayoutVersion)
        throw ReportError(QStringLiteral("O leiaute foi gravado por uma versão mais nova do programa (versão %1).").arg(l.versao));
    l.titulo = o.value(QStringLiteral("titulo")).toString();

    const QJsonObject pg = o.value(QStringLiteral("pagina")).toObject();
    // A missing size means A4, while an unknown name is an error. Portuguese and English names are
    // both accepted; saving writes the Portuguese one, so "Letter" comes back as "Carta".
    const QString tamanho = pg.value(QStringLiteral("tamanho")).toString(QStringLiteral("A4"));
    if (tamanho.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0) l.pageSize = QPageSize::A4;
    else if (tamanho.compare(QLatin1String("Carta"), Qt::CaseInsensitive) == 0 || tamanho.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0) l.pageSize = QPageSize::Letter;
    else if (tamanho.compare(QLatin1String("Oficio"), Qt::CaseInsensitive) == 0 || tamanho.compare(QLatin1String("Legal"), Qt::CaseInsensitive) == 0) l.pageSize = QPageSize::Legal;
    else if (tamanho.compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0) l.pageSize = QPageSize::A5;
    else if (tamanho.compare(QLatin1String("Bobina 80 mm"), Qt::CaseInsensitive) == 0) l.pageSize = kBobina80;
    else bad(QStringLiteral("tamanho de página \"%1\"").arg(tamanho));
    // Only the exact word "paisagem" turns the page; a missing or different value leaves it
    // upright.
    l.landscape = pg.value(QStringLiteral("orientacao")).toString() == QLatin1String("paisagem");
    const QJsonObject m = pg.value(QStringLiteral("margens")).toObject();
    // QMarginsF takes left, top, right, bottom in that order; each missing margin becomes 10.
    l.margins = QMarginsF(m.value(QStringLiteral("esquerda")).toDouble(10), m.value(QStringLiteral("topo")).toDouble(10),
                          m.value(QStringLiteral("direita")).toDouble(10), m.value(QStringLiteral("base")).toDouble(10));

    const FontSpec f = readFont(o.value(QStringLiteral("fonte")));
    // Family and size replace the defaults of Layout only when the file gives them, whereas bold
    // and italic are taken as read, false when missing.
    if (!f.family.isEmpty()) l.font.family = f.family;
    if (f.size > 0) l.font.size = f.size;
    l.font.bold = f.bold;
    l.font.italic = f.italic;
    l.twoPass = o.value(QStringLiteral("duas_passagens")).toBool(false);

    for (const QJsonValue& s : o.value(QStringLiteral("ordenacao")).toArray()) l.sort << s.toString();
    if (l.sort.size() > kMaxSortFields)
        throw ReportError(QStringLiteral("O leiaute tem mais de %1 campos de ordenação.").arg(kMaxSortFields));

    // Bands keep the order of the file here; they are not rearranged by bandOrder.
    for (const QJsonValue& bv : o.value(QStringLiteral("faixas")).toArray()) {
        const QJsonObject bo = bv.toObject();
        const QString tipo = bo.value(QStringLiteral("tipo")).toString();
        Band b;
        bool found = false;
        for (const auto& e : kBandNames)
            if (tipo == QLatin1String(e.n)) { b.kind = e.k; found = true; }
        if (!found) bad(QStringLiteral("tipo de faixa desconhecido \"%1\"").arg(tipo));
        b.height = bo.value(QStringLiteral("altura")).toDouble(5);
        b.newPage = bo.value(QStringLiteral("nova_pagina")).toBool(false);
        b.repeat = bo.value(QStringLiteral("repetir")).toBool(false);
        if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) {
            b.level = bo.value(QStringLiteral("nivel")).toInt(0);
            // A group band without "nivel" reads as 0 and is refused, since levels start at 1.
            if (b.level < 1 || b.level > kMaxSortFields) bad(QStringLiteral("nível de grupo %1").arg(b.level));
        }
        // Must come after the level is read: headers of levels 1 and 2 may stand together, but two
        // of level 1, or two detail bands, may not.
        if (l.band(b.kind, b.level)) bad(QStringLiteral("faixa repetida \"%1\"").arg(bandCaption(b)));
        for (const QJsonValue& iv : bo.value(QStringLiteral("itens")).toArray()) b.items.push_back(readItem(iv.toObject()));
        l.bands.push_back(b);
    }
    // Level n needs at least n sort fields. With one sort field, a group of level 2 is refused.
    // The sort list is already read at this point, and the bands are complete.
    if (l.groupLevels() > l.sort.size())
        bad(QStringLiteral("o grupo %1 não tem campo de ordenação").arg(l.groupLevels()));
    return l;
}

// An empty file is not a valid JSON text, so it throws as an invalid layout just as damaged
// content does.
Layout loadLayout(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Não foi possível abrir o leiaute %1: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    return parseLayout(f.readAll());
}

// ---------------------------------------------------------------- writing

namespace {

// A small ordered JSON writer: keys keep the order given, so that the file
// reads top-down (version, page, font, sort, bands; each item on one line).
using Pairs = std::vector<std::pair<QString, QJsonValue>>;

// QJsonDocument writes only arrays and objects, so the value is wrapped in an array and the
// brackets are cut off again: 12.5 becomes [12.5], then 12.5. Quoting and escaping of texts are
// thus left to Qt.
QString scalar(const QJsonValue& v) {
    QJsonArray a{v};
    QByteArray t = QJsonDocument(a).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(t.mid(1, t.size() - 2));
}

// Writes the pairs on one line in their given order. A nested object, such as an item's font, goes
// through the same function, but its keys come out in QJsonObject's own sorted order.
QString inlineObject(const Pairs& p) {
    QStringList parts;
    for (const auto& [k, v] : p) {
        if (v.isObject()) {
            Pairs sub;
            const QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) sub.emplace_back(it.key(), it.value());
            parts << scalar(k) + QStringLiteral(": ") + inlineObject(sub);
        } else {
            parts << scalar(k) + QStringLiteral(": ") + scalar(v);
        }
    }
    return QStringLiteral("{ ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" }");
}

// Holds only what differs from the readFont defaults, so an untouched font gives an empty object.
// With full set, "negrito" is written even when false.
QJsonObject fontObject(const FontSpec& f, bool full) {
    QJsonObject o;
    if (!f.family.isEmpty()) o.insert(QStringLiteral("familia"), f.family);
    if (f.size > 0) o.insert(QStringLiteral("tamanho"), f.size);
    if (f.bold || full) o.insert(QStringLiteral("negrito"), f.bold);
    if (f.italic) o.insert(QStringLiteral("italico"), true);
    if (f.underline) o.insert(QStringLiteral("sublinhado"), true);
    return o;
}

// Type, position and size are written for every item. The rest appears only when set, because
// readItem fills a missing key with the same empty, false or -1 value.
Pairs itemPairs(const Item& it) {
    Pairs p;
    p.emplace_back(QStringLiteral("tipo"), itemKindName(it.kind));
    p.emplace_back(QStringLiteral("x"), it.x);
    p.emplace_back(QStringLiteral("y"), it.y);
    p.emplace_back(QStringLiteral("largura"), it.w);
    p.emplace_back(QStringLiteral("altura"), it.h);
    if (!it.field.isEmpty()) p.emplace_back(QStringLiteral("campo"), it.field);
    if (!it.text.isEmpty()) p.emplace_back(QStringLiteral("texto"), it.text);
    if (!it.format.isEmpty()) p.emplace_back(QStringLiteral("formato"), it.format);
    if (!it.file.isEmpty()) p.emplace_back(QStringLiteral("arquivo"), it.file);
    if (it.level >= 0) p.emplace_back(QStringLiteral("nivel"), it.level);
    if (!it.align.isEmpty()) p.emplace_back(QStringLiteral("alinhamento"), it.align);
    const QJsonObject fo = fontObject(it.font, false);
    if (!fo.isEmpty()) p.emplace_back(QStringLiteral("fonte"), fo);
    if (it.border) p.emplace_back(QStringLiteral("borda"), true);
    if (it.wrap) p.emplace_back(QStringLiteral("quebra"), true);
    if (it.grow) p.emplace_back(QStringLiteral("cresce"), true);
    return p;
}

// Rounds to hundredths, so that measures from arithmetic do not fill the file with long fractions:
// 12.3456 becomes 12.35.
double mm(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

// Builds the text piece by piece, filling each piece before it is appended. A "%1" inside a title
// or a text is therefore not taken for a placeholder by a later arg.
QByteArray layoutText(const Layout& l) {
    QString s;
    s += QStringLiteral("{\n");
    // Writes the current version and not l.versao, so saving an older layout brings its version
    // number up to date.
    s += QStringLiteral("  \"versao\": %1,\n").arg(kLayoutVersion);
    s += QStringLiteral("  \"titulo\": %1,\n").arg(scalar(l.titulo));
    QString tamanho = QStringLiteral("A4");
    if (l.pageSize == QPageSize::Letter) tamanho = QStringLiteral("Carta");
    else if (l.pageSize == QPageSize::Legal) tamanho = QStringLiteral("Oficio");
    else if (l.pageSize == QPageSize::A5) tamanho = QStringLiteral("A5");
    else if (l.pageSize == kBobina80) tamanho = QStringLiteral("Bobina 80 mm");
    // Both values go in one arg call, which replaces them in a single pass; this line and the next
    // form one "pagina" object.
    s += QStringLiteral("  \"pagina\": { \"tamanho\": %1, \"orientacao\": %2,\n")
             .arg(scalar(tamanho), scalar(l.landscape ? QStringLiteral("paisagem") : QStringLiteral("retrato")));
    s += QStringLiteral("              \"margens\": { \"esquerda\": %1, \"topo\": %2, \"direita\": %3, \"base\": %4 } },\n")
             .arg(scalar(mm(l.margins.left())), scalar(mm(l.margins.top())), scalar(mm(l.margins.right())), scalar(mm(l.margins.bottom())));
    Pairs fp;
    const QJsonObject fo = fontObject(l.font, false);
    for (auto it = fo.begin(); it != fo.end(); ++it) fp.emplace_back(it.key(), it.value());
    s += QStringLiteral("  \"fonte\": %1,\n").arg(inlineObject(fp));
    s += QStringLiteral("  \"duas_passagens\": %1,\n").arg(l.twoPass ? QStringLiteral("true") : QStringLiteral("false"));
    QStringList sortItems;
    for (const QString& f : l.sort) sortItems << scalar(f);
    // Without sort fields this gives an empty "[]", which parseLayout reads back as an empty list.
    s += QStringLiteral("  \"ordenacao\": [%1],\n").arg(sortItems.isEmpty() ? QString() : QLatin1Char(' ') + sortItems.join(QStringLiteral(", ")) + QLatin1Char(' '));
    s += QStringLiteral("  \"faixas\": [");
    for (int bi = 0; bi < l.bands.size(); ++bi) {
        const Band& b = l.bands[bi];
        // The comma goes before each band except the first, since JSON allows none after the last.
        s += bi ? QStringLiteral(",\n") : QStringLiteral("\n");
        s += QStringLiteral("    { \"tipo\": %1").arg(scalar(bandKindName(b.kind)));
        if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) s += QStringLiteral(", \"nivel\": %1").arg(b.level);
        s += QStringLiteral(", \"altura\": %1").arg(scalar(mm(b.height)));
        if (b.newPage) s += QStringLiteral(", \"nova_pagina\": true");
        if (b.repeat) s += QStringLiteral(", \"repetir\": true");
        s += QStringLiteral(", \"itens\": [");
        for (int ii = 0; ii < b.items.size(); ++ii) {
            // Works on a copy, so the rounding reaches only the file and the caller's layout keeps
            // its exact measures.
            Item it = b.items[ii];
            it.x = mm(it.x); it.y = mm(it.y); it.w = mm(it.w); it.h = mm(it.h);
            s += ii ? QStringLiteral(",\n") : QStringLiteral("\n");
            s += QStringLiteral("        ") + inlineObject(itemPairs(it));
        }
        // An empty band closes on its own line; otherwise the bracket goes on a new line below the
        // items.
        s += b.items.isEmpty() ? QStringLiteral("] }") : QStringLiteral("\n      ] }");
    }
    s += l.bands.isEmpty() ? QStringLiteral("]\n") : QStringLiteral("\n  ]\n");
    s += QStringLiteral("}\n");
    return s.toUtf8();
}

// The full text is built in memory before grava_arquivo is called; a false answer from it becomes
// a ReportError with the path.
void saveLayout(const Layout& l, const QString& path) {
    if (!texto::grava_arquivo(path, layoutText(l)))
        throw ReportError(QStringLiteral("Não foi possível gravar o leiaute %1").arg(QDir::toNativeSeparators(path)));
}

// ---------------------------------------------------------------- file names

bool isSafeLayoutName(const QString& nome) {
    if (nome.trimmed().isEmpty()) return false;
    // Characters that Windows does not allow in file names. They include both slashes, so an
    // accepted name cannot lead into another folder.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    bool onlyDots = true;
    for (QChar c : nome) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c)) return false;
        if (c != QLatin1Char('.') && c != QLatin1Char(' ')) onlyDots = false;
    }
    // Names made only of dots and spaces, such as "..", are refused, as they can stand for a
    // folder or vanish when the system trims them.
    if (onlyDots) return false;
    // Counts UTF-8 bytes with the extension, because file systems such as ext4 limit a name to 255
    // bytes. That leaves 252 plain letters, or 126 when each is accented and takes two bytes.
    return (nome + QStringLiteral(".fp")).toUtf8().size() <= 255;
}

QString layoutFilePath(const QString& appDir, const QString& nome) {
    // The name is checked before any path is made from it.
    if (!isSafeLayoutName(nome))
        throw ReportError(QStringLiteral("O nome do relatório \"%1\" não pode ser usado como nome de arquivo.").arg(nome));
    // The lookup ignores case, so a layout stored as "VENDAS.FP" can be found under the name
    // "Vendas".
    const QString path = findFileNoCase(appDir, nome + QStringLiteral(".fp"));
    // The name has no separators, so the file lies in the program's folder;
    // checked once more on the resolved path.
    if (QFileInfo(path).absoluteDir() != QDir(appDir))
        throw ReportError(QStringLiteral("O nome do relatório \"%1\" não pode ser usado como nome de arquivo.").arg(nome));
    return path;
}

// Accepts a file name with or without the extension. "Vendas.FP" is cut to "Vendas" and
// layoutFilePath adds ".fp" again. Only one ending is cut, and a bare ".fp" leaves an empty name,
// which is refused there.
QString layoutFileFromName(const QString& appDir, const QString& fileName) {
    QString nome = fileName;
    if (nome.endsWith(QLatin1String(".fp"), Qt::CaseInsensitive)) nome.chop(3);
    return layoutFilePath(appDir, nome);
}

} // namespace orv::report
