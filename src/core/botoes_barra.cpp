/*
 * Builds toolbars from captions and stores the step of each button as a dynamic property of its
 * QAction, from which acao_do_botao reads it back. The list made by botoes_por_legenda can go
 * straight to poe_botoes_barra, and define_acao_botao writes the same property for either origin
 * of button.
 */
#include "core/botoes_barra.h"
#include <QAction>
#include <QToolBar>
#include <utility>

namespace orv::core {

namespace {

const char* const kPropriedadeAcao = "orv_acao_barra";

} // namespace

AcaoBarra acao_da_legenda(const QString& legenda) {
    static const std::pair<QString, AcaoBarra> legendas[] = {
        {QStringLiteral("Incluir"), AcaoBarra::Incluir},
        {QStringLiteral("Alterar"), AcaoBarra::Alterar},
        {QStringLiteral("Gravar"), AcaoBarra::Gravar},
        {QStringLiteral("Excluir"), AcaoBarra::Excluir},
        {QStringLiteral("Retornar"), AcaoBarra::Retornar},
        {QStringLiteral("Filtrar"), AcaoBarra::Filtrar},
        {QStringLiteral("Relatório"), AcaoBarra::Relatorio},
        {QStringLiteral("Sair"), AcaoBarra::Sair},
        {QStringLiteral("Salvar Layout"), AcaoBarra::SalvarLayout},
        {QStringLiteral("Carregar Layout"), AcaoBarra::CarregarLayout},
        {QStringLiteral("Layout Padrão"), AcaoBarra::LayoutPadrao},
    };
    // The comparison is exact, accents and letter case included: "gravar" finds no entry and falls
    // through to Propria.
    for (const auto& [texto, acao] : legendas) {
        if (texto == legenda) return acao;
    }
    return AcaoBarra::Propria;
}

QList<BotaoBarra> botoes_por_legenda(const QStringList& legendas) {
    QList<BotaoBarra> botoes;
    botoes.reserve(legendas.size());
    for (const QString& l : legendas) botoes.append({l, acao_da_legenda(l)});
    return botoes;
}

void poe_botoes_barra(QToolBar* barra, const QList<BotaoBarra>& botoes, const std::function<void(int)>& clique) {
    for (int i = 0; i < botoes.size(); ++i) {
        // For "Incluir", "", "Sair" the clicks report 1 and 3, since the separator uses up
        // position 2.
        const int posicao = i + 1;
        if (botoes[i].legenda.isEmpty()) {
            barra->addSeparator();
            continue;
        }
        QAction* a = barra->addAction(botoes[i].legenda);
        define_acao_botao(a, botoes[i].acao);
        // clique is copied into the lambda because the reference may not outlive this call; barra
        // as context ends the connection with the toolbar.
        QObject::connect(a, &QAction::triggered, barra, [clique, posicao] { clique(posicao); });
    }
}

void define_acao_botao(QAction* botao, AcaoBarra acao) { botao->setProperty(kPropriedadeAcao, int(acao)); }

AcaoBarra acao_do_botao(const QAction* botao) {
    if (!botao || botao->isSeparator()) return AcaoBarra::Propria;
    const QVariant v = botao->property(kPropriedadeAcao);
    return v.isValid() ? AcaoBarra(v.toInt()) : AcaoBarra::Propria;
}

} // namespace orv::core
