/*
 * Gives the fiscal dialogs their common frame, buttons, keys and opening sequence. A derived
 * dialog fills corpo() in its constructor and sends its command in cmdOK_Click, while abre creates
 * it by name, stores the reading and shows it modally.
 */
#include "fiscal/dialogo_ecf.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "fiscal/retorno_ecf.h"
#include "platform/ui/construcao.h"

namespace orv::fiscal {

DialogoEcf::DialogoEcf(const QString& nome, const QString& cancelar_nome, const QString& cancelar_texto)
    : ui::Form(nome) {
    cmdOK = ui::cria_botao(this, "cmdOK", QStringLiteral("&OK"));
    cmdCancelar = ui::cria_botao(this, "cmdCancelar", cancelar_texto);
    // Dialogs may need another object name here, although the member stays cmdCancelar.
    cmdCancelar->setObjectName(cancelar_nome);
    auto* fora = new QVBoxLayout(this);
    m_corpo = new QVBoxLayout;
    fora->addLayout(m_corpo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancelar);
    fora->addLayout(botoes);
    // The lambda makes the virtual call at click time, when the derived dialog is complete.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Unload(); });
}

int DialogoEcf::abre(const QString& nome, const LeituraFiscal& leitura) {
    const ui::FormFactory fabrica = ui::Forms::factory(nome);
    if (!fabrica) return -1;
    ui::Form* f = fabrica();
    auto* d = qobject_cast<DialogoEcf*>(f);
    if (!d) {
        delete f;
        return -1;
    }
    // The reading must be stored before load, since the dialogs' Form_Load takes captions and
    // labels from it.
    d->m_leitura = leitura;
    d = ui::Forms::load(d);
    return d ? d->Show(true) : 0;
}

void DialogoEcf::Form_Load() {
    centraliza_form(this);
}

QLineEdit* DialogoEcf::caixa(QLineEdit* c, int tamanho) {
    // A size of 0 leaves the box's own limit untouched.
    if (tamanho > 0) c->setMaxLength(tamanho);
    connect(ui::Eventos::de(c), &ui::Eventos::GotFocus, this, [c] { seleciona_texto_caixa(c); });
    return c;
}

void DialogoEcf::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        cmdOK->click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        cmdCancelar->click();
        return;
    }
    ui::Form::keyPressEvent(e);
}

} // namespace orv::fiscal
