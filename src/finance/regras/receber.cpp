#include "finance/regras/receber.h"
#include <stdexcept>
#include "finance/regras/caixas.h"
#include "finance/regras/contas.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace orv::finance {

namespace {

// The columns a save writes, in the order of receber_valores().
const char* const kColunasGravadas[] = {
    "Vencimento", "Cod_Comp", "emissao", "CARTAO_REC", "comissao", "VALORCOMISSAO", "base_comissao",
    "VENDEDOR_VENDA", "Cod_Caixa", "Extenso", "Valor", "VALOR_ORIGINAL", "Documento", "NDoc",
    "Cod_Origem", "Cod_Categ", "Cheque", "Num_Cheque", "Pedido", "obs_conta", "Usuario", "Data_Usu",
    "Hora_Usu"};

db::Params receber_valores(const DadosReceber& d, const CarimboConta& k) {
    return {d.vencimento,   d.cod_comp,     d.emissao,  d.cartao_rec,   d.comissao,   d.valorcomissao,
            d.base_comissao, d.vendedor_venda, d.cod_caixa, d.extenso.left(149), d.valor, d.valor_original,
            d.documento,    d.ndoc,         d.cod_origem, d.cod_categ,  d.cheque,     d.num_cheque,
            d.pedido,       d.obs_conta,    k.usuario,  k.data,         k.hora.toString(QStringLiteral("HH:mm:ss"))};
}

// The conditional update of an open receivable into `status`; answers the
// rows changed (0 or 1).
int receber_atualiza_aberta(db::Connection& c, qint64 id, const DadosReceber& d, const CarimboConta& k,
                            int status) {
    QString sets;
    for (const char* col : kColunasGravadas) sets += QString::fromLatin1(col) + QStringLiteral(" = ?, ");
    db::Params p = receber_valores(d, k);
    if (d.recebimento.isValid()) {
        sets += QStringLiteral("Recebimento = ?, ");
        p << d.recebimento;
    }
    sets += QStringLiteral("Cod_Status = ?");
    p << status << id << int(StatusAReceber) << int(StatusAPagar);
    return c.execute(QStringLiteral("UPDATE receber SET ") + sets +
                         QStringLiteral(" WHERE id_receber = ? AND Cod_Status IN (?, ?)"),
                     p);
}

} // namespace

double valor_comissao(double valor, double comissao, double base) {
    if (base == 0) base = 100;
    return valor * base / 100 * comissao / 100;
}

std::optional<int> status_receber(const db::Connection& c, qint64 id) {
    return status_conta(c, TipoConta::Receber, id);
}

ResultadoReceber altera_receber(db::Connection& c, qint64 id, const DadosReceber& d, const CarimboConta& k) {
    db::Transaction t(c);
    if (receber_atualiza_aberta(c, id, d, k, StatusAReceber) == 0) return motivo_conta(c, TipoConta::Receber, id);
    t.commit();
    return ResultadoReceber::Feito;
}

ResultadoReceber recebe_receber(db::Connection& c, qint64 id, const DadosReceber& d, const CarimboConta& k) {
    db::Transaction t(c);
    if (receber_atualiza_aberta(c, id, d, k, StatusRecebido) == 0) return motivo_conta(c, TipoConta::Receber, id);
    if (!move_saldo(c, d.cod_caixa, d.valor))
        throw std::invalid_argument("A conta de caixa do recebimento não existe.");
    t.commit();
    return ResultadoReceber::Feito;
}

qint64 inclui_receber(db::Connection& c, const DadosReceber& d, const CarimboConta& k) {
    return importa_receber(c, d, int(StatusAReceber), k);
}

qint64 importa_receber(db::Connection& c, const DadosReceber& d, std::optional<int> cod_status, const CarimboConta& k) {
    QString cols, marcas;
    for (const char* col : kColunasGravadas) {
        cols += QString::fromLatin1(col) + QStringLiteral(", ");
        marcas += QStringLiteral("?, ");
    }
    db::Params p = receber_valores(d, k);
    if (d.recebimento.isValid()) {
        cols += QStringLiteral("Recebimento, ");
        marcas += QStringLiteral("?, ");
        p << d.recebimento;
    }
    p << (cod_status ? QVariant(*cod_status) : QVariant());
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO receber (") + cols + QStringLiteral("Cod_Status) VALUES (") + marcas +
                  QStringLiteral("?)"),
              p);
    const qint64 id = c.lastInsertId();
    t.commit();
    return id;
}

ResultadoReceber cancela_receber(db::Connection& c, qint64 id) { return cancela_conta(c, TipoConta::Receber, id); }

void marca_todos_receber(db::Connection& c) { marca_todas_contas(c, TipoConta::Receber, true); }

std::optional<bool> inverte_selecao_receber(db::Connection& c, qint64 id) {
    return inverte_selecao_conta(c, TipoConta::Receber, id);
}

} // namespace orv::finance
