#include "platform/ui/comandos_menu.h"

#include <map>

#include "platform/ui/form.h"

namespace orv::ui {

namespace {
struct ComandoRegistrado {
    Comando comando;
    bool padrao = false;   // a stand-in (registra_padrao)
};

std::map<QString, ComandoRegistrado>& registro_comandos() {
    static std::map<QString, ComandoRegistrado> r;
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
    registro_comandos()[item] = {std::move(c), false};
}

void Comandos::registra_padrao(const QString& item, Comando c) {
    registro_comandos().try_emplace(item, ComandoRegistrado{std::move(c), true});
}

const Comando* Comandos::procura(const QString& item) {
    auto& r = registro_comandos();
    auto it = r.find(item);
    return it == r.end() ? nullptr : &it->second.comando;
}

QStringList Comandos::itens() {
    QStringList l;
    for (const auto& [k, v] : registro_comandos()) l << k;
    return l;
}

} // namespace orv::ui
