/*
 * Collects a period, the record kinds and the establishment's data, and passes them to the MFD
 * printer in a single report call that names the file to write. The controls live in arrays whose
 * index is their meaning, so the constructor, the validation and the report call must agree on
 * every index. "&Gerar" validates first, then opens the serial port, removes the earlier file,
 * requests the report, shows the file if there is one and closes the port. Each printer call
 * counts as done only with code 1; other codes go to sintegra::erro.
 */
#include "fiscal/frmsintegra.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/banco.h"
#include "fiscal/retorno_ecf.h"
#include "platform/fiscal/ecf.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "core/erros.h"

namespace orv::fiscal {

namespace sintegra {

const QString kTitulo = QStringLiteral("Geração do Relatório Sintegra");

// Puts the code on a second line under the step's text. It only reports: the caller decides
// whether to go on, and only a failed port opening ends the run.
void erro(const QString& passo, int codigo) {
    core::FormaErro f;
    f.titulo = kTitulo;
    core::reporta_erro(passo + u'\n' + QStringLiteral("Código do erro: ") + QString::number(codigo), f);
}

} // namespace sintegra

frmSintegra::frmSintegra() : ui::Form(QStringLiteral("frmSintegra")) {
    setCaption(QStringLiteral("Geração do relatório Sintegra na impressora MFD"));
    // The names, masks and prompt flags are parallel arrays: entry i of each describes
    // MaskEdBox1[i], so an insertion or a swap has to be made in all three.
    const char* const nomes_mascara[7] = {"MaskEdBox1_0", "MaskEdBox1_1", "MaskEdBox1_2", "MaskEdBox1_3",
                                          "MaskEdBox1_4", "MaskEdBox1_5", "MaskEdBox1_6"};
    const char* const mascaras[7] = {"99.999-999", "(99)", "a999-9999", "(99)", "a999-9999", "99", "9999"};
    // The CEP and the two area codes show blanks for unfilled positions; the other boxes keep the
    // control's own prompt character.
    const bool prompt_branco[7] = {true, true, false, true, false, false, false};
    for (int i = 0; i < 7; ++i) {
        MaskEdBox1[i] = ui::cria<ui::MaskEdBox>(this, nomes_mascara[i], QString::fromLatin1(mascaras[i]));
        if (prompt_branco[i]) MaskEdBox1[i]->setPromptChar(u' ');
        // The capture keeps this pass's pointer, so each handler acts on its own box and does not
        // depend on the loop index.
        connect(ui::Eventos::de(MaskEdBox1[i]), &ui::Eventos::GotFocus, this, [c = MaskEdBox1[i]] {
            if (!c->vazio()) c->selectAll();
        });
    }
    const char* const nomes_texto[7] = {"Text1_0", "Text1_1", "Text1_2", "Text1_3", "Text1_4", "Text1_5", "Text1_6"};
    // Typing limits by index: company name 35, address 34, number 5, complement 22, district 15,
    // city 30, contact 28.
    const int tamanhos[7] = {35, 34, 5, 22, 15, 30, 28};
    for (int i = 0; i < 7; ++i) {
        Text1[i] = ui::cria<ui::FlatTextBox>(this, nomes_texto[i]);
        Text1[i]->setMaxLength(tamanhos[i]);
        connect(ui::Eventos::de(Text1[i]), &ui::Eventos::GotFocus, this,
                [c = Text1[i]] { seleciona_texto_caixa(c); });
    }
    const char* const nomes_caixa[6] = {"Check1_0", "Check1_1", "Check1_2", "Check1_3", "Check1_4", "Check1_5"};
    // The order of these labels fixes the bit each box stands for in mascara_relatorio: "60 M" is
    // bit 0, worth 1, and "Tipo 75" is bit 5, worth 32. Reordering them would request other
    // records than the ones ticked.
    const QString tipos[6] = {QStringLiteral("60 M (Mestre)"),   QStringLiteral("60 A (Analítico)"),
                              QStringLiteral("60 D (Diário)"),   QStringLiteral("60 I (Item)"),
                              QStringLiteral("60 R (Resumo Mensal)"), QStringLiteral("Tipo 75")};
    auto* registros = new ui::FlatFrame(QStringLiteral("Gerar os registros"), this);
    auto* lr = new QGridLayout(registros);
    for (int i = 0; i < 6; ++i) {
        Check1[i] = ui::cria<QCheckBox>(registros, nomes_caixa[i], tipos[i]);
        // All six start ticked, so an untouched form asks for mask 63.
        Check1[i]->setChecked(true);
        // Two columns, filled row by row: box 3 lands in row 1, column 1.
        lr->addWidget(Check1[i], i / 2, i % 2);
    }

    auto* periodo = new ui::FlatFrame(QStringLiteral("Mês e ano para geração do relatório"), this);
    auto* lp = new QHBoxLayout(periodo);
    lp->addWidget(new QLabel(QStringLiteral("Mês:"), periodo));
    // The boxes were created as children of the form; adding them to a frame's layout makes Qt
    // move them under that frame.
    lp->addWidget(MaskEdBox1[5]);
    lp->addWidget(new QLabel(QStringLiteral("Ano:"), periodo));
    lp->addWidget(MaskEdBox1[6]);

    auto* dados = new ui::FlatFrame(QStringLiteral("Dados do Estabelecimento"), this);
    ui::LinhasDeCampos linhas(dados);
    linhas.linha(QStringLiteral("Razão Social:"), Text1[0]);
    linhas.linha(QStringLiteral("Endereço:"), Text1[1]);
    linhas.linha(QStringLiteral("Número:"), Text1[2]);
    linhas.linha(QStringLiteral("Complemento:"), Text1[3]);
    linhas.linha(QStringLiteral("Bairro:"), Text1[4]);
    linhas.linha(QStringLiteral("Cidade"), Text1[5]);
    linhas.linha(QStringLiteral("CEP:"), MaskEdBox1[0]);
    linhas.linha(QStringLiteral("Telefone:"), MaskEdBox1[1], MaskEdBox1[2]);
    linhas.linha(QStringLiteral("Fax:"), MaskEdBox1[3], MaskEdBox1[4]);
    linhas.linha(QStringLiteral("Contato:"), Text1[6]);

    cmdGerarRelSintegra = ui::cria_botao(this, "cmdGerarRelSintegra", QStringLiteral("&Gerar"));
    Sair = ui::cria_botao(this, "Sair", QStringLiteral("&Sair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdGerarRelSintegra);
    botoes->addWidget(Sair);

    auto* fora = new QVBoxLayout(this);
    fora->addWidget(periodo);
    fora->addWidget(registros);
    fora->addWidget(dados);
    fora->addLayout(botoes);

    connect(cmdGerarRelSintegra, &QPushButton::clicked, this, [this] { cmdGerarRelSintegra_Click(); });
    // "&Sair" closes this window; the program goes on.
    connect(Sair, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmSintegra::Form_Load() {
    centraliza_form(this);
    const QDate hoje = QDate::currentDate();
    // Two digits, so that the month fills its mask ("01" rather than "1_").
    MaskEdBox1[5]->setText(QStringLiteral("%1").arg(hoje.month(), 2, 10, QLatin1Char('0')));
    MaskEdBox1[6]->setText(QString::number(hoje.year()));
}

QString frmSintegra::arquivo_sintegra() {
    return QDir(core::pasta_programa()).filePath(QStringLiteral("SINTEGRA.TXT"));
}

// Ticking boxes 0, 2 and 5 gives 1 + 4 + 32 = 37; with none ticked the mask is 0, which is passed
// on like any other.
int frmSintegra::mascara_relatorio() const {
    int m = 0;
    for (int i = 0; i < 6; ++i)
        if (Check1[i]->isChecked()) m += 1 << i;
    return m;
}

bool frmSintegra::valida_estabelecimento() {
    // Returns false in every case, so a check can show its message, move the focus and leave in
    // one return statement.
    auto falta = [](QWidget* campo, const QString& texto) {
        ui::MsgBox(texto, ui::vbExclamation, QStringLiteral("Cadastro de Cliente"));
        campo->setFocus();
        return false;
    };
    // The number, the complement, the telephone and the fax are not checked here and reach the
    // printer as they stand.
    if (Text1[0]->text().isEmpty()) return falta(Text1[0], QStringLiteral("Por favor digite a razão social."));
    if (Text1[1]->text().isEmpty()) return falta(Text1[1], QStringLiteral("Por favor digite o endereço."));
    if (Text1[4]->text().isEmpty()) return falta(Text1[4], QStringLiteral("Por favor digite o bairro."));
    if (Text1[5]->text().isEmpty()) return falta(Text1[5], QStringLiteral("Por favor digite a cidade."));
    // Tests that something was typed, not that the CEP is complete: one digit anywhere in the box
    // is enough.
    bool digito = false;
    for (QChar c : MaskEdBox1[0]->ClipText()) digito = digito || c.isDigit();
    if (!digito) return falta(MaskEdBox1[0], QStringLiteral("Por favor digite o CEP."));
    if (Text1[6]->text().isEmpty()) return falta(Text1[6], QStringLiteral("Por favor digite o nome para contato."));
    return true;
}

void frmSintegra::cmdGerarRelSintegra_Click() {
    // Runs before the printer is touched, so a missing field leaves both the port and the earlier
    // file alone.
    if (!valida_estabelecimento()) return;
    ui::cursor_ocupado();
    ImpressoraFiscal& imp = impressora();
    int codigo = imp.AbrePortaSerial();
    // Returning here skips the removal below, so the last report stays on disk, and there is no
    // open port to close.
    if (codigo != 1) {
        sintegra::erro(QStringLiteral("Ocorreu um erro na abertura da porta serial."), codigo);
        ui::cursor_livre();
        return;
    }
    const QString arquivo = arquivo_sintegra();
    // Without this, the existence test after the report call would show an earlier report when the
    // printer wrote none.
    if (QFileInfo::exists(arquivo)) QFile::remove(arquivo);
    // The arguments are positional and mostly strings, so the compiler would not notice two
    // swapped fields. The area code and number are joined into one argument, for the telephone and
    // again for the fax. The path takes native separators because it leaves Qt here.
    codigo = imp.RelatorioSintegraMFD(mascara_relatorio(), QDir::toNativeSeparators(arquivo), MaskEdBox1[5]->Text(),
                                      MaskEdBox1[6]->Text(), Text1[0]->text(), Text1[1]->text(), Text1[2]->text(),
                                      Text1[3]->text(), Text1[4]->text(), Text1[5]->text(), MaskEdBox1[0]->Text(),
                                      MaskEdBox1[1]->Text() + MaskEdBox1[2]->Text(),
                                      MaskEdBox1[3]->Text() + MaskEdBox1[4]->Text(), Text1[6]->text());
    // No return after this failure: the port is still open and has to be closed, and a file that
    // was written all the same is still shown.
    if (codigo != 1) sintegra::erro(QStringLiteral("Ocorreu um erro na geração do relatório sintegra."), codigo);
    if (QFileInfo::exists(arquivo)) abre_no_visualizador(QDir::toNativeSeparators(arquivo));
    // Every path past a successful opening comes through here, which keeps the opening and the
    // closing paired.
    codigo = imp.FechaPortaSerial();
    if (codigo != 1) sintegra::erro(QStringLiteral("Ocorreu um erro ao tentar fechar a porta serial."), codigo);
    ui::cursor_livre();
}

ORV_REGISTER_FORM(frmSintegra);

} // namespace orv::fiscal
