// The NF-e text file of a sale invoice with 990 items: the whole file (the
// item rows and the carrier read from the work table, the layout's check,
// the text built and written to the NF-e folder under a temporary name and
// renamed), beside the queries alone that read those rows, in the same run.
// Reports both times and their ratio.
//
//   bench_nfe_venda          (goal: the whole file within 5x of the reading)
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>
#include "ensaio.h"
#include "core/regras/instalacao.h"
#include "platform/db/connection.h"
#include "platform/texto/arquivotexto.h"
#include "notas/regras/dados_nota.h"
#include "sales/regras/nfe_venda.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Number of rows in the work table, products and services together; the reading benchmark checks
// that it gets all of them.
constexpr int kItens = 990;

// Holds the database with the filled work table, the window's fields and the output path. The
// directory is declared first, so it is removed after the connection is gone. Both benchmarks just
// read the table, so one filling serves every iteration.
struct DadosNfeVenda {
    QTemporaryDir tmp;
    db::Connection c;
    sales::JanelaNfe janela;
    QString arquivo;

    DadosNfeVenda() {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: DadosNfeVenda");
        core::instala_dados(tmp.path(), QStringLiteral("senha-de-medida"));
        c = db::Connection::open(QDir(tmp.path()).filePath(QStringLiteral("contas.db")), false);
        // The folder is made here so that it exists by the time the file is written at the path
        // below.
        QDir(tmp.path()).mkdir(QStringLiteral("NFe_gerada"));
        arquivo = QDir(tmp.path()).filePath(QStringLiteral("NFe_gerada/NFE1500.TXT"));
        // The code 'TR' is the one given to janela.transportadora further down; the reading
        // benchmark reports an error if the carrier isn't found.
        c.execute(
            QStringLiteral("INSERT INTO transp (CODIGOTRANSPORTADORS, IE, END_TRANSP, ESTADO_TRANSP, "
                           "CIDADE_TRANSP, CNPJ) VALUES ('TR', '110.042', 'Rua do Porto', 'SP', 'Santos', "
                           "'98.765.432/0001-10')"));
        const QString tabela = QString::fromLatin1(notas::kTabelaNotaNfe);
        // The column widths are looked up once and passed to every insert, which spares a lookup
        // for each of the 990 rows.
        const QHash<QString, int> larguras = notas::larguras_tabela_nota(c, tabela);
        // Values that are the same for the whole invoice. Each item row is a copy of this list
        // with the item's own fields added, so the issuer, the recipient and the totals are
        // repeated in all the rows.
        const QList<QPair<QString, QVariant>> cab{{"CODIGO_UF", "35"},
                                                  {"NATUREZA", "Venda de produção"},
                                                  {"DATAEMISSAO", QDate(2011, 3, 10)},
                                                  {"MINICIPO_GERADOR_IBGE", "3550308"},
                                                  {"FORMA_EMISSAO", "1"},
                                                  {"AMBIENTE", "2"},
                                                  {"FINALIDADE", "1"},
                                                  {"RAZAO_EMITENTE", "Indústria Orvalha Ltda"},
                                                  {"IE_EMITENTE", "110.042.490.114"},
                                                  {"CNPJ_EMITENTE", "11.222.333/0001-81"},
                                                  {"LOGRADOURO_EMITENTE", "Rua das Acácias"},
                                                  {"NUMERO_EMITENTE", "100"},
                                                  {"BAIRRO_EMITENTE", "Jardim São Paulo"},
                                                  {"MUNICIPIO_EMITENTE", "São Paulo"},
                                                  {"UF_EMITENTE", "SP"},
                                                  {"CEP_EMITENTE", "01234-567"},
                                                  {"RAZAO", "Comércio Ação Ltda"},
                                                  {"TIPO_PESSOA", "J"},
                                                  {"IE", "123.456.789.110"},
                                                  {"CNPJ", "12.345.678/0001-95"},
                                                  {"ENDERECO", "Av. Brasil"},
                                                  {"NUMERO_ENDERECO", "1500"},
                                                  {"BAIRRO", "Centro"},
                                                  {"CODIGO_MUNICIPIO_DESTINATARIO", "3304557"},
                                                  {"CIDADE", "Rio de Janeiro"},
                                                  {"estado", "RJ"},
                                                  {"CEP", "20.000-000"},
                                                  {"TELEFONE1", "(21) 3333-4444"},
                                                  {"FRETE", 10},
                                                  {"TOTALNOTA", 9900},
                                                  {"TIPOFRETE", "2"},
                                                  {"PLACA", "ABC1234"},
                                                  {"UFPLACA", "SP"},
                                                  {"QUANTIDADE", 3},
                                                  {"ADICIONAIS_CONTIBUINTE", "Obrigado pela preferência"},
                                                  {"DATAA", QDate(2011, 4, 10)},
                                                  {"VALORA", 9900},
                                                  {"PIS", 1.65},
                                                  {"COFINS", 7.6},
                                                  {"ORIGEMMERCADORIA", 0},
                                                  {"ITEM_IPI", 0}};
        db::Transaction t(c);
        for (int i = 0; i < kItens; ++i) {
            // Every tenth row is a service: 9, 19 and so on up to 989, which makes 99 services and
            // 891 products, so both kinds of item are read and written.
            const bool servico = i % 10 == 9;
            QList<QPair<QString, QVariant>> r = cab;
            // A product fills CODIGO and DESCRICAO and a service fills DESCRICAO_SERV, with null
            // strings in the fields of the other kind. Values grow with the row: row 20 has a
            // value of 30, a unit price of 10 for its 3 units, and ICMS of 5.4. The tax type
            // alternates between N10d on even rows and N02 on odd ones, so the services, all on
            // odd rows, have N02.
            r << qMakePair(QStringLiteral("TIPO_PROD"), QVariant(servico ? "S" : "P"))
              << qMakePair(QStringLiteral("CODIGO"), QVariant(servico ? QString() : QStringLiteral("PRD-%1").arg(i)))
              << qMakePair(QStringLiteral("DESCRICAO"),
                           QVariant(servico ? QString() : QStringLiteral("Peça número %1").arg(i)))
              << qMakePair(QStringLiteral("DESCRICAO_SERV"),
                           QVariant(servico ? QStringLiteral("Instalação %1").arg(i) : QString()))
              << qMakePair(QStringLiteral("CLASS_FISCAL"), QVariant("7318.15.00"))
              << qMakePair(QStringLiteral("CFOP"), QVariant("5.102"))
              << qMakePair(QStringLiteral("UNIDADE"), QVariant("UN")) << qMakePair(QStringLiteral("QTDE"), QVariant(3))
              << qMakePair(QStringLiteral("VALOR"), QVariant(10.0 + i))
              << qMakePair(QStringLiteral("PRECO"), QVariant((10.0 + i) / 3))
              << qMakePair(QStringLiteral("TOTALSERVICO"), QVariant(1000))
              << qMakePair(QStringLiteral("ALIQUOTA_ISS"), QVariant(5))
              << qMakePair(QStringLiteral("LCSERVICO"), QVariant("14.01"))
              << qMakePair(QStringLiteral("TIPOTRINUTACAO"), QVariant(i % 2 ? "N02" : "N10d"))
              << qMakePair(QStringLiteral("TIPOISENCAOICMS"), QVariant("102"))
              << qMakePair(QStringLiteral("BASECALCULO_ITEM"), QVariant(10.0 + i))
              << qMakePair(QStringLiteral("ALIQUOTA_ICMS"), QVariant(18))
              << qMakePair(QStringLiteral("ICMS_VALOR"), QVariant((10.0 + i) * 0.18));
            notas::insere_linha_nota(c, tabela, r, larguras);
        }
        t.commit();
        // Fields as text in the form the window shows them, with decimal commas and dates as
        // day/month/year. Two of the dates are left as the unfilled input mask, while data_a is
        // the same day as DATAA in the rows, 10 April 2011.
        janela.numero_nota = QStringLiteral("1500");
        janela.fone_emitente = QStringLiteral("(11) 5555-1234");
        janela.email_destinatario = QStringLiteral("compras@cliente.com.br");
        janela.data_a = QStringLiteral("10/04/2011");
        janela.data_b = QStringLiteral("__/__/____");
        janela.data_saida = QStringLiteral("__/__/____");
        janela.data_hoje = QDate(2011, 3, 10);
        janela.aliquota_credito = QStringLiteral("2,50");
        janela.transportadora = QStringLiteral("TR");
        janela.especie = QStringLiteral("CAIXA");
        janela.peso_liquido = QStringLiteral("10,5");
        janela.peso_bruto = QStringLiteral("11");
        janela.email_copia = QStringLiteral("nfe@orvalha.com.br");
    }
};

// The first call builds the fixture and later ones return it, so both benchmarks read the same 990
// rows.
DadosNfeVenda& dados_nfe() {
    static DadosNfeVenda d;
    return d;
}

// The queries that read the file's rows: the item rows and the carrier.
void BM_LeituraLinhasNfe(benchmark::State& state) {
    // This is the base of the ratio: the two reads alone, with nothing checked against the layout,
    // built or written.
    DadosNfeVenda& d = dados_nfe();
    for (auto _ : state) {
        const QList<sales::LinhaNfe> linhas = sales::le_linhas_nfe(d.c);
        const auto t = sales::le_transportadora_nfe(d.c, d.janela.transportadora);
        // A short read would lower the base time and raise the ratio for no reason, so a missing
        // row or carrier ends the run with an error.
        if (linhas.size() != kItens || !t) state.SkipWithError("linhas incompletas");
        benchmark::DoNotOptimize(linhas);
    }
}
BENCHMARK(BM_LeituraLinhasNfe)->Unit(benchmark::kMillisecond)->MinTime(bench::tempo_minimo(2.0));

// The whole file: the same reading, the layout's check, the text and the
// file in its folder.
void BM_ArquivoNfe(benchmark::State& state) {
    // The reads are done again in here and count towards the time. At the goal of 5x, then, the
    // check, the text and the writing together may take about four times as long as the reading.
    DadosNfeVenda& d = dados_nfe();
    for (auto _ : state) {
        const QList<sales::LinhaNfe> linhas = sales::le_linhas_nfe(d.c);
        const auto t = sales::le_transportadora_nfe(d.c, d.janela.transportadora);
        // A result that tests true means the check found something to refuse, and the run is
        // marked as failed rather than timed with data the layout doesn't accept.
        if (sales::verifica_dados_nfe_venda(linhas, t, d.janela)) state.SkipWithError("dados recusados pelo leiaute");
        // The whole text is built in memory first and then written in one call, to the same path
        // in every iteration, so files don't pile up in the folder.
        const QByteArray arquivo = sales::gerar_arquivo(linhas, t, d.janela);
        if (!texto::grava_arquivo(d.arquivo, arquivo)) state.SkipWithError("arquivo não gravado");
    }
}
// The minimum time becomes part of the name the library reports, and the reporter below searches
// for that full name.
BENCHMARK(BM_ArquivoNfe)->Unit(benchmark::kMillisecond)->MinTime(bench::tempo_minimo(2.0));

// Prints the usual console table and collects the times on the way, for a closing line that
// compares the two.
class RazaoNfeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Runs that ended with an error are left out, so a failed benchmark gives no ratio instead
        // of a misleading one.
        for (const Run& r : runs)
            if (!r.error_occurred) tempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // The suffix has to match the minimum time set at registration: 2.0 seconds is shown as
        // 2.000. If the two part ways, the lookup finds nothing and the closing line isn't
        // printed.
        const auto arquivo = tempos.find("BM_ArquivoNfe/min_time:2.000");
        const auto leitura = tempos.find("BM_LeituraLinhasNfe/min_time:2.000");
        // Both times are needed, as a filter or an error may have removed one. Both benchmarks are
        // registered in milliseconds, so the times can be printed with that unit and divided as
        // they are.
        if (arquivo != tempos.end() && leitura != tempos.end())
            std::printf(
                "\nNF-e de %d itens: arquivo inteiro %.3f ms; leitura das linhas %.3f ms; razão %.2fx "
                "(meta: até 5x)\n",
                kItens, arquivo->second, leitura->second, arquivo->second / leitura->second);
    }
    std::map<std::string, double> tempos;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Fills the 990 rows before any benchmark starts, so that the setup doesn't fall into the
    // first one's run.
    dados_nfe();
    RazaoNfeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
