#include "shell/copia_seguranca.h"
#include "platform/texto/arquivotexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>
#include <zip.h>

#include "backuplib/kastrel.h"
#include "platform/component/component.h"
#include "platform/db/connection.h"
#include "platform/db/copiaonline.h"
#include "platform/ui/dialogs.h"
#include "platform/db/compactacao.h"
#include "shell/manifesto_restauracao.h"
#include "shell/travas_pasta.h"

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

ResultadoCopia falha(int codigo, const QString& erro) {
    ResultadoCopia r;
    r.codigo = codigo;
    r.erro = erro;
    return r;
}

const QLatin1String kPrefixoCopia(".copia-");
// The lock a restore holds from its start to its end.
const QLatin1String kTravaRestauracao(".restauracao.trava");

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
    const QString zip = texto::acha_arquivo(temporaria, nome + QStringLiteral(".zip"));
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
    const QString antigo = texto::acha_arquivo(destino, nome);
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
// Finishes the restore the manifest of `pasta_dados` records; the caller
// holds the restore lock.
ResultadoCopia conclui_com_trava(const QString& pasta_dados) {
    ResultadoCopia r;
    QFile::remove(QDir(pasta_dados).filePath(kManifesto) + QStringLiteral(".novo"));
    Manifesto m;
    bool valido = true;
    if (!le_manifesto(pasta_dados, &m, &valido)) {
        r.ok = true;
        return r;
    }
    const auto erro = [&](const QString& motivo) {
        return falha(11, QStringLiteral("A restauração de cópia interrompida não pôde ser concluída: %1").arg(motivo));
    };
    if (!valido) return erro(QStringLiteral("o registro %1 está danificado").arg(kManifesto));
    const QString trabalho = QDir(pasta_dados).filePath(m.pasta);
    const auto intactas = [&](bool novas) {
        for (const BancoRestaurado& b : m.bancos) {
            if (novas ? !copia_intacta(trabalho, b.novo) : b.existia && !copia_intacta(trabalho, b.antigo))
                return false;
        }
        return true;
    };
    if (m.adiante && !intactas(true)) {
        // The archive's copies cannot be trusted any more: back to the data of before.
        m.adiante = false;
        if (!intactas(false)) return erro(QStringLiteral("as cópias dos bancos de dados estão danificadas"));
        if (!grava_manifesto(pasta_dados, m)) return erro(QStringLiteral("não foi possível gravar na pasta de dados"));
    } else if (!m.adiante && !intactas(false)) {
        return erro(QStringLiteral("as cópias dos bancos de dados estão danificadas"));
    }
    int ponto = 0;
    try {
        aplica_manifesto(pasta_dados, m, ponto);
    } catch (const std::exception& e) {
        return erro(db::userMessage(e));
    }
    if (!apaga_manifesto(pasta_dados)) return erro(QStringLiteral("não foi possível gravar na pasta de dados"));
    passo_restauracao(ponto);
    QDir(trabalho).removeRecursively();
    r.ok = true;
    for (const BancoRestaurado& b : m.bancos) r.arquivos << b.alvo;
    return r;
}

// Checks every database of `nomes` that the library extracted into the
// work folder's "extraidos", and copies each live one it replaces into its
// "antigos", before any is written; the manifest `m` receives each
// database. Answers the failure; none when every database passed.
std::optional<ResultadoCopia> confere_bancos_extraidos(const QStringList& nomes, const QString& pasta_dados,
                                                       const PastaTrabalho& temporaria, Manifesto& m) {
    const QString extraidos = temporaria.caminho(QStringLiteral("extraidos"));
    const QString antigos = temporaria.caminho(QStringLiteral("antigos"));
    for (const QString& nome : std::as_const(nomes)) {
        const QString f = QDir(extraidos).filePath(nome);
        QString motivo;
        if (!QFileInfo(f).isFile() || QFileInfo(f).isSymLink() ||
            !db::verifica_integridade(f, tabelas_esperadas(nome), &motivo))
            return falha(5, QStringLiteral("O banco %1 da cópia está danificado: %2").arg(nome, motivo));
        BancoRestaurado b;
        const QString vivo = texto::acha_arquivo(pasta_dados, nome);
        b.existia = !vivo.isEmpty();
        b.alvo = b.existia ? QFileInfo(vivo).fileName() : nome;
        if (b.existia) {
            try {
                db::copia_online(vivo, QDir(antigos).filePath(nome));
            } catch (const std::exception& e) {
                return falha(6, QStringLiteral("Não foi possível restaurar %1: %2").arg(nome, db::userMessage(e)));
            }
        }
        b.novo = confere_copia(temporaria.pasta(), QStringLiteral("extraidos/") + nome);
        if (b.existia) b.antigo = confere_copia(temporaria.pasta(), QStringLiteral("antigos/") + nome);
        m.bancos.push_back(b);
    }
    return std::nullopt;
}

// Changes the data folder as one step: the manifest `m` says how to finish
// it should the run die; a database that cannot be written turns every one
// back.
ResultadoCopia troca_bancos(const QString& pasta_dados, Manifesto m, PastaTrabalho& temporaria) {
    int ponto = 0;
    passo_restauracao(ponto);
    if (!grava_manifesto(pasta_dados, m))
        return falha(2, QStringLiteral("Não foi possível gravar na pasta %1").arg(QDir::toNativeSeparators(pasta_dados)));
    temporaria.conserva(true);
    passo_restauracao(ponto);
    ResultadoCopia r;
    try {
        aplica_manifesto(pasta_dados, m, ponto);
    } catch (const std::exception& e) {
        // Back to the data of before, every database.
        r.codigo = 6;
        r.erro = QStringLiteral("Não foi possível restaurar a cópia: %1").arg(db::userMessage(e));
        m.adiante = false;
        try {
            if (!grava_manifesto(pasta_dados, m)) throw std::runtime_error("manifesto");
            aplica_manifesto(pasta_dados, m, ponto);
        } catch (const std::exception&) {
            r.erro += QStringLiteral(". A restauração será concluída ao iniciar o sistema.");
            r.pendente = true;
            return r;
        }
        if (apaga_manifesto(pasta_dados)) temporaria.conserva(false);
        r.erro += QStringLiteral(". Os bancos de dados ficaram como estavam.");
        return r;
    }
    if (!apaga_manifesto(pasta_dados)) {
        r.codigo = 6;
        r.erro = QStringLiteral("Não foi possível gravar na pasta %1. A restauração será concluída ao iniciar o sistema.")
                     .arg(QDir::toNativeSeparators(pasta_dados));
        r.pendente = true;
        return r;
    }
    temporaria.conserva(false);
    passo_restauracao(ponto);
    r.ok = true;
    for (const BancoRestaurado& b : m.bancos) r.arquivos << b.alvo;
    return r;
}

} // namespace

ResultadoCopia conclui_restauracao(const QString& pasta_dados) {
    try {
        ResultadoCopia nada;
        nada.ok = true;
        // Nothing pending (not even a manifest that a run died writing) and
        // no lock left by a killed run.
        const QString manifesto = QDir(pasta_dados).filePath(kManifesto);
        const QString arquivo_trava = QDir(pasta_dados).filePath(kTravaRestauracao);
        const bool pendente =
            QFileInfo::exists(manifesto) || QFileInfo::exists(manifesto + QStringLiteral(".novo"));
        if (!pendente && !QFileInfo::exists(arquivo_trava)) return nada;
        // Taken, the lock goes with this function (QLockFile removes its file).
        QLockFile trava(arquivo_trava);
        // A restore running elsewhere, before its manifest or after: the
        // folder is not worked on until it ends.
        if (!toma_trava(trava, arquivo_trava))
            return falha(kRestauracaoEmAndamento,
                         QStringLiteral("Uma restauração de cópia está em andamento em outra estação"));
        return pendente ? conclui_com_trava(pasta_dados) : nada;
    } catch (const std::exception& e) {
        return falha(11, db::userMessage(e));
    }
}

bool dentro_da_pasta_de_dados(const QString& pasta, const QString& pasta_dados) {
    namespace fs = std::filesystem;
    if (pasta.trimmed().isEmpty() || pasta_dados.isEmpty()) return false;
    std::error_code erro;
    const fs::path dados(pasta_dados.toStdU16String());
    if (!fs::is_directory(dados, erro)) return false;
    // The links of the part that exists resolved; a folder not made yet
    // is judged by the folders above it.
    fs::path p = fs::weakly_canonical(fs::path(pasta.toStdU16String()), erro);
    if (erro) p = fs::absolute(fs::path(pasta.toStdU16String()), erro).lexically_normal();
    for (;;) {
        if (fs::equivalent(p, dados, erro)) return true;
        const fs::path acima = p.parent_path();
        if (acima.empty() || acima == p) return false;
        p = acima;
    }
}

QStringList tabelas_esperadas(const QString& nome) {
    if (nome.compare(QLatin1String("contas.db"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("USUARIO"), QStringLiteral("preferencia")};
    if (nome.compare(QLatin1String("MSNBD.db"), Qt::CaseInsensitive) == 0) return {QStringLiteral("MSNINT")};
    return {};
}

QString arquivo_copia(const QString& pasta) {
    return texto::acha_arquivo(pasta, QStringLiteral("Backup.zip"));
}

void limpa_sobras(const QString& pasta) {
    // The work folder of a restore still to be finished stays.
    Manifesto pendente;
    bool valido = false;
    const bool ha_pendente = le_manifesto(pasta, &pendente, &valido);
    const QFileInfoList pastas =
        QDir(pasta).entryInfoList({kPrefixoCopia + QLatin1Char('*'), kPrefixoRestauracao + QLatin1Char('*')},
                                  QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& p : pastas) {
        if (ha_pendente && (!valido || p.fileName() == pendente.pasta)) continue;
        const QString arquivo_trava = QDir(p.absoluteFilePath()).filePath(PastaTrabalho::arquivo_trava());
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
        // Never a copy of a data folder that a restore left half written.
        if (const ResultadoCopia pendente = conclui_restauracao(pasta_dados); !pendente.ok) return pendente;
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
        QString contas = texto::acha_arquivo(pasta_dados, QStringLiteral("contas.db"));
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
        // One restore at a time in a data folder; one left unfinished is finished first.
        const QString arquivo_trava = QDir(pasta_dados).filePath(kTravaRestauracao);
        QLockFile trava(arquivo_trava);
        if (!toma_trava(trava, arquivo_trava))
            return falha(kRestauracaoEmAndamento,
                         QStringLiteral("Uma restauração de cópia está em andamento em outra estação"));
        if (const ResultadoCopia pendente = conclui_com_trava(pasta_dados); !pendente.ok) return pendente;
        // Never under a workstation that has the folder open: it would go on
        // working (numbering, posting) on data that is no longer there. A
        // program that starts from here on finds the lock and does not open.
        if (const QList<core::EstacaoAberta> abertas = core::estacoes_abertas(pasta_dados); !abertas.isEmpty())
            return falha(kEstacoesAbertas, texto_estacoes_abertas(abertas));
        limpa_sobras(pasta_dados);
        // Only plain database names are taken, chosen before anything is
        // extracted; the library reads those entries and no other.
        QStringList nomes;
        if (!bancos_da_copia(arquivo, &nomes))
            return falha(3, QStringLiteral("A cópia %1 não pôde ser lida").arg(QDir::toNativeSeparators(arquivo)));
        if (!nomes.contains(QStringLiteral("contas.db"), Qt::CaseInsensitive))
            return falha(4, QStringLiteral("A cópia não contém o banco de dados contas.db"));

        PastaTrabalho temporaria(pasta_dados, kPrefixoRestauracao);
        if (!temporaria.valida())
            return falha(2, QStringLiteral("Não foi possível gravar na pasta %1").arg(QDir::toNativeSeparators(pasta_dados)));
        const QString extraidos = temporaria.caminho(QStringLiteral("extraidos"));
        const QString antigos = temporaria.caminho(QStringLiteral("antigos"));
        QDir().mkpath(extraidos);
        QDir().mkpath(antigos);
        QString pedido = arquivo;
        for (const QString& n : std::as_const(nomes)) pedido += QChar(0) + n;
        if (!biblioteca()->Restaurar(com_barra(extraidos), pedido, false, false, QString(), false))
            return falha(3, QStringLiteral("A cópia %1 não pôde ser extraída").arg(QDir::toNativeSeparators(arquivo)));

        // Every database is checked, and each live one it replaces copied
        // aside, before any is written.
        Manifesto m;
        m.pasta = temporaria.nome();
        if (std::optional<ResultadoCopia> f = confere_bancos_extraidos(nomes, pasta_dados, temporaria, m)) return *f;
        if (!sincroniza_arvore(temporaria.pasta()))
            return falha(2, QStringLiteral("Não foi possível gravar na pasta %1").arg(QDir::toNativeSeparators(pasta_dados)));
        return troca_bancos(pasta_dados, std::move(m), temporaria);
    } catch (const std::exception& e) {
        return falha(9, db::userMessage(e));
    }
}

} // namespace orv::shell
