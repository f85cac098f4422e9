/*
 * Fills, reads and connects the boxes of an invoice panel and hands the finished invoice to
 * printing. It keeps no state of its own: the boxes reached through `CamposPainelNota` hold the
 * values between calls. A recomputation writes the totals into them, and the split then reads the
 * total and the base date back to fill the installment rows. The emission copies the boxes into a
 * header, runs the caller's `emite` on it and requests the report if nothing stopped it.
 * Arithmetic and refusals come from the rules modules, while messages, focus and cursor are
 * handled here.
 */
#include "notas/painel_nota_janela.h"

#include <QCheckBox>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/cores_tela.h"
#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "core/impressao.h"
#include "notas/regras/emissao_painel_nota.h"
#include "notas/regras/dados_nota.h"
#include "notas/regras/contas_nota.h"

namespace orv::notas {

namespace painel_nota_detalhe {

const QString kPnDataVazia = QStringLiteral("__/__/____");
const QString kPnZero = QStringLiteral("0,00");

QString pn_fmt(double v, const char* formato) { return texto::formata(v, QString::fromLatin1(formato)); }

// A box read as a number (decimal comma); an empty box counts 0, a text that
// is no number stops the computation with the fields' own message.
double pn_numero(const ui::FlatTextBox* campo) {
    bool ok = false;
    const double v = texto::parseNumeroBr(campo->text(), &ok);
    // Blanks alone count as an empty box. The exception is meant for `recalcula_painel_nota`,
    // which catches it and passes it to `erro`.
    if (!ok && !campo->text().trimmed().isEmpty()) throw std::invalid_argument("O campo deve ser numérico");
    return ok ? v : 0.0;
}

// A count or a number of days: a whole number of 16 bits, a fraction taken
// to the nearest whole number (halves to the even neighbour).
std::optional<int> pn_inteiro(const QString& texto) {
    bool ok = false;
    const double v = texto::parseNumeroBr(texto, &ok);
    // There is no fallback to 0 here as in `pn_numero`: a text the parser refuses gives an empty
    // result, which the caller must test.
    if (!ok) return std::nullopt;
    // With the default rounding mode 2,5 becomes 2 and 3,5 becomes 4.
    const double r = std::nearbyint(v);
    // The range is tested after rounding, so 32767,4 passes as 32767 while 32767,5 rounds to 32768
    // and is refused. Testing before the cast also matters because converting a double that does
    // not fit an int is undefined.
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max()) return std::nullopt;
    return int(r);
}

} // namespace painel_nota_detalhe

using namespace painel_nota_detalhe;

void liga_campo_painel_nota(QObject* dono, QWidget* janela, QWidget* campo, bool numerico, bool enter) {
    const QString flag = numerico ? QStringLiteral("Sim") : QString();
    auto* ev = ui::Eventos::de(campo);
    // The lambdas hold the bare `campo` pointer, so the box must live as long as these
    // connections, which end with `dono`.
    QObject::connect(ev, &ui::Eventos::GotFocus, dono, [campo, flag] {
        core::campotext(campo, QStringLiteral("SIM"), flag);
        // A date box selects its whole text again.
        if (auto* d = qobject_cast<ui::MaskEdBox*>(campo)) {
            d->setSelection(0, int(d->Text().size()));
            d->setFocus();
        }
    });
    QObject::connect(ev, &ui::Eventos::LostFocus, dono, [campo, flag] { core::campotext(campo, {}, flag); });
    if (enter)
        QObject::connect(ev, &ui::Eventos::KeyPress, dono, [janela](int& k) {
            // 13 is the Enter key. The key code is left unchanged, so whatever handles it
            // afterwards still sees Enter.
            if (k == 13) ui::envia_tab(janela);
        });
}

void liga_consultas_painel_nota(QObject* dono, const CamposPainelNota& c, ErroPainelNota erro,
                                std::function<void()> recalcula) {
    // The two pointers are copied out so that the handlers don't hold a reference to `c`, which
    // may be gone when they run.
    ui::FlatCombo* natureza = c.ncmbnatureza;
    ui::FlatCombo* cfop = c.ncmbcfop;
    QObject::connect(ui::Eventos::de(natureza), &ui::Eventos::LostFocus, dono, [natureza, cfop, erro] {
        try {
            if (auto v = cfop_natureza_nota(g().conexao, natureza->text())) cfop->setText(*v);
        } catch (const std::exception& e) {
            // The failure is caught inside the handler because Qt does not support exceptions
            // thrown out of a slot through its signal delivery.
            erro(e);
        }
    });
    QObject::connect(ui::Eventos::de(cfop), &ui::Eventos::LostFocus, dono, [natureza, cfop, erro] {
        try {
            if (auto v = natureza_cfop_nota(g().conexao, cfop->text())) natureza->setText(*v);
        } catch (const std::exception& e) {
            erro(e);
        }
    });
    // No try surrounds this call, so `recalcula` has to deal with its own failures.
    for (ui::FlatTextBox* t : {c.ntxtfrete, c.ntxtseguro, c.ntxtoutradespesa})
        QObject::connect(ui::Eventos::de(t), &ui::Eventos::LostFocus, dono, [recalcula] { recalcula(); });
}

void limpa_parcelas_painel_nota(const CamposPainelNota& c) {
    for (size_t i = 0; i < 6; ++i) {
        c.TXTDATA[i]->setText(kPnDataVazia);
        c.TXTVALOR[i]->setText(kPnZero);
    }
}

void limpa_painel_nota(const CamposPainelNota& c) {
    for (ui::FlatTextBox* t : {c.ntxtnota, c.ntxtcompanhia, c.ntxtmarca, c.ntxtespecie}) t->clear();
    for (ui::FlatCombo* b : {c.ncmbnatureza, c.ncmbcfop, c.ncmbtransportadora}) b->setText({});
    c.ntxttipofrete->setText(QStringLiteral("1"));
    for (ui::FlatTextBox* t : {c.ntxtfrete, c.ntxtseguro, c.ntxtoutradespesa, c.ntxtqtde, c.ntxtproduto, c.ntxticms,
                               c.ntxtipi, c.ntxtbasecalculo, c.ntxttotalnota})
        t->setText(kPnZero);
    limpa_parcelas_painel_nota(c);
    const QString hoje = texto::formata_data(g().data_hoje);
    c.ntxtdada->setText(hoje);
    c.ndatavencimento->setText(hoje);
    for (ui::FlatTextBox* t : {c.ntxtpesoliquido, c.ntxtpesobruto}) t->setText(QStringLiteral("0,000"));
}

void mostra_totais_painel_nota(const CamposPainelNota& c, const TotaisPainelNota& t) {
    // `totais_painel_nota` leaves services and ISS at 0, so with its totals these two boxes show
    // zero where the panel has them.
    if (c.txtiss) c.txtiss->setText(pn_fmt(t.iss, "######0.00"));
    if (c.txtservico) c.txtservico->setText(pn_fmt(t.servicos, "######0.00"));
    c.ntxticms->setText(pn_fmt(t.icms, "######0.00"));
    c.ntxtbasecalculo->setText(pn_fmt(t.base_calculo, "######0.00"));
    c.ntxtipi->setText(pn_fmt(t.ipi, "######0.00"));
    c.ntxtproduto->setText(pn_fmt(t.produtos, "######0.00"));
    c.ntxtpesoliquido->setText(pn_fmt(t.peso_liquido, "######0.000"));
    c.ntxtpesobruto->setText(pn_fmt(t.peso_bruto, "######0.000"));
    c.ntxttotalnota->setText(pn_fmt(t.total, "######0.00"));
}

void mostra_carga_painel_nota(const CamposPainelNota& c, const CargaPainelNota& carga, const TotaisPainelNota& t,
                              double& n_produtos) {
    mostra_totais_painel_nota(c, t);
    c.ntxtnota->setText(QStringLiteral("0"));
    c.txtprestacao->setText(QStringLiteral("0"));
    // Without a settings row `n_produtos` keeps the caller's value and the invoice number stays
    // "0", which `emite_painel_nota` refuses.
    if (carga.preferencias) {
        n_produtos = double(carga.n_produtos);
        c.ntxtnota->setText(QString::number(carga.nota));
    }
    limpa_parcelas_painel_nota(c);
}

void recalcula_painel_nota(const CamposPainelNota& c, const VariantePainelNota& v,
                           const std::function<QList<LinhaPainelNota>()>& linhas, const ErroPainelNota& erro) {
    // Zeroed before the computation, so that a failure leaves 0,00 rather than a total that no
    // longer matches the charges.
    c.ntxttotalnota->setText(kPnZero);
    ui::cursor_ocupado();
    try {
        // The braces fill `EncargosNota` by position: freight, insurance, other costs. `linhas()`
        // runs inside the try too, so a failure while reading the lines also reaches `erro`.
        const TotaisPainelNota t =
            totais_painel_nota(linhas(), {pn_numero(c.ntxtfrete), pn_numero(c.ntxtseguro), pn_numero(c.ntxtoutradespesa)}, v);
        const QString hoje = texto::formata_data(g().data_hoje);
        c.ntxtdada->setText(hoje);
        // This replaces a due date typed earlier. It must come before the split, which counts the
        // installments from this box.
        c.ndatavencimento->setText(hoje);
        mostra_totais_painel_nota(c, t);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        return;
    }
    // Must follow `mostra_totais_painel_nota`, because the split takes the total from its box and
    // not from `t`.
    divide_painel_nota_campos(c, v);
    ui::cursor_livre();
}

void divide_painel_nota_campos(const CamposPainelNota& c, const VariantePainelNota& v) {
    const std::optional<int> n_lido = pn_inteiro(c.txtprestacao->text());
    const std::optional<int> periodo = pn_inteiro(c.txtnperiodo->text());
    bool ok_total = false;
    const double total = texto::parseNumeroBr(c.ntxttotalnota->text(), &ok_total);
    if (!n_lido || !periodo || !ok_total) {
        ui::MsgBox(QStringLiteral("O campo deve ser numérico"), ui::vbInformation, g().titulo_sistema);
        return;
    }
    int n = *n_lido;
    // `divide_nota` also reads 0 as 1, but the box is corrected here so that it agrees with the
    // rows.
    if (n == 0) {
        n = 1;
        c.txtprestacao->setText(QStringLiteral("1"));
    }
    // For example, 100,00 in 3 gives 33,34, 33,33 and 33,33. With the fixed day ticked, a base on
    // 31 January falls due on 28 February, then 31 March, since the day comes from the base and
    // not from the row before.
    const SplitNota s =
        divide_painel_nota(n, *periodo, c.chqfixo->isChecked(), texto::le_data(c.ndatavencimento->Text()), total, v);
    if (s.situacao != SituacaoSplit::Feito) {
        ui::MsgBox(mensagem_split_painel(s.situacao), ui::vbInformation, g().titulo_sistema);
        return;
    }
    // Cleared after the refusals, which keep the old rows, and before filling, so that going from
    // 5 installments to 2 leaves no old rows behind.
    limpa_parcelas_painel_nota(c);
    // `prestacoes` is at most 6, the size of the arrays. It is 0 when the variant is `LimpaLinhas`
    // and the count is below 1: the loop then writes nothing and the rows stay empty.
    for (size_t i = 0; i < size_t(s.prestacoes); ++i) {
        c.TXTDATA[i]->setText(texto::formata_data(s.parcelas[i].vencimento));
        c.TXTVALOR[i]->setText(pn_fmt(s.parcelas[i].valor, "#######0.00"));
    }
}

// Texts are copied as shown, without parsing, so the header carries what the user sees, including
// totals changed by hand.
CabecalhoLinhasNota cabecalho_painel_nota(const CamposPainelNota& c) {
    CabecalhoLinhasNota h;
    h.nota = c.ntxtnota->text();
    h.natureza = c.ncmbnatureza->text();
    h.cfop = c.ncmbcfop->text();
    h.companhia = c.ntxtcompanhia->text();
    h.transportadora = c.ncmbtransportadora->text();
    h.placa = c.txtplacaveiculo->text();
    h.uf = c.txtufveiculo->text();
    h.tipofrete = c.ntxttipofrete->text();
    h.marca = c.ntxtmarca->text();
    h.especie = c.ntxtespecie->text();
    h.base_calculo = c.ntxtbasecalculo->text();
    h.icms = c.ntxticms->text();
    h.ipi = c.ntxtipi->text();
    h.produtos = c.ntxtproduto->text();
    h.total = c.ntxttotalnota->text();
    h.frete = c.ntxtfrete->text();
    h.seguro = c.ntxtseguro->text();
    h.outras = c.ntxtoutradespesa->text();
    h.quantidade = c.ntxtqtde->text();
    h.peso_liquido = c.ntxtpesoliquido->text();
    h.peso_bruto = c.ntxtpesobruto->text();
    if (c.txtservico) h.servicos = c.txtservico->text();
    if (c.txtiss) h.iss = c.txtiss->text();
    for (size_t i = 0; i < 6; ++i) {
        h.datas[i] = c.TXTDATA[i]->Text();
        h.valores[i] = c.TXTVALOR[i]->text();
    }
    return h;
}

bool emite_painel_nota(QWidget* janela, ui::FlatButton* botao, const CamposPainelNota& c,
                       const std::function<ResultadoEmissaoPainel(const CabecalhoLinhasNota&, const QString&)>& emite,
                       const ErroPainelNota& erro) {
    // Taken once, so the number checked, the one emitted and the one named in a message are the
    // same even after `ntxtnota` is rewritten.
    const CabecalhoLinhasNota h = cabecalho_painel_nota(c);
    if (!numero_nota_impressao(h.nota)) {
        ui::MsgBox(mensagem_numero_nota(), ui::vbInformation, g().titulo_sistema);
        c.ntxtnota->setFocus();
        return false;
    }
    // One transaction; the button stays off while it runs and no event is
    // processed inside it.
    botao->setEnabled(false);
    ui::cursor_ocupado();
    ResultadoEmissaoPainel r;
    try {
        r = emite(h, g().caminho_app);
    } catch (const std::invalid_argument& e) {
        ui::cursor_livre();
        botao->setEnabled(true);
        ui::MsgBox(QString::fromStdString(e.what()), ui::vbInformation, g().titulo_sistema);
        return false;
    } catch (const std::exception& e) {
        ui::cursor_livre();
        botao->setEnabled(true);
        erro(e);
        return false;
    }
    ui::cursor_livre();
    botao->setEnabled(true);
    // Handled apart from the other stops because it also proposes a number. Nothing is retried:
    // the user has to start the emission again with the free number now in the box.
    if (r.parada == ParadaDadosNota::NumeroUsado) {
        c.ntxtnota->setText(QString::number(r.nota_livre));
        ui::MsgBox(mensagem_numero_nota_usado(numero_emissao_painel_nota(h), r.nota_livre), ui::vbExclamation,
                   g().titulo_sistema);
        return false;
    }
    if (r.parada != ParadaDadosNota::Nenhuma) {
        ui::MsgBox(mensagem_dados_nota(r.parada), ui::vbExclamation, g().titulo_sistema);
        return false;
    }

    // The emission wrote the data files from its own rows before the
    // commit: "Nao" keeps them, whatever is written into the table meanwhile.
    core::PedidoRelatorio p;
    p.flag_impressao = QStringLiteral("Nao");
    p.tela = janela->objectName() + QStringLiteral("_nota");
    p.sql = sql_impressao_painel_nota(usuario_tabelas());
    core::imprime(p);
    // True means the request was made; no outcome of the printing is checked here.
    return true;
}

} // namespace orv::notas
