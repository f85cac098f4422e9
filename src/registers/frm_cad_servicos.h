#pragma once
// The services register `Frm_Cad_servicos` ("Cadastro de Serviços"): each
// service with its code, description, service-list code, ISS rate, price
// and cost. A code that another service holds is refused on adding and on
// altering; a service that a bill of materials, order, quotation or invoice
// names is not deleted. The menu asks the user's right "SERVICO" first.
#include "registers/frm_cadastro_base.h"
#include "registers/regras/servicos.h"
#include "core/janela_fwd.h"

class QLineEdit;

namespace orv::registers {

struct Servico;

class Frm_Cad_servicos : public FrmCadastroBase {
    Q_OBJECT
public:
    Frm_Cad_servicos();

    ui::FlatTextBox* TXTCDSERVICO;
    ui::FlatTextBox* txtdescRicao;
    ui::FlatTextBox* txt_lcservico;
    QLineEdit* txtiss;
    QLineEdit* txtValor;
    QLineEdit* txtcusto;

protected:
    void limpa_campos() override;
    void mostra_campos(const db::Recordset& rs) override;
    QWidget* primeiro_campo() const override;
    bool confere_campos() override;
    std::optional<qint64> grava_novo() override;
    bool grava_alteracao(qint64 id) override;
    void exclui_registro(qint64 id) override;

    void guarda_mostrados() override { m_mostrado = le_campos(); }
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    Servico le_campos() const;
    Servico m_mostrado;
    bool trata_gravacao(int situacao);
};

} // namespace orv::registers
