#include "sales/regras/pedido_itens.h"

#include <QRegularExpression>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include "platform/db/campo_por_posicao.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "registers/regras/companhias.h"
#include "registers/regras/produtos.h"

namespace orv::sales {

namespace {

// The number of a field the row needs; refused input ends the write.
double pedido_itens_exige_numero(const QString& texto, const char* campo) {
    const auto v = numero_campo(texto);
    if (!v) throw std::invalid_argument(std::string("O campo ") + campo + " deve ser numérico");
    return *v;
}

FalhaPedido pedido_itens_falha(const char* mensagem, const char* campo) {
    return {QString::fromUtf8(mensagem), QString::fromUtf8(campo)};
}

} // namespace

std::optional<double> numero_campo(const QString& texto) {
    bool ok = false;
    const double v = texto::parseNumeroBr(texto, &ok);
    if (!ok) return std::nullopt;
    return v;
}

double numero_ou_zero(const QString& texto) {
    return numero_campo(texto).value_or(0);
}

std::optional<QDate> data_campo(const QString& texto) {
    const QString t = texto.trimmed();
    static const QRegularExpression completa(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    if (!completa.match(t).hasMatch()) return std::nullopt;
    const QDate d = texto::le_data(t);
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString formata_total(double v) {
    return texto::formata(v, QStringLiteral("###,###,##0.00"));
}

std::optional<FalhaPedido> confere_campos_item(const CabecalhoPedido& cab, const LinhaDigitada& l) {
    bool tem_digito = false;
    for (const QChar ch : cab.data) tem_digito = tem_digito || ch.isDigit();
    if (!tem_digito) return pedido_itens_falha("A data do Pedido  deve ser informada!", "Mskdata");
    if (!data_campo(cab.data)) return pedido_itens_falha("A data do Pedido deve ser informada!", "Mskdata");
    if (cab.companhia.isEmpty()) return pedido_itens_falha("A companhia deve ser informada!", "icmbcompanhias");
    if (l.produto.isEmpty()) return pedido_itens_falha("O produto deve ser informado!", "icmbproduto");
    if (numero_ou_zero(l.qtde) == 0) return pedido_itens_falha("A quantidade deve ser informada!", "itxtqtde");
    return std::nullopt;
}

bool preco_informado(const LinhaDigitada& l) {
    return numero_ou_zero(l.preco) != 0;
}

std::optional<FalhaPedido> confere_desconto(const QString& desconto) {
    if (numero_ou_zero(desconto) < 0) return pedido_itens_falha("O Desconto (%) não pode ser negativo!", "txt_desconto");
    return std::nullopt;
}

std::optional<FalhaPedido> confere_cliente(const db::Connection& c, const QString& companhia) {
    if (companhia.trimmed().isEmpty())
        return pedido_itens_falha("A companhia deve ser informada!", "icmbcompanhias");
    if (!registers::companhia_com_codigo(c, companhia))
        return pedido_itens_falha("Companhia não cadastrada!", "icmbcompanhias");
    return std::nullopt;
}

ItemTrabalho monta_item_trabalho(const CabecalhoPedido& cab, const LinhaDigitada& l, const QString& familia,
                                 const QString& subfamilia, double peso_unitario, const CarimboPedido& carimbo) {
    ItemTrabalho r;
    r.data_entrega = data_campo(cab.entrega);
    r.data = data_campo(cab.data);
    r.status = QStringLiteral("PENDENTE");
    r.venda = cab.venda;
    r.companhia = cab.companhia;
    r.familia = familia;
    r.subfamilia = subfamilia;
    r.produto = l.produto;
    r.descricao = l.descricao;
    r.observacao = cab.observacao;
    r.qtde = numero_ou_zero(l.qtde);
    r.preco = pedido_itens_exige_numero(l.preco, "Preço");
    r.valor = pedido_itens_exige_numero(l.valor, "Valor");
    r.comissao = numero_ou_zero(cab.comissao);
    r.valor_tot_comissao = numero_ou_zero(cab.valor_comissao);
    r.valorcomissao = r.valor * r.comissao / 100;
    r.pesol = r.qtde * peso_unitario;
    r.unidade = l.unidade;
    r.ipi = pedido_itens_exige_numero(l.ipi, "IPI");
    r.ipi_valor = r.ipi != 0 ? r.ipi / 100 * r.valor : 0;
    r.valor_c_ipi = r.valor + r.ipi_valor;
    r.icms = pedido_itens_exige_numero(l.icms, "ICMS");
    r.icms_valor = r.icms / 100 * r.valor;
    r.usuario = carimbo.usuario;
    r.data_usu = carimbo.data;
    r.hora_usu = carimbo.hora;
    return r;
}

QString tabela_venda_usuario(const QString& usuario) {
    return db::quoteIdentifier(usuario.trimmed() + QStringLiteral("_VENDA"));
}

QString consulta_trabalho_venda(const QString& usuario) {
    return QStringLiteral("SELECT * FROM %1 ORDER BY ID_VENDA, PRODUTO").arg(tabela_venda_usuario(usuario));
}

InclusaoItem inclui_item(db::Connection& c, const QString& usuario, const CabecalhoPedido& cab,
                         const LinhaDigitada& l, double peso_unitario, const CarimboPedido& carimbo) {
    const QString tabela = tabela_venda_usuario(usuario);
    InclusaoItem r;
    if ((r.falha = confere_campos_item(cab, l))) return r;
    db::Transaction t(c);
    const auto cod_prod = registers::produto_com_codigo(c, l.produto);
    if (!cod_prod) {
        r.falha = pedido_itens_falha("Poduto não cadastrado!", "icmbproduto");
        return r;
    }
    if ((r.falha = confere_cliente(c, cab.companhia))) return r;
    const auto p = registers::le_produto(c, *cod_prod);
    const ItemTrabalho i = monta_item_trabalho(cab, l, p ? p->familia : QString(), p ? p->subfamilia : QString(),
                                               peso_unitario, carimbo);
    const auto data = [](const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(); };
    c.execute(QStringLiteral("INSERT INTO %1 (DATA_ENTREGA, DATA, STATUS, VENDA, COMPANHIA, familia, subfamilia, "
                             "PRODUTO, DESCRICAO, OBSERVACAO, QTDE, PRECO, VALOR, COMISSAO, VALOR_TOT_COMISSAO, "
                             "VALORCOMISSAO, PESOL, UNIDADE, VALOR_C_IPI, IPI, IPI_VALOR, ICMS, ICMS_VALOR, USUARIO, "
                             "DATA_USU, HORA_USU) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(tabela),
              {data(i.data_entrega), data(i.data), i.status, i.venda, i.companhia, i.familia, i.subfamilia, i.produto,
               i.descricao, i.observacao, i.qtde, i.preco, i.valor, i.comissao, i.valor_tot_comissao, i.valorcomissao,
               i.pesol, i.unidade, i.valor_c_ipi, i.ipi, i.ipi_valor, i.icms, i.icms_valor, i.usuario,
               data(i.data_usu), i.hora_usu});
    r.id = c.lastInsertId();
    t.commit();
    return r;
}

bool exclui_item(db::Connection& c, const QString& usuario, qint64 id) {
    const QString tabela = tabela_venda_usuario(usuario);
    db::Transaction t(c);
    const int n = c.execute(QStringLiteral("DELETE FROM %1 WHERE ID_VENDA = ?").arg(tabela), {id});
    t.commit();
    return n > 0;
}

void esvazia_trabalho(db::Connection& c, const QString& usuario) {
    const QString tabela = tabela_venda_usuario(usuario);
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM %1").arg(tabela));
    t.commit();
}

namespace {

// The columns of a work line that the confirmation reads, in the order of
// its query: each is read by its place.
enum CampoTrabalho {
    kTrId, kTrVenda, kTrData, kTrEntrega, kTrCompanhia, kTrProduto, kTrDescricao, kTrObservacao, kTrStatus,
    kTrFamilia, kTrSubfamilia, kTrUnidade, kTrQtde, kTrPreco, kTrValor, kTrValorCIpi, kTrIpi, kTrIpiValor, kTrIcms,
    kTrIcmsValor, kTrComissao, kTrValorComissao, kTrValorTotComissao, kTrPesol, kTrUsuario, kTrDataUsu, kTrHoraUsu,
    kTrCodProd, kTrPesoL, kTrPesoB,
};

QString consulta_itens_trabalho(const QString& usuario) {
    static const char* const kColunas[] = {
        "ID_VENDA", "VENDA", "DATA", "DATA_ENTREGA", "COMPANHIA", "PRODUTO", "DESCRICAO", "OBSERVACAO", "STATUS",
        "familia", "subfamilia", "UNIDADE", "QTDE", "PRECO", "VALOR", "VALOR_C_IPI", "IPI", "IPI_VALOR", "ICMS",
        "ICMS_VALOR", "COMISSAO", "VALORCOMISSAO", "VALOR_TOT_COMISSAO", "PESOL", "USUARIO", "DATA_USU", "HORA_USU"};
    static_assert(std::size(kColunas) == kTrCodProd, "one name for each field read before the product's");
    const QString tabela = tabela_venda_usuario(usuario);
    QStringList nomes;
    for (const char* n : kColunas) nomes << tabela + QLatin1Char('.') + QLatin1String(n);
    nomes << QStringLiteral("p.COD_PROD, p.PESO_L, p.PESO_B");
    return QStringLiteral("SELECT %2 FROM %1 %3 ORDER BY %1.ID_VENDA, %1.PRODUTO")
        .arg(tabela, nomes.join(QStringLiteral(", ")),
             registers::juncao_pesos_produto(QStringLiteral("p"), tabela + QStringLiteral(".PRODUTO")));
}

} // namespace

QList<ItemTrabalho> itens_trabalho(const db::Connection& c, const QString& usuario) {
    db::Recordset rs = c.open(consulta_itens_trabalho(usuario));
    QList<ItemTrabalho> r;
    const auto le_data = [&rs](int i) -> std::optional<QDate> {
        const QVariant v = rs.value(i);
        if (!v.isValid()) return std::nullopt;
        const QDate d = v.toDate();
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    };
    const auto tx = [&rs](int i) { return db::texto_campo(rs, i); };
    const auto nu = [&rs](int i) { return db::numero_campo(rs, i); };
    for (; !rs.Eof(); rs.MoveNext()) {
        ItemTrabalho i;
        i.id = db::inteiro_campo(rs, kTrId);
        i.venda = tx(kTrVenda);
        i.data = le_data(kTrData);
        i.data_entrega = le_data(kTrEntrega);
        i.companhia = tx(kTrCompanhia);
        i.produto = tx(kTrProduto);
        i.descricao = tx(kTrDescricao);
        i.observacao = tx(kTrObservacao);
        i.status = tx(kTrStatus);
        i.familia = tx(kTrFamilia);
        i.subfamilia = tx(kTrSubfamilia);
        i.unidade = tx(kTrUnidade);
        i.qtde = nu(kTrQtde);
        i.preco = nu(kTrPreco);
        i.valor = nu(kTrValor);
        i.valor_c_ipi = nu(kTrValorCIpi);
        i.ipi = nu(kTrIpi);
        i.ipi_valor = nu(kTrIpiValor);
        i.icms = nu(kTrIcms);
        i.icms_valor = nu(kTrIcmsValor);
        i.comissao = nu(kTrComissao);
        i.valorcomissao = nu(kTrValorComissao);
        i.valor_tot_comissao = nu(kTrValorTotComissao);
        i.pesol = nu(kTrPesol);
        i.usuario = tx(kTrUsuario);
        i.data_usu = le_data(kTrDataUsu);
        i.hora_usu = rs.value(kTrHoraUsu).toTime();
        if (rs.value(kTrCodProd).isValid()) {
            i.cod_prod = db::inteiro_campo(rs, kTrCodProd);
            i.peso_l = nu(kTrPesoL);
            i.peso_b = nu(kTrPesoB);
        }
        r << i;
    }
    return r;
}

namespace {
// Each line at its value to the cent, as the order's invoice counts it.
double pedido_itens_soma(const db::Connection& c, const QString& usuario) {
    double total = 0;
    for (db::Recordset rs = c.open(QStringLiteral("SELECT VALOR_C_IPI FROM %1").arg(tabela_venda_usuario(usuario)));
         !rs.Eof(); rs.MoveNext())
        total += texto::centavos(rs.number(QStringLiteral("VALOR_C_IPI")));
    return total;
}
} // namespace

TotaisPedido totais_trabalho(const db::Connection& c, const QString& usuario, const QString& taxa_comissao) {
    TotaisPedido r;
    r.total = pedido_itens_soma(c, usuario);
    r.comissao = r.total * numero_ou_zero(taxa_comissao) / 100;
    return r;
}

std::optional<double> total_com_desconto(const db::Connection& c, const QString& usuario, const QString& desconto) {
    const auto d = numero_campo(desconto);
    if (!d) return std::nullopt;
    return (1 - *d / 100) * pedido_itens_soma(c, usuario);
}

} // namespace orv::sales
