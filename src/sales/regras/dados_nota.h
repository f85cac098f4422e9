#pragma once
// The data of a sale invoice built from its sales order for the NF-e file:
// the invoice work table `supervisor_nota` (the one shared table holding the
// invoice built last, one row per order line), the invoice columns of the
// order lines and the invoice register `notas` with its lines `DET_NOTA`. No window, no message, no commit of its own:
// it writes inside the caller's transaction (a savepoint when there is one).
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include "platform/db/connection.h"
#include "sales/regras/nota_venda.h"

namespace orv::settings { struct DadosEmpresa; }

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

// The table every build empties and refills.
inline constexpr const char* kTabelaNotaNfe = "supervisor_nota";

// The widths of a table's text columns ("TEXT(n)"), by upper-cased name.
QHash<QString, int> larguras_tabela_nota(const db::Connection& c, const QString& tabela);
// Appends one row: the columns in order (a later write of a column wins),
// texts cut to their column's width.
void insere_linha_nota(db::Connection& c, const QString& tabela, const QList<QPair<QString, QVariant>>& colunas,
                       const QHash<QString, int>& larguras);

using ColunasNota = QList<QPair<QString, QVariant>>;

// Appends blank "P6" rows (the invoice-wide columns of `cabecalho`, item
// columns empty or 0, `ISS` the services' ISS) while `produtos` is below
// `linhas_pagina`, so that the product rows fill a printed page. Answers the
// rows written.
int insere_fillers_nota(db::Connection& c, const QString& tabela, const ColunasNota& cabecalho, double iss,
                        double produtos, double linhas_pagina, const QHash<QString, int>& larguras);

// The issuer's NF-e columns (RAZAO_EMITENTE .. CEP_EMITENTE, PIS, COFINS)
// from the company's data of the settings row.
ColunasNota colunas_emitente_nota(const settings::DadosEmpresa& emp);

// The carrier's seven columns (END_TRANSP .. IE_TRANSP) of the carrier with
// code `codigo` trimmed; empty texts when none has it.
QList<QPair<QString, QVariant>> colunas_transportadora_nota(const db::Connection& c, const QString& codigo);
// The installment columns DATAA/VALORA .. DATAF/VALORF: a date only when its
// box shows a valid date, an amount only when its box shows a number.
QList<QPair<QString, QVariant>> colunas_parcelas_nota(const std::array<QString, 6>& datas,
                                                      const std::array<QString, 6>& valores);

// NumeroUsado: the invoice number was taken by another document meanwhile
// (numero_nota.h); the result names the next free one.
enum class ParadaDadosNota { Nenhuma, SemRegistros, SemCliente, NumeroUsado };

// The two messages the build stops at (shown by the window).
QString mensagem_dados_nota(ParadaDadosNota p);

struct ResultadoDadosNota {
    ParadaDadosNota parada = ParadaDadosNota::Nenhuma;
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
// (numero_nota_ocupado; the counter itself is the NF-e command's); otherwise replaces the rows of `supervisor_nota` with one row
// per order line that is not cancelled (texts cut to their column's width),
// writes the invoice columns into every order line,
// then the register header of invoice number and customer (kept and updated
// when it exists, appended otherwise) and replaces its lines with the order
// lines that are not cancelled. An invoice number that is not a number or a
// total field that is not a number throws std::invalid_argument; database
// failures throw db::Error; either way nothing is left written.
ResultadoDadosNota carrega_dados_nota(db::Connection& c, const EntradaDadosNota& e);

// The register of invoice `e.venda.nota` for customer `cliente`: the header
// `notas` kept and rewritten when one exists by that number and customer
// (appended otherwise), its `DET_NOTA` lines replaced by the order's lines
// that are not cancelled (the one rule of the print and the NF-e: a
// cancelled line is not invoiced). Inside the caller's transaction when
// there is one. Throws db::Error / std::invalid_argument.
struct RegistroNota {
    qint64 idnota = 0;
    int linhas = 0;
};
RegistroNota grava_registro_nota(db::Connection& c, const EntradaDadosNota& e, const QString& cliente);

// The kind of invoice a register header records (`TIPO_NOTA` of notas): a
// sale's lines come from VENDA, a purchase's from COMPRA.
enum class TipoNota { Venda, Compra };
QString tipo_nota(TipoNota t);   // "VENDA", "COMPRA"

// The header columns of a register entry, as written (numbers Null when the
// field was empty).
struct CabecalhoRegistroNota {
    QString cliente;
    QVariant razao, pedido;
    QString placa, natureza, cfop;
    qint64 nota = 0;
    QVariant totalproduto, totalnota, frete, seguro, outras;
    QString tipofrete, transportadora;
    QVariant basecalc, valoripi, valoricms, qtde;
    QString marca, especie;
    double pesol = 0, pesob = 0;
    double desconto_cofins = 0, desconto_pis = 0, suframa = 0;
    QVariant data;   // a date or Null
};
// The register entry of a document: the header of (nota, cliente, kind)
// kept with its IDNOTA and rewritten when it exists, added otherwise; its
// DET_NOTA rows replaced by the lines of document `documento` that are not
// cancelled (VENDA or COMPRA by the kind), in key order. Inside the
// caller's transaction when there is one.
RegistroNota grava_registro(db::Connection& c, TipoNota tipo, const CabecalhoRegistroNota& h, const QString& documento);

} // namespace orv::sales
