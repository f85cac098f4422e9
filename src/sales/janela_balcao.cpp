#include "sales/janela_balcao.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "core/tdbgrid.h"
#include "finance/regras/fechamentos.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/arquivotexto.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/p_produtos.h"
#include "core/impressao.h"
#include "sales/balcao_pagamento_painel.h"
#include "sales/balcao_pagamento.h"
#include "sales/regras/balcao.h"
#include "sales/regras/fechamento_balcao.h"
#include "settings/regras/preferencias.h"

namespace orv::sales {

namespace janela_balcao_detalhe {

// What the load reads from the settings row and the user's open cash
// register. The number stays empty and the discount frame's visibility
// unknown until read.
struct CargaBalcao {
    QString frase_cupom, usa_impressora_fiscal = QStringLiteral("NAO");
    QString origem, categoria, subcategoria, caixa, documento;
    bool com_preferencias = false;
    std::optional<bool> desconto;
    QString pedido, abertura;
};

// Fills `k` as far as it gets (a failure is thrown, what was read kept).
// The sale's number is reserved at once: the counter is raised and read
// back in one transaction, so two workstations never take the same number;
// without a settings row the number is "1" and the discount frame hidden.
void le_carga_balcao(CargaBalcao& k) {
    db::Connection& c = g().conexao;
    const settings::Preferencias p = settings::le_preferencias(c);
    k.com_preferencias = p.id != 0;
    if (k.com_preferencias) {
        k.frase_cupom = p.frase_bematech;
        if (p.bematech) k.usa_impressora_fiscal = QStringLiteral("Sim");
        k.documento = p.receber.documento;
        k.origem = p.receber.origem;
        k.categoria = p.receber.categoria;
        k.subcategoria = p.receber.subcategoria;
        k.caixa = p.receber.caixa;
        k.desconto = p.desconto;
        k.pedido = QString::number(settings::reserva_numero(c, settings::Contador::Balcao));
    } else {
        k.pedido = QStringLiteral("1");
        k.desconto = false;
    }
    const auto ab = finance::le_caixa_aberto(c, g().usuario_atual);
    k.abertura = ab ? QString::number(ab->abertura) : QString();
}

// The load's checks on the receivable defaults: a notice when cash register,
// category, subcategory or document is missing; then, when origin,
// category, subcategory or cash register is, the message and the
// preferences window, answering false.
bool confere_padroes_balcao(const CargaBalcao& k) {
    if (k.caixa.trimmed().isEmpty() || k.categoria.trimmed().isEmpty() || k.subcategoria.trimmed().isEmpty() ||
        k.documento.trimmed().isEmpty())
        ui::MsgBox(QStringLiteral("Deve ser infomado em Preferências os campos Caixa; Categoria; SubCategoria e "
                                  "Documento.\nPara que possar gerar as contas A Receber."));
    if (!k.origem.isEmpty() && !k.categoria.isEmpty() && !k.subcategoria.isEmpty() && !k.caixa.isEmpty()) return true;
    ui::MsgBox(QStringLiteral("Deve ser informado em preferência a CATEGORIA, SUBCATEGORIA, ORIGEM E CAIXA."),
               ui::vbInformation, g().titulo_sistema);
    ui::cursor_livre();
    ui::Forms::show(QStringLiteral("FRMpreferencia"), true);
    return false;
}

} // namespace janela_balcao_detalhe

using namespace janela_balcao_detalhe;

JanelaBalcao::JanelaBalcao(const QString& nome, const QString& titulo)
    : ui::Form(nome), m_nome(nome), marcas_(std::make_unique<MarcasBalcao>()) {
    setCaption(titulo);
    setMdiChild(true);
}

JanelaBalcao::~JanelaBalcao() {
    // The focused box loses its focus while the children are deleted, after
    // the window's own part is gone: its handlers must not run then.
    for (ui::Eventos* e : findChildren<ui::Eventos*>()) QObject::disconnect(e, nullptr, this, nullptr);
}

bool JanelaBalcao::visivel_habilitado(const QWidget* w) { return w->isEnabled() && w->isVisibleTo(w->window()); }

void JanelaBalcao::recusa_linha(const RecusaBalcao& r) {
    ui::MsgBox(r.mensagem, r.informacao ? ui::vbInformation : ui::vbExclamation, g().titulo_sistema);
    if (r.controle == QLatin1String("icmbcompanhias")) icmbcompanhias->setFocus();
    else if (r.controle == QLatin1String("itxtqtde")) itxtqtde->setFocus();
    else if (!r.informacao || visivel_habilitado(icmbproduto)) foco_produto();   // the code, or the description
    else return;
    if (QWidget* campo = focusWidget()) ui::selecionaTudo(campo);
}

double JanelaBalcao::numero(const QString& t) {
    bool ok = false;
    const double v = texto::parseNumeroBr(t, &ok);
    return ok ? v : 0;
}

// ====================================================================== load

bool JanelaBalcao::carga_comum(const std::function<void(bool)>& antes_da_carga) {
    caixa_atual = QStringLiteral("CAIXA1");
    lcaixa->setText(QStringLiteral("Caixa 1"));
    cliente_caixa1 = kConsumidorBalcao;
    corpo_.total_movimento->setText(QStringLiteral("0,00"));
    corpo_.subtotal->setText(QStringLiteral("0,00"));
    CargaBalcao k;
    try {
        Adodc1->setConnection(g().conexao);
        corpo_.grade->setDataSource(Adodc1);
        liga_linhas();
        icmbcompanhias->setText(kConsumidorBalcao);
        icmbrazao->setText(kConsumidorBalcao);
        lfiltro2->setText(QString::number(Adodc1->recordset().RecordCount()) + QStringLiteral("  Registro(s)"));
        le_carga_balcao(k);
        if (antes_da_carga) antes_da_carga(k.com_preferencias);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, m_nome);
    }
    frase_cupom = k.frase_cupom;
    usa_impressora_fiscal = k.usa_impressora_fiscal;
    origem_padrao = k.origem;
    categoria_padrao = k.categoria;
    subcategoria_padrao = k.subcategoria;
    caixa_padrao = k.caixa;
    if (k.desconto) pagamento_->mostra_desconto(*k.desconto);
    if (!k.pedido.isEmpty()) itxtpedido->setText(k.pedido);
    abertura_atual = k.abertura;
    return confere_padroes_balcao(k);
}

namespace {
// A box the user types into (not a read-only one such as the totals).
bool caixa_de_digitar(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLineEdit*>(w)) return !l->isReadOnly();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}
} // namespace

// The totals worked out again. Shown, or brought in front again (the window
// over it closed), with no line being typed (the code box empty, the payment
// panel closed), the window is ready for a product code; a box of the
// customer panel keeps the keyboard it has, and so does, when the window is
// only brought back, any box the user was typing in ("Desc. %",
// "Observação").
void JanelaBalcao::Form_Activate() {
    calc_total();
    if (!icmbproduto->text().trimmed().isEmpty() || !corpo_.pagamento->isHidden() || !visivel_habilitado(icmbproduto))
        return;
    const QWidget* foco = focusWidget();
    if (foco && corpo_.cliente->isAncestorOf(foco)) return;
    if (de_volta() && foco && foco != icmbproduto && foco != corpo_.total_movimento && isAncestorOf(foco) &&
        caixa_de_digitar(foco))
        return;
    foco_produto();
}

// The window's end: the main window's message alert back on, unless the
// user turned the alerts off ("NÃO").
void JanelaBalcao::Form_Unload() {
    if (g().alerta_mensagens.toUpper() != QStringLiteral("NÃO"))
        if (core::JanelaPrincipal* j = core::janela_principal()) j->define_alerta_mensagens(true);
}

QString JanelaBalcao::tabela_atual() const { return tabela_balcao(usuario_tabelas(), caixa_atual); }

QString& JanelaBalcao::cliente_atual() {
    if (caixa_atual == QLatin1String("CAIXA3")) return cliente_caixa3;
    if (caixa_atual == QLatin1String("CAIXA2")) return cliente_caixa2;
    return cliente_caixa1;
}

// ====================================================================== toolbar

void JanelaBalcao::Tlb2_ButtonClick(Botao posicao) {
    if (visivel_habilitado(icmbproduto)) foco_produto();
    if (posicao == BtProximo && !icmbproduto->text().trimmed().isEmpty()) busca_produto();
    if (!texto::numeroValido(itxtqtde->text())) itxtqtde->setText(QStringLiteral("0"));
    if (!texto::numeroValido(itxtpreco->text())) itxtpreco->setText(QStringLiteral("0"));
    switch (posicao) {
    case BtProximo: proximo(); break;
    case BtConfirmar: confirmar(); break;
    case BtExcluirItem: excluir_item(); break;
    case BtSalvarLayout:
    case BtCarregarLayout:
    case BtLayoutPadrao: layout_grade(posicao); break;
    case BtCaixa1:
    case BtCaixa2:
    case BtCaixa3: troca_caixa(posicao - BtCaixa1 + 1); break;
    case BtImprimir: imprimir(); break;
    case BtSair: sair(); break;
    }
}

void JanelaBalcao::confirmar() {
    // The card lists are read each time the panel opens, by F8 and the
    // toolbar as by "Finalizar Venda".
    prepara_pagamento();
    define_vencimento(texto::formata_data(g().data_hoje.isValid() ? g().data_hoje : QDate::currentDate()));
    // The panel opens with no discount; lines that carried one go back to
    // their list price with it, so that the lines and the panel agree.
    if (pagamento_->tira_percentual()) calc_total();
    pagamento_->abre(corpo_.subtotal->text());
    mostra_painel_pagamento();
    pagamento_->foca_pago();
}

// "Excluir Item": asks, then deletes the grid's current line (one
// transaction); a failure is reported.
void JanelaBalcao::excluir_item() {
    QString tabela;
    try {
        tabela = tabela_atual();
    } catch (const std::exception& e) {
        core::reporta_erro(e, m_nome);
        return;
    }
    const db::Recordset& rs = Adodc1->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0) {
        ui::cursor_livre();
        return;
    }
    if (rs.Eof() || rs.Bof()) return;
    const qint64 id = rs.value(QStringLiteral("ID_BALCAO")).toLongLong();
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este registro?"), ui::vbYesNo | ui::vbQuestion,
                   g().titulo_sistema) != ui::vbYes)
        return;
    bool excluida = false;
    try {
        excluida = exclui_item_balcao(g().conexao_aux, tabela, id);
    } catch (const std::exception& x) {
        core::reporta_erro(x, m_nome);
    }
    if (excluida) calc_total();
}

// "Salvar Layout" (5: stores "lconF"), "Carregar Layout" (6: "lconF"),
// "Layout Padrão" (7: "lconP") in balcao.grx of the program's folder.
void JanelaBalcao::layout_grade(int posicao) {
    try {
        corpo_.grade->setLayoutFileName(QStringLiteral("balcao.grx"));
        if (posicao == BtSalvarLayout) {
            corpo_.grade->addLayout(QStringLiteral("lconF"));
            ui::aguarda(2);
            return;
        }
        corpo_.grade->setLayoutName(posicao == BtCarregarLayout ? QStringLiteral("lconF") : QStringLiteral("lconP"));
        corpo_.grade->LoadLayout();
    } catch (const std::exception& e) {
        core::reporta_erro(e, m_nome);
    }
}

void JanelaBalcao::troca_caixa(int caixa) {
    // The payment panel's figures belong to the sale it was opened for: a
    // switch takes the window back to the entry, that sale back to its list
    // values, so that "Finalizar Venda" opens the panel on the sale shown
    // next. A sale whose installments wait for its closing keeps them.
    if (!corpo_.pagamento->isHidden()) fecha_pagamento();
    ui::cursor_ocupado();
    caixa_atual = QStringLiteral("CAIXA%1").arg(caixa);
    lcaixa->setText(QStringLiteral("Caixa %1").arg(caixa));
    QString& cliente = cliente_atual();
    if (cliente.isEmpty()) cliente = kConsumidorBalcao;
    icmbcompanhias->setText(cliente.trimmed());
    icmbcompanhias_Click();
    try {
        liga_linhas();
    } catch (const std::exception& e) {
        core::reporta_erro(e, m_nome);
    }
    ui::aguarda(2);
    calc_total();
    ui::cursor_livre();
}

// "Imprimir": the current sale's lines with their customer's companhia row
// for the report manager under the window's name.
void JanelaBalcao::imprimir() {
    core::PedidoRelatorio p;
    try {
        const QString consulta = consulta_recibo_balcao(usuario_tabelas(), caixa_atual);
        p.flag_impressao = QStringLiteral("Sim");
        p.tela = m_nome;
        p.sql = consulta;
    } catch (const std::exception& e) {
        core::reporta_erro(e, m_nome);
        return;
    }
    core::imprime(p);
}

// "Sair": closes when there is no line, or when the question "Venda não
// concluido." is answered other than No.
void JanelaBalcao::sair() {
    fecha_a_pedido();
}

bool JanelaBalcao::pode_fechar() {
    refresca();
    const db::Recordset& rs = Adodc1->recordset();
    return !(rs.isOpen() && rs.RecordCount() > 0 &&
             ui::MsgBox(QStringLiteral("Venda não concluido.\nDeseja cancelar essa Venda?"),
                        ui::vbYesNo | ui::vbInformation, g().titulo_sistema) == ui::vbNo);
}

void JanelaBalcao::refresca() {
    try {
        Adodc1->Refresh();
    } catch (const std::exception& e) {
        core::reporta_erro(e, m_nome);
    }
}

// ====================================================================== lines and totals

// The discount-and-totals pass over the sale's lines.
void JanelaBalcao::calc_total() {
    try {
        const TotaisBalcao t =
            calc_total_balcao(g().conexao_aux, tabela_atual(), numero(pagamento_->percentual()));
        corpo_.total_movimento->setText(t.texto_total());
        corpo_.subtotal->setText(t.texto_subtotal());
        lfiltro2->setText(t.texto_linhas());
        linhas_vistas_ = t.vistas;
    } catch (const std::exception& e) {
        linhas_vistas_.reset();
        core::reporta_erro(e, m_nome);
    }
    refresca();
}

void JanelaBalcao::calc_v(double preco, double qtde) { itxtvalor->setText(valor_linha_balcao(preco, qtde)); }

EntradaBalcao JanelaBalcao::entrada() const {
    EntradaBalcao e;
    e.cupom = itxtpedido->text();
    e.companhia = icmbcompanhias->text();
    e.produto = icmbproduto->text();
    e.descricao = descricao_digitada();
    e.observacao = itxtobservacao->text();
    e.unidade = itxtunidade->text();
    e.qtde = itxtqtde->text();
    e.preco = itxtpreco->text();
    e.valor = itxtvalor->text();
    e.ipi = itxtipi->text();
    e.icms = itxticms->text();
    e.peso = peso_item;
    return e;
}

void JanelaBalcao::mostra_produto(const registers::Produto& p) {
    const QString formato = QStringLiteral("#####0.00");
    itxtsaldo->setText(texto::formata(p.saldo, formato));
    itxtunidade->setText(p.unidade);
    itxtpreco->setText(texto::formata(preco_balcao(p, Btipo->text()), QString::fromLatin1(formato_preco)));
    preco_base = numero(itxtpreco->text());
    itxticms->setText(texto::formata(p.aliquotaicms, formato));
    peso_item = numero(texto::formata(p.peso_l, formato));
}

void JanelaBalcao::busca_produto(bool sempre) {
    if (produto_buscado_ && !sempre) return;
    procura_produto();
    produto_buscado_ = true;
    codigo_buscado_ = icmbproduto->text();
    descricao_buscada_ = descricao_digitada();
}

void JanelaBalcao::itxtpreco_LostFocus() {
    core::campotext(itxtpreco, QString(), QStringLiteral("Sim"));
    calc_v(numero(itxtpreco->text()), numero(itxtqtde->text()));
}

// "Tipo": the button moves on to the next price tier and the product's price
// in that tier becomes the entry's price and the base of its discount
// (unchanged without a product, for an unknown product or on a failure,
// which is reported).
void JanelaBalcao::Btipo_Click() {
    ui::cursor_ocupado();
    Btipo->setText(proximo_tipo_balcao(Btipo->text()));
    const QString produto = icmbproduto->text();
    try {
        const auto p = produto.isEmpty() ? std::nullopt : produto_balcao(g().conexao, produto);
        if (p) {
            itxtpreco->setText(texto::formata(preco_balcao(*p, Btipo->text()), QString::fromLatin1(formato_preco)));
            preco_base = numero(itxtpreco->text());
        }
    } catch (const std::exception& e) {
        core::reporta_erro(e, m_nome);
    }
    ui::cursor_livre();
}

// The product picker: the chosen code lands in the product box, which is
// then looked up.
void JanelaBalcao::asFlatCommand1_Click() {
    asFlatCommand1->setEnabled(false);
    ui::cursor_ocupado();
    if (const std::optional<QString> codigo = registers::P_Produtos::escolhe(QStringLiteral("BALCAO")))
        icmbproduto->setText(*codigo);
    ui::aguarda(2);
    if (visivel_habilitado(icmbproduto)) {
        busca_produto(true);
        foco_produto();
    }
    ui::cursor_livre();
    asFlatCommand1->setEnabled(true);
}

// ====================================================================== pictures

QString JanelaBalcao::escolhe_figura() {
    ui::aguarda(10);
    return ui::dialogs().openFileName(QStringLiteral("Escolha um Diretório"), QString(),
                                      QStringLiteral("Figuras *.jpg (*.jpg);;Figuras *.bmp (*.bmp);; *.gif (*.gif)"));
}

void JanelaBalcao::lugar_das_figuras(std::initializer_list<QLabel*> figuras) {
    // The width of a picture box showing its picture, and of the strip left
    // where none is shown.
    constexpr int kComFigura = 200, kSemFigura = 12;
    bool alguma = false;
    for (const QLabel* f : figuras) alguma = alguma || !f->pixmap().isNull();
    for (QLabel* f : figuras) f->setFixedWidth(alguma ? kComFigura : kSemFigura);
}

QString JanelaBalcao::figura_do_arquivo(const QString& arquivo) {
    if (!QFileInfo::exists(arquivo)) return {};
    QString caminho;
    for (const QString& v : texto::le_itens_arquivo(arquivo))
        if (!v.trimmed().isEmpty()) caminho = v.trimmed();
    return caminho;
}

} // namespace orv::sales
