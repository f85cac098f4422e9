/*
 * Converts dates and amounts between stored values and the text of the account screens, and builds
 * the combos, grid columns, toolbars and field behaviour those screens use. The functions keep no
 * state of their own; what an event handler needs is copied into it when it is connected. Each
 * connection has the window as its context object, so the handlers end with the window. An amount
 * that is null, or typed text that is no number, becomes a plain zero value instead of an error.
 */
#include "finance/contas_janela.h"
#include <QAction>
#include <QBoxLayout>
#include <QToolBar>
#include <cmath>
#include <stdexcept>
#include "core/cores_tela.h"
#include "core/extenso.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"

namespace orv::finance::contas_janela {

QString texto_data(const QVariant& v) {
    if (v.isNull()) return {};
    return ui::formata_data(ui::le_data(v.toString()));
}

QDate data_da_caixa(const ui::MaskEdBox* m) { return m->vazio() ? QDate() : ui::le_data(m->text()); }

double numero(const QString& t) {
    bool ok = false;
    const double v = ui::parseNumeroBr(t, &ok);
    // A typed 0 and text that is no number look the same to the caller; one that must tell them
    // apart needs the parser's flag.
    return ok ? v : 0;
}

double centavos(double v) { return std::round(v * 100) / 100; }

QString dois_decimais(double v) { return ui::formata(v, QStringLiteral("#####0.00")); }

QString com_milhar(const QVariant& v) {
    QString t = v.isNull() ? QString() : ui::formata(v.toDouble(), QStringLiteral("0.00"));
    try {
        // A null arrives here as empty text. Only std::invalid_argument is turned into "0,00";
        // other exceptions reach the caller.
        return core::formata_decimais(t, 2);
    } catch (const std::invalid_argument&) {
        return QStringLiteral("0,00");
    }
}

QString por_extenso(double valor) {
    try {
        // The cut at 149 characters falls on the finished wording, so a long amount loses its end,
        // even in the middle of a word.
        return core::texto_extenso(ui::formata(valor, QStringLiteral("#,###.00")), QStringLiteral("real"),
                                   QStringLiteral("reais"))
            .left(149);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

QString texto_total(double total) { return QStringLiteral("R$ ") + ui::formata(total, QStringLiteral("####,###,##0.00")); }

void lista_combo(ui::FlatCombo* c, const QStringList& itens) {
    // The text is read before the list is emptied, because clearing and refilling can change it.
    // It is put back without checking that the new list contains it.
    const QString texto = c->text();
    c->clear();
    c->addItems(itens);
    c->setText(texto);
}

QList<core::ColunaGrade> colunas_lista(const QList<ColunaLista>& colunas, const QList<const char*>& ocultas) {
    QList<core::ColunaGrade> r;
    for (const ColunaLista& c : colunas)
        r.append({QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), QString::fromLatin1(c.formato)});
    for (const char* c : ocultas) {
        // A hidden column carries only its field name and the flag. Coming after the designed
        // ones, it leaves their positions unchanged.
        core::ColunaGrade oculta;
        oculta.campo = QString::fromLatin1(c);
        oculta.oculta = true;
        r.append(oculta);
    }
    return r;
}

QToolBar* cria_barra(ui::Form* janela, QBoxLayout* raiz, const char* nome, const QStringList& legendas,
                     std::function<void(int)> clique) {
    auto* t = ui::cria<QToolBar>(janela, nome);
    t->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (int i = 0; i < legendas.size(); ++i) {
        // Separators use up a number: captions "A", "", "B" give the buttons 1 and 3. Adding or
        // removing a separator therefore renumbers the buttons after it.
        const int indice = i + 1;
        if (legendas[i].isEmpty()) {
            t->addSeparator();
            continue;
        }
        QAction* a = t->addAction(legendas[i]);
        QObject::connect(a, &QAction::triggered, janela, [clique, indice] { clique(indice); });
    }
    // Moving over a toolbar puts the system's title in the status bar.
    t->setMouseTracking(true);
    // Mouse tracking makes Qt report moves with no button pressed; the filter then lets the window
    // see them.
    t->installEventFilter(janela);
    raiz->addWidget(t);
    return t;
}

QAction* botao(QToolBar* barra, int indice) {
    const QList<QAction*> a = barra->actions();
    // actions() lists separators too, so the index agrees with the one cria_barra passes to the
    // click handler.
    return indice >= 1 && indice <= a.size() ? a[indice - 1] : nullptr;
}

namespace {

void contas_enter_avanca(ui::Form* janela, QWidget* campo) {
    QObject::connect(ui::Eventos::de(campo), &ui::Eventos::KeyPress, janela, [janela](int& k) {
        if (k != 13) return;
        // The key is a reference: setting it to 0 tells the sender of the event that Enter has
        // been used up.
        k = 0;
        ui::envia_tab(janela);
    });
}

} // namespace

void comportamento(ui::Form* janela, QWidget* campo, bool numerico, bool enter_avanca) {
    const QString flag = numerico ? QStringLiteral("Sim") : QString();
    auto* ev = ui::Eventos::de(campo);
    QObject::connect(ev, &ui::Eventos::GotFocus, janela, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
    QObject::connect(ev, &ui::Eventos::LostFocus, janela, [campo, flag] { core::campotext(campo, {}, flag); });
    if (enter_avanca) contas_enter_avanca(janela, campo);
}

void comportamento_data(ui::Form* janela, ui::MaskEdBox* campo) {
    auto* ev = ui::Eventos::de(campo);
    QObject::connect(ev, &ui::Eventos::GotFocus, janela, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
    QObject::connect(ev, &ui::Eventos::LostFocus, janela, [campo] {
        core::campotext(campo, {}, {});
        ui::aguarda(6);
        core::valida_data(campo);
    });
    contas_enter_avanca(janela, campo);
}

} // namespace orv::finance::contas_janela
