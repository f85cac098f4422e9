/*
 * Records stock movements and keeps the product counters in step with them: a typed movement
 * becomes rows, and a recorded line can be altered or cancelled with its stock effect taken back.
 * Each of the three postings opens a transaction with the movement key and commits as its last
 * database step, so a return before that leaves the data as it was. An alteration starts with
 * le_movimento_para_alterar, whose result holds both the row read and the fields shown;
 * altera_movimento compares against it and brings it up to date for the next round.
 */
#include "stock/regras/lancamento_movimento.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "registers/regras/estoque_produto.h"
#include "registers/regras/produtos.h"
#include "stock_ledger/regras/custo_medio.h"
#include "stock_ledger/regras/linhas_movimento.h"
#include "stock/regras/movimento.h"
#include "stock/regras/chaves.h"

namespace orv::stock {

namespace {

// Starts at the proposed number and steps up past those in use: with 120 proposed and 120 and 121
// taken, the result is 122.
QString movimento_numero_livre(const db::Connection& c) {
    qint64 n = proximo_numero_movimento(c).toLongLong();
    while (numero_em_uso(c, QString::number(n))) ++n;
    return QString::number(n);
}

} // namespace

// Needs valor and both rates set beforehand. ICMS is taken on the value without IPI, and nothing
// is rounded here: a value of 200 with IPI 10 and ICMS 18 gives 20, 220 with IPI, and 36.
void calcula_impostos_linha(LinhaMovimento& l) {
    l.ipi_valor = l.ipi != 0 ? l.valor * l.ipi / 100 : 0;
    l.valor_c_ipi = l.valor + l.ipi_valor;
    l.icms_valor = l.icms != 0 ? l.valor * l.icms / 100 : 0;
}

double valor_linha_nota(const LinhaMovimento& l) { return stock_ledger::valor_nota_linha(l.valor, l.ipi_valor); }

ConfirmacaoMovimento confirma_movimento(db::Connection& c, const CabecalhoMovimento& cab,
                                        const QList<LinhaMovimento>& linhas, const CarimboMovimento& carimbo) {
    // The line and kind checks come before the transaction opens, so a refused call has touched
    // nothing.
    if (linhas.isEmpty()) throw std::invalid_argument("Não há movimento(s) à serem confirmados.");
    const bool inclusao = mesmo_tipo(cab.tipo, stock_ledger::kMovimentoInclusao);
    if (!inclusao && !mesmo_tipo(cab.tipo, stock_ledger::kMovimentoRetirada))
        throw std::invalid_argument("Tipo de movimento desconhecido.");
    // The rows store the constant's spelling, not the text received, since mesmo_tipo decides what
    // counts as equal.
    const QString tipo = QString::fromUtf8(inclusao ? stock_ledger::kMovimentoInclusao : stock_ledger::kMovimentoRetirada);

    db::Transaction t(c, stock::chave_trabalho_movimento);
    ConfirmacaoMovimento r;
    r.numero = cab.numero.trimmed();
    // A number the user typed is kept even when it is in use, so new lines can join an existing
    // movement. Just an empty number or a proposed one taken by then is replaced.
    if (r.numero.isEmpty() || (cab.numero_proposto && numero_em_uso(c, r.numero))) {
        r.numero = movimento_numero_livre(c);
        // Filling an empty number is no swap to report; the flag is set when a number given was
        // replaced.
        r.numero_trocado = !cab.numero.trimmed().isEmpty();
    }
    // Summed in a pass of its own because each row carries the total of the whole movement: lines
    // of 110 and 55 both store 165.
    double total = 0;
    for (const LinhaMovimento& l : linhas) total += valor_linha_nota(l);

    for (const LinhaMovimento& l : linhas) {
        // Read again for each line, inside the transaction, so a product that appears twice is
        // seen the second time with the first line's changes.
        const std::optional<registers::EstoqueProduto> p = registers::le_estoque_produto(c, l.produto.trimmed());
        if (p) {
            // The balance takes a signed quantity, 5 for an entry and -5 for a withdrawal; the
            // statistics take it unsigned, with the kind passed beside it.
            registers::move_saldo(c, p->codigo, inclusao ? l.qtde : -l.qtde);
            registers::conta_movimento(c, p->codigo, inclusao, l.qtde);
            if (inclusao && p->composto) registers::move_componentes(c, p->codigo, -l.qtde);
            // p still holds the balance and average cost from before move_saldo, so the entry is
            // weighed against the earlier stock and not against itself. An entry at price 0 leaves
            // the average as it is.
            if (inclusao && l.preco != 0)
                registers::grava_custo_medio(c, p->codigo,
                                             stock_ledger::custo_medio(p->saldo, p->customedio, l.qtde, l.preco));
        }
        stock_ledger::MovimentoDocumento m;
        // Line weight from the product's unit weight: 4 units of 2.5 store 10. The pesol of the
        // typed line is not used.
        m.pesol = p ? l.qtde * p->peso_l : 0.0;
        m.pesob = p ? l.qtde * p->peso_b : 0.0;
        m.status = tipo;
        m.movimento = r.numero;
        m.familia = l.familia.trimmed();
        m.subfamilia = l.subfamilia.trimmed();
        m.companhia = cab.companhia.trimmed();
        // A line's own date wins over the header's.
        m.data = l.data ? *l.data : cab.data;
        m.origem = cab.origem.trimmed();
        m.vendedor_venda = cab.vendedor.trimmed();
        m.condicao_pagto = cab.condicao.trimmed();
        m.nota = cab.nota;
        m.produto = l.produto.trimmed();
        m.descricao = l.descricao.trimmed();
        m.unidade = l.unidade.trimmed();
        m.observacao = cab.observacao.trimmed();
        m.qtde = l.qtde;
        m.preco = l.preco;
        m.valor = l.valor;
        m.valor_c_ipi = l.valor_c_ipi;
        m.ipi = l.ipi;
        m.ipi_valor = l.ipi_valor;
        m.icms = l.icms;
        m.icms_valor = l.icms_valor;
        m.natureza = cab.natureza.trimmed();
        m.cfop = cab.cfop.trimmed();
        m.transportadora = cab.transportadora.trimmed();
        // An entry costs what was typed as its price; a withdrawal costs the product's custo as
        // read above.
        if (inclusao) {
            m.custo = l.preco;
            m.custo_total = l.preco * l.qtde;
        } else if (p) {
            m.custo = p->custo;
            m.custo_total = p->custo * l.qtde;
        }
        m.totalnota = total;
        m.outras_despesas = cab.outras_despesas;
        m.frete = cab.frete;
        m.seguro = cab.seguro;
        m.tipofrete = cab.tipofrete;
        m.quantidade = cab.quantidade;
        m.marca = cab.marca.trimmed();
        m.especie = cab.especie.trimmed();
        m.usuario = carimbo.usuario;
        m.data_usu = carimbo.data;
        m.hora_usu = carimbo.hora;
        r.ids << stock_ledger::inclui_movimento_confirmado(c, m);
    }
    t.commit();
    return r;
}

namespace {

// The fields of an alteration as the line stores them.
stock_ledger::MovimentoDocumento movimento_digitado(const AlteracaoMovimento& a) {
    // Applied to the fields shown and to the fields typed, so both sides of the comparison get the
    // same trimming: blanks around a product code are no change, while blanks around the
    // description, note or unit are.
    stock_ledger::MovimentoDocumento m;
    m.data = a.data;
    m.movimento = a.movimento.trimmed();
    m.companhia = a.companhia.trimmed();
    m.origem = a.origem.trimmed();
    m.produto = a.produto.trimmed();
    m.descricao = a.descricao;
    m.observacao = a.observacao;
    m.unidade = a.unidade;
    m.qtde = a.qtde;
    m.preco = a.preco;
    m.valor = a.valor;
    m.ipi = a.ipi;
    m.icms = a.icms;
    m.vendedor_venda = a.vendedor.trimmed();
    m.condicao_pagto = a.condicao.trimmed();
    return m;
}

} // namespace

std::optional<MovimentoLido> le_movimento_para_alterar(const db::Connection& c, qint64 id_mov) {
    std::optional<db::LinhaLida> linha =
        db::le_linha_lida(c, QStringLiteral("MOVIMENTO"), QStringLiteral("ID_MOV"), id_mov);
    if (!linha) return std::nullopt;
    // Column names are folded to match the keys of lidos. A Null column comes out as empty text
    // here and as 0 in numero.
    const auto texto = [&linha](const char* coluna) {
        return linha->lidos.value(db::text::fold(QString::fromLatin1(coluna))).toString();
    };
    const auto numero = [&linha](const char* coluna) {
        return linha->lidos.value(db::text::fold(QString::fromLatin1(coluna))).toDouble();
    };
    AlteracaoMovimento a;
    a.id_mov = id_mov;
    a.data = linha->lidos.value(db::text::fold(QStringLiteral("data"))).toDate();
    a.movimento = texto("movimento");
    a.companhia = texto("COMPANHIA");
    a.origem = texto("origem");
    a.produto = texto("PRODUTO");
    a.descricao = texto("DESCRICAO");
    a.observacao = texto("observacao");
    a.unidade = texto("UNIDADE");
    a.qtde = numero("QTDE");
    a.preco = numero("preco");
    a.valor = numero("valor");
    a.ipi = numero("ipi");
    a.icms = numero("icms");
    a.vendedor = texto("VENDEDOR_VENDA");
    a.condicao = texto("CONDICAO_PAGTO");
    // The row is moved out last, because both lambdas read from it until here.
    return MovimentoLido{std::move(*linha), std::move(a)};
}

ResultadoAlteracao altera_movimento(db::Connection& c, MovimentoLido& lido, const AlteracaoMovimento& a,
                                    const CarimboMovimento& carimbo) {
    ResultadoAlteracao r;
    const qint64 id_mov = lido.linha.id.toLongLong();
    const QString linha_sql = QStringLiteral("SELECT PRODUTO, QTDE, status, movimento, COMPANHIA, VENDEDOR_VENDA, "
                                             "CONDICAO_PAGTO, valor, ipi, icms FROM MOVIMENTO WHERE ID_MOV = ?");
    db::Transaction t(c, stock::chave_trabalho_movimento);
    // The quantity to give back is the stored one, not the one shown. If the window showed 10,
    // another workstation stored 12 and the user changes just the description, 12 is given back
    // and 12 applied, so the balance stays put.
    db::Recordset antes = c.open(linha_sql, {id_mov});
    if (antes.Eof()) {
        r.situacao = SituacaoAlteracao::NaoEncontrado;
        return r;
    }
    const QString tipo = antes.text(QStringLiteral("status"));
    if (mesmo_tipo(tipo, stock_ledger::kMovimentoCancelado)) {
        r.situacao = SituacaoAlteracao::Cancelado;
        return r;
    }
    const QString produto_anterior = antes.text(QStringLiteral("PRODUTO")).trimmed();
    const double qtde_anterior = antes.number(QStringLiteral("QTDE"));
    // The kind is not altered, so this one sign serves both the give-back and the new quantity.
    const bool retirada = retirada_na_alteracao(tipo);

    // The fields the window changed; a conflict writes nothing and the read
    // takes the stored values the message shows.
    db::LinhaLida linha = lido.linha;
    stock_ledger::MovimentoDocumento m = movimento_digitado(a);
    m.usuario = carimbo.usuario;
    m.data_usu = carimbo.data;
    m.hora_usu = carimbo.hora;
    const db::GravacaoLinha g =
        stock_ledger::altera_movimento_digitado(c, linha, movimento_digitado(lido.mostrada), m);
    if (!g.encontrada) {
        r.situacao = SituacaoAlteracao::NaoEncontrado;
        return r;
    }
    if (!g.conflitos.empty()) {
        // mostrada is left alone on purpose of the retry: the same fields still count as changed,
        // now measured against the fresh stored values.
        lido.linha = std::move(linha);
        r.situacao = SituacaoAlteracao::AlteradoEmOutraEstacao;
        r.conflitos = g.conflitos;
        return r;
    }

    // The line as stored now, with what another workstation left in the
    // fields this window did not change.
    db::Recordset agora = c.open(linha_sql, {id_mov});
    const QString produto = agora.text(QStringLiteral("PRODUTO")).trimmed();
    const double qtde = agora.number(QStringLiteral("QTDE"));
    const QString movimento = agora.text(QStringLiteral("movimento")).trimmed();
    const QString companhia = agora.text(QStringLiteral("COMPANHIA")).trimmed();

    // Give-back on the product the line named.
    registers::move_saldo(c, produto_anterior, retirada ? qtde_anterior : -qtde_anterior);

    const std::optional<registers::Produto> p = registers::le_produto_por_codigo(c, produto);
    // With no field written, the derived columns stay as they are; the steps on stock and header
    // still run.
    if (!g.gravadas.isEmpty()) {
        LinhaMovimento l;
        // Taken from the stored row and not from a, since the value or a rate may be another
        // workstation's.
        l.valor = agora.number(QStringLiteral("valor"));
        l.ipi = agora.number(QStringLiteral("ipi"));
        l.icms = agora.number(QStringLiteral("icms"));
        calcula_impostos_linha(l);
        stock_ledger::MovimentoDocumento d;
        d.familia = p ? p->familia : QString();
        d.subfamilia = p ? p->subfamilia : QString();
        d.pesol = p ? qtde * p->peso_l : 0.0;
        d.pesob = p ? qtde * p->peso_b : 0.0;
        d.ipi_valor = l.ipi_valor;
        d.valor_c_ipi = l.valor_c_ipi;
        d.icms_valor = l.icms_valor;
        // Names the columns to take from d; its other members hold defaults that must not reach
        // the row.
        QStringList colunas{QStringLiteral("FAMILIA"),   QStringLiteral("SUBFAMILIA"),  QStringLiteral("pesol"),
                            QStringLiteral("pesob"),     QStringLiteral("ipi_valor"),   QStringLiteral("valor_c_ipi"),
                            QStringLiteral("icms_valor")};
        // The company's name when it has one; else the line keeps its own.
        const QVariant razao = c.scalar(
            QStringLiteral("SELECT razao FROM companhia WHERE codigo = ? AND razao <> '' LIMIT 1"), {companhia});
        if (razao.isValid() && !razao.isNull()) {
            d.razao_mov = razao.toString();
            colunas << QStringLiteral("RAZAO_MOV");
        }
        stock_ledger::altera_movimento_documento(c, id_mov, d, colunas);
    }

    // Apply on the product the line names now.
    if (p) registers::move_saldo_recalcula(c, p->codigo, retirada ? -qtde : qtde);

    // The movement-wide columns, on the lines of the same number, company
    // and kind.
    stock_ledger::grava_cabecalho_movimento(c, movimento, companhia, tipo,
                                            agora.text(QStringLiteral("VENDEDOR_VENDA")).trimmed(),
                                            agora.text(QStringLiteral("CONDICAO_PAGTO")).trimmed());
    t.commit();
    // Updated after the commit, so lido describes what is really stored and a further alteration
    // compares with that.
    lido.linha = std::move(linha);
    lido.mostrada = a;
    return r;
}

SituacaoCancelamento cancela_movimento(db::Connection& c, qint64 id_mov) {
    db::Transaction t(c, stock::chave_trabalho_movimento);
    db::Recordset linha =
        c.open(QStringLiteral("SELECT PRODUTO, QTDE, status FROM MOVIMENTO WHERE ID_MOV = ?"), {id_mov});
    if (linha.Eof()) return SituacaoCancelamento::NaoEncontrado;
    // Taken before the line is marked, because the mark replaces the status that tells which way
    // the stock moved.
    const QString tipo = linha.text(QStringLiteral("status"));
    // This conditional update is the gate for the stock: of two cancellations of one line, the
    // second stops here and the quantity is not returned twice.
    if (!stock_ledger::cancela_linha_movimento(c, id_mov)) return SituacaoCancelamento::JaCancelado;
    const double q = linha.number(QStringLiteral("QTDE"));
    // A product no longer registered has no counters to correct; the line is still cancelled and
    // committed.
    if (const std::optional<registers::Produto> p =
            registers::le_produto_por_codigo(c, linha.text(QStringLiteral("PRODUTO")).trimmed())) {
        // The opposite of the original move: an entry of 5 takes 5 out, a withdrawal of 5 puts 5
        // back.
        switch (grupo_cancelamento(tipo)) {
        case GrupoMovimento::Entrada: registers::move_saldo(c, p->codigo, -q); break;
        case GrupoMovimento::Retirada: registers::move_saldo(c, p->codigo, q); break;
        case GrupoMovimento::Nenhum: break;
        }
        // Only an entry typed in the window consumed the components.
        if (p->composto && mesmo_tipo(tipo, stock_ledger::kMovimentoInclusao)) registers::move_componentes(c, p->codigo, q);
    }
    t.commit();
    return SituacaoCancelamento::Cancelado;
}

} // namespace orv::stock
