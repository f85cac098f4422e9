#pragma once
// The company register "Cadastro de Companhias": customers, suppliers and
// origins, persons and legal entities, with their main, delivery and billing
// addresses. A list of every company and a data frame in which one company
// is added or altered; a toolbar (add, alter, save, delete, return, filter,
// report, mailing, grid layouts, bulk tax settings, exit); the quick search
// and its sort button; the filter panel, the bulk tax panel and the mailing
// panel; postal-code and municipality-code lookups; captions that dial,
// mail, open the site or the map, or pick a date.
//
// The window stands on the wide register frame (frm_cadastro_lista.h) and
// is laid out in frm_cad_companhias.ui; its data frame's fields are read
// and shown in frm_cad_companhias_campos.cpp. The rows are written by the
// owner of `companhia` (registers/regras/companhias.h); the window converts
// its fields.
#include <QHash>
#include <QString>
#include <functional>
#include "registers/campos_companhia.h"
#include "registers/frm_cadastro_lista.h"
#include "registers/regras/companhias.h"
#include "ui_frm_cad_companhias.h"

class QMenuBar;
class QTabBar;

namespace orv::registers {

// The fields of one address block of the window.
struct BlocoEndereco {
    ui::FlatFrame* frame = nullptr;
    QLineEdit* cep = nullptr;
    ui::FlatButton* botao_cep = nullptr;
    ui::FlatTextBox *endereco = nullptr, *numero = nullptr;
    ui::FlatCombo *bairro = nullptr, *cidade = nullptr, *estado = nullptr;
    ui::FlatTextBox *contato = nullptr, *cargo = nullptr, *ddd = nullptr, *fone1 = nullptr, *fone2 = nullptr,
                    *fax = nullptr, *email = nullptr, *site = nullptr, *skype = nullptr;
};

// The controls are the form's: the list `FrameGrid` (`TDBGrid1`, count
// `Lfiltro`, handed to the frame), the quick search `asFlatFrame9`, the data
// frame `FrameInclusao` with the tabs `TabStrip1` over the three address
// blocks, the filter panel `FrameFiltro`, the bulk tax panel `asFlatFrame13`
// and the mailing panel `asFlatFrame3`.
class Frm_Cad_Companhias : public FrmCadastroLista, public Ui::FrmCadCompanhias {
    Q_OBJECT
public:
    using FrmCadastroLista::FrameGrid;
    using FrmCadastroLista::Lfiltro;
    using FrmCadastroLista::TDBGrid1;

    Frm_Cad_Companhias();
    ~Frm_Cad_Companhias() override;

    // Toolbar positions (separators count: 6, 10, 14 and 16).
    enum Botao {
        BtIncluir = 1, BtAlterar = 2, BtGravar = 3, BtExcluir = 4, BtRetornar = 5, BtFiltrar = 7,
        BtRelatorio = 8, BtMalaDireta = 9, BtSalvarLayout = 11, BtCarregarLayout = 12, BtLayoutPadrao = 13,
        BtImpostos = 15, BtSair = 17
    };
    enum Bloco { Principal = 0, Entrega = 1, Cobranca = 2 };

    // ---------------------------------------------------------- controls
    // The address blocks' fields, by block (Principal, Entrega, Cobranca).
    BlocoEndereco blocos[3];

    QMenuBar* SSS;
    QAction *mnincluir, *mnconcluir, *mnalterar, *mnimprimir, *mnemail, *mnvoltar;

    // "I" while a new company is typed, "A" while one is altered.
    QString modo_cadastro() const { return m_modo; }
    // The list's query as it stands (order, filter or search in force).
    ConsultaCompanhias consulta_lista() const;

    // ---------------------------------------------------------- handlers
    void Form_Load() override;
    void Form_Activate() override;
    void TabStrip1_Click(int aba);           // 0 main, 1 delivery, 2 billing
    void opcao_pessoa(bool clique_juridica);
    void COMBOSEND();

    void txtcnpj_LostFocus();
    void cep_LostFocus(int bloco);
    void municipio_LostFocus(QWidget* campo);
    void data_LostFocus(ui::MaskEdBox* campo);
    void localiza_endereco(int bloco);       // asFlatCommand1, 2 and 3
    void localiza_municipio();               // asFlatCommand13
    void Text1_Enter();
    void asFlatCommand4_Click();
    void btfil_Click();
    void btfilvolta_Click();
    void asImageCommand7_Click();
    void asImageCommand5_Click();
    void asImageCommand3_Click();
    void asImageCommand4_Click();
    void mnvoltar_Click();
    // A click on a caption that acts as a link ("Label13", "Label9", ...);
    // false for a label without action.
    bool rotulo_Click(const QString& nome);

    // The window's procedures on the data frame.
    void limpa_companhia();
    void mostra_companhia();
    void botoes_companhia(const QString& modo);

protected:
    void incluir() override;
    void alterar() override;
    void gravar() override;
    void excluir() override;
    void retornar() override;
    void filtrar() override;
    void relatorio() override;
    QWidget* campo_da_coluna(const QString& coluna) const override;
    void sair() override;
    void botao_proprio(int indice) override;
    void limpa_registro() override { limpa_companhia(); }
    void mostra_registro() override { mostra_companhia(); }

private:
    // The title of the messages this window shows under a fixed caption.
    static QString titulo_fixo() { return QStringLiteral("Orvaltado"); }
    void monta_tela();
    void liga_menu();
    void liga_rotulos();
    void liga_paineis();
    void liga_campos();
    void modo_edicao();
    void habilita_dados(bool editando);
    void limpa_tudo();
    void carrega_listas_edicao();
    void define_lista(const ConsultaCompanhias& q) { FrmCadastroLista::define_lista(q.sql, q.params); }
    bool le_campos(Companhia& d, int& passo);
    void mostra_bloco(BlocoEndereco& b, const EnderecoCompanhia& e);
    void comportamento(QWidget* campo, bool numerico);
    // A caption of the form acting as a link that runs `acao`.
    void liga_rotulo(QLabel* rotulo, std::function<void()> acao);
    void disca(int bloco, ui::FlatTextBox* fone, const QString& descricao);
    void abre_site(const QString& site);
    void envia_email(const QString& email);
    void abre_mapa_principal();
    void escolhe_data(ui::MaskEdBox* campo);

    QString m_modo;
    std::optional<qint64> m_cod_carregado;
    // The row as read when altering began and the form as shown then: what a
    // save compares with (only what the user changed is written).
    std::optional<CompanhiaLida> m_lida;
    class RotulosLink* m_links = nullptr;
};

} // namespace orv::registers
