#pragma once
// The ICMS rates register `Frm_Cad_icms` ("Cadastro de Aliquotas"), opened
// modally by the preferences window: one row per state with its ICMS rate
// and base reduction. A reduced register: no grid object or layouts, the
// eight-button toolbar, no focus moves, and "Sair" closes from every state.
// A new row needs its state and is refused when the state exists; a changed
// row is written as it comes.
#include "registers/frm_cadastro_base.h"
#include "registers/regras/aliquota_icms.h"

class QLineEdit;

namespace orv::registers {

class Frm_Cad_icms : public FrmCadastroBase {
    Q_OBJECT
public:
    Frm_Cad_icms();

    QLineEdit* txtsigla;     // the state's abbreviation, two characters
    QLineEdit* txticms;      // the rate, "0,00"
    QLineEdit* txtreducao;   // the base reduction, "0,00"

protected:
    void limpa_campos() override;
    void mostra_campos(const db::Recordset& rs) override;
    QWidget* primeiro_campo() const override;
    bool confere_campos() override;
    std::optional<qint64> grava_novo() override;
    bool grava_alteracao(qint64 id) override;
    void exclui_registro(qint64 id) override;
    void carrega_listas() override;
    void guarda_mostrados() override { m_mostrada = aliquota_dos_campos(); }
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    AliquotaIcms aliquota_dos_campos() const;
    AliquotaIcms m_mostrada;
};

} // namespace orv::registers
