#include "notas/regras/numero_nota.h"

#include "notas/regras/dados_nota.h"
#include "notas/regras/linhas_nota.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "settings/regras/preferencias.h"
#include "stock_ledger/regras/colunas_nota_movimento.h"
#include "notas/regras/chaves.h"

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

// The register holds `nota` as a sale invoice of order `pedido`.
bool numnota_do_pedido(const db::Connection& c, qint64 nota, const QString& pedido) {
    return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ? AND TIPO_NOTA = 'VENDA' "
                                            "AND TRIM(COALESCE(PEDIDO, '')) = ?"),
                          {nota, pedido.trimmed()});
}

// The register holds `nota` as a purchase invoice of supplier `companhia`,
// and no other purchase of that supplier carries it.
bool numnota_da_compra(const db::Connection& c, qint64 nota, const DonoNota& d) {
    return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ? AND TIPO_NOTA = 'COMPRA' "
                                            "AND CLIENTE = ?"),
                          {nota, d.companhia}) &&
           !numnota_outra_compra(c, nota, d);
}

// The register holds `nota` as a stock movement's invoice of movement
// `d.documento` of company `d.companhia` (an imported number).
bool numnota_registro_movimento(const db::Connection& c, qint64 nota, const DonoNota& d) {
    return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ? AND TIPO_NOTA = 'MOVIMENTO' "
                                            "AND TRIM(COALESCE(PEDIDO, '')) = ? AND COALESCE(CLIENTE, '') = ?"),
                          {nota, d.documento.trimmed(), d.companhia});
}

// The register holds `nota` as this movement's invoice: its entry names the
// movement and its company, and the movement's lines (of its kind) carry it.
bool numnota_do_movimento(const db::Connection& c, qint64 nota, const DonoNota& d) {
    return numnota_registro_movimento(c, nota, d) &&
           stock_ledger::movimento_tem_nota(c, {d.documento, d.companhia, d.status}, nota);
}

// The register holds `nota` for another document.
bool numnota_de_outro(const db::Connection& c, qint64 nota, const DonoNota& d) {
    switch (d.tipo) {
    case DocumentoNota::Venda:
        // The lines of another order count as well: a number an order
        // carries is never handed to a second one.
        return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ? AND NOT "
                                                "(TIPO_NOTA = 'VENDA' AND TRIM(COALESCE(PEDIDO, '')) = ?)"),
                              {nota, d.documento.trimmed()}) ||
               numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE NOTA = ? AND "
                                                "TRIM(COALESCE(VENDA, '')) <> ?"),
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
        // Any entry but this movement's own. The register's entry names the
        // movement and its company, not its kind: when the lines of this
        // kind do not carry the number, the entry is another movement's.
        return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ? AND NOT "
                                                "(TIPO_NOTA = 'MOVIMENTO' AND TRIM(COALESCE(PEDIDO, '')) = ? AND "
                                                "COALESCE(CLIENTE, '') = ?)"),
                              {nota, d.documento.trimmed(), d.companhia}) ||
               (numnota_registro_movimento(c, nota, d) && !numnota_do_movimento(c, nota, d));
    case DocumentoNota::Balcao:
        break;
    }
    return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ?"), {nota});
}

// The number the coupon's lines carry (its panel's last emission), when
// they carry one.
std::optional<qint64> numnota_do_cupom(const db::Connection& c, const DonoNota& d) {
    if (d.tabela_linhas.isEmpty()) return std::nullopt;
    const QVariant lido = c.scalar(QStringLiteral("SELECT NOTA FROM %1 WHERE CUPOM = ? AND COMPANHIA = ? AND "
                                                  "NOTA IS NOT NULL ORDER BY ID_BALCAO LIMIT 1")
                                       .arg(d.tabela_linhas),
                                   {d.documento, d.companhia});
    if (lido.isNull()) return std::nullopt;
    return lido.toLongLong();
}

// The document already holds number `nota` (a reprint of its own invoice):
// an order, its register entry (a number on its lines that the register
// does not give it was never issued to it); a purchase, its lines or its
// register entry; a coupon's, the user's invoice rows of that coupon.
bool numnota_proprio(const db::Connection& c, qint64 nota, const DonoNota& d) {
    switch (d.tipo) {
    case DocumentoNota::Venda:
        return numnota_do_pedido(c, nota, d.documento);
    case DocumentoNota::Compra:
        return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM COMPRA WHERE COMPRA = ? AND NOTA = ?"),
                              {d.documento.trimmed(), nota}) ||
               numnota_da_compra(c, nota, d);
    case DocumentoNota::Movimento:
        return stock_ledger::movimento_tem_nota(c, {d.documento, d.companhia, d.status}, nota);
    case DocumentoNota::Balcao:
        // The coupon's lines carry the number its panel issued; else the
        // rows a counter-sale panel wrote (a movement's panel, or the sale
        // and purchase invoices, leave rows of the same VENDA).
        if (numnota_do_cupom(c, d) == nota) return true;
        return numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOTA = ? AND VENDA = ? AND "
                                                "ORIGEM_NOTA = ?")
                                     .arg(db::quoteIdentifier(tabela_nota_usuario(d.usuario))),
                              {nota, d.documento.trimmed(), QString::fromLatin1(kOrigemNotaBalcao)});
    }
    return false;
}

// From the counter on, the first number no other document holds, `nota` excepted.
qint64 numnota_livre(const db::Connection& c, qint64 contador, qint64 nota, const DonoNota& d) {
    qint64 livre = std::max<qint64>(contador, 1);
    while (livre == nota || numnota_de_outro(c, livre, d)) ++livre;
    return livre;
}

// The first number of the document's lines (in key order), when one is there.
std::optional<qint64> numnota_das_linhas(const db::Connection& c, const DonoNota& d) {
    QVariant lido;
    if (d.tipo == DocumentoNota::Movimento) {
        const stock_ledger::FiltroChaveMovimento f =
            stock_ledger::filtro_chave_movimento({d.documento, d.companhia, d.status});
        lido = c.scalar(QStringLiteral("SELECT m.NOTA FROM MOVIMENTO m WHERE %1 AND m.NOTA IS NOT NULL "
                                       "ORDER BY m.rowid LIMIT 1")
                            .arg(f.onde),
                        f.params);
    } else {
        const QString sql = d.tipo == DocumentoNota::Venda
                                ? QStringLiteral("SELECT NOTA FROM VENDA WHERE VENDA = ? AND NOTA IS NOT NULL "
                                                 "ORDER BY ID_VENDA LIMIT 1")
                                : QStringLiteral("SELECT NOTA FROM COMPRA WHERE COMPRA = ? AND NOTA IS NOT NULL "
                                                 "ORDER BY ID_COMPRA LIMIT 1");
        lido = c.scalar(sql, {d.documento.trimmed()});
    }
    bool ok = false;
    const qint64 n = lido.toString().trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

} // namespace

std::optional<qint64> numero_nota_emitido(const db::Connection& c, const DonoNota& dono,
                                          std::optional<qint64> preferido) {
    switch (dono.tipo) {
    case DocumentoNota::Venda: {
        if (preferido && numnota_do_pedido(c, *preferido, dono.documento)) return preferido;
        const std::optional<qint64> linhas = numnota_das_linhas(c, dono);
        if (linhas && numnota_do_pedido(c, *linhas, dono.documento)) return linhas;
        const QVariant ultimo = c.scalar(QStringLiteral("SELECT NOTA FROM notas WHERE TIPO_NOTA = 'VENDA' AND "
                                                        "TRIM(COALESCE(PEDIDO, '')) = ? AND NOTA IS NOT NULL "
                                                        "ORDER BY IDNOTA DESC LIMIT 1"),
                                         {dono.documento.trimmed()});
        if (ultimo.isNull()) return std::nullopt;
        return ultimo.toLongLong();
    }
    case DocumentoNota::Compra: {
        if (preferido && numnota_da_compra(c, *preferido, dono)) return preferido;
        const std::optional<qint64> linhas = numnota_das_linhas(c, dono);
        if (linhas && numnota_da_compra(c, *linhas, dono)) return linhas;
        return std::nullopt;
    }
    case DocumentoNota::Movimento: {
        // The number the register gives the movement (an import's) when its
        // lines carry it, else the number its lines carry when no other
        // document holds it (an earlier emission of its own invoice).
        if (preferido && numnota_do_movimento(c, *preferido, dono)) return preferido;
        const QVariant registrado =
            c.scalar(QStringLiteral("SELECT NOTA FROM notas WHERE TIPO_NOTA = 'MOVIMENTO' AND "
                                    "TRIM(COALESCE(PEDIDO, '')) = ? AND COALESCE(CLIENTE, '') = ? AND NOTA IS NOT NULL "
                                    "ORDER BY IDNOTA DESC LIMIT 1"),
                     {dono.documento.trimmed(), dono.companhia});
        if (!registrado.isNull() && numnota_do_movimento(c, registrado.toLongLong(), dono)) return registrado.toLongLong();
        const std::optional<qint64> linhas = numnota_das_linhas(c, dono);
        if (linhas && *linhas > 0 && !numnota_de_outro(c, *linhas, dono)) return linhas;
        return std::nullopt;
    }
    case DocumentoNota::Balcao: {
        const std::optional<qint64> cupom = numnota_do_cupom(c, dono);
        if (cupom && *cupom > 0 && !numnota_de_outro(c, *cupom, dono)) return cupom;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

qint64 proposta_numero_nota(const db::Connection& c, const DonoNota& dono) {
    if (const std::optional<qint64> proprio = numero_nota_emitido(c, dono)) return *proprio;
    return numnota_livre(c, settings::le_contadores(c)[size_t(settings::Contador::Nota)], -1, dono);
}

std::optional<qint64> numero_nota_ocupado(const db::Connection& c, qint64 nota, const DonoNota& dono) {
    const qint64 contador = settings::le_contadores(c)[size_t(settings::Contador::Nota)];
    const bool ocupado = numnota_de_outro(c, nota, dono) || (nota < contador && !numnota_proprio(c, nota, dono));
    if (!ocupado) return std::nullopt;
    return numnota_livre(c, contador, nota, dono);
}

bool numero_nota_registrado(const db::Connection& c, qint64 nota, const DonoNota& d) {
    switch (d.tipo) {
    case DocumentoNota::Venda:
        return numnota_do_pedido(c, nota, d.documento);
    case DocumentoNota::Compra:
        return numnota_da_compra(c, nota, d);
    case DocumentoNota::Movimento:
        return numnota_do_movimento(c, nota, d);
    case DocumentoNota::Balcao:
        break;
    }
    return false;
}

std::optional<qint64> reserva_numero_nota(db::Connection& c, qint64 nota, const DonoNota& dono) {
    db::Transaction t(c, notas::chave_linhas_nota);
    const std::optional<qint64> livre = numero_nota_ocupado(c, nota, dono);
    if (livre) return livre;
    if (!numero_nota_registrado(c, nota, dono)) settings::avanca_nota(c, nota);
    t.commit();
    return std::nullopt;
}

namespace {

// The invoice's nature, CFOP and totals as the document's lines of that
// number sum them (MIN(NATUREZA), MIN(CFOP), SUM(VALOR), SUM(valor_c_ipi),
// SUM(ipi_valor), SUM(icms_valor), in that order).
void preenche_totais_registro(CabecalhoRegistroNota& h, db::Recordset& rs) {
    if (rs.Eof()) return;
    h.natureza = rs.value(0).toString();
    h.cfop = rs.value(1).toString();
    h.totalproduto = rs.value(2);
    h.totalnota = rs.value(3);
    h.valoripi = rs.value(4);
    h.valoricms = rs.value(5);
}

} // namespace

bool registra_nota_importada(db::Connection& c, qint64 nota, const QString& pedido, const QString& cliente) {
    const DonoNota dono{DocumentoNota::Venda, pedido.trimmed(), cliente, {}, {}};
    db::Transaction t(c, notas::chave_linhas_nota);
    if (numnota_do_pedido(c, nota, dono.documento)) return true;
    if (numnota_de_outro(c, nota, dono)) return false;
    // What the order's lines of that number tell of the invoice.
    CabecalhoRegistroNota h;
    h.cliente = cliente;
    h.pedido = dono.documento;
    h.nota = nota;
    db::Recordset rs = c.open(QStringLiteral("SELECT MIN(NATUREZA), MIN(CFOP), SUM(VALOR), SUM(valor_c_ipi), SUM(ipi_valor), "
                                             "SUM(icms_valor) FROM VENDA WHERE VENDA = ? AND NOTA = ? AND "
                                             "UPPER(COALESCE(STATUS, '')) <> 'CANCELADO'"),
                              {dono.documento, nota});
    preenche_totais_registro(h, rs);
    grava_registro(c, TipoNota::Venda, h, dono.documento);
    t.commit();
    return true;
}

bool registra_nota_movimento_importada(db::Connection& c, qint64 nota, const QString& movimento,
                                       const QString& companhia, const QString& status) {
    const DonoNota dono{DocumentoNota::Movimento, movimento.trimmed(), companhia, status, {}};
    db::Transaction t(c, notas::chave_linhas_nota);
    if (numnota_do_movimento(c, nota, dono)) return true;
    if (numnota_de_outro(c, nota, dono) ||
        numnota_existe(c, QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE NOTA = ?"), {nota}))
        return false;
    // What the movement's lines of that number tell of the invoice.
    CabecalhoRegistroNota h;
    h.cliente = companhia;
    h.pedido = dono.documento;
    h.nota = nota;
    const stock_ledger::FiltroChaveMovimento f =
        stock_ledger::filtro_chave_movimento({dono.documento, companhia, status});
    db::Params p = f.params;
    p << nota;
    db::Recordset rs = c.open(QStringLiteral("SELECT MIN(m.NATUREZA), MIN(m.CFOP), SUM(m.VALOR), SUM(m.valor_c_ipi), "
                                             "SUM(m.ipi_valor), SUM(m.icms_valor) FROM MOVIMENTO m WHERE %1 AND "
                                             "m.NOTA = ? AND UPPER(COALESCE(m.STATUS, '')) <> 'CANCELADO'")
                                  .arg(f.onde),
                              p);
    preenche_totais_registro(h, rs);
    grava_registro_movimento(c, h, dono.documento, companhia, status);
    t.commit();
    return true;
}

QString mensagem_numero_nota_usado(qint64 usado, qint64 livre) {
    return QStringLiteral("A nota %1 já foi emitida para outro documento (em outra estação ou antes). "
                          "O próximo número livre é %2: confira e emita novamente.")
        .arg(usado)
        .arg(livre);
}

} // namespace orv::notas
