#pragma once
// The toolbars of the register windows and of the document lists: text
// buttons, each carrying the step it runs. The steps both families share
// have one id (`AcaoBarra`); a window dispatches its toolbar on that id, and
// only buttons of its own (`Propria`) go by their position.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QToolBar;

namespace orv::core {

enum class AcaoBarra {
    Propria,        // a step of the window's own
    Incluir,
    Alterar,
    Gravar,
    Excluir,
    Retornar,       // back from the data frame to the list
    Filtrar,
    Relatorio,
    Sair,
    SalvarLayout,
    CarregarLayout,
    LayoutPadrao,
};

// One button: its caption (empty: a separator) and its step.
struct BotaoBarra {
    QString legenda;
    AcaoBarra acao = AcaoBarra::Propria;
};

// The shared step of a caption that means the same in every window
// ("Incluir", "Alterar", "Gravar", "Excluir", "Retornar", "Filtrar",
// "Relatório", "Sair", "Salvar Layout", "Carregar Layout", "Layout Padrão");
// any other caption is the window's own.
AcaoBarra acao_da_legenda(const QString& legenda);
QList<BotaoBarra> botoes_por_legenda(const QStringList& legendas);

// Adds the buttons to `barra`; a click on the button at `posicao` (1-based,
// separators counted) calls clique(posicao).
void poe_botoes_barra(QToolBar* barra, const QList<BotaoBarra>& botoes, const std::function<void(int)>& clique);

// Gives a button built elsewhere its step.
void define_acao_botao(QAction* botao, AcaoBarra acao);
// The step a button was built with (Propria for nullptr or a separator).
AcaoBarra acao_do_botao(const QAction* botao);

} // namespace orv::core
