/*
 * Builds the pieces shared by the transfer windows and runs the transfer itself. Captions, bar and
 * buttons are stacked in one column. progresso_na_janela turns the label and the bar into the
 * callback that a transfer calls between rows, and executa_transferencia runs the step in the same
 * thread, then either reports the error or closes the window.
 */
#include "dataexchange/transferencia_janela.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QtDebug>
#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "core/erros.h"

namespace orv::dataexchange {

QVBoxLayout* coluna_transferencia(QWidget* pai) {
    auto* coluna = new QVBoxLayout(pai);
    coluna->setContentsMargins(20, 10, 20, 15);
    return coluna;
}

QLabel* rotulo_transferencia(QWidget* pai, QBoxLayout* coluna, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    coluna->addWidget(l);
    return l;
}

QProgressBar* barra_transferencia(QWidget* pai, QBoxLayout* coluna) {
    auto* b = new QProgressBar(pai);
    b->setObjectName(QStringLiteral("ProgressBar1"));
    b->setRange(0, 100);
    b->setValue(0);
    coluna->addWidget(b);
    return b;
}

void botoes_transferencia(QBoxLayout* coluna, std::initializer_list<QWidget*> botoes) {
    coluna->addStretch(1);
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    for (QWidget* b : botoes) {
        b->setMinimumWidth(90);
        linha->addWidget(b);
    }
    coluna->addLayout(linha);
}

ProgressoTransferencia progresso_na_janela(QLabel* secao, QProgressBar* barra) {
    return [secao, barra](const QString& nome, double valor) {
        if (secao->text() != nome) {
            secao->setText(nome);
            secao->repaint();
        }
        // The cast drops the fraction, so 33.33333 shows as 33 and 99.99999 as 99; the full 100 is
        // set by executa_transferencia once the step has returned.
        barra->setValue(static_cast<int>(valor));
        barra->repaint();
    };
}

void executa_transferencia(ui::Form* janela, QProgressBar* barra, const std::function<void()>& passo) {
    ui::cursor_ocupado();
    janela->setEnabled(false);
    try {
        passo();
    } catch (const std::exception& err) {
        // The window and cursor are restored before the error box opens, because this path returns
        // without reaching the lines after the catch.
        janela->setEnabled(true);
        ui::cursor_livre();
        core::FormaErro f;
        f.origem.clear();
        f.texto_fixo = QStringLiteral("Erro na geração do arquivo");
        f.estilo = ui::vbOKOnly | ui::vbInformation;
        core::reporta_erro(err, f);
        return;
    }
    barra->setValue(100);
    ui::cursor_livre();
    janela->setEnabled(true);
    janela->Unload();
}

} // namespace orv::dataexchange
