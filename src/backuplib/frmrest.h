#pragma once
// frmrest: where a backup is written (copy mode) or read from (restore
// mode).  Opened by Form_Copia and Form_Restaura with their pending request;
// "Confirmar" runs Compactar or Restaurar on a new object, and the window
// stays open for further runs until "Retornar".
//
// The destination is any folder (a mounted removable disk included): typed
// in txtcaminho or chosen in the folder browser framedir, whose Drive1 lists
// the mounted volumes.
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace kastrel {

class frmrest : public QWidget {
    Q_OBJECT
public:
    // Shows the window without waiting (loading it when it is not open).
    static void mostra();

    QPushButton* cmdprocurar;
    QLineEdit* txtcaminho;
    QPushButton* cmdconfirmar;
    QPushButton* cmdretornar;
    QGroupBox* framedir;
    QComboBox* Drive1;
    QTreeView* Dir1;
    QPushButton* cmdok;
    QPushButton* cmdret_dir;

    // The folder the browser points at.
    QString pastaAtual() const;

    void cmdprocurar_Click();
    void Drive1_Change();
    void cmdok_Click();
    void cmdret_dir_Click();
    void cmdconfirmar_Click();
    void cmdretornar_Click();

private:
    frmrest();
    void apontaPasta(const QString& pasta);
    // The folder browser in place of the path page, or back.
    void mostraPastas(bool sim);
    QWidget* m_caminho;
    QFileSystemModel* m_modelo;
    QString m_volume; // root of the volume Dir1 shows
};

} // namespace kastrel
