#pragma once
// The quotation being written: the user's work table "<login>_ORCAMENTO"
// (one row per line, the header repeated on every row), its lines added and
// removed, the margin applied to every row with the totals, a stored
// quotation loaded into it for a change or a copy, and the lookups of the
// editor's customer, product and service boxes.
//
// Every function takes the connection first and throws db::Error for the
// database (also for a login name that cannot name a table). Writers run in
// one transaction (a savepoint inside the caller's).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"
#include "quotations/regras/calculo_orcamento.h"

namespace orv::quotations {

// The quoted name of the user's work table and the grid's record source:
// every row, by ID_ORCAMENTO then PRODUTO.
QString tabela_orcamento_usuario(const QString& usuario);
QString consulta_trabalho_orcamento(const QString& usuario);

// Deletes every row of the work table.
void esvazia_trabalho_orcamento(db::Connection& c, const QString& usuario);

// One typed line as grava_item writes it.
struct ItemOrcamento {
    QString tipo;        // "P" or "S"
    QString produto, descricao, unidade, observacao, familia, subfamilia;
    QString orcamento, companhia, origem;
    std::optional<QDate> data;
    double iss = 0, qtde = 0, preco = 0, valor = 0, ipi = 0, icms = 0;
    QString usuario;
    QDate data_usu;
    QTime hora_usu;
};
// Appends the line ("PENDENTE"; IPI, ICMS values and the value with IPI
// from impostos_linha; the margined columns equal to price, value and value
// with IPI until recalcula_trabalho runs). Answers the new row's key.
qint64 inclui_item_orcamento(db::Connection& c, const QString& usuario, const ItemOrcamento& item);

// Deletes row `id`; answers whether it was there.
bool exclui_item_orcamento(db::Connection& c, const QString& usuario, qint64 id);

// The rows as the totals see them, in the grid's order.
QList<LinhaCalculo> linhas_trabalho(const db::Connection& c, const QString& usuario);

// Applies `margem` to every row (PRECODESCONTO, VALORCOMDESCONTO,
// VALORCOMIPIDESCONTO) in one transaction and answers the totals. Running
// it twice gives the same rows and totals.
TotaisOrcamento recalcula_trabalho(db::Connection& c, const QString& usuario, double margem);

// What another workstation changed in a quotation since it was taken up:
// the header columns (as ORCAMENTO names them: COMPANHIA, origem_orcamento,
// observacao, VENDEDOR, DESCONTO_TOTAL, prazo, utilizacao, transportadora,
// CONDENTREGA) whose stored value is no longer the one read, each with that
// value as text ("urgente", "30", "2,5"); whether its lines changed
// otherwise (a line added, removed, cancelled, another state or value); and
// the audit stamp of the latest row written since (who and when, as text:
// "MARIA", "18/12/2026 14:03:05"; empty when lines only went).
struct MudancaOrcamento {
    std::vector<db::CampoEmConflito> cabecalho;
    bool itens = false;
    QString usuario, quando;
    bool vazia() const { return cabecalho.empty() && !itens; }
};

// A stored quotation as "Alterar" took it up: its number and the rows of its
// lines that are not "CANCELADO", each as read. After a confirmation refused
// because another workstation changed it, `linhas` holds the rows as stored
// then and `mudanca` what had changed.
struct OrcamentoTomado {
    QString numero;
    std::vector<db::LinhaLida> linhas;
    MudancaOrcamento mudanca;
};

// The header of a stored quotation, as the editor's boxes show it after a
// change or copy was loaded (the values of its last line).
struct CabecalhoOrcamento {
    QString orcamento, companhia, razao, vendedor, origem, observacao, utilizacao, transportadora, entrega;
    bool cliente_encontrado = false;
    double margem = 0, total = 0, prazo = 0;
    std::optional<QDate> data;   // the stored date, when it is one
    int linhas = 0;
    OrcamentoTomado tomado;      // the rows loaded, as read
};

// "Alterar" (copia false) and "Cópia" (copia true): in one transaction
// empties the work table and copies into it every line of quotation
// `numero` that is not "CANCELADO". A copy takes `hoje` as every row's date
// and leaves the rows' ORCAMENTO and COMPANHIA empty. The header answered
// holds, for a change, the line's seller; for a copy, the customer's own
// seller. Nothing is written and nullopt is answered when the quotation has
// no such line.
std::optional<CabecalhoOrcamento> carrega_orcamento(db::Connection& c, const QString& usuario, const QString& numero,
                                                    bool copia, const QDate& hoje);

// The header boxes of the editor at confirmation, as typed.
struct ConfirmacaoOrcamento {
    QString orcamento;     // itxtpedido
    QString companhia, origem, observacao, vendedor;
    QString data;          // Mskdata, "dd/mm/yyyy"
    QString margem, total, total_produtos, total_servicos, prazo, utilizacao, transportadora, entrega;
    QString usuario;
    QDate hoje;
    QTime hora;
};

enum class ResultadoConfirmacao {
    Gravado,
    SemLinhas,       // the work table is empty: nothing written
    NaoPendente,     // a change whose quotation has no pending line any more
    AlteradoEmOutraEstacao,   // a change whose quotation is no longer as taken up
};
// "Confirmar" of a new quotation or a copy: in one transaction writes every
// work row as a new "PENDENTE" line of ORCAMENTO with the header values, the
// seller's name and the product's weights. A failure rolls everything back.
// Throws std::invalid_argument when the number box holds no number.
ResultadoConfirmacao confirma_orcamento(db::Connection& c, const QString& usuario, const ConfirmacaoOrcamento& p);
// "Confirmar" of a change: the same, in the same transaction after the
// lines of the quotation `tomado` took up (tomado.numero) that are not
// "CANCELADO" are deleted, and only while they are still the rows it read:
// NaoPendente when none of them is still "PENDENTE"; AlteradoEmOutraEstacao,
// nothing written, `tomado` retaken as stored with what changed in its
// `mudanca`, so that a second confirmation replaces them. A failure rolls
// everything back (the old lines stay).
ResultadoConfirmacao confirma_alteracao(db::Connection& c, const QString& usuario, const ConfirmacaoOrcamento& p,
                                        OrcamentoTomado& tomado);

// ---------------------------------------------------------------- lookups

struct ClienteOrcamento {
    QString codigo, razao, vendedor;
    qint64 cod_comp = 0;
};
// The first company whose Codigo (or Razao) equals the text as typed.
std::optional<ClienteOrcamento> cliente_por_codigo(const db::Connection& c, const QString& codigo);
std::optional<ClienteOrcamento> cliente_por_nome(const db::Connection& c, const QString& razao);
// Whether company `cod_comp` has an open receivable ("A RECEBER") that fell
// due on or before `hoje` minus 15 days.
bool tem_contas_atrasadas(const db::Connection& c, qint64 cod_comp, const QDate& hoje);
// Whether a company has code `codigo` (any role).
bool companhia_existe(const db::Connection& c, const QString& codigo);

struct ServicoOrcamento {
    QString descricao;
    double valor = 0, iss = 0;
};
std::optional<ServicoOrcamento> servico_orcamento(const db::Connection& c, const QString& codigo);

} // namespace orv::quotations
