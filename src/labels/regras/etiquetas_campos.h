#pragma once
// Building a label job from the designed text: field tokens ("{" + a field's
// name + "}") replaced by the values of the caller's records, blank labels
// before the start cell, and the label and page counts of the design window.
#include "labels/regras/rotulix.h"

#include <functional>
#include <vector>

namespace orv::labels {

// The field's name, upper-cased and trimmed, ends in PHONE1 to PHONE4 / ZIP.
bool IsPhoneField(const QString& campo);
bool IsZipField(const QString& campo);

// The text of one field value for a label: Null empty; a date in its text
// form; a telephone or postal-code field as it is; anything else trimmed.
QString textoDoCampo(const QString& campo, const QVariant& valor);

// Replaces every token of a field of `rs` (found ignoring case) by the value
// of the current record, in passes over the fields that end when a pass
// changes nothing (or after a bounded number of passes), then removes what
// stands between a "{" and the first "}" after it.
QString ReplaceTemplateFields(const QString& texto, const rotulix::Registros* rs);

// Blank cells of the first sheet before the start cell.
int celulasAntes(long long linha, long long coluna, int across);

// The two counts of the design window.
struct ContagemEtiquetas {
    QString etiquetas;   // lblNumLabels
    long long paginas = 0;
};
ContagemEtiquetas contarEtiquetas(int across, int down, const QString& repeticao, long long registros,
                                  long long linha, long long coluna, bool somenteTexto);

// One text box of the design, in twips from the label's top left corner.
struct CaixaTexto {
    double left = 0, top = 0, width = 0, height = 0;
    QString texto;
};

struct TrabalhoMontado {
    rotulix::ReportPtr trabalho;
    bool sobras = false;   // braces left in some text after replacement
};

// The job: blank labels for the cells before (linha, coluna), then one label
// per record and repeat (or, text only, `repeticao` labels of the current
// record), each with one text per box.  `repeticao` is read again for every
// record.  The record set is walked from its first record to its end.
TrabalhoMontado montarTrabalho(const rotulix::LabelPtr& mestre, const rotulix::FontePtr& fonte,
                               const std::vector<CaixaTexto>& caixas, long long linha, long long coluna,
                               const std::function<QString()>& repeticao, rotulix::Registros* rs,
                               bool somenteTexto);

} // namespace orv::labels
