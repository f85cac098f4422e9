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

bool clica_botao(QWidget* janela, const QString& texto) {
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        QString t = b->text();
        t.remove(QLatin1Char('&'));
        if (t == texto && b->isVisible() && b->isEnabled()) {
            b->click();
            QApplication::processEvents();   // a toolbar button acts once its click is over
            return true;
        }
    }
    return false;
}

bool escolhe_aba(QWidget* janela, const QString& texto) {
    for (QTabBar* barra : janela->findChildren<QTabBar*>()) {
        if (!barra->isVisible()) continue;
        for (int i = 0; i < barra->count(); ++i) {
            QString t = barra->tabText(i);
            t.remove(QLatin1Char('&'));
            if (t == texto && barra->isTabEnabled(i)) {
                barra->setCurrentIndex(i);
                return true;
            }
        }
    }
    return false;
}

} // namespace orv::test
