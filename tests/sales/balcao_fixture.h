#pragma once
// What the counter-sale window tests start from: the user's work tables and
// the settings row, with the given SET list applied to it; the payment
// tests' registers, open cash register and sale on the panel; and the
// entry-line steps both windows share.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDate>
#include <QTest>
#include <stdexcept>
#include <string>
#include <QString>
#include <QWidget>
#include <vector>
#include "core/estado.h"
#include "core/regras/tabelas_usuario.h"
#include "finance/regras/fechamentos.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/form.h"
#include "sales/regras/balcao.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

namespace orv::test {

inline void prepara_balcao(db::Connection& c, const QString& usuario, const char* preferencias) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: prepara_balcao");
    if (!c.tableExists(usuario + QStringLiteral("_balcao1"))) core::completa_tabelas_usuario(c, usuario);
    if (c.scalar(QStringLiteral("SELECT count(*) FROM preferencia")).toInt() == 0)
        c.execute(QStringLiteral("INSERT INTO preferencia (balcao) VALUES (0)"));
    c.execute(QStringLiteral("UPDATE preferencia SET ") + QString::fromUtf8(preferencias));
}

// The window tests' settings: the next sale number 42 and receivable
// defaults that name nothing registered.
inline constexpr const char* kPreferenciasJanelaBalcao =
    "balcao = 41, CAIXAR = 'CX', CATEGORIAR = 'CAT', SUBCATEGORIAR = 'SUB', DOCUMENTOR = 'DOC', ORIGEMR = 'ORIG', "
    "DESCONTO = -1";

// The payment tests' start: registered receivable defaults (cash register
// "Loja", "Vendas"/"Balcão", origin LOJA1), the debit cards MAESTRO and
// ELO and the credit card VISA over "Cartões", the customer "Consumidor",
// the product P1 at 10,00, the user's cash register open, and no
// installment hand-over pending. Documents and other rows are the test's.
inline void prepara_pagamento_balcao(db::Connection& c, const QString& usuario) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: prepara_pagamento_balcao");
    prepara_balcao(c, usuario,
                   "balcao = 41, CAIXAR = 'Loja', CATEGORIAR = 'Vendas', SUBCATEGORIAR = 'Balcão', "
                   "DOCUMENTOR = 'Dinheiro', ORIGEMR = 'LOJA1', DESCONTO = -1");
    c.executeScript(QStringLiteral(
        "INSERT INTO caixa (Caixa) VALUES ('Loja');"
        "INSERT INTO caixa (Caixa) VALUES ('Cartões');"
        "INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES ('Vendas', 'Balcão', 'R');"
        "INSERT INTO companhia (Codigo, Razao, Cliente) VALUES ('Consumidor', 'Consumidor', -1);"
        "INSERT INTO companhia (Codigo, Razao, Origem) VALUES ('LOJA1', 'Loja', -1);"
        "INSERT INTO cartoes (cartao, tipo, caixa, DESCONTO) VALUES ('MAESTRO', 'Débito', 'Cartões', 2);"
        "INSERT INTO cartoes (cartao, tipo, caixa, DESCONTO) VALUES ('ELO', 'Débito', 'Cartões', 3);"
        "INSERT INTO cartoes (cartao, tipo, caixa, DESCONTO) VALUES ('VISA', 'Crédito', 'Cartões', 5);"
        "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1, SALDO, DISPONIVEL) "
        "VALUES ('P1', 'Parafuso', 'UN', 10, 7, 7);"));
    if (!finance::abre_caixa(c, {3, QDate::currentDate(), QStringLiteral("08:00:00"), usuario, 0}))
        throw std::runtime_error("cash register not opened");
}

// The window by its registry name, opened with no message shown.
template <class Janela>
Janela* abre_janela_balcao(const QString& nome) {
    auto* w = ui::Forms::get<Janela>(nome);
    EXPECT_TRUE(dialogs().messages.empty()) << dialogs().lastMessage().toStdString();
    return w;
}

// A product code put in the entry line and its leaving played: a fixture
// step that lays a line for what a test checks next; the tests of the
// entry line's typing itself type through the verbs (pessoa.h).
template <class Janela>
void poe_produto_balcao(Janela* w, const QString& codigo) {
    w->icmbproduto->setText(codigo);
    w->icmbproduto_LostFocus();
}

// The newest line of the user's sale in the slot `caixa`: the columns
// asked for, as stored, joined by "|" (numbers as "18" or "35.91"); empty
// when the sale has no line.
inline QString linha_balcao(const char* caixa, const QString& colunas) {
    db::Recordset rs = g().conexao.open(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID_BALCAO DESC")
                                            .arg(colunas, sales::tabela_balcao(g().usuario_atual,
                                                                              QString::fromLatin1(caixa))));
    QStringList r;
    if (rs.Eof()) return {};
    for (int i = 0; i < rs.fieldCount(); ++i) r << rs.value(i).toString();
    return r.join(QLatin1Char('|'));
}

// The lines of the user's sale in the slot `caixa` ("CAIXA1" ...).
inline int linhas_balcao(const char* caixa) {
    return g().conexao.scalar(QStringLiteral("SELECT count(*) FROM %1")
                                  .arg(sales::tabela_balcao(g().usuario_atual, QString::fromLatin1(caixa))))
        .toInt();
}

} // namespace orv::test
