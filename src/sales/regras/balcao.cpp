/*
 * Applies the counter sale's rules to the work table that holds its open lines, one table per user
 * and sale slot. An entry is checked first for its fields, then against the registers, and only
 * then stored as a line. Two paths fill the discounted columns of the stored lines:
 * calc_total_balcao from a percentage, reparte_total_balcao from a final total spread over the
 * lines. Each overwrites what the other left, so the last call decides. Every function here that
 * writes opens its own transaction under chave_vendas and commits at its end.
 */
#include "sales/regras/balcao.h"

#include <cmath>
#include <QRegularExpression>
#include "core/regras/senha.h"
#include "notas/regras/nfe_campos.h"
#include "platform/db/campo_por_posicao.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/db/insere.h"
#include "platform/texto/formato.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

namespace {

double balcao_numero(const QString& texto) {
    return texto::parseNumeroBr(texto);
}

// The number at the start of a text, read with a point as the only decimal
// separator (VB's Val): "6000,00" is 6000, "5555,99" is 5555, "x" is 0.
double balcao_numero_inicial(const QString& texto) {
    // Every part of the pattern is optional, so it also matches a text without digits; the empty
    // and lone-sign cases are therefore answered with 0 below.
    static const QRegularExpression inicio(QStringLiteral("^\\s*[+-]?(\\d*(\\.\\d*)?)"));
    const QRegularExpressionMatch m = inicio.match(texto);
    QString n = m.hasMatch() ? m.captured(0).trimmed() : QString();
    if (n.isEmpty() || n == QLatin1String("+") || n == QLatin1String("-")) return 0;
    // A trailing point is cut before the conversion, so "12." reads as 12; a lone "." becomes
    // empty, fails to convert and gives 0.
    if (n.endsWith(QLatin1Char('.'))) n.chop(1);
    bool ok = false;
    const double v = n.toDouble(&ok);
    return ok ? v : 0;
}

// `onde` is pasted into the SQL and must be a fixed condition with exactly one placeholder;
// `valor` is bound to it. When several companies match, the one with the lowest Cod_Comp is taken.
std::optional<ClienteBalcao> balcao_le_cliente(const db::Connection& c, const QString& onde, const QString& valor) {
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM companhia WHERE ") + onde + QStringLiteral(" ORDER BY Cod_Comp"),
                              {valor});
    if (rs.Eof()) return std::nullopt;
    auto t = [&rs](const char* n) { return rs.text(QString::fromLatin1(n)); };
    ClienteBalcao r;
    r.codigo = t("Codigo");
    r.razao = t("Razao");
    // pessoa "2" selects CNPJ and IE; whatever else the column holds, CPF and RG are shown, and
    // the captions follow the same choice.
    const bool empresa = t("pessoa") == QLatin1String("2");
    r.documento = empresa ? t("CNPJ") : t("CPF");
    r.registro = empresa ? t("IE") : t("RG");
    r.rotulo_documento = empresa ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
    r.rotulo_registro = empresa ? QStringLiteral("IE") : QStringLiteral("RG");
    r.fone1 = t("Fone1");
    r.fax = t("Fax");
    r.email = t("Email");
    r.endereco = t("Endereco");
    r.bairro = t("Bairro");
    r.cidade = t("Cidade");
    r.estado = t("Estado");
    r.cep = t("Cep");
    return r;
}

} // namespace

// The login becomes part of a table name, which cannot be a bound parameter, so it is validated
// first and an invalid one throws. Any slot other than CAIXA2 or CAIXA3, an empty one included,
// falls on _balcao1.
QString tabela_balcao(const QString& usuario, const QString& caixa_atual) {
    const QString nome = usuario.trimmed();
    if (!core::nome_usuario_valido(nome)) throw db::Error(0, QStringLiteral("Nome de usuário inválido: ") + nome);
    const QString sufixo = caixa_atual == QLatin1String("CAIXA3")   ? QStringLiteral("_balcao3")
                           : caixa_atual == QLatin1String("CAIXA2") ? QStringLiteral("_balcao2")
                                                                    : QStringLiteral("_balcao1");
    return db::quoteIdentifier(nome + sufixo);
}

QString consulta_balcao(const QString& usuario, const QString& caixa_atual) {
    return QStringLiteral("SELECT * FROM %1 ORDER BY ID_BALCAO DESC, PRODUTO").arg(tabela_balcao(usuario, caixa_atual));
}

// Any level other than P2 or P3 means the first price.
double preco_balcao(const registers::Produto& p, const QString& nivel) {
    if (nivel == QLatin1String("P2")) return p.preco2;
    if (nivel == QLatin1String("P3")) return p.preco3;
    return p.preco1;
}

std::optional<registers::Produto> produto_balcao(const db::Connection& c, const QString& texto) {
    if (texto.isEmpty()) return std::nullopt;
    return registers::le_produto_por_codigo_ou_fabricante(c, texto);
}

std::optional<registers::Produto> produto_por_descricao_balcao(const db::Connection& c, const QString& descricao) {
    if (descricao.isEmpty()) return std::nullopt;
    return registers::le_produto_por_descricao(c, descricao);
}

// Cycles P1, P2, P3 and back to P1; an unknown text also starts at P1.
QString proximo_tipo_balcao(const QString& tipo) {
    if (tipo == QLatin1String("P1")) return QStringLiteral("P2");
    if (tipo == QLatin1String("P2")) return QStringLiteral("P3");
    return QStringLiteral("P1");
}

// Answers the first failure only, in the order company, product, quantity, price, together with
// the name of the box to focus. It needs no database, so inclui_item_balcao runs it before opening
// its transaction.
std::optional<RecusaBalcao> confere_entrada_balcao(const EntradaBalcao& e, bool por_descricao, TelaBalcao tela) {
    const QString foco_produto = por_descricao ? QStringLiteral("icmbdescricao") : QStringLiteral("icmbproduto");
    if (e.companhia.isEmpty())
        return RecusaBalcao{QStringLiteral("A companhia deve ser informada!"), QStringLiteral("icmbcompanhias")};
    if (e.produto.isEmpty()) return RecusaBalcao{QStringLiteral("O produto deve ser informado!"), foco_produto};
    if (balcao_numero(e.qtde) == 0)
        return RecusaBalcao{QStringLiteral("A quantidade deve ser informada!"), QStringLiteral("itxtqtde")};
    // Only the Expressa screen refuses a zero price; for the others preco_zero_balcao lets the
    // caller find out.
    if (tela == TelaBalcao::Expressa && balcao_numero(e.preco) == 0)
        return RecusaBalcao{QStringLiteral("Preço não cadastro, atualizar o cadastro de produtos."),
                            QStringLiteral("icmbproduto"), true};
    return std::nullopt;
}

bool preco_zero_balcao(const EntradaBalcao& e) { return balcao_numero(e.preco) == 0; }

bool consumidor_balcao(const QString& codigo) {
    return codigo.compare(QLatin1String("CONSUMIDOR"), Qt::CaseInsensitive) == 0;
}

// The second check, against the registers. The code CONSUMIDOR, in any letter case, needs no
// company record; every other code must exist.
std::optional<RecusaBalcao> confere_cadastro_balcao(const db::Connection& c, const EntradaBalcao& e,
                                                    bool por_descricao) {
    if (!produto_balcao(c, e.produto))
        return RecusaBalcao{QStringLiteral("Poduto não cadastrado!"),
                            por_descricao ? QStringLiteral("icmbdescricao") : QStringLiteral("icmbproduto")};
    if (!consumidor_balcao(e.companhia) &&
        !c.scalar(QStringLiteral("SELECT 1 FROM companhia WHERE Codigo = ? COLLATE ORV_NOCASE LIMIT 1"), {e.companhia})
             .isValid())
        return RecusaBalcao{QStringLiteral("Companhia não cadastrada!"), QStringLiteral("icmbcompanhias")};
    return std::nullopt;
}

namespace {

// A work table's name as tabela_balcao answers it ("<login>_balcaoN", in
// double quotes), without the quotes.
QString nome_sem_aspas(const QString& tabela) {
    return tabela.size() >= 2 && tabela.startsWith(QLatin1Char('"')) && tabela.endsWith(QLatin1Char('"'))
               ? tabela.mid(1, tabela.size() - 2)
               : tabela;
}

} // namespace

InclusaoBalcao inclui_item_balcao(db::Connection& c, const QString& tabela, const EntradaBalcao& e,
                                  bool por_descricao, TelaBalcao tela) {
    InclusaoBalcao r;
    if ((r.recusa = confere_entrada_balcao(e, por_descricao, tela))) return r;
    db::Transaction t(c, sales::chave_vendas);
    // Checked inside the transaction that inserts the line, so the lookup and the insert belong
    // together. A refusal returns before anything is written.
    if ((r.recusa = confere_cadastro_balcao(c, e, por_descricao))) return r;
    // The dereference relies on the check just above, which has already found this product with
    // the same lookup.
    const registers::Produto p = *produto_balcao(c, e.produto);
    const double qtde = balcao_numero(e.qtde), preco = balcao_numero(e.preco), valor = balcao_numero(e.valor);
    const double ipi = balcao_numero(e.ipi), icms = balcao_numero(e.icms);
    // IPI is added on top of the line value: 10% on 200.00 gives 20.00, stored as 220.00 with IPI.
    // It is not rounded here.
    const double ipi_valor = ipi != 0 ? ipi / 100 * valor : 0;
    // Codes and families come from the product register, while description, unit, price and value
    // are taken as entered. The discount columns start at the full amounts, as no discount applies
    // yet.
    r.id = db::insere_linha(sales::chave_vendas, c, nome_sem_aspas(tabela),
                            db::Colunas{{QStringLiteral("CUPOM"), e.cupom},
                                        {QStringLiteral("COMPANHIA"), e.companhia},
                                        {QStringLiteral("familia"), p.familia},
                                        {QStringLiteral("subfamilia"), p.subfamilia},
                                        {QStringLiteral("PRODUTO"), p.codigo},
                                        {QStringLiteral("CODFABRICANTE"), p.codigofabricante},
                                        {QStringLiteral("DESCRICAO"), e.descricao},
                                        {QStringLiteral("OBSERVACAO"), e.observacao},
                                        {QStringLiteral("QTDE"), qtde},
                                        {QStringLiteral("PRECO"), preco},
                                        {QStringLiteral("VALOR"), valor},
                                        {QStringLiteral("PRECODESCONTO"), preco},
                                        {QStringLiteral("VALORCOMDESCONTO"), valor},
                                        {QStringLiteral("PESOL"), e.peso},
                                        {QStringLiteral("UNIDADE"), e.unidade},
                                        {QStringLiteral("VALOR_C_IPI"), valor + ipi_valor},
                                        {QStringLiteral("IPI"), ipi},
                                        {QStringLiteral("IPI_VALOR"), ipi_valor},
                                        {QStringLiteral("VALORCOMIPIDESCONTO"), valor + ipi_valor},
                                        {QStringLiteral("ICMS"), icms},
                                        {QStringLiteral("ICMS_VALOR"), icms / 100 * valor}});
    t.commit();
    return r;
}

// Answers false when no line had that id, for instance because it was already removed.
bool exclui_item_balcao(db::Connection& c, const QString& tabela, qint64 id_balcao) {
    db::Transaction t(c, sales::chave_vendas);
    const int n = c.execute(sales::chave_vendas,
                            QStringLiteral("DELETE FROM %1 WHERE ID_BALCAO = ?").arg(tabela), {id_balcao});
    t.commit();
    return n > 0;
}

// Gives the discount as an amount, rounded to three decimals and then to cents: 10% of 33.33 is
// 3.333, so 3.33.
double desconto_percentual_balcao(double subtotal, double percentual) {
    return texto::centavos(texto::arredonda_casas(percentual / 100 * subtotal, 3));
}

// The price is rounded to three decimals before it is multiplied, which shows on large quantities:
// 1.2346 becomes 1.235, and 100 units without IPI cost 123.50, not 123.46. calc_total_balcao and
// the spreading of a total both use this function, so their full line values agree.
double subtotal_linha_balcao(double preco, double qtde, double ipi) {
    return texto::centavos((1 + ipi / 100) * qtde * texto::arredonda_casas(preco, 3));
}

// Here `desconto` is a percentage. The call does more than add up: it rewrites the three
// discounted columns of each line, and also returns the lines as it read them.
TotaisBalcao calc_total_balcao(db::Connection& c, const QString& tabela, double desconto) {
    TotaisBalcao r;
    db::Transaction t(c, sales::chave_vendas);
    db::Recordset rs =
        c.open(QStringLiteral("SELECT ID_BALCAO, PRECO, QTDE, IPI, PRODUTO FROM %1 ORDER BY ID_BALCAO DESC").arg(tabela));
    for (; !rs.Eof(); rs.MoveNext()) {
        // Fields are read by position in the SELECT above (0 id, 1 price, 2 quantity, 3 IPI, 4
        // product); changing the column order there means changing these indexes.
        const LinhaVistaBalcao l{rs.value(0).toLongLong(), db::texto_campo(rs, 4), db::numero_campo(rs, 2),
                                 db::numero_campo(rs, 1), db::numero_campo(rs, 3)};
        const double pd = texto::arredonda_casas(l.preco * (1 - desconto / 100), 3);
        c.execute(sales::chave_vendas,
                  QStringLiteral("UPDATE %1 SET PRECODESCONTO = ?, VALORCOMDESCONTO = ?, VALORCOMIPIDESCONTO = ? "
                                 "WHERE ID_BALCAO = ?")
                      .arg(tabela),
                  {pd, pd * l.qtde, (1 + l.ipi / 100) * pd * l.qtde, l.id});
        // The subtotal uses the price before the discount; the discount is taken once, from the
        // sum, after the loop.
        r.subtotal += subtotal_linha_balcao(l.preco, l.qtde, l.ipi);
        r.vistas.push_back(l);
        ++r.linhas;
    }
    // Not the sum of the lines rounded one by one after the discount: that
    // is a cent or two away from what the sale is paid and stored with.
    r.total = texto::centavos(r.subtotal - desconto_percentual_balcao(r.subtotal, desconto));
    t.commit();
    return r;
}

// The text uses %2 twice, and the single second arg fills both places.
QString mensagem_total_balcao(int linhas, double minimo) {
    const QString m = texto::formata(minimo, QStringLiteral("######0.00"));
    return QStringLiteral("O desconto não pode ser repartido entre os %1 itens da venda: cada item fica com 0,01 "
                          "no mínimo, e o menor total desta venda é %2. Diminua o desconto (total de %2 ou mais).")
        .arg(linhas)
        .arg(m);
}

// Works in whole cents so that comparisons are exact. Lines with a positive value share the total;
// lines at zero or below keep their own value, summed in `fora`. An answer with neither parts nor
// refusal means the full values stand.
RateioBalcao partes_total_balcao(const QList<double>& cheios, double total) {
    RateioBalcao r;
    const qint64 alvo = texto::em_centavos(total);
    QList<qint64> cents(cheios.size());
    qint64 soma = 0, fora = 0;
    QList<qsizetype> livres;
    for (qsizetype i = 0; i < cheios.size(); ++i) {
        soma += cents[i] = texto::em_centavos(cheios[i]);
        if (cents[i] > 0) livres << i;
        else fora += cents[i];
    }
    if (livres.isEmpty() || soma == alvo) return r;
    QList<double> partes(cheios.size(), 0.0);
    // A total of zero sets every line to zero, the negative ones included.
    if (alvo == 0) {
        r.partes = partes;
        return r;
    }
    const qint64 acima = livres.size();
    // What the positive lines must add up to: with lines of 10.00, 5.00 and -2.00 and a total of
    // 12.00, they share 14.00.
    qint64 resto = alvo - fora;
    // Each sharing line needs at least one cent. Three such lines and no others make 0.03 the
    // smallest total named in the message; when negative lines pull that below a cent, it names
    // 0.01.
    if (alvo < 0 || resto < acima) {
        r.recusa = mensagem_total_balcao(int(acima), double(std::max<qint64>(acima + fora, 1)) / 100);
        return r;
    }
    for (qsizetype i = 0; i < cheios.size(); ++i)
        if (cents[i] <= 0) partes[i] = double(cents[i]) / 100;
    // A line whose proportion comes under a cent keeps the cent; the others
    // share what is left, again, until none comes under.
    for (;;) {
        QList<double> pesos;
        for (const qsizetype i : livres) pesos << double(cents[i]) / 100;
        const QList<double> p = notas::nfe::rateio(double(resto) / 100, pesos);
        QList<qsizetype> seguem;
        for (qsizetype k = 0; k < livres.size(); ++k) {
            if (texto::em_centavos(p[k]) > 0) {
                seguem << livres[k];
                continue;
            }
            partes[livres[k]] = 0.01;
            --resto;
        }
        // The shares are stored only from a pass that drops no line. Any other pass shortens the
        // list, so the loop ends, and each dropped line takes just one cent, so `resto` never
        // falls below the number of lines still sharing.
        if (seguem.size() == livres.size()) {
            for (qsizetype k = 0; k < livres.size(); ++k) partes[livres[k]] = p[k];
            break;
        }
        livres = seguem;
    }
    r.partes = partes;
    return r;
}

namespace {

struct LinhaReparto {
    QVariant id;
    double preco = 0, qtde = 0, ipi = 0, cheio = 0;
};

// The sale's lines, newest first, each at its list price rounded to three
// decimals and its value with IPI at that price to the cent.
QList<LinhaReparto> reparto_linhas(const db::Connection& c, const QString& tabela) {
    QList<LinhaReparto> linhas;
    db::Recordset rs = c.open(QStringLiteral("SELECT ID_BALCAO, PRECO, QTDE, IPI FROM %1 ORDER BY ID_BALCAO DESC").arg(tabela));
    for (; !rs.Eof(); rs.MoveNext()) {
        LinhaReparto l;
        l.id = rs.value(0);
        l.preco = texto::arredonda_casas(db::numero_campo(rs, 1), 3);
        l.qtde = db::numero_campo(rs, 2);
        l.ipi = db::numero_campo(rs, 3);
        l.cheio = subtotal_linha_balcao(l.preco, l.qtde, l.ipi);
        linhas.push_back(l);
    }
    return linhas;
}

// Keeps the order of the lines, so part k belongs to line k; reparte_total_balcao depends on that.
RateioBalcao reparto_rateio(const QList<LinhaReparto>& linhas, double total) {
    QList<double> cheios;
    for (const LinhaReparto& l : linhas) cheios << l.cheio;
    return partes_total_balcao(cheios, total);
}

} // namespace

// The same calculation as reparte_total_balcao without writing, so a total can be tested
// beforehand; an empty answer means it can be spread.
std::optional<QString> confere_total_balcao(const db::Connection& c, const QString& tabela, double total) {
    return reparto_rateio(reparto_linhas(c, tabela), total).recusa;
}

RepartoBalcao reparte_total_balcao(db::Connection& c, const QString& tabela, double total) {
    RepartoBalcao r;
    db::Transaction t(c, sales::chave_vendas);
    const QList<LinhaReparto> linhas = reparto_linhas(c, tabela);
    const RateioBalcao rateio = reparto_rateio(linhas, total);
    // Returns before the first UPDATE, so a refused total leaves the stored lines as they were.
    if (rateio.recusa) {
        r.recusa = rateio.recusa;
        return r;
    }
    const QString grava = QStringLiteral("UPDATE %1 SET PRECODESCONTO = ?, VALORCOMDESCONTO = ?, "
                                         "VALORCOMIPIDESCONTO = ? WHERE ID_BALCAO = ?")
                              .arg(tabela);
    for (qsizetype k = 0; k < linhas.size(); ++k) {
        const LinhaReparto& l = linhas[k];
        // Without parts these list-price amounts are what gets written, which also wipes a
        // discount stored earlier.
        double preco = l.preco, valor = texto::centavos(l.preco * l.qtde), com_ipi = l.cheio;
        if (rateio.partes) {
            com_ipi = (*rateio.partes)[k];
            // Works backwards from the charged amount: 11.00 with 10% IPI gives a value of 10.00,
            // and four units a price of 2.50. The price is not rounded, and a zero quantity gets
            // price 0 instead of a division by zero.
            valor = valor_sem_ipi_balcao(com_ipi, l.ipi);
            preco = l.qtde != 0 ? valor / l.qtde : 0;
        }
        c.execute(sales::chave_vendas, grava, {preco, valor, com_ipi, l.id});
    }
    t.commit();
    r.linhas = int(linhas.size());
    return r;
}

// Takes the IPI back out of an amount that includes it: 110.00 at 10% is 100.00. One cent at 150%
// would round to 0.00 and is held at 0.01.
double valor_sem_ipi_balcao(double com_ipi, double ipi) {
    const double valor = texto::centavos(com_ipi / (1 + ipi / 100));
    // A line charged one cent keeps it as its value, whatever its IPI.
    if (com_ipi > 0 && valor < 0.01) return 0.01;
    return valor;
}

QString TotaisBalcao::texto_total() const { return texto::formata(total, QStringLiteral("######0.00")); }
QString TotaisBalcao::texto_subtotal() const { return texto::formata(subtotal, QStringLiteral("######0.00")); }
QString TotaisBalcao::texto_linhas() const { return QString::number(linhas) + QStringLiteral("  Registro(s) "); }

// Returns the quantity as it should stand in the box; `ok` may be null. Expressa hands a text that
// is no number back unchanged, while the other screens turn it into 0,000. An empty text counts
// there as a valid zero.
QString regra_quantidade_balcao(const QString& texto, bool* ok, TelaBalcao tela) {
    if (tela == TelaBalcao::Expressa) {
        bool numero = false;
        double v = texto::parseNumeroBr(texto, &numero);
        if (ok) *ok = numero;
        if (!numero) return texto;
        // The limit looks only at the leading number, which stops at a comma: "5555,99" passes as
        // 5555, while "5556" is replaced by 1.
        if (balcao_numero_inicial(texto) > 5555) v = 1;
        return texto::formata(v, QStringLiteral("#####0.00"));
    }
    bool numero = true;
    double v = 0;
    if (!texto.trimmed().isEmpty()) v = texto::parseNumeroBr(texto, &numero);
    if (ok) *ok = numero;
    if (!numero) v = 0;
    v = texto::centavos(v);
    // Here the sign and the decimals are ignored: 5555.99 passes, while 5556 and -6000 both become
    // 1.
    if (std::trunc(std::fabs(v)) > 5555) v = 1;
    return texto::formata(v, QStringLiteral("#####0.000"));
}

// The line value before IPI, which inclui_item_balcao adds separately.
QString valor_linha_balcao(double preco, double qtde) {
    return texto::formata(preco * qtde, QStringLiteral("######0.00"));
}

// Only the captions are filled, so a cleared customer panel still shows CNPJ and IE beside empty
// fields.
ClienteBalcao cliente_balcao_vazio() {
    ClienteBalcao c;
    c.rotulo_documento = QStringLiteral("CNPJ");
    c.rotulo_registro = QStringLiteral("IE");
    return c;
}

std::optional<ClienteBalcao> cliente_balcao(const db::Connection& c, const QString& codigo) {
    return balcao_le_cliente(c, QStringLiteral("Codigo = ? COLLATE ORV_NOCASE"), codigo);
}

// A blank name is answered without a query. Names may repeat, and the lowest Cod_Comp then wins.
std::optional<ClienteBalcao> cliente_balcao_por_razao(const db::Connection& c, const QString& razao) {
    if (razao.trimmed().isEmpty()) return std::nullopt;
    return balcao_le_cliente(c, QStringLiteral("Razao = ?"), razao);
}

} // namespace orv::sales
