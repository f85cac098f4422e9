/*
 * Declares the implementation of the _Compactar interface, with methods that show a window for a
 * stored request and methods that do the work at once; it has no fields, so what must last between
 * calls lives elsewhere.
 */
#pragma once
// The class "Kastrel.Compactar": the zip run and the restore run.
#include "kastrel.h"

namespace kastrel {

class CompactarImpl final : public _Compactar {
public:
    bool Form_Copia(const QString& ARQUIVOS, const QString& caminho, const QString& Nome, bool Multi_Volume,
                    bool bENCRYPT, const QString& Code, bool Original_Path) override;
    bool Form_Restaura(const QString& caminho, const QString& Nome, bool Multi_Volume, bool bENCRYPT,
                       const QString& Code, bool Original_Path) override;
    bool Compactar(const QString& ARQUIVOS, const QString& caminho, const QString& Nome, bool Multi_Volume,
                   bool bENCRYPT, const QString& Code, bool Original_Path) override;
    // Nome may carry item patterns after the archive name, each after a NUL.
    bool Restaurar(const QString& caminho, const QString& Nome, bool Multi_Volume, bool bENCRYPT,
                   const QString& Code, bool Original_Path) override;
    void setPrompter(Prompter* prompter) override;
};

} // namespace kastrel
