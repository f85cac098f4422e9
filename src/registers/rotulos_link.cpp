/*
 * Turns labels into links by underlining them, filtering their events and keeping one action per
 * object name. A click and a call of clica both look the action up by that name, so a label needs
 * its name before liga and must keep it afterwards.
 */
#include "registers/rotulos_link.h"
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace orv::registers {

QLabel* RotulosLink::cria(QWidget* pai, const char* nome, const QString& texto, std::function<void()> acao) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    liga(l, std::move(acao));
    return l;
}

void RotulosLink::liga(QLabel* l, std::function<void()> acao) {
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    // A second label of the same name replaces the first one's action, and a click on either then
    // runs the new one.
    m_acoes.insert(l->objectName(), std::move(acao));
}

bool RotulosLink::clica(const QString& nome) {
    const auto it = m_acoes.constFind(nome);
    if (it == m_acoes.constEnd()) return false;
    it.value()();
    return true;
}

bool RotulosLink::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
        m_acoes.contains(o->objectName())) {
        clica(o->objectName());
        return true;
    }
    return QObject::eventFilter(o, e);
}

} // namespace orv::registers
