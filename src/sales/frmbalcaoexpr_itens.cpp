// The express counter-sale window: the entry strip (product look-up, price
// tier, line value, item discount, the line's append and the totals), the
// grid's row change, the product picker, the customer panel with the company
// picker, the payment kind, discount and change, and the controls' events.
#include <QCompleter>
#include <QLabel>
#include <QRadioButton>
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
#include "registers/pedido_companhia.h"
#include "registers/pedido_produto.h"
#include "sales/balcao_janela.h"
#include "sales/balcao_pagamento.h"
#include "sales/frmbalcaoexpr.h"
#include "sales/frmbalcaoexpr_comum.h"
#include "sales/regras/balcao.h"
#include "sales/regras/fechamento_balcao.h"

namespace orv::sales {

using namespace frmbalcaoexpr_detalhe;

// ====================================================================== events

void frmbalcaoexpr::liga_eventos() {
    auto ev = [](QWidget* w) { return ui::Eventos::de(w); };
    auto enter_avanca = [this, ev](QWidget* w) {
        connect(ev(w), &ui::Eventos::KeyPress, this, [this](int& k) {
            if (k == 13) {
                k = 0;
                ui::envia_tab(this);
            }
        });
    };
    auto foco = [this, ev](QWidget* w, const char* numerico) {
        const QString n = QString::fromLatin1(numerico);
        connect(ev(w), &ui::Eventos::GotFocus, this, [w, n] { core::campotext(w, QStringLiteral("SIM"), n); });
    };
    auto saida = [this, ev](QWidget* w, const char* numerico) {
        const QString n = QString::fromLatin1(numerico);
        connect(ev(w), &ui::Eventos::LostFocus, this, [w, n] { core::campotext(w, QString(), n); });
    };

    // Buttons.
    connect(asImageCommand2, &QPushButton::clicked, this, [this] { asImageCommand2_Click(); });
    connect(ev(asImageCommand2), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Incluir Item.")); });
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(asFlatCommand4, &QPushButton::clicked, this, [this] { asFlatCommand4_Click(); });
    connect(ev(asFlatCommand4), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Mais Informações.")); });
    connect(Btipo, &QPushButton::clicked, this, [this] { Btipo_Click(); });
    connect(asFlatCommand3, &QPushButton::clicked, this, [this] { Frame8->hide(); });

    // Customer panel.
    connect(ev(icmbcompanhias), &ui::Eventos::GotFocus, this, [this] { icmbcompanhias_GotFocus(); });
    connect(ev(icmbcompanhias), &ui::Eventos::LostFocus, this, [this] { icmbcompanhias_LostFocus(); });
    connect(icmbcompanhias, qOverload<int>(&QComboBox::activated), this, [this] { icmbcompanhias_Click(); });
    connect(ev(icmbrazao), &ui::Eventos::GotFocus, this, [this] { icmbrazao_GotFocus(); });
    connect(ev(icmbrazao), &ui::Eventos::LostFocus, this, [this] { icmbrazao_LostFocus(); });
    for (ui::FlatCombo* cb : {icmbcompanhias, icmbrazao})
        connect(ev(cb), &ui::Eventos::KeyPress, this, [this, cb](int& k) {
            if (k != 13) return;
            k = 0;
            if (cb->text().trimmed().isEmpty()) {
                ui::envia_tab(this);
                // Enter in an empty name box with no product typed adds the line.
                if (cb == icmbrazao && icmbproduto->text().isEmpty()) asImageCommand2_Click();
            } else if (expr_visivel_habilitado(icmbproduto)) {
                icmbproduto->setFocus();
            } else {
                ui::envia_tab(this);
            }
        });
    for (ui::FlatTextBox* t : {TxtEndereco, CmbBairro, CmbCidade, txtestadoprincipal, TxtCEP, asFlatTextBox6,
                               asFlatTextBox7, TxtFone1, TxtFAX, TxtEmail}) {
        foco(t, "");
        saida(t, "");
        enter_avanca(t);
    }

    // Entry strip.
    connect(ev(icmbproduto), &ui::Eventos::GotFocus, this, [this] { icmbproduto_GotFocus(); });
    connect(ev(icmbproduto), &ui::Eventos::LostFocus, this, [this] { icmbproduto_LostFocus(); });
    connect(icmbproduto, qOverload<int>(&QComboBox::activated), this, [this] { icmbproduto_LostFocus(); });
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
        if (expr_visivel_habilitado(itxtqtde)) itxtqtde->selectAll();
    });
    connect(ev(itxtqtde), &ui::Eventos::LostFocus, this, [this] { itxtqtde_LostFocus(); });
    connect(ev(itxtqtde), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        if (ui::numeroValido(itxtqtde->text()) && !icmbproduto->text().isEmpty()) asImageCommand2_Click();
    });
    foco(itxtpreco, "Sim");
    connect(ev(itxtpreco), &ui::Eventos::LostFocus, this, [this] { itxtpreco_LostFocus(); });
    connect(ev(itxtpreco), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) {
            k = 0;
            asImageCommand2->setFocus();
        }
    });
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco})
        connect(t, &QLineEdit::textChanged, this, [this](const QString& s) {
            if (ui::numeroValido(s)) calc_v(expr_num(itxtpreco->text()), expr_num(itxtqtde->text()));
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
        if (expr_visivel_habilitado(icmbproduto)) icmbproduto->setFocus();
    });

    // Payment area.
    for (QRadioButton* o : {optdinheiro, optcheque, optboleto, optcartao, Option1, optoutros})
        connect(o, &QRadioButton::clicked, this, [this, o] { opcao_pagamento(o); });
    for (ui::FlatTextBox* t : {txtdescontoreal, txtncheque, txtpago}) foco(t, "Sim");
    connect(ev(txtdescontoreal), &ui::Eventos::LostFocus, this, [this] { txtdescontoreal_LostFocus(); });
    saida(txtncheque, "Sim");
    saida(txtpago, "Sim");
    enter_avanca(txtdescontoreal);
    enter_avanca(txtncheque);
    connect(ev(txtpago), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13 && expr_visivel_habilitado(asFlatCommand6)) {
            k = 0;
            asFlatCommand6->setFocus();
        }
    });
    connect(txtpago, &QLineEdit::textChanged, this, [this] { txtpago_Change(); });
    connect(ev(itxtdesconto), &ui::Eventos::LostFocus, this, [this] { itxtdesconto_LostFocus(); });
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

void frmbalcaoexpr::calc_total() {
    try {
        mostra_totais_balcao(tabela_atual(), expr_num(itxtdesconto->text()), itxttotalmovimento, Text4, lfiltro2,
                             kNomeExpr);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeExpr);
    }
    refresca();
}

void frmbalcaoexpr::calc_v(double preco, double qtde) { itxtvalor->setText(valor_linha_balcao(preco, qtde)); }

void frmbalcaoexpr::asImageCommand2_Click() {
    asImageCommand2->setEnabled(false);
    Tlb2_ButtonClick(BtProximo);
    asImageCommand2->setEnabled(true);
}

void frmbalcaoexpr::icmbproduto_GotFocus() {
    ui::cursor_ocupado();
    if (produtos_carregados != QLatin1String("Sim")) {
        // A code handed in by the product picker before the first entry
        // stays in the box.
        const QString texto = icmbproduto->text();
        core::preenche_combo(icmbproduto, QStringLiteral("produtos"), QStringLiteral("codigo"));
        icmbproduto->setText(texto);
        produtos_carregados = QStringLiteral("Sim");
    }
    ui::cursor_livre();
}

void frmbalcaoexpr::icmbproduto_LostFocus() {
    peso_item = 0;
    preco_base = 0;
    itxtdescontoitem->setText(QStringLiteral("0,00"));
    if (icmbproduto->text().isEmpty()) return;
    icmbdescricao->setText(QString());
    try {
        const auto p = produto_balcao(g().conexao, icmbproduto->text());
        if (!p) return;
        icmbdescricao->setText(p->descricao);
        itxtsaldo->setText(expr_fmt(p->saldo, "#####0.00"));
        itxtunidade->setText(p->unidade);
        itxtpreco->setText(expr_fmt(p->preco(Btipo->text()), "#####0.00"));
        preco_base = expr_num(itxtpreco->text());
        itxticms->setText(expr_fmt(p->icms, "#####0.00"));
        peso_item = expr_num(expr_fmt(p->peso_l, "#####0.00"));
    } catch (const std::exception&) {
        // A failing look-up ends quietly; the fields keep what they show.
    }
    ui::cursor_livre();
}

void frmbalcaoexpr::icmbdescricao_GotFocus() {
    ui::cursor_ocupado();
    core::campotext(icmbdescricao, QStringLiteral("SIM"), QString());
    if (descricoes_carregadas != QLatin1String("Sim")) {
        // The descriptions are offered as the field's completion list.
        descricoes_carregadas = QStringLiteral("Sim");
        try {
            auto* lista = new QCompleter(descricoes_produtos_balcao(g().conexao), icmbdescricao);
            lista->setCaseSensitivity(Qt::CaseInsensitive);
            icmbdescricao->setCompleter(lista);
        } catch (const std::exception& e) {
            core::reporta_erro(e, kNomeExpr);
        }
    }
    ui::cursor_livre();
}

void frmbalcaoexpr::icmbdescricao_LostFocus() {
    core::campotext(icmbdescricao, QString(), QString());
    if (icmbdescricao->text().isEmpty()) return;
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
    icmbproduto_LostFocus();
}

void frmbalcaoexpr::itxtqtde_LostFocus() {
    bool numero = false;
    const QString q = regra_quantidade_balcao(itxtqtde->text(), &numero, TelaBalcao::Expressa);
    if (!numero) return;
    itxtqtde->setText(q);
    calc_v(expr_num(itxtpreco->text()), expr_num(itxtqtde->text()));
}

void frmbalcaoexpr::itxtpreco_LostFocus() {
    core::campotext(itxtpreco, QString(), QStringLiteral("Sim"));
    calc_v(expr_num(itxtpreco->text()), expr_num(itxtqtde->text()));
}

void frmbalcaoexpr::itxtdescontoitem_LostFocus() {
    core::campotext(itxtdescontoitem, QString(), QStringLiteral("Sim"));
    const double d = expr_num(itxtdescontoitem->text());
    if (d == 0) return;
    // Always from the tier's price, so that two discounts do not compound.
    if (preco_base == 0) preco_base = expr_num(itxtpreco->text());
    itxtpreco->setText(expr_fmt((1 - d / 100) * preco_base, "#####0.00"));
    itxtpreco_LostFocus();
}

void frmbalcaoexpr::Btipo_Click() {
    ui::cursor_ocupado();
    if (const auto preco = troca_tabela_preco_balcao(Btipo, icmbproduto->text(), kNomeExpr)) {
        itxtpreco->setText(expr_fmt(*preco, "#####0.00"));
        preco_base = expr_num(itxtpreco->text());
    }
    ui::cursor_livre();
}

void frmbalcaoexpr::asFlatCommand1_Click() {
    asFlatCommand1->setEnabled(false);
    ui::cursor_ocupado();
    auto& p = registers::pedido_produto();
    p = {};
    p.origem_produto = QStringLiteral("BALCAO");
    ui::Forms::show(QStringLiteral("P_Produtos"), true);
    // The chosen code lands in this window's product box.
    if (p.produto_escolhido) icmbproduto->setText(*p.produto_escolhido);
    ui::aguarda(2);
    if (expr_visivel_habilitado(icmbproduto)) {
        icmbproduto_LostFocus();
        icmbproduto->setFocus();
    }
    ui::cursor_livre();
    asFlatCommand1->setEnabled(true);
}

void frmbalcaoexpr::TDBGrid2_RowColChange() {
    icmbdescricao->setText(QString());
    const db::Recordset& rs = Adodc1->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof()) return;
    ui::cursor_ocupado();
    try {
        icmbproduto->setText(QString());
        icmbdescricao->setText(rs.text(QStringLiteral("DESCRICAO")) + QStringLiteral(": ") +
                               ui::formata(rs.number(QStringLiteral("QTDE")), QString()) + QStringLiteral(" x ") +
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

QString& frmbalcaoexpr::cliente_atual() {
    if (caixa_atual == QLatin1String("CAIXA3")) return cliente_caixa3;
    if (caixa_atual == QLatin1String("CAIXA2")) return cliente_caixa2;
    return cliente_caixa1;
}

// The code fill: the code is remembered for the current sale as typed and
// the company shown; a code of no company leaves the panel as it was.
void frmbalcaoexpr::codigo_cliente(const QString& codigo) {
    cliente_atual() = codigo;
    icmbrazao->setText(consumidor_balcao(codigo) ? kConsumidorExpr : QString());
    try {
        const auto cli = cliente_balcao(g().conexao, codigo);
        if (!cli) return;
        icmbrazao->setText(cli->razao);
        painel_cliente->mostra(*cli);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeExpr);
    }
}

void frmbalcaoexpr::icmbcompanhias_GotFocus() {
    if (codigos_carregados != QLatin1String("Sim")) {
        ui::cursor_ocupado();
        try {
            icmbcompanhias->addItems(codigos_clientes_balcao(g().conexao));
        } catch (const std::exception& e) {
            core::reporta_erro(e, kNomeExpr);
        }
        icmbcompanhias->setText(kConsumidorExpr);
        codigos_carregados = QStringLiteral("Sim");
        ui::cursor_livre();
    }
    core::campotext(icmbcompanhias, QStringLiteral("SIM"), QString());
}

void frmbalcaoexpr::icmbcompanhias_LostFocus() {
    core::campotext(icmbcompanhias, QString(), QString());
    codigo_cliente(icmbcompanhias->text());
}

void frmbalcaoexpr::icmbcompanhias_Click() {
    if (!icmbcompanhias->text().trimmed().isEmpty()) codigo_cliente(icmbcompanhias->text());
}

void frmbalcaoexpr::icmbrazao_GotFocus() {
    if (razoes_carregadas == QLatin1String("Sim")) return;
    ui::cursor_ocupado();
    const QString texto = icmbrazao->text();
    icmbrazao->clear();
    try {
        icmbrazao->addItems(razoes_clientes_balcao(g().conexao));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeExpr);
    }
    icmbrazao->setText(texto);
    razoes_carregadas = QStringLiteral("Sim");
    ui::cursor_livre();
}

// The name fill: the company's code goes into the code box, but the sale's
// remembered code changes only through the code box.
void frmbalcaoexpr::icmbrazao_LostFocus() {
    if (icmbrazao->text().trimmed().isEmpty()) return;
    try {
        const auto cli = cliente_balcao_por_razao(g().conexao, icmbrazao->text());
        if (!cli) return;
        icmbcompanhias->setText(cli->codigo);
        painel_cliente->mostra(*cli);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeExpr);
    }
}

void frmbalcaoexpr::asFlatCommand4_Click() {
    asFlatCommand4->setEnabled(false);
    auto& p = registers::pedido_companhia();
    p = {};
    const QString codigo = icmbcompanhias->text();
    if (codigo.trimmed().isEmpty()) {
        ui::Forms::show(QStringLiteral("frmorc2"), true);
        if (!p.cia_escolhida.isEmpty()) {
            icmbcompanhias->setText(p.cia_escolhida);
            icmbcompanhias_Click();
        }
        ui::cursor_livre();
    } else {
        // The picker opens on the customer: its load reads the company named
        // by cia_entrada into its own fields.
        p.cia_entrada = codigo;
        bool existe = false;
        try {
            existe = cliente_balcao(g().conexao, codigo).has_value();
        } catch (const std::exception& e) {
            core::reporta_erro(e, kNomeExpr);
        }
        if (existe) {
            ui::cursor_livre();
            ui::Forms::show(QStringLiteral("frmorc2"), true);
            if (!p.cia_escolhida.isEmpty()) {
                icmbcompanhias->setText(p.cia_escolhida);
                if (expr_visivel_habilitado(icmbcompanhias)) {
                    ui::aguarda(90);
                    icmbcompanhias_LostFocus();
                    ui::aguarda(126);
                }
                if (icmbproduto->isVisibleTo(this)) icmbproduto->setFocus();
            }
        }
        ui::cursor_livre();
    }
    asFlatCommand4->setEnabled(true);
}

// ====================================================================== payment

void frmbalcaoexpr::opcao_pagamento(QRadioButton* opcao) {
    for (QWidget* w : std::initializer_list<QWidget*>{Ldocumento, txtncheque, cmbcartao, Label27,
                                                      cmb_cartao_credito, Label31})
        w->hide();
    if (opcao == optcheque) {
        Ldocumento->setText(QString::fromUtf8("Nº Cheque"));
        Ldocumento->show();
        txtncheque->show();
        if (expr_visivel_habilitado(txtncheque)) txtncheque->setFocus();
    } else if (opcao == optcartao) {
        Label27->show();
        cmbcartao->show();
        if (expr_visivel_habilitado(cmbcartao)) cmbcartao->setFocus();
    } else if (opcao == Option1) {
        Label31->show();
        cmb_cartao_credito->show();
        if (expr_visivel_habilitado(cmb_cartao_credito)) cmb_cartao_credito->setFocus();
    }
}

void frmbalcaoexpr::menu_pagamento(QRadioButton* opcao) {
    opcao_pagamento(opcao);
    if (!opcao->isChecked()) {
        opcao->setChecked(true);
        opcao_pagamento(opcao);
    }
}

void frmbalcaoexpr::txtdescontoreal_LostFocus() {
    // A discount that is no number counts as 0 here; the field's own leave
    // behaviour then answers it.
    const double s = expr_num(txtsubtotal->text());
    const double d = expr_num(txtdescontoreal->text());
    itxtdesconto->setText(expr_fmt(d * 100 / (s != 0 ? s : 1), "######0.0000"));
    txttotal->setText(expr_fmt(s - d, "######0.00"));
    if (ui::numeroValido(txtdescontoreal->text())) txtdescontoreal->setText(expr_fmt(d, "######0.00"));
    core::campotext(txtdescontoreal, QString(), QStringLiteral("Sim"));
}

void frmbalcaoexpr::itxtdesconto_LostFocus() { sai_desconto_percentual_balcao(*this); }

void frmbalcaoexpr::txtpago_Change() {
    if (!ui::numeroValido(txtpago->text())) {
        txtpago->setText(QStringLiteral("0,00"));   // the change runs again
        return;
    }
    txttroco->setText(troco_balcao(txtpago->text(), txttotal->text()));
}

} // namespace orv::sales
