#pragma once
// The document types register `Frm_Cad_Documento` ("Cadastro de
// Documentos"): the types' names (registered once, never renamed) and
// their card flag; a type that accounts hold is not deleted.
#include "registers/frm_cadastro_base.h"
#include "core/janela_fwd.h"

class QCheckBox;

namespace orv::finance {

class Frm_Cad_Documento : public registers::FrmCadastroBase {
    Q_OBJECT
public:
    Frm_Cad_Documento();

    ui::FlatTextBox* txtDocumento;
    QCheckBox* Check1;   // "Cartão"

    void alterar() override;

protected:
    void limpa_campos() override;
    void mostra_campos(const db::Recordset& rs) override;
    QWidget* primeiro_campo() const override;
    bool confere_campos() override;
    std::optional<qint64> grava_novo() override;
    bool grava_alteracao(qint64 id) override;
    void exclui_registro(qint64 id) override;
    void carrega_listas() override;
    void aplica_estado(EstadoTela e) override;
    void guarda_mostrados() override;
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    bool m_cartao_mostrado = false;
};

} // namespace orv::finance
