#pragma once
// The mark each running program keeps in the data folder: a restore knows
// from them which workstations have the folder open, and the login which
// user is already working where.
//
// A workstation's mark is the file ".estacao-<random>" in the data folder,
// naming the machine, the login name and since when. Its program holds a
// lock on the mark for as long as it runs: a byte-range lock of the open
// file (the kind of lock the databases are shared with between machines),
// on a byte far past the text, so that a file server that enforces its
// locks still lets the text be read. The system lets the lock go when the
// process ends in any way (its end, a kill, a crash), and a file server
// when the machine holding it is gone. A mark is alive while its lock is
// held and dead otherwise, whatever its age or the machine it names:
// nothing is decided from a file's time. Whoever finds a dead mark removes
// it while holding its lock itself, so that a program creating a mark in
// that instant fails to lock it and takes another name.
//
// A program whose mark vanished (removed by hand, the folder swapped
// underneath) writes it again when it checks it (renova, every
// kRenovacaoPresenca).
#include <QDateTime>
#include <QList>
#include <QString>
#include <chrono>

namespace orv::core {

// How often the program checks that its mark is still in place.
inline constexpr std::chrono::minutes kRenovacaoPresenca(1);

// A workstation that has the data folder open, as its mark says.
struct EstacaoAberta {
    QString maquina;
    QString usuario;   // empty before the login
    QDateTime desde;
    // "CAIXA2 na estação loja-02 (desde 18/12/2026 14:02)".
    QString descricao() const;
};

// One workstation's mark in a data folder.
class PresencaEstacao {
public:
    PresencaEstacao() = default;
    ~PresencaEstacao();
    PresencaEstacao(const PresencaEstacao&) = delete;
    PresencaEstacao& operator=(const PresencaEstacao&) = delete;

    // Puts the mark into `pasta_dados` (a mark already held elsewhere goes
    // first). False when it cannot be written there (erro() says why).
    bool entra(const QString& pasta_dados, const QString& usuario = QString());
    // The login name the mark shows (written at once).
    void identifica(const QString& usuario);
    // Checks the mark: one that vanished from the folder is written again
    // (another name, the same text). False when it is not in place and could
    // not be written again (erro() says why); true without a mark taken.
    bool renova();
    // Takes the mark away.
    void sai();
    bool presente() const { return m_fd >= 0; }
    QString arquivo() const { return m_arquivo; }
    // Why the last entra or renova failed (the system's words).
    QString erro() const { return m_erro; }

private:
    bool cria();
    void escreve();
    void fecha();

    int m_fd = -1;
    QString m_arquivo;
    QString m_pasta;
    QString m_usuario;
    QString m_erro;
    QDateTime m_desde;
};

// The running program's own mark (taken at its start).
PresencaEstacao& presenca_do_programa();

// The workstations that have `pasta_dados` open, but the mark `propria`
// (a file name; the running program's own mark when not given), oldest
// first. Marks of workstations that ended are removed on the way.
QList<EstacaoAberta> estacoes_abertas(const QString& pasta_dados);
QList<EstacaoAberta> estacoes_abertas(const QString& pasta_dados, const QString& propria);

// The workstations but the running program's own where `usuario` is logged
// in (the name compared as the users register compares it, case ignored).
QList<EstacaoAberta> estacoes_do_usuario(const QString& pasta_dados, const QString& usuario);

// The login's refusal of a user already working on another workstation.
QString texto_usuario_em_outra_estacao(const QString& usuario, const QList<EstacaoAberta>& estacoes);

// The start's refusal when the mark cannot be written into `pasta_dados`.
QString texto_marca_nao_gravada(const QString& pasta_dados, const QString& erro);

} // namespace orv::core
