/*
 * Keeps the credit card table through the shared register writes, which get the table, the column
 * list and a value list built here. cartoes_colunas and cartoes_valores must agree position by
 * position, since both adding and altering pair them that way. Altering also splits the two lists
 * at the same point, to keep the audit stamp apart from the card's fields.
 */
#include "registers/regras/cartoes_credito.h"
#include "registers/regras/cadastro_tabela_grava.h"
#include "registers/regras/chaves.h"

namespace orv::registers {

namespace {

const TabelaCadastro& cartoes_tabela() {
    static const TabelaCadastro t{QStringLiteral("CARTOES_CREDITO"), QStringLiteral("cod_cartao")};
    return t;
}

const QStringList& cartoes_colunas() {
    static const QStringList c = {QStringLiteral("CARTAO_CREDITO"), QStringLiteral("caixa"), QStringLiteral("NDIAS"),
                                  QStringLiteral("DESCONTO"),       QStringLiteral("DIAS_BONUS"),
                                  QStringLiteral("Usuario"),        QStringLiteral("Data_Usu"),
                                  QStringLiteral("hora_usu")};
    return c;
}

// Gives the values in the order of cartoes_colunas. Unset optionals and invalid dates or times
// become an empty QVariant; the time goes as text, so five past nine is "09:05:00".
db::Params cartoes_valores(const CartaoCredito& k) {
    return {k.cartao,
            k.caixa,
            k.ndias ? QVariant(*k.ndias) : QVariant(),
            k.desconto ? QVariant(*k.desconto) : QVariant(),
            k.dias_bonus,
            k.usuario,
            k.data_usu.isValid() ? QVariant(k.data_usu) : QVariant(),
            k.hora_usu.isValid() ? QVariant(k.hora_usu.toString(QStringLiteral("HH:mm:ss"))) : QVariant()};
}

} // namespace

ResultadoCartao inclui_cartao(db::Connection& c, const CartaoCredito& k) {
    if (k.cartao.isEmpty()) return ResultadoCartao::FaltaCartao;
    if (k.caixa.isEmpty()) return ResultadoCartao::FaltaCaixa;
    const auto id = inclui_linha(registers::chave_cadastros_simples,
                                 c, cartoes_tabela(), cartoes_colunas(), cartoes_valores(k),
                                 {QStringLiteral("CARTAO_CREDITO")}, {k.cartao});
    return id ? ResultadoCartao::Gravado : ResultadoCartao::Duplicado;
}

void altera_cartao(db::Connection& c, db::LinhaLida& lida, const CartaoCredito& mostrado, const CartaoCredito& k) {
    // The last three columns are the audit stamp.
    const QStringList& cols = cartoes_colunas();
    const db::Params novos = cartoes_valores(k);
    // With eight columns the cut falls at 5: positions 0 to 4 are compared as shown and new, 5 to
    // 7 go as the stamp. A column added after hora_usu would shift the cut.
    altera_linha(registers::chave_cadastros_simples,
                 c, lida, cols.mid(0, cols.size() - 3), cartoes_valores(mostrado).mid(0, cols.size() - 3),
                 novos.mid(0, cols.size() - 3), cols.mid(cols.size() - 3), novos.mid(cols.size() - 3));
}

void exclui_cartao(db::Connection& c, qint64 id) { exclui_linha(registers::chave_cadastros_simples,
                                                                c, cartoes_tabela(), id); }

QStringList caixas_para_cartao(const db::Connection& c) {
    return valores_distintos(c, QStringLiteral("caixa"), QStringLiteral("caixa"));
}

} // namespace orv::registers
