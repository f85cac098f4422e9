#pragma once
// What the sales-order window's sources share: its names, toolbar and menu
// tables and the amount and date texts of its detail.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "sales/frmvenda.h"

class QGridLayout;
class QLabel;

namespace orv::sales::frmvenda_detalhe {


inline const QString kNomeVenda = QStringLiteral("frmvenda");
inline const QString kArquivoLayoutVenda = QStringLiteral("PVENDA.grx");
// The rows of the list read at a time (more than a maximised grid shows).
constexpr int kPaginaListaVenda = 100;
inline const QString kFormatoValorVenda = QStringLiteral("###,###,##0.00");

// Positions are given in twips; the screen has 15 twips a pixel.

// Cells of the detail frame's grid that hold a row of their own, where the
// entry side puts its buttons: the company and the description (their
// pickers beside them) and the line buttons under the line's amounts.
inline constexpr int kLinhaGradeCliente = 3, kColunaGradeCliente = 4;
inline constexpr int kLinhaGradeProduto = 7, kColunaGradeDescricao = 1;
inline constexpr int kLinhaGradeBotoes = 9, kColunaGradeBotoes = 4, kColunasGradeBotoes = 6;

// A caption over its box in the entry frame's grid (row `linha` * 2 and the
// one under it); a box spanning columns sits in a row of its own, where a
// picker button may go beside it. Answers the caption.
QLabel* poe_campo(QGridLayout* grade, QWidget* caixa, const QString& rotulo, int linha, int coluna,
                  int colunas = 1);
// Puts `botao` into the row of its own of the entry frame's cell (`linha`,
// `coluna`): at `posicao` in the row, or at its end.
void poe_na_celula(QGridLayout* grade, int linha, int coluna, QWidget* botao, int posicao = -1);
// A one-letter picker button as narrow as its letter lets it: the width
// goes to the box beside it.
void largura_de_seletor(QWidget* botao);
// Focus colours, the leave step `ao_sair` and Enter as Tab (through
// `janela`) for an entry field; `dono` owns the connections.
void liga_campo(QObject* dono, QWidget* janela, QWidget* campo, std::function<void()> ao_sair);
// Runs a handler's database work; an error is reported under the window's
// name (the busy cursor released) and the window stays usable.
void protegido(const std::function<void()>& passo);

// The list's current line, or nullptr (no line, or at either end).
db::Recordset* linha_da_lista(const frmvenda& w);
// A column of a list line; a column the query does not hold reads null,
// empty or zero.
inline QVariant coluna_valor(const db::Recordset& rs, const char* coluna) {
    const QString c = QString::fromLatin1(coluna);
    return rs.hasField(c) ? rs.value(c) : QVariant();
}
inline QString coluna_texto(const db::Recordset& rs, const char* coluna) {
    const QString c = QString::fromLatin1(coluna);
    return rs.hasField(c) ? rs.text(c) : QString();
}
inline double coluna_numero(const db::Recordset& rs, const char* coluna) {
    const QString c = QString::fromLatin1(coluna);
    return rs.hasField(c) ? rs.number(c) : 0.0;
}

// Windows colour numbers of the state caption.
inline constexpr int kAzulEscuro = 0x800000;

// The main toolbar: tooltip, kind ('b' button, 'd' drop-down, '-'
// separator) and whether it starts hidden.
struct PosicaoBarra {
    const char* dica;
    char tipo;
    bool oculto;
    const char* descricao;
};
inline const PosicaoBarra kBarraVenda[26] = {
    {"Incluir", 'b', false, nullptr},
    {"Alterar", 'd', false, nullptr},
    {"Cancelar", 'b', false, nullptr},
    {"Filtro", 'b', false, nullptr},
    {"Imprimir", 'b', false, nullptr},
    {"Detalhe", 'b', true, nullptr},
    {"", '-', false, nullptr},
    {"Entregar", 'b', false, nullptr},
    {"", '-', false, nullptr},
    {"Faturar - Nota Fiscal", 'b', false, nullptr},
    {"", '-', false, nullptr},
    {"Contas", 'd', false, nullptr},
    {"", '-', false, nullptr},
    {"SalvarLayout", 'b', false, "Salvar Layout"},
    {"Carregar Layout", 'b', false, "Carregar Layout"},
    {"LayoutPadrao", 'b', false, "Layout Padrão"},
    {"", '-', true, nullptr},
    {"Selecionar Item para Agrupar", 'b', true, nullptr},
    {"Agrupar", 'b', true, nullptr},
    {"Relatório Romaneio", 'b', true, nullptr},
    {"", '-', true, nullptr},
    {"Lista Produção", 'b', true, nullptr},
    {"", '-', false, nullptr},
    {"Selecionar Pedido", 'b', true, nullptr},
    {"", '-', true, nullptr},
    {"Sair", 'b', false, "Sair"},
};

// Which items of "Menu" each mode shows (list, entry, filter).
struct VisibilidadeMenu {
    QAction* frmvenda::*item;
    bool lista, entrada, filtro;
};
inline const VisibilidadeMenu kMenuPorModo[] = {
    {&frmvenda::mnnovo, true, true, false},        {&frmvenda::mnconfirmar, false, true, false},
    {&frmvenda::mnalterar, true, false, false},    {&frmvenda::mnexcluir, true, true, false},
    {&frmvenda::mnfiltar, true, false, true},      {&frmvenda::mnimprimir, true, false, false},
    {&frmvenda::mnnota, true, false, false},       {&frmvenda::mngerarcontas, true, false, false},
    {&frmvenda::mnvoltar, true, true, true},
};

// Menu item to toolbar command. `modo` Nenhum means any mode (the toolbars
// are not looked at); the rows of one item are tested in list, entry,
// filter order. Bar 0 opens the "Contas" drop-down.
struct ComandoItem {
    const char* item;
    frmvenda::Modo modo;
    int barra, posicao;
};
using M = frmvenda::Modo;
inline const ComandoItem kComandosMenu[] = {
    {"mnnovo", M::Lista, 1, frmvenda::BtIncluir},
    {"mnnovo", M::Entrada, 2, frmvenda::Bt2Proximo},
    {"mnconfirmar", M::Entrada, 2, frmvenda::Bt2Confirmar},
    {"mnalterar", M::Lista, 1, frmvenda::BtAlterar},
    {"mnexcluir", M::Lista, 1, frmvenda::BtCancelar},
    {"mnexcluir", M::Entrada, 2, frmvenda::Bt2ExcluirItem},
    {"mnpedisele", M::Nenhum, 1, frmvenda::BtSelecionarPedido},
    {"mnfiltar", M::Lista, 1, frmvenda::BtFiltro},
    {"mnfiltar", M::Filtro, 3, frmvenda::Bt3Confirmar},
    {"mnimprimir", M::Lista, 1, frmvenda::BtImprimir},
    {"mnnota", M::Lista, 1, frmvenda::BtFaturar},
    {"mngerarcontas", M::Lista, 0, frmvenda::BtContas},
    {"mnvoltar", M::Lista, 1, frmvenda::BtSair},
    {"mnvoltar", M::Entrada, 2, frmvenda::Bt2Voltar},
    {"mnvoltar", M::Filtro, 3, frmvenda::Bt3Cancelar},
    {"mnpadrao", M::Nenhum, 1, frmvenda::BtLayoutPadrao},
    {"mnsalvar", M::Nenhum, 1, frmvenda::BtSalvarLayout},
    {"mncarregar", M::Nenhum, 1, frmvenda::BtCarregarLayout},
};

// A stored date as the date boxes show it; empty for none.
inline QString venda_texto_data(const QVariant& v) {
    if (v.isNull()) return QString();
    const QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate() : texto::le_data(v.toString().left(10));
    return d.isValid() ? texto::formata_data(d) : QString();
}

} // namespace orv::sales::frmvenda_detalhe
