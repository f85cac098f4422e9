#include "sales/regras/pedido_linha.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "registers/regras/produtos.h"
#include "sales/regras/pedido_gravacao.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

namespace {

double pedido_linha_numero(const QString& texto, const char* campo) {
    const auto v = numero_campo(texto);
    if (!v) throw std::invalid_argument(std::string("O campo ") + campo + " deve ser numérico");
    return *v;
}

// The old row's columns that pass to the row that replaces it: the header
// values no field shows, the delivered quantity and the invoice columns.
const char* const kColunasMantidas[] = {
    "ORIGEM_VENDA", "TRANSPORTADORA", "QTDE_ENTREGUE",
    "NOTA", "datanota", "NATUREZA", "CFOP", "BASE_CALCULO", "base_comissao", "TOTALPRODUTO", "TOTAL_IPI",
    "TOTAL_ICMS", "FRETE", "SEGURO", "OUTRAS_DESPESAS", "TIPOFRETE", "PLACA_VEICULO", "UF_VEICULO",
    "QUANTIDADE", "ESPECIE", "MARCA", "DATAA", "DATAB", "DATAC", "DATAD", "DATAE", "DATAF",
    "VALORA", "VALORB", "VALORC", "VALORD", "VALORE", "VALORF",
};

// The header columns the line save writes on every line of the order, as
// stored: customer, observation, seller, commission rate and the delivery
// date when `cab` holds one.
db::ValoresColunas pedido_linha_cabecalho(const CabecalhoPedido& cab) {
    db::ValoresColunas r{
        {QStringLiteral("COMPANHIA"), cab.companhia},
        {QStringLiteral("OBSERVACAO"), cab.observacao},
        {QStringLiteral("VENDEDOR_VENDA"), cab.vendedor},
        {QStringLiteral("COMISSAO"), numero_ou_zero(cab.comissao)},
    };
    if (const auto entrega = data_campo(cab.entrega)) r.emplace_back(QStringLiteral("DATA_ENTREGA"), *entrega);
    return r;
}

const QString kEntregaPedido = QStringLiteral("DATA_ENTREGA");
// The columns of pedido_linha_cabecalho.
const char* const kCabecalhoPedido[] = {"COMPANHIA", "OBSERVACAO", "VENDEDOR_VENDA", "COMISSAO", "DATA_ENTREGA"};

ValoresLinhaPendente pedido_linha_valores(const CabecalhoPedido& cab, const LinhaDigitada& l, double comissao) {
    if (const auto falha = confere_desconto(cab.desconto)) throw std::invalid_argument(falha->mensagem.toStdString());
    ValoresLinhaPendente v;
    v.desconto = numero_ou_zero(cab.desconto);
    v.comissao = comissao;
    v.qtde = pedido_linha_numero(l.qtde, "Qtde");
    const double preco = pedido_linha_numero(l.preco, "Preço");
    const double valor = pedido_linha_numero(l.valor, "Valor");
    v.ipi = pedido_linha_numero(l.ipi, "IPI");
    v.icms = pedido_linha_numero(l.icms, "ICMS");
    const double liquido = preco * (1 - v.desconto / 100);
    v.valorcomissao = texto::centavos(v.qtde * liquido * v.comissao / 100);
    if (v.desconto == 0) {
        v.preco = preco;
        v.valor = valor;
        v.ipi_valor = v.ipi != 0 ? v.ipi / 100 * valor : 0;
        v.valor_c_ipi = valor + v.ipi_valor;
        v.icms_valor = v.icms / 100 * valor;
    } else {
        v.preco = texto::centavos(liquido);
        v.valor = texto::centavos(v.qtde * v.preco);
        v.ipi_valor = v.ipi / 100 * v.valor;
        v.valor_c_ipi = (v.ipi / 100 + 1) * v.valor;
        v.icms_valor = preco * v.qtde * v.icms / 100;
        v.preco_cheio = preco;
        v.valor_cheio = valor;
    }
    return v;
}

} // namespace

ValoresLinhaPendente valores_linha_pendente(const CabecalhoPedido& cab, const LinhaDigitada& l) {
    return pedido_linha_valores(cab, l, numero_ou_zero(cab.comissao));
}

CabecalhoLido le_cabecalho(const db::Recordset& lista, const CabecalhoPedido& mostrado) {
    return {db::linha_lida(lista, QStringLiteral("VENDA"), QStringLiteral("VENDA")), mostrado};
}

QString mensagem_linha(SituacaoLinha s) {
    switch (s) {
    case SituacaoLinha::Entregue: return QStringLiteral("O pedido já foi entregue não pode ser alterado.");
    case SituacaoLinha::Cancelada: return QStringLiteral("O pedido está cancelado.");
    case SituacaoLinha::NaoEncontrada:
        return QStringLiteral("Este item foi alterado ou excluído em outra estação depois que a lista foi lida. "
                              "A lista foi lida de novo: confira o item e altere outra vez.");
    case SituacaoLinha::Gravada:
    case SituacaoLinha::CabecalhoAlterado: break;
    }
    return {};
}

namespace {

// What the new line takes from the line it replaces (alteration) or from
// the list (inclusion).
struct LinhaAnterior {
    SituacaoLinha situacao = SituacaoLinha::Gravada;   // not Gravada: the save is refused
    QString venda, companhia;   // the order whose lines make the totals
    ColunasVenda mantidas;
    double entregue = 0;
    QString produto_velho;
    double pendente_velho = 0;
    db::ValoresColunas proprios;   // alteration: the old line's header, which a field left keeps
};

// Re-reads, inside the save's transaction, the line an alteration replaces:
// a line gone, delivered or cancelled refuses the save.
LinhaAnterior le_linha_anterior(const db::Connection& c, const LinhaPendente& p) {
    LinhaAnterior a;
    a.venda = p.venda_lista;
    a.companhia = p.companhia_lista;
    if (p.modo != ModoLinha::Alteracao) {
        a.mantidas.append({QStringLiteral("TIPO_PRO"), QStringLiteral("P")});
        return a;
    }
    db::Recordset velha = c.open(QStringLiteral("SELECT * FROM VENDA WHERE ID_VENDA = ?"), {p.id_venda_item});
    if (velha.Eof()) {
        a.situacao = SituacaoLinha::NaoEncontrada;
        return a;
    }
    const QString status = velha.text(QStringLiteral("STATUS")).trimmed();
    if (db::text::equals(status, QStringLiteral("ENTREGUE"))) {
        a.situacao = SituacaoLinha::Entregue;
        return a;
    }
    if (db::text::equals(status, QStringLiteral("CANCELADO"))) {
        a.situacao = SituacaoLinha::Cancelada;
        return a;
    }
    a.venda = velha.text(QStringLiteral("VENDA"));
    a.companhia = velha.text(QStringLiteral("COMPANHIA"));
    for (const char* col : {"TIPO_PRO", "ORCAMENTO", "CONDICAOENTREGA"}) {
        const QString nome = QString::fromLatin1(col);
        a.mantidas.append({nome, velha.text(nome)});
    }
    for (const char* col : kColunasMantidas) {
        const QString nome = QString::fromLatin1(col);
        if (velha.hasField(nome)) a.mantidas.append({nome, velha.value(nome)});
    }
    a.entregue = velha.number(QStringLiteral("QTDE_ENTREGUE"));
    a.pendente_velho = velha.number(QStringLiteral("QTDE")) - a.entregue;
    a.produto_velho = velha.text(QStringLiteral("PRODUTO")).trimmed();
    for (const char* coluna : kCabecalhoPedido)
        a.proprios.emplace_back(QString::fromLatin1(coluna), velha.value(QString::fromLatin1(coluna)));
    return a;
}

// The header: what the form changed, checked against every line of the
// order before anything is written (conflitos not empty: nothing may be
// written).
db::CabecalhoConferido confere_cabecalho_pedido(const db::Connection& c, CabecalhoLido& lido,
                                                const CabecalhoPedido& cab, const db::ValoresColunas& proprios) {
    db::CabecalhoConferido cabecalho;
    const db::ValoresColunas mostrados = pedido_linha_cabecalho(lido.mostrado);
    db::ValoresColunas novos = pedido_linha_cabecalho(cab);
    if (!data_campo(cab.entrega)) {
        // A delivery date that is not one leaves the stored one.
        QVariant mostrada;
        for (const auto& [coluna, valor] : mostrados)
            if (coluna == kEntregaPedido) mostrada = valor;
        novos.emplace_back(kEntregaPedido, lido.linha.mostrado(kEntregaPedido, mostrada));
    }
    cabecalho = db::confere_cabecalho(c, lido.linha, mostrados, novos, QStringLiteral("ID_VENDA"),
                                      {QStringLiteral("Usuario"), QStringLiteral("Data_Usu"),
                                       QStringLiteral("Hora_Usu")});
    if (!cabecalho.conflitos.empty()) return cabecalho;
    // An altered line keeps its own value of a field the form left.
    for (auto& [coluna, valor] : cabecalho.atuais) {
        bool alterado = false;
        for (const auto& a : cabecalho.alterados) alterado = alterado || a.first == coluna;
        if (alterado) continue;
        for (const auto& [propria, v] : proprios)
            if (propria == coluna) valor = v;
    }
    return cabecalho;
}

// The new line's own columns: state, the typed fields, the worked-out
// values, the weights of its product and the stamp.
ColunasVenda colunas_linha_nova(const db::Connection& c, const LinhaPendente& p, const CabecalhoPedido& cab,
                                const LinhaDigitada& l, const ValoresLinhaPendente& v,
                                const CarimboPedido& carimbo) {
    double peso_l = 0, peso_b = 0;
    if (const auto prod = registers::pesos_produto(c, l.produto)) {
        peso_l = prod->peso_l;
        peso_b = prod->peso_b;
    }
    const auto data = [](const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(); };
    ColunasVenda colunas{
        {QStringLiteral("STATUS"), QStringLiteral("PENDENTE")},
        {QStringLiteral("REDUCAO_PED"), false},
        {QStringLiteral("DESCONTO"), v.desconto},
        {QStringLiteral("DATA"), data(data_campo(cab.data))},
        {QStringLiteral("VENDA"), cab.venda.trimmed()},
        {QStringLiteral("PEDIDO_CLIENTE"), cab.pedido_cliente},
        {QStringLiteral("FAMILIA"), p.familia},
        {QStringLiteral("SUBFAMILIA"), p.subfamilia},
        {QStringLiteral("PRODUTO"), l.produto},
        {QStringLiteral("DESCRICAO"), l.descricao},
        {QStringLiteral("UNIDADE"), l.unidade},
        {QStringLiteral("QTDE"), v.qtde},
        {QStringLiteral("PRECO"), v.preco},
        {QStringLiteral("VALOR"), v.valor},
        {QStringLiteral("VALORCOMISSAO"), v.valorcomissao},
        {QStringLiteral("PESOL"), v.qtde * peso_l},
        {QStringLiteral("PESOB"), v.qtde * peso_b},
        {QStringLiteral("IPI"), v.ipi},
        {QStringLiteral("IPI_VALOR"), v.ipi_valor},
        {QStringLiteral("VALOR_C_IPI"), v.valor_c_ipi},
        {QStringLiteral("ICMS"), v.icms},
        {QStringLiteral("ICMS_VALOR"), v.icms_valor},
        {QStringLiteral("Usuario"), carimbo.usuario},
        {QStringLiteral("Data_Usu"), carimbo.data},
        {QStringLiteral("Hora_Usu"), carimbo.hora},
    };
    if (v.preco_cheio) colunas.append({QStringLiteral("PRECO_CHEIO"), *v.preco_cheio});
    if (v.valor_cheio) colunas.append({QStringLiteral("VALOR_CHEIO"), *v.valor_cheio});
    return colunas;
}

// The order's totals over its lines that are not cancelled, each line's
// value to the cent, written with the header fields changed on every line
// of the order number (nothing when it has no such line).
void grava_totais_pedido(db::Connection& c, const QString& venda, const QString& companhia,
                         const db::ValoresColunas& alterados, GravacaoLinha& r) {
    double comissao = 0, total = 0;
    int linhas = 0;
    {
        // Through the index of the order's number, never the customer's (the
        // unary + keeps the customer out of the planner's choice).
        db::Recordset rs = c.open(QStringLiteral("SELECT VALORCOMISSAO, VALOR_C_IPI FROM VENDA "
                                                 "WHERE VENDA = ? AND +COMPANHIA = ? "
                                                 "AND (STATUS IS NULL OR STATUS <> 'CANCELADO') ORDER BY ID_VENDA"),
                                  {venda, companhia});
        for (; !rs.Eof(); rs.MoveNext()) {
            ++linhas;
            comissao += rs.number(QStringLiteral("VALORCOMISSAO"));
            total += texto::centavos(rs.number(QStringLiteral("VALOR_C_IPI")));
        }
    }
    if (linhas == 0) return;
    r.totais = true;
    r.totalnota = total;
    r.valor_tot_comissao = comissao;
    QString sql = QStringLiteral("UPDATE VENDA SET VALOR_TOT_COMISSAO = ?, TOTALNOTA = ?");
    db::Params params{comissao, total};
    for (const auto& [coluna, valor] : alterados) {
        sql += QStringLiteral(", ") + coluna + QStringLiteral(" = ?");
        params << valor;
    }
    sql += QStringLiteral(" WHERE VENDA = ?");
    params << venda;
    c.execute(sales::chave_vendas, sql, params);
}

} // namespace

GravacaoLinha salva_linha_pendente(db::Connection& c, const LinhaPendente& p, CabecalhoLido& tomado,
                                   const CabecalhoPedido& cab, const LinhaDigitada& l, const CarimboPedido& carimbo) {
    GravacaoLinha r;
    ValoresLinhaPendente v = valores_linha_pendente(cab, l);
    db::Transaction t(c, sales::chave_vendas);

    const LinhaAnterior anterior = le_linha_anterior(c, p);
    if (anterior.situacao != SituacaoLinha::Gravada) {
        r.situacao = anterior.situacao;
        return r;
    }
    const db::CabecalhoConferido cabecalho = confere_cabecalho_pedido(c, tomado, cab, anterior.proprios);
    if (!cabecalho.conflitos.empty()) {
        r.situacao = SituacaoLinha::CabecalhoAlterado;
        r.conflitos = cabecalho.conflitos;
        return r;
    }
    {
        // A rate left as it was is the order's: the new line's commission
        // follows it.
        const double taxa = cabecalho.atual(QStringLiteral("COMISSAO")).toDouble();
        if (taxa != v.comissao) v = pedido_linha_valores(cab, l, taxa);
    }

    // The old line's pending quantity goes back to its product.
    if (p.modo == ModoLinha::Alteracao)
        if (const auto cod = registers::produto_com_codigo(c, anterior.produto_velho))
            registers::move_pendente_venda(c, *cod, -anterior.pendente_velho);

    ColunasVenda colunas = colunas_linha_nova(c, p, cab, l, v, carimbo);
    // The header as the order holds it after this save.
    for (const auto& [coluna, valor] : cabecalho.atuais) colunas.append({coluna, valor});
    colunas.append(anterior.mantidas);
    r.id = insere_linha_venda(c, colunas);

    if (p.modo == ModoLinha::Alteracao)
        c.execute(sales::chave_vendas, QStringLiteral("DELETE FROM VENDA WHERE ID_VENDA = ?"), {p.id_venda_item});

    // The new line's pending quantity is taken from its product.
    if (const auto cod = registers::produto_com_codigo(c, l.produto.trimmed()))
        registers::move_pendente_venda(c, *cod, v.qtde - anterior.entregue);

    grava_totais_pedido(c, anterior.venda, anterior.companhia, cabecalho.alterados, r);
    t.commit();
    return r;
}

} // namespace orv::sales
