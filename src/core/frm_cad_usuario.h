#pragma once
// The user register: the list of users and a data frame in which one user is
// created or edited with login name, password, the administrator flag and
// the forty rights. Saving a new user creates the row and the user's nine
// work tables in one transaction; deleting a user drops them with the row.
// The user SUPERVISOR and the user who is logged in cannot be deleted.
#include <QList>
#include <QString>
#include "core/regras/usuarios.h"
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QToolBar;

namespace orv::core {

class TDBGrid;
class clsTDBGrid;

class Frm_Cad_usuario : public ui::Form {
    Q_OBJECT
public:
    Frm_Cad_usuario();
    ~Frm_Cad_usuario() override;

    // Toolbar button numbers (separators count, as 6, 8 and 12).
    enum Botao {
        BtIncluir = 1, BtAlterar = 2, BtGravar = 3, BtExcluir = 4, BtCancelar = 5, BtRelatorio = 7,
        BtSalvarLayout = 9, BtCarregarLayout = 10, BtLayoutPadrao = 11, BtSair = 13
    };

    QToolBar* tlb;
    QFrame* FrameGrid;
    TDBGrid* TDBGrid1;
    QFrame* FrameInclusao;
    QLabel* lblusuario;
    ui::FlatTextBox* txtusuario;
    QLabel* lblsenha;
    ui::FlatTextBox* txtsenha;
    QCheckBox* chqadministrador;
    db::RecordsetModel* Adodc;

    // The right box of a right column (nullptr for an unknown one).
    QCheckBox* caixa(const QString& coluna) const;
    QAction* botao(int indice) const;
    QString modo() const { return m_modo; }

    void Form_Load() override;
    // A user being added or altered with something typed since it was taken up.
    bool trabalho_por_gravar() override;
    void tlb_ButtonClick(int indice);

    void incluir();
    void alterar();
    void gravar();
    void excluir();
    void cancelar();
    void relatorio();
    void sair();

    // The login name as the register stores it: trimmed, without blanks,
    // "-", ".", "&" or "*", and with nothing but letters, digits and
    // underscores left.
    static QString limpa_nome(const QString& nome);
    // The list's query: every column of USUARIO but SENHA, in name order.
    static QString fonte_lista();

private:
    void modo_navegacao();
    void modo_edicao();
    void reposiciona(const QVariant& cod);
    QVariant codigo_atual() const;
    void txtusuario_KeyPress(int& tecla);
    // The user as the data frame holds it.
    DadosUsuario dados_dos_campos() const;
    // The field of a column of USUARIO (nullptr when none shows it).
    QWidget* campo_da_coluna(const QString& coluna) const;

    QString m_modo;
    clsTDBGrid* m_grade = nullptr;
    QList<QCheckBox*> m_caixas;   // in the order of direitos_usuario()
    // The row taken up by "Alterar" as the list read it and the frame as it
    // showed it: a save writes only what the user changed.
    db::LinhaLida m_lida;
    DadosUsuario m_mostrado;
};

} // namespace orv::core
