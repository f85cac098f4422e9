#pragma once
// Owner of `companhia`: customers, suppliers and origins, persons and legal
// entities, with their main, delivery and billing addresses.
//
// Every function takes the connection first, throws db::Error on a database
// failure and shows nothing. The writes run in one transaction of their own
// on that connection (a nested one when the caller has begun one), with the
// row's state re-read inside it.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"
#include "reference/regras/papeis_companhia.h"

namespace orv::registers {

// One address block: main (no suffix), delivery (`ENTREGA`) or billing
// (`cobranca`). The municipality code, DDI, country and Bacen code belong to
// the main block only (Companhia).
struct EnderecoCompanhia {
    QString endereco, numero, bairro, cidade, estado, cep, contato, cargo, ddd, fone1, fone2, fax, email,
        site, skype;
};

// The row as the register window writes and shows it.
struct Companhia {
    QString codigo;           // stored trimmed; never empty
    QString razao;            // stored trimmed; never empty
    bool cliente = false, fornecedor = false, origem = false;
    // "1" person (CPF, RG), "2" legal entity (CNPJ, IE, IM). A save writes
    // "1" for "1" and "2" for anything else, and only the documents of that
    // kind: the other kind's columns keep what the row held.
    QString pessoa;
    QString cpf, rg, cnpj, ie, im;   // documents as shown, punctuation included
    QString vendedor;         // VENDEDOR_comp, stored trimmed
    QString segmento, regiao; // at most 20 characters (cut on save)
    QString suframa;
    double limite = 0, iva = 0, icmsst = 0;
    // Written only when set: an empty date box leaves the stored date.
    std::optional<QDate> data_compra, data_cadastro;
    QString substituicao;     // "Sim" or "Não"
    QString obs;
    EnderecoCompanhia principal, entrega, cobranca;
    QString ibge, ddi, pais, bacen;
};

// The audit stamp of a save: the logged-in user, the login date and the
// time of day of the write.
struct CarimboCompanhia {
    QString usuario;
    QDate data;
    QTime hora;
};

// The company in the current row of `rs` (a list of `companhia.*`), read
// as le_companhia reads it.
Companhia companhia_do_registro(const db::Recordset& rs);

// Reads the row of `cod_comp`; nullopt when there is none. Null texts read
// as empty, Null amounts as 0, Null dates as unset.
std::optional<Companhia> le_companhia(const db::Connection& c, qint64 cod_comp);

// The key of the company whose code is `codigo` (compared without regard to
// case), other than `exceto` when given; nullopt when there is none.
std::optional<qint64> companhia_com_codigo(const db::Connection& c, const QString& codigo,
                                           std::optional<qint64> exceto = std::nullopt);

enum class SituacaoGravacao { Gravada, CodigoDuplicado, NaoEncontrada, AlteradaEmOutraEstacao };
struct GravacaoCompanhia {
    SituacaoGravacao situacao = SituacaoGravacao::Gravada;
    qint64 cod_comp = 0;      // the row written
    // AlteradaEmOutraEstacao: the columns the form changed that another
    // workstation changed too since the read (db::grava_linha_lida).
    std::vector<db::CampoEmConflito> conflitos;
};

// What the register's form read when altering began: the row as stored (the
// snapshot a save compares with) and the company as the form showed it (the
// caller replaces `mostrada` with the form's values read back).
struct CompanhiaLida {
    db::LinhaLida linha;
    Companhia mostrada;
};
// The 15 columns of an address block (0 main, 1 delivery, 2 billing) in the
// order of EnderecoCompanhia: endereco, numero, bairro, cidade, estado, cep,
// contato, cargo, ddd, fone1, fone2, fax, email, site, skype.
QStringList colunas_endereco_companhia(int bloco);

// Reads the company `cod_comp` for altering; nullopt when there is none.
// The snapshot is read first, so a change made between the two reads shows
// as a change of another workstation.
std::optional<CompanhiaLida> le_companhia_para_alterar(const db::Connection& c, qint64 cod_comp);

// Saves a company: a new row when `cod_comp` is nullopt, else that row.
// Inside one transaction it refuses a code another company holds
// (CodigoDuplicado; a change of letter case of the company's own code
// passes) and an altered row that is gone (NaoEncontrada); then writes
// every column of Companhia as stated there, the main district and city cut
// to 30 characters, the state to 2, segment and region to 20, and the audit
// stamp. Throws std::invalid_argument for an empty code or name.
// With `lida` (a register form that read the row to alter it) only the
// columns the form changed against lida->mostrada are written, with the
// stamp, and only when one changed; the code is checked only when it
// changed; a changed column that another workstation changed too since the
// read refuses the save (AlteradaEmOutraEstacao, nothing written, `lida`
// taking the stored values of those columns, which the form is taken to
// show from then on: the same save again writes what it holds). After a
// save `lida` holds what it wrote and `d` as shown. An alteration without
// `lida` compares with the row as read inside the transaction: the columns
// of `d` that differ from it are written, with the stamp.
GravacaoCompanhia grava_companhia(db::Connection& c, std::optional<qint64> cod_comp, const Companhia& d,
                                  const CarimboCompanhia& carimbo, CompanhiaLida* lida = nullptr);

// The first table (as "table.column") whose rows refer to the company, by
// its key `Cod_Comp` (account tables) or by its code (trade tables, the
// invoice headers and products); empty when none does. A table or column
// missing from the database throws db::Error rather than letting the delete
// through unchecked.
QString referencia_companhia(const db::Connection& c, qint64 cod_comp);

enum class SituacaoExclusao { Excluida, Referenciada, NaoEncontrada };
struct ExclusaoCompanhia {
    SituacaoExclusao situacao = SituacaoExclusao::Excluida;
    QString referencia;       // the referring table when Referenciada
};
// Deletes the company in one transaction, unless another table refers to
// it (re-checked inside the transaction).
ExclusaoCompanhia exclui_companhia(db::Connection& c, qint64 cod_comp);

// ------------------------------------------------------------ list queries

// A list query with its bound values.
struct ConsultaCompanhias {
    QString sql;
    db::Params params;
    bool filtro_ativo = false;
};

// The list of the window's load: every company by code.
ConsultaCompanhias consulta_todas();
// The sort button's list: every company by code, or by name.
ConsultaCompanhias consulta_ordem(bool por_razao);

// The filter panel's fields. A field takes part when its text is not empty
// (blanks count as text) and is compared for equality; `tipo` takes part
// only as exactly "Origem", "Fornecedor" or "Cliente" (its yes/no column is
// true).
struct FiltroCompanhias {
    QString codigo, razao, regiao, segmento, tipo, vendedor, bairro, cidade, estado;
};
ConsultaCompanhias consulta_filtro(const FiltroCompanhias& f);

// The quick search: every company whose CPF, RG, CNPJ, code or name
// contains `texto` (as typed; "%" and "_" keep their wildcard meaning),
// without regard to case, by code; every company for an empty text.
ConsultaCompanhias consulta_busca(const QString& texto);

// Distinct non-empty values of a text column of `companhia` (a constant of
// the caller), in ascending order.
QStringList valores_companhia(const db::Connection& c, const QString& coluna);
// The sellers' names (distinct non-empty VENDEDOR of `vendedor`), ascending;
// empty while the sellers' register has no table yet.
QStringList vendedores(const db::Connection& c);

// ----------------------------------------------------- bulk and mailing

// Writes SUBSTITUICAO ("Sim" when `substituicao`, else "Não"), iva and
// ICMSST into every company the list query gives now, in one transaction:
// all rows or none. No other column, no audit stamp. Answers the count.
int aplica_impostos(db::Connection& c, const ConsultaCompanhias& lista, bool substituicao, double iva,
                    double icmsst);

// The recipients of the mailing panel from the rows the list query gives
// now: per row, in the order main, delivery, billing, each ticked column's
// address when it is not empty (blanks count), trimmed, joined by "; ".
QString destinatarios_email(const db::Connection& c, const ConsultaCompanhias& lista, bool principal,
                            bool entrega, bool cobranca);

// The e-mail addresses of the company of code `codigo` (EMAIL,
// EMAILCOBRANCA, EMAILENTREGA, in that order, the empty ones left out);
// empty for an unknown code. Throws db::Error.
QStringList emails_companhia(const db::Connection& c, const QString& codigo);

// The sales lists, read by the beginning typed, a page at a time
// (core::lista_por_prefixo over `companhia`): the rows of the customers with
// a code and of every origin; of the origins; and of those of them whose CNPJ
// is filled (the empty mask counting as empty).
QString condicao_clientes_e_origens();
using reference::condicao_origens;
QString condicao_cnpj_clientes_e_origens();

// ------------------------------------------------ account dialogs' lookups

// The companies in that role (reference/regras/papeis_companhia.h).
using reference::PapelCompanhia;
using reference::condicao_papel;
// The same pages of the companies of that role with a code and of every
// origin (the purchases' supplier lists, the accounts' company lists); and
// of those of them whose CNPJ is filled (the empty mask counting as empty).
QString condicao_com_origens(PapelCompanhia papel);
QString condicao_cnpj_com_origens(PapelCompanhia papel);
// The origins with a code (the installments' CNPJ list).
QString condicao_origens_com_codigo();
// The code of the first company (lowest key) whose CNPJ equals `cnpj` as
// typed, punctuation included (Null code as empty); nullopt when none.
std::optional<QString> codigo_por_cnpj(const db::Connection& c, const QString& cnpj);
// The number the account dialogs show for the company of code `codigo`:
// its CPF when `pessoa` is "1", its CNPJ otherwise (Null as empty);
// nullopt for an unknown code.
std::optional<QString> documento_da_companhia(const db::Connection& c, const QString& codigo);

// Store-to-store transfer. Every companhia, with the named columns (the
// caller's constants), in key order.
db::Recordset companhias_para_transferencia(const db::Connection& c, const QStringList& colunas);
// The audit date `Data_Usu_COMP` of the companhia with code `codigo` (a null QVariant
// when the column is empty); nullopt when there is no such companhia.
std::optional<QVariant> data_auditoria_companhia(const db::Connection& c, const QString& codigo);
// Appends a received companhia (novo) or overwrites the named columns of the one
// whose `Codigo` is `codigo`.
void grava_companhia_recebida(db::Connection& c, bool novo, const QString& codigo, const QStringList& colunas,
                         const QVariantList& valores);

} // namespace orv::registers
