// The entry side of the purchase-order window: the item fields and their
// look-ups, a new purchase typed line by line, the entry toolbar and the
// alteration of a pending line.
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
#include <stdexcept>
#include "core/campos_alterados.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "finance/abre_prestacao.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "purchases/regras/compra.h"
#include "purchases/regras/lista_documentos.h"
#include "registers/frmorc2.h"
#include "registers/escolha_produto.h"
#include "registers/regras/companhias.h"
#include "registers/regras/produtos.h"
#include "settings/regras/preferencias.h"
#include "purchases/frmcompra_comum.h"
#include "registers/campos_janela.h"

namespace orv::purchases {

using namespace compra_janela;

// ================================================================ item fields

void frmcompra::calc_v(double PRECO_V, double qtde_q) { itxtvalor->setText(dois_decimais(PRECO_V * qtde_q)); }

// Recomputes the value only when price and quantity both parse; while one of them is half typed
// the previous value stays. A price of 2.5 with a quantity of 4 gives 10, written with two
// decimals.
void frmcompra::regra_valor() {
    if (texto::numeroValido(itxtpreco->text()) && texto::numeroValido(itxtqtde->text()))
        calc_v(texto::parseNumeroBr(itxtpreco->text()), texto::parseNumeroBr(itxtqtde->text()));
}

// Clears the line only. Date, company, note and purchase number stay, so the next line of the same
// purchase can be typed straight away. The weight and family members are not touched here; callers
// that need the weight cleared set it to zero themselves.
void frmcompra::limpar_item() {
    icmbproduto->setText(QString());
    icmbdescricao->setText(QString());
    for (QLineEdit* c : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms}) c->setText(QStringLiteral("0,00"));
    itxtsaldo->setText(QString());
    itxtunidade->setText(QString());
}

// Fills the line from the product register. The weight is zeroed before anything else, so an empty
// code, an unknown one or a failed read cannot leave the previous product's weight for le_item to
// pick up.
void frmcompra::icmbproduto_LostFocus() {
    m_peso_item = 0;
    core::campotext(icmbproduto, {}, {});
    const QString codigo = icmbproduto->text();
    if (codigo.isEmpty()) return;
    Sessao& s = g();
    try {
        std::optional<registers::Produto> p;
        // Code to id, then id to record: either step may come back empty, and both cases leave p
        // empty and fall to the branch that lets the unit be typed.
        if (const auto id = registers::produto_com_codigo(s.conexao, codigo)) p = registers::le_produto(s.conexao, *id);
        if (p) {
            icmbdescricao->setText(p->descricao);
            itxtsaldo->setText(dois_decimais(p->saldo));
            itxtunidade->setText(p->unidade);
            m_familia_item = p->familia;
            m_subfamilia_item = p->subfamilia;
            itxtpreco->setText(dois_decimais(p->custo));
            itxtipi->setText(dois_decimais(p->aliquotaipi));
            m_peso_item = texto::arredonda_casas(p->peso_l, 2);
            // The unit of a registered product comes from the register, so it is locked; the other
            // branch unlocks and empties it for an unregistered code.
            itxtunidade->setEnabled(false);
        } else {
            itxtunidade->setEnabled(true);
            itxtunidade->setText(QString());
        }
        // ICMS depends on the company, not on the product. icmbcompanhias_LostFocus sets the same
        // field, so the rate arrives whichever of the two is filled last. An unknown company
        // leaves the rate shown as it is.
        if (const auto id = registers::companhia_com_codigo(s.conexao, icmbcompanhias->text()))
            if (const auto cia = registers::le_companhia(s.conexao, *id)) itxticms->setText(dois_decimais(cia->icmsst));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
}

// Looks the product up by description only while the code is empty: a code already present wins
// and is not replaced.
void frmcompra::icmbdescricao_LostFocus() {
    core::campotext(icmbdescricao, {}, {});
    if (icmbdescricao->text().isEmpty() || !icmbproduto->text().isEmpty()) return;
    try {
        icmbproduto->setText(registers::codigo_do_produto(g().conexao, icmbdescricao->text()));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    ui::processa_eventos();
    // Setting the text moves no focus, so the product look-up is called by hand. If no code was
    // found it stops right after zeroing the weight.
    icmbproduto_LostFocus();
    core::campotext(icmbdescricao, {}, {});
}

void frmcompra::icmbcompanhias_LostFocus() {
    core::campotext(icmbcompanhias, {}, {});
    if (icmbcompanhias->text().isEmpty()) return;
    Sessao& s = g();
    ui::cursor_ocupado();
    try {
        // The whole look-up hangs on a registered code; for an unknown one neither the document
        // nor the ICMS rate on screen changes.
        if (const auto id = registers::companhia_com_codigo(s.conexao, icmbcompanhias->text())) {
            if (const auto doc = registers::documento_da_companhia(s.conexao, icmbcompanhias->text()))
                cmb_cnpj_compra->setText(*doc);
            if (const auto cia = registers::le_companhia(s.conexao, *id)) itxticms->setText(dois_decimais(cia->icmsst));
        }
    } catch (const std::exception& e) {
        // The busy cursor is released on both exits, here before the error is reported, otherwise
        // it would stay on after the handler returned.
        ui::cursor_livre();
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    ui::cursor_livre();
}

// The opposite direction of icmbcompanhias_LostFocus: document to company code. A document that
// matches no company leaves the code as it is. Only the code is written here, not the ICMS rate.
void frmcompra::cmb_cnpj_compra_LostFocus() {
    core::campotext(cmb_cnpj_compra, {}, {});
    if (cmb_cnpj_compra->text().isEmpty()) return;
    try {
        if (const auto codigo = registers::codigo_por_cnpj(g().conexao_aux, cmb_cnpj_compra->text()))
            icmbcompanhias->setText(*codigo);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    ui::processa_eventos();
}

// A note that does not parse is replaced by "0" and the user may move on, unlike
// itxtpedido_LostFocus, which holds the focus on the field until the number is valid.
void frmcompra::itxtnota_LostFocus() {
    if (!valor_nota(itxtnota->text()).isValid()) {
        ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        itxtnota->setText(QStringLiteral("0"));
        return;
    }
    core::campotext(itxtnota, {}, {});
}

void frmcompra::itxtpedido_LostFocus() {
    core::campotext(itxtpedido, {}, {});
    // The check ends by putting the focus back on this field, which makes sense only while it is
    // visible and enabled. In the other cases the number is left unchecked.
    if (!itxtpedido->isVisible() || !itxtpedido->isEnabled()) return;
    if (valor_nota(itxtpedido->text()).isValid()) return;
    ui::MsgBox(QStringLiteral("O pedido deve ser numérico."), ui::vbOKOnly | ui::vbExclamation,
               QStringLiteral("Orvaltado"));
    itxtpedido->selectAll();
    itxtpedido->setFocus();
    ui::cursor_livre();
}

void frmcompra::Command1_Click() {
    ui::cursor_ocupado();
    // The look-up is handed over as a callback, so a product chosen in the picker can fill the
    // line through the same code as a typed one.
    registers::escolhe_produto(QStringLiteral("COMPRAS"), icmbproduto, [this] { icmbproduto_LostFocus(); });
    ui::cursor_livre();
}

// With a company typed, its code must be registered or the click ends without a message; the id is
// used only as that existence test. With a blank field the picker opens with no starting entry.
void frmcompra::Command2_Click() {
    QString entrada;
    if (!icmbcompanhias->text().trimmed().isEmpty()) {
        ui::cursor_ocupado();
        std::optional<qint64> id;
        try {
            id = registers::companhia_com_codigo(g().conexao, icmbcompanhias->text());
        } catch (const std::exception& e) {
            ui::cursor_livre();
            core::reporta_erro(e, kNomeCompra);
            return;
        }
        ui::cursor_livre();
        if (!id) return;
        // The picker opens on this company and shows its data itself.
        entrada = icmbcompanhias->text();
    }
    const QString escolhida = registers::frmorc2::escolhe(entrada);
    if (escolhida.isEmpty()) return;
    icmbcompanhias->setText(escolhida);
    // Called by hand because setText does not move the focus; this brings the document and the
    // ICMS rate of the chosen company.
    icmbcompanhias_LostFocus();
    ui::cursor_livre();
}

// ================================================================ new purchase

void frmcompra::incluir_pedido() {
    Sessao& s = g();
    // adiciona_item refuses to store a line unless this mode is set, so a purchase has to be
    // started here first.
    m_modo_pedido = QStringLiteral("I");
    asFlatFrame13->show();
    LSALDO->show();
    Mskdata->setText(QString());
    for (ui::FlatCombo* c : {icmbcompanhias, icmbproduto, icmbdescricao}) c->setText(QString());
    itxtobservacao->setText(QString());
    for (QLineEdit* c : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms}) c->setText(QStringLiteral("0,00"));
    itxtpedido->setText(QStringLiteral("0"));
    ui::processa_eventos();
    try {
        // The work table is emptied before the query is set and read, so lines left from an entry
        // that was abandoned do not turn up in the new purchase.
        esvazia_itens(s.conexao_aux, m_dono_itens);
        ui::processa_eventos();
        Adodc1->setRecordSource(consulta_itens(m_dono_itens));
        recarrega_itens();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        // Leaving here comes before the toolbars are swapped and before a number is reserved, so a
        // failed start consumes no purchase number.
        return;
    }
    itxttotalmovimento->setText(QStringLiteral("0,00"));
    tlb->hide();
    Tlb2->show();
    FrameInclusao->show();
    FrameInclusao->setEnabled(true);
    Frame4->show();
    FrameGrid->hide();
    limpar_item();
    botao(Tlb2, BtProximo)->setVisible(true);
    Mskdata->setFocus();
    Mskdata->setText(texto::formata_data(s.data_hoje));
    try {
        // Reserved last, once the work table is ready; volta gives the number back if the entry is
        // abandoned. When the reservation fails, the field keeps the "0" written above.
        itxtpedido->setText(QString::number(settings::reserva_numero(s.conexao, settings::Contador::Compra)));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    carregarmenu();
}

// The checks of "Adicionar" and "Próximo", in their order; false after the
// first refusal (its message shown).
bool frmcompra::valida_item() {
    // Field checks come first and the database reads last, so an incomplete line is refused
    // without a query. Since the first refusal returns, the user sees one message at a time.
    const QString titulo = g().titulo_sistema;
    auto recusa = [&titulo](const char* texto, QWidget* foco) {
        ui::MsgBox(QString::fromUtf8(texto), ui::vbOKOnly | ui::vbExclamation, titulo);
        if (foco) foco->setFocus();
        return false;
    };
    if (Mskdata->vazio()) return recusa("A data do Pedido  deve ser informada!", Mskdata);
    if (!texto::le_data(Mskdata->text()).isValid()) return recusa("A data do Pedido deve ser informada!", Mskdata);
    if (icmbcompanhias->text().isEmpty()) return recusa("A companhia deve ser informada!", icmbcompanhias);
    if (icmbproduto->text().isEmpty()) return recusa("O produto deve ser informado!", nullptr);
    // limpar_item leaves "0,00" in this field, so a quantity that was not touched is caught here.
    if (numero_campo(itxtqtde->text()) == 0) return recusa("A quantidade deve ser informada!", itxtqtde);
    // A zero price is a question, not a refusal: the message box is reached only when the price is
    // zero, and answering yes carries on with the remaining checks.
    if (numero_campo(itxtpreco->text()) == 0 &&
        ui::MsgBox(QStringLiteral("O preço não foi informado. Deseja continuar?"), ui::vbYesNo | ui::vbInformation,
                   titulo) == ui::vbNo) {
        itxtpreco->setFocus();
        return false;
    }
    try {
        // Read again by the code now in the field, replacing what the look-ups stored, so le_item
        // takes the family of this product and not of one chosen earlier.
        const FamiliaItem f = familia_do_item(g().conexao, icmbproduto->text());
        m_familia_item = f.familia;
        m_subfamilia_item = f.subfamilia;
        if (!registers::companhia_com_codigo(g().conexao, icmbcompanhias->text()))
            return recusa("Companhia não cadastrada!", icmbcompanhias);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return false;
    }
    return true;
}

// Copies the panel as it stands, checking nothing and returning true in every case; adiciona_item
// runs valida_item before it. Family, subfamily and weight come from members, not from fields, so
// they must belong to the product on screen when this is called. The note is not part of the item
// and is read separately by the callers.
bool frmcompra::le_item(ItemCompra& i) {
    i.compra = itxtpedido->text();
    i.data = texto::le_data(Mskdata->text());
    i.data_entrega = data_da_caixa(txtentrega);
    i.companhia = icmbcompanhias->text();
    i.familia = m_familia_item;
    i.subfamilia = m_subfamilia_item;
    i.produto = icmbproduto->text();
    i.descricao = icmbdescricao->text();
    i.observacao = itxtobservacao->text();
    i.qtde = numero_campo(itxtqtde->text());
    i.preco = numero_campo(itxtpreco->text());
    i.valor = numero_campo(itxtvalor->text());
    i.pesol = m_peso_item;
    i.unidade = itxtunidade->text();
    i.condentrega = txtcondentrega->text();
    i.venda = txtvenda->text();
    i.condpagto = txtcondpagto->text();
    i.utilizacao = txtutilizacao->text();
    i.ipi = numero_campo(itxtipi->text());
    i.icms = numero_campo(itxticms->text());
    return true;
}

void frmcompra::adiciona_item() {
    Sessao& s = g();
    if (!valida_item()) return;
    if (m_modo_pedido != QLatin1String("I")) {
        core::reporta_erro(std::runtime_error("Nenhum pedido foi iniciado."), kNomeCompra);
        carregarmenu();
        return;
    }
    ItemCompra item;
    le_item(item);
    // The item does not carry the note, so this only corrects the field, which confirma reads
    // later for the header.
    if (!valor_nota(itxtnota->text()).isValid()) itxtnota->setText(QStringLiteral("0"));
    try {
        inclui_item(s.conexao, m_dono_itens, item, {s.usuario_atual, s.data_hoje, QTime::currentTime()});
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        carregarmenu();
        // Returning before limpar_item keeps what was typed, so the user can try the same line
        // again.
        return;
    }
    m_peso_item = 0;
    limpar_item();
    if (Mskdata->isEnabled()) Mskdata->setFocus();
    // The line is already stored at this point: a failure while reading the list again is reported
    // but does not undo the insertion.
    try {
        recarrega_itens();
        mostra_total_itens();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    if (icmbproduto->isEnabled() && icmbproduto->isVisible()) icmbproduto->setFocus();
    carregarmenu();
}

void frmcompra::asImageCommand7_Click() { adiciona_item(); }

// ================================================================ entry toolbar

void frmcompra::Tlb2_ButtonClick(int posicao) {
    // Moves the focus out of the field being typed, so its focus-out handling happens before the
    // action below reads the panel.
    if (itxtpedido->isVisible() && itxtpedido->isEnabled()) itxtpedido->setFocus();
    switch (posicao) {
    case BtProximo: adiciona_item(); return;
    case BtConfirmar: confirma(); return;
    case BtExcluirItem: exclui_item(); return;
    case BtVoltar: volta(); return;
    default: return;
    }
}

void frmcompra::exclui_item() {
    Sessao& s = g();
    db::Recordset& rs = Adodc1->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0) return;
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este registro?"), ui::vbYesNo | ui::vbQuestion,
                   s.titulo_sistema) != ui::vbYes) {
        carregarmenu();
        return;
    }
    // Grid rows count from 0 and recordset positions from 1, so row 3 becomes position 4. With no
    // current row the first line is taken, which exists because an empty recordset returned above.
    const int linha = TDBGrid2->currentIndex().isValid() ? TDBGrid2->currentIndex().row() + 1 : 1;
    rs.setAbsolutePosition(linha);
    try {
        // The qualification is needed: inside the class the plain name finds this method, which
        // hides the function of the same name in the namespace.
        purchases::exclui_item(s.conexao, m_dono_itens, rs.integer(QStringLiteral("ID_COMPRA")));
        recarrega_itens();
        mostra_total_itens();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    carregarmenu();
}

// The common way out of the entry, used by volta and by confirma. It only changes what is shown;
// number, fields and work table are left to the caller.
void frmcompra::volta_para_lista() {
    lmovimento->setText(QStringLiteral("Pedido de Compra"));
    mostra_lista();
    asFlatFrame13->hide();
    LSALDO->hide();
    for (QWidget* b : std::initializer_list<QWidget*>{asImageCommand2, cmdretornar, asImageCommand3, asImageCommand7})
        b->hide();
}

// Abandons the entry. The question is asked only when lines were typed, and any answer but yes
// leaves everything in place. The typed lines are not deleted by this method itself:
// incluir_pedido empties the work table before the next purchase.
void frmcompra::volta() {
    Sessao& s = g();
    const db::Recordset& rs = Adodc1->recordset();
    if (rs.isOpen() && rs.RecordCount() > 0 &&
        ui::MsgBox(QStringLiteral("Pedido não concluido.\nDeseja cancelar esse Pedido?"),
                   ui::vbYesNo | ui::vbInformation, s.titulo_sistema) != ui::vbYes)
        return;
    bool ok = false;
    const qint64 numero = itxtpedido->text().trimmed().toLongLong(&ok);
    try {
        // Only a text that is a whole number is given back; an empty field leaves ok false and the
        // counter alone. A failure is reported and the panel still closes.
        if (ok) settings::devolve_numero(s.conexao, settings::Contador::Compra, numero);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    carregarmenu();
    volta_para_lista();
    try {
        recarrega_lista();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    conta_lista(kRegistros);
    asImageCommand1_Click();
    carregarmenu();
}

void frmcompra::confirma() {
    Sessao& s = g();
    const db::Recordset& rs = Adodc1->recordset();
    // Judges by the list on screen; the count returned by confirma_compra is tested again below,
    // since the work table may hold no lines by the time it is read.
    if (!rs.isOpen() || rs.RecordCount() == 0) {
        ui::MsgBox(QStringLiteral("Não há pedido à ser confirmado."), ui::vbOKOnly | ui::vbInformation, s.titulo_sistema);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Confirmar esse Pedido ?"), ui::vbYesNo | ui::vbInformation, s.titulo_sistema) !=
        ui::vbYes)
        return;
    ui::cursor_ocupado();
    CabecalhoCompra cab;
    cab.compra = itxtpedido->text();
    cab.companhia = icmbcompanhias->text();
    cab.nota = itxtnota->text();
    cab.observacao = itxtobservacao->text();
    cab.data = data_da_caixa(Mskdata);
    cab.data_entrega = data_da_caixa(txtentrega);
    ConfirmacaoCompra r;
    try {
        r = confirma_compra(s.conexao, m_dono_itens, cab, {s.usuario_atual, s.data_hoje, QTime::currentTime()});
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeCompra);
        // The panel stays open with the typed lines, so the confirmation can be repeated.
        return;
    }
    if (r.linhas == 0) {
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Não há pedido à ser confirmado."), ui::vbOKOnly | ui::vbInformation, s.titulo_sistema);
        return;
    }
    ui::processa_eventos();
    volta_para_lista();
    const QString numero = itxtpedido->text();
    // Lists the purchase just confirmed by the number still in the field, as volta_para_lista does
    // not clear it.
    mostra_compra(numero, int(OrdemLinhas::NumeroProduto), QStringLiteral("Pedido de Compra"));
    asImageCommand1_Click();
    itxtpedido->setEnabled(true);
    txtentrega->setText(QString());
    ui::cursor_livre();
    // incluir_pedido does not clear these fields nor the delivery date above, so without this the
    // next purchase would open with the values of this one.
    for (ui::FlatTextBox* t : {txtcondentrega, txtcondpagto}) t->setText(QString());
    for (ui::FlatCombo* c : {txtvenda, txtutilizacao}) c->setText(QString());
    carregarmenu();
}

// ================================================================ pending lines

void frmcompra::menu_alterar_Click(int entrada) {
    Sessao& s = g();
    if (m_menu_alterar != QLatin1String("2")) return;
    // For an added line the list first returns to the current purchase, so the tests below look at
    // a line of that purchase.
    if (entrada == 2) asImageCommand1_Click();
    if (lista_vazia()) {
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbOKOnly | ui::vbExclamation,
                   s.titulo_sistema);
        return;
    }
    // Compared in upper case, so the stored spelling does not matter. Received and cancelled lines
    // stop here; other statuses go on.
    const QString status = campo_atual(QStringLiteral("STATUS")).toString().toUpper();
    if (status == QLatin1String("RECEBIDO")) {
        ui::MsgBox(QStringLiteral("O pedido já foi entregue não pode ser alterado."), ui::vbOKOnly | ui::vbExclamation,
                   s.titulo_sistema);
        return;
    }
    if (status == QLatin1String("CANCELADO")) {
        ui::MsgBox(QStringLiteral("O pedido está cancelado."), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
        return;
    }
    ui::cursor_ocupado();
    tlb->setEnabled(false);
    // Kept now because the save happens later, in salva_linha, which passes it to grava_linha as
    // the line to alter. The list is disabled below, so the user cannot move to another row
    // meanwhile.
    m_id_alterado = campo_atual(QStringLiteral("ID_COMPRA")).toLongLong();
    try {
        registers::poe_itens(txtvenda, vendas_pendentes(s.conexao));
        // Weight and family have no field filled from the line here, yet le_item reads them from
        // the members, so they are fetched again from the register for the product shown.
        if (const auto id = registers::produto_com_codigo(s.conexao, icmbproduto->text())) {
            if (const auto p = registers::le_produto(s.conexao, *id)) {
                m_peso_item = texto::arredonda_casas(p->peso_l, 2);
                m_familia_item = p->familia;
                m_subfamilia_item = p->subfamilia;
            }
        }
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    ui::defineCorTexto(lmovimento, ui::corVb(kAzul));
    FrameGrid->setEnabled(false);
    FrameInclusao->show();
    FrameInclusao->setEnabled(true);
    (entrada == 1 ? cmdalterar : asFlatCommand9)->show();
    cmdretornar->show();
    // Only the line fields are emptied; the header fields keep the values of the purchase, which
    // the new line will carry.
    if (entrada == 2) limpar_item();
    // A take-up that fails leaves none: never an earlier purchase's.
    m_cabecalho_lido.reset();
    try {
        // The header is taken from the list's recordset together with what the panel shows, before
        // the user can type. salva_linha does not save without it.
        ItemCompra mostrado;
        le_item(mostrado);
        m_cabecalho_lido = std::make_unique<CabecalhoCompraLido>(
            le_cabecalho_compra(Adodc->recordset(), mostrado, itxtnota->text()));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    ui::cursor_livre();
    asImageCommand1->hide();
    asFlatCommand15->show();
}

// The flag tells salva_linha which of its two buttons was pressed: "Sim" alters the line in
// m_id_alterado, another value adds one. It is set back afterwards so that a later
// asFlatCommand9_Click adds.
void frmcompra::cmdalterar_Click() {
    m_alterar_item = QStringLiteral("Sim");
    salva_linha();
    m_alterar_item = QStringLiteral("Não");
}

void frmcompra::asFlatCommand9_Click() { salva_linha(); }

// Saves the altered or added line. An exception or a header conflict leaves the panel open with
// what was typed; a stored line and a line refused for its situation both close the panel and read
// the list again.
void frmcompra::salva_linha() {
    Sessao& s = g();
    const bool alterando = m_alterar_item == QLatin1String("Sim");
    if (!m_cabecalho_lido) {
        // The purchase's line the panel was opened on could not be read:
        // there is no header to check the save against.
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbOKOnly | ui::vbExclamation,
                   s.titulo_sistema);
        return;
    }
    if (ui::MsgBox(alterando ? QStringLiteral("Deseja Alterar esse Item?") : QStringLiteral("Deseja Incluir o Item?"),
                   ui::vbYesNo | ui::vbInformation, QStringLiteral("Orvaltado")) != ui::vbYes) {
        ui::cursor_livre();
        return;
    }
    ItemCompra item;
    le_item(item);
    GravacaoLinha r;
    try {
        // The optional id decides the operation: with it the existing line is altered, with
        // nullopt a new one is included. The header taken up earlier goes along for the
        // comparison.
        r = grava_linha(s.conexao, item, itxtnota->text(),
                        alterando ? std::optional<qint64>(m_id_alterado) : std::nullopt,
                        {s.usuario_atual, s.data_hoje, QTime::currentTime()}, *m_cabecalho_lido);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    if (r.situacao == SituacaoLinha::CabecalhoAlterado) {
        // What was typed stays in the panel; the next save writes it.
        core::avisa_campos_alterados(
            r.conflitos, core::CampoColuna([this](const QString& coluna) { return campo_do_cabecalho(coluna); }),
            QStringLiteral("este pedido"));
        return;
    }
    m_peso_item = 0;
    if (r.situacao != SituacaoLinha::Gravada) {
        // Received, cancelled, altered or deleted on another workstation
        // meanwhile (the list is read again below).
        ui::MsgBox(mensagem_linha_compra(r.situacao), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
    } else {
        itxttotalmovimento->setText(dois_decimais(r.totalnota));
    }
    // Reached by stored and by refused lines alike, so the list and the toolbars, disabled when
    // the panel was opened, come back in both cases.
    FrameGrid->setEnabled(true);
    for (QToolBar* t : {tlb, Tlb3, Tlb2}) t->setEnabled(true);
    FrameInclusao->setEnabled(false);
    for (QWidget* b : std::initializer_list<QWidget*>{cmdalterar, cmdretornar, asFlatCommand9}) b->hide();
    if (r.situacao == SituacaoLinha::Gravada)
        ui::MsgBox(alterando ? QStringLiteral("Registro Alterado.") : QStringLiteral("Registro Incluido."),
                   ui::vbOKOnly | ui::vbInformation, s.titulo_sistema);
    m_alterar_item = QStringLiteral("nao");
    try {
        // A refused line: the list stands on the purchase the panel was on,
        // as stored now, so the next "Alterar Item" takes one of its lines.
        if (r.situacao == SituacaoLinha::Gravada) recarrega_lista();
        else recarrega_na_compra(item.compra);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
}

// Lets the conflict notice find the field behind a column name. Names are compared without regard
// to case, and the table is built on each call because it holds this window's own controls.
QWidget* frmcompra::campo_do_cabecalho(const QString& coluna) const {
    const std::pair<const char*, QWidget*> campos[] = {
        {"DATA", Mskdata},           {"DATA_ENTREGA", txtentrega}, {"COMPANHIA", icmbcompanhias},
        {"OBSERVACAO", itxtobservacao}, {"NOTA", itxtnota},        {"CONDENTREGA", txtcondentrega},
        {"VENDA", txtvenda},         {"CONDPAGTO", txtcondpagto},  {"UTILIZACAO", txtutilizacao},
    };
    for (const auto& [nome, campo] : campos)
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return campo;
    return nullptr;
}

void frmcompra::cmdretornar_Click() {
    // While asImageCommand2 is not hidden, leaving goes through the entry toolbar's way back,
    // which asks about typed lines and returns the number. isHidden reads the button's own flag,
    // so the test does not depend on whether its parent is on screen.
    if (!asImageCommand2->isHidden()) {
        Tlb2_ButtonClick(BtVoltar);
        return;
    }
    libera_paineis();
    for (QWidget* b : std::initializer_list<QWidget*>{cmdalterar, cmdretornar, asFlatCommand9, asImageCommand2,
                                                      asFlatFrame13, LSALDO, asFlatCommand8})
        b->hide();
    LSALDO->setText(QStringLiteral("Saldo"));
    LTOT->setText(QStringLiteral("Total"));
    // Enabled again whatever mode is being left, so a field locked for one operation is not still
    // locked in the next.
    for (QWidget* w : std::initializer_list<QWidget*>{icmbcompanhias, icmbproduto, icmbdescricao, itxtobservacao,
                                                      itxtpreco, itxtvalor, itxtipi, itxticms, itxtnota, itxtpedido})
        w->setEnabled(true);
}

} // namespace orv::purchases
