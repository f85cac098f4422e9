#pragma once
// The demo company's main window on a real X server, for the tests that
// drive its windows with clicks and keys made by the X server (cliques_x.h).
#include <gtest/gtest.h>
#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <functional>

#include "support/cliques_x.h"
#include "core/estado.h"
#include "platform/ui/form.h"
#include "platform/ui/traducao_qt.h"
#include "shell/mdiform1.h"
#include "shell/menu_principal.h"
#include "sonda_loja.h"
#include "support/testsupport.h"

namespace orv::test {

// The window `w` shown, drawn and with the keyboard.
inline void espera_ativa(QWidget* w) {
    QWidget* topo = w->window();
    topo->activateWindow();
    for (int i = 0; i < 200; ++i) {
        assenta();
        if (QApplication::activeWindow() == topo && topo->windowHandle() && topo->windowHandle()->isExposed()) break;
        QThread::msleep(10);
    }
    assenta();
}

// Waits, a second at most, for `w` (a menu, a drop-down) to show.
inline void espera_visivel(QWidget* w) {
    for (int i = 0; i < 100 && !w->isVisible(); ++i) {
        QThread::msleep(10);
        assenta();
    }
}

// A control of `janela` (the sales order's entry line, say), found by its
// name as a person finds it on the screen.
template <class T = QWidget>
T* controle_de(QWidget* janela, const char* nome) {
    T* c = janela->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

inline QToolButton* botao_da_barra(QToolBar* barra, QAction* acao) {
    return qobject_cast<QToolButton*>(barra->widgetForAction(acao));
}

class EntradaNaTela : public DataFolderTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "pede o X (xvfb-run, QT_QPA_PLATFORM=xcb)";
        QString motivo;
        ASSERT_TRUE(cliques_x_disponiveis(&motivo)) << motivo.toStdString();
        // The main window closed at the end of an earlier test of this
        // process asked the application to quit, which leaves every modal
        // loop (a real message box) returning at once: a run of the
        // application's own loop clears that.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        DataFolderTest::SetUp();
        ui::carrega_traducao_qt();
        semeia_demo(m_tmp.path());
        principal = ui::Forms::get<shell::MDIForm1>(QStringLiteral("MDIForm1"));
        ASSERT_NE(principal, nullptr);
        principal->Show();
        espera_ativa(principal);
        for (ui::Form* f : ui::Forms::openForms())
            if (f != principal) f->Unload();
        assenta();
        dialogs().clear();
    }

public:
    // Opens `nome` through its menu item, as the program does. A modal
    // window runs `enquanto_aberta` while it is shown.
    template <class F>
    F* abre(const char* nome, std::function<void(F*)> enquanto_aberta = {}) {
        const shell::ComandoMenu* c = comando_de(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        if (!c) return nullptr;
        if (enquanto_aberta)
            dialogs().onModal[QString::fromLatin1(nome)] = [enquanto_aberta](QWidget* w) {
                espera_ativa(w);
                enquanto_aberta(static_cast<F*>(w));
                return 0;
            };
        principal->clica(QString::fromUtf8(c->item));
        auto* f = static_cast<F*>(ui::Forms::find(QString::fromLatin1(nome)));
        if (f && f->isVisible()) espera_ativa(f);
        return f;
    }

    QVariant valor(const QString& sql, const QVariantList& p = {}) { return g().conexao.scalar(sql, p); }

    shell::MDIForm1* principal = nullptr;
};

} // namespace orv::test
