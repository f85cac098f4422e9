// The customer panel of the counter-sale windows (JanelaBalcao): the
// customer's code and name lists, the customer's data shown, and the
// company picker ("Mais Informações").
#include <QLabel>
#include <QPushButton>
#include "core/banco.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "registers/frmorc2.h"
#include "registers/regras/companhias.h"
#include "sales/janela_balcao.h"
#include "sales/regras/balcao.h"

namespace orv::sales {

void JanelaBalcao::mostra_dados_cliente(const ClienteBalcao& c) {
    asFlatTextBox7->setText(c.documento);
    asFlatTextBox6->setText(c.registro);
    Label18->setText(c.rotulo_documento);
    Label20->setText(c.rotulo_registro);
    TxtFone1->setText(c.fone1);
    TxtFAX->setText(c.fax);
    TxtEmail->setText(c.email);
    TxtEndereco->setText(c.endereco);
    CmbBairro->setText(c.bairro);
    CmbCidade->setText(c.cidade);
    txtestadoprincipal->setText(c.estado);
    TxtCEP->setText(c.cep);
}

void JanelaBalcao::codigo_cliente(const QString& codigo) {
    cliente_atual() = codigo;
    icmbrazao->setText(consumidor_balcao(codigo) ? kConsumidorBalcao : QString());
    // Nobody else's data stays beside a code that is not registered.
    mostra_dados_cliente(cliente_balcao_vazio());
    try {
        const auto cli = cliente_balcao(g().conexao, codigo);
        if (!cli) return;
        icmbrazao->setText(cli->razao);
        mostra_dados_cliente(*cli);
    } catch (const std::exception& e) {
        core::reporta_erro(e, m_nome);
    }
}

void JanelaBalcao::asFlatCommand4_Click() {
    asFlatCommand4->setEnabled(false);
    QString entrada;
    const QString codigo = icmbcompanhias->text();
    const bool havia_codigo = !codigo.trimmed().isEmpty();
    bool mostra = true;
    if (havia_codigo) {
        // The picker opens on the customer: its load reads the company
        // it opens on into its own fields.
        entrada = codigo;
        try {
            mostra = cliente_balcao(g().conexao, codigo).has_value();
        } catch (const std::exception& e) {
            core::reporta_erro(e, m_nome);
            mostra = false;
        }
    }
    if (mostra) {
        ui::cursor_livre();
        const QString escolhida = registers::frmorc2::escolhe(entrada);
        if (!escolhida.isEmpty()) cliente_escolhido(escolhida, havia_codigo);
    }
    ui::cursor_livre();
    asFlatCommand4->setEnabled(true);
}

// A company chosen in the picker: with no code typed, as a click on the
// code list (the focus stays where it is); otherwise as leaving the code
// box, then on to the product.
void JanelaBalcao::cliente_escolhido(const QString& codigo, bool havia_codigo) {
    icmbcompanhias->setText(codigo);
    if (!havia_codigo) {
        icmbcompanhias_Click();
        return;
    }
    if (visivel_habilitado(icmbcompanhias)) {
        ui::aguarda(90);
        icmbcompanhias_LostFocus();
        ui::aguarda(126);
    }
    if (icmbproduto->isVisibleTo(this)) foco_produto();
}

void JanelaBalcao::icmbcompanhias_GotFocus() {
    if (codigos_carregados != QLatin1String("Sim")) {
        ui::cursor_ocupado();
        // The customers' codes beginning with what is typed, a page at a
        // time: the register is never read whole.
        core::lista_por_prefixo(icmbcompanhias, QStringLiteral("companhia"), QStringLiteral("Codigo"),
                                registers::condicao_papel(registers::PapelCompanhia::Cliente), false);
        icmbcompanhias->setText(kConsumidorBalcao);
        codigos_carregados = QStringLiteral("Sim");
        ui::cursor_livre();
    }
    core::campotext(icmbcompanhias, QStringLiteral("SIM"), QString());
}

void JanelaBalcao::icmbcompanhias_Click() {
    if (!icmbcompanhias->text().trimmed().isEmpty()) codigo_cliente(icmbcompanhias->text());
}

void JanelaBalcao::icmbcompanhias_LostFocus() {
    core::campotext(icmbcompanhias, QString(), QString());
    codigo_cliente(icmbcompanhias->text());
}

// The names are listed at the first entry; the text shown stays.
void JanelaBalcao::icmbrazao_GotFocus() {
    if (razoes_carregadas != QLatin1String("Sim")) {
        ui::cursor_ocupado();
        // The customers' names beginning with what is typed, a page at a
        // time (the text shown stays).
        core::lista_por_prefixo(icmbrazao, QStringLiteral("companhia"), QStringLiteral("Razao"),
                                registers::condicao_papel(registers::PapelCompanhia::Cliente), false);
        razoes_carregadas = QStringLiteral("Sim");
        ui::cursor_livre();
    }
    if (destaca_razao) core::campotext(icmbrazao, QStringLiteral("SIM"), QString());
}

} // namespace orv::sales
