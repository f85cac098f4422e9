#pragma once
// The drive list and folder list of the backup and restore windows: the
// drive list offers the mounted volumes; the folder list shows the path from
// the root down to the current folder and the folders under it, and moves
// into a folder on a double click (or Enter).
#include <QComboBox>
#include <QListWidget>

namespace orv::ui {

class ListaUnidades : public QComboBox {
    Q_OBJECT
public:
    explicit ListaUnidades(QWidget* parent = nullptr);
    // The chosen drive's root folder.
    QString Drive() const { return currentData().toString(); }
    // Chooses the drive that holds `pasta`.
    void mostra_unidade_de(const QString& pasta);

signals:
    void Change();
};

class ListaPastas : public QListWidget {
    Q_OBJECT
public:
    explicit ListaPastas(QWidget* parent = nullptr);
    QString Path() const { return m_caminho; }
    // Moves to `pasta`; false (nothing changes) when it is no readable folder.
    bool setPath(const QString& pasta);

signals:
    void Change();

private:
    void preenche();
    QString m_caminho;
};

} // namespace orv::ui
