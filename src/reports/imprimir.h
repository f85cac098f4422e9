#pragma once
#include <exception>
// The report manager: lists the layouts registered for the caller's screen
// key, prints (preview, printer, PDF), designs, creates, copies and deletes
// layouts, and e-mails a report as a PDF file.
#include "core/impressao.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolBar;
class QAction;

namespace orv::reports {

class Imprimir : public ui::Form {
    Q_OBJECT
public:
    explicit Imprimir(const core::PedidoRelatorio& pedido);

    // Opens the report manager on `pedido`, modally (registered as its
    // opening on core::PedidoRelatorio, for core::imprime).
    static int abre(const core::PedidoRelatorio& pedido);
    // Loads it on `pedido` without showing it; nullptr when it unloaded
    // itself while loading.
    static Imprimir* carrega(const core::PedidoRelatorio& pedido);

    // The request it was opened on (the layout chosen goes into `arquivo`).
    const core::PedidoRelatorio& pedido() const { return m_pedido; }

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // The list of layouts (the data control and its grid).
    db::RecordsetModel* Adodc1;
    QTableView* TDBGrid1;

    QPushButton* cmdConfirmar;       // "Imprimir"
    QPushButton* Editar;             // "Alterar"
    QPushButton* asImageCommand3;    // "Enviar Email"
    QPushButton* cmdVoltar;          // "Voltar"
    QToolBar* Toolbar1;              // Incluir, Excluir, |, Copiar, Sair
    QAction* mnnovo;                 // F2
    QAction* mncopiar;               // F3
    QAction* Mnalterar;              // F4
    QAction* MnImprimir;             // F5
    QAction* mnvoltar;               // F12

    // "Novo Relatório"
    QGroupBox* FrameNovo;
    QLineEdit* TXTNOME;
    QLineEdit* txtdescRicao;
    QPushButton* chameleonButton1;   // "Confirmar"
    QPushButton* chameleonButton2;   // "Voltar"

    // "Cópia de Relatório"
    QGroupBox* FrameCopia;
    QComboBox* txtorigem;
    QLineEdit* txtcnome;
    QLineEdit* txtcdescricao;
    QPushButton* asImageCommand2;    // "Confirmar"
    QPushButton* asImageCommand1;    // "Voltar"

    // The e-mail frame.
    QGroupBox* asFlatFrame5;
    ui::FlatCombo* cmbcliente;   // the companies' codes by what is typed
    QComboBox* cmbemail;
    QPushButton* Command1;           // "Adicionar"
    QPushButton* Command2;           // "Deletar"
    QListWidget* List1;
    QPushButton* asImageCommand7;    // "Enviar Email"
    QPushButton* asImageCommand6;    // "Voltar"

    // Handlers.
    void cmdConfirmar_Click();
    void Editar_Click();
    void asImageCommand3_Click();
    void cmdVoltar_Click();
    // Toolbar positions; 4 is a place that holds no button.
    enum Botao { BtIncluir = 1, BtExcluir = 2, BtCopiar = 3, BtSair = 5 };
    void Toolbar1_ButtonClick(int index);
    void chameleonButton1_Click();
    void chameleonButton2_Click();
    void asImageCommand2_Click();
    void asImageCommand1_Click();
    void cmbcliente_LostFocus();
    void Command1_Click();
    void Command2_Click();
    void asImageCommand7_Click();
    void asImageCommand6_Click();

    // The layout on the current row ("" when the list is empty).
    QString nomeAtual() const;
    // Re-queries the list; the first layout becomes the current one.
    void atualizaLista();
    // Makes a row of the list the current one.
    void selecionaLinha(int row);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void monta_lista();
    void monta_novo();
    void monta_copia();
    void monta_email();
    void monta_botoes();
    void monta_atalhos();
    void novoRelatorio();
    void excluiRelatorio();
    void copiaRelatorio();
    bool nomeExiste(const QString& nome);
    bool confereNomeArquivo(const QString& nome);
    // A new layout's name and description: both given, the name usable as a file name.
    bool confereNomeDescricao(const QString& nome, const QString& desc);
    void avisaNomeRepetido(const QString& nome);
    // The chosen layout's file, its data loaded for the engine; throws when none is chosen.
    QString preparaRelatorioAtual();
    void mensagem(const QString& texto);
    // A caught error in the box of mensagem, through core::reporta_erro.
    void erro(const std::exception& e);
    int linhaAtual() const;
    QVariant valorAtual(const QString& coluna) const;

    core::PedidoRelatorio m_pedido;
    QString m_listaClientes;   // "Sim" once cmbcliente is filled in this visit
};

} // namespace orv::reports
