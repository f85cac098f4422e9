#pragma once
// The postal-code and municipality-code databases that come with an
// installation: the six postal-code files b000009.db to b074140.db, each
// with the table `endERECO`, and CODIGOMUNICIPIO.db with `COMPLETO`. The
// program only reads them; the installer lays them down, empty or filled
// from an older installation's Jet files (.mdb) through the shared Jet
// reader (platform/db/jet.h).
#include <QString>
#include <QStringList>
#include <vector>

namespace orv::registers {

// The seven files by name ("b000009.db", ..., "CODIGOMUNICIPIO.db").
QStringList arquivos_bancos_cep();

// Creates in `pasta` each of the seven files that is missing, with its
// table and an index on its search columns; existing files are left as
// they are. Throws db::Error when a file cannot be written.
void cria_bancos_cep(const QString& pasta);

// Fills each of the seven files of `pasta` from the Jet file of the same
// name ending ".mdb" in `pasta_mdb` (found without regard to case), one
// transaction per file: its table is emptied and refilled. Files without a
// Jet counterpart are left as they are. Answers the names of the files
// filled. Throws std::runtime_error or db::Error on a file that cannot be
// read or written (the files filled before it stay filled).
QStringList importa_bancos_cep_mdb(const QString& pasta, const QString& pasta_mdb);

} // namespace orv::registers
