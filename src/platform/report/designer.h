#pragma once
// The layout designer: bands stacked as on the page, items placed by
// dragging or by their coordinates, and the properties of the item, the
// band, the page and the sort list. Data fields are chosen through FrmFile
// and FrmField from the definitions the report manager just prepared; on
// load the layout's fields are checked against them.
#include <QGraphicsRectItem>
#include <QSet>

#include "platform/report/datafiles.h"
#include "platform/report/layout.h"
#include "platform/ui/form.h"
#include "ui_designer.h"

class QAction;
class QComboBox;
class QGraphicsScene;
class QPushButton;
class QSpinBox;
class QToolBar;

namespace orv::report {

class Engine;
class DesignerRelatorio;

// An item on the design surface; dragging it moves the item in its band.
class ItemGrafico : public QGraphicsRectItem {
public:
    ItemGrafico(DesignerRelatorio* d, int band, int item, const QRectF& r, QGraphicsItem* parent);
    int band() const { return m_band; }
    int item() const { return m_item; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem* o, QWidget* w) override;
protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
private:
    DesignerRelatorio* m_d;
    int m_band;
    int m_item;
};

class DesignerRelatorio : public ui::Form, public Ui::FormDesignerRelatorio {
    Q_OBJECT
public:
    DesignerRelatorio(const QString& path, const DataSet& customer, const DataSet& sales);

    // Opens the designer modally on a layout file (a new layout when the file
    // does not exist yet). Answers false, with the reason in `erro`, when the
    // file cannot be read as a layout.
    static bool edita(const QString& path, const Engine& engine, QString* erro = nullptr);

    bool Form_QueryUnload() override;

    Layout& layout() { return m_layout; }
    QString caminho() const { return m_path; }
    bool alterado() const { return m_alterado; }
    // The layout's fields that the current data does not have.
    QStringList camposInexistentes() const;
    bool salvar();

    // Selection.
    int itemAtual() const { return m_item; }
    void selecionaFaixa(int band);
    void selecionaItem(int band, int item);

    // Structure.
    void adicionaFaixa(BandKind kind, int level = 0);
    void adicionaItem(ItemKind kind);
    void removeItem();
    void removeFaixa();

    // The toolbars (built in code): saving and the items; the bands.
    QToolBar* tlbDesigner;
    QToolBar* tlbFaixas;
    QAction* acSalvar;
    QAction* acRemoverItem;
    QAction* acRemoverFaixa;
    QComboBox* cmbFaixa;          // band kind to add
    QSpinBox* txtNivelFaixa;      // its group level
    QPushButton* cmdAdicionarFaixa;
    // The design surface, the property tabs (item, band, page, sort list)
    // and their fields are the form's.

    void acSalvar_Click();
    void cmdAdicionarFaixa_Click();
    void cmdCampo_Click();
    void cmdArquivo_Click();
    void cmdOrdAdicionar_Click();
    void cmdOrdRemover_Click();
    void cmdOrdSubir_Click();
    void cmdOrdDescer_Click();

    // Used by the design surface.
    void itemMovido(int band, int item, QPointF posMM);
    bool campoConhecido(const QString& nome) const;
    static constexpr double kEscala = 3.0;   // pixels per millimetre on the surface

private:
    void monta_barra();
    void redesenha();
    void mostraPropriedades();
    void aplicaItem();
    void aplicaFaixa();
    void aplicaPagina();
    void mostraPagina();
    void mostraOrdenacao();
    void marcaAlterado();
    Item* itemSelecionado();

    QString m_path;
    const DataSet& m_customer;
    const DataSet& m_sales;
    Layout m_layout;
    int m_band = -1;
    int m_item = -1;
    bool m_alterado = false;
    bool m_atualizando = false;
    QGraphicsScene* m_scene;
};

} // namespace orv::report
