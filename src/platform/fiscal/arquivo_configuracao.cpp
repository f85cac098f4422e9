/*
 * Builds the printer library's settings file for one day from the template. The steps run in
 * order: create the day's folder, read the template, choose the destination, create its folder,
 * write the changed lines. A failed step throws before the next begins, so an existing settings
 * file is left alone until the template has been read. The destination is asked of impressora() at
 * that moment, so the printer must be installed beforehand.
 */
#include "platform/fiscal/arquivo_configuracao.h"

#include <QDir>
#include <QFileInfo>

#include "platform/texto/arquivotexto.h"

namespace orv::fiscal {

QString pasta_fiscal_do_dia(const QString& caminho_dados, const QDate& dia) {
    return QDir(pasta_fiscal(caminho_dados)).filePath(dia.toString(QStringLiteral("dd_MM_yyyy")));
}

QStringList linhas_configuracao_fiscal(const QStringList& modelo, const QString& pasta_dia) {
    QStringList r;
    r.reserve(modelo.size());
    for (const QString& l : modelo) {
        // The length is taken before trimming: "PATH" alone stays, while " path=x" is replaced
        // whole, its old value and leading blank included.
        const bool path = l.size() > 4 && l.trimmed().left(4).toUpper() == QLatin1String("PATH");
        r << (path ? QStringLiteral("Path = ") + QDir::toNativeSeparators(pasta_dia) : l);
    }
    return r;
}

QString prepara_configuracao_fiscal(const QString& caminho_app, const QString& caminho_dados, const QDate& dia) {
    const QString dia_pasta = pasta_fiscal_do_dia(caminho_dados, dia);
    // mkpath also creates the missing parents and succeeds when the folder exists, so a second
    // opening on the same day passes.
    if (!QDir().mkpath(dia_pasta))
        throw ErroConfiguracaoFiscal(
            QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(dia_pasta)).toStdString());
    const QString modelo = texto::acha_arquivo(caminho_app, QStringLiteral("bemapadrao.ini"));
    QStringList linhas;
    if (modelo.isEmpty() || !texto::le_linhas(modelo, linhas))
        throw ErroConfiguracaoFiscal(
            QStringLiteral("Não foi possível ler o arquivo bemapadrao.ini da pasta %1.")
                .arg(QDir::toNativeSeparators(caminho_app))
                .toStdString());
    // Where the installed printer reads it; the data folder's fiscal folder
    // when it names none (a printer library that is not there).
    QString destino = impressora().arquivo_configuracao();
    if (destino.isEmpty()) destino = arquivo_configuracao_ecf(pasta_fiscal(caminho_dados));
    // The printer may name a file outside the fiscal folder, whose folder the first mkpath did not
    // create.
    if (!QDir().mkpath(QFileInfo(destino).absolutePath()))
        throw ErroConfiguracaoFiscal(
            QStringLiteral("Não foi possível criar a pasta %1.")
                .arg(QDir::toNativeSeparators(QFileInfo(destino).absolutePath()))
                .toStdString());
    if (!texto::grava_linhas(destino, linhas_configuracao_fiscal(linhas, dia_pasta)))
        throw ErroConfiguracaoFiscal(
            QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(destino)).toStdString());
    return destino;
}

} // namespace orv::fiscal
