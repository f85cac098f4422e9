/*
 * Words and shows the refusal of a save whose fields were changed by another workstation. Both
 * forms of avisa_campos_alterados end in texto_campos_alterados; the one that takes a widget
 * finder first turns it into a caption finder through rotulo_do_campo, and after the message box
 * closes it moves the focus to a field. A column without a caption appears under its own name.
 */
#include "core/campos_alterados.h"
#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include "core/estado.h"
#include "platform/db/linha_lida.h"
#include "platform/ui/dialogs.h"

namespace orv::core {

QString texto_campos_alterados(const std::vector<db::CampoEmConflito>& conflitos, const RotuloColuna& rotulo,
                               const QString& aberto) {
    QStringList partes;
    for (const db::CampoEmConflito& k : conflitos) {
        QString nome = rotulo ? rotulo(k.coluna) : QString();
        // " Nome:" becomes "Nome"; a caption of nothing but colons ends up empty and so gives way
        // to the column's name.
        nome = nome.trimmed();
        while (nome.endsWith(QLatin1Char(':'))) nome.chop(1);
        if (nome.isEmpty()) nome = k.coluna;
        partes << QStringLiteral("\"%1\" (agora está gravado: %2)")
                      .arg(nome, k.gravado.isEmpty() ? QStringLiteral("vazio") : k.gravado);
    }
    QString lista = partes.value(0);
    if (partes.size() > 1) {
        // With A, B and C the last is taken off and the rest joined, so the text reads "A, B e C";
        // with two it is "A e B".
        const QString ultimo = partes.takeLast();
        lista = partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
    }
    const bool um = conflitos.size() == 1;
    // Who saved the row last and when, from the row's audit stamp.
    QString carimbo;
    if (!conflitos.empty()) {
        // The stamp belongs to the row, not to the field, so the first conflict speaks for all of
        // them.
        const db::CampoEmConflito& k = conflitos.front();
        if (!k.usuario.isEmpty()) carimbo += QStringLiteral(" por ") + k.usuario;
        if (!k.quando.isEmpty()) carimbo += QStringLiteral(" em ") + k.quando;
        if (!carimbo.isEmpty()) carimbo = QStringLiteral(" (última gravação") + carimbo + QLatin1Char(')');
    }
    return (um ? QStringLiteral("O campo ") : QStringLiteral("Os campos ")) + lista +
           (um ? QStringLiteral(" foi alterado") : QStringLiteral(" foram alterados")) +
           QStringLiteral(" em outra estação desde que ") + aberto + QStringLiteral(" foi aberto") + carimbo +
           QStringLiteral(". O que foi digitado continua na tela: confira e grave de novo.");
}

QString rotulo_do_campo(const QWidget* campo) {
    if (!campo) return {};
    // The label may sit in another container than the field, so the search covers the whole
    // window.
    const QWidget* janela = campo->window();
    for (const QLabel* l : janela->findChildren<const QLabel*>())
        if (l->buddy() == campo) return QString(l->text()).remove(QLatin1Char('&'));
    if (const auto* b = qobject_cast<const QAbstractButton*>(campo)) return QString(b->text()).remove(QLatin1Char('&'));
    return {};
}

void avisa_campos_alterados(const std::vector<db::CampoEmConflito>& conflitos, const RotuloColuna& rotulo,
                            const QString& aberto) {
    ui::MsgBox(texto_campos_alterados(conflitos, rotulo, aberto), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
}

void avisa_campos_alterados(const std::vector<db::CampoEmConflito>& conflitos, const CampoColuna& campo,
                            const QString& aberto) {
    avisa_campos_alterados(conflitos, RotuloColuna([&campo](const QString& coluna) {
                               return rotulo_do_campo(campo ? campo(coluna) : nullptr);
                           }),
                           aberto);
    for (const db::CampoEmConflito& k : conflitos) {
        QWidget* w = campo ? campo(k.coluna) : nullptr;
        // Hidden or disabled fields are passed over, as they cannot take the focus; if none
        // qualifies, no focus is set.
        if (w && w->isVisible() && w->isEnabled()) {
            w->setFocus();
            break;
        }
    }
}

} // namespace orv::core
