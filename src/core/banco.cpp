/*
 * Opens two connections to the same contas.db, brings the schema up to date, and serves combo
 * lists and prefix searches from conexao_aux. Fatal errors in opening or in filling a combo are
 * shown first and then go to encerra_programa, while a failing prefix search only reports and
 * returns nothing. The end can be redirected at three points, each held in a function-local
 * static: the closing steps, the hook and the final call. Because the hook may return, code after
 * encerra_programa must still leave its function in good order.
 */
#include "core/banco.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <cstdlib>
#include "core/estado.h"
#include "core/regras/tabelas_usuario.h"
#include "platform/db/pesquisa.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/texto/arquivotexto.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/lista_prefixo.h"
#include "core/erros.h"

namespace orv::core {

namespace {

GanchoEncerramento& gancho_encerramento() {
    static GanchoEncerramento g;
    return g;
}

GanchoEncerramento& fim_do_processo() {
    static GanchoEncerramento f;
    return f;
}

PassosEncerramento& passos_encerramento() {
    static PassosEncerramento p;
    return p;
}

QString& pasta_programa_definida() {
    static QString p;
    return p;
}

} // namespace

QString senha_banco(const QString& pasta) {
    // A missing or unreadable file gives no values: an empty password.
    const QStringList valores = texto::le_itens_arquivo(QDir(pasta).filePath(QStringLiteral("nconf.vlz")));
    if (valores.isEmpty()) return {};
    const QString ultimo = valores.last();
    // For a last value "abcdefghXYZ" of 11 characters, mid(8) gives "XYZ"; one of exactly 8
    // characters gives an empty string.
    return ultimo.size() > 8 ? ultimo.mid(8) : QString();
}

QString monta_string_conexao(const QString& pasta, const QString& senha) {
    return QStringLiteral("Provider = SQLite;Data Source = ") + pasta
         + QStringLiteral("/contas.db; ;Password=") + senha + QStringLiteral(";");
}

QString monta_caminho_banco() {
    return QDir::currentPath() + QStringLiteral("/contas.db");
}

// Brings the databases of the working folder up to this version of the
// program: the blocks of the delivered scripts not yet applied. Companion
// databases that do not exist are left for whoever creates them.
static void atualiza_bancos(db::Connection& contas) {
    const QDir scripts(db::schema::defaultDir());
    // Each subfolder of the scripts folder is named after one database. contas uses the connection
    // already open; a companion is opened only after its file is found in the working folder.
    for (const QString& banco : scripts.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (banco.compare(QStringLiteral("contas"), Qt::CaseInsensitive) == 0) {
            db::schema::apply(contas, banco);
            core::atualiza_tabelas_usuarios(contas);
        } else if (QFileInfo::exists(QDir::current().filePath(banco + QStringLiteral(".db")))) {
            db::Connection c = db::Connection::open(QDir::current().filePath(banco + QStringLiteral(".db")), false);
            db::schema::apply(c, banco);
        }
    }
}

bool abre_banco() {
    auto& e = g();
    e.caminho_banco = monta_caminho_banco();
    // The password of nconf.vlz protects an Access database file; SQLite
    // files have none, so it is not read here.
    try {
        e.conexao_aux = db::Connection::open(e.caminho_banco, false);
        e.conexao = db::Connection::open(e.caminho_banco, false);
        // Opening a file that is not a database succeeds until it is read.
        e.conexao.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        atualiza_bancos(e.conexao);
    } catch (const std::exception&) {
        // The failure may come after one or both connections opened, so both are closed before the
        // message is shown and the end begins.
        e.conexao_aux.close();
        e.conexao.close();
        ui::MsgBox(QStringLiteral("Não foi possível abrir o banco de dados. Indique o caminho em que "
                                  "se encontra o arquivo do banco de dados."),
                   ui::vbOKOnly | ui::vbCritical, QStringLiteral("Banco de Dados"));
        encerra_programa(1);
        return false;
    }
    ui::processa_eventos();
    return true;
}

bool preenche_combo(QComboBox* combo, const QString& tabela, const QString& coluna) {
    try {
        const QString c = db::quoteIdentifier(coluna);
        // The test <> '' also drops rows holding NULL, because in SQL a comparison with NULL is
        // not true.
        const QString sql = QStringLiteral("select distinct %1 from %2 WHERE %1 <> '' order by %1")
                                .arg(c, db::quoteIdentifier(tabela));
        db::Recordset rs = g().conexao_aux.open(sql, db::Params());
        combo->clear();
        combo->addItem(QString());
        // Taken before the loop, which leaves Eof() true in either case and could no longer tell
        // an empty column from a filled one.
        const bool temLinhas = !rs.Eof();
        for (; !rs.Eof(); rs.MoveNext()) combo->addItem(rs.value(0).toString());
        combo->setCurrentIndex(temLinhas ? 0 : -1);
        if (combo->isEditable()) combo->setEditText(QString());
        rs.Close();
        return true;
    } catch (const std::exception& err) {
        FormaErro f;
        f.titulo = QStringLiteral("Orvalta");
        reporta_erro(err, f);
    }
    encerra_programa(1);
    return false;
}

ui::BuscaPorPrefixo busca_por_prefixo(const QString& tabela, const QString& coluna, const QString& condicao) {
    const db::OrigemValores origem{tabela, coluna, condicao};
    // The origin is captured by value because the search outlives this call, while g() is read at
    // every call and so gives the connection of that moment.
    return [origem](const QString& prefixo, const QString& depois, int limite) {
        try {
            return db::valores_por_prefixo(g().conexao_aux, origem, prefixo, depois, limite);
        } catch (const std::exception& err) {
            FormaErro f;
            f.titulo = QStringLiteral("Orvalta");
            reporta_erro(err, f);
            return QStringList();
        }
    };
}

void lista_por_prefixo(ui::FlatCombo* combo, const QString& tabela, const QString& coluna, const QString& condicao,
                       bool linha_vazia) {
    combo->defineBusca(busca_por_prefixo(tabela, coluna, condicao), linha_vazia);
}

void completa_por_prefixo(QLineEdit* caixa, const QString& tabela, const QString& coluna, const QString& condicao) {
    ui::completa_por_prefixo(caixa, busca_por_prefixo(tabela, coluna, condicao));
}

void encerra_programa(int codigo) {
    // A closing step that ends the program again (a window whose closing
    // meets the same fatal error) leaves the end to the run under way.
    static bool fechando = false;
    // A nested call returns without ending anything, so its caller goes on until control is back
    // in the steps under way.
    if (fechando) return;
    // Works on a copy, so that a step which calls define_passos_encerramento does not destroy the
    // function that is running.
    if (const PassosEncerramento passos = passos_encerramento()) {
        fechando = true;
        // Reset on return and on a throw; were it left set, every later call after a hook that
        // returns would be taken as nested and ignored.
        const auto fim = qScopeGuard([] { fechando = false; });
        passos();
    }
    // The hook wins over the process's end function, and std::exit runs only when neither is set.
    // Both come after the closing steps, so a hook finds those already done.
    if (auto& h = gancho_encerramento()) {
        h(codigo);
        return;
    }
    if (auto& f = fim_do_processo()) {
        f(codigo);
        return;
    }
    std::exit(codigo);
}

void define_fim_do_processo(GanchoEncerramento fim) {
    fim_do_processo() = std::move(fim);
}

void define_encerramento(GanchoEncerramento gancho) {
    gancho_encerramento() = std::move(gancho);
}

void define_passos_encerramento(PassosEncerramento passos) {
    passos_encerramento() = std::move(passos);
}

QString pasta_programa() {
    const QString& p = pasta_programa_definida();
    return p.isEmpty() ? QCoreApplication::applicationDirPath() : p;
}

void define_pasta_programa(const QString& pasta) {
    pasta_programa_definida() = pasta;
}

} // namespace orv::core
