// The return check's table, the reply-file viewer, the window routines and
// the coupon command wrappers.
#include <QFile>
#include <QWidget>
#include <QScreen>

#include "fiscal/comandos_ecf.h"
#include "fiscal/retorno_ecf.h"
#include "fiscal_fixture.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/controles.h"

using namespace orv;

namespace {

// Answers a fixed status, for the check's table.
class StatusFixo : public fiscal::ImpressoraAusente {
public:
    // The starting values are the clean status, which gives no message. Tests change them between
    // calls to the check.
    int ack = 6, st1 = 0, st2 = 0;
    // Reports success itself, so that what the check decides comes from the three numbers and not
    // from a failed query.
    int RetornoImpressora(int& a, int& s1, int& s2) override {
        a = ack;
        s1 = st1;
        s2 = st2;
        return 1;
    }
};

} // namespace

// Goes through the check in three steps on one printer object: codes together with status numbers,
// codes that have a text of their own, and codes in no table. The steps change the same `imp`, so
// their order matters.
TEST(RetornoEcfTabela, CodigosEStatus) {
    StatusFixo imp;
    struct ComStatus {
        // The codes 0, -1 and -2 give their own text whatever the status; 1 and -27 lead to the
        // status numbers. Code 5 passes even with a first number of 0, as the status is not
        // consulted. With 21 the other two numbers are left out of the text, even at 255. With 6
        // the set bits are named one after another: 2 and 128 give two texts, each ended by \r.
        int codigo, ack, st1, st2;
        bool ok;
        QString texto;
        int icone;
    } com_status[] = {
        {1, 6, 0, 0, true, {}, 0},
        {-27, 6, 0, 0, true, {}, 0},
        {5, 0, 0, 0, true, {}, 0},
        {0, 6, 0, 0, false, QStringLiteral("Erro de comunicação com a impressora."), ui::vbCritical},
        {-1, 6, 0, 0, false, QStringLiteral("Erro de execução da função."), ui::vbCritical},
        {-2, 6, 0, 0, false, QStringLiteral("Parâmetro inválido na função."), ui::vbExclamation},
        {1, 21, 255, 255, false, QStringLiteral("Status da Impressora: 21\r\nComando não executado"), ui::vbInformation},
        {1, 6, 2, 128, false,
         QStringLiteral("Status da Impressora: 6,2,128\r\nCupom fiscal aberto\rTipo de Parâmetro de comando inválido\r"),
         ui::vbInformation},
        {-27, 6, 0, 1, false, QStringLiteral("Status da Impressora: 6,0,1\r\nComando não executado\r"), ui::vbInformation},
    };
    for (const ComStatus& c : com_status) {
        SCOPED_TRACE(c.codigo);
        imp.ack = c.ack;
        imp.st1 = c.st1;
        imp.st2 = c.st2;
        const fiscal::AvisoEcf a = fiscal::avalia_retorno_ecf(c.codigo, {}, {}, imp);
        EXPECT_EQ(a.ok, c.ok);
        EXPECT_EQ(a.texto, c.texto);
        // Without a text there is nothing to show, so the icon is compared just for the rows that
        // have one.
        if (!c.texto.isEmpty()) { EXPECT_EQ(a.icone, c.icone); }
    }
    // Back to the clean status, so that the texts of the next table can come from the code alone.
    imp.ack = 6;
    imp.st1 = imp.st2 = 0;
    const QString quatro = QStringLiteral(
        "O arquivo de inicialização BemaFI32.ini não foi encontrado no diretório default. \r"
        "Por favor, copie esse arquivo para o diretório de sistema do Windows.\r"
        "Se for o Windows 95 ou 98 é o diretório 'System' se for o Windows NT é o diretório 'System32'.");
    struct Caso {
        int codigo;
        QString texto;
    } casos[] = {
        {-3, QStringLiteral("Alíquota não programada.")},
        {-4, quatro},
        {-5, QStringLiteral("Erro ao abrir a porta de comunicação.")},
        {-6, QStringLiteral("Impressora desligada ou cabo de comunicação desconectado.")},
        {-7, QStringLiteral("Banco não encontrado no arquivo BemaFI32.ini.")},
        {-8, QStringLiteral("Erro ao criar ou gravar no arquivo status.txt ou retorno.txt.")},
        {-18, QStringLiteral("Não foi possível abrir arquivo INTPOS.001 !")},
        {-19, QStringLiteral("Parâmetro diferentes !")},
        {-20, QStringLiteral("Transação cancelada pelo Operador !")},
        {-21, QStringLiteral("A Transação não foi aprovada !")},
        {-22, QStringLiteral("Não foi possível terminal a Impressão !")},
        {-23, QStringLiteral("Não foi possível terminal a Operação !")},
        {-24, QStringLiteral("Forma de pagamento não programada.")},
        {-25, QStringLiteral("Totalizador não fiscal não programado.")},
        {-26, QStringLiteral("Transação já realizada.")},
        {-28, QStringLiteral("Não há dados para serem impressos.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // A label and a value are passed here to show that they are not added to an error text:
        // the comparison below is with the bare message.
        const fiscal::AvisoEcf a = fiscal::avalia_retorno_ecf(c.codigo, QStringLiteral("r"), QStringLiteral("v"), imp);
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.texto, c.texto);
        EXPECT_EQ(a.icone, ui::vbExclamation);
    }
    // Codes of no table: no message, true, and the status is not asked.
    imp.st1 = 128;
    // Codes at the edges of the tables: -9 and -17 lie between -8 and -18, and -27 - 2 = -29 comes
    // just after -28. The 128 set above would show as a paper message if the status were read.
    for (int codigo : {2, -9, -17, -27 - 2}) {
        SCOPED_TRACE(codigo);
        const fiscal::AvisoEcf a = fiscal::avalia_retorno_ecf(codigo, QStringLiteral("r"), QStringLiteral("v"), imp);
        EXPECT_TRUE(a.ok);
        EXPECT_TRUE(a.texto.isEmpty());
    }
    // A label and value are shown with a clean status, and after the bit text.
    const fiscal::AvisoEcf bits = fiscal::avalia_retorno_ecf(1, QStringLiteral("COO: "), QStringLiteral("12"), imp);
    EXPECT_EQ(bits.texto, QStringLiteral("Status da Impressora: 6,128,0\r\nFim de Papel\r\r\nCOO: 12"));
    imp.st1 = 0;
    const fiscal::AvisoEcf limpo = fiscal::avalia_retorno_ecf(1, QStringLiteral("COO: "), QStringLiteral("12"), imp);
    // A result can be good and still carry a text: `ok` tells whether the command went well, not
    // whether there is something to show.
    EXPECT_TRUE(limpo.ok);
    EXPECT_EQ(limpo.texto, QStringLiteral("COO: 12"));
    EXPECT_EQ(limpo.icone, ui::vbInformation);
    // With an empty value the label alone is not shown.
    EXPECT_TRUE(fiscal::avalia_retorno_ecf(1, QStringLiteral("COO: "), {}, imp).texto.isEmpty());
}

class RetornoEcfTest : public test::FiscalMesaTest {};

TEST_F(RetornoEcfTest, ArquivoDeRetornoAbreSoQuandoExiste) {
    // The three calls in this test differ in their setting: a printer without a reading, no
    // printer, and a printer with a reply file. The desktop must be used for the last one alone.
    fiscal::abre_retorno_notepad();   // no reading yet: no file
    fiscal::define_impressora(nullptr);
    fiscal::abre_retorno_notepad();   // the absent printer has no reply file
    EXPECT_TRUE(mesa.calls.empty());

    // The test printer goes back in before the reading, since the viewer asks the current printer
    // for its reply file.
    fiscal::define_impressora(&ecf);
    // One reduction is made first, so that the reading of 0001 to 0001 has something to report.
    ASSERT_EQ(ecf.ReducaoZ({}, {}), 1);
    ASSERT_EQ(ecf.LeituraMemoriaFiscalSerialReducao(QStringLiteral("0001"), QStringLiteral("0001")), 1);
    fiscal::abre_retorno_notepad();
    ASSERT_EQ(mesa.calls.size(), 1u);
    EXPECT_EQ(mesa.calls[0].method, QStringLiteral("startProgram"));
    // Program, then the path as one argument, never a command line to split.
    ASSERT_GE(mesa.calls[0].args.size(), 2);
    EXPECT_EQ(mesa.calls[0].args[1], ecf.arquivo_retorno());
}

// The wrappers fill in the fixed arguments: the caller gives five texts for an item, and "II",
// "F", "3" and "$" are added to them. The discount likewise gains "D" and "$".
TEST_F(RetornoEcfTest, EmbrulhosDoCupomEnviamUmComandoEConferem) {
    fiscal::ecf_vende_item(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1,000"), QStringLiteral("2,000"),
                           QStringLiteral("00,00"));
    fiscal::ecf_inicia_fechamento(QStringLiteral("00,00"));
    fiscal::ecf_forma_pagamento(QStringLiteral("Vale"), QStringLiteral("200"));
    fiscal::ecf_termina_fechamento(QStringLiteral("Obrigado"));
    // The commands appear in the log although the printer refuses them, so this checks what was
    // sent and the messages below check how it was answered.
    EXPECT_EQ(comandos(), (QStringList{"VendeItem(1|A|II|F|1,000|3|2,000|$|00,00)", "IniciaFechamentoCupom(D|$|00,00)",
                                       "EfetuaFormaPagamento(Vale|200)", "TerminaFechamentoCupom(Obrigado)"}));
    // No coupon open: each refused, each reported once under its title.
    ASSERT_EQ(test::dialogs().messages.size(), 4u);
    // In the order of the calls; the payment is the one with a title of its own.
    const char* titulos[] = {"Emissão de Cupom Fiscal", "Emissão de Cupom Fiscal", "Forma de Pagamento",
                             "Emissão de Cupom Fiscal"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(test::dialogs().messages[i].title, QString::fromUtf8(titulos[i]));
    // The refusal arrives through the status numbers 6,0,1 and not through an error code, so the
    // text is the one built from the status.
    EXPECT_EQ(test::dialogs().messages[0].text, QStringLiteral("Status da Impressora: 6,0,1\r\nComando não executado\r"));
}

// Needs no printer and no fixture: both routines work on plain widgets, which are not shown here.
TEST(RotinasDeJanelaFiscal, CentralizaESelecionaTudo) {
    QWidget janela;
    janela.resize(200, 100);
    fiscal::centraliza_form(&janela);
    const QRect tela = janela.screen()->geometry();
    const QRect f = janela.frameGeometry();
    // One pixel of tolerance, because a QRect centre is rounded to whole pixels: a width of 200
    // starting at 0 has its centre at 99.
    EXPECT_LE(std::abs(f.center().x() - tela.center().x()), 1);
    EXPECT_LE(std::abs(f.center().y() - tela.center().y()), 1);

    ui::FlatTextBox caixa;
    caixa.setText(QStringLiteral("01/03/2026"));
    // Removes any selection first, so that the full selection below must come from the routine.
    caixa.setSelection(0, 0);
    fiscal::seleciona_texto_caixa(&caixa);
    EXPECT_EQ(caixa.selectedText(), QStringLiteral("01/03/2026"));
}
