#pragma once
// frmcopia: the progress window.  It hosts the zip and unzip controls and the
// two status lines (item and overall), turns the controls' events into the
// status lines and the translated messages, and carries the Cancel button.
// One instance, loaded by the runs and unloaded at their end.
#include "controles.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kastrel {

// A status line: a percentage bar with a text over it.
class StatusControl : public QWidget {
    Q_OBJECT
public:
    explicit StatusControl(QWidget* parent);
    qint32 StatusPercent() const { return m_percent; }
    void setStatusPercent(qint32 p);
    QString StatusText() const { return m_text; }
    void setStatusText(const QString& t);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qint32 m_percent = 0;
    QString m_text;
};

class frmcopia : public QWidget {
    Q_OBJECT
public:
    // The window, loaded when it is not (loading reads the settings).
    static frmcopia& carrega();
    // Unloads the window.
    static void descarrega();

    StatusControl* dstatocx1; // the item line
    StatusControl* dstatocx2; // the overall line
    QPushButton* CmdCancela;
    QLineEdit* txtnome;
    QLineEdit* txttotalitem;
    QLineEdit* txttotalinfo;
    ZipControl dzocx11;
    UnzipControl duzocx11;

    // The archive listing of the archive named in txtnome: counts its items
    // into txttotalitem and writes the summary; false when it cannot.
    bool ListaArquivoZip();
    // Line 2 is the overall line, any other the item line.
    void MostraStatus(int linha, qint32 percent, const QString& texto);
    void LimpaStatusItem();
    void LimpaStatusGeral();
    void GuardaStatus();
    void RestauraStatus();
    void LimpaZip();
    void LimpaUnzip();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    frmcopia();
    void statusEvento(StatusControl* linha, const QString& texto, qint32 percent, qint32& cancel);
    void CmdCancela_Click();
};

} // namespace kastrel
