/*
 * Carries movement lines, products and companies between the contas.db of two shops through an
 * intermediate SQLite file. The export empties and refills that file in one transaction; the
 * import writes to the receiver's contas.db in another, so a failure leaves the target as it was.
 * The column tables drive both directions: names and values come from the same array and so match
 * by position. Movement lines are only added, recognised by shop and origin id, while products and
 * companies are merged by code, the later audit date winning.
 */
#include "dataexchange/regras/transferencia_lojas.h"
#include <QDir>
#include <QStringList>
#include <QTime>
#include <QVariantList>
#include <stdexcept>
#include "platform/db/connection.h"
#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/db/escrita.h"
#include "registers/regras/companhias.h"
#include "registers/regras/produtos.h"
#include "stock/regras/movimento.h"
#include "stock_ledger/regras/linhas_movimento.h"
#include "dataexchange/regras/chaves.h"

namespace orv::dataexchange {

namespace transf_colunas {

// DataAuditoria and HoraAuditoria: the date and time of day of the audit
// stamp (the last save), which the merge compares.
enum class Tipo { Texto, Numero, Data, SimNao, DataAuditoria, HoraAuditoria };
// `nome` serves both to read the source row and to write the target row, so a column must have the
// same name in contas.db and in the transfer file. `tipo` decides only what replaces a missing or
// unreadable value; a value that is present is not converted.
struct Coluna {
    const char* nome;
    Tipo tipo;
};

// The columns that travel, in the order they are written.
constexpr Coluna kColunasMovimento[] = {
    {"status", Tipo::Texto}, {"PEDIDO", Tipo::Texto}, {"MOVIMENTO", Tipo::Texto}, {"LOJA", Tipo::Texto},
    {"FAMILIA", Tipo::Texto}, {"SUBFAMILIA", Tipo::Texto}, {"COMPANHIA", Tipo::Texto}, {"data", Tipo::Data},
    {"origem", Tipo::Texto}, {"NOTA", Tipo::Numero}, {"PRODUTO", Tipo::Texto}, {"DESCRICAO", Tipo::Texto},
    {"observacao", Tipo::Texto}, {"QTDE", Tipo::Numero}, {"preco", Tipo::Numero}, {"UNIDADE", Tipo::Texto},
    {"valor", Tipo::Numero}, {"ipi", Tipo::Numero}, {"ipi_valor", Tipo::Numero}, {"valor_c_ipi", Tipo::Numero},
    {"icms", Tipo::Numero}, {"icms_valor", Tipo::Numero}, {"pesol", Tipo::Numero}, {"totalnota", Tipo::Numero},
    {"Usuario", Tipo::Texto}, {"Data_Usu", Tipo::DataAuditoria}, {"Hora_Usu", Tipo::HoraAuditoria}, {"custo", Tipo::Numero},
    {"custo_total", Tipo::Numero}, {"ID_MOV_ORIGEM", Tipo::Texto},
};
// The product columns that travel between shops (the register's own list,
// registers/regras/produtos.cpp, reads and writes a product's row).
constexpr Coluna kColunasProdutoTransferencia[] = {
    {"CODIGO", Tipo::Texto}, {"DESCRICAO", Tipo::Texto}, {"CODIGOFABRICANTE", Tipo::Texto}, {"MARCA", Tipo::Texto},
    {"LOCALIZACAO", Tipo::Texto}, {"FAMILIA", Tipo::Texto}, {"SUBFAMILIA", Tipo::Texto}, {"FORNECEDOR", Tipo::Texto},
    {"PRECO1", Tipo::Numero}, {"PRECO2", Tipo::Numero}, {"PRECO3", Tipo::Numero}, {"COMISSAO1", Tipo::Numero},
    {"COMISSAO2", Tipo::Numero}, {"COMISSAO3", Tipo::Numero}, {"FATOR1", Tipo::Numero}, {"FATOR2", Tipo::Numero},
    {"FATOR3", Tipo::Numero}, {"CUSTOMEDIO", Tipo::Numero}, {"CUSTO", Tipo::Numero}, {"CLASSFISCAL", Tipo::Texto},
    {"CLASSTRIBUTARIA", Tipo::Texto}, {"ALIQUOTAICMS", Tipo::Numero}, {"ALIQUOTAIPI", Tipo::Numero}, {"UNIDADE", Tipo::Texto},
    {"VALORULTIMACOMPRA", Tipo::Numero}, {"VALORULTIMAVENDA", Tipo::Numero}, {"NUMPEDVENDA", Tipo::Texto}, {"QTDPEDVENDA", Tipo::Numero},
    {"NUMPEDCOMPRA", Tipo::Texto}, {"QTDPEDCOMPRA", Tipo::Numero}, {"SALDO", Tipo::Numero}, {"PESO_L", Tipo::Numero},
    {"PESO_B", Tipo::Numero}, {"DISPONIVEL", Tipo::Numero}, {"QTDEMINIMA", Tipo::Numero}, {"QTDESEGURANCA", Tipo::Numero},
    {"PENDENTE_VENDA", Tipo::Numero}, {"PENDENTE_compra", Tipo::Numero}, {"caminhoimagem", Tipo::Texto}, {"REDUCAOBASECALC", Tipo::SimNao},
    {"Usuario", Tipo::Texto}, {"Data_Usu", Tipo::DataAuditoria}, {"Hora_Usu", Tipo::HoraAuditoria}, {"DATAULTIMAVENDA", Tipo::Data},
    {"DATAULTIMACOMPRA", Tipo::Data}, {"composto", Tipo::SimNao},
};
// The company's audit columns have names of their own, and the merge is given `Data_Usu_COMP` to
// compare. An entry added here joins the export and the import at once, so both databases need the
// column first.
constexpr Coluna kColunasCompanhia[] = {
    {"Codigo", Tipo::Texto}, {"Razao", Tipo::Texto}, {"VENDEDOR_comp", Tipo::Texto}, {"CPF", Tipo::Texto},
    {"RG", Tipo::Texto}, {"pessoa", Tipo::Texto}, {"Regiao", Tipo::Texto}, {"Segmento", Tipo::Texto},
    {"OBS_comp", Tipo::Texto}, {"CLIENTE", Tipo::SimNao}, {"Fornecedor", Tipo::SimNao}, {"Origem", Tipo::SimNao},
    {"Endereco", Tipo::Texto}, {"Bairro", Tipo::Texto}, {"Cidade", Tipo::Texto}, {"Estado", Tipo::Texto},
    {"Cep", Tipo::Texto}, {"Contato", Tipo::Texto}, {"Cargo", Tipo::Texto}, {"DDD", Tipo::Texto},
    {"Fone1", Tipo::Texto}, {"Fone2", Tipo::Texto}, {"Fax", Tipo::Texto}, {"Email", Tipo::Texto},
    {"site", Tipo::Texto}, {"Enderecocobranca", Tipo::Texto}, {"Bairrocobranca", Tipo::Texto}, {"Cidadecobranca", Tipo::Texto},
    {"Estadocobranca", Tipo::Texto}, {"Cepcobranca", Tipo::Texto}, {"Contatocobranca", Tipo::Texto}, {"Cargocobranca", Tipo::Texto},
    {"DDDcobranca", Tipo::Texto}, {"Fone1cobranca", Tipo::Texto}, {"Fone2cobranca", Tipo::Texto}, {"Faxcobranca", Tipo::Texto},
    {"Emailcobranca", Tipo::Texto}, {"sitecobranca", Tipo::Texto}, {"EnderecoENTREGA", Tipo::Texto}, {"BairroENTREGA", Tipo::Texto},
    {"CidadeENTREGA", Tipo::Texto}, {"EstadoENTREGA", Tipo::Texto}, {"CepENTREGA", Tipo::Texto}, {"ContatoENTREGA", Tipo::Texto},
    {"CargoENTREGA", Tipo::Texto}, {"DDDENTREGA", Tipo::Texto}, {"Fone1ENTREGA", Tipo::Texto}, {"Fone2ENTREGA", Tipo::Texto},
    {"FaxENTREGA", Tipo::Texto}, {"EmailENTREGA", Tipo::Texto}, {"siteENTREGA", Tipo::Texto}, {"Usuario_COMP", Tipo::Texto},
    {"Data_Usu_COMP", Tipo::DataAuditoria}, {"hora_usu_COMP", Tipo::HoraAuditoria}, {"DATACADASTRO", Tipo::Data}, {"Data_PC", Tipo::Data},
};

// The names keep the order of the array. Callers pair this list with the result of `valores` by
// position, so both must be built from the same array.
template <std::size_t N>
QStringList nomes(const Coluna (&cols)[N]) {
    QStringList r;
    for (const Coluna& c : cols) r << QString::fromLatin1(c.nome);
    return r;
}

// Answers an invalid QDate for Null or unreadable text, which callers test with isValid.
QDate le_data(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    // Only the first ten characters count, so a time after the date is ignored: "2024-03-05
    // 10:20:00" reads as 5 March 2024. ISO is tried first, then day before month, so "05/03/2024"
    // gives the same day.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Whether `v` reads as a time of day (or a date, which holds one).
bool le_hora(const QVariant& v) {
    if (v.isNull()) return false;
    if (v.metaType().id() == QMetaType::QTime) return v.toTime().isValid();
    if (le_data(v).isValid()) return true;
    const QString t = v.toString().trimmed();
    // The forms with a single H accept an hour without its leading zero, such as "7:05".
    for (const char* formato : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"})
        if (QTime::fromString(t, QLatin1String(formato)).isValid()) return true;
    return false;
}

// What a transfer writes in place of an audit date or time that is missing
// or does not read as one: the login date and the time of day of the run
// (the sender's in the export, the receiver's for a movement line imported).
struct CarimboEnvio {
    QDate data_hoje;
    // Taken once, when the stamp is created, so the rows of one run that need a replacement time
    // all get the same one.
    QString hora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
};

// A missing text travels as the empty text, a missing number or yes/no as 0.
// An audit date or time that is missing or not a date travels as the
// sender's stamp when `envio` is given (the export); any other missing date
// stays missing (its replacement would be the zero date, 30/12/1899).
QVariant valor_de(const Coluna& c, const QVariant& v, const CarimboEnvio* envio) {
    // The audit checks come before the Null test because they also replace text that is present
    // but unreadable. Without `envio` such text passes through unchanged, and only Null is handled
    // below.
    if (envio && c.tipo == Tipo::DataAuditoria && !le_data(v).isValid()) return envio->data_hoje;
    if (envio && c.tipo == Tipo::HoraAuditoria && !le_hora(v)) return envio->hora;
    if (!v.isNull()) return v;
    switch (c.tipo) {
    case Tipo::Texto: return QString(QLatin1String(""));
    case Tipo::Numero:
    case Tipo::SimNao: return 0;
    // The result is a Null QVariant, which the import relies on to recognise a movement line
    // without a date.
    case Tipo::Data:
    case Tipo::DataAuditoria:
    case Tipo::HoraAuditoria: return {};
    }
    return {};
}

// Reads by column name, so the source recordset may hold further columns or another order; the
// list returned follows the array.
template <std::size_t N>
QVariantList valores(const Coluna (&cols)[N], const db::Recordset& rs, const CarimboEnvio* envio = nullptr) {
    QVariantList r;
    for (const Coluna& c : cols) r << valor_de(c, rs.value(QString::fromLatin1(c.nome)), envio);
    return r;
}

// Walks the rows of a section, reporting the progress as the bar shows it.
class Andamento {
public:
    // Keeps a reference to the callback, which must outlive this object. The section is announced
    // at 0 even when it has no rows.
    Andamento(const ProgressoTransferencia& p, const QString& secao, int linhas)
        : m_p(p), m_secao(secao), m_passo(passo_transferencia(linhas)), m_valor(m_passo) {
        if (m_p) m_p(m_secao, 0);
    }
    void linha() {
        // The step is rounded, so the sum may miss 100 at the last row: three rows give 33.33333,
        // 66.66666 and 99.99999, and the last is shown as 100. With six rows the sum passes 100
        // slightly and is capped in the same way.
        if (m_p) m_p(m_secao, m_valor > 99 ? 100 : m_valor);
        m_valor += m_passo;
    }
    void fim() {
        // The bar is filled and then put back to 0, ready for the next section.
        if (m_p) { m_p(m_secao, 100); m_p(m_secao, 0); }
    }
private:
    const ProgressoTransferencia& m_p;
    QString m_secao;
    double m_passo;
    // Must stay declared after `m_passo`: members are initialised in declaration order, and this
    // one starts from the step, so the first row already shows one step of progress.
    double m_valor;
};

// Merges one table of the transfer into contas.db by code and audit date;
// answers the rows written.
template <std::size_t N, class Le, class Grava>
int funde_secao(const db::Connection& transf, const QString& tabela, const QString& secao, const QStringList& cols,
                const Coluna (&colunas)[N], const QString& chave, const QString& auditoria, Le le, Grava grava,
                db::Connection& contas, const ProgressoTransferencia& progresso) {
    int gravados = 0;
    db::Recordset rs = transf.open(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdentifier(tabela)));
    Andamento a(progresso, secao, rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        // Counted before the comparison, so rows that are skipped also move the bar.
        a.linha();
        const QString codigo = rs.text(chave);
        // `le` answers an optional audit date: no value means that the code is not in contas.db,
        // while a value that holds no readable date still means that the row exists.
        const auto local = le(contas, codigo);
        // A row that exists locally is overwritten only by a later audit date; a code unknown here
        // is written whatever its date.
        if (local && !transferido_mais_novo(*local, rs.value(auditoria))) continue;
        // The second argument is true when the code has no local row, which tells `grava` a new
        // row from one to be replaced. No stamp is passed to `valores`, so the sender's audit date
        // and time arrive as they stand in the file.
        grava(contas, !local, codigo, cols, valores(colunas, rs));
        ++gravados;
    }
    a.fim();
    return gravados;
}

} // namespace transf_colunas

using namespace transf_colunas;

QString arquivo_transferencia(const QString& pastaPrograma) {
    return QDir(pastaPrograma).filePath(QStringLiteral("Transferencia.db"));
}

void prepara_arquivo_transferencia(const QString& pastaPrograma) {
    // The export deletes from and inserts into tables it expects to find, so this has to run on
    // the file first. The name matches the base name of the file that `arquivo_transferencia`
    // answers.
    db::schema::createOrUpgrade(pastaPrograma, QStringLiteral("Transferencia"));
}

double passo_transferencia(int linhas) {
    // Avoids the division by zero for an empty section.
    if (linhas <= 0) return 0;
    return QString::number(100.0 / linhas, 'f', 5).toDouble();
}

bool transferido_mais_novo(const QVariant& local, const QVariant& transferido) {
    QDate t = le_data(transferido);
    // A transferred row without a readable date counts as changed today, so it wins over a local
    // row dated before today.
    if (!t.isValid()) t = QDate::currentDate();
    QDate l = le_data(local);
    // A local row without a readable date counts as old, 10 October 2000, so it gives way to a
    // transferred row of any later date.
    if (!l.isValid()) l = QDate(2000, 10, 10);
    // Whole days are compared, and strictly: with 10 May on both sides the answer is false and the
    // local row stays, whatever the times of day.
    return l < t;
}

ResumoTransferencia exporta_transferencia(db::Connection& contas, db::Connection& transf, QDate inicio,
                                          const QString& loja, QDate data_hoje, const ProgressoTransferencia& progresso) {
    // Both checks come before the transaction, so a refused call leaves the contents of the
    // previous transfer in the file.
    if (!inicio.isValid()) throw std::invalid_argument("A data deve ser informada.");
    if (loja.trimmed().isEmpty()) throw std::invalid_argument("A loja de origem deve ser informada.");
    const CarimboEnvio envio{data_hoje};
    ResumoTransferencia r;
    db::Transaction t(transf, dataexchange::chave_transferencia);
    // The old contents are removed inside the transaction that writes the new ones; if the export
    // fails midway, the file keeps its previous transfer.
    stock_ledger::esvazia_movimento_transferencia(transf);
    transf.execute(dataexchange::chave_transferencia, QStringLiteral("DELETE FROM PRODUTOS"));
    transf.execute(dataexchange::chave_transferencia, QStringLiteral("DELETE FROM companhia"));

    {
        const QStringList cols = nomes(kColunasMovimento);
        QStringList origem = cols;
        // `ID_MOV` is read but not written under its own name: it is missing from `cols` and
        // serves only to fill `ID_MOV_ORIGEM` below.
        origem << QStringLiteral("ID_MOV");
        db::Recordset rs = stock::linhas_para_transferencia(contas, inicio, origem);
        Andamento a(progresso, QStringLiteral("Movimentos"), rs.RecordCount());
        const int iLoja = cols.indexOf(QStringLiteral("LOJA"));
        const int iOrigem = cols.indexOf(QStringLiteral("ID_MOV_ORIGEM"));
        for (; !rs.Eof(); rs.MoveNext()) {
            a.linha();
            QVariantList v = valores(kColunasMovimento, rs, &envio);
            // A line that already names a shop keeps it, so a line received earlier from elsewhere
            // travels on under its first shop.
            if (v[iLoja].toString().isEmpty()) v[iLoja] = loja;
            // Together with `LOJA` this identifies the line at the receiver. A line with `ID_MOV`
            // 57 and both columns empty, exported by shop "A", leaves as "A" and "57"; an origin
            // id already present is kept.
            if (v[iOrigem].toString().isEmpty()) v[iOrigem] = rs.value(QStringLiteral("ID_MOV")).toString();
            stock_ledger::inclui_movimento_copiado(transf, cols, v);
            ++r.movimentos;
        }
        a.fim();
    }
    {
        const QStringList cols = nomes(kColunasProdutoTransferencia);
        // Built once for the section; each `insere` must pass its values in the order of `cols`.
        const db::Insercao insercao(QStringLiteral("PRODUTOS"), cols);
        db::Recordset rs = registers::produtos_para_transferencia(contas, cols);
        Andamento a(progresso, QStringLiteral("Produtos"), rs.RecordCount());
        for (; !rs.Eof(); rs.MoveNext()) {
            a.linha();
            insercao.insere(dataexchange::chave_transferencia,
                            transf, valores(kColunasProdutoTransferencia, rs, &envio));
            ++r.produtos;
        }
        a.fim();
    }
    {
        const QStringList cols = nomes(kColunasCompanhia);
        const db::Insercao insercao(QStringLiteral("companhia"), cols);
        db::Recordset rs = registers::companhias_para_transferencia(contas, cols);
        Andamento a(progresso, QStringLiteral("Companhias"), rs.RecordCount());
        for (; !rs.Eof(); rs.MoveNext()) {
            a.linha();
            insercao.insere(dataexchange::chave_transferencia, transf, valores(kColunasCompanhia, rs, &envio));
            ++r.companhias;
        }
        a.fim();
    }
    // Reached only when all three sections are complete, so the file never holds a partly written
    // export.
    t.commit();
    return r;
}

ResumoTransferencia importa_transferencia(db::Connection& contas, const db::Connection& transf, QDate data_hoje,
                                          const ProgressoTransferencia& progresso) {
    // Used for the movement lines alone, and only for their audit date and time; the line's own
    // `data` is of type Data, which the stamp does not fill.
    const CarimboEnvio recebimento{data_hoje};
    ResumoTransferencia r;
    // One transaction covers the movements and both merges, so a failure among the companies also
    // undoes the lines and products written before.
    db::Transaction t(contas, dataexchange::chave_transferencia);
    {
        const QStringList cols = nomes(kColunasMovimento);
        const int iData = cols.indexOf(QStringLiteral("data"));
        db::Recordset rs = transf.open(QStringLiteral("SELECT * FROM MOVIMENTO ORDER BY rowid"));
        Andamento a(progresso, QStringLiteral("Movimentos"), rs.RecordCount());
        for (; !rs.Eof(); rs.MoveNext()) {
            a.linha();
            // A line whose shop and origin id are already in contas.db is passed over, which lets
            // the same file be imported again without doubling its movements.
            if (stock::linha_recebida_existe(contas, rs.text(QStringLiteral("LOJA")),
                                             rs.text(QStringLiteral("ID_MOV_ORIGEM"))))
                continue;
            QVariantList v = valores(kColunasMovimento, rs, &recebimento);
            if (v[iData].isNull()) v[iData] = QDate::currentDate();   // a line without a date is today's
            stock_ledger::inclui_movimento_copiado(contas, cols, v);
            ++r.movimentos;
        }
        a.fim();
    }
    // The functions passed in look up the local audit date and write the row, so the merge loop
    // itself knows nothing of products or companies.
    r.produtos = funde_secao(transf, QStringLiteral("PRODUTOS"), QStringLiteral("Produtos"),
                             nomes(kColunasProdutoTransferencia), kColunasProdutoTransferencia,
                             QStringLiteral("CODIGO"), QStringLiteral("Data_Usu"),
                             registers::data_auditoria_produto, registers::grava_produto_recebido, contas, progresso);
    r.companhias = funde_secao(transf, QStringLiteral("companhia"), QStringLiteral("Companhias"), nomes(kColunasCompanhia),
                               kColunasCompanhia, QStringLiteral("Codigo"), QStringLiteral("Data_Usu_COMP"),
                               registers::data_auditoria_companhia, registers::grava_companhia_recebida, contas, progresso);
    t.commit();
    return r;
}

} // namespace orv::dataexchange
