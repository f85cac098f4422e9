#pragma once
// One item row of an invoice work table (`<user>_NOTA`, the sale's and the
// purchase's alike) as the NF-e files read it: the columns either file
// reads, by a name the compiler checks, and how a value reads as text, as
// a number and as a date. The rows are read once by column name (without
// regard to case); a column the table lacks reads as Null and is marked
// absent, for a file that must stop on it.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <bitset>

namespace orv::db {
class Connection;
}

namespace orv::notas::nfe {

// The columns of the work table the NF-e files read.
#define ORV_COLUNAS_NFE(X)                                                                                       \
    X(CIA) X(CODIGO_UF) X(NATUREZA) X(DATAEMISSAO) X(MINICIPO_GERADOR_IBGE) X(FORMA_EMISSAO) X(AMBIENTE)          \
    X(FINALIDADE) X(RAZAO_EMITENTE) X(FANTASIA_EMITENTE) X(IE_EMITENTE) X(INSCRICAO_MUNICIPAL) X(CNAE)          \
    X(CNPJ_EMITENTE) X(LOGRADOURO_EMITENTE) X(NUMERO_EMITENTE) X(COMPLEMENTO_EMITENTE) X(BAIRRO_EMITENTE)       \
    X(MUNICIPIO_EMITENTE) X(UF_EMITENTE) X(CEP_EMITENTE) X(RAZAO) X(TIPO_PESSOA) X(IE) X(INSCRICAO_SUFRAMA)      \
    X(CNPJ) X(ENDERECO) X(NUMERO_ENDERECO) X(COMPLEMENTO_DETINATARIO) X(BAIRRO)                                 \
    X(CODIGO_MUNICIPIO_DESTINATARIO) X(CIDADE) X(ESTADO) X(CEP) X(TELEFONE1) X(TIPO_PROD) X(PRODUTO) X(CODIGO)  \
    X(CFOP) X(DESCRICAO) X(DESCRICAO_SERV) X(CLASS_FISCAL) X(CLASS_TRIBUTARIA) X(UNIDADE) X(QTDE) X(VALOR)      \
    X(PRECO) X(TOTALSERVICO) X(ITEM_IPI) X(TIPOIPI) X(ALIQUOTA_IPI) X(TIPO_SITUACAO_IPI) X(PIS) X(COFINS)       \
    X(ALIQUOTA_ISS) X(LCSERVICO) X(TIPOTRINUTACAO) X(TIPOISENCAOICMS) X(ORIGEMMERCADORIA) X(BASECALCULO_ITEM)   \
    X(ALIQUOTA_ICMS) X(ICMS_VALOR) X(ALIQUOTAREDUCAO_BC) X(ALIQUOTA_SUBSTITUICAO_ITEM)                          \
    X(BASE_SUBSTITUICAP_ITEM) X(ALIQUOTA_ICMS_SUBSTITUICAO_ITEM) X(VALOR_ICMS_SUBSTITUICAO_ITEM) X(FRETE)       \
    X(SEGURO) X(OUTRAS_DESPESAS) X(TOTALNOTA) X(TIPOFRETE) X(FRETE_ALIQUOTA) X(FRETE_VALORICMS) X(PLACA)        \
    X(UFPLACA) X(QUANTIDADE) X(ESPECIE) X(MARCA) X(PESO_LIQUIDO) X(PESO_BRUTO) X(ADICIONAIS_FISCO)              \
    X(ADICIONAIS_CONTIBUINTE) X(DATAA) X(DATAB) X(DATAC) X(DATAD) X(DATAE) X(DATAF) X(VALORA) X(VALORB)         \
    X(VALORC) X(VALORD) X(VALORE) X(VALORF)

enum class ColunaNfe {
#define ORV_NFE_ENUM(n) n,
    ORV_COLUNAS_NFE(ORV_NFE_ENUM)
#undef ORV_NFE_ENUM
    Quantas
};

// The column's name as the table spells it ("CODIGO_UF").
const char* nome_coluna(ColunaNfe c);

// One row, its values as stored (Null kept).
struct LinhaNfe {
    static constexpr size_t N = size_t(ColunaNfe::Quantas);
    std::array<QVariant, N> v;
    std::bitset<N> presentes;   // the columns the row's table has

    const QVariant& operator[](ColunaNfe c) const { return v[size_t(c)]; }
    // Writing a column gives the row that column.
    QVariant& operator[](ColunaNfe c) {
        presentes.set(size_t(c));
        return v[size_t(c)];
    }
    bool tem(ColunaNfe c) const { return presentes.test(size_t(c)); }

    // A text column: Null as `nulo`, otherwise as the file may carry it
    // (limpa_campo: "|" removed, a line break a blank, the layout's characters).
    QString texto(ColunaNfe c, const QString& nulo = {}) const;
    // A number column: Null as 0, a text in the Brazilian form (a text that
    // is no number as 0).
    double numero(ColunaNfe c) const;
    // A date column: a date value, or a text that reads as a date; an
    // invalid date otherwise.
    QDate data(ColunaNfe c) const;
    // A service line: `TIPO_PROD`, trimmed and in capitals, is "S".
    bool servico() const;
};

// The rows `sql` answers on `c`, each column of the list filled from the
// column of the same name. Throws db::Error.
QList<LinhaNfe> le_linhas_nfe(const db::Connection& c, const QString& sql);

}  // namespace orv::notas::nfe
