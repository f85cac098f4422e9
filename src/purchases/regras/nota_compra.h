#pragma once
// The purchase invoice's data, built from one purchase for the
// purchase-invoice window "f_nota_compra": the user's invoice work table
// `<login>_NOTA` (one row per purchase line that is not cancelled, the
// invoice header repeated on every row), the invoice counter `NOTA` of the
// settings row, the invoice columns written back into the purchase lines and
// the invoice register `notas` / `DET_NOTA` (headers of kind "COMPRA").
//
// Two courses: the NF-e build (`carregarnf`, the rows with their NF-e
// columns, read afterwards by the NF-e file writer) and the print course
// (`imprime_nota_compra`, the rows completed with blank "P6" rows up to a
// printed page, read afterwards by the report manager under
// "frmvenda_nota"). Each is ONE transaction on the connection given (a
// savepoint when the caller holds one, so the NF-e command can keep it open
// until its file is written and commit then): the payables, the rows, the
// counter, the write-back and the register, all or nothing.
//
// No window, no message, no event loop. The window asks its questions (the
// payables) before it starts a course, and keeps a second start out while
// one runs.
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include "platform/db/connection.h"
#include "notas/regras/dados_nota.h"

namespace orv::purchases {

// The values the purchase-invoice window keeps while it is open, set by its
// load and its totals (real numbers unless said otherwise).
struct EstadoNotaCompra {
    double acrescimo_icms = 0;      // % by which the invoice ICMS exceeds the lines' ICMS
    double acrescimo_base = 0;      // % by which the ICMS base exceeds the products total
    double frete_nota = 0;          // the freight as last read from "Frete"
    double aliquota_icms = 0;       // the ICMS rate of the gross-up (18)
    double base_substituicao = 0;   // ICMS tax-substitution base
    double icms_substituicao = 0;   // ICMS tax-substitution amount
    double valor_frete = 0;         // freight subject to ICMS (0 when the freight or its rate is 0)
    double aliquota_frete = 0;      // ICMS rate on the freight
    double icms_frete = 0;          // ICMS on the freight
    double base_comissao_nota = 0;  // the commission base written into the purchase lines
    double desconto_suframa_nota = 0, desconto_pis_nota = 0, desconto_cofins_nota = 0;
    double n_produtos_nota = 0;     // product rows of a printed page (N_PRODUTOS at the load; 0 none)
    QString fone_emitente;          // the company's telephone, set from the NF-e build's result
};

// The window's fields as they stand when a course starts: texts exactly as
// shown (amounts with a decimal comma, dates dd/mm/yyyy or the empty mask
// "__/__/____").
struct CamposNotaCompra {
    QString pedido;                  // ntxtpedido: the purchase number (trimmed here)
    QString nota;                    // ntxtnota: the invoice number, a positive whole number
    QString natureza, cfop;          // ncmbnatureza, ncmbcfop
    QString companhia;               // ntxtcompanhia: the supplier code as shown
    QString ipi, icms, base_calculo; // ntxtipi, ntxticms, ntxtbasecalculo
    QString produtos, total;         // ntxtproduto, ntxttotalnota
    QString servicos;                // txtservico: the services total
    QString iss;                     // txtiss: the services' ISS on the print's filler rows ("" as 0)
    QString frete, seguro, outras;   // ntxtfrete, ntxtseguro, ntxtoutradespesa
    QString tipofrete;               // ntxttipofrete
    QString quantidade, marca, especie;      // ntxtqtde, ntxtmarca, ntxtespecie
    QString peso_liquido, peso_bruto;        // ntxtpesoliquido, ntxtpesobruto
    QString transportadora;          // ncmbtransportadora: the carrier code as shown
    QString placa, uf_placa;         // txtplacaveiculo, txtufveiculo
    std::array<QString, 6> datas, valores;   // TXTDATAA..F, TXTVALORA..F
    QString data_emissao;            // ntxtdada: the issue date
    QString adicionais_fisco;        // txt_iaif
    QString adicionais_contribuinte; // txt_iaic
    int origem_mercadoria = 0;       // opt0 -> 0, opt1 -> 1, opt2 -> 2 (none chosen: 0)
    QString finalidade = QStringLiteral("1");     // Option1 "1", Option2 "2", Option3 "3"
    QString forma_emissao = QStringLiteral("1");  // Option6 "1", Option5 (contingency) "2"
};

// The window's payables step `gerarcontas_v` as the course runs it: called
// once, inside the course's transaction and before the rows are written,
// with the first line's supplier and origin codes (Null as empty), an empty
// seller and commission 0. It only writes (its question was asked before
// the course started): it must not show anything nor run the event loop. A
// failure it throws rolls the whole course back. May be empty (no payables).
using GeraContasCompra = std::function<void(db::Connection& c, const QString& comp_v, const QString& origem_v,
                                            const QString& vendedor_v, double comi_v)>;

struct EntradaNotaCompra {
    QString usuario;                 // the logged-in user: the work table is usuario + "_NOTA"
    QDate data_hoje;                 // the window's day: `datanota` of the purchase lines
    CamposNotaCompra campos;
    EstadoNotaCompra estado;
    GeraContasCompra gerarcontas_v;
    // Print course: the folder of the report data files (the program's
    // folder); empty writes no data file.
    QString pasta_relatorio;
};

// The first line of the purchase that is not cancelled (in key order) and
// its supplier: what the window needs before it asks about the payables.
// `parada` tells why no invoice can be built (the messages of
// notas::mensagem_dados_nota). Reads only.
struct InicioNotaCompra {
    notas::ParadaDadosNota parada = notas::ParadaDadosNota::Nenhuma;
    QString companhia;               // the first line's COMPANHIA (Null as empty)
    QString origem;                  // its ORIGEM_compra (Null as empty)
};
InicioNotaCompra inicio_nota_compra(const db::Connection& c, const QString& pedido);

// A weight box's text as the course uses it: the text when it reads as a
// number, else "0,000" (the window shows the corrected text).
QString peso_nota_compra(const QString& texto);

// The work table of `usuario` (quoted "<login>_NOTA").
QString tabela_nota_compra(const QString& usuario);

struct ResultadoNotaCompra {
    notas::ParadaDadosNota parada = notas::ParadaDadosNota::Nenhuma;  // Nenhuma: built
    int itens = 0;                   // item rows written (one per line not cancelled)
    int fillers = 0;                 // "P6" rows written (print course only)
    int linhas_compra = 0;           // purchase lines given the invoice data
    qint64 idnota = 0;               // the register header
    int linhas_registro = 0;         // DET_NOTA rows written
    QString fone_emitente;           // FONE of the settings row (NF-e build), for EstadoNotaCompra
    qint64 nota_livre = 0;           // NumeroUsado: the next free invoice number
};

// The NF-e build, in ONE transaction (a savepoint inside the caller's):
// stops with nothing written when the purchase has no line that is not
// cancelled, the first line's supplier is not registered or the invoice
// number was taken by another document (`parada`, NumeroUsado with
// `nota_livre`; sales::reserva_numero_nota reserves it otherwise, raising
// the counter NOTA to the number + 1 unless it holds more); then runs
// `gerarcontas_v`, replaces the rows of the work table with
// one row per line (header, transport and installments, item and totals, a
// service row with its own VALOR,
// NF-e columns), then `grava_nota_compra` and
// `registra_nota`. An invoice number that is not a positive whole number or
// an amount field that is not a number (the empty text included) throws
// std::invalid_argument naming the field; database failures throw
// db::Error; either way nothing is left written.
ResultadoNotaCompra carregarnf(db::Connection& c, const EntradaNotaCompra& e);

// The print course, in ONE transaction, committed before the window shows
// the report manager: as carregarnf but without the NF-e columns, with the
// print's own item rules (only an upper-case "S" is a service, a Null kind
// prints as "P") and, after the item rows, blank "P6" rows until the product
// rows reach `estado.n_produtos_nota`; last, inside the transaction, the
// report data files of `pasta_relatorio` from this course's own rows
// (reports::grava_arquivos_relatorio), so that what prints is what was
// built. The window then hands the report manager kTelaNotaCompra,
// sql_impressao_nota_compra(usuario) and flag_impressao "Nao" (the data
// files already written). A data file that cannot be written throws
// report::ReportError and rolls the course back.
ResultadoNotaCompra imprime_nota_compra(db::Connection& c, const EntradaNotaCompra& e);

// The print hand-over: the screen key of the invoice layouts (the sale
// invoice's) and the query of the printed rows: product rows, then the
// filler rows, then the services.
inline constexpr const char* kTelaNotaCompra = "frmvenda_nota";
QString sql_impressao_nota_compra(const QString& usuario);

// The two closing steps of both courses, each one transaction (a
// savepoint inside the course's):
// The invoice data written into every line of the purchase that is not
// cancelled (installments first cleared, then set from the window's boxes).
// Answers the lines written. Throws std::invalid_argument for an amount
// field that is not a number.
int grava_nota_compra(db::Connection& c, const EntradaNotaCompra& e);
// The register: the purchase header of invoice number and supplier (kept
// with its IDNOTA and rewritten when it exists, added otherwise) and its
// DET_NOTA rows replaced by the purchase's lines that are not cancelled.
// Throws as above.
notas::RegistroNota registra_nota(db::Connection& c, const EntradaNotaCompra& e);

} // namespace orv::purchases
