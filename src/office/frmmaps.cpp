#include "office/frmmaps.h"
#include "platform/ui/twips.h"
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/mapa.h"
#include "platform/db/connection.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "reference/regras/cep.h"

namespace orv::office {

frmmaps::frmmaps() : ui::Form(QStringLiteral("frmmaps")) {
    setMdiChild(true);
    setCaption(QStringLiteral("Localizar Mapa - Google"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setMouseTracking(true);

    asFlatFrame1 = new ui::FlatFrame(QStringLiteral(" Informe o Endereço  Endereço"), this);
    asFlatFrame1->setObjectName(QStringLiteral("asFlatFrame1"));
    asFlatFrame1->setMouseTracking(true);
    asFlatFrame1->installEventFilter(this);
    auto* gl = new QGridLayout(asFlatFrame1);
    auto rotulo = [this, gl](const QString& t, int linha, int coluna, int largura = 1) {
        gl->addWidget(new QLabel(t, asFlatFrame1), linha, coluna, 1, largura);
    };
    TxtCEP = new ui::FlatTextBox(asFlatFrame1);
    TxtCEP->setObjectName(QStringLiteral("TxtCEP"));
    TxtCEP->setMaxLength(9);
    asFlatCommand1 = new ui::FlatButton(QStringLiteral(" P"), asFlatFrame1);
    asFlatCommand1->setObjectName(QStringLiteral("asFlatCommand1"));
    asFlatCommand1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    TxtEndereco = new ui::FlatTextBox(asFlatFrame1);
    TxtEndereco->setObjectName(QStringLiteral("TxtEndereco"));
    TxtEndereco->setMaxLength(70);
    auto combo = [this](const char* nome) {
        auto* c = new ui::FlatCombo(asFlatFrame1);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    CmbBairro = combo("CmbBairro");
    CmbCidade = combo("CmbCidade");
    CmbEstado = combo("CmbEstado");
    CmbEstado->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rotulo(QStringLiteral("CEP"), 0, 0);
    rotulo(QStringLiteral("Endereço"), 0, 2, 2);
    gl->addWidget(TxtCEP, 1, 0);
    gl->addWidget(asFlatCommand1, 1, 1);
    gl->addWidget(TxtEndereco, 1, 2, 1, 2);
    rotulo(QStringLiteral("Bairro"), 2, 0, 2);
    rotulo(QStringLiteral("Cidade"), 2, 2);
    rotulo(QStringLiteral("Estado"), 2, 3);
    gl->addWidget(CmbBairro, 3, 0, 1, 2);
    gl->addWidget(CmbCidade, 3, 2);
    gl->addWidget(CmbEstado, 3, 3);
    gl->setColumnStretch(0, 1);
    gl->setColumnStretch(2, 1);

    asImageCommand6 = new QPushButton(QStringLiteral("Mapa"), this);
    asImageCommand6->setObjectName(QStringLiteral("asImageCommand6"));
    asImageCommand6->setToolTip(QStringLiteral("Procurar Mapa(Google Maps)"));
    asImageCommand6->setAutoDefault(false);
    asImageCommand6->setMouseTracking(true);
    asImageCommand6->installEventFilter(this);
    asFlatCommand6 = new ui::FlatButton(QStringLiteral("Por Cep"), this);
    asFlatCommand6->setObjectName(QStringLiteral("asFlatCommand6"));
    asFlatCommand6->setToolTip(QStringLiteral("Localizar Mapa por Cep"));
    asFlatCommand7 = new ui::FlatButton(QStringLiteral("Por Endereço"), this);
    asFlatCommand7->setObjectName(QStringLiteral("asFlatCommand7"));
    asFlatCommand7->setToolTip(QStringLiteral("Localizar Mapa por Endereço"));

    auto* baixo = new QGridLayout;
    baixo->setColumnStretch(0, 1);
    baixo->addWidget(asFlatCommand6, 0, 1);
    baixo->addWidget(asFlatCommand7, 1, 1);
    baixo->addWidget(asImageCommand6, 0, 2, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(asFlatFrame1);
    layout->addLayout(baixo);

    setTabOrder(asFlatCommand1, TxtEndereco);
    setTabOrder(TxtEndereco, CmbBairro);
    setTabOrder(CmbBairro, CmbCidade);
    setTabOrder(CmbCidade, CmbEstado);
    setTabOrder(CmbEstado, TxtCEP);
    setTabOrder(TxtCEP, asImageCommand6);
    setTabOrder(asImageCommand6, asFlatCommand6);
    setTabOrder(asFlatCommand6, asFlatCommand7);

    connect(asFlatCommand1, &QPushButton::clicked, this, &frmmaps::asFlatCommand1_Click);
    connect(asImageCommand6, &QPushButton::clicked, this, [this] { mostra_opcoes(true); });
    connect(asFlatCommand6, &QPushButton::clicked, this, &frmmaps::asFlatCommand6_Click);
    connect(asFlatCommand7, &QPushButton::clicked, this, &frmmaps::asFlatCommand7_Click);

    for (QWidget* w : std::initializer_list<QWidget*>{TxtCEP, TxtEndereco, CmbBairro, CmbCidade, CmbEstado}) {
        auto* ev = ui::Eventos::de(w);
        connect(ev, &ui::Eventos::GotFocus, this, [w] { core::campotext(w, QStringLiteral("Sim"), QString()); });
        if (w == TxtCEP) {
            connect(ev, &ui::Eventos::LostFocus, this, &frmmaps::TxtCEP_LostFocus);
        } else {
            connect(ev, &ui::Eventos::LostFocus, this, [w] { core::campotext(w, QString(), QString()); });
        }
        connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
            if (k != 13) return;
            k = 0;
            ui::envia_tab(this);
        });
    }
    mostra_opcoes(false);
}

void frmmaps::Form_Load() {
    resize(ui::twips(8535), ui::twips(3150));
    move(ui::twips(1755), 0);
}

void frmmaps::Form_Activate() {
    if (!de_volta() && TxtCEP->isVisible() && TxtCEP->isEnabled()) TxtCEP->setFocus();
}

bool frmmaps::eventFilter(QObject* o, QEvent* e) {
    if (o == asImageCommand6 && (e->type() == QEvent::MouseMove || e->type() == QEvent::FocusIn))
        mostra_opcoes(true);
    else if (o == asFlatFrame1 && e->type() == QEvent::MouseMove)
        mostra_opcoes(false);
    return ui::Form::eventFilter(o, e);
}

void frmmaps::mouseMoveEvent(QMouseEvent* e) {
    mostra_opcoes(false);
    ui::Form::mouseMoveEvent(e);
}

void frmmaps::mostra_opcoes(bool visiveis) {
    asFlatCommand6->setVisible(visiveis);
    asFlatCommand7->setVisible(visiveis);
}

void frmmaps::TxtCEP_LostFocus() {
    Sessao& e = g();
    core::campotext(TxtCEP, QString(), QString());
    const int r = ui::MsgBox(QStringLiteral("Deseja localizar o endereço?"), ui::vbYesNo | ui::vbQuestion,
                             e.titulo_sistema);
    if (r == ui::vbYes) asFlatCommand1_Click();
}

void frmmaps::asFlatCommand1_Click() {
    using reference::ResultadoCep;
    Sessao& e = g();
    ResultadoCep r;
    const QString pasta = e.caminho_dados.isEmpty() ? QDir::currentPath() : e.caminho_dados;
    try {
        r = reference::localiza_cep(pasta, TxtCEP->text());
    } catch (const std::exception& err) {
        // A missing or unreadable postal-code file: reported, fields unchanged.
        core::reporta_erro(err, core::FormaErro::exclamacao(
                                    QStringLiteral("Não foi possível ler o banco de CEP ") +
                                    reference::arquivo_cep(reference::limpa_cep(TxtCEP->text())) + QStringLiteral(": ")));
        return;
    }
    ui::aguarda(2);
    if (r.situacao == ResultadoCep::SemBusca) return;
    if (r.situacao == ResultadoCep::NaoEncontrado) {
        ui::MsgBox(QStringLiteral("CEP & ") + r.cep_limpo + QStringLiteral(" NÃO LOCALIZADO"),
                   ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
        return;
    }
    TxtEndereco->setText(r.endereco);
    CmbBairro->setText(r.bairro);
    CmbCidade->setText(r.cidade);
    CmbEstado->setText(r.estado);
}

void frmmaps::asFlatCommand6_Click() {
    ui::cursor_ocupado();
    mostra_opcoes(false);
    ui::cursor_livre();
    core::abre_mapa(TxtCEP->text(), TxtEndereco->text(), CmbCidade->currentText(), CmbEstado->currentText(),
                             QStringLiteral(" "));
}

void frmmaps::asFlatCommand7_Click() {
    ui::cursor_ocupado();
    mostra_opcoes(false);
    ui::cursor_livre();
    core::abre_mapa(QString(), TxtEndereco->text(), CmbCidade->currentText(), CmbEstado->currentText(),
                             QStringLiteral(" "));
}

ORV_REGISTER_FORM(frmmaps);

} // namespace orv::office
