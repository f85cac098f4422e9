#pragma once
// The settings file of the fiscal-printer library, `BemaFI32.INI`, made at
// each cash-register opening from the installation's template
// `bemapadrao.ini` (in the program's folder): the template's lines are
// copied unchanged but its "Path" line, which names the folder of the day
// where the library leaves its fiscal files. The file and those folders lie
// in the fiscal folder, a folder of the data folder; nothing is written to
// system folders. Qt Core only.
#include <QDate>
#include <QString>
#include "platform/fiscal/ecf.h"
#include <QStringList>
#include <stdexcept>

namespace orv::fiscal {

// The fiscal folder, <data folder>/ARQUIVOS_FISCAIS, is pasta_fiscal (ecf.h).
// The folder of the day inside it, named DD_MM_YYYY ("05_03_2026").
QString pasta_fiscal_do_dia(const QString& caminho_dados, const QDate& dia);

// The settings file's lines from the template's: a line longer than four
// characters whose first four, after dropping the blanks around the line,
// are "PATH" in any letter case becomes "Path = " + `pasta_dia` (native
// separators); every other line, empty lines and a lone "PATH" included, is
// copied as it is, in order.
QStringList linhas_configuracao_fiscal(const QStringList& modelo, const QString& pasta_dia);

// A template that cannot be read or a settings file or folder that cannot
// be written; the text says which.
class ErroConfiguracaoFiscal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes the fiscal folder and the folder of `dia`, then writes
// `BemaFI32.INI` from `bemapadrao.ini` of `caminho_app` (its name in any
// letter case), Windows-1252 with CR LF, where the installed printer reads
// it (impressora().arquivo_configuracao()); into the fiscal folder when the
// printer names none. Answers the settings file's path. Throws
// ErroConfiguracaoFiscal.
QString prepara_configuracao_fiscal(const QString& caminho_app, const QString& caminho_dados, const QDate& dia);

} // namespace orv::fiscal
