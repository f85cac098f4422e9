#include "dataexchange/transferencia_janela.h"
#include <QLabel>
#include <QProgressBar>
#include <QtDebug>
#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"
#include "core/erros.h"

namespace orv::dataexchange {

QLabel* rotulo_transferencia(QWidget* pai, const char* nome, const QString& texto, const QRect& r) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(r);
    return l;
}

QProgressBar* barra_transferencia(QWidget* pai, const QRect& r) {
    auto* b = new QProgressBar(pai);
    b->setObjectName(QStringLiteral("ProgressBar1"));
    b->setRange(0, 100);
    b->setValue(0);
    b->setGeometry(r);
    return b;
}

ProgressoTransferencia progresso_na_janela(QLabel* secao, QProgressBar* barra) {
    return [secao, barra](const QString& nome, double valor) {
        if (secao->text() != nome) {
            secao->setText(nome);
            secao->repaint();
        }
        barra->setValue(static_cast<int>(valor));
        barra->repaint();
    };
}

void erro_transferencia(const std::exception& e) {
    core::FormaErro f;
    f.origem.clear();
    f.texto_fixo = QStringLiteral("Erro na geração do arquivo");
    f.estilo = ui::vbOKOnly | ui::vbInformation;
    core::reporta_erro(e, f);
}

} // namespace orv::dataexchange
