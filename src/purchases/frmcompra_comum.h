/*
 * Converts between the text the window's fields show and the numbers and dates its code works
 * with, and builds a grid layout from the recordset it is given. An absent date is carried as an
 * invalid QDate or an empty string, so callers need no separate flag for it. The column table
 * fixes order, caption and number format; the layout function walks that table first, then sweeps
 * the recordset for the fields left over. Nothing here keeps state between calls.
 */
#pragma once
// What the purchase-order window's sources share: its names, number and
// date helpers and the designed columns of its grids.
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "platform/ui/controles.h"

namespace orv::purchases::compra_janela {


inline const QString kNomeCompra = QStringLiteral("frmcompra");
inline const QString kArquivoLayout = QStringLiteral("PCOMPRA.grx");
inline const QString kRegistros = QStringLiteral("  Registro(s) ");
inline const QString kSelecionados = QStringLiteral("  Registro(s) Selecionado(s)");
inline constexpr int kAzul = 0x800000;       // &H800000

inline double numero_campo(const QString& t) {
    return texto::parseNumeroBr(t);
}

inline QString dois_decimais(double v) { return texto::formata(v, QStringLiteral("######0.00")); }

inline QDate data_da_caixa(const ui::MaskEdBox* m) { return m->vazio() ? QDate() : texto::le_data(m->text()); }

inline QString texto_data(const QVariant& v) {
    if (v.isNull()) return {};
    const QDate d = texto::le_data(v.toString());
    return d.isValid() ? texto::formata_data(d) : QString();
}

// The designed columns of both grids: field, caption, number format. The
// other fields of the row are hidden.
struct ColunaCompra {
    const char* campo;
    const char* titulo;
    const char* formato;
};
inline const ColunaCompra kColunas[] = {
    {"COMPRA", "Pedido", ""},          {"DATA", "Data", ""},
    {"COMPANHIA", "Companhia", ""},    {"PRODUTO", "Produto", ""},
    {"DESCRICAO", "Descrição", ""},    {"UNIDADE", "Unidade", ""},
    {"QTDE", "Qtde", "Standard"},      {"PRECO", "Custo", "Currency"},
    {"VALOR", "Valor", "Currency"},    {"IPI", "IPI", "Standard"},
    {"ICMS", "ICMS", "Standard"},      {"VALOR_C_IPI", "Valor c/ IPI", "Currency"},
    {"STATUS", "Status", ""},          {"DATA_ENTREGA", "Entrega", ""},
    {"QTDE_ENTREGUE", "Qtde Entr.", "Standard"}, {"NOTA", "Nota Fiscal", ""},
    {"VENDA", "Pedido de Venda", ""},  {"totalnota", "Total", "Currency"},
    {"OBSERVACAO", "Observação", ""},
};

// Must run on an open recordset: with a closed one both loops add nothing and the grid receives an
// empty column list.
inline void aplica_colunas(core::TDBGrid* grade, const db::Recordset& rs) {
    QList<core::ColunaGrade> colunas;
    QSet<QString> desenhadas;
    for (const ColunaCompra& c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        // A column the query does not return is skipped, so one table serves queries with
        // different fields.
        if (!rs.isOpen() || !rs.hasField(campo)) continue;
        colunas.append({campo, QString::fromUtf8(c.titulo), QString::fromLatin1(c.formato)});
        // Kept in upper case, as the sweep below compares, so a difference in case cannot list a
        // field twice.
        desenhadas.insert(campo.toUpper());
    }
    for (int i = 0; rs.isOpen() && i < rs.fieldCount(); ++i) {
        if (desenhadas.contains(rs.fieldInfo(i).name.toUpper())) continue;
        core::ColunaGrade oculta;
        oculta.campo = rs.fieldInfo(i).name;
        oculta.oculta = true;
        colunas.append(oculta);
    }
    grade->aplicaColunas(colunas);
}


} // namespace orv::purchases::compra_janela
