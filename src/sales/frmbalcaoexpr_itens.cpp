// The express counter-sale window: the entry strip (product look-up, price
// tier, line value, item discount), the grid's row change, the product
// picker, the customer's name, and the controls' own events.
#include <QLabel>
#include "core/banco.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/escolha_produto.h"
#include "sales/frmbalcaoexpr.h"
#include "sales/frmbalcaoexpr_comum.h"
#include "sales/regras/balcao.h"
#include "sales/regras/fechamento_balcao.h"

namespace orv::sales {

using namespace frmbalcaoexpr_detalhe;

// ====================================================================== events

void frmbalcaoexpr::liga_eventos() {
    auto ev = [](QWidget* w) { return ui::Eventos::de(w); };
    auto foco = [this](QWidget* w, const char* numerico) { ao_entrar(w, *numerico != 0); };
    auto saida = [this](QWidget* w, const char* numerico) { ao_sair(w, *numerico != 0); };

    // Customer panel.
    for (ui::FlatCombo* cb : {icmbcompanhias, icmbrazao})
        connect(ev(cb), &ui::Eventos::KeyPress, this, [this, cb](int& k) {
            if (k != 13) return;
            k = 0;
            if (cb->text().trimmed().isEmpty()) {
                ui::envia_tab(this);
                // Enter in an empty name box with no product typed adds the line.
                if (cb == icmbrazao && icmbproduto->text().isEmpty()) asImageCommand2_Click();
            } else if (visivel_habilitado(icmbproduto)) {
                icmbproduto->setFocus();
            } else {
                ui::envia_tab(this);
            }
        });

    // Entry strip.
    connect(ev(icmbproduto), &ui::Eventos::GotFocus, this, [this] { icmbproduto_GotFocus(); });
    connect(ev(icmbproduto), &ui::Eventos::LostFocus, this, [this] { icmbproduto_LostFocus(); });
    connect(icmbproduto, qOverload<int>(&QComboBox::activated), this, [this] { busca_produto(true); });
    connect(ev(icmbproduto), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        if (icmbproduto->text().trimmed().isEmpty()) ui::envia_tab(this);
        else asImageCommand2_Click();
    });
    connect(ev(icmbdescricao), &ui::Eventos::GotFocus, this, [this] { icmbdescricao_GotFocus(); });
    connect(ev(icmbdescricao), &ui::Eventos::LostFocus, this, [this] { icmbdescricao_LostFocus(); });
    enter_avanca(icmbdescricao);
    connect(ev(itxtqtde), &ui::Eventos::GotFocus, this, [this] {
        if (visivel_habilitado(itxtqtde)) itxtqtde->selectAll();
    });
    connect(ev(itxtqtde), &ui::Eventos::LostFocus, this, [this] { itxtqtde_LostFocus(); });
    connect(ev(itxtqtde), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        if (texto::numeroValido(itxtqtde->text()) && !icmbproduto->text().isEmpty()) asImageCommand2_Click();
    });
    foco(itxtpreco, "Sim");
    connect(ev(itxtpreco), &ui::Eventos::LostFocus, this, [this] { itxtpreco_LostFocus(); });
    connect(ev(itxtpreco), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) {
            k = 0;
            asImageCommand2->setFocus();
        }
    });
    foco(itxtdescontoitem, "Sim");
    connect(ev(itxtdescontoitem), &ui::Eventos::LostFocus, this, [this] { itxtdescontoitem_LostFocus(); });
    enter_avanca(itxtdescontoitem);
    for (ui::FlatTextBox* t : {itxtvalor, itxtipi, itxticms}) {
        foco(t, "Sim");
        saida(t, "Sim");
        enter_avanca(t);
    }
    for (ui::FlatTextBox* t : {itxtunidade, itxttotalmovimento, itxtobservacao}) {
        foco(t, "");
        saida(t, "");
        enter_avanca(t);
    }
    connect(ev(cmbvendedor), &ui::Eventos::GotFocus, this, [this] {
        ui::cursor_ocupado();
        if (vendedores_carregados != QLatin1String("Sim")) {
            const QString texto = cmbvendedor->text();
            core::preenche_combo(cmbvendedor, QStringLiteral("vendedor"), QStringLiteral("vendedor"));
            cmbvendedor->setText(texto);
            vendedores_carregados = QStringLiteral("Sim");
        }
        core::campotext(cmbvendedor, QStringLiteral("SIM"), QString());
        ui::cursor_livre();
    });
    saida(cmbvendedor, "");
    // Enter in the seller goes back to the product box.
    connect(ev(cmbvendedor), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        if (visivel_habilitado(icmbproduto)) icmbproduto->setFocus();
    });

}

// ====================================================================== lines

void frmbalcaoexpr::limpa_item() {
    icmbproduto->setText(QString());
    icmbdescricao->setText(QString());
    itxtqtde->setText(QStringLiteral("1,00"));
    itxtpreco->setText(QStringLiteral("0,00"));
    itxtvalor->setText(QStringLiteral("0,00"));
    itxtipi->setText(QStringLiteral("0,00"));
    itxticms->setText(QStringLiteral("0,00"));
    itxtsaldo->setText(QString());
}

void frmbalcaoexpr::icmbproduto_GotFocus() {
    ui::cursor_ocupado();
    if (produtos_carregados != QLatin1String("Sim")) {
        // The codes beginning with what is typed, a page at a time; a code
        // handed in by the product picker before the first entry stays in
        // the box.
        core::lista_por_prefixo(icmbproduto, QStringLiteral("produtos"), QStringLiteral("codigo"));
        produtos_carregados = QStringLiteral("Sim");
    }
    ui::cursor_livre();
}

void frmbalcaoexpr::procura_produto() {
    peso_item = 0;
    preco_base = 0;
    itxtdescontoitem->setText(QStringLiteral("0,00"));
    if (icmbproduto->text().isEmpty()) return;
    icmbdescricao->setText(QString());
    try {
        const auto p = produto_balcao(g().conexao, icmbproduto->text());
        if (!p) return;
        icmbdescricao->setText(p->descricao);
        mostra_produto(*p);
    } catch (const std::exception&) {
        // A failing look-up ends quietly; the fields keep what they show.
    }
    ui::cursor_livre();
}

void frmbalcaoexpr::icmbdescricao_GotFocus() {
    ui::cursor_ocupado();
    core::campotext(icmbdescricao, QStringLiteral("SIM"), QString());
    if (descricoes_carregadas != QLatin1String("Sim")) {
        // The descriptions beginning with what is typed are offered as the
        // field's completion list, a page at a time.
        descricoes_carregadas = QStringLiteral("Sim");
        core::completa_por_prefixo(icmbdescricao, QStringLiteral("PRODUTOS"), QStringLiteral("DESCRICAO"));
    }
    ui::cursor_livre();
}

// A description typed names the line's product (its code then looked up);
// the one the look-up put there leaves the line as it is.
void frmbalcaoexpr::icmbdescricao_LostFocus() {
    core::campotext(icmbdescricao, QString(), QString());
    if (icmbdescricao->text().isEmpty()) return;
    if (!descricao_da_busca()) {
        try {
            if (const auto p = produto_por_descricao_balcao(g().conexao, icmbdescricao->text())) {
                icmbproduto->setText(p->codigo);
                itxtunidade->setText(p->unidade);
                itxtsaldo->setText(expr_fmt(p->saldo, "#####0.00"));
            }
        } catch (const std::exception&) {
            // Stock and unit are hints beside the line: unreadable, they keep their last values.
        }
        ui::aguarda(2);
    }
    busca_produto();
}

void frmbalcaoexpr::itxtqtde_LostFocus() {
    bool e_numero = false;
    const QString q = regra_quantidade_balcao(itxtqtde->text(), &e_numero, TelaBalcao::Expressa);
    if (!e_numero) return;
    itxtqtde->setText(q);
    calc_v(numero(itxtpreco->text()), numero(itxtqtde->text()));
}

void frmbalcaoexpr::itxtdescontoitem_LostFocus() {
    core::campotext(itxtdescontoitem, QString(), QStringLiteral("Sim"));
    const double d = numero(itxtdescontoitem->text());
    if (d == 0) return;
    // Always from the tier's price, so that two discounts do not compound.
    if (preco_base == 0) preco_base = numero(itxtpreco->text());
    itxtpreco->setText(expr_fmt((1 - d / 100) * preco_base, "#####0.00"));
    itxtpreco_LostFocus();
}

void frmbalcaoexpr::TDBGrid2_RowColChange() {
    icmbdescricao->setText(QString());
    const db::Recordset& rs = Adodc1->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof()) return;
    ui::cursor_ocupado();
    try {
        icmbproduto->setText(QString());
        icmbdescricao->setText(rs.text(QStringLiteral("DESCRICAO")) + QStringLiteral(": ") +
                               texto::formata(rs.number(QStringLiteral("QTDE")), QString()) + QStringLiteral(" x ") +
                               expr_fmt(rs.number(QStringLiteral("PRECO")), "####0.00") + QStringLiteral(" = ") +
                               expr_fmt(rs.number(QStringLiteral("VALOR")), "####0.00"));
        if (const auto p = produto_balcao(g().conexao, rs.text(QStringLiteral("PRODUTO")))) {
            itxtsaldo->setText(expr_fmt(p->saldo, "#####0.00"));
            itxtunidade->setText(p->unidade);
        }
    } catch (const std::exception&) {
        // Stock and unit are hints beside the line: unreadable, they keep their last values.
    }
    ui::cursor_livre();
}

// ====================================================================== customer

// The name fill: the company's code goes into the code box, but the sale's
// remembered code changes only through the code box.
void frmbalcaoexpr::procura_cliente_pela_razao() {
    if (icmbrazao->text().trimmed().isEmpty()) return;
    try {
        const auto cli = cliente_balcao_por_razao(g().conexao, icmbrazao->text());
        if (!cli) return;
        icmbcompanhias->setText(cli->codigo);
        mostra_dados_cliente(*cli);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeExpr);
    }
}

} // namespace orv::sales
