#pragma once
// The data of a sale invoice built from its sales order for the NF-e file:
// the invoice work table `supervisor_nota` (the one shared table holding the
// invoice built last, one row per order line), the invoice columns of the
// order lines and the invoice register `notas` with its lines `DET_NOTA`. No window, no message, no commit of its own:
// it writes inside the caller's transaction (a savepoint when there is one).
#include <QString>
#include "platform/db/connection.h"
#include "notas/regras/dados_nota.h"
#include "sales/regras/nota_venda.h"

namespace orv::sales {

// The invoice window's values as they stand when the NF-e is asked for.
struct EntradaDadosNota {
    DadosNotaVenda venda;          // order number, invoice number and the invoice fields
    QString peso_liquido, peso_bruto;   // texts; one that is not a number counts as 0
    double desconto_cofins = 0, desconto_pis = 0, desconto_suframa = 0;
    QString companhia;             // the customer code box, as shown
    QString servicos;              // the services total box
    QString data_emissao;          // the invoice date box (dd/mm/yyyy)
    QString adicionais_fisco, adicionais_contribuinte;
    // Amounts the window keeps: ICMS substitution base and value, freight
    // with its ICMS rate and value, and the freight's share per item.
    double base_substituicao = 0, icms_substituicao = 0;
    double valor_frete = 0, aliquota_icms_frete = 0, valor_icms_frete = 0;
    double frete_por_item = 0, icms_frete_por_item = 0;
    int origem_mercadoria = 0;     // 0 national, 1 and 2 foreign
    QString finalidade = QStringLiteral("1");      // "1" normal, "2" complementary, "3" adjustment
    QString forma_emissao = QStringLiteral("1");   // "1" normal, "2" contingency
};

struct ResultadoDadosNota {
    notas::ParadaDadosNota parada = notas::ParadaDadosNota::Nenhuma;
    QString email_destinatario;    // the customer's e-mail ("" when none)
    QString fone_emitente;         // the issuer's phone of the preferences
    int linhas_nota = 0;           // work-table rows written
    qint64 idnota = 0;             // the register header written
    int linhas_venda = 0;          // order lines given the invoice columns
    int linhas_registro = 0;       // DET_NOTA rows written
    qint64 nota_livre = 0;         // NumeroUsado: the next free invoice number
};

// Builds the invoice data of order `e.venda.pedido` in one transaction:
// stops (nothing written) when the order has no line, its customer is not
// registered or the invoice number is taken by another document
// (notas::numero_nota_ocupado; the counter itself is the NF-e command's);
// otherwise replaces the rows of `supervisor_nota` with one row
// per order line that is not cancelled (texts cut to their column's width),
// writes the invoice columns into every order line,
// then the register header of invoice number and customer (kept and updated
// when it exists, appended otherwise) and replaces its lines with the order
// lines that are not cancelled. An invoice number that is not a number or a
// total field that is not a number throws std::invalid_argument; database
// failures throw db::Error; either way nothing is left written.
ResultadoDadosNota carrega_dados_nota(db::Connection& c, const EntradaDadosNota& e);

// The invoice-wide columns the sale's print and NF-e rows share: nature,
// invoice number `nota`, CFOP, company box, the carrier with its plate, the
// installments, the tax totals, the freight, insurance and other costs, the
// totals, volumes and weights. An amount box that is not a number throws
// std::invalid_argument naming it; db::Error.
notas::ColunasNota colunas_nota_venda(const db::Connection& c, const EntradaDadosNota& e, qint64 nota);

// The register of invoice `e.venda.nota` for customer `cliente`: the header
// `notas` kept and rewritten when one exists by that number and customer
// (appended otherwise), its `DET_NOTA` lines replaced by the order's lines
// that are not cancelled (the one rule of the print and the NF-e: a
// cancelled line is not invoiced). Inside the caller's transaction when
// there is one. Throws db::Error / std::invalid_argument.
notas::RegistroNota grava_registro_nota(db::Connection& c, const EntradaDadosNota& e, const QString& cliente);

} // namespace orv::sales
