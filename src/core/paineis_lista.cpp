#include "core/paineis_lista.h"
#include <QLabel>
#include <QString>
#include <QToolBar>
#include <QWidget>
#include "core/clstdbgrid.h"
#include "core/janela_documentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/ui/controles.h"

namespace orv::core {

void mostra_lista(const PaineisLista& p) {
    p.tlb->show();
    p.Tlb2->hide();
    p.FrameInclusao->setEnabled(false);
    p.FrameGrid->show();
    p.Frame4->hide();
}

void abre_filtro(const PaineisLista& p, QWidget* primeiro, bool a_frente) {
    p.tlb->hide();
    p.Tlb2->hide();
    p.Tlb3->show();
    p.FrmFiltro->show();
    if (a_frente) p.FrmFiltro->raise();
    primeiro->setFocus();
}

void fecha_filtro(const PaineisLista& p) {
    p.FrmFiltro->hide();
    p.tlb->show();
    p.Tlb3->hide();
}

void libera_paineis(const PaineisLista& p) {
    p.Frame4->setEnabled(true);
    p.FrameGrid->setEnabled(true);
    for (QToolBar* t : {p.tlb, p.Tlb2, p.Tlb3}) t->setEnabled(true);
    p.FrameInclusao->setEnabled(false);
}

void carrega_layout(TDBGrid* grade, const QString& arquivo, const QString& nome) {
    try {
        grade->setLayoutFileName(arquivo);
        grade->setLayoutName(nome);
        grade->LoadLayout();
    } catch (...) {
        // The grid keeps its look until such a layout is saved.
    }
}

void botao_layout(BotaoLayout b, clsTDBGrid* lista, TDBGrid* trabalho, const QString& arquivo) {
    clsTDBGrid::botao_layout(lista, int(b), int(BotaoLayout::Salvar), int(BotaoLayout::Carregar),
                             int(BotaoLayout::Padrao));
    if (trabalho)
        carrega_layout(trabalho, arquivo,
                       b == BotaoLayout::Padrao ? QStringLiteral("lconP") : QStringLiteral("lconF"));
}

void mostra_situacao(QLabel* rotulo, const QString& status, const QString& concluido) {
    JanelaDocumentos::mostra_situacao(rotulo, status, concluido);
}

QString texto_registros(const db::Recordset& lista, bool filtro_ativo) {
    return QString::number(lista.isOpen() ? lista.RecordCount() : 0) +
           (filtro_ativo ? QStringLiteral("  Registro(s) - Filtro Ativo") : QStringLiteral("  Registro(s)"));
}

} // namespace orv::core
