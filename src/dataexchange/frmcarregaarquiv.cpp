#include "dataexchange/frmcarregaarquiv.h"
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include "core/estado.h"
#include "dataexchange/transferencia_janela.h"
#include "platform/db/connection.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "settings/regras/preferencias.h"

namespace orv::dataexchange {

ORV_REGISTER_FORM(frmcarregaarquiv);

QString codigo_loja_transferencia() {
    const auto e = settings::le_preferencias(g().conexao).empresa;
    for (const QString& t : {e.cnpj, e.fantasia, e.razao})
        if (!t.trimmed().isEmpty()) return t.trimmed();
    return QStringLiteral("LOJA");
}

frmcarregaarquiv::frmcarregaarquiv() : ui::Form(QStringLiteral("frmcarregaarquiv")) {
    setCaption(QStringLiteral("Carregar  Arquivo de Transferência"));
    setFixedSize(520, 240);

    asFlatFrame2 = new QFrame(this);
    asFlatFrame2->setObjectName(QStringLiteral("asFlatFrame2"));
    asFlatFrame2->setGeometry(rect());
    rotulo_transferencia(asFlatFrame2, "Label2", QStringLiteral("Selecione o período para a transferência"), {20, 20, 480, 20});
    rotulo_transferencia(asFlatFrame2, "Label3", QStringLiteral("Movimentos apartir "), {20, 70, 130, 22});
    MskVenci1 = new ui::MaskEdBox(QStringLiteral("##/##/####"), asFlatFrame2);
    MskVenci1->setObjectName(QStringLiteral("MskVenci1"));
    MskVenci1->setGeometry(150, 70, 100, 22);
    Label41 = rotulo_transferencia(asFlatFrame2, "Label41", QStringLiteral("..."), {255, 70, 24, 22});
    asImageCommand1 = new ui::FlatButton(QStringLiteral("Avançar"), asFlatFrame2);
    asImageCommand1->setObjectName(QStringLiteral("asImageCommand1"));
    asImageCommand1->setGeometry(300, 180, 90, 30);
    asImageCommand2 = new ui::FlatButton(QStringLiteral("Fechar"), asFlatFrame2);
    asImageCommand2->setObjectName(QStringLiteral("asImageCommand2"));
    asImageCommand2->setGeometry(400, 180, 90, 30);

    asFlatFrame1 = new QFrame(this);
    asFlatFrame1->setObjectName(QStringLiteral("asFlatFrame1"));
    asFlatFrame1->setGeometry(rect());
    rotulo_transferencia(asFlatFrame1, "Label2b", QStringLiteral("Atualizar registros."), {20, 10, 480, 20});
    rotulo_transferencia(asFlatFrame1, "Label3b", QStringLiteral("Base de Dados Origem"), {20, 40, 480, 18});
    Label4 = rotulo_transferencia(asFlatFrame1, "Label4", {}, {20, 58, 480, 18});
    rotulo_transferencia(asFlatFrame1, "Label5", QStringLiteral("Base de Dados Destino"), {20, 84, 480, 18});
    Label1 = rotulo_transferencia(asFlatFrame1, "Label1", {}, {20, 102, 480, 18});
    Label6 = rotulo_transferencia(asFlatFrame1, "Label6", {}, {20, 130, 480, 18});
    ProgressBar1 = barra_transferencia(asFlatFrame1, {20, 150, 480, 18});
    cmdConfirmar = new ui::FlatButton(QStringLiteral("Confirmar"), asFlatFrame1);
    cmdConfirmar->setObjectName(QStringLiteral("cmdConfirmar"));
    cmdConfirmar->setGeometry(300, 190, 90, 30);
    cmdVoltar = new ui::FlatButton(QStringLiteral("Voltar"), asFlatFrame1);
    cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
    cmdVoltar->setGeometry(400, 190, 90, 30);
    asFlatFrame1->hide();

    connect(asImageCommand1, &QPushButton::clicked, this, &frmcarregaarquiv::asImageCommand1_Click);
    connect(asImageCommand2, &QPushButton::clicked, this, &frmcarregaarquiv::asImageCommand2_Click);
    connect(cmdVoltar, &QPushButton::clicked, this, &frmcarregaarquiv::cmdVoltar_Click);
    connect(cmdConfirmar, &QPushButton::clicked, this, &frmcarregaarquiv::cmdConfirmar_Click);
}

void frmcarregaarquiv::Form_Load() {
    const auto& e = g();
    MskVenci1->setText(e.data_hoje.toString(QStringLiteral("dd/MM/yyyy")));
    Label1->setText(QDir::toNativeSeparators(arquivo_transferencia(e.caminho_app)));
    Label4->setText(QDir::toNativeSeparators(e.caminho_banco));
}

void frmcarregaarquiv::asImageCommand1_Click() {
    const QDate d = QDate::fromString(MskVenci1->Text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        ui::MsgBox(QStringLiteral("A data deve ser informada."), ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
        return;
    }
    ProgressBar1->setValue(0);
    Label6->clear();
    asFlatFrame1->show();
    asFlatFrame2->hide();
}

void frmcarregaarquiv::asImageCommand2_Click() { Unload(); }

void frmcarregaarquiv::cmdVoltar_Click() {
    asFlatFrame2->show();
    asFlatFrame1->hide();
}

void frmcarregaarquiv::cmdConfirmar_Click() {
    auto& e = g();
    const QDate inicio = QDate::fromString(MskVenci1->Text(), QStringLiteral("dd/MM/yyyy"));
    ui::cursor_ocupado();
    setEnabled(false);
    try {
        db::Connection transf = db::Connection::open(arquivo_transferencia(e.caminho_app), false);
        exporta_transferencia(e.conexao, transf, inicio, codigo_loja_transferencia(), e.data_hoje,
                              progresso_na_janela(Label6, ProgressBar1));
    } catch (const std::exception& err) {
        setEnabled(true);
        ui::cursor_livre();
        erro_transferencia(err);
        return;
    }
    ProgressBar1->setValue(100);
    ui::cursor_livre();
    setEnabled(true);
    Unload();
}

} // namespace orv::dataexchange
