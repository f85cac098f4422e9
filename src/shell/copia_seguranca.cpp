#include "shell/copia_seguranca.h"
#include "platform/texto/arquivotexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <memory>
#include <zip.h>

#include "backuplib/kastrel.h"
#include "platform/component/component.h"
#include "platform/ui/dialogs.h"
#include "shell/compactacao.h"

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

// The file of `pasta` named `nome` in any letter case; empty when none.
bool renomeia(const QString& de, const QString& para) {
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

ResultadoCopia falha(int codigo, const QString& erro) {
    ResultadoCopia r;
    r.codigo = codigo;
    r.erro = erro;
    return r;
}

// Whether the zip archive holds every file of `arquivos` (by name, without
// regard to case) with its size.
bool confere_arquivo_zip(const QString& zip, const QFileInfoList& arquivos, QString* motivo) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    if (!z) {
        *motivo = QStringLiteral("o arquivo %1 não pôde ser lido").arg(QDir::toNativeSeparators(zip));
        return false;
    }
    bool ok = true;
    for (const QFileInfo& f : arquivos) {
        const zip_int64_t i = zip_name_locate(z, f.fileName().toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_NODIR);
        zip_stat_t st;
        zip_stat_init(&st);
        if (i < 0 || zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            qint64(st.size) != f.size()) {
            *motivo = QStringLiteral("%1 não está completo na cópia").arg(f.fileName());
            ok = false;
            break;
        }
    }
    zip_discard(z);
    return ok;
}

// Zips `padrao` of `origem` into `temporaria`/`nome`.zip and checks the
// archive; answers the archive's path (empty on failure, with `motivo`).
QString compacta_para(const QString& origem, const QString& padrao, const QString& temporaria, const QString& nome,
                      const QFileInfoList& esperados, QString* motivo) {
    const QString arquivos = com_barra(origem) + QChar(0) + padrao;
    const bool ok = biblioteca()->Compactar(arquivos, com_barra(temporaria), nome, false, false, QString(), false);
    const QString zip = ui::acha_arquivo(temporaria, nome + QStringLiteral(".zip"));
    if (!ok || zip.isEmpty()) {
        *motivo = QStringLiteral("a biblioteca de cópia não gravou %1").arg(nome);
        return {};
    }
    if (!confere_arquivo_zip(zip, esperados, motivo)) return {};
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

} // namespace

bool nome_banco_aceito(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_\\- ][A-Za-z0-9_\\-. ]*\\.db$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return !nome.startsWith(QLatin1Char('.')) && re.match(nome).hasMatch();
}

QString arquivo_copia(const QString& pasta) {
    return ui::acha_arquivo(pasta, QStringLiteral("Backup.zip"));
}

ResultadoCopia faz_copia(const QString& destino, const QString& pasta_dados, const QString& pasta_layouts) {
    try {
        if (!QFileInfo(destino).isDir())
            return falha(1, QStringLiteral("A pasta %1 não existe").arg(QDir::toNativeSeparators(destino)));
        const QFileInfoList bancos = QDir(pasta_dados).entryInfoList({QStringLiteral("*.db")}, QDir::Files);
        if (bancos.isEmpty()) return falha(2, QStringLiteral("Nenhum banco de dados na pasta de trabalho"));
        QTemporaryDir temporaria(QDir(destino).filePath(QStringLiteral(".copia-XXXXXX")));
        if (!temporaria.isValid())
            return falha(3, QStringLiteral("Não foi possível gravar na pasta %1").arg(QDir::toNativeSeparators(destino)));

        QString motivo;
        const QString zip = compacta_para(pasta_dados, QStringLiteral("*.db"), temporaria.path(),
                                          QStringLiteral("Backup"), bancos, &motivo);
        if (zip.isEmpty()) return falha(4, motivo);
        const QFileInfoList layouts = QDir(pasta_layouts).entryInfoList({QStringLiteral("*.fp")}, QDir::Files);
        QString zip_layouts;
        if (!layouts.isEmpty()) {
            zip_layouts = compacta_para(pasta_layouts, QStringLiteral("*.fp"), temporaria.path(),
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
        return falha(9, QString::fromUtf8(e.what()));
    }
}

ResultadoCopia compacta_contas(const QString& pasta_dados) {
    try {
        QString contas = ui::acha_arquivo(pasta_dados, QStringLiteral("contas.db"));
        if (contas.isEmpty()) contas = QDir(pasta_dados).filePath(QStringLiteral("contas.db"));
        compacta_banco(contas, QDir(pasta_dados).filePath(QStringLiteral("temp.db")));
        ResultadoCopia r;
        r.ok = true;
        r.arquivos << QFileInfo(contas).fileName();
        return r;
    } catch (const std::exception& e) {
        return falha(7, QString::fromUtf8(e.what()));
    }
}

ResultadoCopia restaura_copia(const QString& arquivo, const QString& pasta_dados) {
    try {
        if (!QFileInfo(arquivo).isFile())
            return falha(1, QStringLiteral("Cópia não encontrada: %1").arg(QDir::toNativeSeparators(arquivo)));
        QTemporaryDir temporaria(QDir(pasta_dados).filePath(QStringLiteral(".restauracao-XXXXXX")));
        if (!temporaria.isValid())
            return falha(2, QStringLiteral("Não foi possível gravar na pasta %1").arg(QDir::toNativeSeparators(pasta_dados)));
        if (!biblioteca()->Restaurar(com_barra(temporaria.path()), arquivo, false, false, QString(), false))
            return falha(3, QStringLiteral("A cópia %1 não pôde ser extraída").arg(QDir::toNativeSeparators(arquivo)));

        // Only plain database names are taken; anything else the archive
        // held is left in the temporary folder and removed with it.
        QFileInfoList bancos;
        bool tem_contas = false;
        for (const QFileInfo& f : QDir(temporaria.path()).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden)) {
            if (!nome_banco_aceito(f.fileName())) continue;
            bancos << f;
            if (f.fileName().compare(QLatin1String("contas.db"), Qt::CaseInsensitive) == 0) tem_contas = true;
        }
        if (!tem_contas) return falha(4, QStringLiteral("A cópia não contém o banco de dados contas.db"));
        for (const QFileInfo& f : bancos) {
            QString motivo;
            if (!banco_integro(f.absoluteFilePath(), &motivo))
                return falha(5, QStringLiteral("O banco %1 da cópia está danificado: %2").arg(f.fileName(), motivo));
        }
        ResultadoCopia r;
        for (const QFileInfo& f : bancos) {
            QString alvo = ui::acha_arquivo(pasta_dados, f.fileName());
            if (alvo.isEmpty()) alvo = QDir(pasta_dados).filePath(f.fileName());
            if (!renomeia(f.absoluteFilePath(), alvo))
                return falha(6, QStringLiteral("Não foi possível substituir %1").arg(QDir::toNativeSeparators(alvo)));
            r.arquivos << QFileInfo(alvo).fileName();
        }
        r.ok = true;
        return r;
    } catch (const std::exception& e) {
        return falha(9, QString::fromUtf8(e.what()));
    }
}

} // namespace orv::shell
