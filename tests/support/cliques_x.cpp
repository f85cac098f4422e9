/*
 * Feeds mouse and key events to the X server through a second connection, so that they come back
 * to the Qt program as input from outside. The shared `X` instance loads the libraries on first
 * use and keeps in `erro` why it cannot work; while that is set, the senders return without doing
 * anything. Presses and releases are sent together and synced, and only then does Qt process
 * events. Text is turned into key names first and goes out through `teclas_x`.
 */
#include "cliques_x.h"

#include <QApplication>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <dlfcn.h>


namespace orv::test {

namespace {

// The few Xlib and XTEST calls used, taken from the libraries at run time
// (no development headers needed).
struct X {
    using Display = void;
    // The signatures are written out by hand and the casts from `dlsym` are unchecked, so each
    // must match the library's C function exactly.
    Display* (*abre)(const char*) = nullptr;
    int (*fecha)(Display*) = nullptr;
    int (*sincroniza)(Display*, int) = nullptr;
    int (*movimento)(Display*, int, int, int, unsigned long) = nullptr;
    int (*botao)(Display*, unsigned int, int, unsigned long) = nullptr;
    int (*consulta)(Display*, int*, int*, int*, int*) = nullptr;
    int (*tecla)(Display*, unsigned int, int, unsigned long) = nullptr;
    unsigned char (*codigo)(Display*, unsigned long) = nullptr;
    unsigned long (*simbolo)(const char*) = nullptr;
    Display* tela = nullptr;
    QString erro;

    X() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            erro = QStringLiteral("a plataforma não é xcb");
            return;
        }
        // The handles are never closed: the function pointers lead into these libraries and are
        // used up to the destructor.
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst) {
            erro = QStringLiteral("libX11.so.6 ou libXtst.so.6 ausente (pacote libxtst6)");
            return;
        }
        abre = reinterpret_cast<decltype(abre)>(dlsym(x11, "XOpenDisplay"));
        fecha = reinterpret_cast<decltype(fecha)>(dlsym(x11, "XCloseDisplay"));
        sincroniza = reinterpret_cast<decltype(sincroniza)>(dlsym(x11, "XSync"));
        movimento = reinterpret_cast<decltype(movimento)>(dlsym(xtst, "XTestFakeMotionEvent"));
        botao = reinterpret_cast<decltype(botao)>(dlsym(xtst, "XTestFakeButtonEvent"));
        consulta = reinterpret_cast<decltype(consulta)>(dlsym(xtst, "XTestQueryExtension"));
        tecla = reinterpret_cast<decltype(tecla)>(dlsym(xtst, "XTestFakeKeyEvent"));
        codigo = reinterpret_cast<decltype(codigo)>(dlsym(x11, "XKeysymToKeycode"));
        simbolo = reinterpret_cast<decltype(simbolo)>(dlsym(x11, "XStringToKeysym"));
        if (!abre || !fecha || !sincroniza || !movimento || !botao || !consulta || !tecla || !codigo || !simbolo) {
            erro = QStringLiteral("funções do XTEST não encontradas");
            return;
        }
        // A connection of its own: the events come from outside the program.
        tela = abre(nullptr);
        int evento = 0, erro_base = 0, maior = 0, menor = 0;
        if (!tela) erro = QStringLiteral("sem conexão com o servidor X");
        else if (!consulta(tela, &evento, &erro_base, &maior, &menor)) erro = QStringLiteral("servidor X sem XTEST");
    }
    ~X() {
        if (tela) fecha(tela);
    }
    bool pronto() const { return erro.isEmpty(); }
};

X& x() {
    // Built on the first call, so the Qt application must exist by then; the outcome, good or bad,
    // holds for the rest of the process.
    static X instancia;
    return instancia;
}

void assenta_x() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Lets the program read what the X server sent and handle it.
void deixa_chegar() {
    // Sleeps before handling anything, so that all that was sent can arrive; with the ten rounds
    // of 10 ms the wait is at least 160 ms.
    QThread::msleep(60);
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    assenta_x();
}

// A keycode stands for a key, not a character: Shift is not part of it, so a capital letter needs
// its modifier named.
unsigned int codigo_de(X& c, const QString& nome) {
    return c.codigo(c.tela, c.simbolo(nome.toLatin1().constData()));
}

} // namespace

bool cliques_x_disponiveis(QString* por_que_nao) {
    if (por_que_nao) *por_que_nao = x().erro;
    return x().pronto();
}

void clica_x(QWidget* w, QPoint lugar) {
    X& c = x();
    if (!c.pronto() || !w) return;
    assenta_x();
    // Only a negative x selects the centre. Pending events ran just before, so the mapping uses
    // the settled position.
    if (lugar.x() < 0) lugar = w->rect().center();
    const QPoint p = w->mapToGlobal(lugar);
    c.movimento(c.tela, -1, p.x(), p.y(), 0);
    c.sincroniza(c.tela, 0);
    // Moved there first, as a hand does; then press and release together.
    for (int i = 0; i < 5; ++i) {
        QThread::msleep(10);
        QCoreApplication::processEvents();
    }
    c.botao(c.tela, 1, 1, 0);
    c.botao(c.tela, 1, 0, 0);
    c.sincroniza(c.tela, 0);
    // Both reach the program's queue before it handles the press.
    deixa_chegar();
}

void teclas_x(const QStringList& teclas, const QStringList& modificadores) {
    X& c = x();
    if (!c.pronto()) return;
    for (const QString& t : teclas) {
        for (const QString& m : modificadores) c.tecla(c.tela, codigo_de(c, m), 1, 0);
        c.tecla(c.tela, codigo_de(c, t), 1, 0);
        c.tecla(c.tela, codigo_de(c, t), 0, 0);
        // Modifiers are let go in reverse: with Alt_L and Shift_L around "c", Alt_L goes down
        // first and comes up last.
        for (auto m = modificadores.crbegin(); m != modificadores.crend(); ++m) c.tecla(c.tela, codigo_de(c, *m), 0, 0);
    }
    c.sincroniza(c.tela, 0);
    deixa_chegar();
}

void digita_x(const QString& texto) {
    QStringList teclas;
    for (QChar ch : texto) {
        // X names punctuation keys by word, so "1,5" becomes "1", "comma", "5"; digits and letters
        // are their own names.
        switch (ch.unicode()) {
        case ',': teclas << QStringLiteral("comma"); break;
        case '.': teclas << QStringLiteral("period"); break;
        case '/': teclas << QStringLiteral("slash"); break;
        case ' ': teclas << QStringLiteral("space"); break;
        default: teclas << QString(ch); break;
        }
    }
    teclas_x(teclas);
}

} // namespace orv::test
