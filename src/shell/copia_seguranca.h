#pragma once
// Backup and restore of the data folder through the backup library
// (class "Kastrel.Compactar", loaded by the component layer).
//
// Backup: every database (*.db) of the working folder goes into the archive
// "Backup" (Backup.zip) and every report layout (*.fp) of the program's
// folder into "Backup1", both in the chosen folder. Each archive is written
// beside its place first and takes the place of an older one only once it
// is complete and its contents checked. Then contas.db is compacted through
// a checked copy, so the live database is never deleted.
//
// Restore: the databases of Backup.zip are extracted into a temporary folder
// of the working folder; only plain file names ending ".db" are taken, each
// must pass the database check and contas.db must be among them; only then
// do they take the place of the working folder's files, one rename each.
// The shared connections are closed before and opened again after, whatever
// the outcome.
#include <QString>
#include <QStringList>

namespace orv::shell {

struct ResultadoCopia {
    bool ok = false;
    int codigo = 0;        // 0 success; otherwise the step that failed
    QString erro;          // what failed, in words
    QStringList arquivos;  // the databases copied or restored
};

// Writes Backup.zip and Backup1.zip into `destino`. The shared connections
// must be closed by the caller.
ResultadoCopia faz_copia(const QString& destino, const QString& pasta_dados, const QString& pasta_layouts);

// Compacts contas.db of `pasta_dados` through temp.db.
ResultadoCopia compacta_contas(const QString& pasta_dados);

// The archive of the databases in `pasta` (Backup.zip, any letter case);
// empty when there is none.
QString arquivo_copia(const QString& pasta);

// Restores the databases of `arquivo` into `pasta_dados`. The shared
// connections must be closed by the caller.
ResultadoCopia restaura_copia(const QString& arquivo, const QString& pasta_dados);

// Whether `nome` is a database name a restore accepts: a plain file name
// (letters, digits, "_", "-", "." and blanks) ending ".db".
bool nome_banco_aceito(const QString& nome);

} // namespace orv::shell
