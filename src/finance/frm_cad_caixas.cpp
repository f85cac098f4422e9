/*
 * Maintains the cash accounts in a list and entry window on top of FrmCadastroBase, and adds a
 * balance file for a chart and a panel for transfers between accounts. The overrides fill, check,
 * read and save the fields, while the database work is left to free functions such as
 * inclui_caixa, altera_caixa and transfere_entre_caixas, whose results become messages here.
 * Toolbar buttons with no standard action are handled in botao_proprio. The transfer panel is a
 * frame of the same window, built hidden in the constructor; closing it reads the list again and
 * restores the screen state that was underneath.
 */
#include "finance/frm_cad_caixas.h"
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "finance/regras/caixas.h"
#include "finance/regras/caixas_acerto.h"
#include "finance/regras/transferencia.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "registers/campos_janela.h"

namespace orv::finance {

namespace {

registers::FrmCadastroBase::Config caixas_config() {
    registers::FrmCadastroBase::Config c;
    c.nome = QStringLiteral("Frm_Cad_Caixas");
    c.legenda = QStringLiteral("Cadastro de Caixa");
    c.largura_twips = 10575;
    c.altura_twips = 4440;
    c.fonte_lista = QStringLiteral("Select caixa.* from caixa order by Cod_Caixa");
    c.chave = QStringLiteral("Cod_Caixa");
    c.arquivo_layout = QStringLiteral("caixax.grx");
    c.sair_sempre_fecha = true;
    // The register's own toolbar: the chart, the report and the transfer
    // panel between the edit buttons and "Sair".
    using core::AcaoBarra;
    // The order matters: botao_proprio recognises "Grafico" and the transfer button by index, so
    // BtGrafico and BtTransferencia must follow any change made here. Those two have no AcaoBarra.
    c.botoes = {{QStringLiteral("Incluir"), AcaoBarra::Incluir},
                {QStringLiteral("Alterar"), AcaoBarra::Alterar},
                {QStringLiteral("Gravar"), AcaoBarra::Gravar},
                {QStringLiteral("Excluir"), AcaoBarra::Excluir},
                {QStringLiteral("Cancelar"), AcaoBarra::Retornar},
                {},
                {QStringLiteral("Grafico")},
                {QStringLiteral("Relatório"), AcaoBarra::Relatorio},
                {QStringLiteral("TransferÊncia entre caixas")},
                {QStringLiteral("Sair"), AcaoBarra::Sair}};
    return c;
}

// Built afresh for each operation: the date is the session's data_hoje, while the time is read
// from the machine's clock at the moment of the call.
CarimboConta caixas_carimbo() {
    return {g().usuario_atual, g().data_hoje, QTime::currentTime()};
}

void caixas_aviso(const QString& texto, int icone) {
    ui::MsgBox(texto, ui::vbOKOnly | icone, g().titulo_sistema);
}

} // namespace

Frm_Cad_Caixas::Frm_Cad_Caixas() : FrmCadastroBase(caixas_config()) {
    connect(ui::Eventos::de(tlb), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(g().titulo_sistema); });

    txtCaixa = campo<ui::FlatTextBox>("txtCaixa", QStringLiteral("Caixa"), "LblNome", 0, 0);
    TxtDescricao = campo<ui::FlatTextBox>("TxtDescricao", QStringLiteral("Descrição"), "Label2", 0, 1, 2);
    txtAgencia = campo<ui::FlatTextBox>("txtAgencia", QStringLiteral("Agência"), "Label1", 1, 0);
    txtConta = campo<ui::FlatTextBox>("txtConta", QStringLiteral("Conta"), "Label3", 1, 1);
    txtSaldo = campo<QLineEdit>("txtSaldo", QStringLiteral("Saldo"), "Label4", 1, 2);
    txtSaldo->setAlignment(Qt::AlignRight);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCaixa, TxtDescricao, txtAgencia, txtConta})
        liga_campo(w, Enter::EnviaTab);
    liga_campo(txtSaldo, Enter::EnviaTab, true);
    connect(ui::Eventos::de(txtSaldo), &ui::Eventos::GotFocus, this, [this] { core::seleciona_texto(txtSaldo); });
    // The filter's result replaces the key, so it can alter or drop a character before the box
    // receives it.
    connect(ui::Eventos::de(txtSaldo), &ui::Eventos::KeyPress, this,
            [this](int& k) { k = core::filtra_tecla_decimal(txtSaldo, k); });
    monta_transferencia();
}

// Runs once, from the constructor. abre_transferencia and fecha_transferencia afterwards only show
// and hide the frame, so its widgets and connections last as long as the window.
void Frm_Cad_Caixas::monta_transferencia() {
    Frame1 = ui::cria<QFrame>(this, "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto* grade = new QGridLayout(Frame1);
    cmborigem = ui::cria<ui::FlatCombo>(Frame1, "cmborigem");
    cmbdestino = ui::cria<ui::FlatCombo>(Frame1, "cmbdestino");
    txtvalor = ui::cria<QLineEdit>(Frame1, "txtvalor");
    txtvalor->setAlignment(Qt::AlignRight);
    txtobservacao = ui::cria<ui::FlatTextBox>(Frame1, "txtobservacao");
    asFlatCommand1 = ui::cria_botao(Frame1, "asFlatCommand1", QStringLiteral("Confirmar"));
    asFlatCommand2 = ui::cria_botao(Frame1, "asFlatCommand2", QStringLiteral("Sair"));
    const std::pair<const char*, QWidget*> linhas[] = {{"Caixa Origem", cmborigem},
                                                       {"Caixa Destino", cmbdestino},
                                                       {"Valor", txtvalor},
                                                       {"Observação", txtobservacao}};
    // The label and its box share a row because the counter goes up only in the second addWidget.
    // After the four pairs it is 4, which puts the two buttons in the fifth row, under the two
    // columns each box spans.
    int linha = 0;
    for (const auto& [rotulo, w] : linhas) {
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo), Frame1), linha, 0);
        grade->addWidget(w, linha++, 1, 1, 2);
    }
    grade->addWidget(asFlatCommand1, linha, 1);
    grade->addWidget(asFlatCommand2, linha, 2);
    // Position 1 makes the panel the second item of the window's layout. With a layout of another
    // kind the frame would stay a child of the window without being placed.
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(1, Frame1);
    Frame1->hide();

    liga_campo(cmborigem, Enter::EnviaTab);
    liga_campo(cmbdestino, Enter::EnviaTab);
    liga_campo(txtvalor, Enter::EnviaTab, true);
    liga_campo(txtobservacao, Enter::EnviaTab);
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { asFlatCommand2_Click(); });
    // Escape on the panel leaves it as its "Sair" does, the register kept open.
    volta_com_escape(Frame1, asFlatCommand2);
    connect(ui::Eventos::de(asFlatCommand1), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Confirmar")); });
    connect(ui::Eventos::de(asFlatCommand2), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Voltar")); });
}

void Frm_Cad_Caixas::carrega_listas() {
    QList<core::ColunaGrade> colunas;
    colunas.append({QStringLiteral("Caixa"), QStringLiteral("Caixa")});
    colunas.append({QStringLiteral("Descricao"), QStringLiteral("Descrição")});
    colunas.append({QStringLiteral("Agencia"), QStringLiteral("Agência")});
    colunas.append({QStringLiteral("Conta"), QStringLiteral("Conta")});
    colunas.append({QStringLiteral("Saldo"), QStringLiteral("Saldo"), QStringLiteral("#,##0.00")});
    colunas.append({QStringLiteral("Inicial"), QStringLiteral("Inicial"), QStringLiteral("#,##0.00")});
    // The columns are set before the query, so the grid keeps its headings and formats even when
    // reading the account names fails. Such a failure is reported and leaves the window open.
    TDBGrid1->aplicaColunas(colunas);
    try {
        const QStringList nomes = nomes_caixas(g().conexao);
        registers::poe_itens(cmborigem, nomes, true);
        registers::poe_itens(cmbdestino, nomes, true);
    } catch (const std::exception& e) {
        core::reporta_erro(e);
    }
}

void Frm_Cad_Caixas::aplica_estado(EstadoTela e) {
    FrmCadastroBase::aplica_estado(e);
    // alterar() locks the name box, and this is where it is released. Without it, the next
    // inclusion after an alteration could not be given a name.
    if (e == EstadoTela::Lista) txtCaixa->setEnabled(true);
}

void Frm_Cad_Caixas::botao_proprio(int indice) {
    // An index other than these two is ignored.
    if (indice == BtGrafico) grafico();
    else if (indice == BtTransferencia) abre_transferencia();
}

void Frm_Cad_Caixas::limpa_campos() {
    for (ui::FlatTextBox* t : {txtCaixa, TxtDescricao, txtAgencia, txtConta}) t->clear();
    // The balance starts as a number rather than empty, so an account saved without touching it is
    // recorded with zero.
    txtSaldo->setText(QStringLiteral("0,00"));
}

void Frm_Cad_Caixas::mostra_campos(const db::Recordset& rs) {
    txtCaixa->setText(rs.text(QStringLiteral("Caixa")));
    TxtDescricao->setText(rs.text(QStringLiteral("descricao")));
    txtAgencia->setText(rs.text(QStringLiteral("agencia")));
    txtConta->setText(rs.text(QStringLiteral("conta")));
    if (!rs.isNull(QStringLiteral("saldo")))
        txtSaldo->setText(texto::formata(rs.number(QStringLiteral("saldo")), QStringLiteral("#,##0.00")));
}

QWidget* Frm_Cad_Caixas::primeiro_campo() const { return txtCaixa; }

void Frm_Cad_Caixas::alterar() {
    // The empty list is tested first, so the permission is not even asked for when there is
    // nothing to alter.
    if (lista_vazia() || !core::tem_permissao(QStringLiteral("ALTERARCAIXA"))) return;
    FrmCadastroBase::alterar();
    // An account's name never changes.
    txtCaixa->setEnabled(false);
    // The focus goes to the description because the name box, otherwise the first field, has just
    // been disabled and cannot take it.
    TxtDescricao->setFocus();
}

void Frm_Cad_Caixas::excluir() {
    if (!core::tem_permissao(QStringLiteral("EXCLUIRCAIXA"))) return;
    FrmCadastroBase::excluir();
}

bool Frm_Cad_Caixas::confere_campos() {
    // Only an inclusion (mode "I") requires the name. In an alteration the box is locked and holds
    // the name already stored.
    if (modo_cadastro != QLatin1String("I") || !txtCaixa->text().isEmpty()) return true;
    caixas_aviso(QStringLiteral("O Caixa deve ser informado!"), ui::vbExclamation);
    txtCaixa->setFocus();
    return false;
}

std::optional<qint64> Frm_Cad_Caixas::grava_novo() {
    // No id means that the name is already taken: the user is told, the focus returns to the name
    // and the empty result goes back to the caller. Database errors are not caught here and also
    // go to the caller.
    const auto id = inclui_caixa(g().conexao, caixa_dos_campos());
    if (!id) {
        ui::cursor_livre();
        caixas_aviso(QStringLiteral("Este Caixa já foi cadastrado!"), ui::vbExclamation);
        txtCaixa->setFocus();
    }
    return id;
}

Caixa Frm_Cad_Caixas::caixa_dos_campos() const {
    // The values are matched to the members of Caixa by position. The first four are all text, so
    // the compiler would not notice two of them being swapped.
    return {txtCaixa->text(), TxtDescricao->text(), txtAgencia->text(), txtConta->text(),
            registers::numero_do_campo(txtSaldo->text())};
}

QWidget* Frm_Cad_Caixas::campo_da_coluna(const QString& coluna) const {
    const std::pair<const char*, QWidget*> campos[] = {
        {"Caixa", txtCaixa}, {"descricao", TxtDescricao}, {"agencia", txtAgencia}, {"conta", txtConta}, {"saldo", txtSaldo}};
    // Case is ignored because the grid and this table spell the fields differently: the column
    // "Descricao" finds "descricao". A column with no box, such as "Inicial", gives nullptr.
    for (const auto& [nome, campo] : campos)
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return campo;
    return nullptr;
}

bool Frm_Cad_Caixas::grava_alteracao(qint64 /*id*/) {
    // The rule receives the row as read, the values shown and the values now in the fields,
    // together with the stamp of user, date and time. The id parameter is not used.
    const ResultadoAcerto r = altera_caixa(g().conexao, linha_lida(), m_mostrado, caixa_dos_campos(), caixas_carimbo());
    if (r.situacao == ResultadoAcerto::Feito) return true;
    ui::cursor_livre();
    // Missing defaults have their own message; every other result except Feito is reported as an
    // account that is not registered. Both return false, and the fields are left as typed.
    if (r.situacao == ResultadoAcerto::SemPadroes)
        caixas_aviso(QStringLiteral("Deve ser informado em preferência a CATEGORIA, SUBCATEGORIA, ORIGEM E CAIXA."),
                     ui::vbInformation);
    else
        caixas_aviso(QStringLiteral("Caixa não cadastrado!"), ui::vbExclamation);
    return false;
}

void Frm_Cad_Caixas::exclui_registro(qint64 id) {
    // The method has no return value, so the refusal travels as an exception carrying the text for
    // the user. The caller has to catch it.
    if (exclui_caixa(g().conexao, id) == ResultadoExclusao::Referenciado)
        throw registers::RecusaCadastro("Este Caixa possui contas lançadas e não pode ser excluído!");
}

void Frm_Cad_Caixas::grafico() {
    // The current row is remembered before anything moves, because the walk below runs the list's
    // own recordset to its end. requery(atual) then brings the list back to that row.
    const std::optional<qint64> atual = id_atual();
    requery();
    db::Recordset& rs = Adodc->recordset();
    // With no accounts the method ends here, before the busy cursor is set, and no file is
    // written.
    if (!rs.isOpen() || rs.RecordCount() == 0) return;
    ui::cursor_ocupado();
    QList<SaldoGrafico> saldos;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        saldos.append({rs.text(QStringLiteral("Caixa")), rs.number(QStringLiteral("saldo"))});
    // The outcome is kept until the list is back on its row and the cursor is free; only then is a
    // failure shown.
    const bool gravado = grava_grafico(QDir(g().caminho_app).filePath(QStringLiteral("grafico.TXT")), saldos);
    requery(atual);
    ui::cursor_livre();
    if (!gravado) caixas_aviso(QStringLiteral("Não foi possível gravar o arquivo grafico.TXT."), ui::vbExclamation);
}

void Frm_Cad_Caixas::abre_transferencia() {
    if (!core::tem_permissao(QStringLiteral("TRANSFERENCIA"))) return;
    // The frame is shown before the focus is set, since a box inside a hidden frame cannot take it
    // at once. raise() puts it above its sibling widgets.
    Frame1->show();
    Frame1->raise();
    cmborigem->setFocus();
    cmborigem->setText(QString());
    cmbdestino->setText(QString());
    // With this starting value, confirming before an amount is typed is refused by the zero test
    // in asFlatCommand1_Click.
    txtvalor->setText(QStringLiteral("0,00"));
}

void Frm_Cad_Caixas::fecha_transferencia() {
    Frame1->hide();
    // The list keeps its row: an alteration open meanwhile is saved into it.
    requery(id_atual());
    // The panel can be opened during an inclusion or alteration, so the state to return to is read
    // from the entry frame. isVisibleTo(this) answers for the frame within the window, even if the
    // window itself is not visible at that moment.
    aplica_estado(FrameInclusao->isVisibleTo(this) ? EstadoTela::Entrada : EstadoTela::Lista);
}

void Frm_Cad_Caixas::asFlatCommand2_Click() { fecha_transferencia(); }

// Tests the amount, asks for confirmation, transfers and reports. Each way out before the end
// leaves the panel open with its entries, so the user can correct them and confirm again.
void Frm_Cad_Caixas::asFlatCommand1_Click() {
    const Sessao& e = g();
    const double valor = texto::parseNumeroBr(txtvalor->text());
    if (valor == 0) {
        caixas_aviso(QStringLiteral("O valor deve ser informado."), ui::vbInformation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Confirmar a tranferência entre caixas?"), ui::vbYesNo | ui::vbInformation,
                   e.titulo_sistema) != ui::vbYes)
        return;
    // No starting value is needed: either the call below assigns it or the catch returns.
    ResultadoTransferencia r;
    ui::cursor_ocupado();
    try {
        r = transfere_entre_caixas(g().conexao, {cmborigem->text(), cmbdestino->text(), valor, txtobservacao->text()},
                                   caixas_carimbo());
    } catch (const std::exception& err) {
        ui::cursor_livre();
        core::reporta_erro(err);
        return;
    }
    ui::cursor_livre();
    // The result tells which of the two names was not found, and the focus goes to that combo: the
    // origin for OrigemNaoCadastrada, otherwise the destination.
    if (r != ResultadoTransferencia::Feita) {
        caixas_aviso(QStringLiteral("Caixa não cadastrado!"), ui::vbInformation);
        (r == ResultadoTransferencia::OrigemNaoCadastrada ? cmborigem : cmbdestino)->setFocus();
        return;
    }
    caixas_aviso(QStringLiteral("Transferência entre caixas efetuada."), ui::vbInformation);
    // Reached only after a completed transfer. Closing the panel reads the list again, which
    // brings in the new balances.
    fecha_transferencia();
}

ORV_REGISTER_FORM(Frm_Cad_Caixas);

} // namespace orv::finance
