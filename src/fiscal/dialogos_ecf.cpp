/*
 * Holds the small dialogs that collect the input of one fiscal printer command and send it. Each
 * constructor builds the fields, and the dialogs with variants take caption and labels from
 * leitura() when they load or are activated, so they depend on being opened through
 * DialogoEcf::abre. OK then calls the printer, keeps the code in retorno_fiscal and passes it to
 * analisa_retorno_ecf. The memory readings close only on code 1, the line spacing and needle
 * dialogs close after sending, and the rate and payment form dialogs stay open.
 */
#include "fiscal/dialogos_ecf.h"

#include <QBoxLayout>
#include <QDate>
#include <QLabel>
#include <QRadioButton>

#include "fiscal/retorno_ecf.h"
#include "platform/fiscal/ecf.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"

namespace orv::fiscal {

namespace dialogos_ecf {

// Day, month and four-digit year make ten characters, for example 05/03/2024, which is the length
// the MFD dialog allows for its dates.
QString hoje() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A framed group of option buttons; the first is selected.
std::vector<QRadioButton*> opcoes(QWidget* pai, QBoxLayout* corpo, const QString& titulo,
                                  std::initializer_list<std::pair<const char*, QString>> itens) {
    auto* quadro = new ui::FlatFrame(titulo, pai);
    auto* l = new QVBoxLayout(quadro);
    std::vector<QRadioButton*> r;
    for (const auto& [nome, texto] : itens) {
        // Qt makes radio buttons exclusive among siblings, so parenting them to the frame is what
        // ties them into one group.
        r.push_back(ui::cria<QRadioButton>(quadro, nome, texto));
        l->addWidget(r.back());
    }
    // The list must hold at least one item, as front() on an empty vector is undefined. Starting
    // with a choice made also means the OK handlers can test one button and treat the other as its
    // opposite.
    r.front()->setChecked(true);
    corpo->addWidget(quadro);
    return r;
}

} // namespace dialogos_ecf

using dialogos_ecf::hoje;
using dialogos_ecf::opcoes;

// ---- frmLeituraMemoriaData

frmLeituraMemoriaData::frmLeituraMemoriaData()
    : DialogoEcf(QStringLiteral("frmLeituraMemoriaData"), QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar")) {
    txtDataInicial = ui::cria<ui::FlatTextBox>(this, "txtDataInicial");
    txtDataFinal = ui::cria<ui::FlatTextBox>(this, "txtDataFinal");
    // No length limit is set for the dates, and their text goes to the printer as typed.
    caixa(txtDataInicial, 0);
    caixa(txtDataFinal, 0);
    auto* campos = new QWidget(this);
    ui::LinhasDeCampos linhas(campos);
    linhas.linha(QStringLiteral("Data Inicial:"), txtDataInicial);
    linhas.linha(QStringLiteral("Data Final:"), txtDataFinal);
    corpo()->addWidget(campos);
}

// The base call centres the dialog. Both dates start as today, so pressing OK at once asks for the
// current day alone.
void frmLeituraMemoriaData::Form_Load() {
    DialogoEcf::Form_Load();
    setCaption(leitura().titulo);
    txtDataInicial->setText(hoje());
    txtDataFinal->setText(hoje());
}

void frmLeituraMemoriaData::cmdOK_Click() {
    ui::cursor_ocupado();
    ImpressoraFiscal& imp = impressora();
    // Variant 2 reads through the serial port and opens the returned text in the notepad when the
    // check passes. Any other variant, including a dialog opened without a reading, prints on
    // paper and has no text to show.
    if (leitura().tipo == 2) {
        retorno_fiscal = imp.LeituraMemoriaFiscalSerialData(txtDataInicial->text(), txtDataFinal->text());
        if (analisa_retorno_ecf(retorno_fiscal, {}, {},
                                QStringLiteral("Leitura da Memória Fiscal pela Serial por Data")))
            abre_retorno_notepad();
    } else {
        // The printed reading is checked too, under its caption: a failure
        // left silent would leave the operator guessing.
        retorno_fiscal = imp.LeituraMemoriaFiscalData(txtDataInicial->text(), txtDataFinal->text());
        analisa_retorno_ecf(retorno_fiscal, {}, {}, QStringLiteral("Leitura da Memória Fiscal por Data"));
    }
    ui::cursor_livre();
    // Any code but 1 keeps the dialog open with the dates as typed, so the operator can correct
    // them and try again.
    if (retorno_fiscal == 1) Unload();
}

// ---- frmLeituraMemoriaReducao

frmLeituraMemoriaReducao::frmLeituraMemoriaReducao()
    : DialogoEcf(QStringLiteral("frmLeituraMemoriaReducao"), QStringLiteral("cmdCancelar"),
                 QStringLiteral("&Cancelar")) {
    txtReducaoInicial = ui::cria<ui::FlatTextBox>(this, "txtReducaoInicial");
    txtReducaoFinal = ui::cria<ui::FlatTextBox>(this, "txtReducaoFinal");
    // Reduction numbers are held to four characters, the width of the zero-padded defaults set on
    // load.
    caixa(txtReducaoInicial, 4);
    caixa(txtReducaoFinal, 4);
    auto* campos = new QWidget(this);
    ui::LinhasDeCampos linhas(campos);
    linhas.linha(QStringLiteral("Número da Redução Z Inicial:"), txtReducaoInicial);
    linhas.linha(QStringLiteral("Número da Redução Z Final:"), txtReducaoFinal);
    corpo()->addWidget(campos);
}

void frmLeituraMemoriaReducao::Form_Load() {
    DialogoEcf::Form_Load();
    setCaption(leitura().titulo);
    // The defaults are only a starting range, reductions 1 to 5, written with leading zeros to
    // fill the four places.
    txtReducaoInicial->setText(QStringLiteral("0001"));
    txtReducaoFinal->setText(QStringLiteral("0005"));
}

void frmLeituraMemoriaReducao::cmdOK_Click() {
    ui::cursor_ocupado();
    ImpressoraFiscal& imp = impressora();
    // The same flag picks both the printer call and the title of its check, so the two cannot
    // disagree.
    const bool serial = leitura().tipo == 2;
    retorno_fiscal = serial ? imp.LeituraMemoriaFiscalSerialReducao(txtReducaoInicial->text(), txtReducaoFinal->text())
                            : imp.LeituraMemoriaFiscalReducao(txtReducaoInicial->text(), txtReducaoFinal->text());
    const QString titulo = serial ? QStringLiteral("Leitura da Memória Fiscal pela Serial por Redução")
                                  : QStringLiteral("Leitura da Memória Fiscal por Redução");
    if (analisa_retorno_ecf(retorno_fiscal, {}, {}, titulo)) abre_retorno_notepad();
    ui::cursor_livre();
    // As with the dates, only code 1 closes the dialog; otherwise the typed range stays for
    // another attempt.
    if (retorno_fiscal == 1) Unload();
}

// ---- frmLeituraMemoriaFiscalMFD

frmLeituraMemoriaFiscalMFD::frmLeituraMemoriaFiscalMFD()
    : DialogoEcf(QStringLiteral("frmLeituraMemoriaFiscalMFD"), QStringLiteral("cmdCancelar"),
                 QStringLiteral("&Cancelar")) {
    // These label texts and the limit of 4 below are provisional: Form_Activate sets both again
    // for the variant being shown.
    Label1 = ui::cria_rotulo(this, "Label1", QStringLiteral("Redução Inicial:"));
    Label2 = ui::cria_rotulo(this, "Label2", QStringLiteral("Redução Final:"));
    Text1_0 = ui::cria<ui::FlatTextBox>(this, "Text1_0");
    Text1_1 = ui::cria<ui::FlatTextBox>(this, "Text1_1");
    caixa(Text1_0, 4);
    caixa(Text1_1, 4);
    auto* campos = new QGridLayout;
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(Text1_0, 0, 1);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(Text1_1, 1, 1);
    corpo()->addLayout(campos);
    const auto o = opcoes(this, corpo(), QStringLiteral("Tipo de Leitura"),
                          {{"Option1_0", QStringLiteral("Simplificada")}, {"Option1_1", QStringLiteral("Completa")}});
    // opcoes returns the buttons in the order they were listed, so index 0 is the simplified
    // reading and the one selected at first.
    Option1_0 = o[0];
    Option1_1 = o[1];
}

// One dialog serves four variants, by date or by reduction and with or without the serial port.
// Tag carries the choice from here to cmdOK_Click, so it must be settled before OK is handled.
void frmLeituraMemoriaFiscalMFD::Form_Activate() {
    const LeituraFiscal& p = leitura();
    // An empty tag or title leaves the present one in place, so a dialog opened without a reading
    // keeps the Tag it already has.
    if (!p.tag.isEmpty()) Tag = p.tag;
    if (!p.titulo.isEmpty()) setCaption(p.titulo);
    // The labels and widths follow the variant of this showing, whatever an
    // earlier showing left.
    const bool data = Tag == QLatin1String("DATA") || Tag == QLatin1String("DATA SERIAL");
    Label1->setText(data ? QStringLiteral("Data Inicial: ") : QStringLiteral("Redução Inicial: "));
    Label2->setText(data ? QStringLiteral("Data Final: ") : QStringLiteral("Redução Final: "));
    // The limit has to be raised before the text is set, because a line edit cuts text to its
    // maximum length: with 4 still in force, 05/03/2024 would be stored as 05/0.
    Text1_0->setMaxLength(data ? 10 : 4);
    Text1_1->setMaxLength(data ? 10 : 4);
    Text1_0->setText(data ? hoje() : QStringLiteral("0001"));
    Text1_1->setText(data ? hoje() : QStringLiteral("0005"));
}

void frmLeituraMemoriaFiscalMFD::cmdOK_Click() {
    ui::cursor_ocupado();
    ImpressoraFiscal& imp = impressora();
    // S asks for the simplified reading and C for the complete one.
    const QString tipo = Option1_0->isChecked() ? QStringLiteral("S") : QStringLiteral("C");
    const QString a = Text1_0->text(), b = Text1_1->text();
    // Assumed serial until a branch for a printed reading says otherwise; the flag later decides
    // whether there is a text to open.
    bool serial = true;
    if (Tag == QLatin1String("DATA")) {
        retorno_fiscal = imp.LeituraMemoriaFiscalDataMFD(a, b, tipo);
        serial = false;
    } else if (Tag == QLatin1String("DATA SERIAL")) {
        retorno_fiscal = imp.LeituraMemoriaFiscalSerialDataMFD(a, b, tipo);
    } else if (Tag == QLatin1String("REDUCAO")) {
        retorno_fiscal = imp.LeituraMemoriaFiscalReducaoMFD(a, b, tipo);
        serial = false;
    } else {
        // Reached by REDUCAO SERIAL and also by any tag not compared above, an empty one included,
        // so a new variant needs its own branch before this one.
        retorno_fiscal = imp.LeituraMemoriaFiscalSerialReducaoMFD(a, b, tipo);
    }
    // The check stands first in the condition so it runs for printed readings too; with serial in
    // front, short-circuiting would skip it for them.
    if (analisa_retorno_ecf(retorno_fiscal, {}, {}, QStringLiteral("Leitura da Memória Fiscal")) && serial)
        abre_retorno_notepad();
    ui::cursor_livre();
    if (retorno_fiscal == 1) Unload();
}

// ---- frmAliquota

frmAliquota::frmAliquota()
    : DialogoEcf(QStringLiteral("frmAliquota"), QStringLiteral("cmdFechar"), QStringLiteral("&Fechar")) {
    // The caption is fixed here because this dialog has one purpose and does not read leitura().
    setCaption(QStringLiteral("Programação de Alíquotas"));
    txtAliquota = ui::cria<ui::FlatTextBox>(this, "txtAliquota");
    caixa(txtAliquota, 4);
    auto* campos = new QWidget(this);
    ui::LinhasDeCampos linhas(campos);
    linhas.linha(QStringLiteral("Alíquota:"), txtAliquota);
    corpo()->addWidget(campos);
    const auto o = opcoes(this, corpo(), QString(),
                          {{"Option1", QStringLiteral("ICMS")}, {"Option2", QStringLiteral("ISS")}});
    Option1 = o[0];
    Option2 = o[1];
}

void frmAliquota::cmdOK_Click() {
    // The second argument tells the kinds of rate apart: 0 for ICMS and 1 for ISS.
    retorno_fiscal = impressora().ProgramaAliquota(txtAliquota->text(), Option1->isChecked() ? 0 : 1);
    analisa_retorno_ecf(retorno_fiscal, {}, {}, QStringLiteral("Programação de Alíquotas"));
    // The dialog stays open with an empty, focused box, so several rates can be programmed in a
    // row; the button marked Fechar ends the series.
    txtAliquota->clear();
    txtAliquota->setFocus();
}

// ---- frmProgramaFormaPagamentoMFD

frmProgramaFormaPagamentoMFD::frmProgramaFormaPagamentoMFD()
    : DialogoEcf(QStringLiteral("frmProgramaFormaPagamentoMFD"), QStringLiteral("cmdCancelar"),
                 QStringLiteral("&Cancelar")) {
    setCaption(QStringLiteral("Programa Forma de Pagamento"));
    Text1 = ui::cria<ui::FlatTextBox>(this, "Text1");
    // The limit of 16 characters is set before the default description, which fits well inside it.
    caixa(Text1, 16);
    Text1->setText(QStringLiteral("Cartão"));
    auto* campos = new QWidget(this);
    ui::LinhasDeCampos linhas(campos);
    linhas.linha(QStringLiteral("Descrição:"), Text1);
    corpo()->addWidget(campos);
    const auto o = opcoes(this, corpo(), QString(),
                          {{"Option1_0", QStringLiteral("Permite operação TEF")},
                           {"Option1_1", QStringLiteral("Não permite operação TEF")}});
    Option1_0 = o[0];
    Option1_1 = o[1];
}

void frmProgramaFormaPagamentoMFD::cmdOK_Click() {
    // The flag is passed as text, 1 when TEF operations are allowed and 0 when not. The first
    // option is preselected, so leaving the choice alone allows them.
    retorno_fiscal = impressora().ProgramaFormaPagamentoMFD(
        Text1->text(), Option1_0->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    analisa_retorno_ecf(retorno_fiscal, {}, {}, QStringLiteral("Programação de Forma de Pagamento"));
}

// ---- frmEspacoLinhaCupom

frmEspacoLinhaCupom::frmEspacoLinhaCupom()
    : DialogoEcf(QStringLiteral("frmEspacoLinhaCupom"), QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar")) {
    lblTexto = ui::cria_rotulo(this, "lblTexto", QString());
    txtNumero = ui::cria<ui::FlatTextBox>(this, "txtNumero");
    caixa(txtNumero, 0);
    auto* campos = new QHBoxLayout;
    campos->addWidget(lblTexto);
    campos->addWidget(txtNumero);
    corpo()->addLayout(campos);
}

void frmEspacoLinhaCupom::Form_Load() {
    DialogoEcf::Form_Load();
    setCaption(leitura().titulo);
    // Only variant 2 counts spaces; anything else is labelled as lines, the same split cmdOK_Click
    // makes, so label and command agree.
    lblTexto->setText(leitura().tipo == 2 ? QStringLiteral("Número de Espaços:")
                                          : QStringLiteral("Número de Linhas:"));
}

void frmEspacoLinhaCupom::cmdOK_Click() {
    const bool espacos = leitura().tipo == 2;
    // An empty box gets its own message naming the missing value. A box holding only blanks passes
    // this test and is caught by the number check below.
    if (txtNumero->text().isEmpty()) {
        ui::MsgBox(espacos ? QStringLiteral("Você tem que informar o número de Espaços.")
                           : QStringLiteral("Você tem que informar o número de linhas."),
                   ui::vbExclamation,
                   espacos ? QStringLiteral("Programação de Espaços Entre Linhas")
                           : QStringLiteral("Programação de Linhas Entre Cupons"));
        txtNumero->setFocus();
        return;
    }
    // The printer takes a 16-bit whole number; anything else is refused here
    // rather than sent as a wrapped or truncated value.
    bool ok = false;
    // Surrounding blanks are dropped first, so " 8 " gives 8, while "2,5" or a text of letters
    // clears ok. A number such as 40000 converts but fails the range test.
    const int n = txtNumero->text().trimmed().toInt(&ok);
    if (!ok || n < -32768 || n > 32767) {
        ui::MsgBox(QStringLiteral("O campo deve ser numérico"), ui::vbExclamation, caption());
        txtNumero->setFocus();
        return;
    }
    ImpressoraFiscal& imp = impressora();
    if (espacos) {
        retorno_fiscal = imp.EspacoEntreLinhas(n);
        analisa_retorno_ecf(retorno_fiscal, {}, {}, QStringLiteral("Programação de Espaço Entre Linhas"));
    } else {
        retorno_fiscal = imp.LinhasEntreCupons(n);
        analisa_retorno_ecf(retorno_fiscal, {}, {}, QStringLiteral("Programação de Linhas Entre Cupons"));
    }
    // Reached only after a command was sent, and closes whatever the printer answered; the
    // refusals above return early and keep the dialog open.
    Unload();
}

// ---- frmImpactoAgulhas

frmImpactoAgulhas::frmImpactoAgulhas()
    : DialogoEcf(QStringLiteral("frmImpactoAgulhas"), QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar")) {
    setCaption(QStringLiteral("Programação da Força de Impacto das Agulhas"));
    const auto o = opcoes(this, corpo(), QStringLiteral("Impacto das Agulhas"),
                          {{"optFraco", QStringLiteral("Fraco")},
                           {"optMedio", QStringLiteral("Médio")},
                           {"optForte", QStringLiteral("Forte")}});
    optFraco = o[0];
    optMedio = o[1];
    optForte = o[2];
}

void frmImpactoAgulhas::cmdOK_Click() {
    // Maps weak, medium and strong to 1, 2 and 3. Strong is the fallback, which holds because one
    // of the three is selected from the start.
    const int forca = optFraco->isChecked() ? 1 : optMedio->isChecked() ? 2 : 3;
    retorno_fiscal = impressora().ForcaImpactoAgulhas(forca);
    analisa_retorno_ecf(retorno_fiscal, {}, {}, QStringLiteral("Programação da Força de impacto das Agulhas"));
    Unload();
}

// Registration is what lets DialogoEcf::abre find a dialog by its name. The menu table refers to
// its dialogs by text, so renaming one of them means changing the table too, or abre answers -1
// and shows nothing.
ORV_REGISTER_FORM(frmLeituraMemoriaData);
ORV_REGISTER_FORM(frmLeituraMemoriaReducao);
ORV_REGISTER_FORM(frmLeituraMemoriaFiscalMFD);
ORV_REGISTER_FORM(frmAliquota);
ORV_REGISTER_FORM(frmProgramaFormaPagamentoMFD);
ORV_REGISTER_FORM(frmEspacoLinhaCupom);
ORV_REGISTER_FORM(frmImpactoAgulhas);

} // namespace orv::fiscal
