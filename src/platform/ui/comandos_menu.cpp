/*
 * Keeps the menu commands in one map, sorted by item name, that registra fills and procura and
 * itens read.
 */
#include "platform/ui/comandos_menu.h"

#include <map>

namespace orv::ui {

namespace {
std::map<QString, Comando>& registro_comandos() {
    // Built on first use, so registrations from static initialisers find it ready.
    static std::map<QString, Comando> r;
    return r;
}
} // namespace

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
