#include "platform/db/donos.h"
#include "platform/db/donos_p.h"
#include <algorithm>
#include <cstring>
#include "platform/db/connection_p.h"

namespace orv::db {

namespace {

using namespace dono;

// The owners and bulk writers, with the files (under src/) whose calls
// carry their key: a name ending in '/' stands for every file of that
// folder. The lists name the owner in a refusal and are checked against
// the sources by the scan of the owners' tests. Keep owners to rules
// modules: a window never writes these tables itself.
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
    // A table kept by the schema's own triggers: their names. What they
    // write passes (the write of the row that fired them is judged as any
    // write); nothing else but the schema runner writes the table.
    std::vector<const char*> gatilhos = {};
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
        // The accounts' count and total in each state, kept by triggers on
        // the accounts (data/schema/contas/100-receber.sql, 110-pagar.sql).
        {"receber_totais", eEsquema, {}, {"receber_totais_inclui", "receber_totais_exclui", "receber_totais_altera"}},
        {"pagar_totais", eEsquema, {}, {"pagar_totais_inclui", "pagar_totais_exclui", "pagar_totais_altera"}},
        // The pending order lines' count, kept by triggers on the lines
        // (140-venda.sql, 250-compra.sql).
        {"venda_pendentes", eEsquema, {},
         {"venda_pendentes_inclui", "venda_pendentes_exclui", "venda_pendentes_altera"}},
        {"compra_pendentes", eEsquema, {},
         {"compra_pendentes_inclui", "compra_pendentes_exclui", "compra_pendentes_altera"}},
        // The pending quotation lines' count, kept by triggers on the lines
        // (290-orcamento.sql).
        {"orcamento_pendentes", eEsquema, {},
         {"orcamento_pendentes_inclui", "orcamento_pendentes_exclui", "orcamento_pendentes_altera"}},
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

// The checkout's root as this build names its sources: absolute, or (the
// compiler cache gives the compiler paths relative to the build folder)
// from the build folder. Only a refusal's message uses it, to name the
// place of a write from the root.
#ifndef ORVALTA_SOURCE_DIR
#define ORVALTA_SOURCE_DIR ""
#endif
#ifndef ORVALTA_RAIZ_DESDE_CONSTRUCAO
#define ORVALTA_RAIZ_DESDE_CONSTRUCAO ""
#endif

const char* sem_prefixo(const char* arquivo, const char* raiz) {
    const size_t n = std::strlen(raiz);
    if (n == 0 || std::strncmp(arquivo, raiz, n) != 0) return nullptr;
    const char* r = arquivo + n;
    if (raiz[n - 1] != '/') {
        if (*r != '/') return nullptr;
        ++r;
    }
    return r;
}

} // namespace

const char* lugar_na_raiz(const char* arquivo, const char* raiz, const char* raizRelativa) {
    if (!arquivo) return nullptr;
    if (const char* r = sem_prefixo(arquivo, raiz)) return r;
    if (const char* r = sem_prefixo(arquivo, raizRelativa)) return r;
    // A build folder that is the root itself names the sources from there.
    if (!*raizRelativa && arquivo[0] != '/' && arquivo[0] != '.') return arquivo;
    return nullptr;
}

const char* lugar_na_raiz(const char* arquivo) {
    return lugar_na_raiz(arquivo, ORVALTA_SOURCE_DIR, ORVALTA_RAIZ_DESDE_CONSTRUCAO);
}

namespace {

QString mostra_fonte(const char* arquivo) {
    if (!arquivo) return QStringLiteral("(lugar desconhecido)");
    const char* r = lugar_na_raiz(arquivo);
    if (!r) return QString::fromUtf8(arquivo);
    return QString::fromUtf8(std::strncmp(r, "src/", 4) == 0 ? r + 4 : r);
}


// A read face call is running on this thread (FaceDeLeitura): reads call
// nothing that writes, and the workstations a test plays may share one
// physical connection from several threads.
thread_local int t_leituras = 0;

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

namespace {

// The writers a change of the schema of a protected table allows: the
// schema runner, and for a user's work tables the module that makes them.
quint64 esquema_permitido(int codigo) {
    const quint64 esquema = bit_do_escritor(eEsquema);
    if (codigo == kSoOEsquema) return esquema;
    if (codigo == kTabelaNova)
        return esquema | bit_do_escritor(eTabelasUsuario) | bit_do_escritor(eInstalacao) | bit_do_escritor(eDemo) |
               bit_do_escritor(eImportacao) | bit_do_escritor(eTransferencia);
    const TabelaComDono& t = tabelas_com_dono()[size_t(codigo - kEsquemaDaTabela)];
    return esquema | (eh_tabela_de_usuario(t.nome) ? bit_do_escritor(eTabelasUsuario) : 0);
}

// What the call running now on `c` may write: the owners its key names,
// and those of the transaction levels and owner scopes open above the last
// suspension; nothing through the read face or a foreign script.

quint64 concedido_por_escopos(const ConnectionImpl* c, int tabela) {
    quint64 m = 0;
    const size_t niveis = std::min(c->concessoes.size(), size_t(std::max(0, c->depth)));
    for (size_t n = std::min(c->nivelSuspenso, niveis); n < niveis; ++n) m |= c->concessoes[n];
    for (size_t n = std::min(c->escopoSuspenso, c->escopos.size()); n < c->escopos.size(); ++n) {
        const ConnectionImpl::Escopo& e = c->escopos[n];
        if (e.tabela < 0 || e.tabela == tabela) m |= e.donos;
    }
    return m;
}

bool pode(const ConnectionImpl* c, int codigo) {
    if (t_leituras > 0 || c->semDono > 0) return false;
    const bool esquema = codigo >= kPrimeiroDeEsquema;
    const quint64 permitidos =
        esquema ? esquema_permitido(codigo) : escritores_permitidos(tabelas_com_dono()[size_t(codigo)]);
    const int tabela = codigo >= 0 && codigo < kPrimeiroDeEsquema ? codigo : -1;
    return ((c->chave | concedido_por_escopos(c, tabela)) & permitidos) != 0;
}

QString lugar_da_chamada(const ConnectionImpl* c) {
    return mostra_fonte(c->origem) + QLatin1Char(':') + QString::number(c->linhaOrigem);
}

[[noreturn]] void recusa(const ConnectionImpl* c, int codigo, const QString& sql) {
    const QString lugar = lugar_da_chamada(c);
    if (codigo >= kPrimeiroDeEsquema) {
        QString o;
        if (codigo >= kEsquemaDaTabela) o = nome_mostrado(tabelas_com_dono()[size_t(codigo - kEsquemaDaTabela)]);
        throw Error(SQLITE_AUTH,
                    QStringLiteral("A estrutura do banco de dados%1 só é mudada pelos scripts do próprio programa "
                                   "(db::schema); esta mudança veio de %2.")
                        .arg(o.isEmpty() ? QString() : QStringLiteral(" (tabela %1)").arg(o), lugar),
                    sql);
    }
    const TabelaComDono& t = tabelas_com_dono()[size_t(codigo)];
    throw Error(SQLITE_AUTH,
                QStringLiteral("A tabela %1 só é gravada pelo seu dono, %2 (%3); esta gravação veio de %4%5.")
                    .arg(nome_mostrado(t), QString::fromUtf8(escritor_de_tabelas(t.dono).nome),
                         arquivos_do_escritor(t.dono).join(QStringLiteral(", ")), lugar,
                         t_leituras > 0 ? QStringLiteral(", por uma leitura (uma leitura não grava)") : QString()),
                sql);
}

} // namespace

void confere_escritas(ConnectionImpl* c, const std::vector<int>& escritas, const QString& sql) {
    if (escritas.empty()) return;
    for (int i : escritas) {
        if (i == kAnexa) continue;
        if (!pode(c, i)) recusa(c, i, sql);
    }
}

void confere_recusa_no_passo(ConnectionImpl* c, const QString& sql) {
    const int codigo = c->recusaNoPasso;
    if (codigo == kNenhuma) return;
    c->recusaNoPasso = kNenhuma;
    recusa(c, codigo, sql);
}

namespace {

bool eh(const char* a, const char* b) { return a && sqlite3_stricmp(a, b) == 0; }

// The code of what a statement's preparation asks (donos_p.h), or kNenhuma
// when it asks nothing the owners decide; SQLITE_DENY in `nega` for what
// the program's connection never does.
// A write the table's own trigger makes, as the engine codes it into the
// statement that fired it (a program's trigger of the main file: only the
// schema runner makes one there).
bool escrita_do_gatilho(const TabelaComDono& t, const char* gatilho) {
    if (!gatilho) return false;
    for (const char* g : t.gatilhos)
        if (sqlite3_stricmp(g, gatilho) == 0) return true;
    return false;
}

int codigo_da_acao(int acao, const char* a1, const char* a2, const char* banco, const char* gatilho, bool* nega) {
    const bool temp = eh(banco, "temp");
    switch (acao) {
    case SQLITE_INSERT: case SQLITE_UPDATE: case SQLITE_DELETE: {
        if (temp) return kNenhuma;
        const int i = indice_tabela_protegida(a1);
        return i >= 0 && escrita_do_gatilho(tabelas_com_dono()[size_t(i)], gatilho) ? kNenhuma : i;
    }
    case SQLITE_CREATE_TRIGGER: case SQLITE_CREATE_TEMP_TRIGGER: case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER: case SQLITE_CREATE_VIEW: case SQLITE_CREATE_TEMP_VIEW: case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW: case SQLITE_CREATE_VTABLE: case SQLITE_DROP_VTABLE:
        return kSoOEsquema;
    case SQLITE_ALTER_TABLE: {
        if (eh(a1, "temp")) return kNenhuma;
        const int i = indice_tabela_protegida(a2);
        return i >= 0 ? kEsquemaDaTabela + i : kSoOEsquema;
    }
    case SQLITE_CREATE_TABLE: case SQLITE_DROP_TABLE: {
        // ANALYZE keeps the engine's statistics in its own tables.
        if (temp || (a1 && sqlite3_strnicmp(a1, "sqlite_stat", 11) == 0)) return kNenhuma;
        const int i = indice_tabela_protegida(a1);
        return i >= 0 ? kEsquemaDaTabela + i : kTabelaNova;
    }
    case SQLITE_CREATE_INDEX: case SQLITE_DROP_INDEX: {
        if (temp) return kNenhuma;
        const int i = indice_tabela_protegida(a2);
        return i >= 0 ? kEsquemaDaTabela + i : kTabelaNova;
    }
    case SQLITE_ATTACH:
        return kAnexa;
    case SQLITE_PRAGMA:
        // The schema's own text and its version are the engine's.
        if (eh(a1, "writable_schema") || (a2 && (eh(a1, "schema_version") || eh(a1, "trusted_schema")))) *nega = true;
        return kNenhuma;
    default:
        return kNenhuma;
    }
}

} // namespace

// The authorizer of the main data file's connection. While the data layer
// prepares a statement it notes the protected tables the statement writes
// and the changes of the schema it makes; they are checked before the
// statement runs. A statement the engine prepares again inside a step
// (the schema changed since it was kept) is judged there, against the call
// running it. One prepared past the data layer (on the raw handle) may do
// none of these.
int autorizador_donos(void* arg, int acao, const char* a1, const char* a2, const char* banco, const char* gatilho) {
    if (acao == SQLITE_READ || acao == SQLITE_SELECT || acao == SQLITE_FUNCTION) return SQLITE_OK;
    bool nega = false;
    const int codigo = codigo_da_acao(acao, a1, a2, banco, gatilho, &nega);
    if (nega) return SQLITE_DENY;
    if (codigo == kNenhuma) return SQLITE_OK;
    auto* c = static_cast<ConnectionImpl*>(arg);
    if (c->coleta) {
        if (std::find(c->coleta->begin(), c->coleta->end(), codigo) == c->coleta->end()) c->coleta->push_back(codigo);
        return SQLITE_OK;
    }
    if (c->passos > 0) {
        // VACUUM rebuilds the file through a copy the engine attaches and
        // fills itself, inside its step.
        if (codigo == kAnexa || c->explicando || eh(banco, "vacuum_db") || pode(c, codigo))
            return SQLITE_OK;
        if (c->recusaNoPasso == kNenhuma) c->recusaNoPasso = codigo;
        return SQLITE_DENY;
    }
    return SQLITE_DENY;
}

QStringList arquivos_do_escritor(dono::Escritor e) {
    QStringList l;
    for (const char* f : escritor_de_tabelas(e).arquivos) l << QString::fromUtf8(f);
    return l;
}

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

EscopoDono::EscopoDono(Connection& c, const Chave& chave) : m_c(c.impl() ? c.impl()->shared_from_this() : nullptr) {
    if (!m_c) throw Error(SQLITE_MISUSE, QStringLiteral("A conexão com o banco de dados não está aberta"));
    m_c->escopos.push_back({AcessoAChave::donos(chave), -1});
}

EscopoDono::EscopoDono(Connection& c, const ConcessaoDono& concessao)
    : m_c(c.impl() ? c.impl()->shared_from_this() : nullptr) {
    if (!m_c) throw Error(SQLITE_MISUSE, QStringLiteral("A conexão com o banco de dados não está aberta"));
    m_c->escopos.push_back({concessao.m_donos, concessao.m_tabela});
}

ConcessaoDono::ConcessaoDono(const QString& tabela, const Chave& chave)
    : m_tabela(indice_tabela_protegida(tabela.toUtf8().constData())) {
    // Only the table's own owner concedes it, and only that table.
    if (m_tabela < 0) return;
    const TabelaComDono& t = tabelas_com_dono()[size_t(m_tabela)];
    m_donos = AcessoAChave::donos(chave) & bit_do_escritor(t.dono);
}

SuspendeConcessoes::SuspendeConcessoes(Connection& c) : m_c(c.impl() ? c.impl()->shared_from_this() : nullptr) {
    if (!m_c) return;
    m_nivel = m_c->nivelSuspenso;
    m_escopo = m_c->escopoSuspenso;
    m_c->nivelSuspenso = size_t(std::max(0, m_c->depth));
    m_c->escopoSuspenso = m_c->escopos.size();
}

SuspendeConcessoes::~SuspendeConcessoes() {
    if (!m_c) return;
    m_c->nivelSuspenso = m_nivel;
    m_c->escopoSuspenso = m_escopo;
}

SemDono::SemDono(ConnectionImpl* c) : m_c(c) {
    if (m_c) ++m_c->semDono;
}

SemDono::~SemDono() {
    if (m_c) --m_c->semDono;
}

FaceDeLeitura::FaceDeLeitura(ConnectionImpl* c) : m_c(c) {
    if (m_c && m_c->protegida) ++t_leituras;
}

FaceDeLeitura::~FaceDeLeitura() {
    if (m_c && m_c->protegida) --t_leituras;
}

EscopoDono::~EscopoDono() {
    if (!m_c->escopos.empty()) m_c->escopos.pop_back();
}

OrigemDaChamada::OrigemDaChamada(const Connection& c, const std::source_location& onde, const Chave* chave)
    : m_c(c.impl()), m_antes(nullptr) {
    ConnectionImpl* d = m_c;
    if (!d) return;
    if (chave) {
        m_chaveAntes = d->chave;
        d->chave = AcessoAChave::donos(*chave);
        m_trocouChave = true;
    }
    m_antes = d->origem;
    m_linhaAntes = d->linhaOrigem;
    d->origem = onde.file_name();
    d->linhaOrigem = onde.line();
}

OrigemDaChamada::~OrigemDaChamada() {
    if (!m_c) return;
    if (m_trocouChave) m_c->chave = m_chaveAntes;
    m_c->origem = m_antes;
    m_c->linhaOrigem = m_linhaAntes;
}

} // namespace orv::db
