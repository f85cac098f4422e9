/*
 * Holds what the label windows share: the failure path of their event handlers, the busy pointer,
 * closing and list sorting. A handler runs inside tratarEtiquetas, which turns an exception into a
 * message box so that it does not leave the event handler. Esc and the close box both arrive at
 * reject, which runs the window's own cancelar under that same protection.
 */
#include "labels/catalogo/janela_etiquetas.h"

#include "labels/regras/rotulix.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>

namespace orv::labels {

// Override cursors form a stack, so one restore may not be enough: the loop pops until the normal
// pointer is back.
void cursorLivreEtiquetas() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

CursorOcupadoEtiquetas::CursorOcupadoEtiquetas() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CursorOcupadoEtiquetas::~CursorOcupadoEtiquetas() { QApplication::restoreOverrideCursor(); }

void tratarEtiquetas(const std::function<void()>& handler, const QString& titulo) {
    QString texto;
    try {
        handler();
        return;
    } catch (const rotulix::Erro& e) {
        texto = e.descricao();
    } catch (const std::exception& e) {
        texto = QString::fromUtf8(e.what());
    }
    // The pointer is reset before the message opens, or the user would answer it under a wait
    // cursor left by the failed handler.
    cursorLivreEtiquetas();
    QApplication::beep();
    ui::MsgBox(texto, ui::vbOKOnly, titulo);
}

JanelaEtiquetas::JanelaEtiquetas(const QString& nome, QWidget* parent) : QDialog(parent) {
    setObjectName(nome);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
}

int JanelaEtiquetas::mostrarModal() { return ui::dialogs().showModal(this); }

void JanelaEtiquetas::fechar() {
    // Calls done and not reject: reject is overridden to run cancelar, which by default comes back
    // here and would recurse.
    if (isVisible()) done(QDialog::Rejected);
    hide();
}

void JanelaEtiquetas::reject() {
    // Esc and the close box: as the window's cancel.
    tratarEtiquetas([this] { cancelar(); });
}

void JanelaEtiquetas::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ordenarLista(QTreeWidget* lista, int coluna, OrdemLista& o) {
    if (lista->topLevelItemCount() == 0) return;
    if (coluna == o.coluna) {
        // Clicks on columns 0, 0, 2, 2 of a fresh list sort descending, ascending, ascending,
        // descending.
        o.ordem = (!o.ordenada || o.ordem == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        o.coluna = coluna;
        o.ordem = Qt::AscendingOrder;
    }
    o.ordenada = true;
    lista->sortItems(o.coluna, o.ordem);
}

QLabel* rotuloEtiquetas(QWidget* pai, const QString& texto, const QString& nome) {
    auto* l = new QLabel(texto, pai);
    if (!nome.isEmpty()) l->setObjectName(nome);
    return l;
}

} // namespace orv::labels
