#pragma once
// Mensageiro: the internal messenger. Folders of MSNINT in a tree, the
// folder's messages in a grid, the message under the cursor in the panel;
// read mode (reply frame) and compose mode (compose frame); sending to one,
// several or all users, reply, mark read, delete, print; the main window's
// message poll is off while it is open.
#include <QString>
#include "office/regras/mensagens.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "ui_mensageiro.h"
#include "core/janela_fwd.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

namespace orv::office {

class Mensageiro : public ui::Form, public Ui::FormMensageiro {
    Q_OBJECT
public:
    Mensageiro();
    ~Mensageiro() override;

    QMenuBar* barra;
    QMenu* mnarquivo;
    QAction* mnnovo;        // F2
    QAction* mnexcluir;
    QAction* mnimprimir;    // F6
    QAction* mnconfirmar;   // F4 "Confirmar Leitura"
    QAction* mnatualizar;   // F5
    QAction* mnvoltar;      // F12
    QToolBar* tlb;          // 13 buttons, separators counted
    db::RecordsetModel* Adodc;
    // The form's controls keep their names: the folder tree TreeView1, the
    // list (lmensagem, TDBGrid1) and the message panel: TXTDE, txtPara with
    // Command1 (add the recipient) and Command2 (remove the selected name),
    // LPARA, txtAssunto, txtprioridade, Label2_1 ("Data:") and ldata, memo,
    // llido, Option1 ("Tipo Fonte") and Option2 ("Fonte Tipo"), the reply
    // frame asFlatFrame7 (bresponder) and the compose frame asFlatFrame6
    // (bretornar "Voltar", benviar "Enviar").

    QString pode_carregar = QStringLiteral("Sim");

    void Form_Load() override;
    // A message being written with something typed since it was begun.
    bool trabalho_por_gravar() override;
    void Form_Unload() override;

    // Toolbar positions (separators count); "Responder" and "Filtar" are
    // not in use.
    enum Botao {
        BtIncluir = 1, BtExcluir = 2, BtRelatorio = 3, BtLido = 4, BtAtualizar = 5, BtResponder = 6, BtFiltrar = 7,
        BtSalvarLayout = 9, BtCarregarLayout = 10, BtLayoutPadrao = 11, BtSair = 13
    };

    // The toolbar button at `indice` (separators count) and its click.
    QAction* botao(int indice) const;
    void tlb_ButtonClick(int indice);
    // A click on the folder `chave`.
    void TreeView1_NodeClick(const QString& chave);
    // The grid's current row moved.
    void TDBGrid1_RowColChange();
    void carregar();
    void limpar();
    void novo();
    void excluir();
    void imprimir();
    void marca_lido();
    void atualizar();
    void bresponder_Click();
    void bretornar_Click();
    void benviar_Click();
    void Command1_Click();
    void Command2_Click();
    void llido_Click();
    void Option1_Click();
    void Option2_Click();

    // Whether the list stands on a row.
    bool tem_linha_atual() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void monta_barras();
    void modo_composicao();
    void mostra_lido(bool lido);
    void le_pasta();

    db::Connection m_msn;
    PastaMensagens m_pasta;
    core::clsTDBGrid* m_grade = nullptr;
};

} // namespace orv::office
