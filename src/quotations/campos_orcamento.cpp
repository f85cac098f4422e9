#include "quotations/campos_orcamento.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/procedimentos.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::quotations::campos {

namespace campos_orcamento_detalhe {

// The caption's click, as an event filter owned by the caption.
class CliqueLegendaOrcamento : public QObject {
public:
    CliqueLegendaOrcamento(QLabel* legenda, ui::MaskEdBox* caixa) : QObject(legenda), m_caixa(caixa) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            if (m_caixa && m_caixa->isEnabled()) m_caixa->setText(core::seleciona_data());
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<ui::MaskEdBox> m_caixa;
};

} // namespace campos_orcamento_detalhe

void liga(QWidget* janela, QWidget* campo, Entrada entrada, Saida saida, bool enter_avanca) {
    auto* ev = ui::Eventos::de(campo);
    if (entrada == Entrada::Foco)
        QObject::connect(ev, &ui::Eventos::GotFocus, campo,
                         [campo] { core::campotext(campo, QStringLiteral("SIM"), {}); });
    switch (saida) {
    case Saida::Nada:
        break;
    case Saida::Texto:
        QObject::connect(ev, &ui::Eventos::LostFocus, campo, [campo] { core::campotext(campo, {}, {}); });
        break;
    case Saida::Numero:
        QObject::connect(ev, &ui::Eventos::LostFocus, campo,
                         [campo] { core::campotext(campo, {}, QStringLiteral("Sim")); });
        break;
    case Saida::FaixaNumerica:
        QObject::connect(ev, &ui::Eventos::LostFocus, campo, [campo] {
            core::campotext(campo, {}, {});
            const QString t = ui::textoDe(campo);
            if (t.isEmpty() || ui::numeroValido(t)) return;
            ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbExclamation, g().titulo_sistema);
            ui::defineTexto(campo, QString());
        });
        break;
    case Saida::DataFiltro:
        QObject::connect(ev, &ui::Eventos::LostFocus, campo, [campo] {
            core::campotext(campo, {}, {});
            ui::aguarda(6);
            core::valida_data(campo);
        });
        break;
    case Saida::SoData:
        QObject::connect(ev, &ui::Eventos::LostFocus, campo, [campo] { core::valida_data(campo); });
        break;
    }
    if (enter_avanca) {
        QPointer<QWidget> j(janela);
        QObject::connect(ev, &ui::Eventos::KeyPress, campo, [j](int& k) {
            if (k == 13 && j) ui::envia_tab(j);
        });
    }
}

void liga_legenda_data(QLabel* legenda, ui::MaskEdBox* caixa) {
    legenda->installEventFilter(new campos_orcamento_detalhe::CliqueLegendaOrcamento(legenda, caixa));
}

} // namespace orv::quotations::campos
