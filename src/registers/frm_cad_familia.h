#pragma once
// The product families register `Frm_Cad_familia` ("Cadastro de Família"):
// pairs of a family and a subfamily; the family is picked from the
// registered ones or typed anew, and a pair already registered is refused.
#include "registers/frm_cadastro_base.h"
#include "registers/regras/familias.h"
#include "core/janela_fwd.h"

namespace orv::registers {

class Frm_Cad_familia : public FrmCadastroBase {
    Q_OBJECT
public:
    Frm_Cad_familia();

    ui::FlatCombo* TXTCDfamiliaICO;   // the family (first field)
    ui::FlatTextBox* txtdescRicao;    // the subfamily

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
    void guarda_mostrados() override { m_mostrada = familia_dos_campos(); }
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    void preenche_familias();
    Familia familia_dos_campos() const;
    Familia m_mostrada;
};

} // namespace orv::registers
