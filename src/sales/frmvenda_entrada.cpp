#include "sales/frmvenda.h"
#include <QGridLayout>
#include <QLabel>
#include <QTime>
#include <QToolBar>
#include <functional>
#include <stdexcept>
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "registers/pedido_companhia.h"
#include "registers/pedido_produto.h"
#include "registers/regras/companhias.h"
#include "registers/regras/selecao_produtos.h"
#include "sales/frmvenda_comum.h"
#include "sales/regras/pedido_cabecalho.h"
#include "sales/regras/pedido_confirmacao.h"
#include "sales/regras/pedido_itens.h"
#include "sales/regras/pedido_linha.h"
#include "sales/regras/pedido_precos.h"
#include "settings/regras/preferencias.h"

namespace orv::sales {

namespace frmvenda_entrada_detalhe {

const QString kOrigemErro = QStringLiteral("frmvenda");
const QString kRegistrosEntrada = QStringLiteral("  Registro(s) ");

const QString& titulo() { return g().titulo_sistema; }

void aviso(const QString& texto) { ui::MsgBox(texto, ui::vbOKOnly | ui::vbExclamation, titulo()); }

bool pergunta(const QString& texto, int icone) {
    return ui::MsgBox(texto, ui::vbYesNo | icone, titulo()) == ui::vbYes;
}

void foco(frmvenda& f, const QString& campo) {
    if (QWidget* w = f.campo_entrada(campo))
        if (w->isVisible() && w->isEnabled()) w->setFocus();
}

void falha(frmvenda& f, const FalhaPedido& x) {
    aviso(x.mensagem);
    foco(f, x.campo);
}

CabecalhoPedido cabecalho(const frmvenda& f) {
    CabecalhoPedido c;
    c.venda = f.itxtpedido->text().trimmed();
    c.data = f.Mskdata->Text();
    c.companhia = f.icmbcompanhias->text();
    c.pedido_cliente = f.txt_pedido_cliente->text();
    c.desconto = f.txt_desconto->text();
    c.entrega = f.txtentrega->Text();
    c.observacao = f.itxtobservacao->text();
    c.vendedor = f.TXTVENDEDOR->text();
    c.comissao = f.TXTCOMISSAO->text();
    c.valor_comissao = f.txt_valor_comissao->text();
    c.nota = f.itxtnota->text();
    c.total = f.itxttotalmovimento->text();
    return c;
}

LinhaDigitada linha(const frmvenda& f) {
    LinhaDigitada l;
    l.produto = f.icmbproduto->text();
    l.descricao = f.icmbdescricao->text();
    l.unidade = f.itxtunidade->text();
    l.qtde = f.itxtqtde->text();
    l.preco = f.itxtpreco->text();
    l.valor = f.itxtvalor->text();
    l.ipi = f.itxtipi->text();
    l.icms = f.itxticms->text();
    return l;
}

CarimboPedido carimbo() { return CarimboPedido{g().usuario_atual, g().data_hoje, QTime::currentTime()}; }

// A rate or amount as its field shows it ("#####0.00").
QString duas(double v) { return calc_v(v, 1.0); }

void conta_trabalho(frmvenda& f) {
    f.Adodc1->setRecordSource(consulta_trabalho_venda(usuario_tabelas()));
    f.lfiltro2->setText(QString::number(f.Adodc1->rowCount()) + kRegistrosEntrada);
}

// Runs a handler's database work; an error is reported and the window
// stays usable.
template <typename F>
void protegido(F&& passo) {
    try {
        passo();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kOrigemErro);
    }
}

void esconde_botoes_entrada(frmvenda& f) {
    for (QWidget* b : {static_cast<QWidget*>(f.asImageCommand7), static_cast<QWidget*>(f.asImageCommand2),
                       static_cast<QWidget*>(f.asImageCommand3)})
        b->hide();
}

// ------------------------------------------------------------ new order

void incluir(frmvenda& f) {
        f.itxtsaldo->show();
    f.LSALDO->show();
    f.Mskdata->setText(QString());
    for (ui::FlatCombo* c : {f.icmbcompanhias, f.icmbproduto, f.icmbdescricao}) c->setText(QString());
    f.itxtobservacao->setText(QString());
    for (ui::FlatTextBox* t : {f.itxtqtde, f.itxtpreco, f.itxtvalor, f.itxtipi, f.itxticms})
        t->setText(QStringLiteral("0,00"));
    f.itxtpedido->setText(QStringLiteral("0"));
    ui::processa_eventos();
    protegido([&] { esvazia_trabalho(g().conexao_aux, usuario_tabelas()); });
    ui::processa_eventos();
    protegido([&] { conta_trabalho(f); });
    f.itxttotalmovimento->setText(QStringLiteral("0,00"));
    f.tlb->hide();
    f.Tlb2->show();
    f.FrameInclusao->setEnabled(true);
    f.Frame4->show();
    f.FrameGrid->hide();
    f.limpar_item();
    if (QAction* a = f.botao_entrada(frmvenda::Bt2Proximo)) a->setVisible(true);
    foco(f, QStringLiteral("Mskdata"));
    f.Mskdata->setText(g().data_hoje.toString(QStringLiteral("dd/MM/yyyy")));
    protegido([&] {
        const qint64 n = settings::reserva_numero(g().conexao, settings::Contador::Venda);
        f.itxtpedido->setText(QString::number(n));
    });
    f.carregarmenu();
}

// ------------------------------------------------------------ entry toolbar

void voltar(frmvenda& f) {
    if (f.Adodc1->rowCount() != 0 &&
        !pergunta(QStringLiteral("Pedido não concluido.\nDeseja cancelar esse Pedido?"), ui::vbInformation))
        return;
    bool ok = false;
    const qint64 n = f.itxtpedido->text().trimmed().toLongLong(&ok);
    if (ok) protegido([&] { settings::devolve_numero(g().conexao, settings::Contador::Venda, n); });
    f.carregarmenu();
    f.lmovimento->setText(QStringLiteral("Pedido de Venda"));
    f.mostra_lista();
    protegido([&] {
        f.Adodc->Refresh();
        f.Lfiltro->setText(QString::number(f.linhas_lista()) + kRegistrosEntrada);
    });
    f.itxtsaldo->hide();
    f.LSALDO->hide();
    esconde_botoes_entrada(f);
    f.asFlatCommand14->hide();
    f.asFlatCommand15->show();
    ui::cursor_livre();
    f.asFlatFrame5->show();
    f.carregarmenu();
}

void proximo(frmvenda& f) {
    frmvenda::EstadoEntrada& e = f.entrada;
    if (const std::optional<FalhaPedido> x = confere_campos_item(cabecalho(f), linha(f))) return falha(f, *x);
    if (!preco_informado(linha(f)) &&
        !pergunta(QStringLiteral("O preço não foi informado. Deseja continuar?"), ui::vbInformation)) {
        foco(f, QStringLiteral("itxtpreco"));
        return;
    }
    // The row takes a commission rate and an invoice number that are numbers.
    if (!numero_campo(f.TXTCOMISSAO->text())) f.TXTCOMISSAO->setText(QStringLiteral("0,00"));
    if (!numero_campo(f.itxtnota->text())) f.itxtnota->setText(QStringLiteral("0"));
    bool gravado = false;
    protegido([&] {
        const InclusaoItem r =
            inclui_item(g().conexao, usuario_tabelas(), cabecalho(f), linha(f), e.peso_unitario, carimbo());
        if (r.falha) return falha(f, *r.falha);
        gravado = true;
    });
    if (!gravado) return;
    e.peso_unitario = 0;
    f.limpar_item();
    foco(f, QStringLiteral("Mskdata"));
    protegido([&] { conta_trabalho(f); });
    f.carrgar_total_aux();
    foco(f, QStringLiteral("icmbproduto"));
    f.carregarmenu();
}

void excluir_item(frmvenda& f) {
    db::Recordset& rs = f.Adodc1->recordset();
    if (f.Adodc1->rowCount() == 0 || !rs.isOpen() || rs.Eof() || rs.Bof()) {
        ui::cursor_livre();
        return;
    }
    if (!pergunta(QStringLiteral("Tem certeza que deseja excluir este registro?"), ui::vbQuestion)) {
        f.carregarmenu();
        return;
    }
    const qint64 id = rs.text(QStringLiteral("ID_VENDA")).toLongLong();
    protegido([&] {
        exclui_item(g().conexao, usuario_tabelas(), id);
        conta_trabalho(f);
    });
    f.carrgar_total_aux();
    f.carregarmenu();
}

void confirmar(frmvenda& f) {
    frmvenda::EstadoEntrada& e = f.entrada;
    // One confirmation at a time, and an order once.
    if (e.confirmando || (!e.ultimo_confirmado.isEmpty() && e.ultimo_confirmado == f.itxtpedido->text().trimmed()))
        return;
    bool vazio = true;
    protegido([&] { vazio = itens_trabalho(g().conexao, usuario_tabelas()).isEmpty(); });
    if (vazio) {
        ui::MsgBox(mensagem_sem_itens(), ui::vbOKOnly | ui::vbInformation, titulo());
        return;
    }
    if (!pergunta(QStringLiteral("Confirmar esse Pedido ?"), ui::vbInformation)) return;
    e.confirmando = true;
    ui::cursor_ocupado();
    std::optional<ConfirmacaoPedido> r;
    protegido([&] { r = confirma_pedido(g().conexao, usuario_tabelas(), cabecalho(f), carimbo()); });
    e.confirmando = false;
    ui::cursor_livre();
    if (!r) {
        f.carregarmenu();
        return;
    }
    if (r->situacao == SituacaoConfirmacao::SemItens) {
        ui::MsgBox(mensagem_sem_itens(), ui::vbOKOnly | ui::vbInformation, titulo());
        return;
    }
    if (r->situacao == SituacaoConfirmacao::FalhaCliente) {
        if (r->falha) falha(f, *r->falha);
        return;
    }
    const QString venda = f.itxtpedido->text().trimmed();
    e.ultimo_confirmado = venda;
    f.mostra_lista();
    protegido([&] { f.define_lista(consulta_pedido(venda)); });
    f.lmovimento->setText(QStringLiteral("Pedido de Venda"));
    f.Lfiltro->setText(QString::number(f.linhas_lista()) + kRegistrosEntrada);
    f.itxtsaldo->hide();
    f.LSALDO->hide();
    f.itxtpedido->setEnabled(true);
    f.txtentrega->setText(QString());
    f.carregarmenu();
    f.asFlatFrame5->show();
    f.asFlatCommand14_Click();
    f.cmb_cnpj_venda->setText(QString());
    esconde_botoes_entrada(f);
}

void tlb2(frmvenda& f, int posicao) {
    // The field being edited runs its leave step before the button acts.
    if (f.itxtpedido->isVisible() && f.itxtpedido->isEnabled()) f.itxtpedido->setFocus();
    switch (posicao) {
    case frmvenda::Bt2Proximo: proximo(f); break;
    case frmvenda::Bt2Confirmar: confirmar(f); break;
    case frmvenda::Bt2ExcluirItem: excluir_item(f); break;
    case frmvenda::Bt2Voltar: voltar(f); break;
    default: break;
    }
}

// ------------------------------------------------------------ pending order's lines

// The list's fixed reduced layout.
void layout_reduzido(frmvenda& f) {
    f.FrameGrid->setFocus();
    f.asFlatCommand14->hide();
    f.asFlatCommand15->show();
    f.arruma_paineis();
    ui::cursor_livre();
    f.asFlatFrame5->show();
    f.asFlatFrame5->setFocus();
}

// The list's current line, or nullptr at its end.
db::Recordset* linha_atual(frmvenda& f) {
    db::Recordset& rs = f.Adodc->recordset();
    return rs.isOpen() && !rs.Eof() && !rs.Bof() ? &rs : nullptr;
}

// The state checks of a line opened for change; false after the message.
bool linha_alteravel(frmvenda& f) {
    db::Recordset* rs = linha_atual(f);
    if (!rs) return false;
    const QString st = rs->text(QStringLiteral("STATUS")).trimmed().toUpper();
    const SituacaoLinha s = st == QLatin1String("ENTREGUE")    ? SituacaoLinha::Entregue
                            : st == QLatin1String("CANCELADO") ? SituacaoLinha::Cancelada
                                                               : SituacaoLinha::Gravada;
    if (s == SituacaoLinha::Gravada) return true;
    aviso(mensagem_linha(s));
    return false;
}

void prepara_painel(frmvenda& f) {
    frmvenda::EstadoEntrada& e = f.entrada;
    ui::defineCorTexto(f.lmovimento, ui::corVb(0x800000));   // navy, &H00BBGGRR
    f.tlb->setEnabled(false);
    ui::cursor_ocupado();
    protegido([&] {
        const QString texto = f.icmbproduto->text();
        f.icmbproduto->clear();
        f.icmbproduto->addItems(registers::valores_produtos(g().conexao, registers::CampoProduto::Codigo));
        f.icmbproduto->setText(texto);
    });
    f.Frame4->setEnabled(false);
    f.FrameGrid->setEnabled(false);
    f.FrameInclusao->setEnabled(true);
    for (QWidget* b : {static_cast<QWidget*>(f.cmdalterar), static_cast<QWidget*>(f.cmdretornar),
                       static_cast<QWidget*>(f.asFlatCommand9)})
        b->show();
    protegido([&] {
        const ConsultaLinha r = produto_por_codigo(g().conexao, f.icmbproduto->text(), f.btnpreco->text(), QString());
        if (!r.produto) return;
        e.peso_unitario = ui::arredonda_casas(r.produto->peso_unitario, 2);
        e.familia_produto = r.produto->familia;
        e.subfamilia_produto = r.produto->subfamilia;
    });
    f.tlb->setEnabled(true);
    ui::cursor_livre();
}

void id_da_linha(frmvenda& f) {
    db::Recordset* rs = linha_atual(f);
    f.entrada.id_venda_item = rs ? rs->text(QStringLiteral("ID_VENDA")).toLongLong() : 0;
}

// "Alterar Item"; false when refused.
bool alterar_item(frmvenda& f) {
    id_da_linha(f);
    if (!linha_alteravel(f)) return false;
    prepara_painel(f);
    f.asFlatCommand9->hide();
    return true;
}

// "Incluir Item"; false when refused.
bool incluir_item(frmvenda& f) {
    id_da_linha(f);
    layout_reduzido(f);
    f.asFlatCommand14_Click();
    if (f.linhas_lista() == 0) {
        aviso(QStringLiteral("Deve existir pelo menos um registro selecionado!"));
        return false;
    }
    if (!linha_alteravel(f)) return false;
    prepara_painel(f);
    f.cmdalterar->hide();
    return true;
}

void menu_alterar(frmvenda& f, int item) {
    if (!linha_atual(f)) {
        ui::cursor_livre();
        return;
    }
    if (item == 1 && alterar_item(f)) layout_reduzido(f);
    else if (item == 2 && incluir_item(f)) layout_reduzido(f);
}

void esconde_painel(frmvenda& f) {
    frmvenda::EstadoEntrada& e = f.entrada;
    for (QWidget* b : {static_cast<QWidget*>(f.cmdalterar), static_cast<QWidget*>(f.cmdretornar),
                       static_cast<QWidget*>(f.asFlatCommand9)})
        b->hide();
}

// The line save of the panel ("Incluir", and "Alterar" through it).
void asFlatCommand9_Click(frmvenda& f) {
    frmvenda::EstadoEntrada& e = f.entrada;
    if (e.salvando) return;
    const bool alterando = e.alterando_item;
    if (!pergunta(alterando ? QStringLiteral("Confirmar a alteração do item?")
                            : QStringLiteral("Confirmar inclusão do item?"),
                  ui::vbInformation)) {
        ui::cursor_livre();
        return;
    }
    LinhaPendente p;
    p.modo = alterando ? ModoLinha::Alteracao : ModoLinha::Inclusao;
    p.id_venda_item = e.id_venda_item;
    if (db::Recordset* rs = linha_atual(f)) {
        p.venda_lista = rs->text(QStringLiteral("VENDA"));
        p.companhia_lista = rs->text(QStringLiteral("COMPANHIA"));
    }
    p.familia = e.familia_produto;
    p.subfamilia = e.subfamilia_produto;
    if (!numero_campo(f.itxtnota->text())) f.itxtnota->setText(QStringLiteral("0"));
    e.salvando = true;
    for (QWidget* b : {static_cast<QWidget*>(f.cmdalterar), static_cast<QWidget*>(f.cmdretornar),
                       static_cast<QWidget*>(f.asFlatCommand9)})
        b->setEnabled(false);
    ui::cursor_ocupado();
    std::optional<GravacaoLinha> r;
    protegido([&] { r = salva_linha_pendente(g().conexao, p, cabecalho(f), linha(f), carimbo()); });
    e.salvando = false;
    for (QWidget* b : {static_cast<QWidget*>(f.cmdalterar), static_cast<QWidget*>(f.cmdretornar),
                       static_cast<QWidget*>(f.asFlatCommand9)})
        b->setEnabled(true);
    ui::cursor_livre();
    if (!r) return;
    if (r->situacao != SituacaoLinha::Gravada) {
        aviso(mensagem_linha(r->situacao));
        return;
    }
    e.peso_unitario = 0;
    f.itxttotalmovimento->setText(calc_v(r->totalnota, 1.0));
    f.Frame4->setEnabled(true);
    f.FrameGrid->setEnabled(true);
    f.FrameInclusao->setEnabled(false);
    esconde_painel(f);
    protegido([&] { f.Adodc->Refresh(); });
    layout_reduzido(f);
    ui::MsgBox(alterando ? QStringLiteral("Registro Alterado.") : QStringLiteral("Registro Incluido."),
               ui::vbOKOnly | ui::vbInformation, titulo());
    protegido([&] { f.Adodc->Refresh(); });
    f.carregarmenu();
}

void cmdalterar_Click(frmvenda& f) {
    frmvenda::EstadoEntrada& e = f.entrada;
    e.alterando_item = true;
    asFlatCommand9_Click(f);
    e.alterando_item = false;
}

void cmdretornar_Click(frmvenda& f) {
    f.libera_paineis();
    esconde_painel(f);
    f.asFlatCommand8->hide();
    f.LSALDO->setText(QStringLiteral("Saldo"));
    f.LSALDO->hide();
    f.itxtsaldo->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{f.icmbcompanhias, f.icmbproduto, f.icmbdescricao,
                                                      f.itxtobservacao, f.itxtpedido, f.itxtpreco, f.itxtvalor,
                                                      f.itxtipi, f.itxticms, f.itxtnota})
        w->setEnabled(true);
    layout_reduzido(f);
}

// ------------------------------------------------------------ line fields

void mostra_produto(frmvenda& f, const ConsultaLinha& r, bool com_codigo) {
    frmvenda::EstadoEntrada& e = f.entrada;
    if (r.produto) {
        const ProdutoLinha& p = *r.produto;
        if (com_codigo) f.icmbproduto->setText(p.codigo);
        else f.icmbdescricao->setText(p.descricao);
        f.itxtunidade->setText(p.unidade);
        f.itxtsaldo->setText(p.saldo);
        f.itxtpreco->setText(p.preco);
        f.itxtipi->setText(p.ipi);
        e.familia_produto = p.familia;
        e.subfamilia_produto = p.subfamilia;
        e.peso_unitario = p.peso_unitario;
    }
    if (r.icms) f.itxticms->setText(duas(*r.icms));
}

void valor_linha(frmvenda& f) {
    if (const std::optional<QString> v = valor_da_linha(f.itxtqtde->text(), f.itxtpreco->text()))
        f.itxtvalor->setText(*v);
}

// Leaving the code box (por_codigo) or the description box: the product
// lookup fills the rest of the line.
void busca_produto(frmvenda& f, bool por_codigo) {
    ui::FlatCombo* caixa = por_codigo ? f.icmbproduto : f.icmbdescricao;
    core::campotext(caixa, {}, {});
    if (caixa->text().isEmpty()) return;
    frmvenda::EstadoEntrada& e = f.entrada;
    protegido([&] {
        const auto busca = por_codigo ? &produto_por_codigo : &produto_por_descricao;
        mostra_produto(f, busca(g().conexao, caixa->text(), f.btnpreco->text(), f.icmbcompanhias->text()),
                       !por_codigo);
    });
}

void icmbdescricao_LostFocus(frmvenda& f) { busca_produto(f, false); }

void btnpreco_Click(frmvenda& f) {
    frmvenda::EstadoEntrada& e = f.entrada;
    ui::cursor_ocupado();
    protegido([&] {
        const NivelPreco n = troca_nivel(g().conexao, f.btnpreco->text(), f.icmbproduto->text());
        f.btnpreco->setText(n.nivel);
        if (n.preco) f.itxtpreco->setText(*n.preco);
        if (n.comissao) f.TXTCOMISSAO->setText(*n.comissao);
    });
    ui::cursor_livre();
}

void Command1_Click(frmvenda& f) {
    auto& p = registers::pedido_produto();
    p.origem_produto = QStringLiteral("VENDAS");
    p.produto_escolhido.reset();
    ui::Forms::show(QStringLiteral("P_Produtos"), true);
    if (!p.produto_escolhido) return;
    f.icmbproduto->setText(*p.produto_escolhido);
    f.icmbproduto_LostFocus();
}

// ------------------------------------------------------------ header fields

void TXTVENDEDOR_LostFocus(frmvenda& f) {
    core::campotext(f.TXTVENDEDOR, {}, {});
    protegido([&] {
        if (const std::optional<QString> t = comissao_do_pedido(g().conexao, f.TXTVENDEDOR->text(), f.TXTCOMISSAO->text()))
            f.TXTCOMISSAO->setText(*t);
    });
}

void cmb_cnpj_venda_LostFocus(frmvenda& f) {
    core::campotext(f.cmb_cnpj_venda, {}, {});
    protegido([&] {
        if (const std::optional<QString> cod = cliente_por_cnpj(g().conexao_aux, f.cmb_cnpj_venda->text()))
            f.icmbcompanhias->setText(*cod);
    });
    ui::processa_eventos();
}

void txt_desconto_LostFocus(frmvenda& f) {
    core::campotext(f.txt_desconto, {}, QStringLiteral("Sim"));
    ui::cursor_ocupado();
    protegido([&] {
        if (const std::optional<double> t = total_com_desconto(g().conexao, usuario_tabelas(), f.txt_desconto->text()))
            f.itxttotalmovimento->setText(calc_v(*t, 1.0));
    });
    ui::cursor_livre();
}

void Command2_Click(frmvenda& f) {
    auto& p = registers::pedido_companhia();
    p.cia_escolhida.clear();
    p.cia_entrada.clear();
    if (!f.icmbcompanhias->text().trimmed().isEmpty()) {
        std::optional<qint64> id;
        bool ok = false;
        protegido([&] {
            id = registers::companhia_com_codigo(g().conexao, f.icmbcompanhias->text());
            ok = true;
        });
        if (!ok || !id) {
            ui::cursor_livre();
            return;
        }
        // The picker opens on this company and shows its data itself.
        p.cia_entrada = f.icmbcompanhias->text();
    }
    ui::Forms::show(QStringLiteral("frmorc2"), true);
    ui::cursor_livre();
    if (p.cia_escolhida.isEmpty()) return;
    f.icmbcompanhias->setText(p.cia_escolhida);
    f.icmbcompanhias_LostFocus();
}

void itxtpedido_LostFocus(frmvenda& f) {
    core::campotext(f.itxtpedido, {}, {});
    if (!f.itxtpedido->isVisible() || !f.itxtpedido->isEnabled()) return;
    bool ok = false;
    f.itxtpedido->text().trimmed().toLongLong(&ok);
    if (ok) return;
    aviso(QStringLiteral("O pedido deve ser numérico."));
    f.itxtpedido->setFocus();
}

void itxtnota_LostFocus(frmvenda& f) {
    core::campotext(f.itxtnota, {}, {});
    bool ok = false;
    f.itxtnota->text().trimmed().toLongLong(&ok);
    if (ok) return;
    aviso(QStringLiteral("O campo deve ser Númerico."));
    f.itxtnota->setText(QStringLiteral("0"));
}

// Focus colours, the leave step and Enter as Tab for one field.
void liga(frmvenda& f, QWidget* campo, std::function<void()> ao_sair) {
    auto* ev = ui::Eventos::de(campo);
    QObject::connect(ev, &ui::Eventos::GotFocus, &f, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
    QObject::connect(ev, &ui::Eventos::LostFocus, &f, std::move(ao_sair));
    QObject::connect(ev, &ui::Eventos::KeyPress, &f, [&f](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(&f);
    });
}

void liga_numero(frmvenda& f, ui::FlatTextBox* campo) {
    liga(f, campo, [campo] { core::campotext(campo, {}, QStringLiteral("Sim")); });
}

} // namespace frmvenda_entrada_detalhe

// The members use the names of frmvenda_entrada_detalhe inside their bodies
// only, so that no other file of a unity batch sees them.

void frmvenda::incluir_pedido() { frmvenda_entrada_detalhe::incluir(*this); }

void frmvenda::Tlb2_ButtonClick(int posicao) {
    frmvenda_entrada_detalhe::tlb2(*this, posicao);
    carregarmenu();
}

void frmvenda::menu_alterar_Click(int item) { frmvenda_entrada_detalhe::menu_alterar(*this, item); }

QWidget* frmvenda::campo_entrada(const QString& nome) const {
    const std::pair<const char*, QWidget*> campos[] = {{"Mskdata", Mskdata},
                                                       {"icmbcompanhias", icmbcompanhias},
                                                       {"icmbproduto", icmbproduto},
                                                       {"itxtqtde", itxtqtde},
                                                       {"itxtpreco", itxtpreco}};
    for (const auto& [n, w] : campos)
        if (nome == QLatin1String(n)) return w;
    return nullptr;
}

void frmvenda::limpar_item() {
    icmbproduto->setText(QString());
    icmbdescricao->setText(QString());
    itxtsaldo->setText(QString());
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms}) t->setText(QStringLiteral("0,00"));
}

void frmvenda::carrgar_total_aux() {
    using namespace frmvenda_entrada_detalhe;
    protegido([&] {
        const TotaisPedido t = totais_trabalho(g().conexao, usuario_tabelas(), TXTCOMISSAO->text());
        Adodc1->Refresh();
        itxttotalmovimento->setText(formata_total(t.total));
        txt_valor_comissao->setText(formata_total(t.comissao));
    });
}

void frmvenda::icmbproduto_LostFocus() { frmvenda_entrada_detalhe::busca_produto(*this, true); }

void frmvenda::icmbcompanhias_LostFocus() {
    using namespace frmvenda_entrada_detalhe;
    core::campotext(icmbcompanhias, {}, {});
    if (icmbcompanhias->text().isEmpty()) return;
    ui::cursor_ocupado();
    protegido([&] {
        if (const std::optional<ClientePedido> c = cliente_do_pedido(g().conexao, icmbcompanhias->text())) {
            TXTVENDEDOR->setText(c->vendedor);
            itxticms->setText(c->icms);
            cmb_cnpj_venda->setText(c->documento);
            if (const std::optional<QString> t =
                    comissao_do_pedido(g().conexao, TXTVENDEDOR->text(), TXTCOMISSAO->text()))
                TXTCOMISSAO->setText(*t);
        }
    });
    ui::cursor_livre();
}

void frmvenda::monta_entrada() {
    using namespace frmvenda_entrada_detalhe;
    frmvenda& f = *this;
    QWidget* quadro = FrameInclusao;
    btnpreco = ui::cria_botao(quadro, "btnpreço", QStringLiteral("P1"));
    Command1 = ui::cria_botao(quadro, "Command1", QStringLiteral("P"));
    Command2 = ui::cria_botao(quadro, "Command2", QStringLiteral("+"));
    // The pickers are as narrow as their one letter lets them: the width
    // goes to the company and the description beside them.
    for (QWidget* b : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2)})
        b->setFixedWidth(qMax(28, b->fontMetrics().horizontalAdvance(QStringLiteral("W")) + 16));
    // The pickers beside the company and the description, the price button
    // at the head of the line buttons.
    poe_na_celula(frmvenda_detalhe::kLinhaGradeCliente, frmvenda_detalhe::kColunaGradeCliente, Command2);
    poe_na_celula(frmvenda_detalhe::kLinhaGradeProduto, frmvenda_detalhe::kColunaGradeDescricao, Command1);
    poe_na_celula(frmvenda_detalhe::kLinhaGradeBotoes, frmvenda_detalhe::kColunaGradeBotoes, btnpreco, 1);
    // The line panel's buttons.
    cmdalterar = ui::cria_botao(quadro, "cmdalterar", QStringLiteral("Alterar"));
    asFlatCommand9 = ui::cria_botao(quadro, "asFlatCommand9", QStringLiteral("Incluir"));
    cmdretornar = ui::cria_botao(quadro, "cmdretornar", QStringLiteral("Voltar"));
    for (QWidget* b : {static_cast<QWidget*>(cmdalterar), static_cast<QWidget*>(asFlatCommand9),
                       static_cast<QWidget*>(cmdretornar)})
        poe_na_celula(frmvenda_detalhe::kLinhaGradeBotoes, frmvenda_detalhe::kColunaGradeBotoes, b);
    esconde_painel(f);
    const std::pair<QWidget*, QString> dicas[] = {{cmdalterar, QStringLiteral("Alterar Item do Pedido.")},
                                                  {asFlatCommand9, QStringLiteral("Incluir Item no Pedido.")},
                                                  {cmdretornar, QStringLiteral("Voltar.")},
                                                  {asImageCommand7, QStringLiteral("Incluir Item.")},
                                                  {asImageCommand2, QStringLiteral("Confirmar Pedido.")}};
    for (const auto& [b, dica] : dicas)
        connect(ui::Eventos::de(b), &ui::Eventos::MouseMove, this, [dica] { core::mostra_painel_status(dica); });
    connect(cmdalterar, &QPushButton::clicked, this, [&f] { cmdalterar_Click(f); });
    connect(asFlatCommand9, &QPushButton::clicked, this, [&f] { asFlatCommand9_Click(f); });
    connect(cmdretornar, &QPushButton::clicked, this, [&f] { cmdretornar_Click(f); });
    // "Voltar" of the cancel panel: the list is usable again; the entry frame
    // is enabled only while an order is being entered, so that in list mode
    // it keeps following the list's current line.
    connect(asImageCommand5, &QPushButton::clicked, this, [this] {
        asFlatFrame8->hide();
        FrameGrid->setEnabled(true);
        FrameInclusao->setEnabled(modo() == Modo::Entrada);
    });
    connect(btnpreco, &QPushButton::clicked, this, [&f] { btnpreco_Click(f); });
    connect(Command1, &QPushButton::clicked, this, [&f] { Command1_Click(f); });
    connect(Command2, &QPushButton::clicked, this, [&f] { Command2_Click(f); });

    liga(f, icmbproduto, [this] { icmbproduto_LostFocus(); });
    liga(f, icmbdescricao, [&f] { icmbdescricao_LostFocus(f); });
    liga(f, icmbcompanhias, [this] { icmbcompanhias_LostFocus(); });
    liga(f, cmb_cnpj_venda, [&f] { cmb_cnpj_venda_LostFocus(f); });
    liga(f, TXTVENDEDOR, [&f] { TXTVENDEDOR_LostFocus(f); });
    liga(f, txt_desconto, [&f] { txt_desconto_LostFocus(f); });
    liga(f, itxtpedido, [&f] { itxtpedido_LostFocus(f); });
    liga(f, itxtnota, [&f] { itxtnota_LostFocus(f); });
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco}) {
        liga(f, t, [&f, t] {
            core::campotext(t, {}, QStringLiteral("Sim"));
            valor_linha(f);
        });
        connect(t, &QLineEdit::textChanged, this, [&f] { valor_linha(f); });
    }
    for (ui::FlatTextBox* t : {itxtvalor, itxticms, itxtipi, TXTCOMISSAO, txt_valor_comissao}) liga_numero(f, t);
    for (QWidget* w : std::initializer_list<QWidget*>{txt_pedido_cliente, itxtobservacao, itxtunidade})
        liga(f, w, [w] { core::campotext(w, {}, {}); });
}

} // namespace orv::sales
