#pragma once
// The demo company: a small office-supplies shop in São Paulo with its
// settings, registers, open documents and accounts, so that a newcomer can
// sell, invoice and print at once. Laid down by `orvalta-initdata --demo`
// in a data folder the installer's step has just created; every row goes
// through the owner module of its table, as the windows write it.
#include <QDate>
#include <QString>
#include <QTime>

namespace orv::db {
class Connection;
}

namespace orv::demo {

// What the demo wrote, for the installer's message and the tests.
struct ResumoDemo {
    int companhias = 0, produtos = 0, servicos = 0;
    int pedidos_venda = 0, orcamentos = 0, pedidos_compra = 0;
    int receber = 0, pagar = 0;
};

// Lays the demo company down in the data folder `pasta`, whose databases
// `c` (contas.db) the installer's step has created, in ONE transaction on
// `c`: the settings row (the company's data with its CNPJ, state
// registration, address, municipality code and phone, the NF-e settings
// and the receivable and payable defaults), document types, cash
// accounts, categories, payment cards, ICMS rates, natures of operation,
// families, products with stock, a composite with its bill of materials,
// services, customers, suppliers, the shop itself as origin, a seller, a
// carrier, a stock entry, open sales orders, a quotation, a purchase order,
// receivables and payables. Documents are typed by SUPERVISOR on `hoje` (their dates
// around it) through SUPERVISOR's work tables, which are left empty. Then
// the demo's addresses are added to the postal-code databases of `pasta`
// (created when missing; codes already there are kept) and the NF-e folder
// `NFe_gerada` is created in `pasta`.
// Throws std::invalid_argument, writing nothing, when the folder already
// holds companies or products; db::Error when the database refuses a write
// and std::runtime_error when an owner module refuses a row of the demo
// (nothing written either).
ResumoDemo instala_demo(db::Connection& c, const QString& pasta, const QDate& hoje, const QTime& hora);

} // namespace orv::demo
