#include "notas/regras/emissao_painel_nota.h"

#include <stdexcept>
#include "notas/regras/dados_nota.h"
#include "settings/regras/preferencias.h"

namespace orv::notas {

void le_numeracao_painel_nota(const db::Connection& c, CargaPainelNota& r) {
    const settings::Preferencias p = settings::le_preferencias(c);
    r.preferencias = p.id.has_value();
    r.nota = p.contadores[size_t(settings::Contador::Nota)];
    r.n_produtos = p.n_produtos;
}

qint64 numero_emissao_painel_nota(const CabecalhoLinhasNota& h) {
    const std::optional<qint64> nota = numero_nota_impressao(h.nota);
    if (!nota) throw std::invalid_argument(mensagem_numero_nota().toStdString());
    return *nota;
}

ResultadoEmissaoPainel grava_emissao_painel_nota(db::Connection& c, const QString& usuario, const QString& cliente,
                                                 const CabecalhoLinhasNota& h, const QList<ItemLinhasNota>& itens,
                                                 double n_produtos, qint64 nota) {
    ResultadoEmissaoPainel r;
    if (itens.isEmpty()) {
        r.parada = ParadaDadosNota::SemRegistros;
        return r;
    }
    const ResultadoLinhasNota escritas = grava_linhas_nota(c, usuario, cliente, h, itens, n_produtos);
    if (!escritas.cliente) {
        r.parada = ParadaDadosNota::SemCliente;
        return r;
    }
    r.itens = escritas.itens;
    r.fillers = escritas.fillers;
    settings::avanca_nota(c, nota);
    return r;
}

} // namespace orv::notas
