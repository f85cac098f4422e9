/*
 * Keeps the component rows of composite products in LISTA and prices them. Adding and altering
 * pass the same check and draw their values from the same column list and stamp, but adding is a
 * plain insert while altering compares the panel with the row that was read. Pricing is a separate
 * step: the cost columns are not in that column list, so after a row is added, altered or deleted
 * the stored costs and shares are out of date until calcula_custo runs for the composite.
 */
#include "registers/regras/lista.h"
#include <stdexcept>
#include <vector>
#include "platform/db/insere.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "registers/regras/chaves.h"

namespace orv::registers {

namespace lista_detalhe {

// Runs before either write touches the database. The self-reference test is for product rows only,
// since a service's code belongs to another table. Both codes are trimmed and compared without
// case, so " ab1" as a component of "AB1" is refused. An empty component passes here, and
// calcula_custo skips it.
void lista_confere(const ItemLista& item) {
    if (item.qtde == 0) throw std::invalid_argument("A quantidade deve ser informada.");
    if (item.tipo == QString::fromUtf8(kTipoProduto) && !item.simples.trimmed().isEmpty() &&
        QString::compare(item.simples.trimmed(), item.composto.trimmed(), Qt::CaseInsensitive) == 0)
        throw std::invalid_argument("Um produto composto não pode ser componente de si mesmo.");
}

db::ValoresColunas lista_colunas(const ItemLista& item) {
    return {{QStringLiteral("COMPOSTO"), item.composto},
            {QStringLiteral("DESCRICAOCOMPOSTO"), item.descricao_composto},
            {QStringLiteral("SIMPLES"), item.simples},
            {QStringLiteral("DESCRICAOSIMPLES"), item.descricao_simples},
            {QStringLiteral("QTDESIMPLES"), item.qtde},
            {QStringLiteral("Tipo"), item.tipo}};
}

QVariant lista_ou_nulo(const QString& texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }

// A default CarimboLista holds an empty user and an invalid date and time, and all three become
// Null.
db::ValoresColunas lista_carimbo(const CarimboLista& k) {
    return {{QStringLiteral("Usuario"), lista_ou_nulo(k.usuario)},
            {QStringLiteral("Data_Usu"), k.data.isValid() ? QVariant(k.data) : QVariant()},
            {QStringLiteral("Hora_Usu"), k.hora.isValid() ? QVariant(k.hora) : QVariant()}};
}

} // namespace lista_detalhe

using namespace lista_detalhe;

qint64 inclui_item_lista(db::Connection& c, const ItemLista& item, const CarimboLista& carimbo) {
    lista_confere(item);
    db::Colunas v;
    for (auto& par : lista_colunas(item)) v.append({par.first, par.second});
    for (auto& par : lista_carimbo(carimbo)) v.append({par.first, par.second});
    return db::insere_linha(registers::chave_lista, c, QStringLiteral("LISTA"), v);
}

void altera_item_lista(db::Connection& c, db::LinhaLida& lida, const ItemLista& mostrado, const ItemLista& item,
                       const CarimboLista& carimbo) {
    lista_confere(item);
    db::grava_ou_recusa(registers::chave_lista,
                        c, lida, lista_colunas(mostrado), lista_colunas(item), lista_carimbo(carimbo),
                        QStringLiteral("O item da lista não existe mais."));
}

bool item_lista_existe(const db::Connection& c, qint64 id) {
    return c.scalar(QStringLiteral("SELECT count(*) FROM LISTA WHERE ID_LISTA = ?"), {id}).toInt() > 0;
}

void exclui_item_lista(db::Connection& c, qint64 id) {
    db::Transaction t(c, registers::chave_lista);
    c.execute(registers::chave_lista, QStringLiteral("DELETE FROM LISTA WHERE ID_LISTA = ?"), {id});
    t.commit();
}

std::optional<CustoComposto> calcula_custo(db::Connection& c, const QString& composto) {
    db::Transaction t(c, registers::chave_lista);
    struct Linha {
        qint64 id;
        QString simples, tipo;
        double qtde;
    };
    // The rows are copied out and the recordset is closed by the inner block before the updates
    // below write to the same table.
    std::vector<Linha> linhas;
    {
        db::Recordset rs = c.open(QStringLiteral("SELECT ID_LISTA, SIMPLES, Tipo, QTDESIMPLES FROM LISTA "
                                                 "WHERE COMPOSTO = ? ORDER BY ID_LISTA"),
                                  {composto});
        for (; !rs.Eof(); rs.MoveNext())
            linhas.push_back({rs.integer(QStringLiteral("ID_LISTA")), rs.text(QStringLiteral("SIMPLES")),
                              rs.text(QStringLiteral("Tipo")), rs.number(QStringLiteral("QTDESIMPLES"))});
    }
    if (linhas.empty()) return std::nullopt;
    CustoComposto r;
    const QString servico = QString::fromUtf8(kTipoServico);
    for (const Linha& l : linhas) {
        if (l.simples.isEmpty()) continue;
        // Any Tipo other than the service one, an empty one included, is looked up among the
        // products.
        const bool e_servico = QString::compare(l.tipo, servico, Qt::CaseInsensitive) == 0;
        db::Recordset item =
            e_servico ? c.open(QStringLiteral("SELECT custo AS u, VALOR AS p FROM SERVICOS WHERE CD_SERVICO = ? "
                                              "ORDER BY id_SERVICO LIMIT 1"),
                               {l.simples})
                      : c.open(QStringLiteral("SELECT CUSTO AS u, PRECO1 AS p FROM PRODUTOS WHERE CODIGO = ? "
                                              "ORDER BY COD_PROD LIMIT 1"),
                               {l.simples});
        if (item.Eof()) continue;
        const double u = item.number(QStringLiteral("u"));
        const double p = item.number(QStringLiteral("p"));
        r.custo += l.qtde * u;
        r.preco += l.qtde * p;
        // CUSTO_UNITARIO takes the product and CUSTO_TOTAL the unit cost: 3 units at 2.50 store
        // 7.50 and 2.50. The share below divides CUSTO_UNITARIO, so the two cannot be swapped here
        // alone.
        c.execute(registers::chave_lista,
                  QStringLiteral("UPDATE LISTA SET CUSTO_UNITARIO = ?, CUSTO_TOTAL = ? WHERE ID_LISTA = ?"),
                  {l.qtde * u, u, l.id});
    }
    // The shares need the finished sum, hence a second pass: rows of 7.50 and 2.50 sum to 10 and
    // get 75 and 25. A sum of 0 cannot be divided by, so the shares become 0.
    if (r.custo > 0) {
        c.execute(registers::chave_lista,
                  QStringLiteral("UPDATE LISTA SET PERC_CUSTO = CUSTO_UNITARIO * 100 / ? WHERE COMPOSTO = ?"),
                  {r.custo, composto});
    } else {
        c.execute(registers::chave_lista,
                  QStringLiteral("UPDATE LISTA SET PERC_CUSTO = 0 WHERE COMPOSTO = ?"), {composto});
    }
    t.commit();
    return r;
}

QString consulta_lista() {
    return QStringLiteral("Select LISTA.* from LISTA where LISTA.COMPOSTO = ? order by LISTA.ID_LISTA");
}

} // namespace orv::registers
