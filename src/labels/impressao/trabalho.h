#pragma once
// The print engine of the label library as the catalogue side reaches it:
// the one print job (PrintJob, replaced by NewPrintJob), the label sheet
// layout of a label report (PrintLabels) and its preview or printing
// (PrintOrPreview). cReport.Show is ShowLabelReport over the report's own
// surface (LabelReportSource).
//
// Errors reach the caller as RotulixError (number, description, source),
// unchanged: error 9 for a sheet the job refuses or a label/text index
// outside the report, 91 for a first text without a font or a report without
// a master label, 6 for 32767 labels or more, 18 when a preview is asked of
// a report without labels.
#include <QString>
#include <cstdint>
#include <optional>

#include "labels/regras/trabalho_impressao.h"

class QWidget;
class QPrinter;

namespace orv::labels {

// The label-sheet measures of a report's master label (cLabel), in inches.
struct LabelSheet {
    float PageWidth = 0;
    float PageHeight = 0;
    float PageSideMargin = 0;
    float PageTopMargin = 0;
    float HorizontalPitch = 0;
    float VerticalPitch = 0;
    int16_t NumberAcross = 0;
    int16_t NumberDown = 0;
};

// The font of a report text (the standard font object's members).
struct LabelTextFont {
    QString Name;
    float Size = 0;          // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
};

// A report label's text block: offsets in twips from the cell's top-left
// corner; no font when it was never set.
struct LabelText {
    int32_t LeftPos = 0;
    int32_t TopPos = 0;
    QString TextString;
    std::optional<LabelTextFont> TextFont;
};

// What the layout reads of a cReport; every value is asked again at each use.
class LabelReportSource {
public:
    virtual ~LabelReportSource() = default;
    // The master label's sheet; nullopt when no master label was set.
    virtual std::optional<LabelSheet> MasterLabel() const = 0;
    virtual int32_t LabelCount() const = 0;
    // GetLabelByIndex(lIndex).GetTextByIndex(tIndex), both 1-based; throws
    // RotulixError 9 ("Subscript out of range") outside the lists.
    virtual LabelText GetText(int32_t lIndex, int32_t tIndex) const = 0;
};

// NewPrintJob: releases the job and creates a fresh one on the current printer.
void NewPrintJob();
// The one job; throws RotulixError 91 before the first NewPrintJob.
clsPrint& PrintJob();

// The process's current printer for the label library: the system default,
// or a PDF printer (A4) when none is installed. Never null.
QPrinter& currentPrinter();

// The label sheet layout: a fresh job filled with one label per report label,
// cell by cell, a page break before each new sheet.
void PrintLabels(const LabelReportSource& report);
// Previews (PreviewDoc) or prints with the print dialog first (PrintDoc).
void PrintOrPreview(QWidget* owner, bool preview);
// cReport.Show: PrintLabels then PrintOrPreview; errors raised unchanged.
void ShowLabelReport(const LabelReportSource& report, QWidget* owner, bool preview);

// The job's preview and printing run.
void PreviewDoc(clsPrint& job, QWidget* owner, bool viewPaginateStatus);
void PrintDoc(clsPrint& job, QWidget* owner, bool showPrinterWindow);

} // namespace orv::labels
