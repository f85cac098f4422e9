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
// The rows are written by the owner of `companhia`
// (registers/regras/companhias.h); the window converts its fields.
#include <QHash>
#include <QString>
#include <functional>
#include "platform/ui/form.h"
#include "registers/regras/companhias.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QRadioButton;
class QTabBar;
class QToolBar;
class QWidget;

namespace orv::db {
class RecordsetModel;
}
namespace orv::ui {
class FlatButton;
class FlatCombo;
class FlatFrame;
class FlatMemo;
class FlatTextBox;
class MaskEdBox;
}
namespace orv::core {
class TDBGrid;
class clsTDBGrid;
}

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

// The document box's masks. The CNPJ's first twelve places take letters
// (typed in upper case) as well as digits; a CPF takes digits only.
inline constexpr const char* kMascaraCpf = "###.###.###-##";
inline constexpr const char* kMascaraCnpj = ">AA.AAA.AAA/AAAA-##";

class Frm_Cad_Companhias : public ui::Form {
    Q_OBJECT
public:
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
    QToolBar* tlb;
    QFrame* asFlatFrame9;
    ui::FlatTextBox* Text1;
    ui::FlatButton* asFlatCommand4;
    QLabel* Lfiltro;
    QFrame* FrameGrid;
    core::TDBGrid* TDBGrid1;
    db::RecordsetModel* Adodc;

    QFrame* FrameInclusao;
    ui::FlatTextBox *TXTCODIGO, *TXTNOME, *txtie, *TxtIm, *txtsuframa;
    QLabel *LblNome, *LblCnpj, *Lblie, *lblim;
    QRadioButton *OptFisica, *OptJuridica;
    ui::MaskEdBox* txtcnpj;
    ui::FlatCombo *CmbRegiao, *cmbsegmento, *cmbvendedor;
    QLineEdit* TxtLimite;
    QCheckBox *ChkCliente, *ChkFornecedor, *ChkOrigem, *chqsubst;
    ui::MaskEdBox *MaskEdBox1, *MskCompra;
    ui::FlatMemo* TxtObs;
    QLineEdit *txtiva, *ticmsst;

    QTabBar* TabStrip1;
    BlocoEndereco blocos[3];
    QLineEdit* txt_cod_mun;
    ui::FlatButton* asFlatCommand13;
    ui::FlatTextBox *txt_ddi, *txt_pais, *tbacen;

    ui::FlatFrame* FrameFiltro;
    ui::FlatCombo *FtxtCodigo, *Ftxtrazao, *Fcmbregiao, *FcmbSegmento, *FCmbTipo2, *fcmbtipo, *fcmbbairro,
        *fcmbcidade, *fcmbestado;
    ui::FlatButton *btfil, *btfilvolta;

    ui::FlatFrame* asFlatFrame13;
    QCheckBox* Check_st_alt;
    QLineEdit *txt_alt_iva, *txt_alt_icms;
    ui::FlatButton *asImageCommand7, *asImageCommand5;

    ui::FlatFrame* asFlatFrame3;
    QCheckBox *Check1, *Check2, *Check3;
    ui::FlatButton *asImageCommand3, *asImageCommand4;

    QMenuBar* SSS;
    QAction *mnincluir, *mnconcluir, *mnalterar, *mnimprimir, *mnemail, *mnvoltar;

    QAction* botao(int indice) const;
    // "I" while a new company is typed, "A" while one is altered.
    QString modo_cadastro() const { return m_modo; }
    // The list's query as it stands (order, filter or search in force).
    ConsultaCompanhias consulta_lista() const;

    // ---------------------------------------------------------- handlers
    void Form_Load() override;
    void Form_Activate() override;
    void tlb_ButtonClick(int indice);
    void TabStrip1_Click(int aba);           // 0 main, 1 delivery, 2 billing
    void opcao_pessoa(bool clique_juridica);
    void TDBGrid1_RowColChange();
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

private:
    void incluir();
    void alterar();
    void gravar();
    void excluir();
    void retornar();
    void filtrar();
    void relatorio();
    void sair();
    void modo_edicao();
    void limpa_tudo();
    void recarrega_lista();
    void define_lista(const ConsultaCompanhias& q);
    bool lista_vazia() const;
    std::optional<qint64> cod_atual() const;
    void reposiciona(qint64 cod);
    bool le_campos(Companhia& d, int& passo);
    void mostra_bloco(BlocoEndereco& b, const EnderecoCompanhia& e);
    void comportamento(QWidget* campo, bool numerico);
    QLabel* rotulo(const char* nome, const QString& legenda, std::function<void()> acao);
    void disca(int bloco, ui::FlatTextBox* fone, const QString& descricao);
    void abre_site(const QString& site);
    void envia_email(const QString& email);
    void abre_mapa_principal();
    void escolhe_data(ui::MaskEdBox* campo);

    QString m_modo;
    QString m_codigo_carregado;
    std::optional<qint64> m_cod_carregado;
    core::clsTDBGrid* m_grade = nullptr;
    class RotulosLink* m_links = nullptr;
};

} // namespace orv::registers
