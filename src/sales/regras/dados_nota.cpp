/*
 * Registers the invoice of a sales order: it finds the order's customer, has confirma_nota handle
 * the order's own lines, then writes one header in notas and its lines in DET_NOTA. The invoice
 * number is checked first, then come the look-ups that can stop the run with a reason, then the
 * writes, in one transaction committed at the end. A second run for the same number and customer
 * rewrites that header and replaces its lines.
 */
#include "sales/regras/dados_nota.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"

namespace orv::sales {

namespace {

// A weight field: a text that is not a number counts as 0.
double dadosnota_peso(const QString& texto) {
    bool ok = false;
    const double v = ui::parseNumeroBr(texto, &ok);
    return ok ? v : 0.0;
}

// Gives the customer's name and the order number as text whatever type the column had, a Null
// becoming an empty text.
QVariant dadosnota_texto(const QVariant& v) { return v.isNull() ? QVariant(QString()) : QVariant(v.toString()); }

} // namespace

QString mensagem_dados_nota(ParadaDadosNota p) {
    switch (p) {
    case ParadaDadosNota::SemRegistros: return QStringLiteral("Não foi encontrado registros para emissão da NF.");
    case ParadaDadosNota::SemCliente: return QStringLiteral("Não foi encontrado o cliente para emissão da NF.");
    case ParadaDadosNota::Nenhuma: break;
    }
    return {};
}

// A missing order or customer is answered in parada, a number that cannot be read by an exception.
// The register leaves out lines whose STATUS is CANCELADO in any case, and a Null STATUS counts as
// not cancelled; Null texts, prices and values are copied as empty or 0, but QTDE and ICMS keep
// their Nulls.
ResultadoDadosNota carrega_dados_nota(db::Connection& c, const EntradaDadosNota& e) {
    const DadosNotaVenda& d = e.venda;
    const QString pedido = d.pedido.trimmed();
    bool ok = false;
    const qint64 nota = d.nota.trimmed().toLongLong(&ok);
    // Thrown before the transaction opens, for an empty text too: the number is half of the key by
    // which the header is looked up.
    if (!ok) throw std::invalid_argument("O número da nota deve ser numérico.");

    ResultadoDadosNota r;
    db::Transaction t(c);
    // The order's first line (in key order) with its customer.
    db::Recordset ped = c.open(QStringLiteral("SELECT COMPANHIA, VENDA, DATA FROM VENDA WHERE VENDA = ? ORDER BY ID_VENDA"),
                               {pedido});
    // Only the first row is read, so its customer, number and date stand for the whole order. This
    // return and the one for the customer come before any register row is touched.
    if (ped.Eof()) {
        r.parada = ParadaDadosNota::SemRegistros;
        return r;
    }
    const QString cliente = ped.value(0).toString();
    const QVariant numero_pedido = dadosnota_texto(ped.value(1));
    // A Null date becomes an invalid QDate, which the header parameters turn back into Null.
    const QDate data_pedido = ped.value(2).isNull() ? QDate() : ui::le_data(ped.value(2).toString());
    db::Recordset comp = c.open(QStringLiteral("SELECT Razao, email FROM companhia WHERE Codigo = ?"), {cliente});
    if (comp.Eof()) {
        r.parada = ParadaDadosNota::SemCliente;
        return r;
    }
    const QVariant razao = dadosnota_texto(comp.value(0));
    r.email_destinatario = comp.value(1).toString();

    // The invoice columns of every order line, cancelled ones included.
    r.linhas_venda = confirma_nota(c, d, std::nullopt).linhas;

    // The register header: one per invoice number and customer, its key kept.
    const db::Params cabecalho{cliente,
                               razao,
                               d.placa.trimmed(),
                               numero_pedido,
                               d.natureza,
                               d.cfop,
                               nota,
                               numero_campo_nota(d.produtos, "Produtos"),
                               numero_campo_nota(d.total, "Total Nota"),
                               numero_campo_nota(d.frete, "Frete"),
                               numero_campo_nota(d.seguro, "Seguro"),
                               numero_campo_nota(d.outras, "Outras Desp."),
                               d.tipofrete,
                               d.transportadora,
                               numero_campo_nota(d.base_calculo, "Base Calc."),
                               numero_campo_nota(d.ipi, "IPI"),
                               numero_campo_nota(d.icms, "Icms"),
                               d.marca,
                               d.especie,
                               dadosnota_peso(e.peso_liquido),
                               dadosnota_peso(e.peso_bruto),
                               e.desconto_cofins,
                               e.desconto_pis,
                               e.desconto_suframa,
                               data_pedido.isValid() ? QVariant(data_pedido) : QVariant()};
    // The number alone does not identify a header: the same number for another customer gets its
    // own row. If several rows match, the lowest IDNOTA is taken.
    const QVariant existente = c.scalar(
        QStringLiteral("SELECT IDNOTA FROM notas WHERE NOTA = ? AND CLIENTE = ? ORDER BY IDNOTA LIMIT 1"),
        {nota, cliente});
    if (existente.isValid() && !existente.isNull()) {
        r.idnota = existente.toLongLong();
        db::Params p = cabecalho;
        // The 25 values of cabecalho follow the column order of both the UPDATE and the INSERT,
        // and the key comes last for the WHERE. A new column has to take the same position in the
        // list and in both statements, or values land in the wrong fields.
        p << r.idnota;
        c.execute(QStringLiteral("UPDATE notas SET CLIENTE = ?, razao = ?, PLACA = ?, PEDIDO = ?, NATUREZA = ?, "
                                 "CFOP = ?, NOTA = ?, TOTALPRODUTO = ?, TOTALNOTA = ?, FRETE = ?, SEGURO = ?, "
                                 "OUTRAS = ?, TIPOFRETE = ?, TRANSPORTADORA = ?, BASECALC = ?, VALORIPI = ?, "
                                 "VALORICMS = ?, MARCA = ?, ESPECIE = ?, pesol = ?, pesob = ?, DESCONTOCOFINS = ?, "
                                 "DESCONTOPIS = ?, SUFRAMA = ?, DATA = ?, QTDE = NULL WHERE IDNOTA = ?"),
                  p);
        // The former lines go before the insert below adds the current ones; otherwise a second
        // run would list each line twice.
        c.execute(QStringLiteral("DELETE FROM DET_NOTA WHERE ID_NOTA = ?"), {r.idnota});
    } else {
        c.execute(QStringLiteral("INSERT INTO notas (CLIENTE, razao, PLACA, PEDIDO, NATUREZA, CFOP, NOTA, "
                                 "TOTALPRODUTO, TOTALNOTA, FRETE, SEGURO, OUTRAS, TIPOFRETE, TRANSPORTADORA, "
                                 "BASECALC, VALORIPI, VALORICMS, MARCA, ESPECIE, pesol, pesob, DESCONTOCOFINS, "
                                 "DESCONTOPIS, SUFRAMA, DATA) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  cabecalho);
        // Read right after the header's insert, since the lines below need this key as their
        // ID_NOTA.
        r.idnota = c.lastInsertId();
    }

    // Its lines: the order lines that are not cancelled, in key order.
    r.linhas_registro = c.execute(
        QStringLiteral("INSERT INTO DET_NOTA (ID_NOTA, NOTA, PRODUTO, DESCRICAO, QUANTIDADE, PRECO, valor, UNIDADE, icms) "
                       "SELECT ?, ?, COALESCE(PRODUTO, ''), COALESCE(DESCRICAO, ''), QTDE, COALESCE(PRECO, 0), "
                       "COALESCE(VALOR, 0), COALESCE(UNIDADE, ''), ICMS FROM VENDA "
                       "WHERE VENDA = ? AND UPPER(COALESCE(STATUS, '')) <> 'CANCELADO' ORDER BY ID_VENDA"),
        {r.idnota, nota, pedido});
    // An exception in an earlier step skips this commit, so the order lines, the header and the
    // register lines take effect together.
    t.commit();
    return r;
}

} // namespace orv::sales
