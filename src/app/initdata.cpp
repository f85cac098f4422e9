// orvalta-initdata [--demo] [--from-mdb PASTA_MDB] [--] PASTA [SENHA]: lays
// down the delivered databases in a data folder (created when missing), with
// the user SUPERVISOR, and the postal-code and municipality-code databases,
// empty or filled from an older installation's Jet files (b000009.mdb ...
// CODIGOMUNICIPIO.mdb) in PASTA_MDB. With --demo, a new folder also gets the
// demo company (demo/regras/empresa_demo); without it the folder stays
// empty of registers and documents. The SUPERVISOR
// password comes from the second argument or, better (it stays out of the
// process list), from one line of standard input; it is stored only as its
// hash, and an empty password is refused. An existing SUPERVISOR keeps its
// password. A refused command line stops with status 2 before anything is
// read or written; a failed installation stops with status 1, and a folder
// that it created or found empty is left as it was.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTime>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include "platform/desktop/linha_comando.h"
#include "core/regras/instalacao.h"
#include "demo/regras/empresa_demo.h"
#include "platform/db/connection.h"
#include "reference/regras/bancos_cep.h"

namespace {

const char* const kUsoInitdata =
    "uso: orvalta-initdata [--demo] [--from-mdb PASTA_MDB] [--] PASTA [SENHA]\n"
    "  Cria na PASTA (criada se faltar) os bancos de dados do Orvalta e o usuário\n"
    "  SUPERVISOR. Sem SENHA, a senha do SUPERVISOR é lida de uma linha da entrada\n"
    "  padrão (assim ela fica fora da lista de processos).\n"
    "  --demo                uma pasta nova recebe também a empresa de demonstração\n"
    "                        (cadastros, pedidos, orçamento, contas e preferências)\n"
    "  --from-mdb PASTA_MDB  preenche os bancos de CEP e de códigos de municípios a\n"
    "                        partir dos arquivos .mdb de PASTA_MDB (b000009.mdb ...\n"
    "                        CODIGOMUNICIPIO.mdb)\n"
    "  -h, --help            mostra este texto\n"
    "  Uma PASTA ou SENHA que comece com - vem depois de --.\n";

// What this run lays down, taken away again when the work fails: the folder
// and the missing folders above it when the run creates them, everything in
// it when it was empty. A folder that already held files keeps them all (one
// of them may be another workstation's open database).
class Obra {
public:
    explicit Obra(const QString& pasta) : m_pasta(pasta) {
        for (QString p = pasta; !QFileInfo::exists(p); p = QFileInfo(p).path()) m_criada = p;
        m_vazia = m_criada.isEmpty() && QDir(pasta).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    void desfaz() const {
        orv::db::Connection::closeAll();
        if (!m_criada.isEmpty()) {
            QDir(m_criada).removeRecursively();
            return;
        }
        if (!m_vazia) return;
        const QDir d(m_pasta);
        for (const QFileInfo& f : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (f.isDir() && !f.isSymLink())
                QDir(f.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(f.absoluteFilePath());
        }
    }

private:
    QString m_pasta;
    QString m_criada;
    bool m_vazia = false;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvalta-initdata"));
    QTextStream err(stderr);
    const QCommandLineOption opcao_demo(QStringLiteral("demo"));
    const QCommandLineOption opcao_mdb(QStringLiteral("from-mdb"), QString(), QStringLiteral("PASTA_MDB"));
    QCommandLineParser parser;
    const orv::desktop::LinhaComando linha{QStringLiteral("orvalta-initdata"), QString::fromUtf8(kUsoInitdata),
                                       {opcao_demo, opcao_mdb}, 1, 2, QStringLiteral("falta a PASTA")};
    if (const std::optional<int> saida = orv::desktop::analisa(parser, orv::desktop::argumentos(argc, argv), linha)) return *saida;
    const QStringList posicionais = parser.positionalArguments();
    const bool demo = parser.isSet(opcao_demo);
    const QString pasta_mdb = parser.value(opcao_mdb);
    const QString pasta = QDir(posicionais.at(0)).absolutePath();

    // Every check that needs no password comes before it is asked for.
    if (!pasta_mdb.isEmpty() && !QFileInfo(pasta_mdb).isDir()) {
        err << "orvalta-initdata: a pasta " << pasta_mdb << " (--from-mdb) não existe\n";
        return 1;
    }
    const QFileInfo info(pasta);
    if (info.exists() && !info.isDir()) {
        err << "orvalta-initdata: " << pasta << " existe e não é uma pasta\n";
        return 1;
    }
    if (info.exists() && !orv::desktop::pasta_gravavel(pasta)) {
        err << "orvalta-initdata: não é possível gravar na pasta " << pasta << "\n";
        return 1;
    }
    QString senha;
    if (posicionais.size() == 2) {
        senha = posicionais.at(1);
    } else {
        std::string texto;
        std::getline(std::cin, texto);
        if (!texto.empty() && texto.back() == '\r') texto.pop_back();
        senha = QString::fromStdString(texto);
    }
    if (senha.isEmpty()) {
        err << "orvalta-initdata: a senha do usuário SUPERVISOR não pode ser vazia\n";
        return 1;
    }
    const Obra obra(pasta);
    if (!QDir().mkpath(pasta) || !orv::desktop::pasta_gravavel(pasta)) {
        obra.desfaz();
        err << "orvalta-initdata: não foi possível criar a pasta " << pasta << "\n";
        return 1;
    }
    try {
        orv::core::instala_dados(pasta, senha);
        orv::reference::cria_bancos_cep(pasta);
        if (!pasta_mdb.isEmpty()) {
            const QStringList feitos = orv::reference::importa_bancos_cep_mdb(pasta, pasta_mdb);
            for (const QString& f : feitos) err << "orvalta-initdata: " << f << " preenchido\n";
        }
        if (demo) {
            orv::db::Connection c = orv::db::Connection::open(QDir(pasta).absoluteFilePath(QStringLiteral("contas.db")), false);
            const orv::demo::ResumoDemo r = orv::demo::instala_demo(c, pasta, QDate::currentDate(), QTime::currentTime());
            err << "orvalta-initdata: empresa de demonstração instalada (" << r.companhias << " companhias, "
                << r.produtos << " produtos, " << r.pedidos_venda << " pedidos de venda)\n";
        }
    } catch (const std::exception& e) {
        obra.desfaz();
        err << "orvalta-initdata: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    return 0;
}
