/*
 * Provides a shared frame for cash reports and, on top of it, the cash flow report. The frame owns
 * the toolbar, the period boxes and the account box, and turns a click on "Relatório" into a call
 * of the virtual relatorio. A report first calls confere_periodo for empty boxes, then periodo for
 * valid dates, and passes gera_e_entrega a function that opens its rows. That method writes the
 * report data and hands over the query the function left behind. The cash flow's function looks up
 * the account, takes the opening figures, reads the movements and opens a recordset over the lines
 * made from both.
 */
#include "finance/frm_rel_fluxo_caixa.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/procedimentos.h"
#include "finance/regras/caixas.h"
#include "finance/regras/fluxo_caixa.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"
#include "reports/dados_relatorio.h"
#include "core/impressao.h"

namespace orv::finance {

// ------------------------------------------------------------ the frame

FrmRelatorioCaixa::FrmRelatorioCaixa(const QString& nome) : ui::Form(nome) {
    setMdiChild(true);
    m_corpo = new QVBoxLayout(this);
    tlb = ui::cria<QToolBar>(this, "tlb");
    tlb->addAction(QStringLiteral("Relatório"));
    tlb->addSeparator();
    tlb->addAction(QStringLiteral("Sair"));
    const QList<QAction*> acoes = tlb->actions();
    // Positions are passed counted from 1 and the separator is one of the actions: i runs 0, 1, 2,
    // so "Relatório" sends 1 and "Sair" sends 3.
    for (int i = 0; i < acoes.size(); ++i)
        connect(acoes[i], &QAction::triggered, this, [this, i] { tlb_ButtonClick(i + 1); });
    m_corpo->addWidget(tlb);

    auto* periodo = new QGridLayout;
    LblNome = ui::cria_rotulo(this, "LblNome", QStringLiteral("Período:"));
    asFlatFrame1 = ui::cria<ui::FlatFrame>(this, "asFlatFrame1");
    csdate1 = ui::cria<ui::MaskEdBox>(asFlatFrame1, "csdate1", QStringLiteral("##/##/####"));
    (new QVBoxLayout(asFlatFrame1))->addWidget(csdate1);
    Label1 = ui::cria_rotulo(this, "Label1", QStringLiteral("à"));
    asFlatFrame2 = ui::cria<ui::FlatFrame>(this, "asFlatFrame2");
    csdate2 = ui::cria<ui::MaskEdBox>(asFlatFrame2, "csdate2", QStringLiteral("##/##/####"));
    (new QVBoxLayout(asFlatFrame2))->addWidget(csdate2);
    Label3 = ui::cria_rotulo(this, "Label3", QStringLiteral("Caixa:"));
    CMBCAIXA = ui::cria<ui::FlatCombo>(this, "CMBCAIXA");
    // The text can therefore be one that is not in the list; the reports read currentText and look
    // the code up from it.
    CMBCAIXA->setEditable(true);
    periodo->addWidget(LblNome, 0, 0);
    periodo->addWidget(asFlatFrame1, 0, 1);
    periodo->addWidget(Label1, 0, 2);
    periodo->addWidget(asFlatFrame2, 0, 3);
    periodo->addWidget(Label3, 1, 0);
    periodo->addWidget(CMBCAIXA, 1, 1, 1, 3);
    m_corpo->addLayout(periodo);

    for (QLabel* l : {LblNome, Label1}) {
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: blue"));
        l->setCursor(Qt::PointingHandCursor);
    }
    core::liga_legenda_data(LblNome, csdate1, true);
    core::liga_legenda_data(Label1, csdate2, true);
    liga_campo_relatorio(csdate1);
    liga_campo_relatorio(csdate2);
    liga_campo_relatorio(CMBCAIXA);
}

void FrmRelatorioCaixa::LblNome_Click() {
    core::data_na_caixa(csdate1, true);
}

void FrmRelatorioCaixa::Label1_Click() {
    core::data_na_caixa(csdate2, true);
}

void FrmRelatorioCaixa::liga_campo_relatorio(QWidget* campo) {
    auto* ev = ui::Eventos::de(campo);
    connect(ev, &ui::Eventos::GotFocus, this, [campo] {
        core::campotext(campo, QStringLiteral("Sim"), {});
        core::seleciona_texto(campo);
    });
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) ui::envia_tab(this);
    });
    connect(ev, &ui::Eventos::LostFocus, this, [campo] { core::campotext(campo, {}, {}); });
}

bool FrmRelatorioCaixa::confere_periodo() {
    if (!csdate1->vazio() && !csdate2->vazio()) return true;
    ui::MsgBox(QStringLiteral("Período deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    csdate1->setFocus();
    return false;
}

std::optional<std::pair<QDate, QDate>> FrmRelatorioCaixa::periodo() const {
    // A check that gives no value counts as failed, just like false. The first box that fails ends
    // the loop, so the second is not checked after it.
    for (ui::MaskEdBox* d : {csdate1, csdate2})
        if (!core::valida_data(d).value_or(false)) return std::nullopt;
    return std::make_pair(texto::le_data(csdate1->Text()), texto::le_data(csdate2->Text()));
}

void FrmRelatorioCaixa::posiciona(int esquerda, int largura, int altura) {
    core::aplica_cores(this);
    move(ui::twips(esquerda), 0);
    // The height asked for leaves the toolbar out, so its size hint is added: 1320 twips is the
    // room below the toolbar, not the whole window.
    resize(ui::twips(largura), ui::twips(altura) + tlb->sizeHint().height());
}

void FrmRelatorioCaixa::entrega_relatorio(const QString& sql, const QVariantList& parametros) {
    core::PedidoRelatorio p;
    p.flag_impressao = QStringLiteral("Nao");
    p.tela = objectName() + QStringLiteral("D");
    p.sql = sql;
    p.parametros = parametros;
    core::imprime(p);
}

void FrmRelatorioCaixa::gera_e_entrega(const std::function<db::Recordset(QString& sql, QVariantList& parametros)>& abre,
                                       const QString& periodo_inicial, const QString& periodo_final) {
    // Both start empty and are filled through the references given to abre, so abre has to set
    // them before it returns; otherwise an empty query would be handed over.
    QString sql;
    QVariantList parametros;
    ui::cursor_ocupado();
    try {
        db::Recordset rs = abre(sql, parametros);
        reports::gera_dados_relatorio_caixa(rs, periodo_inicial, periodo_final);
        rs.Close();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return;
    }
    // Freed before the hand-over, so the print window appears with the normal cursor. A failure
    // above has already returned, and no report is handed over without its data.
    ui::cursor_livre();
    entrega_relatorio(sql, parametros);
}

void FrmRelatorioCaixa::tlb_ButtonClick(int indice) {
    if (indice == 1) relatorio();
    else if (indice == 3) Unload();
}

// ------------------------------------------------------------ cash flow

Frm_Rel_Fluxo_Caixa::Frm_Rel_Fluxo_Caixa() : FrmRelatorioCaixa(QStringLiteral("Frm_Rel_Fluxo_Caixa")) {
    setCaption(QStringLiteral("Fluxo de Caixas"));
}

void Frm_Rel_Fluxo_Caixa::Form_Load() {
    posiciona(1900, 4515, 1320);
    try {
        CMBCAIXA->addItems(nomes_caixas(g().conexao));
    } catch (const std::exception& e) {
        core::reporta_erro(e);
    }
    // Added outside the try, so the empty choice exists even when the accounts could not be read.
    // relatorio refuses it, because this report needs an account.
    CMBCAIXA->addItem(QString());
    // The start date is preset to today; the end date is left for the user, and confere_periodo
    // stops the run while that box is empty.
    csdate1->setText(g().data_hoje.toString(QStringLiteral("dd/MM/yyyy")));
}

void Frm_Rel_Fluxo_Caixa::relatorio() {
    if (!confere_periodo()) return;
    if (CMBCAIXA->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("O Caixa deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        CMBCAIXA->setFocus();
        return;
    }
    prepara_extrato();
}

void Frm_Rel_Fluxo_Caixa::prepara_extrato() {
    const auto datas = periodo();
    if (!datas) return;
    const QDate inicio = datas->first, fim = datas->second;
    const QString caixa = CMBCAIXA->currentText();
    // Capturing by reference works because gera_e_entrega calls the function before it returns,
    // while these locals still exist. Errors thrown inside, the account lookup's included, are
    // reported there.
    gera_e_entrega([&](QString& sql, QVariantList& parametros) {
        const qint64 cod = core::busca_codigo(g().conexao, caixa, QStringLiteral("caixa"), QStringLiteral("Cod_Caixa"),
                                              QStringLiteral("Caixa"));
        const AberturaFluxo a = abertura_fluxo(g().conexao, cod, inicio);
        const ConsultaFluxo q = consulta_fluxo(cod, inicio, fim);
        sql = q.sql;
        parametros = q.params;
        // The period's texts go into the lines here, which is why gera_e_entrega is called without
        // them and uses its empty defaults.
        const auto linhas = alimenta_tabela(le_fluxo(g().conexao, q), a, caixa, csdate1->Text(), csdate2->Text());
        return abre_tabela_fluxo(g().conexao, linhas);
    });
}

ORV_REGISTER_FORM(Frm_Rel_Fluxo_Caixa);

} // namespace orv::finance
