/*
 * Small helpers for the fiscal windows: they show the verdict on a printer return code, centre a
 * window, select a box's text and open files in a viewer. The verdict itself comes from
 * avalia_retorno_ecf.
 */
#include "fiscal/retorno_ecf.h"

#include <QFileInfo>
#include <QScreen>
#include <QWidget>

#include "platform/desktop/desktop.h"
#include "platform/fiscal/ecf.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::fiscal {

bool analisa_retorno_ecf(int codigo, const QString& rotulo, const QString& retorno, const QString& titulo) {
    const AvisoEcf aviso = avalia_retorno_ecf(codigo, rotulo, retorno, impressora());
    // An empty text means there is nothing to tell; the verdict is returned either way.
    if (!aviso.texto.isEmpty()) ui::MsgBox(aviso.texto, ui::vbOKOnly | aviso.icone, titulo);
    return aviso.ok;
}

void centraliza_form(QWidget* janela) {
    if (!janela) return;
    const QScreen* tela = janela->screen();
    if (!tela) return;
    const QRect r = tela->geometry();
    const QSize s = janela->frameGeometry().size();
    // Adding the screen's origin keeps the window on its own monitor: 800 wide on a 1920 screen
    // starting at 0 goes to x 560.
    janela->move(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2);
}

void seleciona_texto_caixa(QWidget* caixa) {
    if (caixa) ui::selecionaTudo(caixa);
}

bool abre_no_visualizador(const QString& caminho) {
#ifdef Q_OS_WIN
    const QString programa = QStringLiteral("notepad.exe");
#else
    const QString programa = QStringLiteral("xdg-open");
#endif
    return desktop::desktop().startProgram(programa, {caminho});
}

void abre_retorno_notepad() {
    const QString arquivo = arquivo_retorno_ecf();
    // With no return file there is nothing to open, and the call ends silently.
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) return;
    abre_no_visualizador(arquivo);
}

} // namespace orv::fiscal
