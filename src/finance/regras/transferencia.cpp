/*
 * Books a transfer as two settled entries and two balance movements inside one transaction. Both
 * account names are resolved first, so the early returns leave before the first write and without
 * a commit.
 */
#include "finance/regras/transferencia.h"
#include <stdexcept>
#include "finance/regras/caixas.h"
#include "finance/regras/caixas_lancamentos.h"
#include "finance/regras/categorias.h"
#include "finance/regras/documentos.h"
#include "platform/db/connection.h"
#include "platform/db/escrita.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

ResultadoTransferencia transfere_entre_caixas(db::Connection& c, const Transferencia& t, const CarimboConta& carimbo) {
    if (t.valor == 0) throw std::invalid_argument("O valor deve ser informado.");
    const QString fixo = QStringLiteral("TRANSFERENCIA");
    db::Transaction tr(c, finance::chave_trabalho_contas);
    const std::optional<qint64> origem = cod_caixa(c, t.origem);
    if (!origem) return ResultadoTransferencia::OrigemNaoCadastrada;
    const std::optional<qint64> destino = cod_caixa(c, t.destino);
    if (!destino) return ResultadoTransferencia::DestinoNaoCadastrado;

    ContaRealizada conta;
    conta.cod_categ = garante_categoria(c, fixo, fixo, QStringLiteral("A"), carimbo);
    conta.documento = garante_documento(c, QStringLiteral("DINHEIRO"), carimbo);
    conta.cod_comp = conta.cod_origem = garante_companhia_caixa(c, fixo, carimbo);
    conta.valor = t.valor;
    conta.obs = t.obs;

    // The receivable is booked first; the same conta is then altered for the payable, which keeps
    // category, document, company, amount and remark.
    conta.cod_caixa = *destino;
    conta.valor_original = t.valor;
    lanca_conta_realizada(c, conta, carimbo);

    conta.pagar = true;
    conta.cod_caixa = *origem;
    // Without this reset the payable would inherit the receivable's original amount.
    conta.valor_original.reset();
    lanca_conta_realizada(c, conta, carimbo);

    // A transfer of 100 adds 100 here and takes 100 below, netting 0 when both names give one
    // account.
    move_saldo(c, *destino, t.valor);
    move_saldo(c, *origem, -t.valor);
    tr.commit();
    return ResultadoTransferencia::Feita;
}

} // namespace orv::finance
