// A source of a library of windows (compiled as one: ORVALTA_JANELAS), each
// road of writing chosen by one definition. Without any it compiles: the
// read face is there. With one it must not compile.
#include "platform/db/connection.h"
#include "platform/db/insere.h"
#include "platform/db/linha.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#ifdef VIA_INCLUI_ESCRITA
#include "platform/db/escrita.h"
#endif
#include "registers/regras/cadastro_tabela.h"
#ifdef VIA_CADASTRO_SIMPLES
#include "registers/regras/cadastro_tabela_grava.h"
#endif
#ifdef VIA_CHAVE_DO_DONO
#include "finance/regras/chaves.h"
#endif
#ifdef VIA_ESCRITA_DE_TESTE
#include "support/escrita_de_teste.h"
#endif
#include "platform/db/donos.h"

namespace orv::janela {

QVariant le(db::Connection& c) { return c.scalar(QStringLiteral("SELECT 1")); }

// The connection is const here, so looking for an existing row must stay possible without a
// connection that can be changed.
bool le_cadastro(const db::Connection& c) {
    return registers::existe_linha(c, {QStringLiteral("vendedor"), QStringLiteral("cod_vendedor")},
                                   {QStringLiteral("Vendedor")}, {QStringLiteral("x")});
}

// The first definition that matches picks the branch, so define one at a time. VIA_INCLUI_ESCRITA,
// VIA_CHAVE_DO_DONO and VIA_ESCRITA_DE_TESTE have no branch: they only add an include above, and
// the header itself must stop the compilation.
void grava(db::Connection& c) {
#if defined(VIA_EXECUTE)
    c.execute(QStringLiteral("UPDATE receber SET OBS = 'x'"));
#elif defined(VIA_SCRIPT)
    c.executeScript(QStringLiteral("UPDATE receber SET OBS = 'x';"));
#elif defined(VIA_TRANSACAO)
    db::Transaction t(c);
#elif defined(VIA_COMMIT)
    c.commit();
#elif defined(VIA_RECORDSET)
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM receber"));
    // Opening a recordset also serves reading, so Update is the writing step in this branch.
    rs.Update();
#elif defined(VIA_INSERE)
    db::insere_linha(c, QStringLiteral("receber"), {{QStringLiteral("OBS"), QStringLiteral("x")}});
#elif defined(VIA_ATUALIZA)
    db::atualizaLinha(c, QStringLiteral("receber"), {QStringLiteral("OBS")}, {1}, QStringLiteral("id_receber"), 1);
#elif defined(VIA_LINHA_LIDA)
    db::LinhaLida l;
    // The empty row and lists are enough, because only the compilation counts and nothing here
    // needs to run.
    db::grava_ou_recusa(c, l, {}, {});
#elif defined(VIA_CADASTRO_SIMPLES)
    registers::inclui_linha(c, {QStringLiteral("vendedor"), QStringLiteral("cod_vendedor")}, {QStringLiteral("Vendedor")}, {QStringLiteral("x")});
#elif defined(VIA_EXECUTE_COM_CHAVE)
    // Naming a key, even the "nenhuma" one, must not open the road that the plain execute is
    // denied.
    c.execute(db::Chave::nenhuma(), QStringLiteral("UPDATE receber SET OBS = 'x'"));
#elif defined(VIA_HANDLE)
    (void)c.handle();
#else
    (void)c;
#endif
}

} // namespace orv::janela
