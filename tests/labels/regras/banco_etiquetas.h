/*
 * Gives each test a fresh SQLite file in its own temporary directory, filled by running two
 * scripts from the source tree statement by statement. SetUp opens the main connection, and every
 * helper uses it unless a call names another. Each connection that opens is noted in m_abertas,
 * which TearDown walks to close and unregister them before the directory goes.
 */
#pragma once
// A label program's database for the label library's tests: an SQLite file
// opened through Qt SQL under a connection name, holding the shipped tables.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "support/testsupport.h"

namespace orv::test {

class BancoEtiquetas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        abrir(m_nome);
        for (const char* script : {"etiquetas.sql", "modelos.sql"}) {
            QFile f(sourceDir() + QStringLiteral("/data/labels/") + QString::fromLatin1(script));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << script;
            QString texto = QString::fromUtf8(f.readAll());
            QString semComentarios;
            // Whole-line comments go before the text is cut at semicolons, since one inside a
            // comment would split a statement. Scripts must keep semicolons out of string literals
            // and trailing comments.
            for (const QString& linha : texto.split(QLatin1Char('\n')))
                if (!linha.trimmed().startsWith(QLatin1String("--"))) semComentarios += linha + QLatin1Char('\n');
            for (const QString& comando : semComentarios.split(QLatin1Char(';')))
                if (!comando.trimmed().isEmpty()) executar(comando);
        }
    }
    void TearDown() override {
        for (const QString& n : m_abertas) {
            { QSqlDatabase d = QSqlDatabase::database(n, false); d.close(); }
            // Qt wants no QSqlDatabase copy alive here, hence the inner block that ends d first.
            QSqlDatabase::removeDatabase(n);
        }
    }
    // Another connection on the same file (another workstation).
    void abrir(const QString& nome) {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        d.setDatabaseName(m_dir.filePath(QStringLiteral("etiquetas.db")));
        ASSERT_TRUE(d.open()) << d.lastError().text().toStdString();
        m_abertas << nome;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void executar(const QString& sql, const QVariantList& params = {}, const QString& conexao = {}) {
        QSqlQuery q(QSqlDatabase::database(conexao.isEmpty() ? m_nome : conexao));
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
        for (const auto& p : params) q.addBindValue(p);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    // Gives the first column of the first row. A failed query or an empty result gives an invalid
    // QVariant, which toInt() reads as 0.
    QVariant valor(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q(QSqlDatabase::database(m_nome));
        q.prepare(sql);
        for (const auto& p : params) q.addBindValue(p);
        if (!q.exec() || !q.next()) return {};
        return q.value(0);
    }
    // A Labels row; measures in inches.
    void inserirEtiqueta(int id, const QString& fabricante, const QString& codigo, bool sistema = false,
                         bool polegada = true, double largura = 2.5, double altura = 1, int across = 3,
                         int down = 10, const QString& tipo = QStringLiteral("Endereço")) {
        // True is stored as -1. The ten bound values fill the first five and the last five
        // columns; pitches, margins and paper are fixed.
        executar(QStringLiteral("INSERT INTO Labels (ID, System, ProductCategory, ProductNumber, ProductType, "
                                "VerticalPitch, HorizontalPitch, PageDescription, PageTopMargin, PageSideMargin, "
                                "PageWidth, PageHeight, Width, Height, NumberAcross, NumberDown, Polegada) "
                                "VALUES (?,?,?,?,?,1,2.75,'Carta (215,9 x 279,4)',0.5,0.1875,8.5,11,?,?,?,?,?)"),
                 {id, sistema ? -1 : 0, fabricante, codigo, tipo, largura, altura, across, down, polegada ? -1 : 0});
    }

    // Deletes the database file with the fixture, which happens after TearDown.
    QTemporaryDir m_dir;
    QString m_nome = QStringLiteral("etiquetas_teste");
    QStringList m_abertas;
};

} // namespace orv::test
