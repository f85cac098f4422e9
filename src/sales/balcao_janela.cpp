/*
 * Holds the counter-sale window pieces as free functions that keep no state of their own: a window
 * passes in its controls, table name or query and gets back control pointers or a result. On load,
 * le_carga_balcao fills a CargaBalcao and confere_padroes_balcao judges its defaults. The later
 * actions work on the window's line model or on the connections in g(). Failures while deleting,
 * totalling or pricing are reported here, but le_carga_balcao lets its own reach the caller.
 */
#include "sales/balcao_janela.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include "core/erros.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "finance/regras/fechamentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/arquivotexto.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "reports/pedido_relatorio.h"
#include "sales/regras/balcao.h"
#include "settings/regras/preferencias.h"

namespace orv::sales {

BarraBalcao monta_barra_balcao(QWidget* pai, std::function<void(int)> acao) {
    BarraBalcao b;
    b.Tlb2 = ui::cria<QToolBar>(pai, "Tlb2");
    b.Tlb2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // An empty text marks a separator, which still uses up a position. Callers act on these
    // numbers, so inserting or moving an entry renumbers the ones after it: "Imprimir" at index 12
    // is position 13.
    const char* const botoes[15] = {"Próximo", "Confirmar", "Excluir Item", "", "Salvar Layout", "Carregar Layout",
                                    "Layout Padrão", "", "Caixa 1", "Caixa 2", "Caixa 3", "", "Imprimir", "", "Sair"};
    for (int i = 0; i < 15; ++i) {
        const int posicao = i + 1;
        const QString texto = QString::fromUtf8(botoes[i]);
        QAction* a = texto.isEmpty() ? b.Tlb2->addSeparator() : b.Tlb2->addAction(texto);
        a->setObjectName(QStringLiteral("Tlb2_%1").arg(posicao));
        // The lambda keeps its own copies of `acao` and `posicao`, since it runs long after this
        // function has returned. With `pai` as context object, the connection ends when that
        // widget is destroyed.
        if (!texto.isEmpty()) QObject::connect(a, &QAction::triggered, pai, [acao, posicao] { acao(posicao); });
    }
    b.lcaixa = ui::cria_rotulo(pai, "lcaixa", QStringLiteral("Caixa 1"));
    b.lfiltro2 = ui::cria_rotulo(pai, "lfiltro2", QStringLiteral("..."));
    b.Tlb2->addWidget(b.lcaixa);
    b.Tlb2->addWidget(b.lfiltro2);
    return b;
}

PainelClienteBalcao monta_painel_cliente_balcao(QWidget* pai, const QString& dica_detalhes) {
    PainelClienteBalcao p;
    p.asFlatFrame6 = ui::cria<ui::FlatFrame>(pai, "asFlatFrame6");
    QWidget* f = p.asFlatFrame6;
    auto* gc = new QGridLayout(f);
    auto texto = [f](const char* nome) { return ui::cria<ui::FlatTextBox>(f, nome); };
    p.icmbcompanhias = ui::cria<ui::FlatCombo>(f, "icmbcompanhias");
    p.icmbrazao = ui::cria<ui::FlatCombo>(f, "icmbrazao");
    p.TxtEndereco = texto("TxtEndereco");
    p.CmbBairro = texto("CmbBairro");
    p.CmbCidade = texto("CmbCidade");
    p.txtestadoprincipal = texto("txtestadoprincipal");
    p.TxtCEP = texto("TxtCEP");
    p.asFlatTextBox7 = texto("asFlatTextBox7");
    p.asFlatTextBox6 = texto("asFlatTextBox6");
    p.TxtFone1 = texto("TxtFone1");
    p.TxtFAX = texto("TxtFAX");
    p.TxtEmail = texto("TxtEmail");
    // These two captions are returned in the panel, unlike the fixed ones made by `rot`, because
    // mostra() rewrites them for each customer.
    p.Label18 = ui::cria_rotulo(f, "Label18", QStringLiteral("CNPJ"));
    p.Label20 = ui::cria_rotulo(f, "Label20", QStringLiteral("IE"));
    p.asFlatCommand4 = ui::cria_botao(f, "asFlatCommand4", QStringLiteral("..."));
    p.asFlatCommand4->setToolTip(dica_detalhes);
    auto rot = [f](const char* t) { return new QLabel(QString::fromUtf8(t), f); };
    gc->addWidget(rot("Cliente"), 0, 0);
    gc->addWidget(p.icmbcompanhias, 0, 1);
    gc->addWidget(rot("Razão"), 0, 2);
    gc->addWidget(p.icmbrazao, 0, 3, 1, 2);
    gc->addWidget(p.asFlatCommand4, 0, 5);
    const std::pair<const char*, QWidget*> linha2[] = {{"Endereço", p.TxtEndereco}, {"Bairro", p.CmbBairro},
                                                      {"Cidade", p.CmbCidade}, {"Estado", p.txtestadoprincipal},
                                                      {"Cep", p.TxtCEP}};
    int col = 0;
    // Puts each caption in row 1 and its field below it in row 2. `col` moves on only in the
    // second call, so both land in the same column: "Endereço" in 0, "Cep" in 4.
    for (const auto& [r, w] : linha2) {
        gc->addWidget(rot(r), 1, col);
        gc->addWidget(w, 2, col++);
    }
    gc->addWidget(p.Label18, 3, 0);
    gc->addWidget(p.asFlatTextBox7, 4, 0);
    gc->addWidget(p.Label20, 3, 1);
    gc->addWidget(p.asFlatTextBox6, 4, 1);
    const std::pair<const char*, QWidget*> linha3[] = {
        {"Telefone", p.TxtFone1}, {"Fax", p.TxtFAX}, {"Email", p.TxtEmail}};
    // Columns 0 and 1 of rows 3 and 4 already hold the two documents, so telephone, fax and e-mail
    // take columns 2, 3 and 4.
    col = 2;
    for (const auto& [r, w] : linha3) {
        gc->addWidget(rot(r), 3, col);
        gc->addWidget(w, 4, col++);
    }
    return p;
}

// Overwrites the detail fields and the two document captions; the code and name combos are left as
// they are.
void PainelClienteBalcao::mostra(const ClienteBalcao& c) const {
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

bool exclui_linha_balcao(db::RecordsetModel* linhas, const QString& tabela, const QString& origem) {
    const db::Recordset& rs = linhas->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0) {
        ui::cursor_livre();
        return false;
    }
    // The list has rows but none is current, so there is no id to delete.
    if (rs.Eof() || rs.Bof()) return false;
    // The id is read before the question is shown, so the line deleted is the one that was current
    // when the user was asked.
    const qint64 id = rs.value(QStringLiteral("ID_BALCAO")).toLongLong();
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este registro?"), ui::vbYesNo | ui::vbQuestion,
                   g().titulo_sistema) != ui::vbYes)
        return false;
    try {
        // `linhas` is not queried again here; after true, the caller has to refresh it for the
        // line to leave the grid.
        return exclui_item_balcao(g().conexao_aux, tabela, id);
    } catch (const std::exception& x) {
        core::reporta_erro(x, origem);
        return false;
    }
}

void layout_grade_balcao(core::TDBGrid* grade, int posicao, const QString& origem) {
    try {
        grade->setLayoutFileName(QStringLiteral("balcao.grx"));
        // Position 5 stores and returns. Whatever else arrives goes on to a load: 6 takes the
        // user's "lconF", any other value takes "lconP".
        if (posicao == 5) {
            grade->addLayout(QStringLiteral("lconF"));
            ui::aguarda(2);
            return;
        }
        grade->setLayoutName(posicao == 6 ? QStringLiteral("lconF") : QStringLiteral("lconP"));
        grade->LoadLayout();
    } catch (const std::exception& e) {
        core::reporta_erro(e, origem);
    }
}

void imprime_linhas_balcao(const QString& tela, const QString& sql) {
    try {
        auto& p = reports::pedido_relatorio();
        // `p` refers to the shared request, so it is reset first to keep values of an earlier
        // print out of this one. No parameters are set afterwards, so `sql` must be complete by
        // itself.
        p = {};
        p.flag_impressao = QStringLiteral("Sim");
        p.tela = tela;
        p.sql = sql;
    } catch (const std::exception& e) {
        core::reporta_erro(e, tela);
        // Without a filled request the report manager is not opened.
        return;
    }
    ui::Forms::show(QStringLiteral("Imprimir"), true);
}

bool pode_sair_balcao(db::RecordsetModel* linhas, const QString& origem) {
    try {
        // Queries the lines again so that the count below is current. If that fails, the error is
        // reported and the decision rests on whatever the recordset then holds.
        linhas->Refresh();
    } catch (const std::exception& e) {
        core::reporta_erro(e, origem);
    }
    const db::Recordset& rs = linhas->recordset();
    // The question comes up only when there are lines: with 0 lines the && stops early and the
    // answer is true, with 3 lines and a No it is false. Nothing is deleted here, even when the
    // user agrees to cancel the sale.
    return !(rs.isOpen() && rs.RecordCount() > 0 &&
             ui::MsgBox(QStringLiteral("Venda não concluido.\nDeseja cancelar essa Venda?"),
                        ui::vbYesNo | ui::vbInformation, g().titulo_sistema) == ui::vbNo);
}

void mostra_totais_balcao(const QString& tabela, double desconto, QLineEdit* total, QLabel* subtotal,
                          QLabel* linhas, const QString& origem) {
    try {
        // The totals are worked out before any control is touched, so a failure here leaves the
        // three old texts in place.
        const TotaisBalcao t = calc_total_balcao(g().conexao_aux, tabela, desconto);
        total->setText(t.texto_total());
        subtotal->setText(t.texto_subtotal());
        linhas->setText(t.texto_linhas());
    } catch (const std::exception& e) {
        core::reporta_erro(e, origem);
    }
}

void le_carga_balcao(CargaBalcao& k) {
    db::Connection& c = g().conexao;
    const settings::Preferencias p = settings::le_preferencias(c);
    // An id of 0 means that no settings row was read.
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
        // Comes after the preference fields, so if the reservation throws, those are kept and
        // `pedido` stays empty, which aplica_carga_balcao takes as leaving the number field alone.
        // Each call reserves another number, so call this once per load.
        k.pedido = QString::number(settings::reserva_numero(c, settings::Contador::Balcao));
    } else {
        k.pedido = QStringLiteral("1");
        k.desconto = false;
    }
    const auto ab = finance::le_caixa_aberto(c, g().usuario_atual);
    // Without an open cash register for the user, `abertura` is an empty string, not "0".
    k.abertura = ab ? QString::number(ab->abertura) : QString();
}

bool confere_padroes_balcao(const CargaBalcao& k) {
    // This first check only warns and goes on. With just the document missing, the user sees this
    // notice and the function still answers true.
    if (k.caixa.trimmed().isEmpty() || k.categoria.trimmed().isEmpty() || k.subcategoria.trimmed().isEmpty() ||
        k.documento.trimmed().isEmpty())
        ui::MsgBox(QStringLiteral("Deve ser infomado em Preferências os campos Caixa; Categoria; SubCategoria e "
                                  "Documento.\nPara que possar gerar as contas A Receber."));
    // This check decides the result, and it looks at the origin instead of the document. With just
    // the origin missing, the notice above is skipped, but the message below appears and the
    // answer is false.
    if (!k.origem.isEmpty() && !k.categoria.isEmpty() && !k.subcategoria.isEmpty() && !k.caixa.isEmpty()) return true;
    ui::MsgBox(QStringLiteral("Deve ser informado em preferência a CATEGORIA, SUBCATEGORIA, ORIGEM E CAIXA."),
               ui::vbInformation, g().titulo_sistema);
    ui::cursor_livre();
    ui::Forms::show(QStringLiteral("FRMpreferencia"), true);
    return false;
}

std::optional<double> troca_tabela_preco_balcao(QPushButton* Btipo, const QString& produto, const QString& origem) {
    // The button's text is the only record of the current tier. It moves on before the product is
    // looked at, so the tier changes even when no price is returned.
    Btipo->setText(proximo_tipo_balcao(Btipo->text()));
    if (produto.isEmpty()) return std::nullopt;
    try {
        if (const auto p = produto_balcao(g().conexao, produto)) return p->preco(Btipo->text());
    } catch (const std::exception& e) {
        core::reporta_erro(e, origem);
    }
    return std::nullopt;
}

void fim_janela_balcao() {
    // Compared in upper case, so "não" also counts as off; any other value, an empty one included,
    // turns the alert back on.
    if (g().alerta_mensagens.toUpper() != QStringLiteral("NÃO"))
        if (core::JanelaPrincipal* j = core::janela_principal()) j->define_alerta_mensagens(true);
}

QString escolhe_figura_balcao() {
    ui::aguarda(10);
    return ui::dialogs().openFileName(QStringLiteral("Escolha um Diretório"), QString(),
                                      QStringLiteral("Figuras *.jpg (*.jpg);;Figuras *.bmp (*.bmp);;Figuras *.gif (*.gif)"));
}

QString figura_do_arquivo_balcao(const QString& arquivo) {
    if (!QFileInfo::exists(arquivo)) return {};
    QString caminho;
    // Each item that is not blank replaces the one before: "a.jpg", " b.jpg " and an empty line
    // give "b.jpg". Whether the named picture exists is not checked.
    for (const QString& v : ui::le_itens_arquivo(arquivo))
        if (!v.trimmed().isEmpty()) caminho = v.trimmed();
    return caminho;
}

} // namespace orv::sales
