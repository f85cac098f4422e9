/*
 * Wires the boxes of an invoice window and carries out its shared actions on widgets the caller
 * passes in, keeping no state of its own. The binding functions connect focus and key events to
 * core::campotext and to the Tab step. The installment split reads the panel, lets divide_nota
 * work out dates and amounts, and writes the slots only once that answers Feito. The two lookups
 * between nature and CFOP mirror each other: each reads one box and writes the other.
 */
#include "sales/janela_nota.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/frmcalenderdata.h"
#include "registers/regras/transp.h"
#include "sales/regras/nota_venda.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "sales/regras/calculo_nota.h"

namespace orv::sales {

void liga_campo_nota(ui::Form* janela, QWidget* campo, bool numerico, bool enter) {
    const QString flag = numerico ? QStringLiteral("Sim") : QString();
    auto* ev = ui::Eventos::de(campo);
    // The window is the context of these connections, so Qt drops the handlers when it is
    // destroyed; the box is held by bare pointer.
    QObject::connect(ev, &ui::Eventos::GotFocus, janela,
                     [campo] { core::campotext(campo, QStringLiteral("SIM"), {}); });
    QObject::connect(ev, &ui::Eventos::LostFocus, janela, [campo, flag] { core::campotext(campo, {}, flag); });
    if (enter)
        QObject::connect(ev, &ui::Eventos::KeyPress, janela, [janela](int& k) {
            if (k == 13) ui::envia_tab(janela);
        });
}

void liga_data_nota(ui::Form* janela, ui::MaskEdBox* campo) {
    auto* ev = ui::Eventos::de(campo);
    QObject::connect(ev, &ui::Eventos::GotFocus, janela, [campo] {
        core::campotext(campo, QStringLiteral("SIM"), {});
        campo->setSelection(0, int(campo->Text().size()));
        campo->setFocus();
    });
    QObject::connect(ev, &ui::Eventos::LostFocus, janela, [campo] { core::campotext(campo, {}, {}); });
    QObject::connect(ev, &ui::Eventos::KeyPress, janela, [janela](int& k) {
        if (k == 13) ui::envia_tab(janela);
    });
}

void limpa_parcelas_nota(const CaixasParcelasNota& k) {
    for (size_t i = 0; i < 6; ++i) {
        k.datas[i]->setText(QStringLiteral("__/__/____"));
        k.valores[i]->setText(QStringLiteral("0,00"));
    }
}

void divide_parcelas_nota(const CaixasParcelasNota& k, const QString& titulo) {
    bool ok_n = false, ok_p = false, ok_t = false;
    // toShort also fails on an empty text and outside -32768..32767, so "40000" ends in the
    // numeric message below.
    const int n = k.prestacoes->text().trimmed().toShort(&ok_n);
    const int periodo = k.periodo->text().trimmed().toShort(&ok_p);
    const double total = ui::parseNumeroBr(k.total->text(), &ok_t);
    if (!ok_n || !ok_p || !ok_t) {
        ui::MsgBox(QStringLiteral("O campo deve ser numérico"), ui::vbInformation, titulo);
        return;
    }
    // Only the box changes here: n stays 0 in the call below, and the "1" remains in the box even
    // if the first due date is then refused.
    if (n == 0) k.prestacoes->setText(QStringLiteral("1"));
    const SplitNota s = divide_nota(n, periodo, k.dia_fixo->isChecked(), ui::le_data(k.primeiro->Text()), total);
    switch (s.situacao) {
    case SituacaoSplit::MenorQueUm:
        ui::MsgBox(QStringLiteral("O número de prestação não pode ser inferior a 1"), ui::vbInformation, titulo);
        return;
    case SituacaoSplit::MaiorQueSeis:
        ui::MsgBox(QStringLiteral("Não pode haver mais de 6 prestações para a emissão da Nota Fiscal"),
                   ui::vbInformation, titulo);
        return;
    case SituacaoSplit::DataInvalida:
        ui::MsgBox(QStringLiteral("Primeiro vencimento inválido."), ui::vbInformation, titulo);
        return;
    case SituacaoSplit::Feito:
        break;
    }
    // Clearing comes first because the loop fills only the slots in use: after a split in six, a
    // split in three would otherwise leave old dates and amounts in the last three.
    limpa_parcelas_nota(k);
    // The count comes from the result, not from n, which is still 0 when the box held 0.
    for (int i = 0; i < s.prestacoes; ++i) {
        k.datas[size_t(i)]->setText(ui::formata_data(s.parcelas[size_t(i)].vencimento));
        k.valores[size_t(i)]->setText(ui::formata(s.parcelas[size_t(i)].valor, QStringLiteral("#######0.00")));
    }
}

void rotulo_data_nota(const QMap<QLabel*, ui::MaskEdBox*>& rotulos, QLabel* rotulo) {
    // A caption missing from the map gives a null box, and the click then does nothing.
    ui::MaskEdBox* campo = rotulos.value(rotulo);
    if (!campo || !campo->isEnabled()) return;
    campo->setText(core::seleciona_data());
}

void preenche_listas_nota(const db::Connection& c, ui::FlatCombo* transportadora, ui::FlatCombo* natureza,
                          ui::FlatCombo* cfop) {
    transportadora->clear();
    transportadora->addItems(registers::nomes_transportadoras(c));
    // Both lists are read before either box is cleared, so a failed read here leaves natures and
    // CFOPs as they were, with the carriers already refilled.
    const NaturezasNota n = naturezas_nota(c);
    natureza->clear();
    cfop->clear();
    natureza->addItems(n.naturezas);
    cfop->addItems(n.cfops);
}

bool natureza_para_cfop(const db::Connection& c, ui::FlatCombo* natureza, ui::FlatCombo* cfop) {
    try {
        // No match still answers true; false is kept for a lookup that threw.
        if (const auto v = cfop_natureza_nota(c, natureza->currentText())) cfop->setEditText(*v);
    } catch (const std::exception& e) {
        core::reporta_erro(e);
        return false;
    }
    return true;
}

bool cfop_para_natureza(const db::Connection& c, ui::FlatCombo* cfop, ui::FlatCombo* natureza) {
    try {
        if (const auto v = natureza_cfop_nota(c, cfop->currentText())) natureza->setEditText(*v);
    } catch (const std::exception& e) {
        core::reporta_erro(e);
        return false;
    }
    return true;
}

} // namespace orv::sales
