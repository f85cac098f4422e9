// The company register's panels over the list: the taxes written into every
// company the list shows ("Impostos") and the mailing to the addresses of
// those companies ("Mala Direta"). The list, the toolbar's flow and the data
// frame are in frm_cad_companhias.cpp and frm_cad_companhias_campos.cpp.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include "core/destinatarios_email.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/permissao.h"
#include "platform/texto/formato.h"
#include "platform/ui/aberturas.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "registers/frm_cad_companhias.h"

namespace orv::registers {

// ---------------------------------------------------------------- tax panel

void Frm_Cad_Companhias::asImageCommand7_Click() {
    Sessao& e = g();
    if (!core::tem_permissao(QStringLiteral("ALTERARCOMPANHIA"))) return;
    bool ok_iva = false, ok_icms = false;
    const double iva = texto::parseNumeroBr(txt_alt_iva->text(), &ok_iva);
    const double icms = texto::parseNumeroBr(txt_alt_icms->text(), &ok_icms);
    if (!ok_iva || !ok_icms) {
        ui::MsgBox(QStringLiteral("O campo deve ser numérico"), ui::vbOKOnly | ui::vbInformation, titulo_fixo());
        (ok_iva ? txt_alt_icms : txt_alt_iva)->setFocus();
        return;
    }
    try {
        aplica_impostos(e.conexao, consulta_lista(), Check_st_alt->isChecked(), iva, icms);
    } catch (const db::Error& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao(QStringLiteral("Os impostos não foram gravados: ")));
        return;
    }
    recarrega_lista();
    TDBGrid1_RowColChange();
    asFlatFrame13->hide();
}

void Frm_Cad_Companhias::asImageCommand5_Click() { asFlatFrame13->hide(); }

// ---------------------------------------------------------------- mailing

void Frm_Cad_Companhias::asImageCommand3_Click() {
    Sessao& e = g();
    ui::cursor_ocupado();
    QString destinatarios;
    try {
        destinatarios = destinatarios_email(e.conexao, consulta_lista(), Check1->isChecked(), Check2->isChecked(),
                                            Check3->isChecked());
    } catch (const db::Error& err) {
        ui::cursor_livre();
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return;
    }
    ui::cursor_livre();
    if (destinatarios.isEmpty()) return;
    ui::AberturaPor<core::DestinatariosEmail>::abre({destinatarios});
    QDir::setCurrent(e.caminho_dados);
}

void Frm_Cad_Companhias::asImageCommand4_Click() { asFlatFrame3->hide(); }

} // namespace orv::registers
