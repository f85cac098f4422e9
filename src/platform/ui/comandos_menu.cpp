#include "platform/ui/comandos_menu.h"

#include <map>

#include "platform/ui/form.h"

namespace orv::ui {

namespace {
std::map<QString, Comando>& registro_comandos() {
    static std::map<QString, Comando> r;
    return r;
}
} // namespace

int abre_janela(const QString& nome, Abertura abertura) {
    if (nome.isEmpty()) return -1;
    Form* f = Forms::get(nome);
    if (!f) return -1;
    if (abertura != Abertura::Modal && !f->subWindow() && !f->isVisible())
        f->setMdiChild(abertura == Abertura::Filha);
    return f->Show(abertura == Abertura::Modal);
}

void Comandos::registra(const QString& item, Comando c) {
    registro_comandos()[item] = std::move(c);
}

const Comando* Comandos::procura(const QString& item) {
    auto& r = registro_comandos();
    auto it = r.find(item);
    return it == r.end() ? nullptr : &it->second;
}

QStringList Comandos::itens() {
    QStringList l;
    for (const auto& [k, v] : registro_comandos()) l << k;
    return l;
}

} // namespace orv::ui
