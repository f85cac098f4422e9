#pragma once
// Owner of `cartoes`, the payment cards: the card's name (every reader looks
// a card up by it), its kind "Débito" or "Crédito", the name of the cash
// account that receives its receivables, days, the discount in percent and
// the bonus days, with the audit stamp of the last save. Card names are
// unique: a new card, and a card altered to another card's name, are
// refused ("Este Cartão já foi cadastrado!").
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

namespace orv::finance {

struct Cartao {
    QString cartao;            // cartao
    QString tipo;              // "Débito" or "Crédito"
    QString caixa;             // the cash account's name; required for a new card
    double ndias = 0;          // NDIAS
    double desconto = 0;       // DESCONTO, percent
    double dias_bonus = 0;     // DIAS_BONUS
    QString usuario;           // the audit stamp: user, login date, time
    QDate data_usu;
    QTime hora_usu;
};

enum class GravacaoCartao { Gravado, FaltaCaixa, Duplicado };

// Adds a card in one transaction: an empty cash account answers FaltaCaixa
// and a name already registered (letter case ignored, checked inside the
// transaction) Duplicado, writing nothing. `id`, when given, receives the
// new key. Throws db::Error.
GravacaoCartao inclui_cartao(db::Connection& c, const Cartao& k, qint64* id = nullptr);
// Changes the card the form read as `lida` and showed as `mostrado` in one
// transaction; another card's name answers Duplicado and writes nothing
// (the cash account may be left empty). Only what changed is written, with
// the audit stamp (registers::altera_linha, whose errors it throws too:
// db::CamposAlterados, db::Error also when the card is gone).
GravacaoCartao altera_cartao(db::Connection& c, db::LinhaLida& lida, const Cartao& mostrado, const Cartao& k);
void exclui_cartao(db::Connection& c, qint64 id);

// The payment cards' names, non-empty, ascending (the installment grid's
// card list).
QStringList nomes_cartoes(const db::Connection& c);
// The names of the cards of kind `tipo` ("Débito" or "Crédito", compared as
// the column compares text), ascending (the counter sales' card lists); a
// card of any other kind is in neither list.
QStringList nomes_cartoes_tipo(const db::Connection& c, const QString& tipo);

// What a card receivable takes of its card: the discount, the cash
// account's name and whether it is a credit card; nullopt for an empty or
// unknown name.
struct DadosCartao {
    double desconto = 0;
    QString caixa;
    bool credito = false;   // tipo "Crédito"
};
std::optional<DadosCartao> le_cartao(const db::Connection& c, const QString& nome);

} // namespace orv::finance
