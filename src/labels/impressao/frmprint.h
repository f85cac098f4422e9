#pragma once
// The printing half of the engine: the print dialog frmPrint (printer, copies,
// collation, page range, odd or even pages), the printing-status window
// frmPrinterStatus with its stop button, and the record of the last run.
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/ui/form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace orv::labels {

class clsPrint;

// An up-down control that keeps the number of its buddy box in step.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* buddy, QWidget* parent);
    void setValue(int v);
    int value() const;
    int Max = 999;
    int Min = 0;
    void spin(int delta);
private:
    QLineEdit* m_buddy;
};

class frmPrint : public ui::Form {
    Q_OBJECT
public:
    frmPrint();
    void Form_Load() override;
    void Form_Unload() override;
    // Presets the controls from the job.
    void preset(const clsPrint& job);
    bool isPrint() const { return m_isPrint; }

    QComboBox* cboPrinters;
    QGroupBox* Frame2;
    QLabel* Label1_1;
    QLineEdit* txtCopies;
    UpDown* udCopies;
    QLabel* imgCollate;
    QCheckBox* chkCollate;
    QLabel* lblCollate;
    QGroupBox* Frame1;
    QRadioButton* optAll;
    QLabel* lblAll;
    QRadioButton* optPages;
    QLabel* lblPages;
    QLineEdit* txtFrom;
    UpDown* udFrom;
    QLabel* Label1_0;
    QLineEdit* txtTo;
    UpDown* udTo;
    QLabel* Label1_2;
    QComboBox* cboRange;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    // Picture keys of the printer entries ("pl" local, "pn" network), by position.
    QStringList printerPictures;

    void chkCollate_Click();
    void EnableRangeControls();
    void cmdPrint_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void HideAnimated();
    clsPrint* m_job = nullptr;
    bool m_isPrint = false;
};

class frmPrinterStatus : public ui::Form {
    Q_OBJECT
public:
    explicit frmPrinterStatus(clsPrint& job);
    void Form_Unload() override;
    QLabel* lblPrinter;
    QLabel* lblStatus0;
    QLabel* lblStatus1;
    QPushButton* cmdStop;
private:
    clsPrint& m_job;
};

// What the last printing run sent to the printer: one entry per printer
// document, with its pages, whether it was abandoned and the printer's copy
// count.
struct PrintedDocument {
    std::vector<int> pages;
    bool abandoned = false;
    int printerCopies = 1;
};
const std::vector<PrintedDocument>& lastPrintRun();

} // namespace orv::labels
