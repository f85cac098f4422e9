/*
 * Carries an invoice panel's emission from the typed number to the printed rows, inside the
 * caller's transaction. The load proposes a number only when the settings row exists; the emission
 * reserves the number it is given, rewrites the user's work table through grava_linhas_nota and
 * then exports those rows for printing. A missing line, a taken number or an unknown customer
 * comes back in `parada` instead of as an exception, and the caller has to roll back on it.
 */
#include "notas/regras/emissao_painel_nota.h"

#include <stdexcept>
#include "notas/regras/dados_nota.h"
#include "reports/regras/arquivos_relatorio.h"
#include "settings/regras/preferencias.h"

namespace orv::notas {

void le_numeracao_painel_nota(const db::Connection& c, CargaPainelNota& r, const DonoNota& dono) {
    const settings::Preferencias p = settings::le_preferencias(c);
    r.preferencias = p.id.has_value();
    r.nota = r.preferencias ? proposta_numero_nota(c, dono) : 0;
    r.n_produtos = p.n_produtos;
}

qint64 numero_emissao_painel_nota(const CabecalhoLinhasNota& h) {
    const std::optional<qint64> nota = numero_nota_impressao(h.nota);
    if (!nota) throw std::invalid_argument(mensagem_numero_nota().toStdString());
    return *nota;
}

QString sql_impressao_painel_nota(const QString& usuario) {
    // Filler rows carry TIPO_PROD "P" like the products but an empty CODIGO, so the descending
    // code puts them after the products.
    return QStringLiteral("SELECT * FROM %1 ORDER BY TIPO_PROD, CODIGO DESC").arg(db::quoteIdentifier(tabela_nota_usuario(usuario)));
}

ResultadoEmissaoPainel grava_emissao_painel_nota(db::Connection& c, const QString& usuario, const QString& cliente,
                                                 const CabecalhoLinhasNota& h, const QList<ItemLinhasNota>& itens,
                                                 double n_produtos, const DestinoEmissaoPainel& destino) {
    ResultadoEmissaoPainel r;
    if (itens.isEmpty()) {
        r.parada = ParadaDadosNota::SemRegistros;
        return r;
    }
    // The number first: a coupon's own earlier invoice is read from the rows
    // that the lines below replace.
    if (const std::optional<qint64> livre = reserva_numero_nota(c, destino.nota, destino.dono)) {
        r.parada = ParadaDadosNota::NumeroUsado;
        r.nota_livre = *livre;
        return r;
    }
    const QString origem = QString::fromLatin1(destino.dono.tipo == DocumentoNota::Balcao ? kOrigemNotaBalcao
                                                                                          : kOrigemNotaMovimento);
    const ResultadoLinhasNota escritas = grava_linhas_nota(c, usuario, cliente, h, itens, n_produtos, origem);
    if (!escritas.cliente) {
        // The number is already reserved at this point, so committing on this stop would keep the
        // reservation without an invoice.
        r.parada = ParadaDadosNota::SemCliente;
        return r;
    }
    r.itens = escritas.itens;
    r.fillers = escritas.fillers;
    if (!destino.pasta_relatorio.isEmpty())
        reports::grava_arquivos_relatorio(c, sql_impressao_painel_nota(usuario), {}, destino.pasta_relatorio);
    return r;
}

} // namespace orv::notas
