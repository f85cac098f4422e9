#pragma once
// Backup and restore of the data folder through the backup library
// (class "Kastrel.Compactar", loaded by the component layer) and SQLite's
// online backup.
//
// Backup: every database (*.db) of the working folder is copied by SQLite
// into a temporary folder beside the destination (a consistent snapshot,
// even while other workstations post); the library zips the snapshots into
// the archive "Backup" (Backup.zip); the archive is read back and every
// database in it must pass the integrity check; only then does it take the
// place of an older one. The report layouts (*.fp) of the program's folder
// go into "Backup1" the same way. Then contas.db is compacted in place.
//
// Restore: the archive's entries are chosen by name before anything is
// extracted (plain names ending ".db", contas.db among them); the library
// extracts the archive into a temporary folder of the working folder; every
// chosen database must pass the integrity check and hold its expected
// tables; only then is each written into the live database through SQLite
// (one journaled transaction per file: each file ends old or new, never
// mixed, and a journal left by a workstation that died is rolled back
// first). The connections stay open: every handle sees the new content.
//
// The temporary folders are removed on every path; those of a run that was
// killed are removed at the next run and at the program's start.
#include <QString>
#include <QStringList>

namespace orv::shell {

struct ResultadoCopia {
    bool ok = false;
    int codigo = 0;        // 0 success; otherwise the step that failed
    QString erro;          // what failed, in words
    QStringList arquivos;  // the databases copied or restored
};

// Writes Backup.zip and Backup1.zip into `destino`.
ResultadoCopia faz_copia(const QString& destino, const QString& pasta_dados, const QString& pasta_layouts);

// Compacts contas.db of `pasta_dados` in place.
ResultadoCopia compacta_contas(const QString& pasta_dados);

// The archive of the databases in `pasta` (Backup.zip, any letter case);
// empty when there is none.
QString arquivo_copia(const QString& pasta);

// Restores the databases of `arquivo` into `pasta_dados`.
ResultadoCopia restaura_copia(const QString& arquivo, const QString& pasta_dados);

// Whether `nome` is a database name a restore accepts: a plain file name
// (letters, digits, "_", "-", "." and blanks) ending ".db".
bool nome_banco_aceito(const QString& nome);

// The tables a restored database must hold, by its file name.
QStringList tabelas_esperadas(const QString& nome);

// Removes the temporary folders of backups and restores in `pasta` that no
// running backup or restore holds (left by a run that was killed).
void limpa_sobras(const QString& pasta);

} // namespace orv::shell
