// The main window: its load (switch files, wallpaper, caption, status bar,
// fiscal menu), activation, message poll, hint area, wallpaper commands,
// window arrangement and its closing.
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QImage>
#include <QMdiSubWindow>
#include <QTextStream>

#include "core/configuracao.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/mensagens.h"
#include "platform/db/connection.h"
#include "support/escrita_de_teste.h"
#include "shell/mdiform1.h"
#include "shell_fixture.h"

using namespace orv;
using namespace orv::shell;

namespace {

class PrincipalTest : public test::ShellTest {
protected:
    MDIForm1* abre() {
        auto* m = ui::Forms::get<MDIForm1>(QStringLiteral("MDIForm1"));
        EXPECT_NE(m, nullptr);
        return m;
    }
    void grava(const QString& nome, const QByteArray& conteudo) {
        QFile f(appPath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QByteArray le(const QString& nome) {
        QFile f(appPath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The main window's unload closed the shared connections.
    void reabre() {
        g().conexao = db::Connection::open(g().caminho_banco, false);
        g().conexao_aux = g().conexao;
    }
    QString figura_valida() {
        const QString p = dataPath(QStringLiteral("papel.bmp"));
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        img.save(p);
        return p;
    }
};

TEST_F(PrincipalTest, ChaveDeMensagensNaCarga) {
    struct Caso {
        const char* conteudo;   // Windows-1252; nullptr: no msn.TXT
        bool ligado;
    } casos[] = {
        {nullptr, true}, {"Sim\r\n", true}, {"n\xe3o\r\n", false}, {"N\xc3O\r\n", false}, {"Nao\r\n", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conteudo ? c.conteudo : "(sem arquivo)");
        ui::Forms::unloadAll();
        reabre();
        QFile::remove(appPath(QStringLiteral("msn.TXT")));
        if (c.conteudo) grava(QStringLiteral("msn.TXT"), c.conteudo);
        MDIForm1* m = abre();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Timer1->isActive(), c.ligado);
        EXPECT_EQ(g().alerta_mensagens, c.ligado ? QStringLiteral("Sim") : QStringLiteral("Não"));
        if (!c.conteudo) { EXPECT_EQ(le(QStringLiteral("msn.TXT")), QByteArray("Sim\r\n")); }
    }
}

TEST_F(PrincipalTest, TituloPaineisPapeisEMenuFiscal) {
    core::grava_caminho_figura(appPath(QStringLiteral("cmdpap.vlx")), QStringLiteral("/figuras/fundo.jpg"));
    core::grava_caminho_figura(appPath(QStringLiteral("cmdpapel.vlx")), dataPath(QStringLiteral("sumiu.jpg")));
    MDIForm1* m = abre();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->caption(), QStringLiteral("Orvaltado - Usuário : SUPERVISOR"));
    EXPECT_EQ(m->texto_painel(1), QStringLiteral("Orvaltado"));
    EXPECT_EQ(m->texto_painel(2), QDir::toNativeSeparators(QDir::currentPath()));
    EXPECT_EQ(g().imagem_telas, QStringLiteral("/figuras/fundo.jpg"));
    EXPECT_FALSE(m->tem_papel_parede());            // the named wallpaper is gone: none, silently
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_FALSE(m->item(QStringLiteral("mnfiscal"))->isVisible());
    EXPECT_NE(ui::Forms::find(QStringLiteral("frmmenu")), nullptr);

    // Any window writes the shared hint area.
    EXPECT_TRUE(core::mostra_painel_status(QStringLiteral("Salvar Layout")));
    EXPECT_EQ(m->texto_painel(1), QStringLiteral("Salvar Layout"));

    ui::Forms::unloadAll();
    reabre();
    executa(QStringLiteral("UPDATE preferencia SET BEMATECh = -1"));
    m = abre();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->item(QStringLiteral("mnfiscal"))->isVisible());
}

TEST_F(PrincipalTest, SubmenusFiscaisSoParaSupervisor) {
    for (const QString& usuario : {QStringLiteral("supervisor"), QStringLiteral("maria")}) {
        SCOPED_TRACE(usuario.toStdString());
        ui::Forms::unloadAll();
        reabre();
        entra_como(usuario);
        MDIForm1* m = abre();
        ASSERT_NE(m, nullptr);
        m->Show();
        const bool ve = usuario == QLatin1String("supervisor");
        for (const char* n : {"Leituradamemoria", "Configurarimp", "Separard"})
            EXPECT_EQ(m->item(QString::fromLatin1(n))->isVisible(), ve) << n;
        EXPECT_TRUE(m->item(QStringLiteral("mnleituraX"))->isVisible());
    }
}

TEST_F(PrincipalTest, TiqueDoTimerChecaMensagensOuDesliga) {
    MDIForm1* m = abre();
    ASSERT_NE(m, nullptr);
    db::Connection msn = db::Connection::open(dataPath(QStringLiteral("MSNBD.db")), false);
    msn.execute(QStringLiteral("INSERT INTO MSNINT (de, para, assunto, data, texto, lido) "
                               "VALUES ('maria', 'SUPERVISOR', 'oi', '01/01/2024 10:00', 'texto', 'Não')"));
    g().alerta_mensagens = QStringLiteral("Não");
    m->Timer1_Timer();
    EXPECT_FALSE(m->Timer1->isActive());
    EXPECT_TRUE(test::exibicoes().empty());

    g().alerta_mensagens = QStringLiteral("Sim");
    m->Timer1->start();
    m->Timer1_Timer();
    ASSERT_EQ(test::exibicoes().size(), 1u);
    EXPECT_EQ(test::exibicoes()[0].janela, QStringLiteral("frmmsnalerta"));
    EXPECT_EQ(core::aviso_mensagens().qtd_mensagens, 1);
    // Without MSNBD.db the tick fails silently and the timer stays on.
    msn.close();
    db::Connection::closeFile(dataPath(QStringLiteral("MSNBD.db")));
    QFile::remove(dataPath(QStringLiteral("MSNBD.db")));
    core::aviso_mensagens().ultima_mensagem = 0;
    m->Timer1_Timer();
    EXPECT_TRUE(m->Timer1->isActive());
    EXPECT_TRUE(test::dialogs().messages.empty());
}

TEST_F(PrincipalTest, PapelDeParede) {
    MDIForm1* m = abre();
    ASSERT_NE(m, nullptr);
    const QString vlx = QStringLiteral("cmdpapel.vlx");
    grava(vlx, "/antigo.jpg\r\n");

    // Cancelled: nothing changes and the program goes on.
    m->clica(QStringLiteral("mnparede"));
    EXPECT_EQ(le(vlx), QByteArray("/antigo.jpg\r\n"));
    EXPECT_TRUE(encerramentos.empty());
    EXPECT_TRUE(test::dialogs().messages.empty());

    // A name that does not exist.
    test::dialogs().files = {dataPath(QStringLiteral("nao-existe.jpg"))};
    m->clica(QStringLiteral("mnparede"));
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().messages[0].text, QStringLiteral("Figura não encontrada"));
    EXPECT_EQ(test::dialogs().messages[0].title, QStringLiteral("Figura inválida"));
    EXPECT_EQ(le(vlx), QByteArray("/antigo.jpg\r\n"));

    // A file that is no picture: the command ends silently.
    test::dialogs().clear();
    const QString texto = dataPath(QStringLiteral("texto.jpg"));
    QFile t(texto);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("nada");
    t.close();
    test::dialogs().files = {texto};
    m->clica(QStringLiteral("mnparede"));
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_EQ(le(vlx), QByteArray("/antigo.jpg\r\n"));
    EXPECT_TRUE(encerramentos.empty());

    // A picture: written, shown, and the program ends.
    const QString figura = figura_valida();
    test::dialogs().files = {figura};
    m->clica(QStringLiteral("mnparede"));
    EXPECT_EQ(core::le_caminho_figura(appPath(vlx)), figura);
    EXPECT_TRUE(m->tem_papel_parede());
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Papel de parede atualizado com sucesso.\nO sistema será desligado."));
    EXPECT_EQ(encerramentos.size(), 1u);
    EXPECT_EQ(QDir::currentPath(), dataPath(QString()).chopped(1));

    // Removed.
    m->clica(QStringLiteral("mn"));
    EXPECT_FALSE(m->tem_papel_parede());
    EXPECT_EQ(le(vlx), QByteArray("\r\n"));
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Papel de parede removido com sucesso.\nO sistema será desligado."));
    EXPECT_EQ(encerramentos.size(), 2u);
}

TEST_F(PrincipalTest, ArranjoDasJanelas) {
    MDIForm1* m = abre();
    ASSERT_NE(m, nullptr);
    m->Show();
    m->resize(900, 700);
    m->clica(QStringLiteral("mnnatureza"));
    m->clica(QStringLiteral("mnfamilias"));
    ui::Form* oculta = ui::Forms::get(QStringLiteral("Frm_Cad_Cartoes"));   // loaded, never shown
    ASSERT_NE(oculta, nullptr);
    auto* natureza = ui::Forms::find(QStringLiteral("Frm_Cad_natureza"))->subWindow();
    auto* familia = ui::Forms::find(QStringLiteral("Frm_Cad_familia"))->subWindow();
    auto* menu = ui::Forms::find(QStringLiteral("frmmenu"))->subWindow();

    m->clica(QStringLiteral("mnminimizar"));
    EXPECT_TRUE(natureza->isMinimized());
    EXPECT_TRUE(menu->isMinimized());
    EXPECT_FALSE(m->isMinimized());
    EXPECT_FALSE(oculta->isVisible());
    EXPECT_TRUE(oculta->frame()->windowState() & Qt::WindowMinimized);
    m->clica(QStringLiteral("mnrestaurartudo"));
    EXPECT_FALSE(natureza->isMinimized());
    EXPECT_FALSE(menu->isMinimized());
    EXPECT_FALSE(oculta->isVisible());

    // Side by side: equal columns of the full height; one above the other:
    // rows. The side menu keeps its place and size, and the windows share
    // the area beside it, none over it; so does a cascade.
    const QRect lugar_menu = menu->geometry();
    const QRect area = m->area()->viewport()->rect();
    const QRect livre = area.adjusted(lugar_menu.right() + 1, 0, 0, 0);
    const auto fora_do_menu = [&] {
        EXPECT_EQ(menu->geometry(), lugar_menu);
        for (QMdiSubWindow* s : {natureza, familia}) {
            EXPECT_FALSE(s->geometry().intersects(lugar_menu)) << s->windowTitle().toStdString();
            EXPECT_TRUE(area.contains(s->geometry())) << s->windowTitle().toStdString();
        }
    };
    m->clica(QStringLiteral("mnladoalado"));
    EXPECT_EQ(natureza->geometry().height(), area.height());
    EXPECT_EQ(natureza->geometry().top(), 0);
    EXPECT_NE(natureza->geometry().left(), familia->geometry().left());
    fora_do_menu();
    m->clica(QStringLiteral("mnhorizontal"));
    EXPECT_EQ(natureza->geometry().width(), livre.width());
    EXPECT_NE(natureza->geometry().top(), familia->geometry().top());
    fora_do_menu();
    m->clica(QStringLiteral("mncascata"));
    fora_do_menu();
}

// The side menu does not come in front of the work when a window closes or
// a field loses the focus; asked for, it does.
TEST_F(PrincipalTest, MenuLateralSoVemAFrenteQuandoPedido) {
    MDIForm1* m = abre();
    ASSERT_NE(m, nullptr);
    m->Show();
    m->resize(900, 700);
    QApplication::setActiveWindow(m);
    m->clica(QStringLiteral("mnnatureza"));
    m->clica(QStringLiteral("mnfamilias"));
    QMdiArea* area = m->area();
    auto* natureza = ui::Forms::find(QStringLiteral("Frm_Cad_natureza"))->subWindow();
    auto* menu = ui::Forms::find(QStringLiteral("frmmenu"))->subWindow();
    auto* familia = ui::Forms::find(QStringLiteral("Frm_Cad_familia"))->subWindow();
    auto na_frente = [area] { return area->subWindowList(QMdiArea::StackingOrder).constLast(); };
    auto assenta = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
    };

    // No Tab, no lost focus ever lands on the menu.
    EXPECT_FALSE(menu->focusPolicy() & Qt::TabFocus);

    // The menu clicked (or shown again) comes forward.
    area->setActiveSubWindow(menu);
    assenta();
    EXPECT_EQ(area->activeSubWindow(), menu);
    EXPECT_EQ(na_frente(), menu);

    // A message box over a window that locks its fields while it works: the
    // main window keeps the focus in that window, so that it gives it back
    // there, not to the next window in line.
    area->setActiveSubWindow(familia);
    assenta();
    QWidget* campo = nullptr;
    for (QWidget* w : familia->widget()->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            campo = w;
            break;
        }
    ASSERT_NE(campo, nullptr);
    campo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), campo);
    familia->widget()->setEnabled(false);
    EXPECT_EQ(m->focusWidget(), familia);
    familia->widget()->setEnabled(true);

    // The active window closes: the work window under it, not the menu
    // the area picks next, takes its place.
    area->setActiveSubWindow(natureza);
    area->setActiveSubWindow(familia);
    assenta();
    ASSERT_EQ(area->activeSubWindow(), familia);
    ui::Forms::find(QStringLiteral("Frm_Cad_familia"))->Unload();
    assenta();
    EXPECT_EQ(area->activeSubWindow(), natureza);
    EXPECT_EQ(na_frente(), natureza);
}

TEST_F(PrincipalTest, FecharEncerraAsConexoes) {
    MDIForm1* m = abre();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(g().conexao.isOpen());
    m->Unload();
    EXPECT_FALSE(g().conexao.isOpen());
    EXPECT_FALSE(g().conexao_aux.isOpen());
    EXPECT_TRUE(test::dialogs().messages.empty());
}

// The close box ends the program, through the one shut-down, only after
// every open window has closed as closing it does: the agenda left open
// stores its new event. A window that refuses to close keeps the program
// running, the databases open.
TEST_F(PrincipalTest, FecharPelaCaixaFechaAntesCadaJanela) {
    MDIForm1* m = abre();
    ASSERT_NE(m, nullptr);
    m->Show();
    abre_agenda_com_evento(QStringLiteral("Reunião"));
    auto* recusa = ui::Forms::load(new test::JanelaQueRecusa());
    ASSERT_NE(recusa, nullptr);

    EXPECT_FALSE(m->close());
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("MDIForm1")));
    EXPECT_TRUE(g().conexao.isOpen());
    EXPECT_TRUE(encerramentos.empty());

    recusa->recusa = false;
    EXPECT_TRUE(m->close());
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frm")));
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("MDIForm1")));
    EXPECT_FALSE(g().conexao.isOpen());
    EXPECT_EQ(eventos_gravados(), QStringList{QStringLiteral("Reunião")});
    EXPECT_EQ(encerramentos, std::vector<int>{0});
}

} // namespace
