/*
 * Shared pieces for the windows over payable and receivable accounts: value and text conversions,
 * toolbars, focus behaviour, the filter frame and the lists behind the combos. monta_filtro
 * creates the filter's controls and hands out their pointers; le_filtro and limpa_filtro then work
 * on those pointers, so the frame must be built first. The lookups read through the connections of
 * the global state g() and write their answer into a neighbouring box. Nothing is kept here
 * between calls: what the user typed lives in the widgets.
 */
#include "finance/campos_contas.h"
#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <stdexcept>
#include "core/banco.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/extenso.h"
#include "core/frmcalenderdata.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "registers/regras/companhias.h"

namespace orv::finance::campos_contas {

// A null gives an empty text. Any other value is parsed from its text form and written out again,
// so the result has formata_data's layout.
QString texto_data(const QVariant& v) {
    if (v.isNull()) return {};
    return texto::formata_data(texto::le_data(v.toString()));
}

// An empty mask gives a null QDate, which le_filtro puts in the filter as it stands.
QDate data_da_caixa(const ui::MaskEdBox* m) { return m->vazio() ? QDate() : texto::le_data(m->text()); }

double numero(const QString& t) {
    return texto::parseNumeroBr(t);
}

// The pattern has no thousands mark, so 1234.5 keeps its integer digits together, unlike in
// texto_total.
QString dois_decimais(double v) { return texto::formata(v, QStringLiteral("#####0.00")); }

// Works in two steps: the number is first fixed at two decimals, then formata_decimais lays out
// that text. A null goes in as an empty text.
QString com_milhar(const QVariant& v) {
    QString t = v.isNull() ? QString() : texto::formata(v.toDouble(), QStringLiteral("0.00"));
    try {
        return core::formata_decimais(t, 2);
    } catch (const std::invalid_argument&) {
        // Only a refused text becomes zero; any other exception goes on to the caller.
        return QStringLiteral("0,00");
    }
}

// The amount in words, cut at 149 characters without notice, so a very long one loses its end.
QString por_extenso(double valor) {
    try {
        return core::texto_extenso(texto::formata(valor, QStringLiteral("#,###.00")), QStringLiteral("real"),
                                   QStringLiteral("reais"))
            .left(149);
    } catch (const std::invalid_argument&) {
        // An amount that cannot be put into words gives an empty text instead of an exception.
        return {};
    }
}

QString texto_total(double total) { return QStringLiteral("R$ ") + texto::formata(total, QStringLiteral("####,###,##0.00")); }

// Refills the list but keeps what the box shows: the text is taken before clear() and set again
// after the new items are in, even when the new list does not hold it.
void lista_combo(ui::FlatCombo* c, const QStringList& itens) {
    const QString texto = c->text();
    c->clear();
    c->addItems(itens);
    c->setText(texto);
}

// Hidden columns come after the shown ones, so a shown column has the same position in the grid
// list as in `colunas`: with five shown and two hidden, the hidden ones are at 5 and 6. They carry
// a field name but no title or format.
QList<core::ColunaGrade> colunas_lista(const QList<ColunaLista>& colunas, const QList<const char*>& ocultas) {
    QList<core::ColunaGrade> r;
    for (const ColunaLista& c : colunas)
        r.append({QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), QString::fromLatin1(c.formato)});
    for (const char* c : ocultas) {
        core::ColunaGrade oculta;
        oculta.campo = QString::fromLatin1(c);
        oculta.oculta = true;
        r.append(oculta);
    }
    return r;
}

// An empty entry in `legendas` makes a separator. The window is the context of the connections, so
// they end with it.
QToolBar* cria_barra(ui::Form* janela, QBoxLayout* raiz, const char* nome, const QStringList& legendas,
                     std::function<void(int)> clique) {
    auto* t = ui::cria<QToolBar>(janela, nome);
    t->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (int i = 0; i < legendas.size(); ++i) {
        // Counts from 1 and counts separators too: for "Novo", "", "Sair" the buttons call
        // `clique` with 1 and 3. Adding or removing a separator therefore shifts the numbers after
        // it.
        const int indice = i + 1;
        if (legendas[i].isEmpty()) {
            t->addSeparator();
            continue;
        }
        QAction* a = t->addAction(legendas[i]);
        QObject::connect(a, &QAction::triggered, janela, [clique, indice] { clique(indice); });
    }
    // Moving over a toolbar puts the system's title in the status bar.
    t->setMouseTracking(true);
    // The window receives these moves through its own event filter; with tracking on they arrive
    // without a mouse button held.
    t->installEventFilter(janela);
    raiz->addWidget(t);
    return t;
}

namespace {

// Makes Enter (key code 13) act as Tab. The key comes by reference, so setting it to 0 tells the
// emitter that it has been used up.
void contas_enter_avanca(ui::Form* janela, QWidget* campo) {
    QObject::connect(ui::Eventos::de(campo), &ui::Eventos::KeyPress, janela, [janela](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(janela);
    });
}

} // namespace

// Both focus events go to core::campotext, with "Sim" first on entering and second on leaving. The
// numeric flag is passed on leaving only, once the typing is done.
void comportamento(ui::Form* janela, QWidget* campo, bool numerico, bool enter_avanca) {
    const QString flag = numerico ? QStringLiteral("Sim") : QString();
    auto* ev = ui::Eventos::de(campo);
    QObject::connect(ev, &ui::Eventos::GotFocus, janela, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
    QObject::connect(ev, &ui::Eventos::LostFocus, janela, [campo, flag] { core::campotext(campo, {}, flag); });
    if (enter_avanca) contas_enter_avanca(janela, campo);
}

// As comportamento, but with no numeric flag, and Enter moves on in every case.
void comportamento_data(ui::Form* janela, ui::MaskEdBox* campo) {
    auto* ev = ui::Eventos::de(campo);
    QObject::connect(ev, &ui::Eventos::GotFocus, janela, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
    QObject::connect(ev, &ui::Eventos::LostFocus, janela, [campo] { core::campotext(campo, {}, {}); });
    contas_enter_avanca(janela, campo);
}

// Lays the fields out three to a row, each as a label and its box in columns 0 to 5, then three
// rows of date ranges, with the ordering options in column 6 beside them. The object names are
// fixed here except for the date labels and the last three options, which the caller gives in `n`.
FrameFiltro monta_filtro(ui::Form* janela, QFrame* frame, const NomesFiltro& n) {
    FrameFiltro r;
    CamposFiltro& c = r.campos;
    auto* gf = new QGridLayout(frame);
    auto combo = [frame](const char* nome) { return ui::cria<ui::FlatCombo>(frame, nome); };
    auto texto = [frame](const char* nome) { return ui::cria<ui::FlatTextBox>(frame, nome); };
    auto data = [frame](const char* nome) {
        return ui::cria<ui::MaskEdBox>(frame, nome, QStringLiteral("##/##/####"));
    };
    c.companhia = combo("FCmbCompanhia");
    r.razao = combo("Fcmbrazao");
    c.origem = combo("FCmbOrigem");
    c.caixa = combo("FCmbCaixa");
    c.cartao = combo("fcmbcartao");
    c.documento = combo("FCmbDocumento");
    c.categoria = combo("FCmbCategoria");
    c.subcategoria = combo("FCmbSubCategoria");
    // Created only on request; the tests of c.vendedor here and in le_filtro tell the two cases
    // apart.
    if (n.vendedor) c.vendedor = combo("cmbvendedor");
    c.status = combo("CmbStatus");
    c.cheque = combo("CmbCheque");
    c.ndoc = texto("Ftxtndoc");
    c.pedido = texto("FtxtPEdido");
    c.num_cheque = texto("FtxtNumCheque");
    QList<std::pair<const char*, QWidget*>> caixas = {
        {"Companhia", c.companhia}, {"Razão", r.razao},           {"Origem", c.origem},
        {"Caixa", c.caixa},         {"Cartão", c.cartao},         {"Documento", c.documento},
        {"Categoria", c.categoria}, {"Sub-Categoria", c.subcategoria}, {"N. Doc.", c.ndoc},
        {"Pedido", c.pedido},       {"Status", c.status},         {"Cheque", c.cheque},
        {"N. Cheque", c.num_cheque}};
    // Appended last, so the other fields keep their places with or without it.
    if (c.vendedor) caixas.append({"Vendedor", c.vendedor});
    int i = 0;
    for (const auto& [rotulo, campo] : caixas) {
        // For example Cartão, at i = 4, falls in row 1 with its label in column 2 and its box in
        // column 3.
        gf->addWidget(new QLabel(QString::fromUtf8(rotulo), frame), i / 3, (i % 3) * 2);
        gf->addWidget(campo, i / 3, (i % 3) * 2 + 1);
        if (campo != r.razao) comportamento(janela, campo, false, true);
        ++i;
    }
    // The company name: its leaving (name to code, then the colours) is the window's.
    QObject::connect(ui::Eventos::de(r.razao), &ui::Eventos::GotFocus, janela,
                     [razao = r.razao] { core::campotext(razao, QStringLiteral("Sim"), {}); });
    contas_enter_avanca(janela, r.razao);
    // First row below the fields: 13 or 14 of them fill rows 0 to 4, and 13 / 3 + 1 and 14 / 3 + 1
    // both give 5.
    const int linha = i / 3 + 1;
    // Names, captions, n.rotulos and `datas` share one index: even places begin a range and odd
    // ones end it. The assignments to `c` after the loop rely on this order.
    const char* const nomes_datas[] = {"MskVenci1", "MskVenci2", "MskEmi1", "MskEmi2", "MskRecebi1", "MskRecebi2"};
    const QString legendas[] = {QStringLiteral("Vencimento"), QStringLiteral("Até"), QStringLiteral("Emissão"),
                                QStringLiteral("Até"), QString::fromUtf8(n.baixa), QStringLiteral("Até")};
    ui::MaskEdBox* datas[6];
    for (int k = 0; k < 6; ++k) {
        datas[k] = data(nomes_datas[k]);
        r.rotulos[k] = ui::cria_rotulo(frame, n.rotulos[k], legendas[k]);
        // Each range takes one row: k = 2 and k = 3 share row linha + 1, the first in columns 0
        // and 1, the second in columns 2 and 3.
        gf->addWidget(r.rotulos[k], linha + k / 2, (k % 2) * 2);
        gf->addWidget(datas[k], linha + k / 2, (k % 2) * 2 + 1);
        comportamento_data(janela, datas[k]);
    }
    c.vencimento_de = datas[0];
    c.vencimento_ate = datas[1];
    c.emissao_de = datas[2];
    c.emissao_ate = datas[3];
    c.baixa_de = datas[4];
    c.baixa_ate = datas[5];
    auto* ordem = ui::cria<QFrame>(frame, "FrameOrdenacao");
    auto* lo = new QVBoxLayout(ordem);
    lo->addWidget(new QLabel(QStringLiteral("Ordenação"), ordem));
    const std::pair<const char*, const char*> opcoes[] = {
        {"OptVencimento", "Vencimento"}, {"optCompanhias", "Companhias"}, {"OptRecebimento", n.baixa},
        {"OptDocumento", "Documento"},   {"OptStatus", "Status"},         {n.opcoes[0], "Origem"},
        {n.opcoes[1], "Categoria"},      {n.opcoes[2], "SubCategoria"}};
    for (int k = 0; k < 8; ++k) {
        r.opcoes[k] = ui::cria<QRadioButton>(ordem, opcoes[k].first);
        r.opcoes[k]->setText(QString::fromUtf8(opcoes[k].second));
        lo->addWidget(r.opcoes[k]);
        // The position is cast to OrdemContas, so `opcoes` must stay in the order of that enum's
        // values.
        c.ordens.append({r.opcoes[k], OrdemContas(k)});
    }
    // Radio buttons under one parent exclude each other, so with one checked from the start
    // le_filtro finds an ordering.
    r.opcoes[0]->setChecked(true);
    // Spans from row 0 through the last date row: with linha = 5 that is 8 rows, 0 to 7.
    gf->addWidget(ordem, 0, 6, linha + 3, 1);
    return r;
}

// Gathers the filter as typed. The company name has no part in it: companhia_por_razao turns a
// name into the code that is read here.
FiltroContas le_filtro(const CamposFiltro& c) {
    // valida_data is given the box itself, so it runs on all six before any date is read.
    for (ui::MaskEdBox* m : {c.vencimento_de, c.vencimento_ate, c.emissao_de, c.emissao_ate, c.baixa_de, c.baixa_ate})
        core::valida_data(m);
    FiltroContas f;
    f.companhia = c.companhia->text();
    f.caixa = c.caixa->text();
    f.origem = c.origem->text();
    f.documento = c.documento->text();
    f.categoria = c.categoria->text();
    f.subcategoria = c.subcategoria->text();
    f.ndoc = c.ndoc->text();
    f.pedido = c.pedido->text();
    f.status = c.status->text();
    f.cartao = c.cartao->text();
    f.cheque = c.cheque->text();
    f.num_cheque = c.num_cheque->text();
    // Without a seller box the filter keeps its default for this field.
    if (c.vendedor) f.vendedor = c.vendedor->text();
    f.vencimento_de = data_da_caixa(c.vencimento_de);
    f.vencimento_ate = data_da_caixa(c.vencimento_ate);
    f.baixa_de = data_da_caixa(c.baixa_de);
    f.baixa_ate = data_da_caixa(c.baixa_ate);
    f.emissao_de = data_da_caixa(c.emissao_de);
    f.emissao_ate = data_da_caixa(c.emissao_ate);
    for (const auto& [opcao, ordem] : c.ordens) {
        if (opcao->isChecked()) {
            f.ordem = ordem;
            break;
        }
    }
    return f;
}

// Empties boxes only; the chosen ordering stays as it is.
void limpa_filtro(const CamposFiltro& c) {
    for (ui::MaskEdBox* m : {c.baixa_de, c.baixa_ate, c.vencimento_de, c.vencimento_ate, c.emissao_de, c.emissao_ate})
        m->setText(QString());
    for (ui::FlatCombo* b : {c.caixa, c.companhia, c.categoria, c.subcategoria, c.documento, c.origem, c.cartao})
        b->setText(QString());
    for (ui::FlatTextBox* t : {c.ndoc, c.pedido, c.num_cheque}) t->setText(QString());
    for (ui::FlatCombo* b : {c.status, c.cheque}) {
        // These two also drop their selected entry, so that no list item stays chosen behind the
        // empty text.
        b->setCurrentIndex(-1);
        b->setText(QString());
    }
}

// Feeds the filter boxes and the data boxes alike from one reading of the lists. Through
// lista_combo the boxes keep their text, so a refill does not lose what was typed. Errors are not
// caught here, unlike in the lookups below, and reach the caller.
void preenche_listas(TipoConta tipo, const CamposListas& c) {
    const ListasContas l = listas_contas(g().conexao);
    // The companies' codes, names and CNPJs (customers or suppliers with a
    // code, and every origin) and the origins' codes: those beginning with
    // what is typed, a page at a time; the register is never read whole.
    using registers::PapelCompanhia;
    // Payables offer suppliers, any other kind customers.
    const PapelCompanhia papel = tipo == TipoConta::Pagar ? PapelCompanhia::Fornecedor : PapelCompanhia::Cliente;
    const QString companhia = QStringLiteral("companhia");
    const QString codigo = QStringLiteral("Codigo");
    for (ui::FlatCombo* b : {c.f_companhia, c.companhia})
        core::lista_por_prefixo(b, companhia, codigo, registers::condicao_com_origens(papel), false);
    core::lista_por_prefixo(c.razao, companhia, QStringLiteral("Razao"), registers::condicao_com_origens(papel), false);
    core::lista_por_prefixo(c.cnpj, companhia, QStringLiteral("CNPJ"), registers::condicao_cnpj_com_origens(papel),
                            false);
    for (ui::FlatCombo* b : {c.f_origem, c.origem})
        core::lista_por_prefixo(b, companhia, codigo, registers::condicao_origens(), false);
    lista_combo(c.f_caixa, l.caixas);
    lista_combo(c.caixa, l.caixas);
    lista_combo(c.cartao, l.cartoes);
    lista_combo(c.f_cartao, l.cartoes);
    lista_combo(c.categoria, l.categorias);
    lista_combo(c.f_categoria, l.categorias);
    // The filter gets the subcategories of all categories; subcategorias() narrows a box to a
    // single one.
    lista_combo(c.f_subcategoria, l.subcategorias);
    lista_combo(c.documento, l.documentos);
    lista_combo(c.f_documento, l.documentos);
}

// Writes the company's code only when the CNPJ is found: an empty or unknown one leaves
// `companhia` as it was. A failure is reported under `origem` and does not reach the caller.
void companhia_por_cnpj(ui::FlatCombo* cnpj, ui::FlatCombo* companhia, const QString& origem) {
    if (cnpj->text().isEmpty()) return;
    try {
        if (const auto codigo = codigo_por_cnpj(g().conexao_aux, cnpj->text())) companhia->setText(*codigo);
    } catch (const std::exception& e) {
        core::reporta_erro(e, origem);
    }
}

// Same course as companhia_por_cnpj, but an empty name is looked up too. A name not found leaves
// the code untouched.
void companhia_por_razao(ui::FlatCombo* razao, ui::FlatCombo* companhia, const QString& origem) {
    try {
        if (const auto codigo = codigo_por_razao(g().conexao, razao->text())) companhia->setText(*codigo);
    } catch (const std::exception& e) {
        core::reporta_erro(e, origem);
    }
}

// The subcategory already shown survives the new list, even when it belongs to another category.
// If the query fails, the old list stays.
void subcategorias(ui::FlatCombo* categoria, ui::FlatCombo* subcategoria, const QString& origem) {
    try {
        lista_combo(subcategoria, subcategorias_da_categoria(g().conexao, categoria->text()));
    } catch (const std::exception& e) {
        core::reporta_erro(e, origem);
    }
}

// Shows the card box and its label only for a document kind paid by card. A failed lookup is
// reported and then counts as not a card, so both are hidden.
void mostra_cartao(ui::FlatCombo* documento, ui::FlatCombo* cartao, QLabel* rotulo, const QString& origem) {
    bool de_cartao = false;
    try {
        de_cartao = documento_de_cartao(g().conexao, documento->text());
    } catch (const std::exception& e) {
        core::reporta_erro(e, origem);
    }
    cartao->setVisible(de_cartao);
    rotulo->setVisible(de_cartao);
    if (de_cartao) {
        // Brought to the front so that overlapping sibling widgets do not cover them.
        cartao->raise();
        rotulo->raise();
    } else {
        // Otherwise a card chosen under an earlier document kind would remain in the hidden box.
        cartao->setText(QString());
    }
}

// Puts the calendar's date in `campo`. A box inside the data frame takes it only while that frame
// is enabled, so a record not open for editing stays unchanged.
void data_do_calendario(ui::MaskEdBox* campo, const QWidget* frame_dados) {
    // A filter box (outside the data frame) takes the date even when disabled.
    if (campo && frame_dados->isAncestorOf(campo) && !frame_dados->isEnabled()) return;
    // The flag is true just for a box outside the frame. A null `campo` passes the check above and
    // arrives here with false.
    core::data_na_caixa(campo, campo && !frame_dados->isAncestorOf(campo));
}

} // namespace orv::finance::campos_contas
