#include "platform/db/donos.h"
#include "platform/db/donos_p.h"
#include <QHash>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include "platform/db/connection_p.h"

namespace orv::db {

namespace {

// The owners and bulk writers, by the files (under src/) they write from.
// A name ending in '/' stands for every file of that folder. Keep owners to
// rules modules: a window never writes these tables itself.
enum Escritor : int {
    eUsuarios,
    ePreferencias,
    eCompanhias,
    eProdutos,
    eLista,
    eServicos,
    eCadastrosSimples,
    eCaixas,
    eCartoes,
    eCategorias,
    eDocumentos,
    eReceber,
    ePagar,
    eFechamentos,
    eContatos,
    eVendas,
    eCompras,
    eOrcamentos,
    eMovimentos,
    eNotas,
    eRelatorios,
    // The owners of a user's work tables, where a document is typed.
    eTrabalhoBalcao,
    eTrabalhoPedido,
    eTrabalhoOrcamento,
    eTrabalhoMovimento,
    eTrabalhoNota,
    eTrabalhoContas,
    // Bulk writers.
    eEsquema,
    eTabelasUsuario,
    eInstalacao,
    eDemo,
    eImportacao,
    eTransferencia,
    kEscritores
};

const EscritorTabelas& escritor_de_tabelas(int i) {
    static const EscritorTabelas kTodosOsEscritores[kEscritores] = {
        {"core::usuarios", {"core/regras/usuarios.cpp", "core/regras/senha.cpp"}},
        {"settings::preferencias", {"settings/regras/preferencias.cpp"}},
        {"registers::companhias", {"registers/regras/companhias.cpp", "registers/regras/cadastro_rapido_companhia.cpp"}},
        {"registers::produtos", {"registers/regras/produtos.cpp"}},
        {"registers::lista", {"registers/regras/lista.cpp"}},
        {"registers::servicos", {"registers/regras/servicos.cpp"}},
        {"registers::cadastros_simples",
         {"registers/regras/vendedor.cpp", "registers/regras/transp.cpp",
          "registers/regras/aliquota_icms.cpp", "registers/regras/natureza.cpp", "registers/regras/cartoes_credito.cpp",
          "registers/regras/familias.cpp"}},
        {"finance::caixas",
         {"finance/regras/caixas.cpp", "finance/regras/caixas_acerto.cpp", "finance/regras/caixas_lancamentos.cpp"}},
        {"finance::cartoes", {"finance/regras/cartoes.cpp"}},
        {"finance::categorias", {"finance/regras/categorias.cpp"}},
        {"finance::documentos", {"finance/regras/documentos.cpp"}},
        {"finance::receber", {"finance/regras/receber.cpp", "finance/regras/contas.cpp", "finance/regras/parcelas.cpp",
                              "finance/regras/lancamento_parcelas.cpp"}},
        {"finance::pagar", {"finance/regras/pagar.cpp", "finance/regras/contas.cpp", "finance/regras/parcelas.cpp",
                            "finance/regras/lancamento_parcelas.cpp"}},
        {"finance::fechamentos", {"finance/regras/fechamentos.cpp"}},
        {"office::contatos", {"office/regras/contatos.cpp"}},
        {"sales::pedido", {"sales/regras/"}},
        {"purchases::compra", {"purchases/regras/"}},
        {"quotations::orcamento", {"quotations/regras/"}},
        {"stock_ledger::movimento", {"stock_ledger/regras/"}},
        {"notas::dados_nota", {"notas/regras/dados_nota.cpp"}},
        {"reports::relatorios", {"reports/regras/relatorios.cpp"}},
        {"sales::balcao", {"sales/regras/"}},
        {"sales::pedido_itens", {"sales/regras/"}},
        {"quotations::trabalho_orcamento", {"quotations/regras/"}},
        {"stock::trabalho_movimento", {"stock/regras/"}},
        {"notas::linhas_nota", {"notas/regras/"}},
        {"finance::lancamento_parcelas", {"finance/regras/"}},
        // The schema runner: the delivered rows of a new or upgraded file.
        {"db::schema", {"platform/db/schema.cpp"}},
        // A user's work tables made, completed and brought up to their layout.
        {"core::tabelas_usuario", {"core/regras/tabelas_usuario.cpp"}},
        // The installer's step that lays down a new data folder.
        {"orvalta-initdata", {"app/initdata.cpp", "core/regras/instalacao.cpp"}},
        // The demo company laid into a new data folder.
        {"demo::empresa_demo", {"demo/regras/"}},
        // The data import replaces registers from another program's files.
        {"dataexchange::importacao", {"dataexchange/regras/importacao.cpp"}},
        // Rows received from another store.
        {"dataexchange::transferencia", {"dataexchange/regras/transferencia_lojas.cpp"}},
    };
    return kTodosOsEscritores[i];
}

// A table of the main data file, or (a name beginning with '_') every
// user's work table of that suffix: <login>_VENDA.
struct TabelaComDono {
    const char* nome;
    Escritor dono;
    std::vector<Escritor> outros;
};

bool eh_tabela_de_usuario(const char* nome) { return nome[0] == '_'; }

QString nome_mostrado(const TabelaComDono& t) {
    return (eh_tabela_de_usuario(t.nome) ? QStringLiteral("<usuário>") : QString()) + QString::fromUtf8(t.nome);
}

const std::vector<TabelaComDono>& tabelas_com_dono() {
    static const std::vector<TabelaComDono> kTabelas = {
        {"USUARIO", eUsuarios, {eInstalacao, eDemo}},
        {"preferencia", ePreferencias, {eInstalacao, eDemo, eImportacao}},
        {"companhia", eCompanhias, {eDemo, eImportacao, eTransferencia}},
        {"PRODUTOS", eProdutos, {eDemo, eImportacao, eTransferencia}},
        {"LISTA", eLista, {eDemo, eImportacao}},
        {"SERVICOS", eServicos, {eDemo, eImportacao}},
        {"vendedor", eCadastrosSimples, {eDemo, eImportacao}},
        {"transp", eCadastrosSimples, {eDemo, eImportacao}},
        {"ALIQUOTAICMS", eCadastrosSimples, {eDemo, eImportacao}},
        {"NATUREZA", eCadastrosSimples, {eDemo, eImportacao}},
        {"CARTOES_CREDITO", eCadastrosSimples, {eDemo, eImportacao}},
        {"familias", eCadastrosSimples, {eDemo, eImportacao}},
        {"caixa", eCaixas, {eDemo, eImportacao}},
        {"cartoes", eCartoes, {eDemo, eImportacao}},
        {"categoria", eCategorias, {eDemo, eImportacao}},
        {"documento", eDocumentos, {eDemo, eImportacao}},
        {"receber", eReceber, {eDemo, eImportacao}},
        {"pagar", ePagar, {eDemo, eImportacao}},
        {"fechamentos", eFechamentos, {eDemo}},
        {"CONTATO", eContatos, {eDemo, eImportacao}},
        {"VENDA", eVendas, {eDemo, eImportacao}},
        {"COMPRA", eCompras, {eDemo, eImportacao}},
        {"ORCAMENTO", eOrcamentos, {eDemo, eImportacao}},
        {"MOVIMENTO", eMovimentos, {eDemo, eImportacao}},
        {"notas", eNotas, {eDemo, eImportacao}},
        {"DET_NOTA", eNotas, {eDemo, eImportacao}},
        {"relatorios", eRelatorios, {}},
        // Tables the schema delivers and nothing else writes.
        {"versao_esquema", eEsquema, {}},
        {"EXEMPLO", eEsquema, {}},
        {"Status_Contas", eEsquema, {}},
        {"TRANSPORTADORA", eEsquema, {}},
        // A user's work tables.
        {"_balcao1", eTrabalhoBalcao, {eTabelasUsuario}},
        {"_balcao2", eTrabalhoBalcao, {eTabelasUsuario}},
        {"_balcao3", eTrabalhoBalcao, {eTabelasUsuario}},
        {"_VENDA", eTrabalhoPedido, {eTabelasUsuario}},
        {"_COMPRA", eCompras, {eTabelasUsuario}},
        {"_ORCAMENTO", eTrabalhoOrcamento, {eTabelasUsuario}},
        {"_MOV", eTrabalhoMovimento, {eTabelasUsuario}},
        {"_NOTA", eTrabalhoNota, {eTabelasUsuario}},
        {"_CONTAS", eTrabalhoContas, {eTabelasUsuario}},
    };
    return kTabelas;
}

constexpr quint64 bit_do_escritor(int i) { return quint64(1) << i; }

// The schema runner builds and rebuilds every table.
quint64 escritores_permitidos(const TabelaComDono& t) {
    quint64 m = bit_do_escritor(t.dono) | bit_do_escritor(eEsquema);
    for (Escritor e : t.outros) m |= bit_do_escritor(e);
    return m;
}

// The path of a source file from its "src/" (or "tests/", "bench/") folder
// on, whatever the compiler was given (absolute, or relative to the build
// folder).
const char* fonte_desde_pasta(const char* arquivo, const char* pasta) {
    const size_t n = std::strlen(pasta);
    const char* achado = nullptr;
    for (const char* p = arquivo; (p = std::strstr(p, pasta)) != nullptr; ++p)
        if (p == arquivo || p[-1] == '/' || p[-1] == '\\') achado = p;
    return achado ? achado + n : nullptr;
}

// The shared helpers that write for the owner calling them: the data
// layer's and the simple registers' row writes pass their caller's place on.
const char* const kRepassadores[] = {"registers/regras/cadastro_tabela.cpp"};

struct FonteDaGravacao {
    quint64 donos = 0;
    bool repassa = false;
    bool teste = false;
};

FonteDaGravacao classifica_fonte(const char* arquivo) {
    FonteDaGravacao a;
    if (!arquivo) return a;
    a.teste = fonte_desde_pasta(arquivo, "tests/") || fonte_desde_pasta(arquivo, "bench/");
    const char* rel = fonte_desde_pasta(arquivo, "src/");
    if (!rel || a.teste) return a;
    a.repassa = std::strncmp(rel, "platform/db/", 12) == 0 && std::strcmp(rel, "platform/db/schema.cpp") != 0;
    for (const char* f : kRepassadores) a.repassa = a.repassa || std::strcmp(rel, f) == 0;
    for (int i = 0; i < kEscritores; ++i) {
        for (const char* f : escritor_de_tabelas(i).arquivos) {
            const size_t n = std::strlen(f);
            const bool pasta = n > 0 && f[n - 1] == '/';
            if (pasta ? std::strncmp(rel, f, n) == 0 : std::strcmp(rel, f) == 0) a.donos |= bit_do_escritor(i);
        }
    }
    return a;
}

// Files by the address of their name: the same text object for every call
// of one source file.
const FonteDaGravacao& fonte_da_gravacao(const char* nome) {
    static std::mutex m;
    static QHash<const char*, FonteDaGravacao> cache;
    std::lock_guard lock(m);
    auto it = cache.find(nome);
    if (it == cache.end()) it = cache.insert(nome, classifica_fonte(nome));
    return *it;
}

QString mostra_fonte(const char* arquivo) {
    if (!arquivo) return QStringLiteral("(lugar desconhecido)");
    if (const char* r = fonte_desde_pasta(arquivo, "src/")) return QString::fromUtf8(r);
    if (const char* r = fonte_desde_pasta(arquivo, "tests/")) return QStringLiteral("tests/") + QString::fromUtf8(r);
    if (const char* r = fonte_desde_pasta(arquivo, "bench/")) return QStringLiteral("bench/") + QString::fromUtf8(r);
    return QString::fromUtf8(arquivo);
}

QStringList arquivos_do_escritor(int e) {
    QStringList l;
    for (const char* f : escritor_de_tabelas(e).arquivos) l << QString::fromUtf8(f);
    return l;
}

constexpr quint64 kTodosOsEscritores = ~quint64(0);

std::atomic<int> s_escoposDeTeste{0};

} // namespace

int indice_tabela_protegida(const char* nome) {
    if (!nome) return -1;
    const auto& ts = tabelas_com_dono();
    // A table named whole first: `DET_NOTA` is the invoice register's, not
    // a user's `_NOTA` work table.
    for (size_t i = 0; i < ts.size(); ++i)
        if (!eh_tabela_de_usuario(ts[i].nome) && sqlite3_stricmp(nome, ts[i].nome) == 0) return int(i);
    // Then a work table: a login of at least one letter before the suffix.
    const size_t n = std::strlen(nome);
    for (size_t i = 0; i < ts.size(); ++i) {
        const char* t = ts[i].nome;
        const size_t k = std::strlen(t);
        if (eh_tabela_de_usuario(t) && n > k && sqlite3_stricmp(nome + (n - k), t) == 0) return int(i);
    }
    return -1;
}

void confere_escritas(ConnectionImpl* c, const std::vector<int>& escritas, const QString& sql) {
    if (escritas.empty()) return;
    const FonteDaGravacao& origem = fonte_da_gravacao(c->origem);
    quint64 concedido = origem.donos;
    // Levels the engine rolled back by itself are no longer open.
    const size_t niveis = std::min(c->concessoes.size(), size_t(std::max(0, c->depth)));
    for (size_t n = 0; n < niveis; ++n) concedido |= c->concessoes[n];
    for (quint64 m : c->escopos) concedido |= m;
    if (s_escoposDeTeste > 0 && origem.teste) concedido = kTodosOsEscritores;
    const auto& ts = tabelas_com_dono();
    for (int i : escritas) {
        const TabelaComDono& t = ts[size_t(i)];
        if (escritores_permitidos(t) & concedido) continue;
        throw Error(SQLITE_AUTH,
                    QStringLiteral("A tabela %1 só é gravada pelo seu dono, %2 (%3); esta gravação veio de %4.")
                        .arg(nome_mostrado(t), QString::fromUtf8(escritor_de_tabelas(t.dono).nome),
                             arquivos_do_escritor(t.dono).join(QStringLiteral(", ")),
                             mostra_fonte(c->origem) + QLatin1Char(':') + QString::number(c->linhaOrigem)),
                    sql);
    }
}

// The authorizer of the main data file's connection. While the data layer
// prepares a statement it notes the protected tables the statement writes;
// a statement prepared past the data layer (on the raw handle) may not
// write them at all. The statement's own re-preparation after a schema
// change, inside a step, was checked before it ran.
int autorizador_donos(void* arg, int acao, const char* a1, const char*, const char* banco, const char*) {
    if (acao != SQLITE_INSERT && acao != SQLITE_UPDATE && acao != SQLITE_DELETE) return SQLITE_OK;
    if (banco && std::strcmp(banco, "temp") == 0) return SQLITE_OK;
    const int i = indice_tabela_protegida(a1);
    if (i < 0) return SQLITE_OK;
    auto* c = static_cast<ConnectionImpl*>(arg);
    if (c->coleta) {
        if (std::find(c->coleta->begin(), c->coleta->end(), i) == c->coleta->end()) c->coleta->push_back(i);
        return SQLITE_OK;
    }
    return c->passos > 0 ? SQLITE_OK : SQLITE_DENY;
}

quint64 donos_do_arquivo(const char* nome) { return fonte_da_gravacao(nome).donos; }

std::vector<DonoDeTabela> donos_das_tabelas() {
    std::vector<DonoDeTabela> r;
    for (const TabelaComDono& t : tabelas_com_dono()) {
        DonoDeTabela d;
        d.tabela = nome_mostrado(t);
        d.dono = QString::fromUtf8(escritor_de_tabelas(t.dono).nome);
        d.arquivosDono = arquivos_do_escritor(t.dono);
        for (Escritor e : t.outros) d.outrosEscritores << QString::fromUtf8(escritor_de_tabelas(e).nome);
        r.push_back(std::move(d));
    }
    return r;
}

DonoDeTabela dono_da_tabela(const QString& tabela) {
    const int i = indice_tabela_protegida(tabela.toUtf8().constData());
    if (i < 0) return {};
    return donos_das_tabelas()[size_t(i)];
}

EscopoDono::EscopoDono(Connection& c, std::source_location onde) : m_c(c.impl() ? c.impl()->shared_from_this() : nullptr) {
    if (!m_c) throw Error(SQLITE_MISUSE, QStringLiteral("A conexão com o banco de dados não está aberta"));
    m_c->escopos.push_back(fonte_da_gravacao(onde.file_name()).donos);
}

EscopoDono::EscopoDono(Connection& c, const ConcessaoDono& concessao)
    : m_c(c.impl() ? c.impl()->shared_from_this() : nullptr) {
    if (!m_c) throw Error(SQLITE_MISUSE, QStringLiteral("A conexão com o banco de dados não está aberta"));
    m_c->escopos.push_back(concessao.m_donos);
}

ConcessaoDono::ConcessaoDono(std::source_location onde) : m_donos(fonte_da_gravacao(onde.file_name()).donos) {}

EscopoDono::~EscopoDono() {
    if (!m_c->escopos.empty()) m_c->escopos.pop_back();
}

EscopoDeTeste::EscopoDeTeste(const char* motivo, std::source_location onde) {
    if (!fonte_da_gravacao(onde.file_name()).teste)
        throw std::logic_error(std::string("Só um teste abre um escopo de teste (") + (motivo ? motivo : "") + "): " +
                               onde.file_name());
    if (!motivo || !*motivo) throw std::logic_error("Um escopo de teste diz o que o teste grava");
    ++s_escoposDeTeste;
}

EscopoDeTeste::~EscopoDeTeste() { --s_escoposDeTeste; }

OrigemDaChamada::OrigemDaChamada(const Connection& c, const std::source_location& onde) : m_c(c.impl()), m_antes(nullptr) {
    ConnectionImpl* d = m_c;
    if (!d) return;
    m_antes = d->origem;
    m_linhaAntes = d->linhaOrigem;
    const char* f = onde.file_name();
    if (d->origem && fonte_da_gravacao(f).repassa) return;   // a shared helper passes its caller's place on
    d->origem = f;
    d->linhaOrigem = onde.line();
    m_trocou = true;
}

OrigemDaChamada::~OrigemDaChamada() {
    if (!m_trocou) return;
    m_c->origem = m_antes;
    m_c->linhaOrigem = m_linhaAntes;
}

} // namespace orv::db
