#pragma once
// The company picker "Dados Cliente": the modal dialog in which a document
// window chooses its company, registers a new one or completes the one
// shown, and receives its code back (frmorc2::escolhe(entrada)).
//
// A record panel above (the page tree, the identity page and the main,
// delivery and billing address pages, the New / Confirm / Return buttons)
// and the list panel below (the company list with its four search orders,
// the search box, the layout buttons and "Selecionar"). The save goes
// through registers/regras/cadastro_rapido_companhia.h. The record panel's
// fields and "Confirmar" are in frmorc2_cadastro.cpp, the list panel in
// frmorc2_lista.cpp.
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "platform/ui/form.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenuBar;
class QRadioButton;
class QTreeWidget;

namespace orv::db {
class RecordsetModel;
class Recordset;
}
namespace orv::ui {
class FlatButton;
class FlatFrame;
class FlatTextBox;
class MaskEdBox;
}
namespace orv::core {
class TDBGrid;
class clsTDBGrid;
}

namespace orv::registers {

class RotulosLink;
struct Companhia;
struct CompanhiaLida;

// One address block of the picker.
struct BlocoSeletor {
    ui::FlatFrame* frame = nullptr;
    ui::FlatTextBox *cep = nullptr, *endereco = nullptr, *bairro = nullptr, *cidade = nullptr, *estado = nullptr,
                    *contato = nullptr, *cargo = nullptr, *ddd = nullptr, *fone1 = nullptr, *fone2 = nullptr,
                    *fax = nullptr, *email = nullptr, *site = nullptr;
    ui::FlatButton* botao_cep = nullptr;      // "P"
    ui::FlatButton* mapa = nullptr;           // the map picture button
    ui::FlatButton *por_cep = nullptr, *por_endereco = nullptr;
};

class frmorc2 : public ui::Form {
    Q_OBJECT
public:
    explicit frmorc2(const QString& entrada = {});
    ~frmorc2() override;

    // Shows the picker modally, opened on company `entrada` (its code; empty
    // for none); answers the code chosen, empty when none was.
    static QString escolhe(const QString& entrada);
    // The company it opened on.
    const QString& entrada() const { return m_entrada; }
    // Hands `codigo` back to the caller ("Selecionar" and a quick register
    // do it; escolhe answers it).
    void entrega(const QString& codigo);

    enum Bloco { Principal = 0, Entrega = 1, Cobranca = 2 };
    enum Busca { PorRazao = 1, PorCia = 2, PorCnpj = 3, PorCpf = 4 };

    // ---------------------------------------------------------- controls
    QMenuBar* menu;
    QAction *mnnovo, *mnconfirmarcadastro, *mnselecionar, *mnsel, *mnprocurarr, *mnprocuracia, *mnprocuarcnj,
        *mnprocurarcpf, *mnvoltar;

    QFrame* asFlatFrame6;
    QTreeWidget* TreeView1;
    QFrame* asFlatFrame7;                       // page Cadastro
    QRadioButton *OptFisica, *OptJuridica;
    QCheckBox *ChkCliente, *ChkFornecedor, *ChkOrigem;
    ui::FlatTextBox *txtciat, *txtrazaot, *txtie, *TxtIm, *CmbRegiao, *cmbsegmento;
    QLabel *Label1, *Label2, *Label79, *Label80, *Label81;
    ui::MaskEdBox* txtcnpj;
    ui::MaskEdBox *MaskEdBox3, *MaskEdBox4;     // purchase and registration dates
    BlocoSeletor blocos[3];                     // asFlatFrame5, fentrega, fcobranca
    ui::FlatButton *asImageCommand2, *asFlatCommand1, *asFlatCommand2;

    QFrame* asFlatFrame3;
    core::TDBGrid* TDBGrid1;
    db::RecordsetModel* Adodc;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    ui::FlatTextBox* Text1;
    ui::FlatButton *asImageCommand3, *asImageCommand4, *asImageCommand1;

    // ---------------------------------------------------------- handlers
    void Form_Load() override;
    // A new company being typed ("Novo", not yet confirmed).
    bool trabalho_por_gravar() override;
    void Form_Activate() override;
    void TDBGrid1_RowColChange();
    void Text1_Change();
    void opcao_busca(int busca);                // Option1..4 and the menu's search items
    void TreeView1_NodeClick(const QString& chave);
    void asImageCommand1_Click();               // Selecionar
    void asImageCommand2_Click();               // Novo
    void asFlatCommand1_Click();                // Confirmar (save)
    void voltar();                              // every other way out
    void opcao_pessoa();
    void txtcnpj_LostFocus();
    void localiza_endereco(int bloco);          // "P"
    void cep_LostFocus(int bloco);
    void mostra_mapa(int bloco, bool visivel);  // the "Por Cep" / "Por Endereço" pair
    void mapa_Click(int bloco, bool por_cep);
    // A contact label ("Label43", ...); false for a name without action.
    bool rotulo_Click(const QString& nome);
    // The hint of a control, written into the main window's status bar.
    void dica(const QString& texto);

    void limpa_campos();
    // Shows the list's current row and keeps it as the read "Confirmar"
    // compares with.
    void mostra_companhia(const db::Recordset& rs);
    // The field showing a column of `companhia`; nullptr for one the picker
    // does not show.
    QWidget* campo_da_coluna(const QString& coluna) const;

signals:
    void escolheu(const QString& codigo);

private:
    void monta_registro();
    void monta_pagina_cadastro(QWidget* paginas);
    void monta_botoes_registro();
    void liga_campos_cadastro();
    void monta_bloco(int k, QWidget* pagina);
    void monta_lista();
    // The list on the program's connection in its first search order.
    void liga_lista();
    void monta_menu();
    void regra_campo(QWidget* campo, std::function<void()> ao_sair = {});
    void posiciona_codigo(const QString& codigo);
    void posiciona_grade(bool mostra = true);
    bool lista_vazia() const;
    QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, std::function<void()> acao);
    // Each column the picker shows with its field.
    std::vector<std::pair<QString, QWidget*>> campos_por_coluna() const;
    // The company as the fields hold it (code trimmed); a date box that
    // holds no valid date leaves its date unset and clears `datas_validas`.
    Companhia campos_rapidos(bool* datas_validas) const;
    // Shows the page (identity or an address block) holding `campo`.
    void mostra_pagina_de(const QWidget* campo);

    core::clsTDBGrid* m_grade = nullptr;
    bool m_posicionando = false;   // the window itself moves the grid's row
    RotulosLink* m_links = nullptr;
    QString m_entrada;
    // The company shown, as read from the list and as the fields showed it.
    std::unique_ptr<CompanhiaLida> m_lida;
};

} // namespace orv::registers
