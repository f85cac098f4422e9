/*
 * Runs the login window: loading it fills the shared state in g(), opens the database and lists
 * the users, and "Entrar" checks the password and marks the user as present before MDIForm1 opens.
 * A user already marked on another workstation is turned away and the login stays open. The
 * version panel takes the place of the boxes while it shows. A 100 ms timer steps through five
 * drawn pictures, and the event filter handles Enter in the two boxes and pointer moves over the
 * pictures.
 */
#include "core/frmsenha.h"
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <optional>
#include "core/banco.h"
#include "core/configuracao.h"
#include "core/estacoes.h"
#include "core/estado.h"
#include "core/regras/usuarios.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::core {

ORV_REGISTER_FORM(frmsenha);

namespace {

const QString kVersaoPainel = QStringLiteral("Orvaltado Versão  2012 4.9 OV");
const QString kVersaoRotulo = QStringLiteral(" Orvaltado Versão  2011 4.9 OV");

// One picture of the animation: a dew drop that fills up step by step.
QPixmap figura_animacao(int passo) {
    QPixmap px(48, 48);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath gota;
    gota.moveTo(24, 4);
    gota.cubicTo(38, 22, 42, 30, 24, 44);
    gota.cubicTo(6, 30, 10, 22, 24, 4);
    p.setPen(QPen(QColor(0x1A, 0x4F, 0x7A), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(gota);
    // With the drop as clip path, the plain rectangle below colours only the drop's inside.
    p.setClipPath(gota);
    // The fill rises 8 pixels a step: passo 1 starts at y 36, the lowest part, and passo 5 at y 4,
    // the tip of the drop.
    const int nivel = 44 - passo * 8;
    p.fillRect(0, nivel, 48, 48 - nivel, QColor(0x40, 0x90, 0xD0));
    return px;
}

} // namespace

frmsenha::frmsenha() : ui::Form(QStringLiteral("frmsenha")) {
    setCaption(QStringLiteral(".:::Usuário e Senha:::."));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC1, 0xC0, 0xB2));   // &HB2C0C1
    setPalette(pal);
    setMouseTracking(true);
    resize(426, 184);   // 6390 x 2760 twips

    // A drop-down combo: typed freely, a typed beginning completed from the
    // list; the name logs in exactly as typed, so completion keeps its case.
    CMBUSUARIO = new ui::FlatCombo(this);
    CMBUSUARIO->setCompletaComoDigitado(true);
    CMBUSUARIO->setObjectName(QStringLiteral("CMBUSUARIO"));
    CMBUSUARIO->setGeometry(150, 36, 210, 24);

    txtsenha = new QLineEdit(this);
    txtsenha->setObjectName(QStringLiteral("txtsenha"));
    txtsenha->setEchoMode(QLineEdit::Password);
    txtsenha->setGeometry(150, 72, 210, 24);

    auto botao = [this](const char* nome, const QString& texto, QWidget* pai) {
        auto* b = new ui::FlatButton(texto, pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    asFlatCommand1 = botao("asFlatCommand1", QStringLiteral("Entrar"), this);
    asFlatCommand1->setGeometry(150, 112, 100, 28);
    asFlatCommand2 = botao("asFlatCommand2", QStringLiteral("Sair"), this);
    asFlatCommand2->setGeometry(260, 112, 100, 28);
    asImageCommand1 = botao("asImageCommand1", QStringLiteral("Versão"), this);
    asImageCommand1->setGeometry(10, 150, 70, 24);

    // The version panel: its caption is the version text.
    asFlatFrame1 = new ui::FlatFrame(kVersaoPainel, this);
    asFlatFrame1->setObjectName(QStringLiteral("asFlatFrame1"));
    asFlatFrame1->setAlignment(Qt::AlignHCenter);
    asFlatFrame1->setAutoFillBackground(true);
    asFlatFrame1->setGeometry(40, 20, 346, 130);
    asFlatFrame1->setFocusPolicy(Qt::StrongFocus);
    auto* versao = new QLabel(QStringLiteral("Orvalta - gestão comercial e financeira"), asFlatFrame1);
    versao->setAlignment(Qt::AlignCenter);
    versao->setGeometry(10, 30, 326, 40);
    // A child of the panel, so it shows and hides together with it.
    asImageCommand2 = botao("asImageCommand2", QStringLiteral("Fechar"), asFlatFrame1);
    asImageCommand2->setGeometry(133, 88, 80, 26);


    auto rotulo = [this](const char* nome, const QString& texto, int y) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setGeometry(10, y, 406, 18);
        l->hide();
        return l;
    };
    // Below the initial inner area: seen only when the window is enlarged.
    Label4 = rotulo("Label4", kVersaoRotulo, 196);
    l1 = rotulo("l1", QStringLiteral("Este programa é protegido pelas leis de direitos autorais."), 214);
    l2 = rotulo("l2", QStringLiteral("A reprodução ou distribuição não autorizada é proibida."), 232);

    for (int i = 0; i < 5; ++i) {
        cha[i] = new QLabel(this);
        cha[i]->setObjectName(QStringLiteral("cha%1").arg(i + 1));
        cha[i]->setPixmap(figura_animacao(i + 1));
        // The five pictures share one place, so one stands for another as the timer switches them.
        // At y 256 they lie below the 184-pixel window until it is enlarged.
        cha[i]->setGeometry(189, 256, 48, 48);
        // Without tracking, Qt reports moves only while a mouse button is held down.
        cha[i]->setMouseTracking(true);
        cha[i]->installEventFilter(this);
        cha[i]->hide();
    }

    setTabOrder(CMBUSUARIO, txtsenha);
    setTabOrder(txtsenha, asFlatCommand1);
    setTabOrder(asFlatCommand1, asFlatCommand2);
    setTabOrder(asFlatCommand2, asImageCommand1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmsenha::Timer1_Timer);

    CMBUSUARIO->installEventFilter(this);
    txtsenha->installEventFilter(this);
    connect(asFlatCommand1, &QPushButton::clicked, this, &frmsenha::asFlatCommand1_Click);
    connect(asFlatCommand2, &QPushButton::clicked, this, &frmsenha::asFlatCommand2_Click);
    connect(asImageCommand1, &QPushButton::clicked, this, &frmsenha::asImageCommand1_Click);
    connect(asImageCommand2, &QPushButton::clicked, this, &frmsenha::asImageCommand2_Click);
}

// The order matters: the folders come first because the connection text and the theme are built
// from them, and the connection text must be in g() before abre_banco runs.
void frmsenha::Form_Load() {
    asFlatFrame1->hide();
    ui::aguarda(2);

    auto& e = g();
    e.caminho_app = pasta_programa();
    e.caminho_dados = QDir::currentPath();
    anima = 0;
    e.string_conexao = monta_string_conexao(e.caminho_dados, senha_banco(e.caminho_dados));
    e.titulo_sistema = QStringLiteral("Orvaltado");
    e.data_hoje = QDate::currentDate();
    // The theme of COLOR.TXT; windows and new flat controls paint with it.
    ui::setTema(carrega_cores(e.caminho_app));

    Timer1->start();
    // When the database does not open, the window stays up with an empty user list and the
    // animation already running.
    if (!abre_banco()) return;
    preenche_combo(CMBUSUARIO, QStringLiteral("USUARIO"), QStringLiteral("USUARIO"));
    // Clears the edit text after filling, so no user is proposed and the name has to be typed or
    // picked.
    CMBUSUARIO->setEditText(QString());
}

void frmsenha::asFlatCommand1_Click() {
    const QString nome = CMBUSUARIO->currentText();
    std::optional<QString> guardado;
    try {
        // Three outcomes: an exception frees the cursor and ends the attempt without a message, an
        // empty optional leads to "Senha inválida.", and a value holds the name used for the
        // presence mark.
        guardado = confere_login(g().conexao, nome, txtsenha->text());
    } catch (const std::exception&) {
        ui::cursor_livre();
        return;
    }
    if (guardado) {
        // A user works on one workstation at a time: the documents being
        // typed live in the user's work tables. The mark names the user
        // before the others are looked at, so that two logins at once
        // cannot both miss each other.
        PresencaEstacao& presenca = presenca_do_programa();
        presenca.identifica(*guardado);
        // Any entry in this list refuses the login, so the check depends on the list leaving out
        // the mark just set by this program.
        if (const QList<EstacaoAberta> outras = estacoes_do_usuario(g().caminho_dados, *guardado); !outras.isEmpty()) {
            // The mark is withdrawn before the message box waits for an answer, so the refused
            // user does not stay marked here while it is open.
            presenca.identifica(QString());
            ui::MsgBox(texto_usuario_em_outra_estacao(*guardado, outras), ui::vbOKOnly | ui::vbExclamation,
                       QStringLiteral("Orvaltado"));
            // Focus goes to the user box only if it can take it; the version panel hides that box.
            if (CMBUSUARIO->isVisible() && CMBUSUARIO->isEnabled()) CMBUSUARIO->setFocus();
            return;
        }
        // Keeps the name as it stands in the box, while the presence mark uses the string returned
        // by confere_login.
        g().usuario_atual = nome;
        // After Unload the handler uses only globals and free functions, no member of this window.
        // Keep it so when adding steps here.
        Unload();
        ui::aguarda(2);
        ui::Forms::show(QStringLiteral("MDIForm1"));
        return;
    }
    ui::MsgBox(QStringLiteral("Senha inválida."), ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Orvaltado"));
    if (CMBUSUARIO->isVisible() && CMBUSUARIO->isEnabled()) CMBUSUARIO->setFocus();
}

void frmsenha::asFlatCommand2_Click() {
    // Both shared connections are closed before the window goes, since closing it ends the
    // program.
    g().conexao.close();
    g().conexao_aux.close();
    ui::aguarda(2);
    // Closing the only window ends the program.
    close();
}

namespace {
// The login's boxes and buttons, which the version panel takes the place of.
void mostra_entrada_login(frmsenha* f, bool visivel) {
    // asImageCommand1 is not in the list and stays visible: the panel covers y 20 to 150 and that
    // button starts at 150.
    for (QWidget* w : {static_cast<QWidget*>(f->CMBUSUARIO), static_cast<QWidget*>(f->txtsenha),
                       static_cast<QWidget*>(f->asFlatCommand1), static_cast<QWidget*>(f->asFlatCommand2)})
        w->setVisible(visivel);
}
} // namespace

void frmsenha::asImageCommand1_Click() {
    // The panel stands in the login's place: what it covers is neither seen
    // nor reached with Tab while it shows.
    mostra_entrada_login(this, false);
    asFlatFrame1->show();
    asFlatFrame1->raise();
    // The widget that had the focus may just have been hidden, so the panel takes it.
    asFlatFrame1->setFocus();
}

void frmsenha::asImageCommand2_Click() {
    asFlatFrame1->hide();
    mostra_entrada_login(this, true);
    CMBUSUARIO->setFocus();
}

// One round lasts 38 ticks, about 3.8 seconds: a pause of 24 ticks, five picture changes at 25,
// 27, 29, 31 and 33, then a return to the first picture at 38, where the counter goes back to 0.
void frmsenha::Timer1_Timer() {
    anima += 1;
    auto mostra_so = [this](int i) {
        for (int k = 0; k < 5; ++k) cha[k]->setVisible(k == i);
    };
    if (anima > 37) {
        mostra_so(0);
        anima = 0;
    }
    // The counter is a double, but it only takes small whole values, which compare exactly.
    if (anima == 25 || anima == 27 || anima == 29 || anima == 31 || anima == 33) {
        // Stays 0 when no picture shows or only the last one does. In the first round all are
        // hidden, so the changes give indexes 0, 1, 2, 3, 4; later rounds start with the first
        // picture showing and give 1, 2, 3, 4, 0.
        int proxima = 0;
        for (int k = 0; k < 4; ++k) {
            // isHidden reads the label's own state; isVisible would also be false while the window
            // itself is not shown.
            if (!cha[k]->isHidden()) {
                proxima = k + 1;
                break;
            }
        }
        mostra_so(proxima);
    }
}

void frmsenha::cha_MouseMove() {
    Label4->show();
    l1->hide();
    l2->hide();
}

void frmsenha::Form_MouseMove() {
    Label4->hide();
    l1->show();
    l2->show();
    // Shown without hiding the others. If cha[3] is up as well, the timer's search meets cha[0]
    // first and goes on with index 1, not 4.
    cha[0]->show();
}

bool frmsenha::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && (o == CMBUSUARIO || o == txtsenha)) {
        if (o == CMBUSUARIO) ui::aguarda(2);
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Qt reports the main key as Key_Return and the one on the numeric keypad as Key_Enter.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter in the password logs in as "Entrar" does; in the user
            // box it moves on to the password.
            if (o == txtsenha) {
                asFlatCommand1_Click();
                return true;
            }
            ui::envia_tab(this);
        }
    } else if (e->type() == QEvent::MouseMove) {
        for (QLabel* c : cha) {
            if (o == c) {
                cha_MouseMove();
                // The move ends here. Passed on, it could climb to the window, whose handler would
                // hide Label4 and show l1 and l2 again.
                return true;
            }
        }
    }
    return ui::Form::eventFilter(o, e);
}

void frmsenha::mouseMoveEvent(QMouseEvent* e) {
    Form_MouseMove();
    ui::Form::mouseMoveEvent(e);
}

void frmsenha::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient fundo(0, 0, width(), 0);
    fundo.setColorAt(0, QColor(0x95, 0xB2, 0xC3));
    fundo.setColorAt(1, QColor(0xC1, 0xC0, 0xB2));
    p.fillRect(rect(), fundo);
    p.setPen(QColor(0x1A, 0x30, 0x50));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    // The captions are painted, not widgets: they end at x 146, 4 pixels before the boxes, and
    // repeat the boxes' y and height. Moving a box means moving its caption here too.
    p.drawText(QRect(60, 36, 86, 24), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Usuário:"));
    p.drawText(QRect(60, 72, 86, 24), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Senha:"));
}

} // namespace orv::core
