#include "core/regras/usuarios.h"

namespace orv::core {

const QList<DireitoUsuario>& direitos_usuario() {
    static const QList<DireitoUsuario> direitos = {
        {"ckpagar", "PAGAR", "Contas à Pagar"},
        {"ckreceber", "RECEBER", "Contas à  Receber"},
        {"ckalterarpagar", "ALTERARPAGAR", "Alterar Contas à Pagar"},
        {"ckalterarreceber", "ALTERARRECEBRE", "Alterar Contas à Receber"},
        {"chcancelarpagar", "CANCELARPAGAR", "Cancelar Contas à Pagar"},
        {"chcancelarreceber", "CANCELARRECEBER", "Cancelar Contas à Receber"},
        {"chflucocaixa", "FLUXO", "Fluxo de Caixa"},
        {"chextratocaixa", "EXTRATO", "Extrato de Caixa"},
        {"chreceita", "RECEITA", "Receitas e Despesas"},
        {"chtranferencia", "TRANSFERENCIA", "Transferência Caixas"},
        {"chexcluircaixa", "EXCLUIRCAIXA", "Excluir Caixas"},
        {"chcaixa", "CAIXA", "Caixa"},
        {"chalterarcaixa", "ALTERARCAIXA", "Alterar Caixas"},
        {"chtransportadora", "TRANSPORTADORA", "Transportadoras"},
        {"chpedidocompra", "COMPRA", "Pedido de Compra"},
        {"chpedidovenda", "VENDA", "Pedido de Venda"},
        {"chalterarcompra", "ALTERARCOMPRA", "Alterar Pedido de Compra"},
        {"chalterarvenda", "ALTERARVENDA", "Alterar Pedido de Venda"},
        {"chcancelarcompra", "CANCELARCOMPRA", "Cancelar Pedido de Compra"},
        {"chcancelarvenda", "CANCELARVENDA", "Cancelar Pedido de Venda"},
        {"chexcluirvenda", "EXCLUIRVENDA", "Excluir Pedido de Venda"},
        {"chexcluircompra", "EXCLUIRCOMPRA", "Excluir Pedido de Compra"},
        {"chproduto", "PRODUTO", "Produtos"},
        {"chexcluirproduto", "EXCLUIRPRODUTO", "Excluir Produtos"},
        {"chalterarproduto", "ALETERARPRODUTO", "Alterar Produtos"},
        {"chcompanhia", "COMPANHIA", "Companhias"},
        {"chalterarcompanhia", "ALTERARCOMPANHIA", "Alterar Companhias"},
        {"chexcluircompanhia", "EXCLUIRCOMPANHIA", "Excluir Companhias"},
        {"chlista", "LISTA", "Lista de Materiais"},
        {"chservico", "SERVICO", "Serviço"},
        {"chvendedor", "VENDEDOR", "Vendedor"},
        {"chcategoria", "CATEGORIA", "Categoria"},
        {"chorcamento", "ORCAMENTO", "Orçamento"},
        {"chmovimento", "MIVIMENTO", "Movimento"},
        {"chexcluirmovimento", "EXCLUIRMOVIMENTO", "Excluir Movimento"},
        {"chincluirmovimento", "INCLUIRMOVIMENTO", "Incluir Movimento"},
        {"chabrircaixa", "ABRIRCAIXA", "Abrir Caixa"},
        {"chfecharcaixa", "FECHARCAIXA", "Fechar Caixa"},
        {"chretirarcaixa", "RETIRARCAIXA", "Retirar Caixa"},
        {"chincluircaixa", "INCLUIRCAIXA", "Incluir Caixa"},
    };
    return direitos;
}

const QStringList& colunas_direitos() {
    static const QStringList colunas = [] {
        QStringList l;
        for (const DireitoUsuario& d : direitos_usuario()) l << QString::fromLatin1(d.coluna);
        return l;
    }();
    return colunas;
}

} // namespace orv::core
