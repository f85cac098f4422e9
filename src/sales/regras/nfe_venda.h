#pragma once
// The sale invoice's NF-e text file, layout 2.00, for the outside NF-e
// program: the item rows of the work table `supervisor_nota` (as the invoice
// data build left them) and a few values of the invoice window become the
// file NFE<number>.TXT, one record a line, "|" between fields, Windows-1252,
// CR LF. The writer is a pure function; `emite_nfe` is the business action
// of the window's NF-e command (build, check, file and counter in one
// transaction).
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include "notas/regras/nfe_linha.h"
#include "notas/regras/nfe_verificacao.h"
#include "platform/db/connection.h"
#include "sales/regras/dados_nota_venda.h"

namespace orv::sales {

// One item row of the work table (the columns the NF-e files read).
using ColunaNfe = notas::nfe::ColunaNfe;
using LinhaNfe = notas::nfe::LinhaNfe;

// The item rows (a service description or a code), in the order the
// invoice data build appended them. Throws db::Error.
QList<LinhaNfe> le_linhas_nfe(const db::Connection& c);

// The carrier of the transport records, as registered in `transp`.
struct TransportadoraNfe {
    QVariant codigo, ie, endereco, estado, cidade, cpf, cnpj;
};
// The first carrier whose code equals `codigo` as given; nullopt when none
// or when `codigo` is empty. Throws db::Error.
std::optional<TransportadoraNfe> le_transportadora_nfe(const db::Connection& c, const QString& codigo);

// The invoice window's values the file reads, as the window shows them.
struct JanelaNfe {
    QString numero_nota;                  // cleaned (nfe::limpa_numero_nota)
    QString fone_emitente, email_destinatario;   // as the invoice data build answered them
    QString data_a, data_b;               // the first two installments' due-date boxes
    QString data_saida;                   // the leaving-date box
    QDate data_hoje;
    QString aliquota_credito;             // the Simples Nacional credit-rate box (decimal comma)
    QString transportadora;               // the carrier box
    QString especie, marca, peso_liquido, peso_bruto;
    double descontos = 0;                 // SUFRAMA, PIS and further discount amounts, summed
    QString email_copia;                  // the installation's extra recipient ("" for none)
};

// The mandatory data of the first item row (notas::nfe::verificar_consistencia,
// the purchase file's too).
using notas::nfe::verificar_consistencia;
// What the issuing program or the tax office would refuse although the data
// check passed (notas::nfe::verifica_dados_nfe on the fields as the file
// writes them): the issuer's, the customer's (but for one abroad, state
// "EX", who may have no document) and the carrier's data, the item count
// and every item (an NCM longer than eight among them, and its share of the
// window's discount `janela.descontos` below zero). The message of the
// first, naming whose it is; nullopt when none.
std::optional<QString> verifica_dados_nfe_venda(const QList<LinhaNfe>& linhas,
                                                const std::optional<TransportadoraNfe>& transportadora,
                                                const JanelaNfe& janela);
// The title of the check's message box.
QString titulo_consistencia_nfe();
// The one failure message of the file.
QString mensagem_falha_nfe();
// "NFE" + number + ".TXT" (nfe::nome_arquivo: a number that is no whole
// number is refused).
QString nome_arquivo_nfe(const QString& numero_limpo);

// The whole file: the records of the invoice, its items (`linhas`, at least
// one, the first giving the invoice's columns), totals, transport, the
// additional information and the e-mail line, each ended by CR LF, in
// Windows-1252. Throws std::invalid_argument without rows and
// std::overflow_error for an amount that is no finite number.
QByteArray gerar_arquivo(const QList<LinhaNfe>& linhas, const std::optional<TransportadoraNfe>& transportadora,
                         const JanelaNfe& janela);

// ------------------------------------------------------------ the command

struct EntradaNfe {
    EntradaDadosNota dados;   // the invoice data build's input (its invoice number as typed)
    JanelaNfe janela;         // numero_nota, fone_emitente and email_destinatario are set here
    QString pasta;            // the NF-e folder (settings::pasta_nfe)
};

enum class SituacaoNfe {
    Gerada,          // the file is in the folder and NOTA advanced
    ParadaDados,     // the invoice data build stopped at its message (`parada`)
    Inconsistente,   // mandatory data missing (`mensagem`, title titulo_consistencia_nfe)
    Falha            // no item rows, or the file could not be written (mensagem_falha_nfe)
};

struct ResultadoNfe {
    SituacaoNfe situacao = SituacaoNfe::Falha;
    notas::ParadaDadosNota parada = notas::ParadaDadosNota::Nenhuma;
    QString mensagem;
    QString arquivo;    // the file's path
    qint64 numero = 0;  // the invoice number written
    qint64 nota_livre = 0;   // parada NumeroUsado: the next free invoice number
};

// The NF-e command in ONE transaction: the invoice data build (its stops
// answered as ParadaDados), the item rows read back, the check, the file
// written under a temporary name in `pasta` and renamed over NFE<n>.TXT when
// complete, and NOTA raised to the number + 1 (settings::avanca_nota; not when
// the register already gave the number to the order before this run). Every
// outcome but Gerada rolls everything back and leaves any older file as it
// was. An invoice number that is no whole number once cleaned throws
// std::invalid_argument (mensagem_numero_nota) before anything runs; errors
// of the invoice data build propagate (rolled back).
ResultadoNfe emite_nfe(db::Connection& c, const EntradaNfe& e);

} // namespace orv::sales
