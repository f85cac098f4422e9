#pragma once
// The window benchmarks' shop on the screen: the demo company in a folder of
// its own (loja_demo.h), the scripted dialog service, the main window shown
// (at 1024 x 768 with its work area, when asked), and the measures they take
// of an opening: the main thread's processor time and the events settled.
#include <QApplication>
#include <QEvent>
#include <QString>
#include <QTemporaryDir>
#include <ctime>
#include "../tests/support/scripted_dialogs.h"
#include "loja_demo.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "shell/mdiform1.h"

namespace orv::bench {

// The processor time of the calling thread, ms.
inline double cpu_da_thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The events of a click, and those they post, run.
inline void assenta() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

struct LojaNaTela {
    QTemporaryDir tmp;
    test::ScriptedDialogs dialogos;
    shell::MDIForm1* principal = nullptr;

    // `tela_fixa`: the main window at 1024 x 768 less a task bar, whatever
    // the screen.
    explicit LojaNaTela(bool tela_fixa) {
        ui::setDialogs(&dialogos);
        abre_loja_demo(tmp.path());
        principal = ui::Forms::get<shell::MDIForm1>(QStringLiteral("MDIForm1"));
        principal->Show();
        if (tela_fixa) {
            principal->showNormal();
            principal->setGeometry(0, 0, 1024, 768 - 40);
        }
        assenta();
        fecha_filhas();
    }

    // Every window but the main one unloaded and gone, the messages cleared.
    void fecha_filhas() {
        for (ui::Form* f : ui::Forms::openForms())
            if (f != principal) f->Unload();
        assenta();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogos.clear();
    }
};

} // namespace orv::bench
