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
#include <array>
#include <optional>
#include "platform/db/connection.h"
#include "sales/regras/dados_nota_venda.h"

namespace orv::sales {

// The columns of `supervisor_nota` the file reads (names matched without
// regard to case; a column the table lacks reads as Null).
#define ORV_COLUNAS_NFE_VENDA(X)                                                                            \
    X(CIA) X(CODIGO_UF) X(NATUREZA) X(DATAEMISSAO) X(MINICIPO_GERADOR_IBGE) X(FORMA_EMISSAO) X(AMBIENTE)          \
    X(FINALIDADE) X(RAZAO_EMITENTE) X(FANTASIA_EMITENTE) X(IE_EMITENTE) X(INSCRICAO_MUNICIPAL) X(CNAE)     \
    X(CNPJ_EMITENTE) X(LOGRADOURO_EMITENTE) X(NUMERO_EMITENTE) X(COMPLEMENTO_EMITENTE) X(BAIRRO_EMITENTE)  \
    X(MUNICIPIO_EMITENTE) X(UF_EMITENTE) X(CEP_EMITENTE) X(RAZAO) X(TIPO_PESSOA) X(IE) X(INSCRICAO_SUFRAMA) \
    X(CNPJ) X(ENDERECO) X(NUMERO_ENDERECO) X(COMPLEMENTO_DETINATARIO) X(BAIRRO)                            \
    X(CODIGO_MUNICIPIO_DESTINATARIO) X(CIDADE) X(ESTADO) X(CEP) X(TELEFONE1) X(TIPO_PROD) X(PRODUTO) X(CODIGO) X(CFOP) \
    X(DESCRICAO) X(DESCRICAO_SERV) X(CLASS_FISCAL) X(UNIDADE) X(QTDE) X(VALOR) X(PRECO) X(TOTALSERVICO)    \
    X(ITEM_IPI) X(TIPOIPI) X(ALIQUOTA_IPI) X(TIPO_SITUACAO_IPI) X(PIS) X(COFINS) X(ALIQUOTA_ISS)           \
    X(LCSERVICO) X(TIPOTRINUTACAO) X(TIPOISENCAOICMS) X(ORIGEMMERCADORIA) X(BASECALCULO_ITEM)              \
    X(ALIQUOTA_ICMS) X(ICMS_VALOR) X(ALIQUOTAREDUCAO_BC) X(ALIQUOTA_SUBSTITUICAO_ITEM)                     \
    X(BASE_SUBSTITUICAP_ITEM) X(ALIQUOTA_ICMS_SUBSTITUICAO_ITEM) X(VALOR_ICMS_SUBSTITUICAO_ITEM) X(FRETE)  \
    X(SEGURO) X(OUTRAS_DESPESAS) X(TOTALNOTA) X(TIPOFRETE) X(FRETE_ALIQUOTA) X(FRETE_VALORICMS) X(PLACA)   \
    X(UFPLACA) X(QUANTIDADE) X(ADICIONAIS_FISCO) X(ADICIONAIS_CONTIBUINTE) X(DATAA) X(DATAB) X(DATAC)      \
    X(DATAD) X(DATAE) X(DATAF) X(VALORA) X(VALORB) X(VALORC) X(VALORD) X(VALORE) X(VALORF)

enum class ColunaNfe {
#define ORV_NFE_ENUM(n) n,
    ORV_COLUNAS_NFE_VENDA(ORV_NFE_ENUM)
#undef ORV_NFE_ENUM
    Quantas
};

// One item row of the work table, its values as stored (Null kept).
struct LinhaNfe {
    std::array<QVariant, size_t(ColunaNfe::Quantas)> v;
    const QVariant& operator[](ColunaNfe c) const { return v[size_t(c)]; }
    QVariant& operator[](ColunaNfe c) { return v[size_t(c)]; }
};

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

// The mandatory data of the first item row, in the order the user is told:
// the message of the first missing item, or nullopt when all are there.
std::optional<QString> verificar_consistencia(const LinhaNfe& primeira);
// What the issuing program or the tax office would refuse although the data
// check passed (notas::nfe::verifica_dados_nfe on the fields as the file
// writes them): the issuer's, the customer's (but for one abroad, state
// "EX", who may have no document) and the carrier's data, the item count
// and every item. The message of the first, naming whose it is; nullopt
// when none.
std::optional<QString> verifica_layout_nfe(const QList<LinhaNfe>& linhas,
                                           const std::optional<TransportadoraNfe>& transportadora);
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
// complete, and NOTA raised to the number + 1 (settings::avanca_nota). Every
// outcome but Gerada rolls everything back and leaves any older file as it
// was. An invoice number that is no whole number once cleaned throws
// std::invalid_argument (mensagem_numero_nota) before anything runs; errors
// of the invoice data build propagate (rolled back).
ResultadoNfe emite_nfe(db::Connection& c, const EntradaNfe& e);

} // namespace orv::sales
