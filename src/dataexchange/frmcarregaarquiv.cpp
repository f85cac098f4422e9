/*
 * Builds two pages in one window, one for the start date and one for the run, and switches between
 * them by showing one frame and hiding the other. The date box carries the data from page to page:
 * the next button checks its text, and the confirm reads the same box again. The confirm then
 * opens the transfer database and hands it to the export together with the program's own
 * connection, the date and a store code.
 */
#include "dataexchange/frmcarregaarquiv.h"
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include "core/estado.h"
#include "dataexchange/transferencia_janela.h"
#include "platform/db/connection.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "settings/regras/preferencias.h"

namespace orv::dataexchange {

ORV_REGISTER_FORM(frmcarregaarquiv);

// Tries the three company fields in order and returns the first that is not blank, trimmed. A CNPJ
// of spaces counts as blank, so with the trade name " Loja Sul " the result is "Loja Sul". The
// fixed text at the end means the result is never empty.
QString codigo_loja_transferencia() {
    const auto e = settings::le_preferencias(g().conexao).empresa;
    for (const QString& t : {e.cnpj, e.fantasia, e.razao})
        if (!t.trimmed().isEmpty()) return t.trimmed();
    return QStringLiteral("LOJA");
}

frmcarregaarquiv::frmcarregaarquiv() : ui::Form(QStringLiteral("frmcarregaarquiv")) {
    setCaption(QStringLiteral("Carregar  Arquivo de Transferência"));
    resize(520, 240);
    auto* raiz = new QVBoxLayout(this);
    // The root layout adds no margins of its own; the date page sets its margins below.
    raiz->setContentsMargins(0, 0, 0, 0);

    // The period step.
    asFlatFrame2 = new QFrame(this);
    asFlatFrame2->setObjectName(QStringLiteral("asFlatFrame2"));
    auto* periodo = coluna_transferencia(asFlatFrame2);
    periodo->setContentsMargins(20, 20, 20, 15);
    rotulo_transferencia(asFlatFrame2, periodo, "Label2", QStringLiteral("Selecione o período para a transferência"));
    periodo->addSpacing(20);
    auto* linha_data = new QHBoxLayout;
    periodo->addLayout(linha_data);
    rotulo_transferencia(asFlatFrame2, linha_data, "Label3", QStringLiteral("Movimentos apartir "));
    MskVenci1 = new ui::MaskEdBox(QStringLiteral("##/##/####"), asFlatFrame2);
    MskVenci1->setObjectName(QStringLiteral("MskVenci1"));
    linha_data->addWidget(MskVenci1);
    Label41 = rotulo_transferencia(asFlatFrame2, linha_data, "Label41", QStringLiteral("..."));
    linha_data->addStretch(1);
    asImageCommand1 = new ui::FlatButton(QStringLiteral("Avançar"), asFlatFrame2);
    asImageCommand1->setObjectName(QStringLiteral("asImageCommand1"));
    asImageCommand2 = new ui::FlatButton(QStringLiteral("Fechar"), asFlatFrame2);
    asImageCommand2->setObjectName(QStringLiteral("asImageCommand2"));
    botoes_transferencia(periodo, {asImageCommand1, asImageCommand2});
    raiz->addWidget(asFlatFrame2);

    // The run step, in the same place.
    asFlatFrame1 = new QFrame(this);
    asFlatFrame1->setObjectName(QStringLiteral("asFlatFrame1"));
    auto* carga = coluna_transferencia(asFlatFrame1);
    rotulo_transferencia(asFlatFrame1, carga, "Label2b", QStringLiteral("Atualizar registros."));
    carga->addSpacing(10);
    rotulo_transferencia(asFlatFrame1, carga, "Label3b", QStringLiteral("Base de Dados Origem"));
    Label4 = rotulo_transferencia(asFlatFrame1, carga, "Label4", {});
    rotulo_transferencia(asFlatFrame1, carga, "Label5", QStringLiteral("Base de Dados Destino"));
    Label1 = rotulo_transferencia(asFlatFrame1, carga, "Label1", {});
    carga->addSpacing(10);
    Label6 = rotulo_transferencia(asFlatFrame1, carga, "Label6", {});
    ProgressBar1 = barra_transferencia(asFlatFrame1, carga);
    cmdConfirmar = new ui::FlatButton(QStringLiteral("Confirmar"), asFlatFrame1);
    cmdConfirmar->setObjectName(QStringLiteral("cmdConfirmar"));
    cmdVoltar = new ui::FlatButton(QStringLiteral("Voltar"), asFlatFrame1);
    cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
    botoes_transferencia(carga, {cmdConfirmar, cmdVoltar});
    raiz->addWidget(asFlatFrame1);
    // Both frames sit in the root layout, so this one starts hidden and the window opens on the
    // date page.
    asFlatFrame1->hide();

    connect(asImageCommand1, &QPushButton::clicked, this, &frmcarregaarquiv::asImageCommand1_Click);
    connect(asImageCommand2, &QPushButton::clicked, this, &frmcarregaarquiv::asImageCommand2_Click);
    connect(cmdVoltar, &QPushButton::clicked, this, &frmcarregaarquiv::cmdVoltar_Click);
    connect(cmdConfirmar, &QPushButton::clicked, this, &frmcarregaarquiv::cmdConfirmar_Click);
}

// Fills the fields that depend on the program's state. The date is written in the same pattern the
// two handlers parse, so 5 March 2024 becomes "05/03/2024" and can be accepted without typing.
void frmcarregaarquiv::Form_Load() {
    const auto& e = g();
    MskVenci1->setText(e.data_hoje.toString(QStringLiteral("dd/MM/yyyy")));
    Label1->setText(QDir::toNativeSeparators(arquivo_transferencia(e.caminho_app)));
    Label4->setText(QDir::toNativeSeparators(e.caminho_banco));
}

void frmcarregaarquiv::asImageCommand1_Click() {
    // The text must match the pattern and be a real calendar date: "31/02/2024" fits the mask but
    // gives an invalid QDate, and the page does not change.
    const QDate d = QDate::fromString(MskVenci1->Text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        ui::MsgBox(QStringLiteral("A data deve ser informada."), ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
        return;
    }
    // An earlier run that failed may have left its progress and section text here, so both are
    // reset before the page is shown.
    ProgressBar1->setValue(0);
    Label6->clear();
    asFlatFrame1->show();
    asFlatFrame2->hide();
}

void frmcarregaarquiv::asImageCommand2_Click() { Unload(); }

// Only swaps the pages; the date stays in its box and is checked again on the next advance.
void frmcarregaarquiv::cmdVoltar_Click() {
    asFlatFrame2->show();
    asFlatFrame1->hide();
}

void frmcarregaarquiv::cmdConfirmar_Click() {
    auto& e = g();
    // The button is on the page that asImageCommand1_Click shows, and the date box is hidden while
    // that page is up, so the text is still the one that passed the check there.
    const QDate inicio = QDate::fromString(MskVenci1->Text(), QStringLiteral("dd/MM/yyyy"));
    // The lambda holds references to locals of this method, so it must not be kept or called after
    // the method returns.
    executa_transferencia(this, ProgressBar1, [&] {
        // Opened inside the lambda, so a failed open reaches the wrapper just as a failed export
        // does, and the connection is destroyed when the lambda ends, by return or by exception.
        db::Connection transf = db::Connection::open(arquivo_transferencia(e.caminho_app), false);
        exporta_transferencia(e.conexao, transf, inicio, codigo_loja_transferencia(), e.data_hoje,
                              progresso_na_janela(Label6, ProgressBar1));
    });
}

} // namespace orv::dataexchange
