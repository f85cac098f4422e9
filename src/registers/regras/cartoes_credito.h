#pragma once
// Owner of `CARTOES_CREDITO`: one row per credit card, with the name of its
// cash account (not the account's key), days, discount, bonus days and the
// audit stamp of the last save. A new card is refused when its name is
// already registered; a changed card is not compared with the others.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

namespace orv::registers {

struct CartaoCredito {
    QString cartao;                  // `CARTAO_CREDITO`; required for a new card
    QString caixa;                   // `caixa`; required for a new card
    std::optional<int> ndias;        // `NDIAS`; nullopt stores Null
    std::optional<double> desconto;  // `DESCONTO`; nullopt stores Null
    double dias_bonus = 0;           // `DIAS_BONUS`
    // The audit stamp: the user, the login date and the time of the save.
    QString usuario;
    QDate data_usu;
    QTime hora_usu;
};

// What stopped a new card.
enum class ResultadoCartao { Gravado, FaltaCartao, FaltaCaixa, Duplicado };

// Adds a card in one transaction. An empty name or cash account (blanks
// count as typed) or a name already registered write nothing and answer
// why. Throws db::Error when the write is refused.
ResultadoCartao inclui_cartao(db::Connection& c, const CartaoCredito& k);
// Changes the card the form read as `lida` and showed as `mostrado` (no
// check): only what changed is written, with the audit stamp (altera_linha,
// whose errors it throws too).
void altera_cartao(db::Connection& c, db::LinhaLida& lida, const CartaoCredito& mostrado, const CartaoCredito& k);
void exclui_cartao(db::Connection& c, qint64 id);

// The names of the cash accounts (`caixa` of table `caixa`) that are neither
// Null nor empty, each once, in order: the card's account list.
QStringList caixas_para_cartao(const db::Connection& c);

} // namespace orv::registers
