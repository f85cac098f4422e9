/*
 * Gives the register windows their shared field behaviour: refilled and resized lists, toolbar
 * buttons switched by mode, and fields wired for focus and Enter. The wiring rests on ui::Eventos,
 * which turns a control's focus and key events into signals.
 */
#include "registers/campos_janela.h"
#include <QAction>
#include <QComboBox>
#include <QToolBar>
#include "core/botoes_barra.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/medidas_tela.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"

namespace orv::registers {

void poe_itens(ui::FlatCombo* c, const QStringList& itens, bool vazio_primeiro) {
    // Clearing and refilling can change the shown text, so it is saved first and put back last.
    const QString texto = c->text();
    c->clear();
    if (vazio_primeiro) c->addItem(QString());
    c->addItems(itens);
    c->setText(texto);
}

void largura_dos_itens(ui::FlatCombo* c) {
    QString maior;
    const QFontMetrics fm = c->fontMetrics();
    // Widths are compared in pixels, not characters, so "MMM" can beat "iiiii"; a list with only
    // empty items is not resized.
    for (int i = 0; i < c->count(); ++i)
        if (fm.horizontalAdvance(c->itemText(i)) > fm.horizontalAdvance(maior)) maior = c->itemText(i);
    if (!maior.isEmpty()) core::largura_para(c, maior);
}

void listas_estreitas(std::initializer_list<ui::FlatCombo*> listas) {
    for (ui::FlatCombo* c : listas) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(6);
    }
}

void poe_botoes(QToolBar* barra, const QStringList& legendas, const std::function<void(int)>& clique) {
    core::poe_botoes_barra(barra, core::botoes_por_legenda(legendas), clique);
}

void habilita_barra_cadastro(const QToolBar* barra, bool navegando, bool lista_vazia) {
    using core::AcaoBarra;
    for (QAction* a : barra->actions()) {
        switch (core::acao_do_botao(a)) {
        case AcaoBarra::Incluir:
        case AcaoBarra::Filtrar: a->setEnabled(navegando); break;
        case AcaoBarra::Alterar:
        case AcaoBarra::Excluir: a->setEnabled(navegando && !lista_vazia); break;
        case AcaoBarra::Gravar:
        case AcaoBarra::Retornar: a->setEnabled(!navegando); break;
        // These steps keep the enabled state they had, whatever the mode.
        case AcaoBarra::Propria:
        case AcaoBarra::Relatorio:
        case AcaoBarra::Sair:
        case AcaoBarra::SalvarLayout:
        case AcaoBarra::CarregarLayout:
        case AcaoBarra::LayoutPadrao: break;
        }
    }
}

void liga_foco(QWidget* janela, QWidget* campo, bool numerico, EnterCampo enter) {
    // The numeric flag is handed over only on leaving; on entering the last argument is empty.
    const QString flag = numerico ? QStringLiteral("Sim") : QString();
    auto* ev = ui::Eventos::de(campo);
    QObject::connect(ev, &ui::Eventos::GotFocus, janela,
                     [campo] { core::campotext(campo, QStringLiteral("Sim"), QString()); });
    QObject::connect(ev, &ui::Eventos::LostFocus, janela,
                     [campo, flag] { core::campotext(campo, QString(), flag); });
    // Focus is already wired here, so a field with Nada still gets both campotext calls.
    if (enter == EnterCampo::Nada) return;
    QObject::connect(ev, &ui::Eventos::KeyPress, janela, [janela, enter](int& k) {
        if (k != 13) return;
        // The key comes by reference: zeroing it is what drops the Enter.
        if (enter == EnterCampo::Tab) k = 0;
        ui::envia_tab(janela);
    });
}

} // namespace orv::registers
