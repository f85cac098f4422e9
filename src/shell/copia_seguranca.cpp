#include "shell/copia_seguranca.h"
#include "platform/texto/arquivotexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>
#include <zip.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "backuplib/kastrel.h"
#include "platform/component/component.h"
#include "platform/db/connection.h"
#include "platform/db/copiaonline.h"
#include "platform/ui/dialogs.h"
#include "platform/db/compactacao.h"

namespace orv::shell {

namespace {

// The library's prompts go through the program's dialog service.
class PrompterDialogos : public kastrel::Prompter {
public:
    int message(const QString& text, const QString& title, Icon icon, Buttons buttons) override {
        return ui::dialogs().msgBox(text, int(buttons) | int(icon), title);
    }
    Overwrite overwrite(const QString& text) override {
        switch (ui::dialogs().msgBox(text, ui::vbYesNoCancel | ui::vbQuestion, QString())) {
        case ui::vbYes: return OverwriteYes;
        case ui::vbNo: return OverwriteNo;
        default: return OverwriteCancel;
        }
    }
};

PrompterDialogos& prompter() {
    static PrompterDialogos p;
    return p;
}

// A new object of the library's class for each call.
std::unique_ptr<kastrel::_Compactar> biblioteca() {
    auto obj = component::create_object<kastrel::_Compactar>(QString::fromLatin1(kastrel::ClassId));
    obj->setPrompter(&prompter());
    return obj;
}

QString com_barra(const QString& pasta) {
    QString p = QDir::fromNativeSeparators(pasta.trimmed());
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

bool renomeia(const QString& de, const QString& para) {
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

ResultadoCopia falha(int codigo, const QString& erro) {
    ResultadoCopia r;
    r.codigo = codigo;
    r.erro = erro;
    return r;
}

const QLatin1String kPrefixoCopia(".copia-");
const QLatin1String kPrefixoRestauracao(".restauracao-");
const QLatin1String kTrava(".em-uso");
// A lock of a run on another workstation is taken for abandoned only after this long.
constexpr std::chrono::hours kTravaVencida(6);

// A temporary work folder in `pasta`, held by a lock file for as long as the
// run lasts (so that a cleanup elsewhere leaves it alone) and removed with
// everything in it on every path.
class PastaTrabalho {
public:
    PastaTrabalho(const QString& pasta, QLatin1String prefixo)
        : m_dir(QDir(pasta).filePath(prefixo + QStringLiteral("XXXXXX"))) {
        if (!m_dir.isValid()) return;
        auto trava = std::make_unique<QLockFile>(m_dir.filePath(kTrava));
        if (trava->tryLock(std::chrono::milliseconds(0))) m_trava = std::move(trava);
    }
    bool valida() const { return m_trava != nullptr; }
    QString caminho(const QString& nome) const { return m_dir.filePath(nome); }

private:
    QTemporaryDir m_dir;                // declared first: removed after the lock is let go
    std::unique_ptr<QLockFile> m_trava;
};

// Reads entry `i` of `z` into `alvo`, never more than `tamanho` bytes: an
// entry that inflates past its declared size, or ends short of it, fails.
bool extrai_entrada(zip_t* z, zip_uint64_t i, qint64 tamanho, const QString& alvo, QString* motivo) {
    zip_file_t* zf = zip_fopen_index(z, i, 0);
    QFile out(alvo);
    if (!zf || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (zf) zip_fclose(zf);
        *motivo = QStringLiteral("não foi possível ler %1 da cópia").arg(QFileInfo(alvo).fileName());
        return false;
    }
    std::vector<char> buf(1 << 18);
    qint64 total = 0;
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buf.data(), buf.size());
        if (n < 0 || total + n > tamanho || (n > 0 && out.write(buf.data(), n) != n)) {
            ok = false;
            break;
        }
        if (n == 0) break;
        total += n;
    }
    zip_fclose(zf);
    out.close();
    if (!ok || total != tamanho) {
        *motivo = QStringLiteral("%1 não está completo na cópia").arg(QFileInfo(alvo).fileName());
        return false;
    }
    return true;
}

// Reads the archive back: every database of `esperados` is in it with its
// size, and its copy, extracted into `conferencia`, passes the integrity check.
bool confere_arquivo_zip(const QString& zip, const QFileInfoList& esperados, const QString& conferencia,
                         QString* motivo) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    if (!z) {
        *motivo = QStringLiteral("o arquivo %1 não pôde ser lido").arg(QDir::toNativeSeparators(zip));
        return false;
    }
    QDir().mkpath(conferencia);
    bool ok = true;
    for (const QFileInfo& f : esperados) {
        const zip_int64_t i = zip_name_locate(z, f.fileName().toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_NODIR);
        zip_stat_t st;
        zip_stat_init(&st);
        if (i < 0 || zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            qint64(st.size) != f.size()) {
            *motivo = QStringLiteral("%1 não está completo na cópia").arg(f.fileName());
            ok = false;
            break;
        }
        if (!f.fileName().endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) continue;
        const QString lido = QDir(conferencia).filePath(f.fileName());
        QString porque;
        if (!extrai_entrada(z, zip_uint64_t(i), f.size(), lido, motivo)) {
            ok = false;
            break;
        }
        if (!db::verifica_integridade(lido, {}, &porque)) {
            *motivo = QStringLiteral("o banco %1 da cópia não passou na verificação: %2").arg(f.fileName(), porque);
            ok = false;
            break;
        }
        QFile::remove(lido);
    }
    zip_discard(z);
    return ok;
}

// Zips `padrao` of `origem` into `temporaria`/`nome`.zip and reads the archive
// back; answers the archive's path (empty on failure, with `motivo`).
QString compacta_para(const QString& origem, const QString& padrao, const QString& temporaria, const QString& nome,
                      const QFileInfoList& esperados, QString* motivo) {
    const QString arquivos = com_barra(origem) + QChar(0) + padrao;
    const bool ok = biblioteca()->Compactar(arquivos, com_barra(temporaria), nome, false, false, QString(), false);
    const QString zip = ui::acha_arquivo(temporaria, nome + QStringLiteral(".zip"));
    if (!ok || zip.isEmpty()) {
        *motivo = QStringLiteral("a biblioteca de cópia não gravou %1").arg(nome);
        return {};
    }
    if (!confere_arquivo_zip(zip, esperados, QDir(temporaria).filePath(QStringLiteral("conferencia")), motivo))
        return {};
    return zip;
}

// Puts `zip` in the place of `destino`/`nome` (an older one in any letter case
// is replaced).
bool coloca_no_lugar(const QString& zip, const QString& destino, const QString& nome, QString* motivo) {
    const QString antigo = ui::acha_arquivo(destino, nome);
    const QString alvo = QDir(destino).filePath(nome);
    if (!antigo.isEmpty() && antigo != alvo) QFile::remove(antigo);
    if (!renomeia(zip, alvo)) {
        *motivo = QStringLiteral("não foi possível gravar %1").arg(QDir::toNativeSeparators(alvo));
        return false;
    }
    return true;
}

// The databases a restore takes from `arquivo`, chosen by name before anything
// is extracted. False when the archive cannot be read.
bool bancos_da_copia(const QString& arquivo, QStringList* nomes) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    if (!z) return false;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nome = zip_get_name(z, zip_uint64_t(i), 0);
        const QString s = nome ? QString::fromUtf8(nome) : QString();
        if (nome_banco_aceito(s)) *nomes << s;
    }
    zip_discard(z);
    return true;
}

// Whether the lock file `arquivo` names no owner and no running process holds
// it: its run was killed after creating it and before writing itself in it.
// The owner takes the file's system lock right after creating it, before
// writing; the system lets it go when the process dies. A lock that names
// its owner is left to QLockFile (a dead process on this machine, or age).
bool trava_sem_dono(const QString& arquivo) {
    QLockFile leitura(arquivo);
    qint64 pid = 0;
    QString maquina, programa;
    if (leitura.getLockInfo(&pid, &maquina, &programa)) return false;
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool livre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return livre;
}

} // namespace

bool nome_banco_aceito(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_\\- ][A-Za-z0-9_\\-. ]*\\.db$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return !nome.startsWith(QLatin1Char('.')) && re.match(nome).hasMatch();
}

QStringList tabelas_esperadas(const QString& nome) {
    if (nome.compare(QLatin1String("contas.db"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("USUARIO"), QStringLiteral("preferencia")};
    if (nome.compare(QLatin1String("MSNBD.db"), Qt::CaseInsensitive) == 0) return {QStringLiteral("MSNINT")};
    return {};
}

QString arquivo_copia(const QString& pasta) {
    return ui::acha_arquivo(pasta, QStringLiteral("Backup.zip"));
}

void limpa_sobras(const QString& pasta) {
    const QFileInfoList pastas =
        QDir(pasta).entryInfoList({kPrefixoCopia + QLatin1Char('*'), kPrefixoRestauracao + QLatin1Char('*')},
                                  QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& p : pastas) {
        const QString arquivo_trava = QDir(p.absoluteFilePath()).filePath(kTrava);
        QLockFile trava(arquivo_trava);
        trava.setStaleLockTime(kTravaVencida);
        if (trava.tryLock(std::chrono::milliseconds(0))) trava.unlock();
        else if (!trava_sem_dono(arquivo_trava)) continue;   // a run still holds it
        QDir(p.absoluteFilePath()).removeRecursively();
    }
}

ResultadoCopia faz_copia(const QString& destino, const QString& pasta_dados, const QString& pasta_layouts) {
    try {
        if (!QFileInfo(destino).isDir())
            return falha(1, QStringLiteral("A pasta %1 não existe").arg(QDir::toNativeSeparators(destino)));
        const QFileInfoList bancos = QDir(pasta_dados).entryInfoList({QStringLiteral("*.db")}, QDir::Files);
        if (bancos.isEmpty()) return falha(2, QStringLiteral("Nenhum banco de dados na pasta de trabalho"));
        limpa_sobras(destino);
        PastaTrabalho temporaria(destino, kPrefixoCopia);
        if (!temporaria.valida())
            return falha(3, QStringLiteral("Não foi possível gravar na pasta %1").arg(QDir::toNativeSeparators(destino)));

        // A consistent snapshot of every database, taken by SQLite.
        const QString instantaneos = temporaria.caminho(QStringLiteral("bancos"));
        QDir().mkpath(instantaneos);
        for (const QFileInfo& f : bancos) {
            try {
                db::copia_online(f.absoluteFilePath(), QDir(instantaneos).filePath(f.fileName()));
            } catch (const std::exception& e) {
                return falha(4, db::userMessage(e));
            }
        }
        const QFileInfoList copias = QDir(instantaneos).entryInfoList({QStringLiteral("*.db")}, QDir::Files);

        QString motivo;
        const QString zip = compacta_para(instantaneos, QStringLiteral("*.db"), temporaria.caminho(QString()),
                                          QStringLiteral("Backup"), copias, &motivo);
        if (zip.isEmpty()) return falha(4, motivo);
        const QFileInfoList layouts = QDir(pasta_layouts).entryInfoList({QStringLiteral("*.fp")}, QDir::Files);
        QString zip_layouts;
        if (!layouts.isEmpty()) {
            zip_layouts = compacta_para(pasta_layouts, QStringLiteral("*.fp"), temporaria.caminho(QString()),
                                        QStringLiteral("Backup1"), layouts, &motivo);
            if (zip_layouts.isEmpty()) return falha(5, motivo);
        }
        if (!coloca_no_lugar(zip, destino, QStringLiteral("Backup.zip"), &motivo)) return falha(6, motivo);
        if (!zip_layouts.isEmpty() && !coloca_no_lugar(zip_layouts, destino, QStringLiteral("Backup1.zip"), &motivo))
            return falha(6, motivo);
        ResultadoCopia r;
        r.ok = true;
        for (const QFileInfo& f : bancos) r.arquivos << f.fileName();
        return r;
    } catch (const std::exception& e) {
        return falha(9, db::userMessage(e));
    }
}

ResultadoCopia compacta_contas(const QString& pasta_dados) {
    try {
        QString contas = ui::acha_arquivo(pasta_dados, QStringLiteral("contas.db"));
        if (contas.isEmpty()) contas = QDir(pasta_dados).filePath(QStringLiteral("contas.db"));
        db::compacta_banco(contas, QDir(pasta_dados).filePath(QStringLiteral("temp.db")));
        ResultadoCopia r;
        r.ok = true;
        r.arquivos << QFileInfo(contas).fileName();
        return r;
    } catch (const std::exception& e) {
        return falha(7, db::userMessage(e));
    }
}

ResultadoCopia restaura_copia(const QString& arquivo, const QString& pasta_dados) {
    try {
        if (!QFileInfo(arquivo).isFile())
            return falha(1, QStringLiteral("Cópia não encontrada: %1").arg(QDir::toNativeSeparators(arquivo)));
        limpa_sobras(pasta_dados);
        // Only plain database names are taken, chosen before anything is
        // extracted; anything else the archive holds is left out.
        QStringList nomes;
        if (!bancos_da_copia(arquivo, &nomes))
            return falha(3, QStringLiteral("A cópia %1 não pôde ser lida").arg(QDir::toNativeSeparators(arquivo)));
        if (!nomes.contains(QStringLiteral("contas.db"), Qt::CaseInsensitive))
            return falha(4, QStringLiteral("A cópia não contém o banco de dados contas.db"));

        PastaTrabalho temporaria(pasta_dados, kPrefixoRestauracao);
        if (!temporaria.valida())
            return falha(2, QStringLiteral("Não foi possível gravar na pasta %1").arg(QDir::toNativeSeparators(pasta_dados)));
        const QString extraidos = temporaria.caminho(QStringLiteral("extraidos"));
        QDir().mkpath(extraidos);
        if (!biblioteca()->Restaurar(com_barra(extraidos), arquivo, false, false, QString(), false))
            return falha(3, QStringLiteral("A cópia %1 não pôde ser extraída").arg(QDir::toNativeSeparators(arquivo)));

        // Every database is checked before any is written.
        QStringList bancos;
        for (const QString& nome : std::as_const(nomes)) {
            const QString f = QDir(extraidos).filePath(nome);
            QString motivo;
            if (!QFileInfo(f).isFile() || QFileInfo(f).isSymLink() ||
                !db::verifica_integridade(f, tabelas_esperadas(nome), &motivo))
                return falha(5, QStringLiteral("O banco %1 da cópia está danificado: %2").arg(nome, motivo));
            bancos << f;
        }
        // Each written through SQLite into the live file: old or new, never mixed.
        ResultadoCopia r;
        for (const QString& f : std::as_const(bancos)) {
            const QString nome = QFileInfo(f).fileName();
            QString alvo = ui::acha_arquivo(pasta_dados, nome);
            const bool novo = alvo.isEmpty();
            if (novo) alvo = QDir(pasta_dados).filePath(nome);
            try {
                db::Connection c = db::Connection::open(alvo, true);
                db::copia_online(f, c);
            } catch (const std::exception& e) {
                if (novo) {   // the empty file made for it goes
                    db::Connection::closeFile(alvo);
                    QFile::remove(alvo);
                }
                r.codigo = 6;
                r.erro = QStringLiteral("Não foi possível restaurar %1: %2").arg(nome, db::userMessage(e));
                if (!r.arquivos.isEmpty())
                    r.erro += QStringLiteral(" (já restaurados: %1)").arg(r.arquivos.join(QStringLiteral(", ")));
                return r;
            }
            r.arquivos << QFileInfo(alvo).fileName();
        }
        r.ok = true;
        return r;
    } catch (const std::exception& e) {
        return falha(9, db::userMessage(e));
    }
}

} // namespace orv::shell
