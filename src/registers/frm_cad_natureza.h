#pragma once
// The operation natures register `Frm_Cad_natureza` ("Cadastro de
// Naturezas"): each nature with its CFOP; a new nature whose CFOP is already
// registered is refused. After a new nature is saved the list stands on it.
#include "registers/frm_cadastro_base.h"
#include "registers/regras/natureza.h"
#include "core/janela_fwd.h"

namespace orv::registers {

class Frm_Cad_natureza : public FrmCadastroBase {
    Q_OBJECT
public:
    Frm_Cad_natureza();

    ui::FlatTextBox* cdCodigo;       // CFOP (first field)
    ui::FlatTextBox* txtdescRicao;   // the description

protected:
    void limpa_campos() override;
    void mostra_campos(const db::Recordset& rs) override;
    QWidget* primeiro_campo() const override;
    bool confere_campos() override;
    std::optional<qint64> grava_novo() override;
    bool grava_alteracao(qint64 id) override;
    void exclui_registro(qint64 id) override;
    void guarda_mostrados() override { m_mostrada = natureza_dos_campos(); }
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    Natureza natureza_dos_campos() const;
    Natureza m_mostrada;
};

} // namespace orv::registers
