#include "estados_janelas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabBar>
#include <QWidget>
#include <map>

namespace orv::test {

namespace {

// Keyed by the lower-case window name; kept in a function so that static
// initialisers of other files find it built.
std::map<QString, std::pair<QString, std::vector<EstadoJanela>>>& estados_registrados() {
    static std::map<QString, std::pair<QString, std::vector<EstadoJanela>>> r;
    return r;
}

} // namespace

bool registra_estados(const char* janela, std::vector<EstadoJanela> estados) {
    const QString nome = QString::fromUtf8(janela);
    auto& [original, lista] = estados_registrados()[nome.toLower()];
    if (original.isEmpty()) original = nome;
    for (EstadoJanela& e : estados) lista.push_back(std::move(e));
    return true;
}

const std::vector<EstadoJanela>& estados_de(const QString& janela) {
    static const std::vector<EstadoJanela> nenhum;
    const auto it = estados_registrados().find(janela.toLower());
    return it == estados_registrados().end() ? nenhum : it->second.second;
}

std::vector<QString> janelas_com_estados() {
    std::vector<QString> r;
    for (const auto& [chave, valor] : estados_registrados()) r.push_back(valor.first);
    return r;
}

} // namespace orv::test
