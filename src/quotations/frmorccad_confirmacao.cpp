// "Confirmar" of the quotation editor: the quotation's boxes read into its
// confirmation, the rows written through quotations/regras and the messages
// of a confirmation refused (no lines, no longer pending, changed by another
// workstation since it was loaded for a change).
#include <QLabel>
#include <QStringList>
#include <QTime>
#include "core/avisos.h"
#include "core/erros.h"
#include "core/estado.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "quotations/frmorccad.h"
#include "quotations/regras/trabalho_orcamento.h"

namespace orv::quotations {

// Builds the message in three parts: the captions of the changed header fields with the values now
// stored, the word for the lines if they changed too, and an optional stamp of who saved last and
// when. confirma shows it when confirma_alteracao answers AlteradoEmOutraEstacao.
QString frmorccad::texto_orcamento_alterado(const QString& numero, const MudancaOrcamento& m) const {
    // Pairs each header column with the label beside its box, so the message uses the caption seen
    // on the screen. A conflicting column without a pair here is left out of the message, so a new
    // compared column needs its own entry.
    const std::pair<const char*, const QLabel*> rotulos[] = {
        {"COMPANHIA", rotCia},          {"origem_orcamento", rotOrigem},   {"observacao", rotObservacao},
        {"VENDEDOR", rotVendedor},      {"DESCONTO_TOTAL", rot_itxtdesconto}, {"prazo", rot_txtprazo},
        {"utilizacao", rot_txtutilizacao}, {"transportadora", rot_txttranspotadora}, {"CONDENTREGA", rot_txtentrega},
    };
    QStringList partes;
    // Fields are named in the order of m.cabecalho, not of the table. Column names match in any
    // letter case, and an empty stored value is shown as "vazio".
    for (const db::CampoEmConflito& k : m.cabecalho)
        for (const auto& [nome, rotulo] : rotulos)
            if (k.coluna.compare(QLatin1StringView(nome), Qt::CaseInsensitive) == 0)
                partes << QStringLiteral("\"%1\" (agora está gravado: %2)")
                              .arg(rotulo->text().trimmed(), k.gravado.isEmpty() ? QStringLiteral("vazio") : k.gravado);
    QString lista;
    // Singular and plural wording differ. With captions A, B and C, takeLast removes C first, the
    // join gives "A, B", and the result is "os campos A, B e C".
    if (partes.size() == 1) {
        lista = QStringLiteral("o campo ") + partes.front();
    } else if (partes.size() > 1) {
        const QString ultimo = partes.takeLast();
        lista = QStringLiteral("os campos ") + partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
    }
    // The " e " is added only after a field list; when just the lines changed, the text is "os
    // itens" alone.
    if (m.itens) lista += (lista.isEmpty() ? QString() : QStringLiteral(" e ")) + QStringLiteral("os itens");
    QString carimbo;
    // User and time are each optional. With both empty, carimbo stays empty and %2 vanishes from
    // the sentence.
    if (!m.usuario.isEmpty()) carimbo += QStringLiteral(" por ") + m.usuario;
    if (!m.quando.isEmpty()) carimbo += QStringLiteral(" em ") + m.quando;
    if (!carimbo.isEmpty()) carimbo = QStringLiteral(" (última gravação") + carimbo + QLatin1Char(')');
    // The three values go in through one arg call, so a percent sign inside a stored value is not
    // taken for a marker.
    return QStringLiteral("O orçamento %1 foi alterado em outra estação desde que foi aberto para alteração%2: %3. "
                          "Nada foi gravado e o que foi digitado continua na tela: confira e confirme de novo para "
                          "gravar o orçamento como está na tela.")
        .arg(numero.trimmed(), carimbo, lista);
}

// Runs from the question to the closing of the window. Every refusal or failure returns early,
// with the window open and its boxes untouched, so the user can correct and confirm again.
void frmorccad::confirma() {
    Sessao& s = g();
    if (linhas() == 0) {
        ui::MsgBox(QStringLiteral("Não há pedido à ser confirmado."), ui::vbInformation, s.titulo_sistema);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Confirmar esse Orçamento ?"), ui::vbYesNo | ui::vbInformation, s.titulo_sistema) !=
        ui::vbYes)
        return;
    ui::cursor_ocupado();
    // The boxes are handed over as text, with no conversion here. User and date come from the
    // session, while the time is read from the workstation clock.
    ConfirmacaoOrcamento p;
    p.orcamento = itxtpedido->text();
    p.companhia = icmbcompanhias->text();
    p.origem = iCmbOrigem->text();
    p.observacao = itxtobservacao->text();
    p.vendedor = cmbvendedor->text();
    p.data = Mskdata->text();
    p.margem = itxtdesconto->text();
    p.total = itxttotalmovimento->text();
    p.total_produtos = txttotalprodutos->text();
    p.total_servicos = txttotalservicos->text();
    p.prazo = txtprazo->text();
    p.utilizacao = txtutilizacao->text();
    p.transportadora = txttranspotadora->text();
    p.entrega = txtentrega->text();
    p.usuario = s.usuario_atual;
    p.hoje = s.data_hoje;
    p.hora = QTime::currentTime();
    ResultadoConfirmacao r;
    try {
        // Only the exact mode "Sim" replaces a stored quotation; a copy is written the same way as
        // a new one.
        if (m_modo != QLatin1String(kModoAlterar))
            r = confirma_orcamento(s.conexao, usuario_tabelas(), p);
        else if (m_tomado)
            r = confirma_alteracao(s.conexao, usuario_tabelas(), p, *m_tomado);
        else
            // The quotation had no line left to load when the change opened:
            // there is nothing it may replace.
            r = ResultadoConfirmacao::NaoPendente;
    } catch (const std::exception& e) {
        // The busy cursor is released on this path too, before the error is reported, because the
        // return skips the release below.
        ui::cursor_livre();
        core::reporta_erro(e, QStringLiteral("frmorccad.Confirmar"));
        return;
    }
    ui::cursor_livre();
    if (r == ResultadoConfirmacao::SemLinhas) {
        ui::MsgBox(QStringLiteral("Não há pedido à ser confirmado."), ui::vbInformation, s.titulo_sistema);
        return;
    }
    if (r == ResultadoConfirmacao::NaoPendente) {
        ui::MsgBox(QStringLiteral("O pedido já foi entregue/cancelado não pode ser alterado."), ui::vbExclamation,
                   s.titulo_sistema);
        return;
    }
    // m_tomado is dereferenced here without a check, so this result must come only from the branch
    // that tested it.
    if (r == ResultadoConfirmacao::AlteradoEmOutraEstacao) {
        // The lines and boxes stay as typed; a second "Confirmar" replaces
        // the quotation as stored now.
        ui::MsgBox(texto_orcamento_alterado(m_orcamento, m_tomado->mudanca), ui::vbOKOnly | ui::vbExclamation,
                   s.titulo_sistema);
        return;
    }
    // The confirmed quotation keeps its number: nothing goes back at unload.
    const QString numero_confirmado = itxtpedido->text().trimmed();
    // The number is copied before the box is cleared, because the notice to the other windows
    // below still needs it.
    itxtpedido->clear();
    m_reservado = 0;
    ui::aguarda(5);
    ui::processa_eventos();
    core::avisa(core::Assunto::Orcamentos, numero_confirmado);
    Unload();
}

} // namespace orv::quotations
