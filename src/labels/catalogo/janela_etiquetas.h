#pragma once
// What every window of the label library shares: the failure path of its
// event handlers and the modal show through the dialog service.
#include <QDialog>
#include <functional>

class QLabel;
class QTreeWidget;

namespace orv::labels {

// Runs one event handler: any failure sets the mouse pointer back, beeps and
// shows the failure's description under `titulo` with an OK button only.
void tratarEtiquetas(const std::function<void()>& handler, const QString& titulo = QStringLiteral("Error Message"));

// The busy pointer for the span of one step (set back on every path).
class CursorOcupadoEtiquetas {
public:
    CursorOcupadoEtiquetas();
    ~CursorOcupadoEtiquetas();
    CursorOcupadoEtiquetas(const CursorOcupadoEtiquetas&) = delete;
    CursorOcupadoEtiquetas& operator=(const CursorOcupadoEtiquetas&) = delete;
};
void cursorLivreEtiquetas();

// The base of the library's windows: Esc runs cancelar(); closing hides the
// window, so the modal show returns.
class JanelaEtiquetas : public QDialog {
    Q_OBJECT
public:
    explicit JanelaEtiquetas(const QString& nome, QWidget* parent = nullptr);
    // Shows the window modally through the dialog service.
    int mostrarModal();
    // Closes (hides) the window: the modal show returns.
    void fechar();

protected:
    virtual void cancelar() { fechar(); }
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The sortable column header of a list: a click on the sort column flips
// the order (the list starts sorted ascending on its first column, so the
// first click sorts descending), another column sorts ascending; nothing
// happens on an empty list.  The list stays sorted.
struct OrdemLista {
    int coluna = 0;
    Qt::SortOrder ordem = Qt::AscendingOrder;
    bool ordenada = false;
};
void ordenarLista(QTreeWidget* lista, int coluna, OrdemLista& ordem);

// A static caption for a layout.
QLabel* rotuloEtiquetas(QWidget* pai, const QString& texto, const QString& nome = {});

} // namespace orv::labels
