#pragma once
// The print job of the label library (clsPrint): page set-up pushed to the
// current printer, printing choices, the element collections, the element
// queue, and the pages laid out for the device that is about to draw them.
//
// The setters refuse a value out of range with RotulixError 9 and leave the
// stored value unchanged. Setting Orientation or PageSize pushes the set-up
// to the printer (ApplyPageSetup) and stores the value only when the printer
// took it. Every measure is in millimetres.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "labels/regras/elementos.h"

namespace orv::labels {

// The printer as the job sees it: the process's current printer. Each
// operation may fail (answers false, or throws); the job turns failures into
// a false page set-up.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    virtual int orientation() const = 0;           // 1 portrait, 2 landscape
    virtual int paperSize() const = 0;             // Windows paper code, 256 user-defined
    virtual int copies() const = 0;
    virtual bool setOrientation(int orientation) = 0;
    virtual bool setPaperSize(int code) = 0;       // false: code refused
    virtual bool setUserSizeTwips(long widthTwips, long heightTwips) = 0;
    virtual double widthTwips() const = 0;         // page, in the current orientation
    virtual double heightTwips() const = 0;
    virtual double printableWidthMM() const = 0;   // printable area
    virtual double printableHeightMM() const = 0;
};

// Placed entries of one page, in the order of placing.
using PageEntries = std::vector<ElementRecord>;

class clsPrint {
public:
    // Reads orientation, paper and copies from the printer and runs the page
    // set-up. `printer` is not owned and must outlive the job.
    explicit clsPrint(PrinterPort& printer);
    ~clsPrint();
    clsPrint(const clsPrint&) = delete;
    clsPrint& operator=(const clsPrint&) = delete;

    // The element queue comes first: the collections write into it.
    clsQueue ElementQueue;
    clsTables Tables{&ElementQueue};
    clsLabels Labels{&ElementQueue};
    clsLabelsEx LabelsEx{&ElementQueue};
    clsLines Lines{&ElementQueue};
    clsImages Images{&ElementQueue};
    clsRectangles Rectangles{&ElementQueue};
    clsPoints Points{&ElementQueue};
    clsPageBreaks PageBreaks{&ElementQueue};
    clsRepeats Repeats;
    bool Collate = false;

    void setCopies(int Copies);            // 1 to 999
    void setFromPage(int FromPage);        // 0 to 999
    void setToPage(int ToPage);            // 0 to 999
    void setRange(int Range);              // 0 all, 1 odd, 2 even
    void setOrientation(int Orientation);  // 1 or 2
    void setPageSize(int PageSize);
    void setLeftMargin(float v);           // 0 to MaxMargin
    void setRightMargin(float v);
    void setTopMargin(float v);
    void setBottomMargin(float v);
    void setWidth(float v);                // > 0, stored only
    void setHeight(float v);

    int16_t Copies() const { return m_copies; }
    int16_t FromPage() const { return m_fromPage; }
    int16_t ToPage() const { return m_toPage; }
    int32_t Range() const { return m_range; }
    int32_t Orientation() const { return m_orientation; }
    int32_t PageSize() const { return m_pageSize; }
    float LeftMargin() const { return m_left; }
    float RightMargin() const { return m_right; }
    float TopMargin() const { return m_top; }
    float BottomMargin() const { return m_bottom; }
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    float PrintableWidth() const { return m_printableWidth; }
    float PrintableHeight() const { return m_printableHeight; }
    float MaxMargin() const { return m_maxMargin; }

    // A running print is asked to stop; the printing run reads and clears it.
    bool StopRequested = false;
    void KillDoc() { StopRequested = true; }
    bool ViewPaginateStatus = false;
    // The owner window last given to the preview or the print (opaque).
    void* Owner_hWnd = nullptr;

    // Pushes the set-up to the printer and refreshes width, height (unless
    // 256), printable area, MaxMargin and the margins above it. Never throws;
    // false when a step failed.
    bool ApplyPageSetup(int paperSize, int orientation);

    // -- Pagination (paginacao.cpp) --
    // Device scale: pixels per millimetre (horizontal) and per point (vertical).
    void SetDeviceScale(double dpiX, double dpiY);
    float PixelsPerMM = 0;
    float PixelsPerPoint = 0;
    // Lays the job out into pages. Raises error 18 for an empty job, and error
    // 9 for a table that cannot be cut into pages (column count below 1,
    // negative body height, no room on a fresh page). PageList keeps the
    // pages made so far when an error ends the run.
    void Paginate();
    void AddPage();
    int16_t PageCount() const { return m_pageCount; }
    float runningY() const { return m_y; }
    // PageList[p - 1] holds the entries of page p.
    std::vector<PageEntries> PageList;
    // Told at every page start while ViewPaginateStatus is true (the page
    // number), and with 0 at the end of the run.
    std::function<void(int)> paginateStatus;

    PrinterPort& printer() { return m_printer; }

private:
    void checkMargin(float v) const;
    void forcePage();
    void placeBox(float& first, float& second, bool absolute);
    void placeTable(const clsTableAttributes& t);
    template <class T, class Extra>
    void placeLabel(const T& l, Extra extra);

    PrinterPort& m_printer;
    int32_t m_orientation = 1;
    int32_t m_pageSize = 9;
    int16_t m_copies = 1;
    int16_t m_fromPage = 0, m_toPage = 0;
    int32_t m_range = 0;
    float m_height = 0, m_width = 0;
    float m_printableWidth = 0, m_printableHeight = 0;
    float m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    float m_maxMargin = 0;
    int16_t m_pageCount = 0;
    float m_y = 0;
    float m_bottomY = 0;     // page bottom of the current run
    float m_usable = 0;      // usable height of the current run
};

} // namespace orv::labels
