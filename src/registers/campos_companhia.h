#pragma once
// How the company windows (the register and the company picker) read a
// company's person type, documents and address blocks from their controls.
#include <QString>
#include "registers/regras/companhias.h"
#include "core/janela_fwd.h"

namespace orv::registers {

// The document box's masks. The CNPJ's first twelve places take letters
// (typed in upper case) as well as digits; a CPF takes digits only.
inline constexpr const char* kMascaraCpf = "###.###.###-##";
inline constexpr const char* kMascaraCnpj = ">AA.AAA.AAA/AAAA-##";

// Empties a masked box, keeping its mask.
void esvazia_mascara(ui::MaskEdBox* caixa);

// The document box on leaving: campotext without the focus flag, then,
// unless the box is blank (empty or only the mask's places), the CPF
// (`cpf`) or CNPJ check; a document that fails it gives "CPF invalido" or
// "CNPJ invalido" and the box is emptied.
void confere_documento(ui::MaskEdBox* caixa, bool cpf);

// The person type and its documents: física ("1") keeps the document box as
// the CPF and the inscription box as the RG; jurídica ("2") keeps them as
// the CNPJ and the I.E, with the municipal inscription.
inline void le_documentos(Companhia& d, bool fisica, const QString& documento, const QString& inscricao,
                          const QString& municipal) {
    if (fisica) {
        d.pessoa = QStringLiteral("1");
        d.cpf = documento;
        d.rg = inscricao;
    } else {
        d.pessoa = QStringLiteral("2");
        d.cnpj = documento;
        d.ie = inscricao;
        d.im = municipal;
    }
}

// One address block's fields; a block without a number or a Skype box
// leaves those empty.
template <class Bloco>
EnderecoCompanhia le_endereco(const Bloco& b) {
    EnderecoCompanhia e;
    e.cep = b.cep->text();
    e.endereco = b.endereco->text();
    if constexpr (requires { b.numero; }) e.numero = b.numero->text();
    e.bairro = b.bairro->text();
    e.cidade = b.cidade->text();
    e.estado = b.estado->text();
    e.contato = b.contato->text();
    e.cargo = b.cargo->text();
    e.ddd = b.ddd->text();
    e.fone1 = b.fone1->text();
    e.fone2 = b.fone2->text();
    e.fax = b.fax->text();
    e.email = b.email->text();
    e.site = b.site->text();
    if constexpr (requires { b.skype; }) e.skype = b.skype->text();
    return e;
}

} // namespace orv::registers
