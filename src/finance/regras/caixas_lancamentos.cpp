#include "finance/regras/caixas_lancamentos.h"
#include "platform/db/connection.h"
#include "registers/regras/companhias.h"

namespace orv::finance {

qint64 lanca_conta_realizada(db::Connection& c, const ContaRealizada& d, const CarimboConta& carimbo) {
    QStringList colunas = {QStringLiteral("Vencimento"), QStringLiteral("Cod_Comp"),   QStringLiteral("emissao"),
                           QStringLiteral("Cod_Caixa"),  d.pagar ? QStringLiteral("pagamento") : QStringLiteral("Recebimento"),
                           QStringLiteral("Cod_Status"), QStringLiteral("Valor"),      QStringLiteral("Documento"),
                           QStringLiteral("Cod_Origem"), QStringLiteral("Cod_Categ"),  QStringLiteral("Cheque"),
                           QStringLiteral("Usuario"),    QStringLiteral("Data_Usu"),   QStringLiteral("Hora_Usu")};
    db::Params valores = {carimbo.data, d.cod_comp, carimbo.data, d.cod_caixa, carimbo.data,
                          d.pagar ? int(StatusPago) : int(StatusRecebido), d.valor, d.documento, d.cod_origem,
                          d.cod_categ, false, carimbo.usuario, carimbo.data,
                          carimbo.hora.toString(QStringLiteral("HH:mm:ss"))};
    if (d.valor_original) {
        colunas << QStringLiteral("VALOR_ORIGINAL");
        valores << *d.valor_original;
    }
    if (d.obs) {
        colunas << QStringLiteral("OBS");
        valores << *d.obs;
    }
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(d.pagar ? QStringLiteral("pagar") : QStringLiteral("receber"), colunas.join(QStringLiteral(", ")),
                       marcas.join(QStringLiteral(", "))),
              valores);
    return c.lastInsertId();
}

qint64 garante_companhia_caixa(db::Connection& c, const QString& codigo, const CarimboConta& carimbo) {
    db::Transaction t(c);
    qint64 id = 0;
    if (const auto achada = registers::companhia_com_codigo(c, codigo)) {
        id = *achada;
    } else {
        registers::Companhia nova;
        nova.codigo = codigo;
        nova.razao = codigo;
        nova.pessoa = QStringLiteral("2");
        nova.cliente = nova.fornecedor = nova.origem = true;
        id = registers::grava_companhia(c, std::nullopt, nova, {carimbo.usuario, carimbo.data, carimbo.hora}).cod_comp;
    }
    t.commit();
    return id;
}

} // namespace orv::finance
