// The sale-invoice window's NF-e panel: the NF-e command and the back button.
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/erros.h"
#include "core/estado.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "sales/f_nota.h"
#include "sales/regras/impressao_nota.h"
#include "notas/regras/nfe_campos.h"
#include "sales/regras/nfe_venda.h"
#include "settings/config_nfe.h"

using namespace orv;
using sales::f_nota;

// Builds the purpose, issue and origin options, the NF-e button and the back button, then appends
// them to the window's layout. The window must already have its vertical layout by then.
// dados_nota() later reads the choices straight from these radio buttons.
void f_nota::monta_nfe() {
    asFlatFrame2 = ui::cria<QFrame>(this, "asFlatFrame2");
    auto* g = new QGridLayout(asFlatFrame2);
    const auto opcao = [&](const char* nome, const char* legenda, int linha, int coluna) {
        auto* o = ui::cria<QRadioButton>(asFlatFrame2, nome, QString::fromUtf8(legenda));
        g->addWidget(o, linha, coluna);
        return o;
    };
    Option1 = opcao("Option1", "Normal", 0, 0);
    Option2 = opcao("Option2", "Complementar", 0, 1);
    Option3 = opcao("Option3", "Ajuste", 0, 2);
    Option4 = opcao("Option4", "Normal", 1, 0);
    Option5 = opcao("Option5", "Contingência", 1, 1);
    opt0 = opcao("opt0", "0- Nacional", 2, 0);
    opt1 = opcao("opt1", "1- Estrangeira - Importação Direta", 2, 1);
    opt2 = opcao("opt2", "2- Estrangeira - Adquirida no mercado nacional", 2, 2);
    // Three groups in one frame, each exclusive on its own.
    for (const QList<QRadioButton*>& botoes : {QList<QRadioButton*>{Option1, Option2, Option3},
                                               QList<QRadioButton*>{Option4, Option5},
                                               QList<QRadioButton*>{opt0, opt1, opt2}}) {
        // Qt treats radio buttons under one parent as a single exclusive set. Without a group for
        // each row, choosing opt1 would clear the purpose and the issue.
        auto* grupo = new QButtonGroup(asFlatFrame2);
        for (QRadioButton* o : botoes) grupo->addButton(o);
    }
    // Each group starts with one button checked, once the groups exist so that the three checks
    // don't undo one another. Untouched, the panel yields purpose "1", issue "1" and origin 0.
    Option1->setChecked(true);
    Option4->setChecked(true);
    opt0->setChecked(true);
    asImageCommand2 = ui::cria_botao(asFlatFrame2, "asImageCommand2", QStringLiteral("NF-e"));
    g->addWidget(asImageCommand2, 0, 3, 3, 1);
    asFlatCommand3 = ui::cria_botao(this, "asFlatCommand3", QStringLiteral("Voltar"));
    // With any other kind of layout the cast gives null, and the frame and button stay children of
    // the window without a place in it.
    if (auto* raiz = qobject_cast<QVBoxLayout*>(layout())) {
        raiz->addWidget(asFlatFrame2);
        raiz->addWidget(asFlatCommand3, 0, Qt::AlignRight);
    }
}

// Texts are taken as they stand in the boxes, while taxes, freight and discounts come from
// `valores`. The amounts are therefore those last stored there, and nothing is recalculated here.
sales::EntradaDadosNota f_nota::dados_nota() const {
    sales::EntradaDadosNota d;
    d.venda = dados_confirmacao();
    d.peso_liquido = ntxtpesoliquido->text();
    d.peso_bruto = ntxtpesobruto->text();
    d.desconto_cofins = valores.desconto_cofins;
    d.desconto_pis = valores.desconto_pis;
    d.desconto_suframa = valores.desconto_suframa;
    d.companhia = ntxtcompanhia->text();
    d.servicos = txtservico->text();
    d.data_emissao = ntxtdada->Text();
    d.adicionais_fisco = txt_iaif->text();
    d.adicionais_contribuinte = txt_iaic->text();
    d.base_substituicao = valores.base_substituicao;
    d.icms_substituicao = valores.icms_substituicao;
    d.valor_frete = valores.valor_frete;
    d.aliquota_icms_frete = valores.aliquota_frete;
    d.valor_icms_frete = valores.icms_frete;
    d.frete_por_item = valores.frete_por_item;
    d.icms_frete_por_item = valores.icms_frete_por_item;
    d.origem_mercadoria = opt1->isChecked() ? 1 : opt2->isChecked() ? 2 : 0;
    // Option3 is tested first and "1" is the fallback: with Option2 checked the result is "2", and
    // with neither checked it is "1".
    d.finalidade = Option3->isChecked()   ? QStringLiteral("3")
                   : Option2->isChecked() ? QStringLiteral("2")
                                          : QStringLiteral("1");
    d.forma_emissao = Option5->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    return d;
}

// Runs the checks that can still send the user back, then locks the panel, gathers the input,
// calls emite_nfe and turns its result into one message.
void f_nota::asImageCommand2_Click() {
    // A call arriving while a run holds the frame disabled ends here, so one invoice isn't emitted
    // twice at once.
    if (!asFlatFrame2->isEnabled()) return;
    // The check is on the cleaned number; the box keeps what was typed.
    if (!notas::nfe::numero_nota_valido(notas::nfe::limpa_numero_nota(ntxtnota->text()))) {
        ui::MsgBox(notas::mensagem_numero_nota(), ui::vbExclamation, orv::g().titulo_sistema);
        ntxtnota->setFocus();
        return;
    }
    try {
        // Asked before the busy pointer and the lock, so a refusal or an error leaves nothing to
        // restore.
        if (!aceita_parcelas(dono_nota(), notas::TipoContasJanela::Receber)) return;
    } catch (const std::exception& ex) {
        core::reporta_erro(ex);
        return;
    }
    ui::cursor_ocupado();
    // The frame and the pointer come back on every road.
    const notas::TravaNota trava(asFlatFrame2, true);
    ui::aguarda(32);

    sales::EntradaNfe e;
    e.dados = dados_nota();
    sales::JanelaNfe& j = e.janela;
    j.data_a = TXTDATA[0]->Text();
    j.data_b = TXTDATA[1]->Text();
    j.data_saida = MaskEdBox1->Text();
    j.data_hoje = orv::g().data_hoje;
    j.aliquota_credito = taliquota->text();
    j.transportadora = ncmbtransportadora->currentText();
    j.especie = ntxtespecie->text();
    j.marca = ntxtmarca->text();
    j.peso_liquido = ntxtpesoliquido->text();
    j.peso_bruto = ntxtpesobruto->text();
    // The three discounts go as one sum: 10, 2 and 3 give 15. dados_nota() also passes them
    // separately.
    j.descontos = valores.desconto_suframa + valores.desconto_pis + valores.desconto_cofins;
    sales::ResultadoNfe r;
    try {
        // Read inside the same try as the emission, so a setting that fails to load is reported
        // and emite_nfe is never called.
        j.email_copia = settings::email_copia_nfe();
        e.pasta = settings::pasta_nfe();
        r = sales::emite_nfe(orv::g().conexao, e);
    } catch (const std::exception& ex) {
        core::reporta_erro(ex);
        return;
    }
    // The messages come after the transaction has ended.
    switch (r.situacao) {
    case sales::SituacaoNfe::ParadaDados:
        // The free number only replaces the one in the box; the user must press the button again
        // to emit with it.
        if (r.parada == notas::ParadaDadosNota::NumeroUsado) ntxtnota->setText(QString::number(r.nota_livre));
        ui::MsgBox(r.mensagem, ui::vbExclamation, orv::g().titulo_sistema);
        return;
    case sales::SituacaoNfe::Inconsistente:
        ui::MsgBox(r.mensagem, ui::vbInformation, sales::titulo_consistencia_nfe());
        return;
    case sales::SituacaoNfe::Falha:
        ui::MsgBox(r.mensagem, ui::vbInformation, orv::g().titulo_sistema);
        return;
    case sales::SituacaoNfe::Gerada:
        break;
    }
    // Pending events run while the frame is still disabled, so extra clicks on the NF-e button are
    // dropped instead of starting another emission.
    ui::processa_eventos();
    // Released by hand because `trava` lives until the method returns, which would keep the panel
    // locked behind the success message.
    asFlatFrame2->setEnabled(true);
    ui::cursor_livre();
    ui::MsgBox(QStringLiteral("Nota Gerada com Sucesso."), ui::vbInformation, orv::g().titulo_sistema);
}
