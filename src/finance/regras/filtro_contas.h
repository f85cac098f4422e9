#pragma once
// The lists of the receivables and payables windows, one builder for both:
// the list of open accounts, the filter frame's conditions and sort orders,
// the search by terms and one customer's open accounts. Every builder is
// pure and answers {sql, params}; typed values reach the SQL only as bound
// parameters. The accounts are joined to their cash account (T2), state
// (T3), category (T4), company (T5), document type (T7) and origin company
// (T6): in the list of open accounts as left joins (an open account missing
// one of them is listed with those cells empty, as its kept count and total
// count it); in the filter, the search and one company's list as inner
// joins (an account missing one of them is not listed).
//
// Columns of every list: the key (`id_receber` / `id_pagar`), Vencimento,
// the receipt or payment date (`Recebimento` / `Pagamento`), Codigo (the
// company's business code), Valor, Documento (the type's name), ndoc,
// Emissao, CAIXA, Descricao (the state's name), Categoria, SubCat, cheque,
// OBS_CONTA, Lote, VALOR_ORIGINAL, RAZAO_COMP, Extenso, Pedido,
// Selecionado, ORI (the origin's code), Num_Cheque and the keys Cod_Status,
// Cod_Caixa, Cod_Comp, Cod_Origem; receivables add valorcomissao,
// comissao, Base_Comissao, VENDEDOR_VENDA, CARTAO_REC, Emitente,
// DOCEMITENTE and Conciliar; payables add Base_Comissao and Cartao.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include "finance/regras/contas.h"

namespace orv::db {
class Recordset;
}

namespace orv::finance {

// The sort orders of the filter frame.
enum class OrdemContas { Vencimento, Companhias, Baixa, Documento, Status, Origem, Categoria, SubCategoria };

// The filter frame's boxes. An empty text adds no condition; a date pair
// adds its range only when both dates are valid (both days included).
struct FiltroContas {
    QString companhia;     // the company's business code
    QString caixa;
    QString origem;        // the origin's business code
    QString documento;
    QString categoria;
    QString subcategoria;
    QString ndoc;
    QString pedido;
    QString status;        // a state's name; empty leaves out the cancelled ones
    QString cartao;
    QString cheque;        // exactly "NÃO": not by cheque; any other text: by cheque
    QString num_cheque;
    QString vendedor;      // receivables only
    QDate vencimento_de, vencimento_ate;
    QDate baixa_de, baixa_ate;     // receipt (receivables) or payment (payables) date
    QDate emissao_de, emissao_ate;
    OrdemContas ordem = OrdemContas::Vencimento;
};

// A filtered list: its query and whether any condition the user chose
// narrows it ("Filtro Ativo"; leaving out the cancelled accounts does not).
struct ConsultaFiltrada {
    QString sql;
    db::Params params;
    bool ativo = false;
};

// The open accounts (receivables in state 1, payables in state 2), by due
// date and then company code.
ConsultaContas lista_contas_abertas(TipoConta tipo);

// The accounts the filter frame selects, in its sort order.
ConsultaFiltrada filtra_contas(TipoConta tipo, const FiltroContas& f);

// The search terms of a search text: the text cut at its commas, the first
// four pieces only, each without blanks at its ends; empty pieces give no
// term ("a, ,b" gives "a" and "b"; "a,b,c,d,e" gives a to d).
QStringList termos_busca(const QString& texto);

// The accounts of any state in which every term occurs in at least one of
// the observation, the state's name, the company's code, the cash account,
// the document type, the category, the subcategory, the order number and the
// document number (case ignored; "%" and "_" are searched as typed), latest
// due date first. No term: every account.
ConsultaContas busca_contas(TipoConta tipo, const QStringList& termos);

// The open accounts of the company whose business code is `codigo`, by due
// date and then company code.
ConsultaContas contas_abertas_companhia(TipoConta tipo, const QString& codigo);

// The number of rows of a list and the sum of their `Valor` (a null amount
// counts 0); the record set is left on its first row.
struct TotaisLista {
    int quantidade = 0;
    double total = 0;
};
TotaisLista totais_lista(db::Recordset& rs);

// The number of open accounts of the kind and the sum of their `Valor` (a
// null amount counts 0): the rows of lista_contas_abertas, as the accounts'
// triggers keep them (`receber_totais`, `pagar_totais`), whatever the
// table holds; nullopt in a file that keeps none. Throws db::Error.
std::optional<TotaisLista> totais_contas_abertas(const db::Connection& c, TipoConta tipo);

// ------------------------------------------------ the windows' field lists

// What the account windows' boxes offer, each list in ascending order:
// distinct non-empty cash accounts, categories, subcategories, document
// types and payment cards (the companies' lists are read by prefix, a page
// at a time). Throws db::Error.
struct ListasContas {
    QStringList caixas, categorias, subcategorias, documentos, cartoes;
};
ListasContas listas_contas(const db::Connection& c);

// The distinct subcategories of category `categoria` (any kind), a null one
// read as empty. Throws db::Error.
QStringList subcategorias_da_categoria(const db::Connection& c, const QString& categoria);
// Whether the document type named `documento` is a card document (CARTAO
// holds -1); false for an unknown name. Throws db::Error.
bool documento_de_cartao(const db::Connection& c, const QString& documento);
// Whether a payment card named `cartao` is registered in `cartoes`.
// Throws db::Error.
bool cartao_cadastrado(const db::Connection& c, const QString& cartao);
// The business code of the first company whose CNPJ is `cnpj` exactly as
// typed (punctuation included), or of the first whose name is `razao`;
// nullopt when none (a null code reads as empty). Throws db::Error.
std::optional<QString> codigo_por_cnpj(const db::Connection& c, const QString& cnpj);
std::optional<QString> codigo_por_razao(const db::Connection& c, const QString& razao);

// The names of an account's data frame and their keys. The lookups run in
// the order cash account, company, origin, category (with its subcategory),
// document type, and stop at the first name not registered, which
// `faltando` names (names compared without regard to case). Throws
// db::Error.
struct NomesConta {
    QString caixa, companhia, origem, categoria, subcategoria, documento;
};
enum class NomeFaltando { Nenhum, Caixa, Companhia, Origem, Categoria, Documento };
struct ChavesConta {
    qint64 caixa = 0, companhia = 0, origem = 0, categoria = 0, documento = 0;
    NomeFaltando faltando = NomeFaltando::Nenhum;
};
ChavesConta resolve_chaves_conta(const db::Connection& c, const NomesConta& n);

} // namespace orv::finance
