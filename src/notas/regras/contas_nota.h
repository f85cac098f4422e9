#pragma once
// The invoice's accounts and look-ups, shared by the sale, purchase and
// stock-movement invoices: the natures and CFOPs of the register, the
// receivables or payables generated from the installment slots, and the
// checks of the invoice fields. No window, no message: the window asks
// the questions and shows the answers.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include "platform/db/connection.h"

namespace orv::settings {
struct PadroesLancamento;
}

namespace orv::notas {

// ---------------------------------------------------------- look-ups

// The parallel lists of natures and CFOPs of the register (rows with a
// CFOP, by nature; Null as an empty item).
struct NaturezasNota {
    QStringList naturezas, cfops;
};
NaturezasNota naturezas_nota(const db::Connection& c);
// The CFOP of the first register row of nature `natureza` (Null: empty);
// nullopt when there is none. And the other way round.
std::optional<QString> cfop_natureza_nota(const db::Connection& c, const QString& natureza);
std::optional<QString> natureza_cfop_nota(const db::Connection& c, const QString& cfop);

// ------------------------------------------------------- receivables

// The sum of `Valor` of every receivable of order `pedido` (trimmed; Null
// as 0).
double soma_receber_pedido(const db::Connection& c, const QString& pedido);

enum class SituacaoContasNota {
    Pronto, SemPadroes, CaixaNaoCadastrado, CompanhiaNaoCadastrada, OrigemNaoCadastrada,
    CategoriaNaoCadastrada, DocumentoNaoCadastrado
};
struct ChavesContasNota {
    qint64 cod_caixa = 0, cod_comp = 0, cod_origem = 0, cod_categ = 0, cod_documento = 0;
};
struct PreparoContasNota {
    SituacaoContasNota situacao = SituacaoContasNota::Pronto;
    ChavesContasNota chaves;
};
// Reads the receivable posting defaults of the preferences (all four of
// cash account, category, subcategory and document needed) and resolves the
// keys in order: cash account, customer `cliente`, origin `origem` (when no
// company bears it, the origin of the receivable defaults, ORIGEMR),
// category with subcategory, document type. Writes nothing.
PreparoContasNota prepara_contas_nota(const db::Connection& c, const QString& cliente, const QString& origem);
// The message of a key that was not found (empty for Pronto and SemPadroes,
// whose message each window words itself).
QString mensagem_contas_nota(SituacaoContasNota s);
// The same for the posting defaults `p` (the receivable or the payable
// ones): an origin no company bears falls back to `p.origem`.
PreparoContasNota prepara_contas_padroes(const db::Connection& c, const settings::PadroesLancamento& p,
                                         const QString& companhia, const QString& origem);

// The slots and the texts a posting needs.
struct ContasNota {
    QString pedido;                     // trimmed here
    QString nota;                       // NDoc prefix and NOTAFISCAL
    double total_nota = 0;
    std::array<QString, 6> datas, valores;   // texts of the slot boxes
    QString vendedor;
    double comissao = 0;
    QString usuario;
    QDate data_hoje;
    QTime hora;
    // The amount in words of an amount text formatted "#,###.00".
    std::function<QString(const QString&)> extenso;
    // How many accounts of the order the person was told of before posting
    // (finance::contas_pedido); unset: not checked.
    std::optional<qsizetype> contas_vistas;
};

// The refusal when the order's accounts changed (another workstation
// posted them) between the question and the posting.
QString mensagem_contas_alteradas(bool receber);
// Appends one open receivable per slot whose date text is a valid date
// (NDoc: nota + "- A".."- F"; NOTAFISCAL and TOTALNOTA from slot 2 on) and
// answers the number written. When the order's receivables are no longer
// the `contas_vistas` the person was told of, nothing is posted and
// std::invalid_argument (mensagem_contas_alteradas) is thrown. Runs inside the caller's transaction when
// there is one (a savepoint of its own otherwise all or nothing). A dated
// slot whose amount is not a number throws std::invalid_argument; db::Error
// otherwise.
int grava_contas_nota(db::Connection& c, const ChavesContasNota& k, const ContasNota& d);

// The slots a posting writes: those whose date text is a complete valid
// date, with their index (0 for A) and amount. A dated slot whose amount is
// not a number throws std::invalid_argument.
struct ParcelaContaNota {
    int indice = 0;
    QDate vencimento;
    double valor = 0;
    QString ndoc;                       // nota + "- A".."- F"
    QString extenso;                    // the amount in words, cut to 149 characters
};
QList<ParcelaContaNota> parcelas_contas_nota(const ContasNota& d);

// Runs `inclui` on every slot of parcelas_contas_nota(d) inside one
// transaction (a savepoint of its own inside the caller's) and answers how
// many: all the slots' accounts or none.
// `receber`: the order's receivables (else its payables) are the accounts
// `d.contas_vistas` counts: checked inside the transaction first.
int grava_parcelas_contas_nota(db::Connection& c, const ContasNota& d, bool receber,
                               const std::function<void(const ParcelaContaNota&)>& inclui);

// The account of slot `p` as a generated receivable or payable
// (finance::ReceberGerado, finance::PagarGerado): the resolved keys, due
// date, issue date, amount, words, NDoc, order and stamp; NOTAFISCAL and
// TOTALNOTA only when `com_nota`.
template <class Gerada>
Gerada conta_parcela_nota(const ChavesContasNota& k, const ContasNota& d, const ParcelaContaNota& p, bool com_nota) {
    Gerada r;
    r.vencimento = p.vencimento;
    r.emissao = d.data_hoje;
    r.cod_comp = k.cod_comp;
    r.cod_caixa = k.cod_caixa;
    r.documento = k.cod_documento;
    r.cod_origem = k.cod_origem;
    r.cod_categ = k.cod_categ;
    r.valor = p.valor;
    r.ndoc = p.ndoc;
    r.pedido = d.pedido.trimmed();
    r.extenso = p.extenso;
    if (com_nota) {
        r.nota_fiscal = d.nota;
        r.total_nota = d.total_nota;
    }
    r.carimbo = {d.usuario, d.data_hoje, d.hora};
    return r;
}

// ------------------------------------------------------------ checks

// Whether a company has the code `codigo`.
bool cliente_nota_existe(const db::Connection& c, const QString& codigo);

} // namespace orv::notas
