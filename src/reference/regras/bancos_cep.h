#pragma once
// The postal-code and municipality-code databases that come with an
// installation: the six postal-code files b000009.db to b074140.db, each
// with the table `endERECO`, and CODIGOMUNICIPIO.db with `COMPLETO`. The
// program only reads them; the installer lays them down (the postal codes
// empty, the municipalities from the delivered list of every Brazilian
// municipality) or fills them from an older installation's Jet files (.mdb)
// through the shared Jet reader (platform/db/jet.h).
#include <QString>
#include <QStringList>
#include <vector>
#include "platform/db/connection.h"

namespace orv::reference {

// The seven files by name ("b000009.db", ..., "CODIGOMUNICIPIO.db").
QStringList arquivos_bancos_cep();

// The delivered municipality list: CODIGOMUNICIPIO.tsv in the schema
// folder (db::schema::defaultDir(); beside the databases' folders, not one
// of them), one municipality a line: UF, state code (2 digits),
// municipality code (the 5 digits after the state's), name, separated by
// tabs.
QString arquivo_municipios();

// Opens the file `caminho`, one of the seven. Their text columns compare by
// SQLite's plain rule (BINARY), so that every SQLite program reads them as
// the program does; the program's lookups ignore case and accents by
// themselves. A file laid down by an older version (columns declared
// NOCASE, indexes in the order of the program's own comparison) is first
// converted, in one transaction (db::schema::convertNoCase). The lookups
// do not depend on that order, so a file that cannot be converted (a
// folder that cannot be written) is read as it is, with a warning in the
// log. Throws db::Error when the file is missing or not a database.
db::Connection abre_banco_cep(const QString& caminho);

// Creates in `pasta` each of the seven files that is missing, with its
// table and an index on its search columns; existing files are only
// converted as abre_banco_cep does. A `COMPLETO` without rows (new, or laid down empty by an older
// version) is filled from the delivered municipality list, in one
// transaction. Throws db::Error when a file cannot be written,
// std::runtime_error when the delivered list cannot be read.
void cria_bancos_cep(const QString& pasta);

// One row of a postal-code database.
struct EnderecoCep {
    QString cep;   // as typed: cleaned before it is stored
    QString endereco, bairro, cidade, estado;
};

// Adds to the postal-code databases of `pasta` (created when missing) the
// addresses whose cleaned code the database that serves it lacks; codes not
// made of digits are skipped. One transaction per file. Answers how many
// rows were added. Throws db::Error.
int acrescenta_enderecos_cep(const QString& pasta, const std::vector<EnderecoCep>& enderecos);

// Fills each of the seven files of `pasta` from the Jet file of the same
// name ending ".mdb" in `pasta_mdb` (found without regard to case), one
// transaction per file: its table is emptied and refilled. Files without a
// Jet counterpart are left as they are. Answers the names of the files
// filled. Throws std::runtime_error or db::Error on a file that cannot be
// read or written (the files filled before it stay filled).
QStringList importa_bancos_cep_mdb(const QString& pasta, const QString& pasta_mdb);

} // namespace orv::reference
