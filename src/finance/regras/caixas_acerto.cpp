/*
 * Saves an edited cash account and posts the balance difference as a realised account, all in one
 * transaction. The posting defaults are checked before it opens; then the stored balance is read,
 * the text columns are written with a conflict check, the balance is moved and the adjustment row
 * is added. Leaving before the commit, by return or exception, discards what was written so far.
 */
#include "finance/regras/caixas_acerto.h"
#include <cmath>
#include "finance/regras/caixas_lancamentos.h"
#include "finance/regras/categorias.h"
#include "finance/regras/documentos.h"
#include "platform/db/connection.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "settings/regras/preferencias.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

ResultadoAcerto altera_caixa(db::Connection& c, db::LinhaLida& lida, const Caixa& mostrado, const Caixa& d,
                             const CarimboConta& carimbo) {
    ResultadoAcerto r;
    const settings::PadroesLancamento p = settings::le_padroes(c, settings::TipoConta::Receber);
    for (const QString* s : {&p.origem, &p.categoria, &p.subcategoria, &p.caixa}) {
        if (s->trimmed().isEmpty()) {
            r.situacao = ResultadoAcerto::SemPadroes;
            return r;
        }
    }
    const QString fixo = QStringLiteral("ACERTO");
    const qint64 id = lida.id.toLongLong();
    db::Transaction t(c, finance::chave_caixas);
    // COALESCE makes a Null balance read as 0, so an invalid result can only mean that the row is
    // gone.
    const QVariant guardado = c.scalar(QStringLiteral("SELECT COALESCE(saldo, 0) FROM caixa WHERE Cod_Caixa = ?"), {id});
    if (!guardado.isValid()) {
        r.situacao = ResultadoAcerto::NaoEncontrado;
        return r;
    }
    // The balance is left out of the compared columns: it is moved by a relative update below, so
    // a booking made elsewhere does not count as a conflict.
    const auto textos = [](const Caixa& k) {
        return db::ValoresColunas{{QStringLiteral("descricao"), k.descricao},
                                  {QStringLiteral("agencia"), k.agencia},
                                  {QStringLiteral("conta"), k.conta}};
    };
    const db::GravacaoLinha g = db::grava_linha_lida(finance::chave_caixas, c, lida, textos(mostrado), textos(d));
    if (!g.encontrada) {
        r.situacao = ResultadoAcerto::NaoEncontrado;
        return r;
    }
    if (!g.conflitos.empty()) throw db::CamposAlterados(g.conflitos);
    // Currency keeps four decimals.
    if (d.saldo != mostrado.saldo) r.diferenca = texto::arredonda_casas(d.saldo - guardado.toDouble(), 4);
    // Shown 100, stored meanwhile 120, typed 150: the difference is 30 and the balance ends at
    // 150. With 100 left untouched the difference is 0 and 120 stays.
    c.execute(finance::chave_caixas,
              QStringLiteral("UPDATE caixa SET saldo = COALESCE(saldo, 0) + ? WHERE Cod_Caixa = ?"), {r.diferenca, id});

    ContaRealizada conta;
    // A difference of 0 also takes the payable side, so a save that changed only texts still posts
    // a row of value 0.
    conta.pagar = r.pagar = r.diferenca <= 0;
    conta.cod_caixa = id;
    conta.cod_categ = garante_categoria(c, fixo, fixo, QStringLiteral("A"), carimbo);
    conta.documento = garante_documento(c, fixo, carimbo);
    conta.cod_comp = garante_companhia_caixa(c, fixo, carimbo);
    conta.cod_origem = garante_companhia_caixa(c, p.origem, carimbo);
    // The direction is carried by `pagar`, so the amount is stored without its sign.
    conta.valor = std::abs(r.diferenca);
    r.conta = lanca_conta_realizada(c, conta, carimbo);
    t.commit();
    return r;
}

} // namespace orv::finance
