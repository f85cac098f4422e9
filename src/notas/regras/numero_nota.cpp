#include "notas/regras/numero_nota.h"

#include "notas/regras/linhas_nota.h"
#include "settings/regras/preferencias.h"
#include "stock_ledger/regras/colunas_nota_movimento.h"

namespace orv::notas {

namespace {

bool numnota_existe(const db::Connection& c, const QString& sql, const db::Params& p) {
    return c.scalar(sql, p).toLongLong() > 0;
}

// Another purchase of the same supplier carries number `nota` on its lines.
bool numnota_outra_compra(const db::Connection& c, qint64 nota, const DonoNota& d) {
    return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM COMPRA WHERE NOTA = ? AND COMPANHIA = ? AND "
                                            "COMPRA <> ?"),
                          {nota, d.companhia, d.documento.trimmed()});
}

// The register holds `nota` for another document.
bool numnota_de_outro(const db::Connection& c, qint64 nota, const DonoNota& d) {
    switch (d.tipo) {
    case DocumentoNota::Venda:
        return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ? AND NOT "
                                                "(TIPO_NOTA = 'VENDA' AND TRIM(COALESCE(PEDIDO, '')) = ?)"),
                              {nota, d.documento.trimmed()});
    case DocumentoNota::Compra:
        // A purchase's header names its supplier, not the purchase: the
        // supplier's header is another purchase's when another purchase of
        // that supplier carries the number.
        return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ? AND NOT "
                                                "(TIPO_NOTA = 'COMPRA' AND CLIENTE = ?)"),
                              {nota, d.companhia}) ||
               (numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ? AND TIPO_NOTA = 'COMPRA' "
                                                 "AND CLIENTE = ?"),
                               {nota, d.companhia}) &&
                numnota_outra_compra(c, nota, d));
    case DocumentoNota::Movimento:
    case DocumentoNota::Balcao:
        break;
    }
    return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ?"), {nota});
}

// The document already holds number `nota` (a reprint of its own invoice):
// its register entry, or its lines carry it (its invoice, or the number its
// confirmation wrote); a coupon's, the user's invoice rows of that coupon.
bool numnota_proprio(const db::Connection& c, qint64 nota, const DonoNota& d) {
    switch (d.tipo) {
    case DocumentoNota::Venda:
        return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VENDA = ? AND NOTA = ?"),
                              {d.documento.trimmed(), nota}) ||
               numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ? AND TIPO_NOTA = 'VENDA' "
                                                "AND TRIM(COALESCE(PEDIDO, '')) = ?"),
                              {nota, d.documento.trimmed()});
    case DocumentoNota::Compra:
        return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM COMPRA WHERE COMPRA = ? AND NOTA = ?"),
                              {d.documento.trimmed(), nota}) ||
               (numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ? AND TIPO_NOTA = 'COMPRA' "
                                                 "AND CLIENTE = ?"),
                               {nota, d.companhia}) &&
                !numnota_outra_compra(c, nota, d));
    case DocumentoNota::Movimento:
        return stock_ledger::movimento_tem_nota(c, {d.documento, d.companhia, d.status}, nota);
    case DocumentoNota::Balcao:
        return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOTA = ? AND VENDA = ?")
                                     .arg(db::quoteIdentifier(tabela_nota_usuario(d.usuario))),
                              {nota, d.documento.trimmed()});
    }
    return false;
}

} // namespace

std::optional<qint64> numero_nota_ocupado(const db::Connection& c, qint64 nota, const DonoNota& dono) {
    const qint64 contador = settings::le_contadores(c)[size_t(settings::Contador::Nota)];
    const bool ocupado = numnota_de_outro(c, nota, dono) || (nota < contador && !numnota_proprio(c, nota, dono));
    if (!ocupado) return std::nullopt;
    // From the counter on, a number is free unless the register holds it.
    qint64 livre = std::max<qint64>(contador, 1);
    while (livre == nota || numnota_de_outro(c, livre, dono)) ++livre;
    return livre;
}

std::optional<qint64> reserva_numero_nota(db::Connection& c, qint64 nota, const DonoNota& dono) {
    db::Transaction t(c);
    const std::optional<qint64> livre = numero_nota_ocupado(c, nota, dono);
    if (livre) return livre;
    settings::avanca_nota(c, nota);
    t.commit();
    return std::nullopt;
}

QString mensagem_numero_nota_usado(qint64 usado, qint64 livre) {
    return QStringLiteral("A nota %1 já foi emitida para outro documento (em outra estação ou antes). "
                          "O próximo número livre é %2: confira e emita novamente.")
        .arg(usado)
        .arg(livre);
}

} // namespace orv::notas
