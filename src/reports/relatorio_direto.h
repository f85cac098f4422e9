#pragma once
// A window's own print without the report manager's window (the counter
// sales' receipts): the first layout registered for the window's screen key
// runs through the report engine over the window's query, and the laid-out
// report is shown in the preview. The data files, the engine's preparation,
// its sort, "SALES" join and typed feed are the report manager's own
// (dados_relatorio.h, report::Engine); no choice of layout is offered.
#include <QString>
#include "platform/db/connection.h"

namespace orv::reports {

enum class SituacaoRelatorioDireto {
    Impresso,       // the report was laid out and shown
    SemLayout,      // no layout registered for the screen: "Deve ser Editado Um relatório."
    EditarLayout,   // the layout has no file yet: "Deve ser editado esse relatório."
    EmUso,          // a run of the same kind was in progress: "O gerador já está ativo, desativando..."
    Erro            // a failure, reported with its text
};

// Fills the print request (flag_impressao "Sim", the screen key, the query
// and its parameters, arquivo = the first layout's nome + ".fp"), writes the
// report data files, runs the layout file of the program's folder and shows
// the document modally. Every outcome but Impresso is reported here with its
// message box. The current folder is not changed. Must not be called inside
// an open transaction (it shows windows).
SituacaoRelatorioDireto imprime_primeiro_relatorio(const QString& tela, const QString& sql,
                                                  const db::Params& parametros = {});

} // namespace orv::reports
