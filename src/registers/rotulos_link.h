#pragma once
// Captions that act as links (dial, mail, open the site or the map): an
// underlined label with a hand pointer whose left click runs its action.
// Shared by the company register and the company picker.
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace orv::registers {

class RotulosLink : public QObject {
    Q_OBJECT
public:
    explicit RotulosLink(QObject* dono) : QObject(dono) {}
    // A label named `nome` in `pai` whose click runs `acao`.
    QLabel* cria(QWidget* pai, const char* nome, const QString& texto, std::function<void()> acao);
    // The label `l` (of a window's form) as a link whose click runs `acao`.
    void liga(QLabel* l, std::function<void()> acao);
    // Runs the action of the label named `nome`; false when there is none.
    bool clica(const QString& nome);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QHash<QString, std::function<void()>> m_acoes;
};

} // namespace orv::registers
