#include "finance/regras/contas.h"

namespace orv::finance {

namespace {

const char* const kContasPagar =
    "SELECT T1.Vencimento AS Vencimento, T1.pagamento AS Pagamento, T5.Codigo AS Codigo, T1.Valor AS Valor, "
    "T7.Documento AS Documento, T1.NDoc AS ndoc, T1.emissao AS Emissao, T2.Caixa AS Caixa, "
    "T3.Descricao AS Descricao, T4.Categoria AS Categoria, T4.SubCategoria AS SubCat, "
    "CASE T1.Cheque WHEN -1 THEN 'Sim' WHEN 0 THEN 'Não' END AS cheque, T1.Num_Cheque AS NUM_CHEQUE, "
    "T1.OBS AS OBS, T1.Cartao AS Cartao, T1.lote AS Lote, T1.Base_Comissao AS Base_Comissao, T6.Codigo AS ori "
    "FROM pagar AS T1 "
    "INNER JOIN caixa AS T2 ON T1.Cod_Caixa = T2.Cod_Caixa "
    "INNER JOIN Status_Contas AS T3 ON T1.Cod_Status = T3.Cod_Status "
    "INNER JOIN categoria AS T4 ON T1.Cod_Categ = T4.Cod_Categ "
    "INNER JOIN companhia AS T5 ON T1.Cod_Comp = T5.Cod_Comp "
    "INNER JOIN documento AS T7 ON T1.Documento = T7.Cod_Documento "
    "INNER JOIN companhia AS T6 ON T1.Cod_Origem = T6.Cod_Comp "
    "WHERE T1.Cod_Status = 2 AND T1.Vencimento >= ? AND T1.Vencimento < ? "
    "ORDER BY T1.Vencimento, T5.Codigo";

const char* const kContasReceber =
    "SELECT T1.Vencimento AS Vencimento, T1.Recebimento AS Recebimento, T5.Codigo AS Codigo, T1.Valor AS Valor, "
    "T7.Documento AS Documento, T1.NDoc AS ndoc, T1.emissao AS Emissao, T2.Caixa AS Caixa, "
    "T3.Descricao AS Descricao, T4.Categoria AS Categoria, T4.SubCategoria AS SubCat, "
    "CASE T1.Cheque WHEN -1 THEN 'Sim' WHEN 0 THEN 'Não' END AS cheque, T1.Num_Cheque AS NUM_CHEQUE, "
    "T1.OBS AS OBS, T1.VALORCOMISSAO AS valorcomissao, T1.comissao AS comissao, "
    "T1.base_comissao AS Base_Comissao, T1.VENDEDOR_VENDA AS Vendedor_venda, T1.lote AS Lote, T6.Codigo AS ori "
    "FROM receber AS T1 "
    "INNER JOIN caixa AS T2 ON T1.Cod_Caixa = T2.Cod_Caixa "
    "INNER JOIN Status_Contas AS T3 ON T1.Cod_Status = T3.Cod_Status "
    "INNER JOIN categoria AS T4 ON T1.Cod_Categ = T4.Cod_Categ "
    "INNER JOIN companhia AS T5 ON T1.Cod_Comp = T5.Cod_Comp "
    "INNER JOIN documento AS T7 ON T1.Documento = T7.Cod_Documento "
    "INNER JOIN companhia AS T6 ON T1.Cod_Origem = T6.Cod_Comp "
    "WHERE T1.Cod_Status = 1 AND T1.Vencimento >= ? AND T1.Vencimento < ? "
    "ORDER BY T1.Vencimento, T5.Codigo";

} // namespace

ConsultaContas contas_a_vencer(TipoConta tipo, const QDate& inicio, const QDate& fim) {
    return {QString::fromUtf8(tipo == TipoConta::Pagar ? kContasPagar : kContasReceber), {inicio, fim.addDays(1)}};
}

} // namespace orv::finance
