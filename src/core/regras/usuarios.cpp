/*
 * Reads and writes the USUARIO rows and answers who may log in and who holds which right. A name
 * is turned into a row through usuarios_de_nome, and procura_usuario takes the first of its
 * matches. The list in direitos_usuario drives the columns written, the values beside them and
 * both listing queries, so a right is added in that one place. The functions that write open a
 * db::Transaction under core::chave_usuarios and finish with commit; leaving earlier, by return or
 * exception, stores nothing. Row saves that must notice another workstation's change go through
 * grava_linha_usuario with a db::LinhaLida read beforehand.
 */
#include "core/regras/usuarios.h"
#include <stdexcept>
#include "core/regras/senha.h"
#include "core/regras/tabelas_usuario.h"
#include "platform/db/connection.h"
#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"
#include "platform/db/escrita.h"
#include "core/regras/chaves.h"

namespace orv::core {

// The order is a contract: DadosUsuario::direitos carries bare booleans matched by index, so index
// 0 is PAGAR and index 2 is ALTERARPAGAR. Moving or inserting an entry changes what a list built
// by position means. `coluna` goes into the SQL text as it stands, so it must be spelled as the
// column is in the table.
const QList<DireitoUsuario>& direitos_usuario() {
    static const QList<DireitoUsuario> direitos = {
        {"ckpagar", "PAGAR", "Contas à Pagar"},
        {"ckreceber", "RECEBER", "Contas à  Receber"},
        {"ckalterarpagar", "ALTERARPAGAR", "Alterar Contas à Pagar"},
        {"ckalterarreceber", "ALTERARRECEBRE", "Alterar Contas à Receber"},
        {"chcancelarpagar", "CANCELARPAGAR", "Cancelar Contas à Pagar"},
        {"chcancelarreceber", "CANCELARRECEBER", "Cancelar Contas à Receber"},
        {"chflucocaixa", "FLUXO", "Fluxo de Caixa"},
        {"chextratocaixa", "EXTRATO", "Extrato de Caixa"},
        {"chreceita", "RECEITA", "Receitas e Despesas"},
        {"chtranferencia", "TRANSFERENCIA", "Transferência Caixas"},
        {"chexcluircaixa", "EXCLUIRCAIXA", "Excluir Caixas"},
        {"chcaixa", "CAIXA", "Caixa"},
        {"chalterarcaixa", "ALTERARCAIXA", "Alterar Caixas"},
        {"chtransportadora", "TRANSPORTADORA", "Transportadoras"},
        {"chpedidocompra", "COMPRA", "Pedido de Compra"},
        {"chpedidovenda", "VENDA", "Pedido de Venda"},
        {"chalterarcompra", "ALTERARCOMPRA", "Alterar Pedido de Compra"},
        {"chalterarvenda", "ALTERARVENDA", "Alterar Pedido de Venda"},
        {"chcancelarcompra", "CANCELARCOMPRA", "Cancelar Pedido de Compra"},
        {"chcancelarvenda", "CANCELARVENDA", "Cancelar Pedido de Venda"},
        {"chexcluirvenda", "EXCLUIRVENDA", "Excluir Pedido de Venda"},
        {"chexcluircompra", "EXCLUIRCOMPRA", "Excluir Pedido de Compra"},
        {"chproduto", "PRODUTO", "Produtos"},
        {"chexcluirproduto", "EXCLUIRPRODUTO", "Excluir Produtos"},
        {"chalterarproduto", "ALETERARPRODUTO", "Alterar Produtos"},
        {"chcompanhia", "COMPANHIA", "Companhias"},
        {"chalterarcompanhia", "ALTERARCOMPANHIA", "Alterar Companhias"},
        {"chexcluircompanhia", "EXCLUIRCOMPANHIA", "Excluir Companhias"},
        {"chlista", "LISTA", "Lista de Materiais"},
        {"chservico", "SERVICO", "Serviço"},
        {"chvendedor", "VENDEDOR", "Vendedor"},
        {"chcategoria", "CATEGORIA", "Categoria"},
        {"chorcamento", "ORCAMENTO", "Orçamento"},
        {"chmovimento", "MIVIMENTO", "Movimento"},
        {"chexcluirmovimento", "EXCLUIRMOVIMENTO", "Excluir Movimento"},
        {"chincluirmovimento", "INCLUIRMOVIMENTO", "Incluir Movimento"},
        {"chabrircaixa", "ABRIRCAIXA", "Abrir Caixa"},
        {"chfecharcaixa", "FECHARCAIXA", "Fechar Caixa"},
        {"chretirarcaixa", "RETIRARCAIXA", "Retirar Caixa"},
        {"chincluircaixa", "INCLUIRCAIXA", "Incluir Caixa"},
    };
    return direitos;
}

// Built once, on the first call, and returned by reference to a static, so callers may keep the
// reference. Latin-1 is enough for these ASCII column names; the captions are UTF-8 and would need
// another conversion.
const QStringList& colunas_direitos() {
    static const QStringList colunas = [] {
        QStringList l;
        for (const DireitoUsuario& d : direitos_usuario()) l << QString::fromLatin1(d.coluna);
        return l;
    }();
    return colunas;
}

// Decides from the text alone, so callers can ask it before touching the database. " supervisor "
// matches; "SUPERVISOR2" does not.
bool eh_supervisor(const QString& nome) {
    return nome.trimmed().compare(QLatin1String(kSupervisor), Qt::CaseInsensitive) == 0;
}

namespace {

// Every row whose name equals `nome` (blanks around it ignored) as the
// database compares text: letter case ignored, accented letters included
// ("joão" finds "JOÃO"), accents kept. In key order.
QList<UsuarioEncontrado> usuarios_de_nome(db::Connection& c, const QString& nome) {
    QList<UsuarioEncontrado> r;
    const QString procurado = nome.trimmed();
    // A blank name finds nobody and costs no query.
    if (procurado.isEmpty()) return r;
    // The key order matters to procura_usuario, which takes the first row: should several rows
    // match a name, the lowest cod_usuario is chosen each time.
    db::Recordset rs = c.open(
        QStringLiteral("SELECT cod_usuario, USUARIO FROM USUARIO WHERE USUARIO = ? ORDER BY cod_usuario"),
        {procurado});
    for (; !rs.Eof(); rs.MoveNext())
        r.append({rs.integer(QStringLiteral("cod_usuario")), rs.text(QStringLiteral("USUARIO"))});
    return r;
}

// ADMINISTRADOR and the forty rights of `d` as columns and values (-1 / 0).
void colunas_valores(const DadosUsuario& d, QStringList& colunas, db::Params& valores) {
    const bool todos = eh_supervisor(d.nome);
    // Names and values are appended in pairs, so position n of one list belongs to position n of
    // the other. The lists may already hold entries: cria_usuario arrives with USUARIO and SENHA
    // in them, garante_supervisor with both empty.
    colunas << QStringLiteral("ADMINISTRADOR");
    valores << ((todos || d.administrador) ? -1 : 0);
    const QStringList& cols = colunas_direitos();
    for (int i = 0; i < cols.size(); ++i) {
        colunas << cols[i];
        // value(i, false) covers a list shorter than the rights: with three entries given, the
        // columns from index 3 on get 0.
        valores << ((todos || d.direitos.value(i, false)) ? -1 : 0);
    }
}

// The value of `coluna` (matched without regard to case among the columns
// of the row) in row `codigo`; an invalid variant for an unknown column.
QVariant coluna_do_usuario(db::Connection& c, qint64 codigo, const QString& coluna) {
    // The whole row is read and the column picked from the result afterwards, so an unknown name
    // ends as a negative index here and not as an SQL error.
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM USUARIO WHERE cod_usuario = ?"), {codigo});
    if (rs.Eof()) return {};
    const int i = rs.fieldIndex(coluna);
    return i >= 0 ? rs.value(i) : QVariant();
}

// The read-row save of a user's row (db::grava_linha_lida): false when the
// row is gone; a conflict throws db::CamposAlterados, a password told only
// as "outra senha".
bool grava_linha_usuario(db::Connection& c, db::LinhaLida& lida, const db::ValoresColunas& antes,
                         const db::ValoresColunas& depois) {
    db::GravacaoLinha g = db::grava_linha_lida(core::chave_usuarios, c, lida, antes, depois);
    if (!g.encontrada) return false;
    if (g.conflitos.empty()) return true;
    // The exception carries `gravado` to the screen, so the stored password has to be replaced
    // before the throw.
    for (db::CampoEmConflito& k : g.conflitos)
        if (k.coluna.compare(QLatin1String("SENHA"), Qt::CaseInsensitive) == 0) k.gravado = QStringLiteral("outra senha");
    throw db::CamposAlterados(g.conflitos);
}

} // namespace

std::optional<UsuarioEncontrado> procura_usuario(db::Connection& c, const QString& nome) {
    const QList<UsuarioEncontrado> l = usuarios_de_nome(c, nome);
    if (l.isEmpty()) return std::nullopt;
    return l.first();
}

std::optional<qint64> cria_usuario(db::Connection& c, const DadosUsuario& d, int* etapa) {
    int nada = 0;
    // `nada` takes the step numbers when the caller passes no `etapa`, which lets the body assign
    // `passo` without testing the pointer.
    int& passo = etapa ? *etapa : nada;
    passo = 4;
    // Checked before the transaction opens, so a refused name has nothing to undo. `etapa` reads 4
    // in that case.
    if (!nome_usuario_valido(d.nome)) throw std::invalid_argument("nome de usuário inválido");
    QStringList colunas = {QStringLiteral("USUARIO"), QStringLiteral("SENHA")};
    db::Params valores = {d.nome, gera_senha_armazenada(d.senha)};
    colunas_valores(d, colunas, valores);

    db::Transaction t(c, core::chave_usuarios);
    passo = 5;
    // Leaves without a commit and with `etapa` at 5. The test ignores letter case, so "Maria" is
    // refused when "MARIA" exists.
    if (!usuarios_de_nome(c, d.nome).isEmpty()) return std::nullopt;
    const qint64 codigo = db::insere_linha(core::chave_usuarios, c, QStringLiteral("USUARIO"), colunas, valores);
    // The nine work tables belong to the same save: all land or none.
    passo = 6;
    // Runs as a savepoint inside `t`. If a table of that name is already there, the exception
    // leaves through `t` and the row just inserted goes with it.
    cria_tabelas_usuario(c, d.nome);
    passo = 7;
    t.commit();
    return codigo;
}

bool altera_usuario(db::Connection& c, db::LinhaLida& lida, const DadosUsuario& mostrado, const DadosUsuario& d,
                    int* etapa) {
    int nada = 0;
    int& passo = etapa ? *etapa : nada;
    passo = 4;
    // The flag and the rights as columns and yes/no values.
    // SUPERVISOR is written with everything, whatever the form showed.
    const auto direitos = [](const DadosUsuario& u, bool todos) {
        db::ValoresColunas v;
        v.emplace_back(QStringLiteral("ADMINISTRADOR"), (todos || u.administrador) ? -1 : 0);
        const QStringList& cols = colunas_direitos();
        for (int i = 0; i < cols.size(); ++i) v.emplace_back(cols[i], (todos || u.direitos.value(i, false)) ? -1 : 0);
        return v;
    };
    // What the form showed is taken literally, without the SUPERVISOR rule. If it showed PAGAR off
    // for SUPERVISOR, `antes` holds 0 and `depois` holds -1, so the column counts as changed and
    // is written.
    const db::ValoresColunas antes = direitos(mostrado, false);
    db::ValoresColunas depois = direitos(d, eh_supervisor(d.nome));
    // A password typed is a change (the form shows none).
    if (!d.senha.isEmpty()) depois.emplace(depois.begin(), QStringLiteral("SENHA"), gera_senha_armazenada(d.senha));
    db::Transaction t(c, core::chave_usuarios);
    passo = 5;
    // Both a missing row and a conflict, which throws, leave before the commit, with `etapa` at 5.
    if (!grava_linha_usuario(c, lida, antes, depois)) return false;
    passo = 7;
    t.commit();
    return true;
}

bool exclui_usuario(db::Connection& c, qint64 codigo, int* etapa) {
    int nada = 0;
    int& passo = etapa ? *etapa : nada;
    passo = 1;
    db::Transaction t(c, core::chave_usuarios);
    passo = 2;
    // The name is read from the row inside the transaction because the work tables to drop are
    // named after it; the caller supplies only the key.
    const QVariant nome = c.scalar(QStringLiteral("SELECT USUARIO FROM USUARIO WHERE cod_usuario = ?"), {codigo});
    if (!nome.isValid() || nome.isNull()) return false;
    if (eh_supervisor(nome.toString()))
        throw std::invalid_argument("o usuário SUPERVISOR não pode ser excluído");
    // The tables go first: a missing one throws here, before the DELETE, and the user's row stays.
    apaga_tabelas_usuario(c, nome.toString().trimmed());
    passo = 3;
    c.execute(core::chave_usuarios, QStringLiteral("DELETE FROM USUARIO WHERE cod_usuario = ?"), {codigo});
    passo = 4;
    t.commit();
    return true;
}

std::optional<QString> confere_login(db::Connection& c, const QString& nome, const QString& digitada) {
    if (!nome_usuario_valido(nome)) return std::nullopt;
    QStringList tentativas = {digitada};
    // The second attempt exists only when trimming changes the text: "abc " is tried as "abc " and
    // then as "abc", while "abc" is tried once.
    if (digitada.trimmed() != digitada) tentativas << digitada.trimmed();
    // Goes through each row of that name, not just the first, until a password fits.
    for (const UsuarioEncontrado& u : usuarios_de_nome(c, nome)) {
        const QVariant armazenada =
            c.scalar(QStringLiteral("SELECT SENHA FROM USUARIO WHERE cod_usuario = ?"), {u.codigo});
        // A row without a stored password cannot log in, whatever was typed.
        if (!armazenada.isValid() || armazenada.isNull()) continue;
        const QString senha = armazenada.toString();
        for (const QString& tentativa : tentativas) {
            if (!confere_senha(tentativa, senha)) continue;
            if (senha_legada(senha)) {
                // A plain password of an older database: its hash takes its
                // place. Should that fail, the plain value stays.
                try {
                    db::Transaction t(c, core::chave_usuarios);
                    // The old value in the WHERE clause guards a password changed since it was
                    // read: the update then matches no row and the newer one stays. The hash is
                    // made from the attempt that matched, not from the raw text typed.
                    c.execute(core::chave_usuarios,
                              QStringLiteral("UPDATE USUARIO SET SENHA = ? WHERE cod_usuario = ? AND SENHA = ?"),
                              {gera_senha_armazenada(tentativa), u.codigo, senha});
                    t.commit();
                } catch (const std::exception&) {
                    // Logged in all the same: the hash is stored at the next login.
                }
            }
            // The name as stored, not as typed: a login with "joão" answers "JOÃO" if the row says
            // so.
            return u.nome;
        }
    }
    return std::nullopt;
}

void le_senha_da_linha(const db::Connection& c, db::LinhaLida& lida) {
    db::Recordset rs = c.open(QStringLiteral("SELECT SENHA FROM USUARIO WHERE cod_usuario = ?"), {lida.id});
    // Entered under the folded column name, the key by which the save later finds the value to
    // compare with the row.
    if (!rs.Eof()) lida.lidos.insert(db::text::fold(u"SENHA"), rs.value(0));
}

std::optional<db::LinhaLida> le_senha_usuario(db::Connection& c, const QString& usuario) {
    const std::optional<UsuarioEncontrado> u = procura_usuario(c, usuario);
    if (!u) return std::nullopt;
    // Built by hand with just the key; the password is the one column then read into it, so the
    // dialog's save can conflict on nothing else.
    db::LinhaLida lida{QStringLiteral("USUARIO"), QStringLiteral("cod_usuario"), u->codigo, {}, {}};
    le_senha_da_linha(c, lida);
    return lida;
}

bool altera_senha(db::Connection& c, db::LinhaLida& lida, const QString& nova) {
    // Trimming here pairs with the second attempt in confere_login: " abc " is stored as the hash
    // of "abc", and typing " abc " at the login still matches once trimmed.
    const db::ValoresColunas senha = {{QStringLiteral("SENHA"), gera_senha_armazenada(nova.trimmed())}};
    db::Transaction t(c, core::chave_usuarios);
    // `antes` is empty because the dialog shows no password; the value to compare with is the one
    // held in `lida`.
    if (!grava_linha_usuario(c, lida, {}, senha)) return false;
    t.commit();
    return true;
}

std::optional<bool> usuario_administrador(db::Connection& c, const QString& usuario) {
    if (eh_supervisor(usuario)) return true;
    const std::optional<UsuarioEncontrado> u = procura_usuario(c, usuario);
    if (!u) return std::nullopt;
    // Looser than tem_direito: a stored 1 counts as set here, but asking tem_direito for
    // ADMINISTRADOR on the same row answers false.
    return db::sim_ou_um(coluna_do_usuario(c, u->codigo, QStringLiteral("ADMINISTRADOR")));
}

bool tem_direito(db::Connection& c, const QString& usuario, const QString& coluna) {
    if (eh_supervisor(usuario)) return true;
    const std::optional<UsuarioEncontrado> u = procura_usuario(c, usuario);
    if (!u) return false;
    return db::sim(coluna_do_usuario(c, u->codigo, coluna));
}

QString dono_tabelas_trabalho(db::Connection& c, const QString& usuario) {
    const std::optional<UsuarioEncontrado> u = procura_usuario(c, usuario);
    // Falls back to the given name for an unknown user, where tabelas_trabalho throws; callers
    // that need a registered user should use the latter.
    return u ? u->nome.trimmed() : usuario.trimmed();
}

QStringList tabelas_trabalho(db::Connection& c, const QString& usuario) {
    const std::optional<UsuarioEncontrado> u = procura_usuario(c, usuario);
    if (!u) throw db::Error(0, QStringLiteral("Usuário não cadastrado: \"%1\"").arg(usuario.trimmed()));
    return nomes_tabelas_usuario(u->nome.trimmed());
}

void garante_supervisor(db::Connection& c, const QString& senha) {
    DadosUsuario d;
    d.nome = QString::fromLatin1(kSupervisor);
    QStringList colunas;
    db::Params valores;
    // `d` carries no flag and no rights; its name alone makes colunas_valores set them all to -1.
    colunas_valores(d, colunas, valores);
    QStringList sets;
    for (const QString& col : colunas) sets << db::quoteIdentifier(col) + QStringLiteral(" = ?");
    const QString atualiza =
        QStringLiteral("UPDATE USUARIO SET %1 WHERE cod_usuario = ?").arg(sets.join(QStringLiteral(", ")));

    db::Transaction t(c, core::chave_usuarios);
    std::optional<UsuarioEncontrado> u = procura_usuario(c, d.nome);
    qint64 codigo = 0;
    // An existing row ignores `senha`, which may then be empty. The insert writes only name and
    // password; the update below sets the flags for both cases. The work tables are not made here:
    // completa_tabelas_usuario does that.
    if (!u) {
        if (senha.isEmpty())
            throw std::invalid_argument("a senha do usuário SUPERVISOR não pode ser vazia");
        c.execute(core::chave_usuarios, QStringLiteral("INSERT INTO USUARIO (USUARIO, SENHA) VALUES (?, ?)"),
                  {d.nome, gera_senha_armazenada(senha)});
        codigo = c.lastInsertId();
    } else {
        codigo = u->codigo;
    }
    // The key must come last, to meet the WHERE placeholder: 41 values for the flag and the forty
    // rights, then the key as the 42nd.
    valores << codigo;
    c.execute(core::chave_usuarios, atualiza, valores);
    t.commit();
}

QStringList nomes_usuarios(const db::Connection& c) {
    QStringList r;
    db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT USUARIO FROM USUARIO WHERE TRIM(COALESCE(USUARIO, '')) <> '' "
                                             "ORDER BY USUARIO"));
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("USUARIO")).trimmed();
    return r;
}

// SENHA is left out, which is why a row taken from this list needs le_senha_da_linha before a
// password is saved. Columns are qualified because the table and its name column are both called
// USUARIO.
QString consulta_lista_usuarios() {
    QStringList cols = {QStringLiteral("USUARIO.cod_usuario"), QStringLiteral("USUARIO.USUARIO"),
                        QStringLiteral("USUARIO.ADMINISTRADOR")};
    for (const QString& col : colunas_direitos()) cols << QStringLiteral("USUARIO.") + col;
    return QStringLiteral("Select %1 from USUARIO order by USUARIO").arg(cols.join(QStringLiteral(", ")));
}

// Three fixed columns come before the rights, so right i sits at position i + 3: PAGAR, index 0,
// is column 3 counting from zero.
QString consulta_relatorio_usuarios() {
    QStringList cols = {QStringLiteral("cod_usuario"), QStringLiteral("USUARIO"), QStringLiteral("ADMINISTRADOR")};
    cols << colunas_direitos();
    return QStringLiteral("SELECT %1 FROM USUARIO ORDER BY USUARIO").arg(cols.join(QStringLiteral(", ")));
}

} // namespace orv::core
