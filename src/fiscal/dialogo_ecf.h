#pragma once
// The base of the small fiscal-printer dialogs: a body over a row with the OK
// button (pressed by Enter) and the cancel button (pressed by Esc, closes the
// dialog at once, sending nothing). The dialog centres itself when it loads
// and its text boxes select their whole text when they get the focus.
#include "fiscal/leitura_fiscal.h"
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QBoxLayout;
class QLineEdit;

namespace orv::fiscal {

class DialogoEcf : public ui::Form {
    Q_OBJECT
public:
    DialogoEcf(const QString& nome, const QString& cancelar_nome, const QString& cancelar_texto);
    void Form_Load() override;

    // Opens the dialog registered as `nome` modally on `leitura` (its
    // caption and variant); answers the modal show's result, -1 when no
    // dialog of that name is registered.
    static int abre(const QString& nome, const LeituraFiscal& leitura);
    // What the dialog was opened on (empty when opened without it).
    const LeituraFiscal& leitura() const { return m_leitura; }

    ui::FlatButton* cmdOK;
    ui::FlatButton* cmdCancelar;   // "&Fechar" (cmdFechar) in the rate dialog

    // The printer's return code of the dialog's last command (0 until one is sent).
    int retorno_fiscal = 0;

protected:
    // The body above the buttons.
    QBoxLayout* corpo() const { return m_corpo; }
    // A text box of the body: selects its text on focus, at most `tamanho` characters.
    QLineEdit* caixa(QLineEdit* c, int tamanho);
    virtual void cmdOK_Click() = 0;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QBoxLayout* m_corpo;
    LeituraFiscal m_leitura;
};

} // namespace orv::fiscal
