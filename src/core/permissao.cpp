#include "core/permissao.h"
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"

namespace orv::core {

const QStringList& colunas_direitos() {
    static const QStringList colunas = {
        QStringLiteral("PAGAR"), QStringLiteral("RECEBER"), QStringLiteral("ALTERARPAGAR"),
        QStringLiteral("ALTERARRECEBRE"), QStringLiteral("CANCELARPAGAR"), QStringLiteral("CANCELARRECEBER"),
        QStringLiteral("FLUXO"), QStringLiteral("EXTRATO"), QStringLiteral("RECEITA"),
        QStringLiteral("TRANSFERENCIA"), QStringLiteral("EXCLUIRCAIXA"), QStringLiteral("CAIXA"),
        QStringLiteral("ALTERARCAIXA"), QStringLiteral("TRANSPORTADORA"), QStringLiteral("COMPRA"),
        QStringLiteral("VENDA"), QStringLiteral("ALTERARCOMPRA"), QStringLiteral("ALTERARVENDA"),
        QStringLiteral("CANCELARCOMPRA"), QStringLiteral("CANCELARVENDA"), QStringLiteral("EXCLUIRVENDA"),
        QStringLiteral("EXCLUIRCOMPRA"), QStringLiteral("PRODUTO"), QStringLiteral("EXCLUIRPRODUTO"),
        QStringLiteral("ALETERARPRODUTO"), QStringLiteral("COMPANHIA"), QStringLiteral("ALTERARCOMPANHIA"),
        QStringLiteral("EXCLUIRCOMPANHIA"), QStringLiteral("LISTA"), QStringLiteral("SERVICO"),
        QStringLiteral("VENDEDOR"), QStringLiteral("CATEGORIA"), QStringLiteral("ORCAMENTO"),
        QStringLiteral("MIVIMENTO"), QStringLiteral("EXCLUIRMOVIMENTO"), QStringLiteral("INCLUIRMOVIMENTO"),
        QStringLiteral("ABRIRCAIXA"), QStringLiteral("FECHARCAIXA"), QStringLiteral("RETIRARCAIXA"),
        QStringLiteral("INCLUIRCAIXA"),
    };
    return colunas;
}

namespace {

bool consulta_direito(const QString& chave) {
    const auto& e = g();
    db::Recordset rs = e.conexao.open(
        QStringLiteral("SELECT * FROM USUARIO WHERE USUARIO = ? COLLATE NOCASE"),
        {e.usuario_atual.trimmed()});
    bool tem = false;
    // The key is looked up among the columns the query returned (names
    // compared without regard to case); it never becomes part of the SQL.
    if (!rs.Eof()) {
        const int i = rs.fieldIndex(chave);
        if (i >= 0) {
            const QVariant v = rs.value(i);
            bool numero = false;
            tem = !v.isNull() && v.toLongLong(&numero) == -1 && numero;
        }
    }
    rs.Close();
    return tem;
}

} // namespace

bool tem_permissao(const QString& chave) {
    if (g().usuario_atual.toUpper() == QLatin1String("SUPERVISOR")) return true;
    bool tem = false;
    try {
        tem = consulta_direito(chave);
    } catch (...) {
        tem = false;
    }
    if (!tem)
        ui::MsgBox(QStringLiteral("Usuário sem permissão."), ui::vbOKOnly | ui::vbExclamation,
                   g().titulo_sistema);
    return tem;
}

} // namespace orv::core
