#pragma once
// The import of an older database of this system: the chosen Jet file is
// copied into a temporary SQLite database (platform/db/jet.h), and the run
// reads that copy table by table and appends to `contas.db` through the
// owners of the target tables, all in ONE transaction: a failure anywhere
// changes nothing, so a retry cannot append twice.
//
// The field maps are pure functions of one source row (columns matched
// without regard to case; a column the source table lacks raises
// db::Error); the writes go through the owners.
#include <QDate>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include "finance/regras/caixas.h"
#include "platform/db/insere.h"
#include "finance/regras/categorias.h"
#include "finance/regras/pagar.h"
#include "finance/regras/receber.h"
#include "registers/regras/companhias.h"
#include "registers/regras/familias.h"
#include "registers/regras/lista.h"
#include "registers/regras/produtos.h"
#include "registers/regras/transp.h"
#include "registers/regras/vendedor.h"
#include "settings/regras/preferencias.h"

namespace orv::db {
class Connection;
class Recordset;
}

namespace orv::dataexchange {

// ------------------------------------------------------------ field maps

// Step 1: a row of the source's `companhias`. The name falls back to the
// code when Null or empty; `pessoa` "1" for `tipo` F/f, else "2"; each role
// is set when its marker in upper case is exactly its letter (C, F, O).
registers::Companhia companhia_de(const db::Recordset& origem);

// Step 2: a row of `categoria`. The subcategory repeats the category when
// `NOME` is Null or empty; the description is `NOME`, a null QString for
// Null; `TIPO` "P" or "R" exactly, else "A".
finance::Categoria categoria_de(const db::Recordset& origem);

// Step 3: a row of `inicaixa`. The name cut to 20 characters; description
// and branch with every apostrophe replaced by a blank (Null: empty); the
// account number and the balance as they are (Null stays empty).
finance::CaixaAntiga caixa_de(const db::Recordset& origem);

// Steps 4 and 5: a row of the source's `pagar` (payment date `PAGAMENTO`)
// or `RECEBER` (receipt date `RECEBIMENTO`), names not yet resolved; a
// receivable without a due date is not written, though the companies it
// names are registered. The
// category, subcategory, document, company, origin and observation have
// every apostrophe replaced by a blank; the cash account is cut to 20
// characters; dates are the date part of the copy's text; an empty amount
// or document number stays empty (nullopt).
struct ContaImportada {
    QString categoria, subcategoria, documento, companhia, origem, caixa, obs;
    std::optional<QString> ndoc;
    QDate vencimento, emissao, quitacao;
    bool sem_vencimento = false;   // `VENCIMENTO` Null or the empty text
    std::optional<double> valor;
    std::optional<int> status;   // Cod_Status; nullopt for a word not in the table
};
ContaImportada conta_de(const db::Recordset& origem, settings::TipoConta tipo);

// The state of `Status_Contas` a status word of the older database stands
// for; compared exactly (letter case and accents count); nullopt otherwise.
std::optional<int> status_importado(const QString& palavra, settings::TipoConta tipo);

// The key of the company of code `codigo` ("Nulo" for an empty one),
// registering it (code and name the same, legal entity, customer, supplier
// and origin) when missing.
qint64 companhia_importada(db::Connection& c, const QString& codigo, const registers::CarimboCompanhia& carimbo);

// Step 6: a row of `FAMILIA` (the pair `FAMILIA`, `SUBFAM`).
registers::Familia familia_de(const db::Recordset& origem);

// Step 7: a row of `produto` with its stock counters from `saldo`, the rows
// of the source's `saldo` of its code (the first one counts; none: the
// counters stay 0). Composite when `NIVEL` in upper case is "COMPOSTO";
// the average cost is the cost.
registers::Produto produto_de(const db::Recordset& origem, const db::Recordset& saldo);

// Step 8: a row of `LISTA` (composite `CODIGOP`, component `CODIGO`), the
// quantity rounded to five decimals; the descriptions are looked up apart.
registers::ItemLista item_lista_de(const db::Recordset& origem);

// Steps 9 and 10: a row of `VENDEDOR` (an empty commission is 0) and of `TRANSP`.
registers::Vendedor vendedor_de(const db::Recordset& origem);
registers::Transportadora transportadora_de(const db::Recordset& origem);

// Steps 11 and 12: a line of `compra` (with `produto`, the older
// database's product of its code, for the family) or of `venda`
// (`produto` nullptr), as the columns of `COMPRA` or `VENDA` it fills: the
// texts without the blanks at their ends,
// always pending, the delivery date only when it reads as a date, the date
// Null as the login date, the taxes' amounts and the audit stamp.
struct ContextoImportacao;
db::Colunas pedido_de(const db::Recordset& origem, const db::Recordset* produto, const ContextoImportacao& ctx);

// Step 13: a pending line of `orcamento` as the columns of `ORCAMENTO` it
// fills, with the family and subfamily of `produto` (the older database's
// product of its code; none: not written), the taxes' amounts and the
// audit stamp.
struct ContextoImportacao;
db::Colunas orcamento_de(const db::Recordset& origem, const db::Recordset& produto, const ContextoImportacao& ctx);

// Step 14: a row of `movimento` as the columns of `MOVIMENTO` it fills:
// texts trimmed (Null: empty; `NOTA` Null: "0"), numbers Null as 0, the
// date Null as the login date, the taxes' amounts computed, the
// installment dates and amounts only when they read as a date or number,
// and the audit stamp.
struct ContextoImportacao;
QList<QPair<QString, QVariant>> movimento_de(const db::Recordset& origem, const ContextoImportacao& ctx);

// ------------------------------------------------------------ key resolution

// The keys the category pair, document type and cash account of an
// imported payable or receivable resolve to: the registered row of that
// name; a name not registered never stops the import. A category not found
// takes the last category found in the run (the payables' step hands it on
// to the receivables'), 1 while none has been; a document type 1; a cash
// account 1 for a payable, 31 for a receivable. One resolver serves the
// whole run.
class ResolvedorChaves {
public:
    explicit ResolvedorChaves(const db::Connection& c) : m_c(c) {}
    qint64 categoria(const QString& categoria, const QString& subcategoria);
    qint64 documento(const QString& nome);
    qint64 caixa(const QString& nome, settings::TipoConta tipo);

private:
    const db::Connection& m_c;
    qint64 m_categoria = 0;   // the last category found in the run
};

// ------------------------------------------------------------ the run

// What the window shows after each row: the step (1 to 14), its progress
// (0 to 100, summed row by row as 100 / rows) and the window caption.
struct Progresso {
    int passo = 0;
    double percentual = 0;
    QString legenda;      // empty: the caption stays as it is
    bool fim = false;     // the step has ended (its bar goes to 100)
};

// "Importacao " + the whole part of `percentual` + `fixo` + `valor`.
QString legenda_importacao(double percentual, const QString& fixo, const QString& valor);

struct ContextoImportacao {
    QString usuario;      // the logged-in user
    QDate data_hoje;      // the login date
    std::function<void(const Progresso&)> progresso;   // may be empty
};

// Runs the import of the SQLite copy `copia` (as copia_jet_para_sqlite
// makes it) into `contas`, in one transaction: every step appends through
// the owner of its table. Throws db::Error, std::invalid_argument or
// std::runtime_error on the first failure, and then nothing has changed in
// `contas`.
void importa_banco_antigo(db::Connection& contas, const db::Connection& copia, const ContextoImportacao& ctx);

// Copies the Jet file `arquivo` into a temporary SQLite database and runs
// the import of it; the temporary copy is removed afterwards. Throws as
// importa_banco_antigo, and std::runtime_error for an unreadable file.
void importa_arquivo_mdb(db::Connection& contas, const QString& arquivo, const ContextoImportacao& ctx);

// ------------------------------------------------------------ source chooser

// The Jet files ("*.mdb", the ending matched without regard to case) of
// folder `pasta`, by name.
QStringList arquivos_mdb(const QString& pasta);

// The path a double click on `arquivo` in the file list writes: the folder,
// a separator unless the folder already ends in one, and the name; empty
// when the folder is empty.
QString caminho_origem(const QString& pasta, const QString& arquivo);

// The run's failure message: "Erro no banco de dados, número:" followed by
// the error number (0 for a failure that is not the database's), " >  ",
// the description and ".".
QString mensagem_falha(const std::exception& e);

} // namespace orv::dataexchange
