/*
 * Builds and runs the main window: a menu bar made from a table, an MDI area with an optional
 * wallpaper, and a status bar with six panels. The constructor creates the widgets and starts two
 * timers, one for the clock and one for the message alert; loading then applies the stored
 * settings, which may stop the alert again. Menu clicks go by item name to the shared command
 * runner. Failures in optional parts are swallowed or reported so that the window still opens.
 * Closing asks the other windows first and then passes to the common shut-down.
 */
#include "shell/mdiform1.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

#include "core/banco.h"
#include "core/configuracao.h"
#include "core/erros.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/mensagens.h"
#include "core/regras/usuarios.h"
#include "platform/db/recordset.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "settings/regras/preferencias.h"
#include "shell/comandos.h"
#include "shell/encerramento.h"
#include "shell/followup.h"
#include "shell/menu_principal.h"
#include "office/agenda.h"

namespace orv::shell {

// ------------------------------------------------------------------ AreaMdi

AreaMdi::AreaMdi(QWidget* parent) : QMdiArea(parent) {
    setObjectName(QStringLiteral("areaMdi"));
}

// A null pixmap means no wallpaper. The repaint is asked of the viewport because that is the
// widget an MDI area paints on.
void AreaMdi::setPapel(const QPixmap& p) {
    m_papel = p;
    viewport()->update();
}

void AreaMdi::setCorFundo(const QColor& c) {
    setBackground(c);
}

void AreaMdi::paintEvent(QPaintEvent* e) {
    // The base class paints the background colour first. The picture then goes over it at the top
    // left, unscaled, so the colour stays visible wherever a small picture does not reach.
    QMdiArea::paintEvent(e);
    if (m_papel.isNull()) return;
    QPainter p(viewport());
    p.drawPixmap(0, 0, m_papel);
}

// ------------------------------------------------------------------ MDIForm1

namespace {

// Widths of the status bar's panels, in pixels.
constexpr int kLarguraPainel[6] = {169, 517, 94, 94, 169, 169};

// A status bar panel: its designed width where the screen has room for
// every panel, down to its text's width where it has not, so that the main
// window fits a 1024-pixel screen.
class PainelBarraStatus : public QLabel {
public:
    PainelBarraStatus(int largura, QWidget* pai) : QLabel(pai), m_largura(largura) {}
    QSize sizeHint() const override {
        // Only the preferred width is raised; the minimum stays QLabel's own, which lets the
        // layout shrink a panel. The six designed widths add up to 1212 pixels, more than a
        // 1024-pixel screen has.
        const QSize s = QLabel::sizeHint();
        return {qMax(s.width(), m_largura), s.height()};
    }

private:
    int m_largura;
};

QString utf(const char* s) {
    return QString::fromUtf8(s);
}

QString app(const char* nome) {
    return core::arquivo_app(QString::fromLatin1(nome));
}

} // namespace

MDIForm1::MDIForm1() : ui::Form(QStringLiteral("MDIForm1")) {
    setCaption(QStringLiteral("Orvaltado"));
    setMdiChild(false);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    menuPrincipal = new QMenuBar(this);
    menuPrincipal->setObjectName(QStringLiteral("menuPrincipal"));
    raiz->setMenuBar(menuPrincipal);

    m_area = new AreaMdi(this);
    raiz->addWidget(m_area, 1);
    ui::Forms::setMdiArea(m_area);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPointSizeF(11.25);
    StatusBar1->setFont(fonte);
    for (int i = 0; i < 6; ++i) {
        auto* l = new PainelBarraStatus(kLarguraPainel[i], StatusBar1);
        l->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        m_paineis[i] = l;
        // Only the second panel has a stretch factor, so it takes up the spare width.
        if (i == 1) StatusBar1->addWidget(l, 1);
        else StatusBar1->addWidget(l);
    }
    m_paineis[0]->setText(QStringLiteral("Sistema Orvaltado"));
    m_paineis[0]->setToolTip(QStringLiteral("Sistema Orvaltado"));
    m_paineis[2]->setText(QStringLiteral("CAPS"));
    m_paineis[3]->setText(QStringLiteral("NUM"));
    raiz->addWidget(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The alert runs every 63.5 seconds from construction on; `Form_Load` stops it when the stored
    // setting says so.
    Timer1->setInterval(63500);
    connect(Timer1, &QTimer::timeout, this, &MDIForm1::Timer1_Timer);
    Timer1->start();

    m_relogio = new QTimer(this);
    // The panel shows only hours and minutes, but a tick each second keeps it at most about a
    // second behind the change of minute.
    m_relogio->setInterval(1000);
    connect(m_relogio, &QTimer::timeout, this, &MDIForm1::atualiza_relogio);
    m_relogio->start();
    // Fills the date and time at once instead of after the first tick. The panels must exist by
    // now, since the call writes to them directly.
    atualiza_relogio();

    monta_menu();
    resize(1024, 700);
}

MDIForm1::~MDIForm1() {
    // Withdraws the area only if it is still the registered one, so that an area set by another
    // window is left alone.
    if (ui::Forms::mdiArea() == m_area) ui::Forms::setMdiArea(nullptr);
}

void MDIForm1::monta_menu() {
    const auto& arvore = arvore_menu();
    // An entry becomes a submenu only because another entry names it as its parent; the table has
    // no separate mark for it.
    auto tem_filhos = [&](const char* nome) {
        for (const ItemArvore& i : arvore)
            if (i.pai && qstrcmp(i.pai, nome) == 0) return true;
        return false;
    };
    for (const ItemArvore& i : arvore) {
        const QString nome = utf(i.nome);
        const QString legenda = utf(i.legenda);
        // A parent has to come before its children in the table. Otherwise no menu is found here,
        // `pai` is null and the entry lands on the menu bar itself.
        QMenu* pai = i.pai ? m_submenus[utf(i.pai)] : nullptr;
        QAction* acao = nullptr;
        if (legenda == QLatin1String("-")) {
            acao = new QAction(pai ? static_cast<QObject*>(pai) : menuPrincipal);
            acao->setSeparator(true);
            if (pai) pai->addAction(acao);
            else menuPrincipal->addAction(acao);
        } else if (tem_filhos(i.nome)) {
            auto* m = new QMenu(legenda, pai ? static_cast<QWidget*>(pai) : menuPrincipal);
            m->setObjectName(nome);
            m_submenus[nome] = m;
            if (pai) pai->addMenu(m);
            else menuPrincipal->addMenu(m);
            // A submenu is recorded through its own action, so `item` can find it and show or hide
            // it like a plain entry.
            acao = m->menuAction();
        } else {
            acao = new QAction(legenda, pai ? static_cast<QObject*>(pai) : menuPrincipal);
            if (i.atalho) acao->setShortcut(QKeySequence(utf(i.atalho)));
            if (pai) pai->addAction(acao);
            else menuPrincipal->addAction(acao);
            // The name is captured by value because the local variable is gone by the time the
            // item is clicked.
            connect(acao, &QAction::triggered, this, [nome] { executa_comando(nome); });
        }
        acao->setObjectName(nome);
        // A hidden entry is still created and recorded below, so it can be made visible later by
        // name.
        if (i.oculto) acao->setVisible(false);
        m_itens[nome] = acao;
    }
}

// Returns null for a name that is not in the menu; callers test for it.
QAction* MDIForm1::item(const QString& nome) const {
    auto it = m_itens.find(nome);
    return it == m_itens.end() ? nullptr : it->second;
}

void MDIForm1::clica(const QString& nome) {
    if (QAction* a = item(nome)) a->trigger();
}

void MDIForm1::define_texto_painel(int painel, const QString& texto) {
    // Panels are numbered from 1 while the array starts at 0, so panel 2 is `m_paineis[1]`. A
    // number outside 1 to 6 is ignored.
    if (painel >= 1 && painel <= 6) m_paineis[painel - 1]->setText(texto);
}

QString MDIForm1::texto_painel(int painel) const {
    return (painel >= 1 && painel <= 6) ? m_paineis[painel - 1]->text() : QString();
}

void MDIForm1::define_alerta_mensagens(bool ligado) {
    if (ligado) Timer1->start();
    else Timer1->stop();
}

void MDIForm1::mostra_menu_fiscal(bool visivel) {
    if (QAction* a = item(QStringLiteral("mnfiscal"))) a->setVisible(visivel);
}

// An empty path removes the wallpaper and counts as success. On false the wallpaper shown before
// is left as it was, so the caller decides whether to clear it.
bool MDIForm1::define_papel_parede(const QString& caminho) {
    if (caminho.isEmpty()) {
        m_area->setPapel(QPixmap());
        return true;
    }
    QPixmap p;
    if (!QFileInfo(caminho).isFile() || !p.load(caminho)) return false;
    m_area->setPapel(p);
    return true;
}

void MDIForm1::atualiza_relogio() {
    // The clock is read once, so that around midnight the date and the time come from the same
    // moment.
    const QDateTime agora = QDateTime::currentDateTime();
    m_paineis[4]->setText(agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    m_paineis[5]->setText(agora.time().toString(QStringLiteral("HH:mm")));
}

void MDIForm1::Form_Load() {
    auto& e = g();
    ui::Forms::show(QStringLiteral("frmmenu"));
    // The alert counts as on until the file says otherwise, so a failure while reading leaves it
    // on, with the timer already running from the constructor.
    e.alerta_mensagens = QStringLiteral("Sim");
    try {
        const QString msn = app(core::kArquivoAlerta);
        if (QFileInfo::exists(msn)) {
            if (!core::le_alerta_mensagens(msn, false)) {
                e.alerta_mensagens = QStringLiteral("Não");
                Timer1->stop();
            }
        } else {
            ui::processa_eventos();
            // On a first run there is no file yet, so one is written with the alert on.
            core::grava_alerta_mensagens(msn, true);
            e.alerta_mensagens = QStringLiteral("Sim");
            Timer1->start();
        }
        e.imagem_telas = core::le_caminho_figura(app(core::kPapelTelas));
    } catch (...) {
        // The message alert and the screens' picture are comforts: the main window opens without them.
    }
    try {
        // A wallpaper that is missing or no picture leaves the window without one.
        if (!define_papel_parede(core::le_caminho_figura(app(core::kPapelPrincipal)))) m_area->setPapel(QPixmap());
    } catch (const std::exception&) {
        // A setting that cannot be read counts as no wallpaper.
        m_area->setPapel(QPixmap());
    }
    setCaption(e.titulo_sistema + QStringLiteral(" - Usuário : ") + e.usuario_atual);
    define_texto_painel(2, QDir::toNativeSeparators(QDir::currentPath()));
    define_texto_painel(1, e.titulo_sistema);
    try {
        // The flag is "Sim" only while the agenda starts. It is set back after the catch block, so
        // a failed start does not leave it on.
        e.agenda_inicio = QStringLiteral("Sim");
        office::inicia_agenda();
    } catch (...) {
        // An agenda that cannot start leaves its reminders off; the main window opens.
    }
    e.agenda_inicio = QStringLiteral("Não");
    folloup_carrega();
    // The fiscal menu is hidden first and shown only when the preferences can be read and ask for
    // it; an error is reported and leaves it hidden.
    mostra_menu_fiscal(false);
    try {
        if (settings::le_preferencias(e.conexao).bematech) mostra_menu_fiscal(true);
    } catch (const std::exception& err) {
        core::reporta_erro(err);
    }
    // Maximised; where no window manager maximises it, the window itself
    // takes the screen's available area.
    if (QScreen* tela = screen()) setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void MDIForm1::Form_Activate() {
    // Users who are not supervisors lose three items. This only hides, so nothing here brings them
    // back if the user changes while the window is open.
    if (!core::eh_supervisor(g().usuario_atual)) {
        for (const char* n : {"Leituradamemoria", "Configurarimp", "Separard"})
            if (QAction* a = item(QString::fromLatin1(n))) a->setVisible(false);
    }
    m_area->setCorFundo(ui::corVb(ui::tema().cor_fundo_mdi));
}

bool MDIForm1::Form_QueryUnload() {
    return fecha_janelas(this, Fim::Cancelavel);
}

void MDIForm1::Form_Unload() {
    // The other windows closed in Form_QueryUnload; the end goes on through
    // the one shut-down (the connections, then the process).
    encerra_sistema(Fim::Inevitavel, 0);
}

void MDIForm1::Timer1_Timer() {
    auto& e = g();
    // A change of the setting elsewhere needs no call to this window: the next tick sees it and
    // stops the timer.
    if (e.alerta_mensagens == QStringLiteral("Não")) {
        Timer1->stop();
        return;
    }
    try {
        // The shared count is cleared before the check, so nothing from the previous tick remains
        // in it.
        core::aviso_mensagens().qtd_mensagens = 0;
        if (core::verifica_mensagens(e.usuario_atual, core::aviso_mensagens()) == QLatin1String("Sim")) ui::Forms::show(QStringLiteral("frmmsnalerta"));
    } catch (...) {
        // The next tick tries again.
    }
}

void MDIForm1::folloup_carrega() {
    // The qualification is needed because the member of the same name hides the free function
    // inside this class.
    shell::folloup_carrega(false);
}

void MDIForm1::mnparede_Click() {
    auto& e = g();
    const QString pasta = QDir::currentPath();
    ui::aguarda(10);
    const QString figura = ui::dialogs().openFileName(QStringLiteral("Escolha um Diretório"), QString(),
                                                      QStringLiteral(" Figuras *.jpg (*.jpg);;Figuras *.bmp (*.bmp)"));
    // The file dialog may change the process's current folder. It is put back before the cancel
    // test, so that a cancelled choice restores it too.
    QDir::setCurrent(pasta);
    if (figura.isEmpty()) return;   // cancelled: nothing changes
    if (!QFileInfo(figura).isFile()) {
        ui::MsgBox(QStringLiteral("Figura não encontrada"), ui::vbOKOnly | ui::vbCritical, QStringLiteral("Figura inválida"));
        return;
    }
    // Applying the picture is also the test that it can be loaded, so a path reaches the settings
    // file only after that. If saving then fails, the new picture stays on screen but the system
    // is not shut down.
    if (!define_papel_parede(figura)) return;   // not a picture: the command ends
    try {
        core::grava_caminho_figura(app(core::kPapelPrincipal), figura);
    } catch (const std::exception& err) {
        core::reporta_erro(err);
        return;
    }
    ui::processa_eventos();
    ui::aguarda(10);
    QDir::setCurrent(pasta);
    ui::aguarda(10);
    ui::MsgBox(QStringLiteral("Papel de parede atualizado com sucesso.\nO sistema será desligado."),
               ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
    encerra_sistema();
}

void MDIForm1::mn_Click() {
    auto& e = g();
    m_area->setPapel(QPixmap());
    ui::processa_eventos();
    try {
        // An empty path is what `define_papel_parede` takes as no wallpaper at the next start. The
        // shut-down below is reached only once it has been stored.
        core::grava_caminho_figura(app(core::kPapelPrincipal), QString());
    } catch (const std::exception& err) {
        core::reporta_erro(err);
        return;
    }
    ui::processa_eventos();
    ui::MsgBox(QStringLiteral("Papel de parede removido com sucesso.\nO sistema será desligado."),
               ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
    encerra_sistema();
}

ORV_REGISTER_FORM(MDIForm1);

} // namespace orv::shell
