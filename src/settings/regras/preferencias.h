#pragma once
// The company's settings row `preferencia`, without a window: the row save
// shared by the three groups of the preferences window, the posting defaults
// and their resolution to keys for the windows that generate accounts, the
// document counters, and the lookups the preferences window needs.
//
// The row: every save edits the first row (lowest id_preferencia) and adds a
// row only when the table is empty; a save writes only its own group's
// columns. Column names are the constants of this file, never user text.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

namespace orv::settings {

// ------------------------------------------------------------------ the row

// The id of the first row, or nullopt when the table is empty.
std::optional<qint64> id_linha(const db::Connection& c);

// Column and value pairs of one group; columns are this file's constants.
using Valores = QList<QPair<QString, QVariant>>;

// Row save of the preferences window: in one transaction (a savepoint
// inside the caller's), edits the first row or adds a row holding `valores`
// when the table is empty. Answers the row's id. Throws db::Error on a
// refused write. `lida` is the row as the window read it: when it is still
// the first row, only the values that differ from `mostrados` (the window's
// values then) are written, compared as db::grava_linha_lida says, and
// db::CamposAlterados is thrown when another workstation changed, since the
// read, a column the window changed too (nothing written; `lida` takes their
// stored values, so the same save again writes them). A read of an empty
// table (or of a row gone since) writes every value given.
qint64 grava_linha(db::Connection& c, const Valores& valores, db::LinhaLida& lida, const Valores& mostrados);

// A data folder's setup, with no window's read (the demonstration store, a
// test's fixture): the same transaction, every value given written over
// what the first row holds, the row added when the table is empty.
qint64 inicia_linha(db::Connection& c, const Valores& valores);

// ---------------------------------------------------------- posting defaults

enum class TipoConta { Receber, Pagar };

// The five names of one kind of generated account.
struct PadroesLancamento {
    QString caixa;         // `Caixa` of caixa
    QString categoria;     // `Categoria` of categoria
    QString subcategoria;  // `SubCategoria` of categoria
    QString origem;        // `Codigo` of a company marked as origin
    QString documento;     // `documento` of documento
    // The generated account's company (`Codigo` of companhia): not stored in
    // the row; resolved only when set.
    std::optional<QString> companhia;
};

// The defaults stored in the row (CAIXAR... or CAIXAP...); Null and a missing
// row give empty texts.
PadroesLancamento le_padroes(const db::Connection& c, TipoConta tipo);

// What the preferences window read: the row as stored, and its groups as
// the window showed them (read back from its fields). A save of a group
// compares with it (grava_linha) and, once written, holds the group as saved.
struct Gerais;
struct DadosEmpresa;
struct LeituraPreferencias;

// "Sair" of the preferences window: of the ten names, those changed since
// `lida` (see grava_linha); `lida` then holds them as saved.
void grava_padroes(db::Connection& c, const PadroesLancamento& receber, const PadroesLancamento& pagar,
                   LeituraPreferencias& lida);
// A data folder's setup (inicia_linha): the ten names, each written unchanged.
void inicia_padroes(db::Connection& c, const PadroesLancamento& receber, const PadroesLancamento& pagar);

// Which name stopped a resolution.
enum class ItemLancamento { Nenhum, Caixa, Origem, Categoria, Documento, Companhia };

struct ChavesLancamento {
    qint64 cod_caixa = 0;      // Cod_Caixa
    qint64 cod_origem = 0;     // Cod_Comp of the origin
    qint64 cod_categ = 0;      // Cod_Categ of the category and subcategory pair
    qint64 cod_documento = 0;  // Cod_Documento
    qint64 cod_comp = 0;       // Cod_Comp of the company, when it was asked for
};

struct ResolucaoLancamento {
    bool ok = false;
    ItemLancamento falta = ItemLancamento::Nenhum;  // the first name that failed
    bool vazio = false;        // it was empty (not set in the preferences)
    QString nome;              // the name that failed, as given
    QString mensagem;          // names it: "Caixa X não cadastrado!", "O Caixa deve ser informado!"
    ChavesLancamento chaves;
};

// Resolves the names to their keys, in the order cash account, company
// (when set), origin, category with subcategory, document type, and stops at the first name that
// is empty or not registered. Names compare as the database compares text
// (case ignored for every letter, accents kept: "balcão" finds "Balcão",
// "Balcao" does not); a subcategory left empty matches a
// category row whose subcategory is empty or Null. With `exige_documento`
// false, an empty document name is accepted and leaves cod_documento 0.
ResolucaoLancamento resolve_padroes(const db::Connection& c, const PadroesLancamento& nomes,
                                    bool exige_documento = true);

// ------------------------------------------------------------- counters

// The document counters of the row. Venda, Compra, Orcamento, Balcao and
// Abertura hold the last number issued; Nota holds the next invoice number.
enum class Contador { Venda = 0, Compra, Orcamento, Balcao, Abertura, Nota };
inline constexpr int kNumContadores = 6;
using ValoresContadores = std::array<qint64, kNumContadores>;

QString coluna(Contador c);
// The caption of its field in the preferences window ("Pedido Venda", ...).
QString rotulo(Contador c);

// The stored value (0 for Null or a missing row).
qint64 le_contador(const db::Connection& c, Contador ct);
ValoresContadores le_contadores(const db::Connection& c);

// Reserves the next number of a last-number counter: in one transaction
// (a savepoint inside the caller's) raises the counter by one with a relative
// update and reads it back. A missing row is created first. Throws
// std::invalid_argument for Contador::Nota.
qint64 reserva_numero(db::Connection& c, Contador ct);

// Gives an abandoned number back: lowers the counter by one only while it
// still equals `numero` (nobody took a later number meanwhile). Answers
// whether it was given back.
bool devolve_numero(db::Connection& c, Contador ct, qint64 numero);

// After invoice `usado` was issued: NOTA becomes usado + 1 unless it is
// already higher (another workstation issued a later one). A missing row is
// created holding NOTA only.
void avanca_nota(db::Connection& c, qint64 usado);

// Raises counter `ct` to `ao_menos` unless it already holds more (compared
// as numbers), in one transaction (a savepoint inside the caller's); a
// missing row is created holding that counter only.
void eleva_contador(db::Connection& c, Contador ct, qint64 ao_menos);

// A counter the preferences window could not write because its stored value
// changed after the window read it.
struct ConflitoContador {
    Contador contador;
    qint64 lido = 0;     // the value the window read
    qint64 atual = 0;    // the value stored now
};

// ----------------------------------------------- general panel and data panel

// The numbering, modes and switches group.
struct Gerais {
    QString crt_emitente;
    qint64 n_produtos = 0;
    ValoresContadores contadores{};
    std::optional<double> ocorrencia;   // written only when set
    bool expresso = false;              // TIPO_BALCAO "Expresso", else "Detalhado"
    bool bematech = false;
    QString frase_bematech;
    bool desconto = false;
    bool gerarconta = false;
};

// Saves the group in one transaction. Each counter is written only when its
// new value differs from `lidos` (the value shown when the window read the
// row), and only while the stored value still equals it (compare-and-set):
// when any counter changed meanwhile, nothing of the group is written and
// the conflicts are answered. An empty answer means saved. The other
// columns as grava_linha says, compared with `lida`, which then holds the
// group as saved.
std::vector<ConflitoContador> grava_gerais(db::Connection& c, const Gerais& g, const ValoresContadores& lidos,
                                           LeituraPreferencias& lida);
// A data folder's setup: the counters as grava_gerais writes them, the other
// columns written unchanged (inicia_linha).
std::vector<ConflitoContador> inicia_gerais(db::Connection& c, const Gerais& g, const ValoresContadores& lidos);

// The company and NF-e data group, as typed.
struct DadosEmpresa {
    QString razao, fantasia, cnpj, inscricao_estadual, endereco, numero, complemento, bairro,
        cidade, estado, cep, fone, codigo_uf, numero_municipio, ambiente;
    double pis = 0, cofins = 0, credito_icms = 0;
    QString caminho_monitor;
};
// Saves the group: texts trimmed except BAIRRO and the monitor path, RAZAO
// cut to 50 characters after trimming; only what changed since `lida` (see
// grava_linha), which then holds the group as saved.
void grava_dados_empresa(db::Connection& c, const DadosEmpresa& d, LeituraPreferencias& lida);
// A data folder's setup: the group as grava_dados_empresa trims it, every
// value written (inicia_linha).
void inicia_dados_empresa(db::Connection& c, const DadosEmpresa& d);

struct LeituraPreferencias {
    db::LinhaLida linha;   // empty when the table had no row
    PadroesLancamento receber, pagar;
    Gerais gerais;
    DadosEmpresa empresa;
};
// The row for the preferences window: nullopt when the table is empty.
std::optional<db::LinhaLida> le_linha_preferencias(const db::Connection& c);

// ------------------------------------------------------------- the reader

// The whole row as every reader sees it: the first row (lowest
// id_preferencia), the one every save edits. Null reads as an empty text, 0
// or false; yes/no columns are true only for -1 (db::sim).
struct Preferencias {
    std::optional<qint64> id;            // nullopt: the table is empty (every value as for Null)
    PadroesLancamento receber, pagar;    // CAIXAR..., CAIXAP...
    QString crt_emitente;
    qint64 n_produtos = 0;
    ValoresContadores contadores{};
    qint64 ocorrencia = 0;
    QString tipo_balcao;                 // TIPO_BALCAO as stored
    bool bematech = false;               // BEMATECh: the fiscal printer is in use
    QString frase_bematech;
    bool desconto = false;
    bool gerarconta = false;
    DadosEmpresa empresa;                // as stored, caminho_monitor included
};

// Reads the row in one query. Throws db::Error.
Preferencias le_preferencias(const db::Connection& c);

// Whether the four receivable defaults that generated receivables need
// (origin, category, subcategory, cash account) are all filled.
bool padroes_receber_completos(const Preferencias& p);

// ------------------------------------------------------------------ lookups

// The names one posting-default box offers: cash accounts; categories and
// subcategories of receivables (tipo not 'P') or of payables (tipo not 'R');
// document types (small registers, read whole; the origin companies, a
// register that grows, the window reads by prefix). Distinct, in order,
// Null as an empty text. Throws db::Error.
enum class ListaPadrao {
    Caixas, CategoriasReceber, CategoriasPagar, SubcategoriasReceber, SubcategoriasPagar, Documentos
};
QStringList lista_padrao(const db::Connection& c, ListaPadrao lista);

// The distinct subcategories of `categoria` (matched as typed), in the order
// read; Null as an empty text. An empty category gives an empty list.
QStringList subcategorias_de(const db::Connection& c, const QString& categoria);

// The NF-e monitor program must be an existing executable file.
bool monitor_valido(const QString& caminho);

} // namespace orv::settings
