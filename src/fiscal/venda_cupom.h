#pragma once
// What the fiscal coupon window (frmimprimircupom) reads of the counter sale
// it prints, and the sale it opens on. Both counter-sale windows (the
// detailed and the express one) implement VendaCupom over their own controls
// and open the coupon window modally on it:
//
//     const bool com_cupom = fiscal::frmimprimircupom::abre({this, forma_pagamento_cupom, frase_cupom})
//                            == QLatin1String("SIM");
#include <QString>
#include <QVariant>
#include <vector>

namespace orv::fiscal {

// One item row of the sale, as its work table holds it (each may be null).
struct LinhaCupom {
    QVariant produto;     // PRODUTO
    QVariant descricao;   // DESCRICAO
    QVariant qtde;        // QTDE
    QVariant preco;       // PRECO
};

class VendaCupom {
public:
    virtual ~VendaCupom() = default;
    // The current sale's item rows, read again (the window's data control
    // refreshed), in the order of its query.
    virtual std::vector<LinhaCupom> linhas_cupom() = 0;
    // The texts of the discount amount (txtdescontoreal), the subtotal
    // (txtsubtotal), the amount handed over (txtpago).
    virtual QString desconto_cupom() const = 0;
    virtual QString subtotal_cupom() const = 0;
    virtual QString pago_cupom() const = 0;
    // Whether "Dinheiro (F1)" (optdinheiro) is selected.
    virtual bool pago_em_dinheiro() const = 0;
};

struct CupomVenda {
    VendaCupom* venda = nullptr;   // the counter window whose sale is printed (not owned)
    QString forma_pagamento;       // forma_pagamento_cupom: "Cheque", "Boleto", "Cartão", "Outros", "Dinheiro"
    QString frase;                 // frase_cupom: the coupon's closing text
};

} // namespace orv::fiscal
