#pragma once
// Owner of `LISTA`: the bills of materials. Each row is one component of a
// composite product: a product (Tipo "PRODUTO", `SIMPLES` a product's
// CODIGO) or a service (Tipo "SERVIÇO", `SIMPLES` a service's CD_SERVICO),
// with its quantity in one unit of the composite. calcula_custo prices the
// rows and gives each its share of the composite's cost.
//
// Every function takes the connection first, throws db::Error on a database
// failure and shows nothing.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include "platform/db/connection.h"

namespace orv::db {
struct LinhaLida;
}

namespace orv::registers {

inline constexpr const char* kTipoProduto = "PRODUTO";
inline constexpr const char* kTipoServico = "SERVIÇO";

struct ItemLista {
    QString composto;             // the composite's CODIGO
    QString descricao_composto;   // its description when the row is written
    QString simples;              // the component's code
    QString descricao_simples;
    double qtde = 0;              // never 0
    QString tipo = QString::fromUtf8(kTipoProduto);
};

// The audit stamp of a row's save: the logged-in user, the login date and
// the time of day.
struct CarimboLista {
    QString usuario;
    QDate data;
    QTime hora;
};

// Adds a row in one transaction, with the stamp (Null when empty), and
// answers its ID_LISTA. Throws std::invalid_argument for a quantity of 0 and
// for a product component equal to its composite (compared without regard
// to case).
qint64 inclui_item_lista(db::Connection& c, const ItemLista& item, const CarimboLista& carimbo = {});
// Alters the row `lida` took up (the components list's row the entry panel
// was filled from) through the read-row save: of the columns of `item`
// (composite, component, descriptions, quantity, kind) only those that
// differ from `mostrado` (the panel as filled from the row) are written,
// with the stamp; what another workstation stored in the others stays. The
// cost columns stay until the next computation. In a savepoint on `c`.
// Same errors as above; throws db::CamposAlterados when another workstation
// changed, since the read, a column the panel changed too (nothing written;
// `lida` takes the stored values, so a second save writes `item`), and
// db::Error "O item da lista não existe mais." for a row deleted meanwhile.
void altera_item_lista(db::Connection& c, db::LinhaLida& lida, const ItemLista& mostrado, const ItemLista& item,
                       const CarimboLista& carimbo);
// Whether a row of key `id` is stored (an alteration refused may have met a
// row deleted on another workstation). Throws db::Error.
bool item_lista_existe(const db::Connection& c, qint64 id);
// Deletes the row `id`; a row already gone is no error.
void exclui_item_lista(db::Connection& c, qint64 id);

// The cost of a composite from its rows: C the sum of quantity x unit cost,
// P the sum of quantity x first price.
struct CustoComposto {
    double custo = 0;
    double preco = 0;
};

// Prices the rows of `composto` in one transaction. A product row takes
// CUSTO and PRECO1 of the product whose CODIGO is its SIMPLES, a service row
// `custo` and VALOR of the service whose CD_SERVICO is its SIMPLES (Null as
// 0); the row gets CUSTO_UNITARIO = quantity x unit cost and CUSTO_TOTAL =
// unit cost. A row whose component is found nowhere, or whose SIMPLES is
// empty, keeps its cost columns and adds nothing. Then every row's
// PERC_CUSTO becomes CUSTO_UNITARIO x 100 / C when C is above 0, else 0.
// Answers nullopt, writing nothing, when the composite has no rows.
std::optional<CustoComposto> calcula_custo(db::Connection& c, const QString& composto);

// The list query of one composite's rows (its bound value: the code).
QString consulta_lista();

} // namespace orv::registers
