#pragma once
// The restore as one step for the whole data folder.
//
// A restore checks every database it takes (extracted into its work folder)
// and snapshots each live database it replaces, all flushed to disk; then it
// writes the manifest (.restauracao.manifesto in the data folder, through a
// flushed temporary file renamed into place): the databases, their verified
// copies and snapshots with sizes and SHA-256 digests, and the direction.
// Only then is any live database written, each in one SQLite transaction.
// The manifest goes when the last one is written. A run that dies between
// leaves it, and the next start (or the next backup or restore) finishes the
// step: forward from the verified copies, or back from the snapshots when
// the run had turned back (a database it could not write) or a copy no
// longer matches its digest. Writing a database again is harmless, so a
// completion killed midway is simply run again.
#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <functional>
#include <vector>

namespace orv::shell {

// The prefix of a restore's work folder, and the manifest's name, in the data folder.
inline constexpr QLatin1String kPrefixoRestauracao(".restauracao-");
inline constexpr QLatin1String kManifesto(".restauracao.manifesto");

// Whether `nome` is a database name a restore accepts: a plain file name
// (letters, digits, "_", "-", "." and blanks) ending ".db".
bool nome_banco_aceito(const QString& nome);

// Tests only: called at each durable point of a restore's writing and of
// a completion, counted from 0 within each call. A restore: 0 the copies
// checked and flushed, 1 the manifest written, then one per database written
// (and, when it turns back, one per database put back), last the manifest
// removed. A completion: one per database written, then the manifest
// removed. The hook may end the process (a crash at that point) or throw
// (the database just written fails).
using GanchoRestauracao = std::function<void(int ponto)>;
void define_gancho_restauracao(GanchoRestauracao gancho);

// Renames a file over another as one step of the filesystem.
bool renomeia(const QString& de, const QString& para);
// Flushes a file or a folder (its entries) to disk.
bool sincroniza(const QString& caminho);
// Flushes every file and folder under `pasta`, `pasta` itself and the
// folder that holds it.
bool sincroniza_arvore(const QString& pasta);

struct CopiaConferida {
    QString caminho;    // inside the work folder ("extraidos/contas.db")
    qint64 tamanho = 0;
    QByteArray resumo;  // SHA-256, hexadecimal
};

struct BancoRestaurado {
    QString alvo;          // the live file's name in the data folder
    CopiaConferida novo;   // the verified copy from the archive
    bool existia = false;  // whether the live file was there before
    CopiaConferida antigo; // its snapshot, when it was
};

struct Manifesto {
    bool adiante = true;   // forward (the archive's databases) or back
    QString pasta;         // the work folder, in the data folder
    std::vector<BancoRestaurado> bancos;
};

// The copy `relativo` of the work folder with its size and digest.
CopiaConferida confere_copia(const QString& pasta_trabalho, const QString& relativo);
// Whether `c` is still, byte for byte, the copy the manifest recorded.
bool copia_intacta(const QString& pasta_trabalho, const CopiaConferida& c);

// Reads the manifest of `pasta_dados`: false when there is none; `valido`
// false when it is there but cannot be read or was tampered with.
bool le_manifesto(const QString& pasta_dados, Manifesto* m, bool* valido);
// Writes the manifest whole or not at all.
bool grava_manifesto(const QString& pasta_dados, const Manifesto& m);
// Removes the manifest, what SQLite removed reaching the disk first.
bool apaga_manifesto(const QString& pasta_dados);

// Writes every database of `m` into the data folder in the manifest's
// direction: the verified copy, or the snapshot taken before (a database the
// restore created goes). Throws with the reason. Each database written is a
// durable point (passo_restauracao).
void aplica_manifesto(const QString& pasta_dados, const Manifesto& m, int& ponto);

// One durable point of a restore or a completion: `ponto` counted on, the
// tests' hook (define_gancho_restauracao) called with it.
void passo_restauracao(int& ponto);

} // namespace orv::shell
