/*
 * Applies the current theme to a window's labels and input fields, and repaints a single field as
 * focus enters or leaves it. aplica_cores walks the child widgets, then writes the status panel
 * and hands the window to aplica_imagem_telas for its background. campotext and prepara_busca
 * repaint one field afterwards, so a later aplica_cores puts the plain field colours back over
 * theirs. Colours are read from ui::tema() on each call, which means a changed theme shows once
 * these functions run again.
 */
#include "core/cores_tela.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>
#include "core/estado.h"
#include "core/janela_principal.h"
#include "core/procedimentos.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/tema.h"
#include "platform/texto/formato.h"

namespace orv::core {

namespace {

void pinta(QWidget* w, const QColor& texto, const QColor& fundo) {
    ui::defineCorTexto(w, texto);
    ui::defineCorFundo(w, fundo);
}

// aplica_cores asks this of a widget and also of its parent, to tell a field of the window from a
// part inside another field.
bool campo_de_texto(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

} // namespace

void aplica_cores(QWidget* janela) {
    const ui::Theme& e = ui::tema();
    const QColor texto = ui::corVb(e.cor_texto);
    const QColor fundoTexto = ui::corVb(e.cor_fundo_texto);
    const QColor borda = ui::corVb(e.cor_borda_texto);
    const QColor botaoCombo = ui::corVb(e.cor_botao_combo);
    const QColor rotulo = ui::corVb(e.cor_rotulo);
    const QColor rotuloLink = ui::corVb(e.cor_rotulo_link);

    // The search is recursive, so fields nested in frames or tabs are painted too; the window
    // itself is not in the list.
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (auto* lb = qobject_cast<QLabel*>(w)) {
            // Labels inside other controls (a combo's or a spin box's parts)
            // are not the window's labels.
            if (w->parentWidget() && campo_de_texto(w->parentWidget())) continue;
            lb->setFrameShape(QFrame::NoFrame);
            // A bold label has lost its frame above but keeps its own text colour, even when it is
            // underlined.
            if (!lb->font().bold()) {
                QPalette p = lb->palette();
                p.setColor(QPalette::WindowText, lb->font().underline() ? rotuloLink : rotulo);
                lb->setPalette(p);
            }
            continue;
        }
        if (!campo_de_texto(w)) continue;
        // The line edit inside a combo or a spin box follows its owner.
        if (w->parentWidget() && campo_de_texto(w->parentWidget())) continue;
        pinta(w, texto, fundoTexto);
        if (auto* ft = qobject_cast<ui::FlatTextBox*>(w)) ft->setBorderColor(borda);
        if (auto* fm = qobject_cast<ui::FlatMemo*>(w)) fm->setBorderColor(borda);
        if (auto* fc = qobject_cast<ui::FlatCombo*>(w)) {
            fc->setBorderColor(borda);
            fc->setButtonColor(botaoCombo);
        }
    }

    mostra_painel_status(g().titulo_sistema);
    aplica_imagem_telas(janela);
}

void aplica_imagem_telas(QWidget* janela) {
    const QString caminho = g().imagem_telas;
    static const char* const kFundoOriginal = "orv_fundo_original";
    if (caminho.isEmpty()) {
        // The saved brush exists once a picture has been applied; without it the palette was never
        // changed here and is left as it is.
        const QVariant original = janela->property(kFundoOriginal);
        if (original.isValid()) {
            QPalette p = janela->palette();
            p.setBrush(QPalette::Window, original.value<QBrush>());
            janela->setPalette(p);
        }
        janela->setProperty("imagem_telas", QString());
        return;
    }
    const QPixmap figura(caminho);
    if (figura.isNull()) return;   // a missing or unreadable picture is ignored
    // Saved the first time only. When a second picture replaces the first, the palette already
    // holds the first one, and saving again would lose the real background that an empty path
    // restores.
    if (!janela->property(kFundoOriginal).isValid())
        janela->setProperty(kFundoOriginal, QVariant::fromValue(janela->palette().brush(QPalette::Window)));
    QPalette p = janela->palette();
    p.setBrush(QPalette::Window, QBrush(figura));
    janela->setPalette(p);
    janela->setAutoFillBackground(true);
    // Set after the picture has loaded, so a failed load leaves the property naming the picture
    // still shown.
    janela->setProperty("imagem_telas", caminho);
}

QString campotext(QWidget* campo, const QString& foco, const QString& numerico) {
    const ui::Theme& e = ui::tema();
    if (!foco.isEmpty()) {
        seleciona_texto(campo);
        // A field that takes no focus or is disabled is still selected and painted.
        if (campo->focusPolicy() != Qt::NoFocus && campo->isEnabled()) campo->setFocus();
        pinta(campo, ui::corVb(e.cor_fonte_foco), ui::corVb(e.cor_fundo_foco));
        return {};
    }
    pinta(campo, ui::corVb(e.cor_texto), ui::corVb(e.cor_fundo_texto));
    // The comparison is exact: "sim" or an empty text leaves the field's content unformatted.
    if (numerico == QLatin1String("Sim")) {
        QString texto = ui::textoDe(campo);
        // Blank text is replaced before the check, so an empty amount becomes zero without a
        // warning.
        if (texto.trimmed().isEmpty()) texto = QStringLiteral("0");
        if (!texto::numeroValido(texto)) {
            ui::MsgBox(QStringLiteral("O campo deve ser numérico"), ui::vbOKOnly | ui::vbInformation,
                       QStringLiteral("Orvaltado"));
            campo->setFocus();
            // After the warning the zero goes through the same formatting as a valid amount, so
            // the refused text does not stay in the field.
            texto = QStringLiteral("0");
        }
        ui::defineTexto(campo, texto::formata(texto::parseNumeroBr(texto), QStringLiteral("#####0.00")));
    }
    return {};
}

void prepara_busca(QWidget* janela, QWidget* caixa) {
    // isVisibleTo asks whether the box would show if the window were shown, so this also works
    // during load, before the window is on screen.
    if (!caixa->isVisibleTo(janela) || !caixa->isEnabled()) return;
    seleciona_texto(caixa);
    caixa->setFocus();
    pinta(caixa, ui::corVb(0x80000012), ui::corVb(ui::Theme::kFaceBotao));
}

bool mostra_painel_status(const QString& texto) {
    JanelaPrincipal* principal = janela_principal();
    if (!principal) return false;
    principal->define_texto_painel(1, texto);
    return true;
}

} // namespace orv::core
