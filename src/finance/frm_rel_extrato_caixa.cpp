/*
 * Builds a cash statement for one account over a period and hands it to the report manager. The
 * constructor creates and wires the controls, Form_Load fills the account list, and the toolbar
 * leads to prepara_extrato or closes the window. A run goes through stages that depend on each
 * other: read both dates, find the account's code, build the lines, write the report data from a
 * recordset over them, then send the print request. A stage that fails tells the user and ends the
 * run, so the request goes out only once the data is written.
 */
#include "finance/frm_rel_extrato_caixa.h"
#include "platform/ui/twips.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/procedimentos.h"
#include "finance/regras/caixas.h"
#include "finance/regras/extrato.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "registers/campos_janela.h"
#include "reports/dados_relatorio.h"
#include "core/impressao.h"

namespace orv::finance {

Frm_Rel_Extrato_Caixa::Frm_Rel_Extrato_Caixa() : ui::Form(QStringLiteral("Frm_Rel_Extrato_Caixa")) {
    setMdiChild(true);
    setCaption(QStringLiteral("Extrato de Caixas"));

    tlb = ui::cria<QToolBar>(this, "tlb");
    tlb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The empty name holds position 2, so the buttons answer as 1 and 3, the values
    // tlb_ButtonClick tests. An entry put in before "Sair" shifts its number, and that method has
    // to change with it.
    registers::poe_botoes(tlb, {QStringLiteral("Relatório"), QString(), QStringLiteral("Sair")},
                          [this](int indice) { tlb_ButtonClick(indice); });

    Label3 = ui::cria_rotulo(this, "Label3", QStringLiteral("Caixa:"));
    cmbcaixa = ui::cria<ui::FlatCombo>(this, "cmbcaixa");
    LblNome = ui::cria_rotulo(this, "LblNome", QStringLiteral("Período:"));
    asFlatFrame1 = ui::cria<ui::FlatFrame>(this, "asFlatFrame1");
    csdate1 = ui::cria<ui::MaskEdBox>(asFlatFrame1, "csdate1", QStringLiteral("##/##/####"));
    Label1 = ui::cria_rotulo(this, "Label1", QStringLiteral("à"));
    asFlatFrame2 = ui::cria<ui::FlatFrame>(this, "asFlatFrame2");
    csdate2 = ui::cria<ui::MaskEdBox>(asFlatFrame2, "csdate2", QStringLiteral("##/##/####"));
    for (auto [quadro, data] : {std::pair{asFlatFrame1, csdate1}, std::pair{asFlatFrame2, csdate2}}) {
        auto* l = new QHBoxLayout(quadro);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(data);
    }
    Frame1 = ui::cria<ui::FlatFrame>(this, "Frame1", QStringLiteral("Relatório"));
    optresumido = ui::cria<QRadioButton>(Frame1, "optresumido", QStringLiteral("Resumido"));
    optdetalhado = ui::cria<QRadioButton>(Frame1, "optdetalhado", QStringLiteral("Detalhado"));
    auto* opcoes = new QHBoxLayout(Frame1);
    opcoes->addWidget(optresumido);
    opcoes->addWidget(optdetalhado);
    optdetalhado->setChecked(true);

    auto* grade = new QGridLayout;
    grade->addWidget(Label3, 0, 0);
    grade->addWidget(cmbcaixa, 0, 1, 1, 3);
    grade->addWidget(LblNome, 1, 0);
    grade->addWidget(asFlatFrame1, 1, 1);
    grade->addWidget(Label1, 1, 2);
    grade->addWidget(asFlatFrame2, 1, 3);
    grade->addWidget(Frame1, 2, 0, 1, 4);
    auto* v = new QVBoxLayout(this);
    v->addWidget(tlb);
    v->addLayout(grade);
    v->addStretch(1);

    core::liga_legenda_data(LblNome, csdate1, true);
    core::liga_legenda_data(Label1, csdate2, true);
    auto* ev = ui::Eventos::de(cmbcaixa);
    connect(ev, &ui::Eventos::GotFocus, this, [this] { core::campotext(cmbcaixa, QStringLiteral("Sim"), {}); });
    connect(ev, &ui::Eventos::LostFocus, this, [this] { core::campotext(cmbcaixa, {}, {}); });
    // The element type is spelled out because the combo and the date boxes are different classes,
    // from which the loop could not deduce one list type.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbcaixa, csdate1, csdate2}) {
        connect(ui::Eventos::de(w), &ui::Eventos::KeyPress, this, [this](int& k) {
            if (k == 13) ui::envia_tab(this);
        });
    }
    // Unlike the account box, the date boxes also select their whole text on entry, so that typing
    // replaces the old date. The pointer d is captured by value because the loop variable is gone
    // when the handlers run.
    for (ui::MaskEdBox* d : {csdate1, csdate2}) {
        connect(ui::Eventos::de(d), &ui::Eventos::GotFocus, this, [d] {
            core::campotext(d, QStringLiteral("Sim"), {});
            ui::selecionaTudo(d);
        });
        connect(ui::Eventos::de(d), &ui::Eventos::LostFocus, this, [d] { core::campotext(d, {}, {}); });
    }
}

void Frm_Rel_Extrato_Caixa::Form_Load() {
    move(ui::twips(1900), 0);
    core::aplica_cores(this);
    try {
        // The accounts, then one empty entry.
        QStringList nomes = nomes_caixas(g().conexao);
        nomes << QString();
        // Reached only when the query succeeded. After a failure the window still opens, with
        // nothing put in the list.
        registers::poe_itens(cmbcaixa, nomes);
    } catch (const std::exception& e) {
        core::reporta_erro(e);
    }
}

void Frm_Rel_Extrato_Caixa::tlb_ButtonClick(int indice) {
    if (indice == 1) prepara_extrato();
    else if (indice == 3) Unload();
}

bool Frm_Rel_Extrato_Caixa::prepara_extrato() {
    const Sessao& e = g();
    // A date box left while typing was not checked on leaving: a text that
    // is no complete date stops the run as a missing period.
    const QDate inicio = texto::le_data(csdate1->Text());
    const QDate fim = texto::le_data(csdate2->Text());
    if (!inicio.isValid() || !fim.isValid()) {
        ui::MsgBox(QStringLiteral("Período deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        csdate1->setFocus();
        return false;
    }
    // Two failures are kept apart: an exception means the lookup itself broke and is reported as
    // an error, while an empty result means the text gave no account code and is treated as a
    // missing entry.
    std::optional<qint64> caixa;
    try {
        caixa = cod_caixa(g().conexao, cmbcaixa->text());
    } catch (const std::exception& err) {
        core::reporta_erro(err);
        return false;
    }
    if (!caixa) {
        ui::MsgBox(QStringLiteral("Caixa deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        cmbcaixa->setFocus();
        return false;
    }
    // The busy cursor starts after the checks, so their messages appear with the normal one. From
    // here on both the failure path and the normal end have to free it.
    ui::cursor_ocupado();
    // Declared outside the try because its query is still needed for the print request.
    Extrato extrato;
    try {
        extrato = monta_extrato(g().conexao, *caixa, inicio, fim,
                                {cmbcaixa->text(), texto::formata_data(inicio), texto::formata_data(fim)});
        db::Recordset trabalho = abre_trabalho_extrato(g().conexao, extrato.linhas);
        // The period arguments stay empty here; the account's name and the formatted dates were
        // already given to monta_extrato.
        reports::gera_dados_relatorio_caixa(trabalho, QString(), QString());
        trabalho.Close();
    } catch (const std::exception& err) {
        ui::cursor_livre();
        core::reporta_erro(err);
        return false;
    }
    ui::aguarda(15);
    core::PedidoRelatorio p;
    p.flag_impressao = QStringLiteral("Nao");
    p.tela = objectName();
    p.sql = extrato.consulta.sql;
    p.parametros = extrato.consulta.params;
    core::imprime(p);
    ui::cursor_livre();
    return true;
}

ORV_REGISTER_FORM(Frm_Rel_Extrato_Caixa);

} // namespace orv::finance
