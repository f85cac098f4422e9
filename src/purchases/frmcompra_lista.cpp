// The list side of the purchase-order window: loading, the detail panel
// that follows the current line, the filter, the search and browsing and
// the hand-overs (print, payables, invoice).
#include "purchases/frmcompra.h"
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>
#include "core/banco.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "finance/abre_prestacao.h"
#include "platform/db/contagem_mantida.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "purchases/f_nota_compra.h"
#include "purchases/regras/compra.h"
#include "purchases/regras/lista_documentos.h"
#include "registers/escolha_produto.h"
#include "registers/regras/companhias.h"
#include "registers/regras/produtos.h"
#include "core/impressao.h"
#include "settings/regras/preferencias.h"
#include "purchases/frmcompra_comum.h"

namespace orv::purchases {

using namespace compra_janela;

// ================================================================ load and states

void frmcompra::Form_Load() {
    // The order of the steps matters: the data controls get their connection before a query is set
    // on them, and the column setup near the end reads the recordsets those queries filled. The
    // panels and combo boxes must already exist when this runs, because it only fills and hides
    // them.
    Sessao& s = g();
    m_filtro_carregado = QStringLiteral("Nao");
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    ui::defineCorTexto(lmovimento, ui::corVb(kAzul));
    txtutilizacao->addItems({QStringLiteral("Consumo"), QStringLiteral("Revenda")});
    // Starts the window with the detail panel hidden and its reopening button, asImageCommand1, on
    // show.
    asFlatCommand15_Click();
    ui::defineCorFundo(Text2, ui::corVb(0x8000000F));
    Adodc->setConnection(s.conexao);
    TDBGrid1->setDataSource(Adodc);
    Adodc1->setConnection(s.conexao);
    TDBGrid2->setDataSource(Adodc1);
    // Connected after setDataSource because a Qt view gets a new selection model whenever its
    // model is set; a connection made earlier would stay on the old one and the detail panel would
    // stop following the list.
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TDBGrid1_RowColChange(); });
    // The work table is named after the login name as stored.
    m_dono_itens = s.usuario_atual;
    // The login name stored above remains the owner if usuario_tabelas() throws. This block is
    // apart from the next one so that a failure with the item table is reported and the purchase
    // list still loads.
    try {
        m_dono_itens = usuario_tabelas();
        Adodc1->setRecordSource(consulta_itens(m_dono_itens));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    try {
        const ConsultaCompra q = compras_pendentes();
        // Its count kept by the lines' triggers, read again wherever the
        // list is read again.
        db::conta_pelas_linhas_mantidas(*Adodc, q.sql, q.params, &linhas_compras_pendentes);
        // The same SQL and parameters go to the count above and to the list here; keep the two in
        // step, or the count would describe other rows than those listed.
        Adodc->setRecordSource(q.sql, q.params);
        FrameGrid->show();
        // The enabled state of this frame doubles as a mode flag: disabled means a read-only
        // detail panel, enabled means that values are being typed. TDBGrid1_RowColChange() tests
        // it before it overwrites the boxes.
        FrameInclusao->setEnabled(false);
        // The supplier, CNPJ and product lists hold the codes, CNPJs and
        // descriptions beginning with what is typed, a page at a time: the
        // registers are never read whole.
        for (ui::FlatCombo* cb : {icmbcompanhias, fcmbcompanhias})
            core::lista_por_prefixo(cb, QStringLiteral("companhia"), QStringLiteral("Codigo"),
                                    registers::condicao_com_origens(registers::PapelCompanhia::Fornecedor), false);
        core::lista_por_prefixo(cmb_cnpj_compra, QStringLiteral("companhia"), QStringLiteral("CNPJ"),
                                registers::condicao_cnpj_com_origens(registers::PapelCompanhia::Fornecedor), false);
        for (ui::FlatCombo* cb : {icmbproduto, fcmbproduto})
            core::lista_por_prefixo(cb, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), QString(), false);
        core::lista_por_prefixo(icmbdescricao, QStringLiteral("PRODUTOS"), QStringLiteral("DESCRICAO"), QString(),
                                false);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    conta_lista(kSelecionados);
    // The leading empty entry lets the user go back to no status after having picked one.
    fcmbstatus->addItems({QString(), QStringLiteral("PENDENTE"), QStringLiteral("CANCELADO"), QStringLiteral("RECEBIDO")});
    fcmbstatus->setCurrentIndex(-1);
    // A Qt combo box that is filled while empty takes its first entry as the current one, so the
    // texts are cleared after the filling; otherwise txtutilizacao could open showing "Consumo"
    // although nobody chose it.
    for (ui::FlatCombo* c : {icmbcompanhias, cmb_cnpj_compra, icmbproduto, icmbdescricao, fcmbcompanhias, fcmbproduto,
                             txtutilizacao})
        c->setText(QString());
    aplica_colunas(TDBGrid1, Adodc->recordset());
    aplica_colunas(TDBGrid2, Adodc1->recordset());
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, kArquivoLayout);
    carrega_layout_trabalho();
    // Making the first row current fires the row-change connection made above, which fills the
    // detail panel. An empty list has no row 0 to select, hence the test.
    if (!lista_vazia()) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
    ui::cursor_livre();
    carregarmenu();
}

void frmcompra::carregarmenu() {
    // Visible items by toolbar: Novo, Confirmar, Alterar, Excluir, Filtrar,
    // Imprimir, Nota Filcal, Gerar Contas, Voltar.
    QAction* itens[] = {mnnovo, mnconfirmar, mnalterar, mnexcluir, mnfiltar, mnimprimir, mnnota, mngerarcontas, mnvoltar};
    // One row per toolbar (tlb, Tlb2, Tlb3), with the columns in the order of itens. With Tlb2 on
    // show, for example, the second row leaves Novo, Confirmar, Excluir and Voltar. A new menu
    // item needs a column here, a place in itens and a higher loop limit.
    static const bool porBarra[3][9] = {{true, false, true, true, true, true, true, true, true},
                                        {true, true, false, true, false, false, false, false, true},
                                        {false, false, false, false, true, false, false, false, true}};
    // isHidden() tells whether the toolbar itself was hidden, whereas isVisible() is also false
    // while the window is not yet on screen, as can be the case when Form_Load() calls this. If
    // several toolbars are showing, the first one tested decides.
    int b = -1;
    if (!tlb->isHidden()) b = 0;
    else if (!Tlb2->isHidden()) b = 1;
    else if (!Tlb3->isHidden()) b = 2;
    // With the three toolbars hidden the menu keeps the state it had.
    if (b < 0) return;
    for (int i = 0; i < 9; ++i) itens[i]->setVisible(porBarra[b][i]);
}

void frmcompra::asFlatCommand15_Click() {
    // The focus goes to the grid before the button is hidden, because Qt passes the focus of a
    // widget being hidden to the next one in the tab order, which could be a box of the panel. The
    // panel is hidden here but its enabled state, and so its mode, is left alone.
    FrameGrid->setFocus();
    asFlatCommand15->hide();
    asImageCommand1->show();
    FrameInclusao->hide();
    TDBGrid1->raise();
}

void frmcompra::asImageCommand1_Click() {
    FrameInclusao->show();
    FrameGrid->setFocus();
    asImageCommand1->hide();
    asFlatCommand15->show();
    ui::cursor_livre();
    // The panel opens even with nothing to show; just the reload below needs a current purchase.
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) return;
    // Takes the purchase code of the current line, not its ID_COMPRA, so it asks for the whole
    // purchase the line belongs to, with its lines ordered by product.
    mostra_compra(campo_atual(QStringLiteral("COMPRA")).toString(), int(OrdemLinhas::Produto),
                  QStringLiteral("Pedido de compra"));
}

void frmcompra::asImageCommand5_Click() {
    // Closes the cancel panel. asImageCommand4_Click() also calls this at its end, so whatever
    // must be released after a cancellation belongs here.
    asFlatFrame4->hide();
    FrameGrid->setEnabled(true);
    // The entry frame goes back to the read-only detail panel it was.
    FrameInclusao->setEnabled(false);
}

void frmcompra::asFlatCommand2_Click() {
    // Leaves the "Item"/"Lote" chooser without receiving anything and gives back the grid and the
    // toolbars.
    FrameGrid->setEnabled(true);
    for (QToolBar* t : {tlb, Tlb3, Tlb2}) t->setEnabled(true);
    asFlatFrame3->hide();
}

// ================================================================ detail panel

void frmcompra::TDBGrid1_RowColChange() {
    // While the frame is enabled the boxes hold what the user is entering or the proposal of item
    // mode, so moving to another line must not overwrite them. A null ID_COMPRA means there is no
    // purchase line to show and the boxes keep their contents.
    if (FrameInclusao->isEnabled() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) return;
    auto texto = [this](const char* c) { return campo_atual(QString::fromLatin1(c)).toString(); };
    // A null column converts to 0, so an amount without a value is shown as zero rather than
    // blank.
    auto numero = [this](const char* c) { return dois_decimais(campo_atual(QString::fromLatin1(c)).toDouble()); };
    Mskdata->setText(texto_data(campo_atual(QStringLiteral("DATA"))));
    itxtpedido->setText(texto("COMPRA"));
    itxttotalmovimento->setText(texto::formata(campo_atual(QStringLiteral("totalnota")).toDouble(), QStringLiteral("####0.00")));
    icmbcompanhias->setText(texto("COMPANHIA"));
    // A supplier that is not registered, like a line without a delivery
    // date, shows an empty box rather than the previous line's value.
    cmb_cnpj_compra->setText(QString());
    // This lookup goes to the database at every change of line. If it fails, the error is
    // reported, the box stays empty as cleared above, and the other fields are still filled.
    try {
        if (const auto doc = registers::documento_da_companhia(g().conexao, texto("COMPANHIA")))
            cmb_cnpj_compra->setText(*doc);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    icmbproduto->setText(texto("PRODUTO"));
    icmbdescricao->setText(texto("DESCRICAO"));
    itxtobservacao->setText(texto("OBSERVACAO"));
    itxtqtde->setText(numero("QTDE"));
    itxtpreco->setText(numero("PRECO"));
    itxtvalor->setText(numero("VALOR"));
    itxtipi->setText(numero("IPI"));
    itxticms->setText(numero("ICMS"));
    const QVariant nota = campo_atual(QStringLiteral("NOTA"));
    // "0" stands for a line without an invoice number; gera_contas() likewise treats 0 as no
    // number.
    itxtnota->setText(nota.isNull() ? QStringLiteral("0") : nota.toString());
    itxtunidade->setText(texto("UNIDADE"));
    txtcondentrega->setText(texto("CONDENTREGA"));
    txtvenda->setText(texto("VENDA"));
    txtcondpagto->setText(texto("CONDPAGTO"));
    txtutilizacao->setText(texto("UTILIZACAO"));
    txtentrega->setText(texto_data(campo_atual(QStringLiteral("DATA_ENTREGA"))));
    // Kept in a member because the weight has no box on the panel; it belongs to the current line
    // and becomes 0 when the column is null.
    m_peso_item = campo_atual(QStringLiteral("PESOL")).toDouble();
    mostra_status(texto("STATUS"));
    const double entregue = campo_atual(QStringLiteral("QTDE_ENTREGUE")).toDouble();
    // The box shows the quantity already delivered, not what is left: with QTDE 10 and
    // QTDE_ENTREGUE 4 it shows 4. With nothing delivered, label and box are hidden and put back to
    // their starting texts.
    if (entregue > 0) {
        asFlatFrame13->show();
        LSALDO->show();
        itxtsaldo->setText(dois_decimais(entregue));
    } else {
        LSALDO->setText(QStringLiteral("Saldo"));
        asFlatFrame13->hide();
        LSALDO->hide();
        itxtsaldo->setText(QStringLiteral("0,00"));
    }
}

// ================================================================ filter

void frmcompra::limpar_filtro() {
    // Empties the controls without running a query, so the list keeps its rows until the filter is
    // confirmed.
    for (ui::MaskEdBox* m : {MskVenci1, MskVenci2}) m->setText(QString());
    for (ui::FlatTextBox* t : {txtnota1, txtnota2, txtmovimento1, txtmovimento2}) t->setText(QString());
    for (ui::FlatCombo* c : {cmbpedidovenda, cmbvenda, fcmbcompanhias, FCmbOrigem, fcmbproduto}) c->setText(QString());
    // The index drops the chosen entry and the line after it drops the text, since
    // confirma_filtro() reads the text.
    fcmbstatus->setCurrentIndex(-1);
    fcmbstatus->setText(QString());
    // The delivery range is emptied with the rest of the panel.
    for (ui::MaskEdBox* m : {maskentrega1, maskentrega2}) m->setText(QString());
}

void frmcompra::confirma_filtro() {
    const QString titulo = g().titulo_sistema;
    FiltroCompra f;
    // Pairs each date box with the field of f it fills, so the same check serves the four dates.
    const std::pair<ui::MaskEdBox*, QDate*> datas[] = {{MskVenci1, &f.data_de},
                                                       {MskVenci2, &f.data_ate},
                                                       {maskentrega1, &f.entrega_de},
                                                       {maskentrega2, &f.entrega_ate}};
    for (const auto& [caixa, data] : datas) {
        // An empty box is no error: its field stays the null QDate it was created with. Just a box
        // with something typed in it can fail the check below.
        if (caixa->vazio()) continue;
        *data = texto::le_data(caixa->text());
        if (!data->isValid()) {
            ui::MsgBox(QStringLiteral("Verifique se alguma data não é válida!"), ui::vbOKOnly | ui::vbExclamation, titulo);
            // Leaves before the query is built, so the list is unchanged and the panel stays open
            // with the typed values for correction.
            return;
        }
    }
    // The remaining fields are passed as typed, with no check here; turning them into conditions
    // is left to filtra_compras().
    f.nota_de = txtnota1->text();
    f.nota_ate = txtnota2->text();
    f.id_de = txtmovimento1->text();
    f.id_ate = txtmovimento2->text();
    f.venda = cmbpedidovenda->text();
    f.compra = cmbvenda->text();
    f.companhia = fcmbcompanhias->text();
    f.origem = FCmbOrigem->text();
    f.produto = fcmbproduto->text();
    f.status = fcmbstatus->text();
    try {
        const ConsultaCompra q = filtra_compras(f);
        Adodc->setRecordSource(q.sql, q.params);
        recarrega_lista();
        // Runs after the reload so that the count refers to the new rows.
        conta_registros(q.ativo);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        // Skips the closing of the panel, so after a failure the user still has the filter values
        // at hand.
        return;
    }
    fecha_painel_filtro();
}

void frmcompra::Tlb3_ButtonClick(int posicao) {
    // The two actions are handed over as functions and botao_filtro() picks by button position.
    // The menu is refreshed afterwards because confirming may have closed the panel and changed
    // which toolbar is showing.
    botao_filtro(posicao, [this] { confirma_filtro(); }, [this] { limpar_filtro(); }, MskVenci1);
    carregarmenu();
}

// ================================================================ search and browsing

void frmcompra::Text2_Enter() {
    Text2->setText(Text2->text().trimmed());
    QString texto = Text2->text();
    // A leading asterisk means a purchase code instead of search terms: "*123" lists the lines of
    // purchase 123, ordered by description. Asterisks further on are removed too, so "*12*3" also
    // becomes 123.
    if (texto.startsWith(QLatin1Char('*'))) {
        texto = texto.remove(QLatin1Char('*')).trimmed();
        Text2->setText(texto);
        const ConsultaCompra q = linhas_da_compra(texto, OrdemLinhas::Descricao);
        try {
            Adodc->setRecordSource(q.sql, q.params);
            recarrega_lista();
        } catch (const std::exception& e) {
            core::reporta_erro(e, kNomeCompra);
        }
        // The box is emptied after a failure as well, ready for the next search.
        Text2->setText(QString());
        return;
    }
    // A blank search leaves the present list alone instead of reading everything again.
    if (texto.isEmpty()) return;
    const ConsultaCompra q = busca_compras(termos_pesquisa(texto));
    try {
        Adodc->setRecordSource(q.sql, q.params);
        recarrega_lista();
        conta_lista(kSelecionados);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    Text2->setText(QString());
}

void frmcompra::asFlatCommand13_Click() {
    // Unlike Text2_Enter(), this takes the box as a purchase code without an asterisk, orders the
    // lines by product and leaves the text in the box.
    if (Text2->text().trimmed().isEmpty()) return;
    mostra_compra(Text2->text(), int(OrdemLinhas::Produto), QStringLiteral("Pedido de compra"));
}

// First, last, previous and next: the purchase `busca` finds, if any.
void frmcompra::mostra_compra_de(const std::function<std::optional<QString>(const db::Connection&)>& busca) {
    // The search and the display are separate steps, so the second receives a purchase code
    // already found. busca is captured by reference, which requires navega() to run it before this
    // function returns.
    navega([&busca] { return busca(g().conexao); },
           [this](const QString& n) { mostra_compra(n, int(OrdemLinhas::IdProduto), QStringLiteral("Pedido de Compra")); });
}

void frmcompra::asFlatCommand3_Click() {
    mostra_compra_de([](const db::Connection& c) { return compra_extrema(c, false); });
}

void frmcompra::asFlatCommand10_Click() {
    mostra_compra_de([](const db::Connection& c) { return compra_extrema(c, true); });
}

void frmcompra::vizinha(int passo) {
    // Stepping needs a starting point, so without a current purchase nothing happens; the jumps to
    // either end have no such condition.
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) return;
    // The step is counted from the purchase code, so it moves between purchases and not between
    // lines of the same one. The copy must outlive the lambda below, which refers to it.
    const QString atual = campo_atual(QStringLiteral("COMPRA")).toString();
    mostra_compra_de([&atual, passo](const db::Connection& c) { return compra_vizinha(c, atual, passo); });
}

void frmcompra::asFlatCommand4_Click() { vizinha(-1); }

void frmcompra::asFlatCommand5_Click() { vizinha(1); }

// ================================================================ hand-overs

void frmcompra::imprime() {
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) return;
    core::PedidoRelatorio p;
    // Read before the reload and the walk through the records below, while the line the user chose
    // is still the current one.
    p.cliente_email = campo_atual(QStringLiteral("COMPANHIA")).toString();
    QList<qint64> ids;
    try {
        // The list is read afresh and then to its end, because the loop sees just the rows already
        // loaded; without le_lista_toda() a long list could print in part. The record position is
        // put back to the first row afterwards.
        recarrega_lista();
        le_lista_toda();
        db::Recordset& rs = Adodc->recordset();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) ids << rs.integer(QStringLiteral("ID_COMPRA"));
        rs.MoveFirst();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    // The report query is built from the collected line ids, so it covers the lines on the list,
    // however they came there: filter, search or browsing.
    const ConsultaCompra q = consulta_impressao(ids);
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = kNomeCompra;
    p.sql = q.sql;
    p.parametros = q.params;
    entrega_impressao(p, [this] { recarrega_lista(); });
    carregarmenu();
}

void frmcompra::gera_contas() {
    Sessao& s = g();
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) {
        ui::cursor_livre();
        return;
    }
    // The session's date rather than the machine's clock; it serves as both issue date and due
    // date below.
    const QString hoje = texto::formata_data(s.data_hoje);
    finance::CamposPrestacao c;
    c.pedido = campo_atual(QStringLiteral("COMPRA")).toString().trimmed();
    c.companhia = campo_atual(QStringLiteral("COMPANHIA")).toString().trimmed();
    c.documento_da_companhia = true;
    c.origem = campo_atual(QStringLiteral("ORIGEM_compra")).toString().trimmed();
    c.valor = texto::formata(campo_atual(QStringLiteral("totalnota")).toDouble(), QStringLiteral("#####0.00"));
    const QVariant nota = campo_atual(QStringLiteral("NOTA"));
    // A null or zero invoice number leaves the document number unset, so the "0" shown on the
    // panel does not reach the payables window as if it were a real number.
    if (!nota.isNull() && nota.toDouble() != 0) c.numero_documento = nota.toString().trimmed();
    c.emissao = hoje;
    c.vendedor = QString();
    c.comissao = QStringLiteral("0,00");
    c.vencimento = hoje;
    // Opens the payables window with these values as a starting point; this function itself writes
    // nothing to the database.
    finance::mostra_prestacao(QStringLiteral("PAGAR"), c, true);
    carregarmenu();
}

void frmcompra::fatura() {
    Sessao& s = g();
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) {
        ui::cursor_livre();
        return;
    }
    // Three outcomes are kept apart: a failed lookup is reported as an error, an empty result
    // means the company code is not registered, and a value lets the invoice go on. The value
    // itself is not used further.
    std::optional<qint64> cia;
    try {
        cia = registers::companhia_com_codigo(s.conexao, campo_atual(QStringLiteral("COMPANHIA")).toString());
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    if (!cia) {
        ui::MsgBox(QStringLiteral("Cliente não cadastrado!"), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
        return;
    }
    // The invoice gets the purchase code and therefore concerns the purchase, not just the current
    // line.
    f_nota_compra::abre(campo_atual(QStringLiteral("COMPRA")).toString());
    ui::cursor_livre();
    // The list is read again so that changes made from the invoice show up. The reload has its own
    // try, so if it fails the menu is still brought up to date.
    try {
        recarrega_lista();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    carregarmenu();
}

} // namespace orv::purchases
