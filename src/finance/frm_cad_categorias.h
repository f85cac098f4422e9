#pragma once
// The categories register `Frm_Cad_Categorias` ("Cadastro de Categorias"):
// pairs of a category and a subcategory with their kind (payables "P",
// receivables "R" or both "A"); a pair is registered once, and a pair that
// accounts hold is not deleted.
#include "finance/regras/categorias.h"
#include "registers/frm_cadastro_base.h"
#include "core/janela_fwd.h"

class QFrame;
class QRadioButton;

namespace orv::finance {

class Frm_Cad_Categorias : public registers::FrmCadastroBase {
    Q_OBJECT
public:
    Frm_Cad_Categorias();

    ui::FlatCombo* txtCategoria;
    ui::FlatTextBox* TxtSubCategoria;
    ui::FlatTextBox* TxtDescricao;
    QFrame* FrameTipo;
    QRadioButton* optreceber;
    QRadioButton* optpagar;
    QRadioButton* optambos;

protected:
    void limpa_campos() override;
    void mostra_campos(const db::Recordset& rs) override;
    QWidget* primeiro_campo() const override;
    bool confere_campos() override;
    std::optional<qint64> grava_novo() override;
    bool grava_alteracao(qint64 id) override;
    void exclui_registro(qint64 id) override;
    void antes_de_incluir() override;
    void antes_de_alterar() override;
    void depois_de_gravar(bool novo) override;

    void guarda_mostrados() override { m_mostrada = categoria_dos_campos(); }
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    void preenche_categorias();
    void avisa_duplicada(QWidget* foco);
    Categoria categoria_dos_campos() const;
    Categoria m_mostrada;
};

} // namespace orv::finance
