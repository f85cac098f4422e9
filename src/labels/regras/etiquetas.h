/*
 * Holds one label definition as plain values in memory, and a catalogue that keeps such
 * definitions beside a list of product categories. Apart from the inch flag, the property setters
 * run guarda() before they store, while the identity and the system flag change only through SetID
 * and SetSystem. The catalogue's accessors answer from its two collections in memory; Load,
 * SaveLabel, salvar and DeleteLabel are the calls that take a connection.
 */
#pragma once
// Owner of the table Labels of the caller's database: the label definition
// (cLabel) and the label catalogue (cLabels).
#include "labels/regras/rotulix.h"

namespace orv::labels {

// cLabel.  SetID and SetSystem are the library's own setters.
class Etiqueta : public rotulix::_cLabel {
public:
    qint32 ID() const override { return m_id; }
    QString ProductCategory() const override { return m_categoria; }
    // guarda() comes before the assignment, so an exception from it would leave the old value in
    // place. The text setters also trim: " A4 " is kept as "A4".
    void setProductCategory(const QString& v) override { guarda(); m_categoria = v.trimmed(); }
    QString ProductNumber() const override { return m_numero; }
    void setProductNumber(const QString& v) override { guarda(); m_numero = v.trimmed(); }
    void setProductType(const QString& v) override { guarda(); m_tipo = v.trimmed(); }
    QString ProductType() const override { return m_tipo; }
    bool System() const override { return m_sistema; }
    float VerticalPitch() const override { return m_passoV; }
    void setVerticalPitch(float v) override { guarda(); m_passoV = v; }
    float HorizontalPitch() const override { return m_passoH; }
    void setHorizontalPitch(float v) override { guarda(); m_passoH = v; }
    // Stored without guarda() and cut to a whole number, so 1.9 reads back as 1 through
    // Polegada().
    void setPolegada(float v) override { m_polegada = qint16(v); }
    QString PageDescription() const override { return m_pagina; }
    void setPageDescription(const QString& v) override { guarda(); m_pagina = v.trimmed(); }
    float PageTopMargin() const override { return m_margemTopo; }
    void setPageTopMargin(float v) override { guarda(); m_margemTopo = v; }
    float PageSideMargin() const override { return m_margemLado; }
    void setPageSideMargin(float v) override { guarda(); m_margemLado = v; }
    float PageWidth() const override { return m_larguraPagina; }
    void setPageWidth(float v) override { guarda(); m_larguraPagina = v; }
    float PageHeight() const override { return m_alturaPagina; }
    void setPageHeight(float v) override { guarda(); m_alturaPagina = v; }
    float Width() const override { return m_largura; }
    float Polegada() const override { return m_polegada; }
    void setWidth(float v) override { guarda(); m_largura = v; }
    float Height() const override { return m_altura; }
    void setHeight(float v) override { guarda(); m_altura = v; }
    qint16 NumberAcross() const override { return m_colunas; }
    void setNumberAcross(qint16 v) override { guarda(); m_colunas = v; }
    qint16 NumberDown() const override { return m_linhas; }
    void setNumberDown(qint16 v) override { guarda(); m_linhas = v; }

    // Neither this nor SetSystem calls guarda(), so both work whatever state the label is in. They
    // are not overrides, so a caller needs an Etiqueta and not just the interface pointer.
    void SetID(qint32 id) { m_id = id; }
    void SetSystem(bool sistema) { m_sistema = sistema; }

private:
    // Being const, it can check the label but not change its fields. A new property setter has to
    // call it first to behave like the others.
    void guarda() const;
    qint32 m_id = 0;
    bool m_sistema = false;
    QString m_categoria, m_numero, m_tipo, m_pagina;
    // Plain floats that carry no unit of their own, so reader and writer must agree on one.
    float m_passoV = 0, m_passoH = 0, m_margemTopo = 0, m_margemLado = 0;
    float m_larguraPagina = 0, m_alturaPagina = 0, m_largura = 0, m_altura = 0;
    // A new label has 0 across and 0 down; contarEtiquetas refuses such a grid with ErroDivisao,
    // so both must be set before pages are counted.
    qint16 m_colunas = 0, m_linhas = 0, m_polegada = 0;
};

// cLabels.
class Catalogo : public rotulix::_cLabels {
public:
    Catalogo();
    void SaveLabel(rotulix::Conexao& DBConnection, const rotulix::LabelPtr& objLabel,
                   const QString& sSystemOverridePassword = {}) override;
    void DeleteLabel(rotulix::Conexao& DBConnection, const rotulix::LabelPtr& objLabel) override;
    QString FixQuote(const QString& sValue) const override;
    // Hands out the catalogue's own collection, not a copy: what a holder changes in it shows in
    // the catalogue too. Labels() does the same.
    std::shared_ptr<rotulix::Colecao<QString>> ProductCategories() const override { return m_categorias; }
    QString GetProductCategoryByIndex(qint32 lIndex) const override { return m_categorias->Item(lIndex); }
    qint32 ProductCategoryCount() const override { return m_categorias->Count(); }
    rotulix::LabelPtr GetLabelByProductNumber(const QString& sProductCategory,
                                              const QString& sProductNumber) const override;
    rotulix::LabelPtr GetLabelByID(qint32 lID) const override;
    rotulix::LabelPtr GetLabelByIndex(qint32 lIndex) const override { return m_etiquetas->Item(lIndex); }
    std::shared_ptr<rotulix::Colecao<rotulix::LabelPtr>> Labels() const override { return m_etiquetas; }
    void Load(rotulix::Conexao& DBConnection) override;
    qint32 LabelCount() const override { return m_etiquetas->Count(); }

    // SaveLabel answering whether the label was stored: false after the
    // blank-name refusal of a plain label, which shows its own message box.
    bool salvar(rotulix::Conexao& DBConnection, const rotulix::LabelPtr& objLabel,
                const QString& sSystemOverridePassword);

private:
    void BuildProductCategories();
    // The inline accessors dereference this pointer and m_categorias without a null check, so both
    // must point to a collection whenever an accessor can run, even when there are no labels.
    std::shared_ptr<rotulix::Colecao<rotulix::LabelPtr>> m_etiquetas;
    std::shared_ptr<rotulix::Colecao<QString>> m_categorias;
};

// Polegada of the row whose Id is `id`: true, false, or nullopt-as-true when
// the row or the column cannot be read (the windows then show inches).
bool unidadeEmPolegadas(rotulix::Conexao& DBConnection, qint32 id, bool* lido = nullptr);

// A yes/no value of the caller's database (-1, 1 or true are true).
bool lerSimNao(const QVariant& v);

} // namespace orv::labels
