#pragma once
// The label print job model: cReport, cReportLabel, cReportLabelText.  They
// hold data only; cReport.Show hands the job to the output the library has
// installed (the print engine's layout, preview and printing run).
#include "labels/regras/rotulix.h"

#include <functional>

namespace orv::labels {

class TextoEtiquetaTrabalho : public rotulix::_cReportLabelText {
public:
    void setHeightValue(qint32 v) override { m_altura = v; }
    qint32 HeightValue() const override { return m_altura; }
    void setLeftPos(qint32 v) override { m_esquerda = v; }
    qint32 LeftPos() const override { return m_esquerda; }
    void setTextFont(const rotulix::FontePtr& v) override { m_fonte = v; }
    rotulix::FontePtr TextFont() const override { return m_fonte; }
    void setTextString(const QString& v) override { m_texto = v; }
    QString TextString() const override { return m_texto; }
    void setTopPos(qint32 v) override { m_topo = v; }
    qint32 TopPos() const override { return m_topo; }
    void setWidthValue(qint32 v) override { m_largura = v; }
    qint32 WidthValue() const override { return m_largura; }

private:
    qint32 m_altura = 0, m_esquerda = 0, m_topo = 0, m_largura = 0;
    rotulix::FontePtr m_fonte;
    QString m_texto;
};

class EtiquetaTrabalho : public rotulix::_cReportLabel {
public:
    void AddText(const rotulix::ReportLabelTextPtr& t) override { m_textos.Add(t); }
    rotulix::ReportLabelTextPtr GetTextByIndex(qint32 lIndex) const override { return m_textos.Item(lIndex); }
    QVariant TextCount() const override { return QVariant(qint32(m_textos.Count())); }

private:
    rotulix::Colecao<rotulix::ReportLabelTextPtr> m_textos;
};

// The output of a job: lays it out and previews or prints it.
using SaidaDoTrabalho = std::function<void(rotulix::_cReport& trabalho, QWidget* dono, bool preview)>;
void setSaidaDoTrabalho(SaidaDoTrabalho saida);

class Trabalho : public rotulix::_cReport {
public:
    void AddLabel(const rotulix::ReportLabelPtr& l) override { m_etiquetas.Add(l); }
    rotulix::ReportLabelPtr GetLabelByIndex(qint32 lIndex) const override { return m_etiquetas.Item(lIndex); }
    qint32 LabelCount() const override { return m_etiquetas.Count(); }
    void setMasterLabel(const rotulix::LabelPtr& v) override { m_mestre = v; }
    rotulix::LabelPtr MasterLabel() const override { return m_mestre; }
    // Fails with the library's refusal when no output is installed.
    void Show(QWidget*& OwnerHwnd, bool bPreview) override;
    void setStartingColumn(qint32 v) override { m_coluna = v; }
    qint32 StartingColumn() const override { return m_coluna; }
    void setStartingRow(qint32 v) override { m_linha = v; }
    qint32 StartingRow() const override { return m_linha; }

private:
    rotulix::Colecao<rotulix::ReportLabelPtr> m_etiquetas;
    rotulix::LabelPtr m_mestre;
    qint32 m_coluna = 1, m_linha = 1;
};

} // namespace orv::labels
