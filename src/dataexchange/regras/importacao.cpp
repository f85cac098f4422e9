#include "dataexchange/regras/importacao.h"
#include <QTemporaryDir>
#include <QTime>
#include <cmath>
#include "finance/regras/documentos.h"
#include "platform/db/connection.h"
#include "platform/db/jet.h"
#include "platform/db/recordset.h"

namespace orv::dataexchange {

namespace importacao_detalhe {

QString texto(const db::Recordset& r, const QString& coluna) { return r.text(coluna); }

// The role markers and the person type: exact after the change to upper case.
bool marca(const db::Recordset& r, const QString& coluna, QChar letra) {
    return texto(r, coluna).toUpper() == QString(letra);
}

QString sem_apostrofo(QString s) { return s.replace(QLatin1Char('\''), QLatin1Char(' ')); }

registers::EnderecoCompanhia bloco(const db::Recordset& r, const QString& sufixo, const QString& fone) {
    registers::EnderecoCompanhia e;
    e.endereco = texto(r, QStringLiteral("ENDE") + sufixo);
    e.bairro = texto(r, QStringLiteral("Bairro") + sufixo);
    e.cidade = texto(r, QStringLiteral("Cidade") + sufixo);
    e.estado = texto(r, QStringLiteral("Estado") + sufixo);
    e.cep = texto(r, QStringLiteral("Cep") + sufixo);
    e.contato = texto(r, QStringLiteral("Contato") + sufixo);
    e.cargo = texto(r, QStringLiteral("Cargo") + sufixo);
    e.ddd = texto(r, QStringLiteral("DDD") + sufixo);
    e.fone1 = texto(r, fone.arg(1) + sufixo);
    e.fone2 = texto(r, fone.arg(2) + sufixo);
    e.fax = texto(r, QStringLiteral("Fax") + sufixo);
    return e;
}

// One step over a source table: counts its rows (0 taken as 1) and reports
// the progress after each row.
struct Passo {
    const ContextoImportacao& ctx;
    int numero;
    double incremento;
    double percentual = 0;
    Passo(const ContextoImportacao& c, int n, const db::Recordset& origem)
        : ctx(c), numero(n), incremento(100.0 / std::max(1, origem.RecordCount())) {}
    // After a row is written; a step that sets the caption gives its fixed
    // text and the row's value.
    void linha(std::optional<QString> fixo = std::nullopt, const QString& valor = {}) {
        percentual += incremento;
        const QString legenda = fixo ? legenda_importacao(percentual, *fixo, valor) : QString();
        if (ctx.progresso) ctx.progresso(Progresso{numero, percentual, legenda, false});
    }
    void fim() {
        if (ctx.progresso) ctx.progresso(Progresso{numero, 100, QString(), true});
    }
};

void importa_companhias(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx) {
    db::Recordset r = copia.open(QStringLiteral("SELECT * FROM companhias"));
    Passo p(ctx, 1, r);
    for (; !r.Eof(); r.MoveNext()) {
        const registers::Companhia d = companhia_de(r);
        const registers::GravacaoCompanhia g =
            registers::grava_companhia(contas, std::nullopt, d, {ctx.usuario, ctx.data_hoje, QTime::currentTime()});
        if (g.situacao == registers::SituacaoGravacao::CodigoDuplicado)
            throw std::runtime_error(QStringLiteral("A companhia %1 já está cadastrada").arg(d.codigo).toStdString());
        p.linha(QStringLiteral(" %    id"), texto(r, QStringLiteral("cia")));
    }
    p.fim();
}

void importa_categorias(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx) {
    db::Recordset r = copia.open(QStringLiteral("SELECT * FROM categoria"));
    Passo p(ctx, 2, r);
    for (; !r.Eof(); r.MoveNext()) {
        const finance::Categoria d = categoria_de(r);
        if (!finance::inclui_categoria(contas, d, {ctx.usuario, ctx.data_hoje, QTime::currentTime()}))
            throw std::runtime_error(
                QStringLiteral("A categoria %1 / %2 já está cadastrada").arg(d.categoria, d.subcategoria).toStdString());
        p.linha();
    }
    p.fim();
}

void importa_caixas(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx) {
    db::Recordset r = copia.open(QStringLiteral("SELECT * FROM inicaixa"));
    Passo p(ctx, 3, r);
    for (; !r.Eof(); r.MoveNext()) {
        const finance::Caixa d = caixa_de(r);
        if (!finance::inclui_caixa(contas, d))
            throw std::runtime_error(QStringLiteral("O caixa %1 já está cadastrado").arg(d.nome).toStdString());
        p.linha();
    }
    p.fim();
}

} // namespace importacao_detalhe

using namespace importacao_detalhe;

// ------------------------------------------------------------ field maps

registers::Companhia companhia_de(const db::Recordset& r) {
    registers::Companhia d;
    d.codigo = texto(r, QStringLiteral("cia"));
    d.razao = texto(r, QStringLiteral("Razao"));
    if (d.razao.isEmpty()) d.razao = d.codigo;
    d.cpf = texto(r, QStringLiteral("CPF"));
    d.rg = texto(r, QStringLiteral("RG"));
    d.pessoa = marca(r, QStringLiteral("tipo"), QLatin1Char('F')) ? QStringLiteral("1") : QStringLiteral("2");
    d.cnpj = texto(r, QStringLiteral("cgc"));
    d.ie = texto(r, QStringLiteral("INSC_EST"));
    d.regiao = texto(r, QStringLiteral("Regiao"));
    d.segmento = texto(r, QStringLiteral("Segmento"));
    d.obs = texto(r, QStringLiteral("OBS"));
    d.cliente = marca(r, QStringLiteral("TIPO_CLI"), QLatin1Char('C'));
    d.fornecedor = marca(r, QStringLiteral("TIPO_for"), QLatin1Char('F'));
    d.origem = marca(r, QStringLiteral("TIPO_ori"), QLatin1Char('O'));
    d.vendedor = texto(r, QStringLiteral("REPRESEN"));
    d.principal = bloco(r, QString(), QStringLiteral("tel_%1"));
    d.principal.numero = texto(r, QStringLiteral("numero"));
    d.ibge = texto(r, QStringLiteral("ibge"));
    d.cobranca = bloco(r, QStringLiteral("_C"), QStringLiteral("tel%1"));
    d.entrega = bloco(r, QStringLiteral("_E"), QStringLiteral("tel%1"));
    return d;
}

finance::Categoria categoria_de(const db::Recordset& r) {
    finance::Categoria d;
    d.categoria = texto(r, QStringLiteral("CATEG"));
    d.descricao = texto(r, QStringLiteral("NOME"));
    d.subcategoria = d.descricao.isEmpty() ? d.categoria : d.descricao;
    const QString tipo = texto(r, QStringLiteral("TIPO"));
    d.tipo = (tipo == QLatin1String("P") || tipo == QLatin1String("R")) ? tipo : QStringLiteral("A");
    return d;
}

finance::Caixa caixa_de(const db::Recordset& r) {
    finance::Caixa d;
    d.nome = texto(r, QStringLiteral("CAIXA")).left(20);
    d.descricao = sem_apostrofo(texto(r, QStringLiteral("NOME")));
    d.agencia = sem_apostrofo(texto(r, QStringLiteral("agencia")));
    d.conta = texto(r, QStringLiteral("Conta"));
    d.saldo = r.number(QStringLiteral("SALDO"));
    return d;
}

// ------------------------------------------------------------ key resolution

ResolvedorChaves::ResolvedorChaves(const db::Connection& c, settings::TipoConta tipo) : m_c(c), m_tipo(tipo) {}

const settings::PadroesLancamento& ResolvedorChaves::padroes() {
    if (!m_padroes) m_padroes = settings::le_padroes(m_c, m_tipo);
    return *m_padroes;
}

QString ResolvedorChaves::conta() const {
    return m_tipo == settings::TipoConta::Pagar ? QStringLiteral("contas a pagar") : QStringLiteral("contas a receber");
}

Chave ResolvedorChaves::categoria(const QString& categoria, const QString& subcategoria) {
    if (auto id = finance::cod_categoria(m_c, categoria, subcategoria)) return {*id, OrigemChave::Encontrada};
    const settings::PadroesLancamento& p = padroes();
    if (!p.categoria.isEmpty())
        if (auto id = finance::cod_categoria(m_c, p.categoria, p.subcategoria)) return {*id, OrigemChave::Padrao};
    throw ChaveAusente(QStringLiteral("A categoria %1 / %2 não está cadastrada e não há categoria padrão de %3 "
                                      "cadastrada nas preferências")
                           .arg(categoria, subcategoria, conta())
                           .toStdString());
}

Chave ResolvedorChaves::documento(const QString& nome) {
    if (auto id = finance::cod_documento(m_c, nome)) return {*id, OrigemChave::Encontrada};
    const settings::PadroesLancamento& p = padroes();
    if (!p.documento.isEmpty())
        if (auto id = finance::cod_documento(m_c, p.documento)) return {*id, OrigemChave::Padrao};
    throw ChaveAusente(QStringLiteral("O documento %1 não está cadastrado e não há documento padrão de %2 "
                                      "cadastrado nas preferências")
                           .arg(nome, conta())
                           .toStdString());
}

Chave ResolvedorChaves::caixa(const QString& nome) {
    if (auto id = finance::cod_caixa(m_c, nome)) return {*id, OrigemChave::Encontrada};
    const settings::PadroesLancamento& p = padroes();
    if (!p.caixa.isEmpty())
        if (auto id = finance::cod_caixa(m_c, p.caixa)) return {*id, OrigemChave::Padrao};
    throw ChaveAusente(QStringLiteral("O caixa %1 não está cadastrado e não há caixa padrão de %2 "
                                      "cadastrado nas preferências")
                           .arg(nome, conta())
                           .toStdString());
}

// ------------------------------------------------------------ the run

QString legenda_importacao(double percentual, const QString& fixo, const QString& valor) {
    return QStringLiteral("Importacao ") + QString::number(static_cast<qint64>(std::floor(percentual))) + fixo + valor;
}

QStringList passos_importacao() {
    return {QStringLiteral("Companhias"), QStringLiteral("Categorias"), QStringLiteral("Caixas")};
}

void importa_banco_antigo(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx) {
    db::Transaction tr(contas);
    importa_companhias(contas, copia, ctx);
    importa_categorias(contas, copia, ctx);
    importa_caixas(contas, copia, ctx);
    tr.commit();
}

void importa_arquivo_mdb(db::Connection& contas, const QString& arquivo, const ContextoImportacao& ctx) {
    QTemporaryDir tmp;
    if (!tmp.isValid()) throw std::runtime_error("não foi possível criar a pasta temporária da importação");
    const QString caminho = tmp.filePath(QStringLiteral("origem.db"));
    db::copia_jet_para_sqlite(arquivo, caminho);
    struct Fecha {
        QString caminho;
        ~Fecha() { db::Connection::closeFile(caminho); }
    } fecha{caminho};
    const db::Connection copia = db::Connection::open(caminho, false);
    importa_banco_antigo(contas, copia, ctx);
}

QString mensagem_falha(const std::exception& e) {
    const auto* erro = dynamic_cast<const db::Error*>(&e);
    return QStringLiteral("Erro no banco de dados, número:") + QString::number(erro ? erro->code() : 0) +
           QStringLiteral(" >  ") + QString::fromUtf8(e.what()) + QStringLiteral(".");
}

} // namespace orv::dataexchange
