// orvalta-initdata [--from-mdb PASTA_MDB] [--demo] DIR [SENHA]: lays down the
// delivered databases in a data folder (created when missing), with the user
// SUPERVISOR, and the postal-code and municipality-code databases, empty or
// filled from an older installation's Jet files (b000009.mdb ...
// CODIGOMUNICIPIO.mdb) in PASTA_MDB. With --demo, a new folder also gets the
// demo company (demo/regras/empresa_demo); without it the folder stays
// empty of registers and documents. The SUPERVISOR
// password comes from the second argument or, better (it stays out of the
// process list), from one line of standard input; it is stored only as its
// hash, and an empty password is refused. An existing SUPERVISOR keeps its
// password.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTime>
#include <QTextStream>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include "core/regras/instalacao.h"
#include "demo/regras/empresa_demo.h"
#include "platform/db/connection.h"
#include "registers/regras/bancos_cep.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvalta-initdata"));
    QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    QString pasta_mdb;
    const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    const qsizetype opcao = args.indexOf(QStringLiteral("--from-mdb"));
    if (opcao > 0 && opcao + 1 < args.size()) {
        pasta_mdb = args.at(opcao + 1);
        args.remove(opcao, 2);
    }
    if (args.size() < 2 || args.size() > 3 || args.contains(QStringLiteral("--from-mdb"))) {
        err << "uso: orvalta-initdata [--from-mdb PASTA_MDB] [--demo] PASTA [SENHA]\n"
               "  Cria na PASTA os bancos de dados do Orvalta e o usuário SUPERVISOR.\n"
               "  Sem SENHA, a senha do SUPERVISOR é lida de uma linha da entrada padrão.\n"
               "  Com --from-mdb, os bancos de CEP e de códigos de municípios são preenchidos\n"
               "  a partir dos arquivos .mdb de PASTA_MDB (b000009.mdb ... CODIGOMUNICIPIO.mdb).\n"
               "  Com --demo, uma pasta nova recebe também a empresa de demonstração\n"
               "  (cadastros, pedidos, orçamento, contas e preferências preenchidas).\n";
        return 2;
    }
    const QString pasta = args.at(1);
    QString senha;
    if (args.size() == 3) {
        senha = args.at(2);
    } else {
        std::string linha;
        std::getline(std::cin, linha);
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        senha = QString::fromStdString(linha);
    }
    if (senha.isEmpty()) {
        err << "orvalta-initdata: a senha do usuário SUPERVISOR não pode ser vazia\n";
        return 1;
    }
    if (!QDir().mkpath(pasta)) {
        err << "orvalta-initdata: não foi possível criar a pasta " << pasta << "\n";
        return 1;
    }
    try {
        orv::core::instala_dados(QDir(pasta).absolutePath(), senha);
        orv::registers::cria_bancos_cep(QDir(pasta).absolutePath());
        if (!pasta_mdb.isEmpty()) {
            const QStringList feitos = orv::registers::importa_bancos_cep_mdb(QDir(pasta).absolutePath(), pasta_mdb);
            for (const QString& f : feitos) err << "orvalta-initdata: " << f << " preenchido\n";
        }
        if (demo) {
            orv::db::Connection c = orv::db::Connection::open(QDir(pasta).absoluteFilePath(QStringLiteral("contas.db")), false);
            const orv::demo::ResumoDemo r =
                orv::demo::instala_demo(c, QDir(pasta).absolutePath(), QDate::currentDate(), QTime::currentTime());
            err << "orvalta-initdata: empresa de demonstração instalada (" << r.companhias << " companhias, "
                << r.produtos << " produtos, " << r.pedidos_venda << " pedidos de venda)\n";
        }
    } catch (const std::exception& e) {
        err << "orvalta-initdata: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    return 0;
}
