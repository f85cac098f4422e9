/*
 * Writes the lines of MOVIMENTO: appends, rewrites, cancellations, commissions and copies. One
 * table, kColunasMovimento, ties each column name to the writes that use it and to the function
 * that reads its value. From it an EscolhaMovimento is built, holding the chosen columns and their
 * ready statements, and movimento_valores later supplies the values in the same order. The smaller
 * input structures are first copied into a MovimentoDocumento, so the table needs to know only one
 * type. The fixed choices are built once and reused, while a list of names is resolved on each
 * call.
 */
#include "stock_ledger/regras/linhas_movimento.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>
#include "platform/db/insere.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "stock_ledger/regras/colunas_nota_movimento.h"
#include "stock_ledger/regras/chaves.h"

namespace orv::stock_ledger {

namespace {

using MovimentoLinha = MovimentoDocumento;

// An unset optional becomes an invalid QVariant, which keeps "no value" distinct from 0 or an
// empty text when the column is bound.
template <class T>
QVariant movimento_opcional(const std::optional<T>& v) {
    return v ? QVariant(*v) : QVariant();
}

// The writes that name a column besides the whole line's.
enum GrupoMovimento : unsigned {
    // The values are single bits, so a column can belong to several writes and a choice can join
    // groups with |. A column marked 0 is in no group: it is written only with the whole line or
    // when a caller names it.
    kEstoque = 1,      // a stock line without document values (MovimentoEstoque)
    kValores = 2,      // the document, price and tax columns of ValoresMovimento
    kConfirmado = 4,   // a typed movement's confirmed line
    kDigitado = 8,     // what a typed movement's alteration takes from the window's fields
};

// The value is read through a plain function pointer, so the entries below must be lambdas without
// captures. Each gets the document line and returns what is bound for its column.
struct ColunaMovimento {
    const char* nome;
    unsigned grupos;
    QVariant (*valor)(const MovimentoLinha&);
};

// Every column of a line, once, in the order of the statement: its name, the
// writes that name it and its value.
const ColunaMovimento kColunasMovimento[] = {
    {"status", kEstoque | kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.status); }},
    {"movimento", kValores | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.movimento); }},
    {"PEDIDO", kValores, [](const MovimentoLinha& m) { return QVariant(m.pedido); }},
    {"FAMILIA", kEstoque | kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.familia); }},
    {"SUBFAMILIA", kEstoque | kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.subfamilia); }},
    {"COMPANHIA", kEstoque | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.companhia); }},
    {"PLACA_VEICULO", 0, [](const MovimentoLinha& m) { return QVariant(m.placa_veiculo); }},
    {"UF_VEICULO", 0, [](const MovimentoLinha& m) { return QVariant(m.uf_veiculo); }},
    {"comissao", 0, [](const MovimentoLinha& m) { return movimento_opcional(m.comissao); }},
    {"VALORCOMISSAO", 0, [](const MovimentoLinha& m) { return movimento_opcional(m.valorcomissao); }},
    {"VENDEDOR_VENDA", kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.vendedor_venda); }},
    {"CONDICAO_PAGTO", kConfirmado | kDigitado, [](const MovimentoLinha& m) { return movimento_opcional(m.condicao_pagto); }},
    {"data", kEstoque | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.data); }},
    {"origem", kEstoque | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.origem); }},
    {"RAZAO_MOV", 0, [](const MovimentoLinha& m) { return movimento_opcional(m.razao_mov); }},
    {"NOTA", kValores | kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.nota); }},
    {"PRODUTO", kEstoque | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.produto); }},
    {"DESCRICAO", kEstoque | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.descricao); }},
    {"observacao", kValores | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.observacao); }},
    {"UNIDADE", kEstoque | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.unidade); }},
    {"QTDE", kEstoque | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.qtde); }},
    {"QTDE_ACERTO", kEstoque, [](const MovimentoLinha& m) { return movimento_opcional(m.qtde_acerto); }},
    {"preco", kValores | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.preco); }},
    {"valor", kValores | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.valor); }},
    {"ipi", kValores | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.ipi); }},
    {"ipi_valor", kValores | kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.ipi_valor); }},
    {"valor_c_ipi", kValores | kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.valor_c_ipi); }},
    {"icms", kValores | kConfirmado | kDigitado, [](const MovimentoLinha& m) { return QVariant(m.icms); }},
    {"icms_valor", kValores | kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.icms_valor); }},
    {"NATUREZA", kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.natureza); }},
    {"CFOP", kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.cfop); }},
    {"TRANSPORTADORA", kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.transportadora); }},
    {"pesol", kValores | kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.pesol); }},
    {"pesob", kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.pesob); }},
    {kMovimentoDatas[0], 0, [](const MovimentoLinha& m) { return movimento_opcional(m.datas[0]); }},
    {kMovimentoDatas[1], 0, [](const MovimentoLinha& m) { return movimento_opcional(m.datas[1]); }},
    {kMovimentoDatas[2], 0, [](const MovimentoLinha& m) { return movimento_opcional(m.datas[2]); }},
    {kMovimentoDatas[3], 0, [](const MovimentoLinha& m) { return movimento_opcional(m.datas[3]); }},
    {kMovimentoDatas[4], 0, [](const MovimentoLinha& m) { return movimento_opcional(m.datas[4]); }},
    {kMovimentoDatas[5], 0, [](const MovimentoLinha& m) { return movimento_opcional(m.datas[5]); }},
    {kMovimentoValores[0], 0, [](const MovimentoLinha& m) { return movimento_opcional(m.valores[0]); }},
    {kMovimentoValores[1], 0, [](const MovimentoLinha& m) { return movimento_opcional(m.valores[1]); }},
    {kMovimentoValores[2], 0, [](const MovimentoLinha& m) { return movimento_opcional(m.valores[2]); }},
    {kMovimentoValores[3], 0, [](const MovimentoLinha& m) { return movimento_opcional(m.valores[3]); }},
    {kMovimentoValores[4], 0, [](const MovimentoLinha& m) { return movimento_opcional(m.valores[4]); }},
    {kMovimentoValores[5], 0, [](const MovimentoLinha& m) { return movimento_opcional(m.valores[5]); }},
    {"totalnota", kValores | kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.totalnota); }},
    {"OUTRAS_DESPESAS", kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.outras_despesas); }},
    {"FRETE", kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.frete); }},
    {"SEGURO", kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.seguro); }},
    {"TIPOFRETE", kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.tipofrete); }},
    {"QUANTIDADE", kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.quantidade); }},
    {"MARCA", kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.marca); }},
    {"ESPECIE", kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.especie); }},
    {"custo", kValores | kConfirmado, [](const MovimentoLinha& m) { return movimento_opcional(m.custo); }},
    {"custo_total", kValores | kConfirmado, [](const MovimentoLinha& m) { return movimento_opcional(m.custo_total); }},
    {"Usuario", kEstoque | kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.usuario); }},
    {"Data_Usu", kEstoque | kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.data_usu); }},
    {"Hora_Usu", kEstoque | kConfirmado, [](const MovimentoLinha& m) { return QVariant(m.hora_usu); }},
    {"FECHAMENTO", 0, [](const MovimentoLinha& m) { return movimento_opcional(m.fechamento); }},
    {"DOCUMENTO", 0, [](const MovimentoLinha& m) { return movimento_opcional(m.documento); }},
    {"flag", 0, [](const MovimentoLinha& m) { return QVariant(m.flag); }},
};

constexpr int kNumColunasMovimento = int(std::size(kColunasMovimento));

// A choice of the line's columns, resolved once: their places in
// kColunasMovimento, in the order of the statement, and the two statements
// that write them (append a line; rewrite the line of a key, its ? last).
struct EscolhaMovimento {
    // The three members belong together: the placeholders of both statements follow the order of
    // indices, so changing one alone would bind values to the wrong columns.
    std::vector<int> indices;
    db::Insercao insere;
    QString altera;
};

// Each index must be a valid place in kColunasMovimento. For status and data the second statement
// reads UPDATE MOVIMENTO SET status = ?, data = ? WHERE ID_MOV = ?, which is why the key is bound
// after the values.
EscolhaMovimento movimento_escolha(std::vector<int> indices) {
    QStringList nomes, sets;
    for (const int i : indices) {
        const QString nome = QString::fromLatin1(kColunasMovimento[i].nome);
        nomes << nome;
        sets << nome + QStringLiteral(" = ?");
    }
    const QString altera = QStringLiteral("UPDATE MOVIMENTO SET %1 WHERE ID_MOV = ?").arg(sets.join(QStringLiteral(", ")));
    // The vector is moved only here, after the loop has finished reading it.
    return {std::move(indices), db::Insercao(QStringLiteral("MOVIMENTO"), nomes), altera};
}

// The columns that a write of `grupos` (any of them) names; every column
// for 0.
EscolhaMovimento movimento_escolha_de(unsigned grupos) {
    // One shared bit is enough for a column to be taken, and since the table is walked from the
    // start, the statement keeps the table's order. With kEstoque | kValores, "QTDE" enters by the
    // first bit and "preco" by the second.
    std::vector<int> r;
    for (int i = 0; i < kNumColunasMovimento; ++i)
        if (grupos == 0 || (kColunasMovimento[i].grupos & grupos)) r.push_back(i);
    return movimento_escolha(std::move(r));
}

// The columns named in `colunas` (case ignored), in that order; every one
// of them when `colunas` is empty.
EscolhaMovimento movimento_escolhe(const QStringList& colunas) {
    // An empty list means every column here, so a caller for which that would be wrong has to
    // refuse it beforehand, as altera_movimento_documento does.
    if (colunas.isEmpty()) return movimento_escolha_de(0);
    std::vector<int> r;
    r.reserve(size_t(colunas.size()));
    for (const QString& nome : colunas) {
        int achada = -1;
        // The scan ends at the first match. Repeated names are not merged, so the caller should
        // name each column once.
        for (int i = 0; i < kNumColunasMovimento && achada < 0; ++i)
            if (nome.compare(QLatin1StringView(kColunasMovimento[i].nome), Qt::CaseInsensitive) == 0) achada = i;
        // An unknown name stops the write before any SQL is built. The statement then uses the
        // table's spelling of the name, never the caller's text.
        if (achada < 0) throw std::invalid_argument(("MOVIMENTO: coluna desconhecida " + nome).toStdString());
        r.push_back(achada);
    }
    return movimento_escolha(std::move(r));
}

// Every column of a line (the document lines).
const EscolhaMovimento& movimento_colunas_todas() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later inserts skip the building. The three functions below work the same
    // way.
    static const EscolhaMovimento r = movimento_escolha_de(0);
    return r;
}

// The columns of a stock line without document values.
const EscolhaMovimento& movimento_colunas_estoque() {
    static const EscolhaMovimento r = movimento_escolha_de(kEstoque);
    return r;
}

// Those and the document, price and tax columns of ValoresMovimento.
const EscolhaMovimento& movimento_colunas_valores() {
    // Both groups are needed, since the value columns alone would leave out the product, date and
    // quantity of the line.
    static const EscolhaMovimento r = movimento_escolha_de(kEstoque | kValores);
    return r;
}

// The columns of a typed movement's confirmed line; the order, sale and
// counter-sale columns stay empty.
const EscolhaMovimento& movimento_colunas_confirmado() {
    // This group stands on its own and is not joined with kEstoque: the columns shared by both
    // carry both bits in the table. A new stock column therefore needs kConfirmado as well if
    // confirmed lines are to store it.
    static const EscolhaMovimento r = movimento_escolha_de(kConfirmado);
    return r;
}

// The values of the chosen columns of `m`, in the statement's order, with
// room for `mais` more.
db::Params movimento_valores(const EscolhaMovimento& e, const MovimentoDocumento& m, qsizetype mais = 0) {
    // The argument mais only reserves space; the caller appends the extra values itself, such as
    // the key of an update.
    db::Params p;
    p.reserve(qsizetype(e.indices.size()) + mais);
    // Walking indices, and not the table, keeps the values in step with the placeholders even when
    // the caller chose another column order.
    for (const int i : e.indices) p << kColunasMovimento[i].valor(m);
    return p;
}

qint64 movimento_insere(db::Connection& c, const EscolhaMovimento& e, const MovimentoDocumento& m) {
    return e.insere.insere(stock_ledger::chave_movimentos, c, movimento_valores(e, m));
}

bool movimento_altera(db::Connection& c, qint64 id_mov, const EscolhaMovimento& e, const MovimentoDocumento& m) {
    // Without a column the SET clause would be empty and the statement invalid, so the call ends
    // before touching the database.
    if (e.indices.empty()) throw std::invalid_argument("MOVIMENTO: nenhuma coluna a alterar");
    db::Params p = movimento_valores(e, m, 1);
    p << id_mov;
    // Inside a caller's transaction the update simply joins it, and the caller decides on the
    // commit. Otherwise it gets one of its own, committed before the answer is returned. Either
    // way false means that no line has this key.
    if (c.inTransaction()) return c.execute(stock_ledger::chave_movimentos, e.altera, p) > 0;
    db::Transaction t(c, stock_ledger::chave_movimentos);
    const int linhas = c.execute(stock_ledger::chave_movimentos, e.altera, p);
    t.commit();
    return linhas > 0;
}

// Fields not copied keep the defaults of MovimentoDocumento. That does no harm to a plain stock
// line, because its column choice does not name them; a new field of MovimentoEstoque has to be
// copied here to reach the database.
MovimentoDocumento movimento_do_estoque(const MovimentoEstoque& e) {
    MovimentoDocumento m;
    m.status = e.status;
    m.familia = e.familia;
    m.subfamilia = e.subfamilia;
    m.companhia = e.companhia;
    m.data = e.data;
    m.origem = e.origem;
    m.produto = e.produto;
    m.descricao = e.descricao;
    m.unidade = e.unidade;
    m.qtde = e.qtde;
    m.qtde_acerto = e.qtde_acerto;
    m.usuario = e.usuario;
    m.data_usu = e.data_usu;
    m.hora_usu = e.hora_usu;
    return m;
}

} // namespace

// The full line takes the prepared choice, while a list of names is resolved again each time.
// Fields of m whose columns are not named are ignored, and the columns stay out of the INSERT.
qint64 inclui_movimento_documento(db::Connection& c, const MovimentoDocumento& m, const QStringList& colunas) {
    if (colunas.isEmpty()) return movimento_insere(c, movimento_colunas_todas(), m);
    return movimento_insere(c, movimento_escolhe(colunas), m);
}

qint64 inclui_movimento(db::Connection& c, const MovimentoEstoque& m) {
    return movimento_insere(c, movimento_colunas_estoque(), movimento_do_estoque(m));
}

// Starts from the stock part and lays the document values over it. Each column marked kValores
// must be filled here, because the statement names them all: a forgotten field would be stored
// with its default.
qint64 inclui_movimento(db::Connection& c, const MovimentoEstoque& e, const ValoresMovimento& v) {
    MovimentoDocumento m = movimento_do_estoque(e);
    m.pedido = v.pedido;
    m.movimento = v.movimento;
    m.observacao = v.observacao;
    m.nota = v.nota;
    m.preco = v.preco;
    m.valor = v.valor;
    m.ipi = v.ipi;
    m.ipi_valor = v.ipi_valor;
    m.valor_c_ipi = v.valor_c_ipi;
    m.custo = v.custo;
    m.custo_total = v.custo_total;
    m.icms = v.icms;
    m.icms_valor = v.icms_valor;
    m.pesol = v.pesol;
    m.totalnota = v.totalnota;
    return movimento_insere(c, movimento_colunas_valores(), m);
}

bool altera_movimento_documento(db::Connection& c, qint64 id_mov, const MovimentoDocumento& m,
                                const QStringList& colunas) {
    // Refused at this point because movimento_escolhe reads an empty list as every column, and the
    // update would then overwrite the whole line with whatever m holds.
    if (colunas.isEmpty()) throw std::invalid_argument("MOVIMENTO: nenhuma coluna a alterar");
    return movimento_altera(c, id_mov, movimento_escolhe(colunas), m);
}

// Takes the full document type but stores only the kConfirmado columns. Values set in m for
// others, such as pedido or comissao, do not reach the line.
qint64 inclui_movimento_confirmado(db::Connection& c, const MovimentoDocumento& m) {
    return movimento_insere(c, movimento_colunas_confirmado(), m);
}

// Collects the kDigitado columns twice, from what the window showed and from what it holds now,
// and leaves the write to grava_linha_lida. Both lists come from one loop, so they have the same
// columns in the same order.
db::GravacaoLinha altera_movimento_digitado(db::Connection& c, db::LinhaLida& lida, const MovimentoDocumento& mostrado,
                                            const MovimentoDocumento& m) {
    db::ValoresColunas mostrados, novos;
    for (const ColunaMovimento& k : kColunasMovimento) {
        if (!(k.grupos & kDigitado)) continue;
        const QString nome = QString::fromLatin1(k.nome);
        mostrados.emplace_back(nome, k.valor(mostrado));
        novos.emplace_back(nome, k.valor(m));
    }
    // The stamp travels separately because its columns are not marked kDigitado, and so have no
    // shown value to set beside the new one.
    const db::ValoresColunas carimbo{{QStringLiteral("Usuario"), m.usuario},
                                     {QStringLiteral("Data_Usu"), m.data_usu},
                                     {QStringLiteral("Hora_Usu"), m.hora_usu}};
    return db::grava_linha_lida(stock_ledger::chave_movimentos, c, lida, mostrados, novos, carimbo);
}

// Each amount passes through centavos by itself before the addition. Converting the sum instead
// could give a different last digit, and the totals built from this function would no longer agree
// with their lines.
double valor_nota_linha(double valor, double ipi_valor) {
    return texto::centavos(valor) + texto::centavos(ipi_valor);
}

// Adds up the lines of the movement and then writes the seller, payment condition and total onto
// all of them. No transaction is opened here, so the reading and the update form one unit only if
// the caller has one open.
void grava_cabecalho_movimento(db::Connection& c, const QString& movimento, const QString& companhia,
                               const QString& status, const QString& vendedor, const QString& condicao) {
    const db::Params onde{movimento, companhia, status};
    double total = 0;
    // A line with a Null valor counts with its valor_c_ipi instead. For example, one line with
    // valor 100 and ipi_valor 5 and another with only valor_c_ipi 52.5 give 105 + 52.5 = 157.5.
    // The recordset lives only as long as the loop, so it is gone before the update.
    for (db::Recordset rs = c.open(QStringLiteral("SELECT valor, ipi_valor, valor_c_ipi FROM MOVIMENTO "
                                                  "WHERE movimento = ? AND COMPANHIA = ? AND status = ?"),
                                   onde);
         !rs.Eof(); rs.MoveNext())
        total += rs.isNull(QStringLiteral("valor"))
                     ? texto::centavos(rs.number(QStringLiteral("valor_c_ipi")))
                     : valor_nota_linha(rs.number(QStringLiteral("valor")), rs.number(QStringLiteral("ipi_valor")));
    // Every line receives the total of the whole movement, so adding totalnota over the lines
    // would count it several times. The three SET values come first and the key values are
    // appended for the WHERE.
    c.execute(stock_ledger::chave_movimentos,
              QStringLiteral("UPDATE MOVIMENTO SET VENDEDOR_VENDA = ?, CONDICAO_PAGTO = ?, totalnota = ? "
                             "WHERE movimento = ? AND COMPANHIA = ? AND status = ?"),
              db::Params{vendedor, condicao, total} + onde);
}

// Answers true only when this call changed the status: an already cancelled line is excluded by
// the condition, so a second call gives false and a caller can undo the stock just once. Null
// needs its own test because in SQL a comparison with Null is not true, and such lines would be
// passed over.
bool cancela_linha_movimento(db::Connection& c, qint64 id_mov) {
    const QString cancelado = QString::fromUtf8(kMovimentoCancelado);
    return c.execute(stock_ledger::chave_movimentos,
        QStringLiteral("UPDATE MOVIMENTO SET status = ? WHERE ID_MOV = ? AND (status IS NULL OR status <> ?)"),
                     {cancelado, id_mov, cancelado}) > 0;
}

// Applies to all lines of the company, whatever their kind or date. The rate is bound twice, once
// to be stored and once for the amount: valor 200 at rate 5 gives 200 * 5 / 100 = 10. A Null rate
// or a Null valor makes VALORCOMISSAO Null.
void aplica_comissao_movimento(db::Connection& c, const QString& companhia, const QVariant& vendedor,
                               const QVariant& taxa) {
    c.execute(stock_ledger::chave_movimentos,
              QStringLiteral("UPDATE MOVIMENTO SET VENDEDOR_VENDA = ?, comissao = ?, VALORCOMISSAO = valor * ? / 100 "
                             "WHERE COMPANHIA = ?"),
              {vendedor, taxa, taxa, companhia});
}

// The column names come from the caller and are not looked up in kColunasMovimento, so a copied
// line can carry columns that table does not list, such as ID_MOV_ORIGEM.
qint64 inclui_movimento_copiado(db::Connection& c, const db::Colunas& colunas) {
    return db::insere_linha(stock_ledger::chave_movimentos, c, QStringLiteral("MOVIMENTO"), colunas);
}

// Names and values are separate lists here and belong together by position, so both must have the
// same length and order.
qint64 inclui_movimento_copiado(db::Connection& c, const QStringList& colunas, const QVariantList& valores) {
    return db::insere_linha(stock_ledger::chave_movimentos, c, QStringLiteral("MOVIMENTO"), colunas, valores);
}

// Deletes every line without a condition, and opens no transaction of its own; a caller that
// refills the table should hold one around both steps if they must succeed or fail together.
void esvazia_movimento_transferencia(db::Connection& c) { c.execute(stock_ledger::chave_movimentos,
                                                                    QStringLiteral("DELETE FROM MOVIMENTO")); }

} // namespace orv::stock_ledger
