#include "sales/regras/nota_venda.h"

#include <stdexcept>
#include "finance/regras/caixas.h"
#include "finance/regras/categorias.h"
#include "finance/regras/contas.h"
#include "finance/regras/documentos.h"
#include "finance/regras/receber.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "registers/regras/companhias.h"
#include "settings/regras/preferencias.h"

namespace orv::sales {

namespace {

const char* const kNotaLetras[6] = {"A", "B", "C", "D", "E", "F"};

double notavenda_numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

QDate notavenda_data(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return ui::le_data(v.toString());
}

std::optional<QString> notavenda_primeiro(const db::Connection& c, const QString& sql, const QString& valor) {
    db::Recordset rs = c.open(sql, {valor});
    if (rs.Eof()) return std::nullopt;
    return rs.value(0).toString();
}

} // namespace

QVariant numero_campo_nota(const QString& texto, const char* campo) {
    if (texto.trimmed().isEmpty()) return {};
    bool ok = false;
    const double v = ui::parseNumeroBr(texto, &ok);
    if (!ok) throw std::invalid_argument(QStringLiteral("O campo %1 deve ser numérico.").arg(QString::fromUtf8(campo)).toStdString());
    return v;
}

QList<LinhaPedidoNota> linhas_nota(const db::Connection& c, const QString& pedido, bool carga) {
    db::Recordset rs = c.open(
        QStringLiteral("SELECT v.*, (SELECT COUNT(*) FROM produtos p WHERE p.codigo = TRIM(COALESCE(v.PRODUTO, ''))) "
                       "AS notavenda_produto FROM VENDA v JOIN companhia ON companhia.CODIGO = v.COMPANHIA "
                       "WHERE v.VENDA = ? AND UPPER(COALESCE(v.STATUS, '')) <> 'CANCELADO' ORDER BY v.ID_VENDA"),
        {pedido});
    QList<LinhaPedidoNota> r;
    const QString colunas_data[6] = {"DATAA", "DATAB", "DATAC", "DATAD", "DATAE", "DATAF"};
    const QString colunas_valor[6] = {"VALORA", "VALORB", "VALORC", "VALORD", "VALORE", "VALORF"};
    for (; !rs.Eof(); rs.MoveNext()) {
        LinhaPedidoNota l;
        l.calculo.icms = notavenda_numero(rs.value("ICMS"));
        l.calculo.valor = notavenda_numero(rs.value("VALOR"));
        l.calculo.iss = notavenda_numero(rs.value("ISS"));
        l.calculo.pesol = notavenda_numero(rs.value("PESOL"));
        l.produto = rs.value("PRODUTO").toString();
        l.tipo_pro = rs.value("TIPO_PRO").toString();
        l.calculo.servico = carga ? rs.value("notavenda_produto").toInt() == 0 : l.tipo_pro.toUpper() == QStringLiteral("S");
        l.natureza = rs.value("NATUREZA").toString();
        l.cfop = rs.value("CFOP").toString();
        l.companhia = rs.value("COMPANHIA").toString();
        l.transportadora = rs.value("TRANSPORTADORA").toString();
        const QVariant tf = rs.value("TIPOFRETE");
        l.tipofrete = tf.isNull() ? QStringLiteral("1") : tf.toString();
        l.frete = notavenda_numero(rs.value("FRETE"));
        l.seguro = notavenda_numero(rs.value("SEGURO"));
        l.outras = notavenda_numero(rs.value("OUTRAS_DESPESAS"));
        l.quantidade = notavenda_numero(rs.value("QUANTIDADE"));
        l.marca = rs.value("MARCA").toString();
        l.especie = rs.value("ESPECIE").toString();
        l.pedido_cliente = rs.value("PEDIDO_CLIENTE").toString();
        for (int i = 0; i < 6; ++i) {
            l.datas[size_t(i)] = notavenda_data(rs.value(colunas_data[i]));
            l.valores[size_t(i)] = notavenda_numero(rs.value(colunas_valor[i]));
        }
        r << l;
    }
    return r;
}

NaturezasNota naturezas_nota(const db::Connection& c) {
    NaturezasNota n;
    db::Recordset rs = c.open(QStringLiteral(
        "SELECT NATUREZA, cfop FROM NATUREZA WHERE COALESCE(cfop, '') <> '' ORDER BY NATUREZA"));
    for (; !rs.Eof(); rs.MoveNext()) {
        n.naturezas << rs.value(0).toString();
        n.cfops << rs.value(1).toString();
    }
    return n;
}

std::optional<QString> cfop_natureza_nota(const db::Connection& c, const QString& natureza) {
    return notavenda_primeiro(c, QStringLiteral("SELECT cfop FROM NATUREZA WHERE NATUREZA = ? ORDER BY ID_natureza"),
                              natureza);
}

std::optional<QString> natureza_cfop_nota(const db::Connection& c, const QString& cfop) {
    return notavenda_primeiro(c, QStringLiteral("SELECT NATUREZA FROM NATUREZA WHERE cfop = ? ORDER BY ID_natureza"),
                              cfop);
}

double soma_receber_pedido(const db::Connection& c, const QString& pedido) {
    return finance::total_contas_pedido(c, finance::TipoConta::Receber, pedido);
}

PreparoContasNota prepara_contas_nota(const db::Connection& c, const QString& cliente, const QString& origem) {
    return prepara_contas_padroes(c, settings::le_preferencias(c).receber, cliente, origem);
}

QString mensagem_contas_nota(SituacaoContasNota s) {
    switch (s) {
    case SituacaoContasNota::CaixaNaoCadastrado:
        return QStringLiteral("Caixa não cadastrado. Verificar informação em Preferências.");
    case SituacaoContasNota::CompanhiaNaoCadastrada:
        return QStringLiteral("Companhia não cadastrada. Verificar no pedido.");
    case SituacaoContasNota::OrigemNaoCadastrada:
        return QStringLiteral("Origem não cadastrada. Verificar no pedido.");
    case SituacaoContasNota::CategoriaNaoCadastrada:
        return QStringLiteral("Categoria não cadastrada. Verificar informação em Preferências. ");
    case SituacaoContasNota::DocumentoNaoCadastrado:
        return QStringLiteral("Documento não cadastrado. Verificar informação em Preferências.");
    case SituacaoContasNota::Pronto:
    case SituacaoContasNota::SemPadroes:
        break;
    }
    return {};
}

PreparoContasNota prepara_contas_padroes(const db::Connection& c, const settings::PadroesLancamento& p,
                                         const QString& cliente, const QString& origem) {
    PreparoContasNota r;
    if (p.caixa.trimmed().isEmpty() || p.categoria.trimmed().isEmpty() || p.subcategoria.trimmed().isEmpty() ||
        p.documento.trimmed().isEmpty()) {
        r.situacao = SituacaoContasNota::SemPadroes;
        return r;
    }
    const auto caixa = finance::cod_caixa(c, p.caixa);
    if (!caixa) return {SituacaoContasNota::CaixaNaoCadastrado, {}};
    r.chaves.cod_caixa = *caixa;
    const auto comp = registers::companhia_com_codigo(c, cliente);
    if (!comp) return {SituacaoContasNota::CompanhiaNaoCadastrada, {}};
    r.chaves.cod_comp = *comp;
    std::optional<qint64> orig = origem.isEmpty() ? std::nullopt : registers::companhia_com_codigo(c, origem);
    if (!orig && !p.origem.trimmed().isEmpty()) orig = registers::companhia_com_codigo(c, p.origem.trimmed());
    if (!orig) return {SituacaoContasNota::OrigemNaoCadastrada, {}};
    r.chaves.cod_origem = *orig;
    const auto categ = finance::cod_categoria(c, p.categoria, p.subcategoria);
    if (!categ) return {SituacaoContasNota::CategoriaNaoCadastrada, {}};
    r.chaves.cod_categ = *categ;
    const auto doc = finance::cod_documento(c, p.documento);
    if (!doc) return {SituacaoContasNota::DocumentoNaoCadastrado, {}};
    r.chaves.cod_documento = *doc;
    return r;
}

QList<ParcelaContaNota> parcelas_contas_nota(const ContasNota& d) {
    QList<ParcelaContaNota> r;
    for (int i = 0; i < 6; ++i) {
        const QDate venc = ui::le_data(d.datas[size_t(i)]);
        if (!venc.isValid() || d.datas[size_t(i)].contains(QLatin1Char('_'))) continue;
        bool ok = false;
        const double valor = ui::parseNumeroBr(d.valores[size_t(i)], &ok);
        if (!ok) throw std::invalid_argument("O valor da prestação deve ser numérico.");
        ParcelaContaNota p;
        p.indice = i;
        p.vencimento = venc;
        p.valor = valor;
        p.ndoc = d.nota + QStringLiteral("- ") + QString::fromLatin1(kNotaLetras[i]);
        p.extenso = d.extenso ? d.extenso(ui::formata(valor, QStringLiteral("#,###.00"))).left(149) : QString();
        r << p;
    }
    return r;
}

int grava_parcelas_contas_nota(db::Connection& c, const ContasNota& d,
                               const std::function<void(const ParcelaContaNota&)>& inclui) {
    db::Transaction t(c);
    const QList<ParcelaContaNota> parcelas = parcelas_contas_nota(d);
    for (const ParcelaContaNota& p : parcelas) inclui(p);
    t.commit();
    return int(parcelas.size());
}

int grava_contas_nota(db::Connection& c, const ChavesContasNota& k, const ContasNota& d) {
    return grava_parcelas_contas_nota(c, d, [&](const ParcelaContaNota& p) {
        auto r = conta_parcela_nota<finance::ReceberGerado>(k, d, p, p.indice > 0);
        r.vendedor = d.vendedor;
        r.comissao = d.comissao;
        finance::inclui_receber_gerado(c, r);
    });
}

std::optional<PedidoContas> pedido_contas(const db::Connection& c, const QString& pedido) {
    db::Recordset rs = c.open(QStringLiteral("SELECT COMPANHIA, ORIGEM_VENDA, VENDEDOR_VENDA, COMISSAO FROM VENDA "
                                             "WHERE VENDA = ? ORDER BY ID_VENDA"),
                              {pedido.trimmed()});
    if (rs.Eof()) return std::nullopt;
    return PedidoContas{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                        notavenda_numero(rs.value(3))};
}

bool cliente_nota_existe(const db::Connection& c, const QString& codigo) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM companhia WHERE CODIGO = ?"), {codigo}).toInt() > 0;
}

ResultadoConfirmaNota confirma_nota(db::Connection& c, const DadosNotaVenda& d,
                  const std::optional<std::pair<ChavesContasNota, ContasNota>>& contas) {
    const QString pedido = d.pedido.trimmed();
    QVariant nota;
    if (!d.nota.trimmed().isEmpty()) {
        bool ok = false;
        nota = d.nota.trimmed().toLongLong(&ok);
        if (!ok) throw std::invalid_argument("O número da nota deve ser numérico.");
    }
    db::Params p{d.placa.trimmed(),
                 d.uf.trimmed(),
                 d.data_hoje,
                 d.natureza,
                 nota,
                 d.percentual_base_comissao,
                 d.cfop,
                 d.transportadora,
                 numero_campo_nota(d.base_calculo, "Base Calc."),
                 numero_campo_nota(d.outras, "Outras Desp."),
                 numero_campo_nota(d.frete, "Frete"),
                 numero_campo_nota(d.seguro, "Seguro"),
                 d.tipofrete,
                 numero_campo_nota(d.total, "Total Nota"),
                 numero_campo_nota(d.produtos, "Produtos"),
                 numero_campo_nota(d.quantidade, "Qtde."),
                 numero_campo_nota(d.ipi, "IPI"),
                 numero_campo_nota(d.icms, "Icms"),
                 d.marca,
                 d.especie};
    QString sets = QStringLiteral(
        "PLACA_VEICULO = ?, UF_VEICULO = ?, datanota = ?, NATUREZA = ?, NOTA = ?, base_comissao = ?, CFOP = ?, "
        "TRANSPORTADORA = ?, BASE_CALCULO = ?, OUTRAS_DESPESAS = ?, FRETE = ?, SEGURO = ?, TIPOFRETE = ?, "
        "TOTALNOTA = ?, TOTALPRODUTO = ?, QUANTIDADE = ?, TOTAL_IPI = ?, TOTAL_ICMS = ?, MARCA = ?, ESPECIE = ?");
    for (int i = 0; i < 6; ++i) {
        const QString& texto_data = d.datas[size_t(i)];
        const QDate data = texto_data.contains(QLatin1Char('_')) ? QDate() : ui::le_data(texto_data);
        bool ok = false;
        const double valor = ui::parseNumeroBr(d.valores[size_t(i)], &ok);
        sets += QStringLiteral(", DATA%1 = ?, VALOR%1 = ?").arg(QLatin1String(kNotaLetras[i]));
        p << (data.isValid() ? QVariant(data) : QVariant()) << (ok ? QVariant(valor) : QVariant());
    }
    p << pedido;
    db::Transaction t(c);
    ResultadoConfirmaNota r;
    if (contas) r.contas = grava_contas_nota(c, contas->first, contas->second);
    r.linhas = c.execute(QStringLiteral("UPDATE VENDA SET ") + sets + QStringLiteral(" WHERE VENDA = ?"), p);
    t.commit();
    return r;
}

} // namespace orv::sales
