/*
 * Prints a window's query in one call: busy check, layout lookup, print request, data files,
 * engine run, modal preview. The busy flag is a single static for the whole process and stays set
 * until the function returns, so it also covers the time the preview is open.
 */
#include "reports/relatorio_direto.h"

#include "core/estado.h"
#include "platform/report/preview.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "reports/dados_relatorio.h"
#include "core/impressao.h"
#include "reports/regras/relatorios.h"
#include "core/erros.h"

namespace orv::reports {

namespace relatorio_direto_detalhe {

// A direct run in progress: a second one started meanwhile (through a menu
// key while the first yields) is refused instead of reusing its data files.
bool& relatorio_direto_em_uso() {
    static bool em_uso = false;
    return em_uso;
}

// Ties the flag to a scope, so the early returns and the catch path clear it as well. It does not
// nest: an inner mark would clear the flag while the outer run still goes on, so it is created
// only after the flag was found false.
struct MarcaEmUso {
    MarcaEmUso() { relatorio_direto_em_uso() = true; }
    ~MarcaEmUso() { relatorio_direto_em_uso() = false; }
};

void aviso_relatorio(const QString& texto, const QString& titulo) {
    ui::cursor_livre();
    ui::MsgBox(texto, ui::vbInformation, titulo);
}

} // namespace relatorio_direto_detalhe

using namespace relatorio_direto_detalhe;

SituacaoRelatorioDireto imprime_primeiro_relatorio(const QString& tela, const QString& sql,
                                                  const db::Params& parametros) {
    if (relatorio_direto_em_uso()) {
        aviso_relatorio(QStringLiteral("O gerador já está ativo, desativando..."), QStringLiteral("Orvaltado"));
        return SituacaoRelatorioDireto::EmUso;
    }
    const MarcaEmUso marca;
    try {
        const std::optional<QString> nome = primeiro_relatorio_da_tela(g().conexao, tela);
        if (!nome) {
            aviso_relatorio(QStringLiteral("Deve ser Editado Um relatório."), g().titulo_sistema);
            return SituacaoRelatorioDireto::SemLayout;
        }
        core::PedidoRelatorio p;
        p.flag_impressao = QStringLiteral("Sim");
        p.tela = tela;
        p.sql = sql;
        p.parametros = parametros;
        // A layout named "Recibo" asks for the file "Recibo.fp".
        p.arquivo = *nome + QStringLiteral(".fp");
        const QString arquivo = caminho_arquivo_relatorio(p);
        // The receipts run without the "SALES" files when they are missing.
        Carrega_relatorio(p, true);
        ui::aguarda(8);
        // The data files are already written at this point; an answer of 1 stops the run before
        // anything is laid out.
        if (motor().RvbInit(arquivo) == 1) {
            aviso_relatorio(QStringLiteral("Deve ser editado esse relatório."), QStringLiteral("Orvaltado"));
            return SituacaoRelatorioDireto::EditarLayout;
        }
        const report::Document doc = motor().run();
        ui::cursor_livre();
        report::VisualizarRelatorio::mostra(doc);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::FormaErro f;
        f.estilo = ui::vbInformation;
        core::reporta_erro(e, f);
        return SituacaoRelatorioDireto::Erro;
    }
    ui::cursor_livre();
    return SituacaoRelatorioDireto::Impresso;
}

} // namespace orv::reports
