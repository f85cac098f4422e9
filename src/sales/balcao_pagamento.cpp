/*
 * Carries a counter sale from its payment panel to installments, receipt, fiscal coupon and
 * closing, without owning a window. The closing goes through fecha_venda_janela_balcao: check,
 * coupon, then the posting, with MarcasBalcao remembering between clicks which sale already has
 * its coupon or its installments. The caller holds a FechamentoEmCursoBalcao around that call so
 * that two closings do not overlap. Failures are shown to the user here and come back as plain
 * results.
 */
#include "sales/balcao_pagamento.h"

#include <stdexcept>
#include "core/erros.h"
#include "core/estado.h"
#include "finance/abre_prestacao.h"
#include "finance/regras/cartoes.h"
#include "fiscal/frmimprimircupom.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "reports/relatorio_direto.h"

namespace orv::sales {

namespace balcao_pagamento_detalhe {
// The program's own date goes first; the computer's date is used only when that one is not valid.
QDate hoje_pagamento_balcao() { return g().data_hoje.isValid() ? g().data_hoje : QDate::currentDate(); }
// A text that is no number gives 0, so a caller cannot tell it from a typed zero.
double numero_pagamento_balcao(const QString& t) {
    bool ok = false;
    const double v = texto::parseNumeroBr(t, &ok);
    return ok ? v : 0;
}
} // namespace balcao_pagamento_detalhe

using namespace balcao_pagamento_detalhe;

void carrega_cartoes_balcao(ui::FlatCombo* debito, ui::FlatCombo* credito, const QString& origem) {
    for (const auto& [cb, tipo] : {std::pair{debito, QStringLiteral("Débito")}, std::pair{credito, QStringLiteral("Crédito")}}) {
        // Kept before clear() and put back after the list is filled or its reading has failed, so
        // a failed read does not cost the user the chosen card. The two boxes are tried
        // separately: an error in the first does not stop the second.
        const QString escolhido = cb->text();
        cb->clear();
        try {
            cb->addItems(finance::nomes_cartoes_tipo(g().conexao, tipo));
        } catch (const std::exception& e) {
            core::reporta_erro(e, origem);
        }
        cb->setText(escolhido);
    }
}

// Walks the grid's own record set, not a copy, and leaves it past the last row; code that needs a
// current line afterwards has to position it again. A record set that is not open gives an empty
// list.
std::vector<fiscal::LinhaCupom> linhas_cupom_balcao(db::RecordsetModel* linhas) {
    std::vector<fiscal::LinhaCupom> r;
    try {
        linhas->Refresh();
    } catch (const std::exception& e) {
        core::reporta_erro(e, QStringLiteral("linhas_cupom_balcao"));
    }
    db::Recordset& rs = linhas->recordset();
    if (!rs.isOpen()) return r;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        r.push_back({rs.value(QStringLiteral("PRODUTO")), rs.value(QStringLiteral("DESCRICAO")),
                     rs.value(QStringLiteral("QTDE")), rs.value(QStringLiteral("PRECO"))});
    return r;
}

bool gera_prestacoes_balcao(const PrestacaoBalcao& p) {
    // Only a card sale hands a card over: the installments of another kind
    // carry no card discount.
    const QString cartao = cartao_balcao(p.forma) ? p.cartao : QString();
    {
        const QString hoje = texto::formata_data(hoje_pagamento_balcao());
        // A due date that is empty or unreadable is not refused: the installments then fall due
        // today, the same day as the issue date.
        const QDate venc = texto::le_data(p.vencimento.trimmed());
        finance::CamposPrestacao c;
        c.pedido = p.pedido;
        c.companhia = p.companhia;
        c.origem = p.origem;
        c.valor = p.total;
        c.emissao = hoje;
        c.vencimento = venc.isValid() ? texto::formata_data(venc) : hoje;
        c.documento = documento_prestacao_balcao(p.forma);
        return finance::mostra_prestacao_balcao(c, cartao);
    }
}

// The payment must be written before the report runs, since the report's query reads the same
// sale's lines. Both caught failures answer true, so that the print button comes back for another
// try; a missing layout or a run already shown answers false.
bool imprime_recibo_balcao(const QString& tela, const QString& caixa_atual, const PagamentoRecibo& p) {
    QString consulta;
    try {
        grava_pagamento_recibo(g().conexao, usuario_tabelas(), caixa_atual, p);
        consulta = consulta_recibo_balcao(usuario_tabelas(), caixa_atual);
    } catch (const std::invalid_argument& e) {
        // A discount that would leave a line at 0,00 or below.
        ui::cursor_livre();
        ui::MsgBox(QString::fromStdString(e.what()), ui::vbExclamation, g().titulo_sistema);
        return true;
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, tela);
        return true;
    }
    const reports::SituacaoRelatorioDireto s = reports::imprime_primeiro_relatorio(tela, consulta);
    return s != reports::SituacaoRelatorioDireto::SemLayout && s != reports::SituacaoRelatorioDireto::EmUso;
}

// The sale is taken by value because cupom_aberto is set on it here; the caller's own copy does
// not change.
std::optional<ResultadoFechamento> fecha_venda_janela_balcao(VendaBalcao v, MarcasBalcao& marcas,
                                                             const CupomBalcao& cupom, const QString& origem) {
    // Checked before the coupon: nothing is printed for a sale that cannot close.
    try {
        if (const auto recusa = confere_fechamento_balcao(g().conexao, v)) {
            ui::MsgBox(*recusa, ui::vbExclamation, g().titulo_sistema);
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        core::reporta_erro(e, origem);
        return std::nullopt;
    }
    // Slot and number must both match a mark, so a coupon printed for a sale in another slot does
    // not count for this one.
    const VendaMarcadaBalcao esta{v.caixa_atual, v.pedido};
    QString cupom_aberto = QStringLiteral("NAO");
    if (marcas.cupom_impresso_de == esta) {
        cupom_aberto = QStringLiteral("SIM");   // printed by a closing that failed afterwards
    } else if (cupom.imprime) {
        cupom_aberto = fiscal::frmimprimircupom::abre({cupom.venda, forma_cupom_balcao(v.forma), cupom.frase});
        ui::aguarda(10);
        // Marked before the posting is tried. If the posting then fails, the next click finds the
        // mark, takes the coupon as "SIM" and goes straight to the closing without printing again.
        if (cupom_aberto == QLatin1String("SIM")) marcas.cupom_impresso_de = esta;
    }
    v.cupom_aberto = cupom_aberto == QLatin1String("SIM");

    ui::cursor_ocupado();
    ResultadoFechamento r;
    try {
        r = fecha_venda_balcao(g().conexao, v);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, origem);
        return std::nullopt;
    }
    if (r.recusa) {
        ui::cursor_livre();
        ui::MsgBox(*r.recusa, ui::vbExclamation, g().titulo_sistema);
        // This result comes back with recusa still set: a caller must look at recusa before it
        // treats a returned value as a closed sale. Here the marks are kept, since nothing was
        // closed.
        if (r.linhas_mudaram) return r;
        return std::nullopt;
    }
    // Only the marks of the sale just closed are freed.
    if (marcas.cupom_impresso_de == esta) marcas.cupom_impresso_de.reset();
    // Depends on the caller having set contas_geradas for this very sale; without it the
    // installments' mark stays in place.
    if (v.contas_geradas) marcas.contas_geradas_de.reset();
    return r;
}

// The caller still has to fill in what comes from the controls, such as the payment kind and the
// sale number.
VendaBalcao venda_inicial_balcao(const QString& caixa_atual, const QString& total) {
    VendaBalcao v;
    v.usuario = g().usuario_atual;
    v.dono_tabela = usuario_tabelas();
    v.caixa_atual = caixa_atual;
    v.total = numero_pagamento_balcao(total);
    v.data_hoje = hoje_pagamento_balcao();
    v.hora = QTime::currentTime();
    return v;
}

bool recusa_volta_balcao(const MarcasBalcao& marcas, const QString& caixa_atual) {
    // The sale of a parallel slot stays the same sale while another slot
    // closes and the shown number moves on; its own closing frees the slot.
    if (!marcas.contas_geradas(caixa_atual)) return false;
    ui::MsgBox(QStringLiteral("Essa venda já foi incluida no Fechamento, deve ser Confirmada."), ui::vbInformation,
               g().titulo_sistema);
    return true;
}

// The button is off while the installment dialog runs, so it cannot be started a second time from
// there.
bool gera_prestacoes_botao_balcao(ui::FlatButton* botao, const PrestacaoBalcao& p) {
    ui::cursor_ocupado();
    botao->setEnabled(false);
    const bool geradas = gera_prestacoes_balcao(p);
    ui::cursor_livre();
    botao->setEnabled(true);
    return geradas;
}

// When another closing is already marked, nothing is touched and entrou_ stays false. The marks
// and the button are held by reference and pointer, so both must outlive this object.
FechamentoEmCursoBalcao::FechamentoEmCursoBalcao(MarcasBalcao& marcas, ui::FlatButton* confirmar)
    : marcas_(marcas), confirmar_(confirmar) {
    if (marcas_.fechando) return;
    entrou_ = true;
    marcas_.fechando = true;
    confirmar_->setEnabled(false);
}

FechamentoEmCursoBalcao::~FechamentoEmCursoBalcao() {
    // An object that did not get in must not clear the mark or enable the button, because both
    // belong to the closing still running. Being a destructor, the release also happens on an
    // early return or an exception.
    if (!entrou_) return;
    ui::cursor_livre();
    confirmar_->setEnabled(true);
    marcas_.fechando = false;
}

} // namespace orv::sales
