// Working states of the report manager, the agenda and office windows and
// the shell's backup windows, reached through their own buttons and keys.
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

#include "estados_janelas.h"
#include "office/frm_contatos.h"
#include "office/janela_evento.h"
#include "office/mensageiro.h"
#include "office/frmmaps.h"
#include "platform/ui/basico.h"
#include "reports/imprimir.h"

using namespace orv;

namespace {

template <class J>
J* diversos_janela(ui::Form* f) {
    return static_cast<J*>(f);
}

// The report manager's toolbar button with caption `texto`.
void diversos_aperta(QToolBar* barra, const QString& texto) {
    for (QAction* a : barra->actions())
        if (a->text() == texto) {
            a->trigger();
            return;
        }
}

// The wizard's steps after the first: title and description written, then
// "Próximo" up to `passo`.
void diversos_passos(ui::Form* f, int passo) {
    auto* j = diversos_janela<office::JanelaEvento>(f);
    j->txtTitle->setText(QStringLiteral("Reunião com fornecedor"));
    j->txtDes->setPlainText(QStringLiteral("Conferir o pedido de compra e as condições de pagamento."));
    for (int i = 1; i < passo; ++i) j->cmdNext->click();
}

const bool kEstadosImprimir = test::registra_estados(
    "Imprimir", {
                    {QStringLiteral("novo relatório"),
                     [](ui::Form* f) { diversos_aperta(diversos_janela<reports::Imprimir>(f)->Toolbar1, QStringLiteral("Incluir")); }},
                    {QStringLiteral("cópia"),
                     [](ui::Form* f) { diversos_aperta(diversos_janela<reports::Imprimir>(f)->Toolbar1, QStringLiteral("Copiar")); }},
                    {QStringLiteral("email"), [](ui::Form* f) { diversos_janela<reports::Imprimir>(f)->asImageCommand3->click(); }},
                });

const bool kEstadosEventoNovo = test::registra_estados(
    "fNew", {
                {QStringLiteral("passo 2 tipo"), [](ui::Form* f) { diversos_passos(f, 2); }},
                {QStringLiteral("passo 3 repetição"), [](ui::Form* f) { diversos_passos(f, 3); }},
                {QStringLiteral("passo 4 data"), [](ui::Form* f) { diversos_passos(f, 4); }},
                {QStringLiteral("passo 5 aviso"), [](ui::Form* f) { diversos_passos(f, 5); }},
            });

const bool kEstadosEventoEdicao = test::registra_estados(
    "fEdit", {
                 {QStringLiteral("passo 2 tipo"), [](ui::Form* f) { diversos_passos(f, 2); }},
                 {QStringLiteral("passo 4 data"), [](ui::Form* f) { diversos_passos(f, 4); }},
             });

const bool kEstadosContatos = test::registra_estados(
    "Frm_Contatos", {
                        {QStringLiteral("inclusão"), [](ui::Form* f) { ui::botao_barra(diversos_janela<office::Frm_Contatos>(f)->tlb, 1)->trigger(); }},
                        {QStringLiteral("filtro"), [](ui::Form* f) { ui::botao_barra(diversos_janela<office::Frm_Contatos>(f)->tlb, 4)->trigger(); }},
                    });

const bool kEstadosMensageiro = test::registra_estados(
    "Mensageiro", {
                      {QStringLiteral("nova mensagem"), [](ui::Form* f) { diversos_janela<office::Mensageiro>(f)->mnnovo->trigger(); }},
                  });

const bool kEstadosMapas = test::registra_estados(
    "frmmaps", {
                   {QStringLiteral("opções do mapa"), [](ui::Form* f) { diversos_janela<office::frmmaps>(f)->asImageCommand6->setFocus(); }},
               });

} // namespace
