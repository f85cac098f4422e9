#pragma once
// The preview window of a laid-out report: page through, zoom, print, and
// save as PDF. Shown modally by whoever ran the report:
//     VisualizarRelatorio::mostra(doc, titulo);
#include <QImage>
#include <QWidget>

#include "platform/report/document.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace orv::report {

class PaginaView : public QWidget {
    Q_OBJECT
public:
    explicit PaginaView(QWidget* parent = nullptr);
    void setPage(const Document* d, int page, double zoom);
    QSize sizeHint() const override;
protected:
    void paintEvent(QPaintEvent*) override;
private:
    const Document* m_doc = nullptr;
    int m_page = 0;
    double m_zoom = 1;
    QImage m_image;
};

class VisualizarRelatorio : public ui::Form {
    Q_OBJECT
public:
    explicit VisualizarRelatorio(Document doc, QWidget* parent = nullptr);

    // Shows the document modally and returns when the window is closed.
    static void mostra(const Document& doc, const QString& titulo = {});

    const Document& document() const { return m_doc; }
    double zoom() const { return m_zoom; }

    QPushButton* cmdPrimeira;
    QPushButton* cmdAnterior;
    QPushButton* cmdProxima;
    QPushButton* cmdUltima;
    QLabel* lblPagina;
    QComboBox* cmbZoom;
    QPushButton* cmdImprimir;
    QPushButton* cmdSalvarPdf;
    QPushButton* cmdFechar;

    void cmdPrimeira_Click();
    void cmdAnterior_Click();
    void cmdProxima_Click();
    void cmdUltima_Click();
    void cmbZoom_Change();
    void cmdImprimir_Click();
    void cmdSalvarPdf_Click();
    void cmdFechar_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void mostraPagina(int page);
    double zoomLargura() const;

    Document m_doc;
    int m_page = 0;
    double m_zoom = 1;
    QScrollArea* m_scroll;
    PaginaView* m_view;
};

} // namespace orv::report
