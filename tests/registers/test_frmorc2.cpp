// The company picker: the hand-over to the caller on every way out, the
// list's position at opening and its incremental search, the quick register
// followed by a pick, the address blocks' postal-code lookups and the
// contact links.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "registers/frmorc2.h"
#include "registers/regras/cadastro_rapido_companhia.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;

namespace {

const QString kSeletor = QStringLiteral("frmorc2");

class Frmorc2Test : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        desktop::setDesktop(&mesa);
        for (const auto& [codigo, razao] : {std::pair{"C10", "Beta"}, {"C1", "Zeta"},
                                            {"CONSUMIDOR", "Consumidor Final"}, {"A1", "Alfa"}})
            g().conexao.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, pessoa, CLIENTE, EmailENTREGA, "
                                               "ContatoENTREGA) VALUES (?, ?, '2', -1, 'e@x.com', 'Rui')"),
                                {QString::fromLatin1(codigo), QString::fromLatin1(razao)});
    }
    void TearDown() override {
        desktop::setDesktop(nullptr);
        test::DataFolderTest::TearDown();
    }

    // What a document window does: shows the picker modally on `entrada`
    // (`acao` plays the user) and reads the answer.
    QString escolhe(const QString& entrada, const std::function<void(frmorc2*)>& acao) {
        dlg().onModal[kSeletor] = [&acao](QWidget* w) {
            acao(qobject_cast<frmorc2*>(w));
            return 0;
        };
        const QString escolhida = frmorc2::escolhe(entrada);
        EXPECT_FALSE(ui::Forms::isOpen(kSeletor));
        return escolhida;
    }
    frmorc2* abre(const QString& entrada = {}) { return ui::Forms::load(new frmorc2(entrada)); }
    QString atual(frmorc2* w) {
        const db::Recordset& rs = w->Adodc->recordset();
        return rs.Eof() || rs.Bof() ? QString() : rs.text(QStringLiteral("Codigo"));
    }
    QVariant coluna(const QString& codigo, const QString& nome) {
        return g().conexao.scalar(QStringLiteral("SELECT %1 FROM companhia WHERE Codigo = ?").arg(nome), {codigo});
    }
    QStringList urls() {
        QStringList r;
        for (const auto& c : mesa.calls) r << c.method + QLatin1Char(' ') + c.args.join(QLatin1Char('|'));
        return r;
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    test::RecordingDesktop mesa;
};

TEST_F(Frmorc2Test, AberturaEResposta) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AberturaEResposta");
    struct Caso {
        const char* entrada;
        const char* linha;      // the list's row after the load
        const char* campo;      // the code box
    };
    // Another code that begins with the counter sale's default customer's,
    // first in name order.
    g().conexao.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao) VALUES ('CONSUMIDOR2', 'Ana')"));
    // Name order: Alfa A1, Ana CONSUMIDOR2, Beta C10, Consumidor Final, Zeta C1.
    const Caso casos[] = {
        {"", "A1", ""},
        {"C1", "C1", "C1"},                    // the code itself, not C10 first in name order
        {"C10", "C10", "C10"},
        {"C1 ", "C1", "C1"},                   // blanks at the ends, as the callers look it up
        {"c1", "C1", "C1"},                    // letter case as the register's codes
        {"C", "A1", "A1"},                     // no company has that code: the first row
        {"zz", "A1", "A1"},
        {"consumidor", "CONSUMIDOR", ""},      // the counter sale's default customer: its row, empty fields
    };
    for (const Caso& k : casos) {
        QString linha, campo;
        const QString r = escolhe(QString::fromLatin1(k.entrada), [&](frmorc2* w) {
            linha = atual(w);
            campo = w->txtciat->text();
            EXPECT_TRUE(w->asFlatFrame7->isVisibleTo(w));
            EXPECT_TRUE(w->asImageCommand2->isVisibleTo(w));
            EXPECT_FALSE(w->asFlatCommand1->isVisibleTo(w));
            EXPECT_EQ(w->TreeView1->topLevelItemCount(), 3);
            w->asImageCommand1_Click();
        });
        EXPECT_EQ(linha, QString::fromLatin1(k.linha)) << k.entrada;
        EXPECT_EQ(campo, QString::fromLatin1(k.campo)) << k.entrada;
        // "Selecionar" hands the code box back as it stands.
        EXPECT_EQ(r, QString::fromLatin1(k.campo)) << k.entrada;
    }

    // Every other way out hands nothing back.
    const std::function<void(frmorc2*)> saidas[] = {
        [](frmorc2* w) { w->TreeView1_NodeClick(QStringLiteral("N_Voltar")); },
        [](frmorc2* w) { w->mnvoltar->trigger(); },
        [](frmorc2* w) { w->asFlatCommand2->click(); },
        [](frmorc2* w) { w->close(); },
    };
    for (const auto& saida : saidas) EXPECT_EQ(escolhe(QStringLiteral("C1"), saida), QString());
}

// A double click on a company of the list, or Enter on the list, hands that
// company back as "Selecionar" does.
TEST_F(Frmorc2Test, DuploCliqueOuEnterNaListaSeleciona) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: DuploCliqueOuEnterNaListaSeleciona");
    // Name order: Alfa A1, Beta C10, Consumidor Final, Zeta C1.
    EXPECT_EQ(escolhe({}, [](frmorc2* w) {
                  test::clica_duas_vezes_linha(w->TDBGrid1, w->TDBGrid1->model()->index(1, 0));
              }),
              QStringLiteral("C10"));
    EXPECT_EQ(escolhe({}, [](frmorc2* w) {
                  test::clica_linha(w->TDBGrid1, w->TDBGrid1->model()->index(3, 0));
                  test::tecla(w, Qt::Key_Return);
              }),
              QStringLiteral("C1"));
}

TEST_F(Frmorc2Test, BuscaIncrementalEOrdens) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: BuscaIncrementalEOrdens");
    g().conexao.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, CPF) VALUES ('Q1', 'O''Hara 50%', "
                                       "'529.982.247-25')"));
    frmorc2* w = abre();
    struct Passo {
        int opcao;              // 0: keep the search column
        const char* texto;
        const char* linha;
    };
    const Passo passos[] = {
        {0, "Be", "C10"},
        {0, "   ", "C10"},              // blanks only: the list stays
        {0, "Bx", "A1"},                // not found: back to the first row
        {0, "o'hara 5", "Q1"},          // quote and wildcard taken literally, case ignored
        {0, "O%", "A1"},
        {frmorc2::PorCia, "C1", "C1"},  // by code: A1, C1, C10, ...
        {0, "C10", "C10"},
        {frmorc2::PorCpf, "529", "Q1"},
    };
    for (const Passo& p : passos) {
        if (p.opcao) w->opcao_busca(p.opcao);
        w->Text1->setText(QString::fromLatin1(p.texto));
        EXPECT_EQ(atual(w), QString::fromLatin1(p.linha)) << p.texto;
        EXPECT_EQ(w->txtciat->text(), QString::fromLatin1(p.linha)) << p.texto;
    }
    EXPECT_TRUE(w->Option4->isChecked());
}

TEST_F(Frmorc2Test, CadastroRapidoDepoisEscolha) {
    const QString r = escolhe({}, [this](frmorc2* w) {
        w->TreeView1_NodeClick(QStringLiteral("NC_Entrega"));
        w->asImageCommand2_Click();
        EXPECT_TRUE(w->asFlatCommand1->isVisibleTo(w));
        EXPECT_FALSE(w->asImageCommand2->isVisibleTo(w));
        EXPECT_TRUE(w->blocos[frmorc2::Entrega].frame->isVisibleTo(w));   // the page stays

        w->txtciat->setText(QStringLiteral("   "));
        w->asFlatCommand1_Click();
        EXPECT_EQ(dlg().lastMessage(), QStringLiteral("A companhia deve ser informada."));

        w->txtciat->setText(QStringLiteral("  NOVA "));
        w->txtrazaot->setText(QStringLiteral("Nova Ltda"));
        w->OptFisica->setChecked(true);
        w->opcao_pessoa();
        w->txtcnpj->setText(QStringLiteral("52998224725"));
        w->MaskEdBox4->setText(QStringLiteral("05/03/2026"));
        w->blocos[frmorc2::Entrega].cidade->setText(QStringLiteral("Campinas"));
        dlg().clear();
        dlg().answers = {ui::vbNo};
        w->mnconfirmarcadastro->trigger();        // the menu saves while the button shows too
        EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Confirmar a inclusão dessa companhia?"));
        EXPECT_FALSE(coluna(QStringLiteral("NOVA"), QStringLiteral("Codigo")).isValid());
        EXPECT_EQ(w->txtrazaot->text(), QStringLiteral("Nova Ltda"));

        dlg().clear();
        w->asFlatCommand1_Click();                // Yes
        ASSERT_EQ(dlg().messages.size(), 2u);
        EXPECT_EQ(dlg().messages[1].text, QStringLiteral("Companhia cadastrada com sucesso."));
    });
    EXPECT_EQ(r, QStringLiteral("NOVA"));
    EXPECT_EQ(coluna(r, QStringLiteral("pessoa")).toString(), QStringLiteral("1"));
    EXPECT_EQ(coluna(r, QStringLiteral("CPF")).toString(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(coluna(r, QStringLiteral("DATACADASTRO")).toDate(), QDate(2026, 3, 5));
    EXPECT_TRUE(coluna(r, QStringLiteral("Data_PC")).isNull());
    EXPECT_EQ(coluna(r, QStringLiteral("CidadeENTREGA")).toString(), QStringLiteral("Campinas"));
    EXPECT_TRUE(db::sim(coluna(r, QStringLiteral("CLIENTE"))));
    EXPECT_TRUE(db::sim(coluna(r, QStringLiteral("Fornecedor"))));
    EXPECT_FALSE(db::sim(coluna(r, QStringLiteral("Origem"))));
    EXPECT_EQ(coluna(r, QStringLiteral("Usuario_COMP")).toString(), g().usuario_atual);

    // The next opening finds it and shows it as a person.
    const QString r2 = escolhe(QStringLiteral("nova"), [](frmorc2* w) {
        EXPECT_EQ(w->txtrazaot->text(), QStringLiteral("Nova Ltda"));
        EXPECT_TRUE(w->OptFisica->isChecked());
        EXPECT_EQ(w->Label2->text(), QStringLiteral("Nome"));
        EXPECT_FALSE(w->TxtIm->isVisibleTo(w));
        EXPECT_EQ(w->txtcnpj->Text(), QStringLiteral("529.982.247-25"));
        EXPECT_EQ(w->MaskEdBox4->Text(), QStringLiteral("05/03/2026"));
        // Completing it: the question is the alteration's.
        w->txtrazaot->setText(QStringLiteral("Nova Comércio"));
        w->asFlatCommand1_Click();
        EXPECT_TRUE(test::dialogs().saw(QStringLiteral("Deseja ALTERAR essa companhia?")));
    });
    EXPECT_EQ(r2, QStringLiteral("NOVA"));
    EXPECT_EQ(coluna(r2, QStringLiteral("Razao")).toString(), QStringLiteral("Nova Comércio"));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM companhia")).toInt(), 5);
}

// The scripted dialogs, with a step run when a message is shown: another
// workstation acting while the user reads the question.
struct DialogosComPasso : test::ScriptedDialogs {
    std::function<void(const QString&)> passo;
    int msgBox(const QString& texto, int estilo, const QString& titulo) override {
        if (passo) passo(texto);
        return test::ScriptedDialogs::msgBox(texto, estilo, titulo);
    }
};

TEST_F(Frmorc2Test, CodigoTomadoNaOutraEstacaoMostraMensagemEFicaAberto) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: CodigoTomadoNaOutraEstacaoMostraMensagemEFicaAberto");
    DialogosComPasso d;
    ui::setDialogs(&d);
    frmorc2* w = abre();
    QString escolhida;
    QObject::connect(w, &frmorc2::escolheu, w, [&escolhida](const QString& c) { escolhida = c; });
    w->asImageCommand2_Click();
    w->txtciat->setText(QStringLiteral("X9"));
    w->txtrazaot->setText(QStringLiteral("Minha"));
    db::Connection outra = db::Connection::openFile(dataPath(QStringLiteral("contas.db")));
    d.passo = [&outra](const QString& texto) {
        if (texto == QStringLiteral("Confirmar a inclusão dessa companhia?"))
            outra.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao) VALUES ('x9', 'Outra')"));
    };
    w->asFlatCommand1_Click();
    ui::setDialogs(&test::dialogs());
    ASSERT_EQ(d.messages.size(), 2u);
    EXPECT_EQ(d.messages[1].text, QStringLiteral("Este Código já foi cadastrado!"));
    EXPECT_TRUE(ui::Forms::isOpen(kSeletor));
    EXPECT_EQ(escolhida, QString());
    EXPECT_EQ(coluna(QStringLiteral("X9"), QStringLiteral("Razao")).toString(), QStringLiteral("Outra"));
    EXPECT_FALSE(g().conexao.inTransaction());
    outra.close();
}

// Two workstations complete one company through the picker, each from the
// list it read. The other stores "Região" Litoral and an RG; here "Serra" is
// typed and F3 + Yes refuses it, naming the field, the stored value and the
// other's save, with "Serra" kept and the focus on it; a second F3 + Yes
// stores it, and the RG this picker never touched stays.
TEST_F(Frmorc2Test, DuasEstacoesNoSeletorGravamSoOQueMudaram) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: DuasEstacoesNoSeletorGravamSoOQueMudaram");
    g().conexao.execute(QStringLiteral("UPDATE companhia SET pessoa = '1', Regiao = 'Centro' WHERE Codigo = 'C1'"));
    frmorc2* w = abre(QStringLiteral("C1"));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(w->txtciat->text(), QStringLiteral("C1"));
    ASSERT_EQ(w->CmbRegiao->text(), QStringLiteral("Centro"));
    {
        db::Connection outra = db::Connection::openFile(dataPath(QStringLiteral("contas.db")));
        db::Recordset rs = outra.open(QStringLiteral("SELECT companhia.* FROM companhia WHERE Codigo = 'C1'"));
        CompanhiaLida lida{db::linha_lida(rs, QStringLiteral("companhia"), QStringLiteral("Cod_Comp")),
                           companhia_do_registro(rs)};
        Companhia d = lida.mostrada;
        d.regiao = QStringLiteral("Litoral");
        d.rg = QStringLiteral("RG-1");
        ASSERT_EQ(grava_companhia_rapida(outra, d, true, {QStringLiteral("BIA"), QDate(2026, 3, 3), QTime(9, 5)},
                                         &lida)
                      .situacao,
                  SituacaoGravacao::Gravada);
    }
    QTest::mouseClick(w->CmbRegiao, Qt::LeftButton);
    QTest::keyClick(w->CmbRegiao, Qt::Key_A, Qt::ControlModifier);
    for (const QChar ch : QStringLiteral("Serra")) {
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QApplication::processEvents();
    }
    dlg().answers = {ui::vbYes};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QApplication::processEvents();
    ASSERT_EQ(dlg().messages.size(), 2u);
    EXPECT_EQ(dlg().messages[0].text, QStringLiteral("Deseja ALTERAR essa companhia?"));
    EXPECT_EQ(dlg().messages[1].text,
              QStringLiteral("O campo \"Região\" (agora está gravado: Litoral) foi alterado em outra estação desde que "
                             "este cadastro foi aberto (última gravação por BIA em 03/03/2026 09:05:00). O que foi "
                             "digitado continua na tela: confira e grave de novo."));
    EXPECT_TRUE(ui::Forms::isOpen(kSeletor));
    EXPECT_EQ(w->CmbRegiao->text(), QStringLiteral("Serra"));
    EXPECT_EQ(QApplication::focusWidget(), w->CmbRegiao);
    EXPECT_EQ(coluna(QStringLiteral("C1"), QStringLiteral("Regiao")).toString(), QStringLiteral("Litoral"));

    dlg().clear();
    dlg().answers = {ui::vbYes};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Companhia cadastrada com sucesso."));
    EXPECT_EQ(coluna(QStringLiteral("C1"), QStringLiteral("Regiao")).toString(), QStringLiteral("Serra"));
    EXPECT_EQ(coluna(QStringLiteral("C1"), QStringLiteral("RG")).toString(), QStringLiteral("RG-1"));
    EXPECT_EQ(coluna(QStringLiteral("C1"), QStringLiteral("Usuario_COMP")).toString(), g().usuario_atual);
}

TEST_F(Frmorc2Test, CepDosTresBlocos) {
    {
        db::Connection b = db::Connection::open(dataPath(QStringLiteral("b000009.db")), true);
        b.execute(QStringLiteral("CREATE TABLE endERECO (CEP TEXT, ENDERECO TEXT, BAIRRO TEXT, CIDADE TEXT, ESTADO TEXT)"));
        b.execute(QStringLiteral("INSERT INTO endERECO VALUES ('01310100', 'Av. Paulista', NULL, "
                                 "'São Paulo Capital', 'SP')"));
        b.close();
    }
    frmorc2* w = abre();
    w->asImageCommand2_Click();
    BlocoSeletor& p = w->blocos[frmorc2::Principal];
    BlocoSeletor& e = w->blocos[frmorc2::Entrega];
    BlocoSeletor& c = w->blocos[frmorc2::Cobranca];

    p.cep->setText(QStringLiteral("01310-999"));
    w->localiza_endereco(frmorc2::Principal);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("CEP & 01310999 NÃO LOCALIZADO"));
    dlg().clear();
    c.cep->setText(QStringLiteral("01310-999"));
    w->localiza_endereco(frmorc2::Cobranca);
    c.cep->setText(QStringLiteral("abc"));
    w->localiza_endereco(frmorc2::Cobranca);
    EXPECT_TRUE(dlg().messages.empty());

    // Leaving the delivery code with an empty street offers the lookup.
    e.bairro->setText(QStringLiteral("antigo"));
    e.cep->setText(QStringLiteral("01.310-100"));
    w->cep_LostFocus(frmorc2::Entrega);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Deseja localizar o endereço?"));
    EXPECT_EQ(e.endereco->text(), QStringLiteral("Av. Paulista"));
    EXPECT_EQ(e.bairro->text(), QString());
    EXPECT_EQ(e.estado->text(), QStringLiteral("SP"));
    EXPECT_EQ(e.cep->text(), QStringLiteral("01.310-100"));
    dlg().clear();
    w->cep_LostFocus(frmorc2::Entrega);        // the street is filled now
    EXPECT_TRUE(dlg().messages.empty());

    // The lookup's text is shown in full; typing is limited (main city: 9).
    w->localiza_endereco(frmorc2::Entrega);
    p.cep->setText(QStringLiteral("01310100"));
    w->localiza_endereco(frmorc2::Principal);
    EXPECT_EQ(p.cidade->text(), QStringLiteral("São Paulo Capital"));
    p.cidade->clear();
    p.cidade->setFocus();
    p.cidade->insert(QStringLiteral("0123456789"));
    EXPECT_EQ(p.cidade->text(), QString());      // ten characters at once are refused
    p.cidade->insert(QStringLiteral("012345678"));
    EXPECT_EQ(p.cidade->text(), QStringLiteral("012345678"));
}

TEST_F(Frmorc2Test, ContatosMapaEPessoa) {
    frmorc2* w = abre(QStringLiteral("A1"));
    BlocoSeletor& e = w->blocos[frmorc2::Entrega];
    BlocoSeletor& c = w->blocos[frmorc2::Cobranca];
    BlocoSeletor& p = w->blocos[frmorc2::Principal];
    EXPECT_EQ(e.contato->text(), QStringLiteral("Rui"));
    e.ddd->setText(QStringLiteral("19"));
    e.fone1->setText(QStringLiteral("3333-4444"));
    c.site->setText(QStringLiteral("javascript:alert(1)"));
    p.site->setText(QStringLiteral("exemplo.com.br/a b"));
    p.cep->setText(QStringLiteral("13000-000"));
    for (const char* r : {"Label50", "Label72", "Label34", "Label48", "Label75"})
        EXPECT_TRUE(w->rotulo_Click(QString::fromLatin1(r))) << r;
    EXPECT_FALSE(w->rotulo_Click(QStringLiteral("Label1")));

    w->TreeView1_NodeClick(QStringLiteral(" NC_Cobranca "));
    w->mostra_mapa(frmorc2::Cobranca, true);
    EXPECT_TRUE(c.por_cep->isVisibleTo(w));
    EXPECT_FALSE(p.por_cep->isVisibleTo(w));
    w->mapa_Click(frmorc2::Principal, true);
    w->mapa_Click(frmorc2::Cobranca, false);
    EXPECT_FALSE(c.por_cep->isVisibleTo(w));
    const QStringList esperado = {
        QStringLiteral("openUrl tel:1933334444"),
        QStringLiteral("openUrl http://exemplo.com.br/a%20b"),
        QStringLiteral("openUrl mailto:e@x.com"),
        QStringLiteral("openUrl https://maps.google.com/maps?f=q&hi=pt-br&q=  cep 13000-000"),
        QStringLiteral("openUrl https://maps.google.com/maps?f=q&hi=pt-br&q=      "),   // by address, all empty
    };
    EXPECT_EQ(urls().join(QLatin1Char('\n')).toStdString(), esperado.join(QLatin1Char('\n')).toStdString());

    // Person or company: captions, the municipal number and the mask.
    w->OptFisica->setChecked(true);
    w->opcao_pessoa();
    EXPECT_EQ(w->Label79->text(), QStringLiteral("CPF"));
    EXPECT_EQ(w->Label80->text(), QStringLiteral("RG"));
    EXPECT_FALSE(w->Label81->isVisibleTo(w));
    w->txtcnpj->setText(QStringLiteral("529982247"));
    w->txtcnpj_LostFocus();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("CPF invalido"));
    EXPECT_EQ(w->txtcnpj->Text(), QStringLiteral("___.___.___-__"));
    dlg().clear();
    w->txtcnpj_LostFocus();                       // an untouched box says nothing
    EXPECT_TRUE(dlg().messages.empty());
    w->TreeView1_NodeClick(QStringLiteral("NC_Cadastro"));
    w->OptJuridica->setChecked(true);
    w->opcao_pessoa();
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Razão"));
    EXPECT_EQ(w->Label80->text(), QStringLiteral("IE."));
    EXPECT_TRUE(w->TxtIm->isVisibleTo(w));
}

} // namespace
