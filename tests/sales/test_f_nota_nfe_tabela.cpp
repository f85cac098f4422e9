// The sale invoice's NF-e through the real course, as a table: registers and
// order lines in the database, the invoice window's own load and totals, the
// NF-e command. Every file written goes through the outside NF-e reference
// (one run for the whole table) and its totals are added up here.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include "core/estado.h"
#include "core/regras/tabelas_usuario.h"
#include "platform/texto/formato.h"
#include "quotations/regras/calculo_orcamento.h"
#include "quotations/regras/conversao_pedido.h"
#include "sales/regras/pedido_confirmacao.h"
#include "sales/regras/pedido_itens.h"
#include "platform/desktop/desktop.h"
#include "platform/texto/arquivotexto.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "sales/f_nota.h"
#include "settings/config_nfe.h"
#include "support/testsupport.h"
#include "support/valida_nfe.h"
#include "support/recording_desktop.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using sales::f_nota;

namespace {

class TabelaNfeVenda : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    void exec(const QString& sql, const db::Params& p = {}) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: exec");
         c().execute(sql, p); }

    void SetUp() override {
        DataFolderTest::SetUp();
        desktop::setDesktop(&area);
        exec(
            "UPDATE preferencia SET NOTA = 500, RAZAO = 'Indústria Orvalha & Cia', FANTASIA = 'Orvalha', "
            "CNPJ = '11.222.333/0001-81', INSCRICAO_ESTADUAL = '110.042.490.114', ENDERECO = 'Rua das Acácias', "
            "NUMERO = '100', COMPLEMENTO = 'Galpão 2', BAIRRO = 'Jardim São Paulo', CIDADE = 'São Paulo', "
            "ESTADO = 'SP', CEP = '01234-567', FONE = '(11) 5555-1234', CODIGO_UF = '35', "
            "NUMERO_MUNICIPIO = '3550308', PIS = 1.65, COFINS = 7.6");
        // A company under tax substitution with a name that needs care, and a person.
        exec("INSERT INTO companhia (Codigo, Razao, pessoa, CNPJ, IE, Endereco, NUMERO_PRINCIPAL, Bairro, Cidade, "
             "Estado, Cep, IBGE, Fone1, Email, SUBSTITUICAO) VALUES ('EMP', ?, '2', '12.345.678/0001-95', "
             "'123.456.789.110', 'Av. Brasil', '1500', 'Centro', 'Rio de Janeiro', 'RJ', '20.000-000', '3304557', "
             "'(21) 2222-3333', 'compras@cliente.com.br', 'Sim')",
             {QStringLiteral("Comércio Ação & Filhos | Ltda\r\nFilial Sul")});
        exec("INSERT INTO companhia (Codigo, Razao, pessoa, CPF, Endereco, NUMERO_PRINCIPAL, Bairro, Cidade, "
             "Estado, Cep, IBGE, Fone1) VALUES ('PF', 'José da Conceição', '1', '123.456.789-09', 'Rua Três', "
             "'7', 'Vila Nova', 'Niterói', 'RJ', '24000-000', '3303302', '21 99999-8888')");
        exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CLASSFISCAL, SUBSTITUICAO_TRIBUTARIA_COMPRA) "
             "VALUES ('A', 'Parafuso', '7318.15.00', 12), ('B', 'Arruela', '73182200', 0)");
        exec("INSERT INTO SERVICOS (CD_SERVICO, DESCRICAO, LCSERVICO, ISS) "
             "VALUES ('S1', 'Instalação', '14.01', 5), ('S2', 'Manutenção', '1.07', 2)");
        exec("INSERT INTO NATUREZA (NATUREZA, cfop) VALUES ('VENDA', '5.102')");
        exec("INSERT INTO transp (CODIGOTRANSPORTADORS, IE, END_TRANSP, ESTADO_TRANSP, CIDADE_TRANSP, CNPJ) "
             "VALUES ('TR1', '110.042.490-114', 'Rua do Porto, 5', 'SP', 'Santos', '98.765.432/0001-10')");
        exec("INSERT INTO transp (CODIGOTRANSPORTADORS, CPF) VALUES ('TR2', '123.456.789-09')");
        pasta = dataPath(QStringLiteral("NFe_gerada"));
        QDir().mkpath(pasta);
        settings::grava_pasta_nfe(pasta);
    }
    void TearDown() override {
        DataFolderTest::TearDown();
        desktop::setDesktop(nullptr);
    }

    // One order line: customer, code, kind, quantity, value, ICMS rate and the
    // invoice's charges kept on the order.
    struct Linha {
        const char* produto;
        const char* tipo;
        double qtde, valor, icms;
    };
    struct Caso {
        const char* nome;
        const char* cliente;
        QList<Linha> linhas;
        double frete = 0, seguro = 0, outras = 0;
        const char* transportadora = "";
        const char* placa = "";
        const char* uf = "";
        double volumes = 0;
        const char* marca = "";
        bool recalcula = false;   // the freight typed again (the window's recomputation)
        bool cancelada = false;   // one more line, cancelled
        const char* natureza = "VENDA";
        const char* cfop = "5.102";
        const char* descricao = "Item %1 ação";   // each line's, %1 its number
        const char* adicionais = "";               // the taxpayer's additional information box
    };

    void grava_pedido(const QString& pedido, const Caso& k) {
        int n = 0;
        QList<Linha> linhas = k.linhas;
        if (k.cancelada) linhas << Linha{"B", "P", 1, 5000, 18};
        for (const Linha& l : linhas) {
            const bool cancelada = k.cancelada && n == linhas.size() - 1;
            exec("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, ICMS, STATUS, "
                 "NATUREZA, CFOP, TIPO_PRO, FRETE, SEGURO, OUTRAS_DESPESAS, TRANSPORTADORA, TIPOFRETE, "
                 "QUANTIDADE, MARCA, ESPECIE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                 "'2', ?, ?, 'caixa')",
                 {pedido, QString::fromLatin1(k.cliente), QString::fromLatin1(l.produto),
                  QString::fromUtf8(k.descricao).arg(++n), l.qtde, l.qtde ? l.valor / l.qtde : l.valor, l.valor,
                  l.icms, cancelada ? QStringLiteral("CANCELADO") : QStringLiteral("PENDENTE"),
                  QString::fromLatin1(k.natureza), QString::fromLatin1(k.cfop),
                  QString::fromLatin1(l.tipo), k.frete, k.seguro, k.outras, QString::fromLatin1(k.transportadora),
                  k.volumes, QString::fromLatin1(k.marca)});
        }
    }

    test::RecordingDesktop area;
    QString pasta;
};

TEST_F(TabelaNfeVenda, ArquivosValidosETotaisQueFecham) {
    ORV_EXIGE_VALIDA_NFE();
    QList<Linha> muitas;
    for (int i = 0; i < 60; ++i) muitas << Linha{i % 2 ? "A" : "B", "P", double(1 + i % 7), 10.37 * (i + 1), 18};
    // A customer abroad (no CNPJ or CPF), one whose texts come pasted from an
    // office program, one whose e-mail address is longer than its field.
    exec("INSERT INTO NATUREZA (NATUREZA, cfop) VALUES ('EXPORTACAO', '7.101')");
    exec("INSERT INTO companhia (Codigo, Razao, pessoa, Endereco, NUMERO_PRINCIPAL, Bairro, Cidade, Estado, IBGE, "
         "Email) VALUES ('EXT', 'Acme Corporation', '2', '5th Avenue', '350', 'Midtown', 'New York', 'EX', "
         "'9999999', 'buyer@acme.example')");
    exec("INSERT INTO companhia (Codigo, Razao, pessoa, CNPJ, Endereco, NUMERO_PRINCIPAL, Bairro, Cidade, Estado, "
         "Cep, IBGE, Email) VALUES ('OFF', ?, '2', '12.345.678/0001-95', ?, '12', 'Centro', 'Rio de Janeiro', 'RJ', "
         "'20000-000', '3304557', ?)",
         {QStringLiteral("Café “Central” — Œuvre & Cia…"), QStringLiteral("Rua São João – 10 € ‘A’ Łódź 中"),
          QStringLiteral("compras.departamento.financeiro@filial-sudeste.comercio-acao.com.br")});
    QList<Linha> sete;
    for (int i = 0; i < 7; ++i) sete << Linha{"B", "P", 1, 10, 18};
    const Caso casos[] = {
        {"produtos, empresa sob ST, frete com ICMS, transportadora, placa e volumes", "EMP",
         {{"A", "P", 2, 100, 18}, {"B", "P", 3, 45.5, 12}}, 25, 10, 5, "TR1", "abc-1234", "sp", 3, "ACME"},
        {"frete sem ICMS (alíquota 0)", "EMP", {{"B", "P", 1, 80, 0}}, 25, 0, 0, "", "", "", 0, "", true},
        {"serviços de pessoa física", "PF", {{"S1", "S", 1, 200, 0}, {"S2", "S", 1, 50, 0}}, 0, 0, 0, "TR2"},
        {"produtos e serviços, seguro e outras despesas recalculados", "PF",
         {{"B", "P", 4, 123.45, 7}, {"S1", "S", 1, 300, 0}, {"A", "P", 1, 0.99, 18}}, 12.34, 5.55, 1.01, "", "",
         "", 1, "", true},
        {"linha cancelada fora", "EMP", {{"A", "P", 1, 1000, 12}}, 50, 0, 0, "", "", "", 0, "", true, true},
        {"muitos itens", "EMP", muitas, 99.99, 33.33, 11.11},
        {.nome = "exportação: cliente no exterior sem CNPJ", .cliente = "EXT", .linhas = {{"A", "P", 3, 450, 0}},
         .natureza = "EXPORTACAO", .cfop = "7.101"},
        {.nome = "frete de 0,05 em sete itens de 10,00", .cliente = "EMP", .linhas = sete, .frete = 0.05,
         .recalcula = true},
        {.nome = "outras despesas de 0,02 em 100,00 x3 e 0,01", .cliente = "EMP",
         .linhas = {{"A", "P", 1, 100, 18}, {"B", "P", 1, 100, 18}, {"A", "P", 1, 100, 18}, {"B", "P", 1, 0.01, 18}},
         .outras = 0.02},
        {.nome = "linha de quantidade 0 e valor 0", .cliente = "EMP",
         .linhas = {{"A", "P", 0, 0, 18}, {"B", "P", 2, 30, 18}}},
        {.nome = "textos colados de um editor e e-mail longo", .cliente = "OFF",
         .linhas = {{"A", "P", 1, 80, 12}, {"S1", "S", 1, 20, 0}}, .descricao = "Peça “especial” – nº %1 … ™",
         .adicionais = "Entrega às 8h — portão ‘B’ • frágil €"},
    };
    QStringList arquivos;
    QList<double> totais_janela;
    int pedido = 100;
    for (const Caso& k : casos) {
        const QString numero = QString::number(++pedido);
        grava_pedido(numero, k);
        f_nota* f = f_nota::carrega(numero);
        if (k.recalcula) {
            f->ntxtfrete->setText(QString::number(k.frete, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
            emit ui::Eventos::de(f->ntxtfrete)->LostFocus();
        }
        f->txtplacaveiculo->setText(QString::fromLatin1(k.placa));
        f->txtufveiculo->setText(QString::fromLatin1(k.uf));
        f->ntxtmarca->setText(QString::fromLatin1(k.marca));
        f->ntxtpesobruto->setText(QStringLiteral("12,5"));
        f->txt_iaic->setText(QString::fromUtf8(k.adicionais));
        const QString nota = f->ntxtnota->text();
        totais_janela << texto::parseNumeroBr(f->ntxttotalnota->text());
        test::dialogs().clear();
        f->asImageCommand2_Click();
        ASSERT_EQ(test::dialogs().lastMessage(), "Nota Gerada com Sucesso.") << k.nome;
        arquivos << QDir(pasta).filePath(QStringLiteral("NFE%1.TXT").arg(nota));
        f->asFlatCommand3->click();
    }

    const test::ResultadoValidaNfe r = test::valida_nfe(arquivos);
    ASSERT_TRUE(r.rodou) << r.saida.toStdString();
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        const QStringList achados = r.achados.value(arquivos[i]);
        EXPECT_TRUE(achados.isEmpty()) << casos[i].nome << "\n" << achados.join('\n').toStdString();
        QFile f(arquivos[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QStringList totais = test::confere_totais_nfe(bytes);
        EXPECT_TRUE(totais.isEmpty()) << casos[i].nome << "\n" << totais.join('\n').toStdString();
        // The file's invoice total is the one the window shows.
        const QStringList w02 = QString::fromLatin1(bytes.mid(bytes.indexOf("\r\nW02|") + 2)).section('\r', 0, 0)
                                    .split(QLatin1Char('|'));
        EXPECT_DOUBLE_EQ(w02.value(14).toDouble(), totais_janela[i]) << casos[i].nome;
        // Only characters the layout takes: none of the code page's 0x80-0x9F.
        EXPECT_FALSE(std::any_of(bytes.begin(), bytes.end(), [](char ch) { return uchar(ch) >= 0x80 && uchar(ch) <= 0x9F; }))
            << casos[i].nome;
        const QString nome = QString::fromUtf8(casos[i].nome);
        if (nome.startsWith(QStringLiteral("exportação"))) {
            EXPECT_TRUE(bytes.contains("\r\nE02||\r\n")) << bytes.constData();
        }
        if (nome.startsWith(QStringLiteral("textos"))) {
            const QString texto = texto::deWindows1252(bytes);
            // The e-mail address that does not fit is left out, not cut.
            for (const QString& trecho :
                 {QStringLiteral("\r\nE|Cafe \"Central\" - OEuvre & Cia...| | ||\r\n"),
                  QStringLiteral("\r\nE05|Rua Sao Joao - 10 EUR A Lodz ?|"), QStringLiteral("|Peca \"especial\" - nº 1 ... TM|"),
                  QStringLiteral("Entrega as 8h - portao B - fragil EUR")})
                EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();
        }
    }
}

// The quotation's four lines of the half-cent case: list price, item
// discount of 10 % (0,74 -> 0,67 ...) and quantity; 1,5 x 0,67 = 1,005.
struct LinhaCentavos {
    double lista, qtde;
};
const LinhaCentavos kLinhasCentavos[] = {{0.74, 1.5}, {0.63, 0.5}, {1.19, 2.5}, {2.23, 0.5}};

// Lines worth fractions of a cent reach the invoice by every road that
// writes an order: a quotation turned into an order keeps 1,005 0,285 2,675
// 1,005 in VALOR, an order typed with a discount of 10 % stores its lines to
// the cent. Either way the invoice counts each line as the file writes it:
// the total the window shows and splits, the file's items, products and
// invoice total, its installments and the receivables posted all come to
// 4,99.
TEST_F(TabelaNfeVenda, FracoesDeCentavoFechamNaJanelaNoArquivoENasContas) {
    exec("INSERT INTO caixa (Caixa) VALUES ('CX')");
    exec("INSERT INTO categoria (Categoria, SubCategoria) VALUES ('VENDAS', 'NF')");
    exec("INSERT INTO documento (Documento) VALUES ('BOLETO')");
    exec("UPDATE preferencia SET CAIXAR = 'CX', CATEGORIAR = 'VENDAS', SUBCATEGORIAR = 'NF', DOCUMENTOR = 'BOLETO', "
         "ORIGEMR = 'EMP'");
    const QString usuario = g().usuario_atual;
    core::completa_tabelas_usuario(c(), usuario);

    const auto do_orcamento = [&](const QString& pedido) {
        QList<quotations::LinhaCalculo> linhas;
        for (const LinhaCentavos& l : kLinhasCentavos)
            linhas << quotations::LinhaCalculo{linhas.size() + 1, QStringLiteral("P"), l.qtde,
                                               quotations::preco_com_desconto_item(l.lista, 10), 0};
        const quotations::TotaisOrcamento t = quotations::calcula_totais(linhas, 0);
        for (qsizetype i = 0; i < linhas.size(); ++i)
            exec("INSERT INTO ORCAMENTO (ORCAMENTO, STATUS, COMPANHIA, PRODUTO, TIPO_PROD, DESCRICAO, UNIDADE, QTDE, "
                 "PRECODESCONTO, VALORCOMDESCONTO, VALORCOMIPIDESCONTO, icms) "
                 "VALUES ('Q1', 'PENDENTE', 'PF', 'B', 'P', 'Arruela', 'UN', ?, ?, ?, ?, 18)",
                 {linhas[i].qtde, t.linhas[i].preco_desconto, t.linhas[i].valor_desconto, t.linhas[i].valor_ipi_desconto});
        ASSERT_EQ(quotations::converte_em_pedido(c(), {QStringLiteral("Q1"), pedido.toLongLong(), std::nullopt,
                                                       QDate(2011, 3, 10), usuario, QTime(10, 0)})
                      .linhas,
                  4);
    };
    const auto do_pedido = [&](const QString& pedido) {
        sales::CabecalhoPedido cab;
        cab.venda = pedido;
        cab.data = QStringLiteral("10/03/2011");
        cab.companhia = QStringLiteral("PF");
        cab.desconto = QStringLiteral("10");
        cab.nota = QStringLiteral("0");
        const sales::CarimboPedido carimbo{usuario, QDate(2011, 3, 10), QTime(10, 0)};
        for (const LinhaCentavos& l : kLinhasCentavos) {
            // The boxes as the order window leaves them: two decimals.
            const auto caixa = [](double v) { return texto::formata(v, QStringLiteral("#####0.00")); };
            const sales::LinhaDigitada d{QStringLiteral("B"), QStringLiteral("Arruela"), QStringLiteral("UN"),
                                         caixa(l.qtde), caixa(l.lista), caixa(l.qtde * l.lista), QStringLiteral("0"),
                                         QStringLiteral("18")};
            ASSERT_FALSE(sales::inclui_item(c(), usuario, cab, d, 0, carimbo).falha);
        }
        ASSERT_EQ(sales::confirma_pedido(c(), usuario, cab, carimbo).linhas, 4);
    };
    const struct {
        const char* nome;
        std::function<void(const QString&)> grava;
    } caminhos[] = {{"orçamento convertido em pedido", do_orcamento}, {"pedido com desconto", do_pedido}};

    QStringList arquivos;
    int pedido = 900;
    for (const auto& k : caminhos) {
        SCOPED_TRACE(k.nome);
        const QString numero = QString::number(++pedido);
        k.grava(numero);
        if (HasFatalFailure()) return;
        f_nota* f = f_nota::carrega(numero);
        f->ncmbnatureza->setEditText(QStringLiteral("VENDA"));
        emit ui::Eventos::de(f->ncmbnatureza)->LostFocus();
        f->txtprestacao->setText(QStringLiteral("2"));
        f->asFlatCommand5_Click();
        EXPECT_EQ(f->ntxttotalnota->text(), "4,99");
        const QString nota = f->ntxtnota->text();
        test::dialogs().clear();
        f->asImageCommand2_Click();
        ASSERT_EQ(test::dialogs().lastMessage(), "Nota Gerada com Sucesso.");
        const QString caminho = QDir(pasta).filePath(QStringLiteral("NFE%1.TXT").arg(nota));
        arquivos << caminho;
        test::dialogs().answers = {ui::vbYes};
        f->cmdConfirmar_Click();
        EXPECT_EQ(test::dialogs().lastMessage(), "Conta gerada com sucesso.");

        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const QByteArray bytes = arquivo.readAll();
        const QString texto = QString::fromLatin1(bytes);
        double itens = 0, parcelas = 0;
        QStringList w02;
        for (const QString& linha : texto.split(QStringLiteral("\r\n"))) {
            const QStringList campos = linha.split(QLatin1Char('|'));
            if (campos[0] == QLatin1String("I")) itens += campos.value(10).toDouble();
            if (campos[0] == QLatin1String("W02")) w02 = campos;
            if (campos[0] == QLatin1String("Z")) {
                static const QRegularExpression parcela(QStringLiteral("= \\d\\d/\\d\\d/\\d{4}  ([0-9.]+) \\]"));
                for (auto m = parcela.globalMatch(campos.value(2)); m.hasNext();) parcelas += m.next().captured(1).toDouble();
            }
        }
        EXPECT_NEAR(itens, 4.99, 1e-9);
        EXPECT_EQ(w02.value(5), "4.99");    // products
        EXPECT_EQ(w02.value(14), "4.99");   // invoice total
        EXPECT_NEAR(parcelas, 4.99, 1e-9);
        EXPECT_NEAR(c().scalar("SELECT SUM(Valor) FROM receber WHERE Pedido = ?", {numero}).toDouble(), 4.99, 1e-9);
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM receber WHERE Pedido = ?", {numero}).toInt(), 2);
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM VENDA WHERE VENDA = ? AND abs(TOTALNOTA - 4.99) < 1e-9", {numero})
                      .toInt(),
                  4);
        EXPECT_TRUE(test::confere_totais_nfe(bytes).isEmpty());
    }
    if (test::caminho_valida_nfe().isEmpty()) return;
    const test::ResultadoValidaNfe r = test::valida_nfe(arquivos);
    ASSERT_TRUE(r.rodou) << r.saida.toStdString();
    for (const QString& a : arquivos) EXPECT_TRUE(r.achados.value(a).isEmpty()) << r.saida.toStdString();
}

// What the issuing program or the tax office would refuse, through the same
// course: the message names whose the data is, no file is written, the
// invoice counter, the number on the window and the register stay as they
// were.
TEST_F(TabelaNfeVenda, RecusasSemArquivoNemNumero) {
    exec("INSERT INTO companhia (Codigo, Razao, pessoa, CNPJ, Endereco, NUMERO_PRINCIPAL, Bairro, Cidade, Estado, "
         "IBGE) VALUES ('MERCADO', 'Mercadinho Bom Preço', '2', '12.345.678/0001-95', 'Rua Um', '5', '', "
         "'Niterói', 'RJ', '3303302'), ('SEMCIDADE', 'Loja da Praça', '2', '12.345.678/0001-95', 'Rua Um', '5', "
         "'Centro', '', 'RJ', '3303302'), ('SEMRUA', 'Bazar Azul', '2', '12.345.678/0001-95', '  ', '5', "
         "'Centro', 'Niterói', 'RJ', '3303302'), ('SEMNUMERO', 'Bazar Verde', '2', '12.345.678/0001-95', "
         "'Rua Dois', ' ', 'Centro', 'Niterói', 'RJ', '3303302'), ('SEMNOME', ' ', '2', '12.345.678/0001-95', "
         "'Rua Dois', '8', 'Centro', 'Niterói', 'RJ', '3303302')");
    exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CLASSFISCAL) VALUES ('SEMNCM', 'Prego', ''), "
         "('NCMLONGO', 'Broca', '8471.30.129')");
    using Item = test::ItemRecusaNfe;
    using Caso = test::CasoRecusaNfe;
    const QList<Item> um = {{"A", "P", "Parafuso", 2, 10, 20}};
    QList<Item> demais;
    for (int i = 0; i < 991; ++i) demais << Item{"B", "P", "Arruela", 1, 1, 1};
    const Caso casos[] = {
        {"item sem descrição", "EMP", {{"A", "P", "Parafuso", 1, 5, 5}, {"B", "P", "", 2, 5, 10}},
         "A descrição do item 2 (produto B) deve ser informada."},
        {"cliente sem bairro", "MERCADO", um,
         "O bairro do destinatário MERCADO (Mercadinho Bom Preço) deve ser informado."},
        {"cliente sem cidade", "SEMCIDADE", um, "A cidade do destinatário SEMCIDADE (Loja da Praça) deve ser informada."},
        {"991 itens", "EMP", demais, "A nota tem 991 itens: uma NF-e leva no máximo 990. Divida o pedido em mais notas."},
        {"quantidade 0 com valor", "EMP", {{"B", "P", "Arruela", 1, 3, 3}, {"A", "P", "Parafuso", 0, 12.5, 12.5}},
         "A quantidade do item 2 (produto A) deve ser maior que zero: o item tem o valor 12,50."},
        {"endereço do cliente em branco", "SEMRUA", um,
         "O endereço do destinatário SEMRUA (Bazar Azul) deve ser informado."},
        {"número do cliente em branco (texto da conferência)", "SEMNUMERO", um, "O número deve ser informado."},
        {"cliente sem nome", "SEMNOME", um, "O nome do destinatário SEMNOME deve ser informado."},
        {"produto sem NCM", "EMP", {{"A", "P", "Parafuso", 1, 5, 5}, {"SEMNCM", "P", "Prego", 1, 2, 2}},
         "A classificação fiscal (NCM) de 8 dígitos do item 2 (produto SEMNCM) deve ser informada."},
        {"produto com NCM de mais de 8 dígitos", "EMP",
         {{"A", "P", "Parafuso", 1, 5, 5}, {"NCMLONGO", "P", "Broca", 1, 2, 2}},
         "A classificação fiscal (NCM) do item 2 (produto NCMLONGO) deve ter 8 dígitos: 8471.30.129 tem mais de 8."},
        {"empresa sem CEP", "EMP", um, "O CEP (8 dígitos) do emitente deve ser informado em preferências.",
         "CEP = '0123-456'"},
        {"empresa sem cidade", "EMP", um, "A cidade do emitente deve ser informada em preferências.", "CIDADE = ''"},
        {"empresa sem bairro (texto da conferência)", "EMP", um,
         "Os dados do emitente deve ser informado em preferências.", "BAIRRO = ' '"},
        {"cliente sem código de município (texto da conferência)", "EMP", um,
         "O código do município deve ser informado.", ""},
    };
    const QString guardada = QStringLiteral("CEP = '01234-567', CIDADE = 'São Paulo', BAIRRO = 'Jardim São Paulo'");
    int pedido = 300;
    for (const Caso& k : casos) {
        const QString numero = QString::number(++pedido);
        const QString nome = QString::fromUtf8(k.nome);
        for (const Item& i : k.itens)
            exec("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, ICMS, STATUS, "
                 "NATUREZA, CFOP, TIPO_PRO) VALUES (?, ?, ?, ?, ?, ?, ?, 18, 'PENDENTE', 'VENDA', '5.102', ?)",
                 {numero, QString::fromLatin1(k.companhia), QString::fromLatin1(i.produto), QString::fromUtf8(i.descricao),
                  i.qtde, i.preco, i.valor, QString::fromLatin1(i.tipo)});
        if (*k.preferencia) exec(QStringLiteral("UPDATE preferencia SET ") + QString::fromLatin1(k.preferencia));
        if (nome.startsWith(QStringLiteral("cliente sem código"))) exec("UPDATE companhia SET IBGE = '' WHERE Codigo = 'EMP'");
        f_nota* f = f_nota::carrega(numero);
        const QString nota = f->ntxtnota->text();
        const QVariant contador = c().scalar("SELECT NOTA FROM preferencia");
        test::dialogs().clear();
        f->asImageCommand2_Click();
        test::confere_nfe_recusada(c(), pasta, nota, contador, QString::fromUtf8(k.mensagem),
                                   QStringLiteral("Nota Gerada com Sucesso."), k.nome);
        EXPECT_EQ(f->ntxtnota->text(), nota) << k.nome;
        f->asFlatCommand3->click();
        if (*k.preferencia) exec(QStringLiteral("UPDATE preferencia SET ") + guardada);
        exec("UPDATE companhia SET IBGE = '3304557' WHERE Codigo = 'EMP'");
    }
}

}  // namespace
