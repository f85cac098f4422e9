/*
 * Shows the progress of a backup or restore and relays user cancellation to the zip and unzip
 * controls. The controls raise status events that end in statusEvento, which paints one of the two
 * lines, answers with the shared cancelado flag and forwards the notice to the prompter; message
 * events go through the translation tables instead. The window is a single instance reached
 * through carrega, and building it reads the settings and clears the cancel flag. Cancelling only
 * sets that flag and hides the window, so a running action stops through its next status reply.
 * ListaArquivoZip drives the unzip control directly to total an archive.
 */
#include "frmcopia.h"
#include "platform/ui/twips.h"
#include "medidas.h"
#include "mensagens.h"
#include "modulo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kastrel {
namespace {

// A guarded pointer: it turns null by itself when the window is deleted, so the next carrega
// builds a new one instead of returning a dead object.
QPointer<frmcopia> g_frmcopia;


// A whole number with the Brazilian thousands separator; nothing for zero.
QString milhares(double v) {
    // Rounds to a whole number before grouping: 1234567.0 becomes "1.234.567", and 0.3 rounds to 0
    // and so gives an empty string.
    const qint64 n = qint64(std::nearbyint(v));
    return n == 0 ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

} // namespace

// ---- status line -------------------------------------------------------------

StatusControl::StatusControl(QWidget* parent) : QWidget(parent) {}

// The value is stored as given, even outside 0 to 100, so StatusPercent answers what was set; only
// the painting limits it. An unchanged value causes no repaint.
void StatusControl::setStatusPercent(qint32 p) {
    if (p != m_percent) {
        m_percent = p;
        update();
    }
}

void StatusControl::setStatusText(const QString& t) {
    if (t != m_text) {
        m_text = t;
        update();
    }
}

void StatusControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // One pixel less on the right and bottom, because drawRect with a thin pen draws its far edges
    // just outside the rectangle's size and they would be clipped.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, palette().base());
    QRect cheio = r;
    // Multiplies before dividing to keep whole-number precision: a width of 300 at 45 percent
    // fills 135 pixels, and a percent of 130 counts as 100 and fills all 300.
    cheio.setWidth(r.width() * std::clamp(m_percent, 0, 100) / 100);
    p.fillRect(cheio, palette().highlight());
    p.setPen(palette().mid().color());
    p.drawRect(r);
    p.setPen(palette().text().color());
    p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

// ---- window ----------------------------------------------------------------

frmcopia& frmcopia::carrega() {
    if (!g_frmcopia)
        g_frmcopia = new frmcopia;
    return *g_frmcopia;
}

// Deletes at once, not through the event loop, so a reference obtained from carrega must not be
// used afterwards. Does nothing when no window is loaded.
void frmcopia::descarrega() {
    if (g_frmcopia) {
        g_frmcopia->hide();
        delete g_frmcopia.data();
    }
}

frmcopia::frmcopia() : QWidget(nullptr) {
    setObjectName(QStringLiteral("frmcopia"));
    setWindowTitle(QStringLiteral("Cópia de Segurança"));
    dstatocx1 = new StatusControl(this);
    dstatocx1->setObjectName(QStringLiteral("dstatocx1"));
    dstatocx1->setMinimumSize(orv::ui::twips(5805), orv::ui::twips(255));
    dstatocx2 = new StatusControl(this);
    dstatocx2->setObjectName(QStringLiteral("dstatocx2"));
    dstatocx2->setMinimumSize(orv::ui::twips(5805), orv::ui::twips(255));
    CmdCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancela->setObjectName(QStringLiteral("CmdCancela"));
    CmdCancela->setMinimumSize(orv::ui::twips(1395), orv::ui::twips(465));
    // The item's line, the overall line, and "Cancelar" centred under them.
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(orv::ui::twips(180), orv::ui::twips(330), orv::ui::twips(135), 10);
    lay->setSpacing(orv::ui::twips(130));
    lay->addWidget(dstatocx1);
    lay->addWidget(dstatocx2);
    lay->addWidget(CmdCancela, 0, Qt::AlignHCenter);
    // The layout's own minimum wins when it is taller than the nominal height, so larger fonts do
    // not cut off the button in a window that cannot be resized.
    setFixedSize(orv::ui::twips(6120), std::max(orv::ui::twips(1875), lay->totalMinimumSize().height()));
    connect(CmdCancela, &QPushButton::clicked, this, &frmcopia::CmdCancela_Click);
    // Scratch fields of the listing, never shown.
    auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->hide();
        return e;
    };
    txtnome = campo("txtnome");
    txttotalitem = campo("txttotalitem");
    txttotalinfo = campo("txttotalinfo");

    // The controls' events.
    dzocx11.eventos.status1 = [this](const QString& t, qint32 p, qint32& c) { statusEvento(dstatocx1, t, p, c); };
    dzocx11.eventos.status2 = [this](const QString& t, qint32 p, qint32& c) { statusEvento(dstatocx2, t, p, c); };
    dzocx11.eventos.message = [](qint32 m, qint32 s, qint32 a, qint32 b, QString& t, qint32 x, qint32& r) {
        // The reply is preset to -1 before the translator runs, and the translated text is written
        // back into t, which the control reads as the answer.
        r = -1;
        t = TraduzMensagemZip(m, s, a, b, t, x, r);
    };
    duzocx11.eventos.status1 = [this](const QString& t, qint32 p, qint32& c) { statusEvento(dstatocx1, t, p, c); };
    duzocx11.eventos.status2 = [this](const QString& t, qint32 p, qint32& c) {
        statusEvento(dstatocx2, t, p, c);
        // Paints immediately instead of waiting for the event loop, so the overall line keeps up
        // while the unzip action holds the thread.
        dstatocx2->repaint();
    };
    duzocx11.eventos.message = [](qint32 m, qint32 s, qint32 a, qint32 b, QString& t, qint32 x, qint32& r) {
        r = -1;
        t = TraduzMensagemUnzip(m, s, a, b, t, x, r);
    };

    // Load: the settings of this moment, no cancel pending.
    Modulo& mod = modulo();
    // Happens only when the window is built: calling carrega on a window already loaded neither
    // rereads the settings nor clears a pending cancel.
    mod.cfg = LeConfiguracao();
    mod.cancelado = false;
}

void frmcopia::statusEvento(StatusControl* linha, const QString& texto, qint32 percent, qint32& cancel) {
    if (linha->StatusPercent() != percent) {
        linha->setStatusPercent(percent);
        linha->setStatusText(texto);
    } else if (linha->StatusText() != texto) {
        linha->setStatusText(texto);
    }
    // The only path by which a cancel reaches the engine: a click has no effect on the action
    // until its next status event picks up the nonzero reply.
    cancel = modulo().cancelado ? -1 : 0;
    prompter().status(linha == dstatocx2 ? 2 : 1, texto, percent);
}

void frmcopia::CmdCancela_Click() {
    // Set before events are served, so a status event raised from here on already answers cancel.
    modulo().cancelado = true;
    QCoreApplication::processEvents();
    // While a run works the window only hides: the run unloads it when its
    // action has returned.
    hide();
    if (!modulo().emExecucao) {
        // Cleared by hand because deleteLater waits for the event loop; until then carrega would
        // still find this window and hand out one about to vanish.
        if (g_frmcopia == this)
            g_frmcopia.clear();
        deleteLater();
    }
}

void frmcopia::closeEvent(QCloseEvent* e) {
    // The close box acts as "Cancelar": the event is refused so that CmdCancela_Click alone
    // decides whether the window is hidden or also deleted.
    e->ignore();
    CmdCancela_Click();
}

// ---- procedures ----------------------------------------------------------------

void frmcopia::MostraStatus(int linha, qint32 percent, const QString& texto) {
    StatusControl* s = linha == 2 ? dstatocx2 : dstatocx1;
    s->setStatusPercent(percent);
    if (s->StatusText() != texto) {
        s->setStatusText(texto);
        s->repaint();
    }
    prompter().status(linha == 2 ? 2 : 1, texto, percent);
}

void frmcopia::LimpaStatusItem() {
    dstatocx1->setStatusPercent(0);
    dstatocx1->setStatusText({});
}

void frmcopia::LimpaStatusGeral() {
    dstatocx2->setStatusPercent(0);
    dstatocx2->setStatusText({});
}

// Keeps the two texts in the module state, so they outlive this window. The percentages are not
// kept, which is why RestauraStatus starts both bars at 0.
void frmcopia::GuardaStatus() {
    modulo().status_item_guardado = dstatocx1->StatusText();
    modulo().status_geral_guardado = dstatocx2->StatusText();
}

void frmcopia::RestauraStatus() {
    dstatocx1->setStatusPercent(0);
    dstatocx2->setStatusPercent(0);
    dstatocx1->setStatusText(modulo().status_item_guardado);
    dstatocx2->setStatusText(modulo().status_geral_guardado);
}

void frmcopia::LimpaZip() { dzocx11.reset(); }

void frmcopia::LimpaUnzip() {
    duzocx11.reset();
    // Set after the reset so that the reset cannot undo it. The value 3 is the base 2 plus the 1
    // that permits replacing read-only files.
    duzocx11.UnzipSubOptions = modulo().cfg.overwrite_readonly ? 3 : 2;
}

bool frmcopia::ListaArquivoZip() {
    LimpaStatusItem();
    LimpaStatusGeral();
    LimpaUnzip();
    const QString nome = txtnome->text();
    duzocx11.ZipFile = nome;
    // The bare name "Backup" is treated like an empty one: no archive has been chosen, so the
    // listing ends without a message.
    if (nome.isEmpty() || nome == QLatin1String("Backup")) {
        LimpaStatusItem();
        LimpaStatusGeral();
        return false;
    }
    modulo().cfg.zip_dir = PastaDoArquivo(nome);
    duzocx11.setActionDZ(UNZIP_COUNTALLZIPMEMBERS);
    const qint32 total = duzocx11.ReturnCount;
    if (duzocx11.ErrorCode != 0) {
        prompter().message(duzocx11.ZipFile + QStringLiteral("is an invalid Zip file, operation aborted!"),
                           kTituloAlerta, Prompter::Exclamation, Prompter::Ok);
        // Cleared only after the message, which quotes the name.
        duzocx11.ZipFile.clear();
        LimpaStatusItem();
        LimpaStatusGeral();
        return false;
    }
    MostraStatus(2, 0, QStringLiteral("Carregando ") + nome);
    double bytes = 0;
    qint32 i = 0;
    // The body runs before the count is tested, so even a total of 0 asks for one item, and an
    // error there ends the listing with false.
    do {
        duzocx11.setActionDZ(UNZIP_GETNEXTZIPINFO);
        if (duzocx11.ErrorCode != 0) {
            LimpaStatusItem();
            LimpaStatusGeral();
            return false;
        }
        bytes += double(duzocx11.zi_OriginalSize);
        // Small archives skip the bar. With 50 items, the item at i = 25 shows 50 percent and the
        // last, i = 49, shows 98; the summary then puts the bar back to 0.
        if (total > 20) {
            dstatocx2->setStatusPercent(arredonda(double(i) * 100.0 / double(total)));
            dstatocx2->repaint();
        }
        ++i;
    } while (i < total);
    const QString resumo = QStringLiteral("Total ") + QString::number(total) + QStringLiteral(" Items, ") +
                           milhares(bytes) + QStringLiteral(" Bytes Total");
    txttotalitem->setText(QString::number(total));
    txttotalinfo->setText(resumo);
    MostraStatus(2, 0, resumo);
    MostraStatus(1, 0, resumo);
    return true;
}

} // namespace kastrel
