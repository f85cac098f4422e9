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
// Restore: refused while another workstation has the data folder open
// (travas_pasta.h), checked under the restore lock. The archive's entries
// are chosen by name before anything is extracted (plain names ending
// ".db", contas.db among them); the library
// reads those entries only, each within its declared size, into a temporary
// folder of the working folder; every chosen database must pass the
// integrity check and hold its expected tables, and each live database it
// replaces is copied aside. Then the whole data folder changes as one step:
// a manifest written before the first database and removed after the last
// lets the next start finish a restore that died midway (forward from the
// verified copies) or undo one that had turned back, so the databases are
// all old or all new. Each is written into the live file through SQLite (a
// journaled transaction, a journal left by a workstation that died rolled
// back first); a database that cannot be written turns the whole restore
// back. The connections stay open: every handle sees the new content.
//
// The temporary folders are removed on every path; those of a run that was
// killed are removed at the next run and at the program's start (the one a
// pending manifest names only once the restore is finished).
#include <QString>
#include <QStringList>
#include "shell/manifesto_restauracao.h"   // the database names a restore takes; the tests' hook

namespace orv::shell {

struct ResultadoCopia {
    bool ok = false;
    int codigo = 0;        // 0 success; otherwise the step that failed
    QString erro;          // what failed, in words
    QStringList arquivos;  // the databases copied or restored
    bool pendente = false; // a restore left for the next start to finish
};

// Whether folder `pasta` is the data folder `pasta_dados` or lies anywhere
// inside it: each folder from `pasta` up to the root is compared with the
// data folder as the filesystem identifies a folder, so that symbolic
// links, "." and "..", a trailing separator and letter case (where the
// filesystem ignores it) do not hide it. A backup there would sit inside
// what it copies.
bool dentro_da_pasta_de_dados(const QString& pasta, const QString& pasta_dados);

// Writes Backup.zip and Backup1.zip into `destino`.
ResultadoCopia faz_copia(const QString& destino, const QString& pasta_dados, const QString& pasta_layouts);

// Compacts contas.db of `pasta_dados` in place.
ResultadoCopia compacta_contas(const QString& pasta_dados);

// The archive of the databases in `pasta` (Backup.zip, any letter case);
// empty when there is none.
QString arquivo_copia(const QString& pasta);

// Restores the databases of `arquivo` into `pasta_dados`.
ResultadoCopia restaura_copia(const QString& arquivo, const QString& pasta_dados);

// The tables a restored database must hold, by its file name.
QStringList tabelas_esperadas(const QString& nome);

// The code of a restore refused or not finished because another run holds
// the data folder's restore lock.
inline constexpr int kRestauracaoEmAndamento = 10;

// The code of a restore refused because other workstations have the data
// folder open (travas_pasta.h); the message names them.
inline constexpr int kEstacoesAbertas = 12;

// Finishes a restore that a run left unfinished in `pasta_dados` (forward,
// or back when it had turned back or its copies are damaged); nothing to do
// answers ok. Not ok with kRestauracaoEmAndamento while a live run on
// another workstation holds the restore lock (with or without a manifest:
// the program does not open the folder meanwhile), with 11 when it cannot
// be finished (the manifest stays for the next try). The restore lock a killed run left goes
// too, with or without a manifest. Run at the program's start before any
// database is opened, and by every backup and restore first.
ResultadoCopia conclui_restauracao(const QString& pasta_dados);

// Removes the temporary folders of backups and restores in `pasta` that no
// running backup or restore holds (left by a run that was killed).
void limpa_sobras(const QString& pasta);

} // namespace orv::shell
