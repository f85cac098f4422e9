// The side menu's control: geometry, slides and scrolls, the item and arrow
// state machines, the mouse routing, the properties with their range errors
// and saved form, and the side-menu window's dispatch.

#include "core/estado.h"
#include <QCoreApplication>
#include "shell/frmmenu.h"
#include "shell/mdiform1.h"
#include "shell/verticalmenu.h"
#include "shell/vmenu.h"
#include "shell_fixture.h"

using namespace orv;
using namespace orv::shell;

namespace {

// A collection of groups on surfaces of W x H, the cache built as the
// control builds it (button face on rows 0-17, icons from row 68).
struct Bancada {
    Superficie menu, cache;
    Menus m;
    Bancada(int W, int H, std::initializer_list<int> itens_por_grupo) {
        menu.redimensiona(W, H);
        int T = 0;
        for (int n : itens_por_grupo) T += n;
        cache.redimensiona(W, 32 * T + 68);
        cache.borda({0, 0, W, 18}, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        m.Menu = &menu;
        m.Cache = &cache;
        m.ButtonHeight = 18;
        int g = 0;
        for (int n : itens_por_grupo) {
            ++g;
            VMenu* v = m.Add(QStringLiteral("G%1").arg(g), g, &menu);
            v->setImageCache(&cache);
            v->setUpBitmap(VerticalMenu::imgUp());
            v->setDownBitmap(VerticalMenu::imgDown());
            for (int i = 1; i <= n; ++i) v->AddMenuItem(QStringLiteral("I%1").arg(i), i, VerticalMenu::figuraPagina());
        }
        m.MenuCur = 1;
    }
    VMenu* grupo() { return m.Item(m.MenuCur); }
    MenuItem* item(int i) { return grupo()->MenuItemItem(i); }
    QColor pixel(int x, int y) const { return menu.imagem.pixelColor(x, y); }
    int mouse(int pos, QPoint p, int* tipo = nullptr) {
        int t = 0;
        const int r = m.MouseProcess(pos, p.x(), p.y(), t);
        if (tipo) *tipo = t;
        return r;
    }
    static QPoint centro(const Retangulo& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
};

} // namespace

TEST(VMenuGeometria, ItensBotoesESetas) {
    Bancada b(113, 400, {3, 1, 1, 1, 1});
    b.m.Paint();
    MenuItem* i1 = b.item(1);
    EXPECT_EQ(i1->Top(), 32);
    EXPECT_EQ(i1->Left(), 113 / 2 - 16);
    EXPECT_EQ(i1->CaptionY, 68);
    EXPECT_EQ(b.item(2)->Top(), 96);
    const int th = b.menu.alturaTexto();
    EXPECT_EQ(i1->HitRect, (Retangulo{i1->Left() - 6, 26, i1->Right() + 6, 64 + th + 5}));
    EXPECT_EQ(i1->BorderRect, (Retangulo{i1->Left() - 2, 30, i1->Right() + 2, 66}));
    // Group buttons: 1 at the top, 2 to 5 stacked at the bottom.
    EXPECT_EQ(b.m.Item(1)->ButtonRect, (Retangulo{0, 0, 113, 18}));
    EXPECT_EQ(b.m.Item(2)->ButtonRect, (Retangulo{0, 400 - 72, 113, 400 - 54}));
    EXPECT_EQ(b.m.ItemsClipY(), 400 - 72);
    // Everything fits: no arrows.
    EXPECT_FALSE(b.grupo()->DownArrow.IsDisplayed);
    EXPECT_FALSE(b.grupo()->UpArrow.IsDisplayed);
    EXPECT_EQ(b.m.IsMenuButtonClicked(5, 400 - 60), 2);
    EXPECT_EQ(b.m.IsMenuButtonClicked(5, 100), 0);
    EXPECT_EQ(b.m.Item(0), nullptr);
    EXPECT_EQ(b.m.Item(-1), nullptr);
}

TEST(VMenuGeometria, ItemCortadoPelaLinhaDeCorteMostraSetaParaBaixo) {
    // Item 2's icon (rows 96-127) crosses the clip line.
    Bancada b(113, 110 + 18, {2, 1});
    b.m.Paint();
    EXPECT_EQ(b.m.ItemsClipY(), 110);
    MenuItem* i2 = b.item(2);
    EXPECT_TRUE(i2->IsDisplayed);
    EXPECT_EQ(i2->HitRect.Bottom, 110);
    EXPECT_EQ(i2->BorderRect.Bottom, 110);
    EXPECT_TRUE(b.grupo()->DownArrow.IsDisplayed);
    EXPECT_EQ(b.grupo()->DownArrow.Top, 128 - 6 - 2 * 18);

    // A caption that ends exactly on the clip line counts as cut.
    const int th = b.menu.alturaTexto();
    Bancada c(113, 68 + th + 18, {1, 1});
    c.m.Paint();
    EXPECT_EQ(c.item(1)->CaptionY + th, c.m.ItemsClipY());
    EXPECT_TRUE(c.grupo()->DownArrow.IsDisplayed);

    // An item below the clip line is not displayed and reacts to nothing.
    Bancada d(113, 90 + 18, {3, 1});
    d.m.Paint();
    EXPECT_FALSE(d.item(3)->IsDisplayed);
    EXPECT_FALSE(d.item(3)->HitTest(-1, 56, 170));
}

TEST(VMenuGeometria, SemGruposOuSemSuperficieNadaEDesenhado) {
    Bancada b(113, 400, {});
    b.m.Paint();
    for (int y : {0, 10, 399}) EXPECT_EQ(b.pixel(5, y), cores_menu::sombra());
    Bancada c(113, 400, {1, 1});
    c.menu.imagem = QImage();   // no device context
    c.m.Paint();
    c.m.MenuCur = 2;
    c.m.Paint();
    EXPECT_EQ(c.m.passos_ultimo_deslize, 0);
    EXPECT_EQ(c.m.PrevMenuCur, 2);
}

TEST(VMenuDeslize, PassosEPosicaoFinalDosBotoes) {
    Bancada b(113, 400, {1, 1, 1, 1, 1});
    b.m.Paint();   // the first paint draws without sliding
    EXPECT_EQ(b.m.passos_ultimo_deslize, 0);
    EXPECT_EQ(b.pixel(5, 350), cores_menu::face());   // group 3's button in the bottom block
    b.m.MenuCur = 3;
    b.m.Paint();
    EXPECT_EQ(b.m.passos_ultimo_deslize, 309);
    EXPECT_EQ(b.pixel(5, 27), cores_menu::face());    // groups 2 and 3 now at rows 18-53
    EXPECT_EQ(b.pixel(5, 45), cores_menu::face());
    EXPECT_EQ(b.m.Item(3)->ButtonRect, (Retangulo{0, 36, 113, 54}));
    EXPECT_EQ(b.pixel(5, 58), cores_menu::sombra());  // items area below
    EXPECT_EQ(b.pixel(5, 340), cores_menu::sombra()); // left the bottom block
    b.m.MenuCur = 1;
    b.m.Paint();
    EXPECT_EQ(b.m.passos_ultimo_deslize, 310);
    EXPECT_EQ(b.pixel(5, 331), cores_menu::face());   // back at rows 328-363
    EXPECT_EQ(b.pixel(5, 355), cores_menu::face());
    EXPECT_EQ(b.pixel(5, 27), cores_menu::sombra());
    // The same group again redraws in place.
    b.m.Paint();
    EXPECT_EQ(b.m.passos_ultimo_deslize, 0);
}

TEST(VMenuItens, EstadosDaBordaDoItem) {
    Bancada b(113, 400, {2});
    b.m.Paint();
    MenuItem* it = b.item(1);
    const QPoint dentro = Bancada::centro(it->HitRect);
    const QPoint fora(2, 390);
    struct Passo {
        int pos;
        bool no_item;
        int estado;
        bool pressionado;
        bool resultado;
    } passos[] = {
        {0, true, 1, false, true},     // pointer enters: raised
        {-1, true, -1, true, true},    // pressed: sunken
        {0, false, 0, true, false},    // leaves while pressed: no border
        {0, true, -1, true, true},     // re-enters pressed: sunken
        {1, true, 1, false, true},     // released on it: raised
        {0, false, 0, false, false},   // leaves: no border
        {1, false, 0, false, false},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(&p - passos);
        EXPECT_EQ(it->HitTest(p.pos, (p.no_item ? dentro : fora).x(), (p.no_item ? dentro : fora).y()), p.resultado);
        EXPECT_EQ(it->State, p.estado);
        EXPECT_EQ(it->IsPressed, p.pressionado);
    }
}

TEST(VMenuItens, CliqueSoQuandoSoltoNoItemPressionado) {
    Bancada b(113, 400, {3, 1});
    b.m.Paint();
    const QPoint i1 = Bancada::centro(b.item(1)->HitRect), i2 = Bancada::centro(b.item(2)->HitRect),
                 i3 = Bancada::centro(b.item(3)->HitRect), vazio(2, 300), botao(5, 392);
    int tipo = 0;
    // Press and release on the same item.
    b.mouse(-1, i1);
    EXPECT_EQ(b.mouse(1, i1, &tipo), 1);
    EXPECT_EQ(tipo, 2);
    // Press, move off and back, release.
    b.mouse(-1, i2);
    b.mouse(0, vazio);
    b.mouse(0, i2);
    EXPECT_EQ(b.mouse(1, i2, &tipo), 2);
    // Press on one, release on another.
    b.mouse(-1, i1);
    EXPECT_EQ(b.mouse(1, i2, &tipo), 0);
    EXPECT_EQ(tipo, 0);
    // The last item pressed in the group stays pressed for later releases.
    b.mouse(-1, i3);
    b.mouse(1, vazio);
    b.mouse(-1, vazio);
    EXPECT_EQ(b.mouse(1, i3, &tipo), 3);
    EXPECT_EQ(tipo, 2);
    // A press on a group button reports the group and leaves items alone.
    b.mouse(0, i1);
    EXPECT_EQ(b.item(1)->State, 1);
    EXPECT_EQ(b.mouse(-1, botao, &tipo), 2);
    EXPECT_EQ(tipo, 1);
    EXPECT_EQ(b.item(1)->State, 1);
    EXPECT_EQ(b.mouse(1, botao, &tipo), 0);
    EXPECT_EQ(tipo, 0);
}

TEST(VMenuSetas, RolagemPelasSetas) {
    // Five items in a short area: the last ones do not fit.
    Bancada b(113, 200, {5, 1});
    b.m.Paint();
    VMenu* g = b.grupo();
    ASSERT_TRUE(g->DownArrow.IsDisplayed);
    EXPECT_FALSE(g->UpArrow.IsDisplayed);
    const QPoint baixo = Bancada::centro(g->DownArrow.retangulo()), vazio(2, 150);
    int tipo = 0;
    // Released elsewhere: cancelled.
    b.mouse(-1, baixo);
    b.mouse(1, vazio, &tipo);
    EXPECT_EQ(tipo, 0);
    EXPECT_EQ(g->TopMenuItem(), 1);
    // Pressed, left and came back while held: scrolls one item.
    b.mouse(-1, baixo);
    b.mouse(0, vazio);
    b.mouse(0, baixo);
    b.mouse(1, baixo, &tipo);
    EXPECT_EQ(tipo, 4);
    EXPECT_EQ(g->TopMenuItem(), 2);
    EXPECT_FALSE(b.item(1)->IsDisplayed);
    EXPECT_EQ(b.item(2)->Top(), 32);
    ASSERT_TRUE(g->UpArrow.IsDisplayed);
    // A release on the arrow without a press on it does nothing.
    const QPoint cima = Bancada::centro(g->UpArrow.retangulo());
    b.mouse(1, cima, &tipo);
    EXPECT_EQ(tipo, 0);
    b.mouse(-1, cima);
    b.mouse(1, cima, &tipo);
    EXPECT_EQ(tipo, 3);
    EXPECT_EQ(g->TopMenuItem(), 1);
    EXPECT_FALSE(g->UpArrow.IsDisplayed);
    // TopMenuItem never becomes 0.
    g->setTopMenuItem(0);
    EXPECT_EQ(g->TopMenuItem(), 1);
}

// ------------------------------------------------------------ the control

class ControleTest : public test::ShellTest {
protected:
    void SetUp() override {
        test::ShellTest::SetUp();
        vm = std::make_unique<VerticalMenu>();
        vm->resize(113, 337);
        vm->InitProperties();
    }
    void TearDown() override {
        vm.reset();
        test::ShellTest::TearDown();
    }
    QStringList legendas() {
        QStringList r;
        for (int m = 1; m <= vm->menus().Count(); ++m) {
            VMenu* g = vm->menus().Item(m);
            QStringList itens;
            for (int i = 1; i <= g->MenuItemCount(); ++i) itens << g->MenuItemItem(i)->Caption;
            r << g->Caption + QLatin1Char(':') + itens.join(QLatin1Char(','));
        }
        return r;
    }
    std::unique_ptr<VerticalMenu> vm;
};

TEST_F(ControleTest, LimitesDasPropriedades) {
    struct Caso {
        std::function<void()> atribui;
        const char* mensagem;
    } casos[] = {
        {[&] { vm->setMenusMax(7); }, "MenusMax must be between 0 and 6"},
        {[&] { vm->setMenusMax(-1); }, "MenusMax must be between 0 and 6"},
        {[&] { vm->setMenuItemsMax(11); }, "MenuItemsMax must be between 0 and 10"},
        {[&] { vm->setMenuItemCur(2); }, "The current item must be between 0 and MenuItemsMax"},
        {[&] { vm->setMenuItemCur(-1); }, "The current item must be between 0 and MenuItemsMax"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        test::dialogs().clear();
        c.atribui();
        EXPECT_EQ(test::dialogs().lastMessage(), QString::fromLatin1(c.mensagem));
        EXPECT_EQ(vm->MenusMax(), 1);
        EXPECT_EQ(vm->MenuItemsMax(), 1);
        EXPECT_EQ(vm->MenuItemCur(), 1);
    }
    EXPECT_EQ(legendas(), QStringList{QStringLiteral("Menu1:Item")});
    vm->setMenusMax(0);
    EXPECT_EQ(vm->menus().Count(), 0);
}

TEST_F(ControleTest, CrescerEDiminuirGruposEItens) {
    vm->setMenusMax(3);
    EXPECT_EQ(legendas(), (QStringList{QStringLiteral("Menu1:Item"), QStringLiteral("Menu2:Item"),
                                       QStringLiteral("Menu3:Item")}));
    vm->setMenuItemsMax(3);
    EXPECT_EQ(legendas().value(0), QStringLiteral("Menu1:Item,Item2,Item3"));
    EXPECT_EQ(vm->menus().Item(1)->MenuItemItem(3)->Button.cacheKey(), vm->defaultIcon().cacheKey());
    vm->setMenuCur(3);
    EXPECT_EQ(vm->MenuCaption(), QStringLiteral("Menu3"));
    vm->setMenusMax(2);
    EXPECT_EQ(vm->MenuCur(), 2);
    EXPECT_EQ(vm->menus().Count(), 2);
    // The cache holds one icon per item: 4 items.
    EXPECT_EQ(vm->picCache().H(), 32 * 4 + 68);
}

TEST_F(ControleTest, PropriedadesSalvasELidas) {
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("MenusMax"), 3, 1);
    bag.WriteProperty(QStringLiteral("MenuCaption1"), QStringLiteral("Primeiro"), QStringLiteral("Menu"));
    bag.WriteProperty(QStringLiteral("menucaption3"), QStringLiteral("Terceiro"), QStringLiteral("Menu"));
    bag.WriteProperty(QStringLiteral("MenuItemsMax3"), 2, 1);
    bag.WriteProperty(QStringLiteral("MenuItemCaption32"), QStringLiteral("Dois"), QStringLiteral("Item"));
    bag.WriteProperty(QStringLiteral("MenuCur"), 3, 1);
    bag.WriteProperty(QStringLiteral("MenuStartup"), 2, 1);
    VerticalMenu lido;
    lido.resize(113, 337);
    lido.ReadProperties(bag);
    // Group 2 has no saved caption: "Menu", not Menu2. Its first item's caption "Item".
    QStringList r;
    for (int m = 1; m <= 3; ++m) r << lido.menus().Caption(m);
    EXPECT_EQ(r, (QStringList{QStringLiteral("Primeiro"), QStringLiteral("Menu"), QStringLiteral("Terceiro")}));
    EXPECT_EQ(lido.menus().Item(3)->MenuItemItem(2)->Caption, QStringLiteral("Dois"));
    EXPECT_EQ(lido.menus().Item(3)->MenuItemItem(1)->Caption, QStringLiteral("Item"));
    // The saved MenuCur has no lasting effect: the start-up group is open.
    EXPECT_EQ(lido.MenuCur(), 2);
    EXPECT_TRUE(test::dialogs().messages.empty());

    // Written again, values equal to their defaults are left out.
    PropertyBag escrito;
    lido.WriteProperties(escrito);
    EXPECT_EQ(escrito.ReadProperty(QStringLiteral("MenuCaption3")).toString(), QStringLiteral("Terceiro"));
    EXPECT_FALSE(escrito.contains(QStringLiteral("MenuCaption2")));
    EXPECT_FALSE(escrito.contains(QStringLiteral("MenuItemCaption31")));
    EXPECT_FALSE(escrito.contains(QStringLiteral("MenuItemIcon0")));
    EXPECT_TRUE(escrito.contains(QStringLiteral("MenuItemIcon32")));
    EXPECT_EQ(escrito.ReadProperty(QStringLiteral("MenuStartup")).toInt(), 2);
}

TEST_F(ControleTest, CliqueNoItemComBotaoEsquerdoApenas) {
    vm->setMenusMax(2);
    vm->setMenuItemsMax(2);
    vm->Refresh();
    std::vector<std::pair<int, int>> cliques;
    QObject::connect(vm.get(), &VerticalMenu::MenuItemClick, vm.get(),
                     [&](int grupo, int item) { cliques.emplace_back(grupo, item); });
    const Retangulo r = vm->menus().Item(1)->MenuItemItem(2)->HitRect;
    const QPointF c((r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0);
    vm->picMenu_MouseDown(2, 0, c.x(), c.y());
    vm->picMenu_MouseUp(2, 0, c.x(), c.y());
    EXPECT_TRUE(cliques.empty());
    vm->picMenu_MouseDown(1, 0, c.x(), c.y());
    vm->picMenu_MouseUp(1, 0, c.x(), c.y());
    ASSERT_EQ(cliques.size(), 1u);
    EXPECT_EQ(cliques[0], std::make_pair(1, 2));
    // A press on group 2's button opens it.
    const Retangulo b2 = vm->menus().Item(2)->ButtonRect;
    vm->picMenu_MouseDown(1, 0, 5, b2.Top + 5);
    EXPECT_EQ(vm->MenuCur(), 2);
    EXPECT_EQ(vm->menus().PrevMenuCur, 2);   // repainted with the slide
}

TEST_F(ControleTest, FiguraLidaDeArquivoChegaAoItemDaEtiqueta) {
    const QString arquivo = dataPath(QStringLiteral("icone.png"));
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(arquivo));
    vm->setMenusMax(2);
    vm->setMenuCur(2);
    vm->setMenuItemPictureURL(arquivo);
    vm->setMenuCur(1);   // the picture arrives for group 2, item 1 whatever is current then
    QCoreApplication::processEvents();
    EXPECT_EQ(vm->menus().Item(2)->MenuItemItem(1)->Button.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(vm->MenuCur(), 1);
    vm->setMenuItemPictureURL(dataPath(QStringLiteral("nao-existe.png")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::dialogs().messages.empty());
}

// ------------------------------------------------------- side-menu window

class JanelaMenuTest : public test::ShellTest {
protected:
    void SetUp() override {
        test::ShellTest::SetUp();
        principal = ui::Forms::get<MDIForm1>(QStringLiteral("MDIForm1"));
        ASSERT_NE(principal, nullptr);
        principal->Show();
        menu = ui::Forms::get<frmmenu>(QStringLiteral("frmmenu"));
        ASSERT_NE(menu, nullptr);
        test::dialogs().clear();
        test::exibicoes().clear();
    }
    MDIForm1* principal = nullptr;
    frmmenu* menu = nullptr;
};

TEST_F(JanelaMenuTest, GruposItensEDespacho) {
    VerticalMenu* vm = menu->VerticalMenu2;
    EXPECT_EQ(vm->MenusMax(), 5);
    EXPECT_EQ(vm->MenuCur(), 1);
    EXPECT_EQ(vm->menus().Item(1)->MenuItemCount(), 8);
    EXPECT_EQ(vm->menus().Item(2)->MenuItemItem(5)->Caption, QStringLiteral("Rec. e Desp."));
    EXPECT_EQ(menu->caption(), QStringLiteral("  Menu"));

    // A real click on "Companhias" opens the register.
    vm->Refresh();
    const Retangulo r = vm->menus().Item(1)->MenuItemItem(1)->HitRect;
    vm->picMenu_MouseDown(1, 0, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    vm->picMenu_MouseUp(1, 0, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    ASSERT_EQ(test::exibicoes().size(), 1u);
    EXPECT_EQ(test::exibicoes()[0].janela, QStringLiteral("Frm_Cad_Companhias"));

    // Out of the table: nothing.
    test::exibicoes().clear();
    menu->VerticalMenu2_MenuItemClick(5, 4);
    menu->VerticalMenu2_MenuItemClick(6, 1);
    EXPECT_TRUE(test::exibicoes().empty());
    EXPECT_TRUE(test::dialogs().messages.empty());

    // The cash statement.
    menu->VerticalMenu2_MenuItemClick(2, 3);
    ASSERT_EQ(test::exibicoes().size(), 1u);
    EXPECT_EQ(test::exibicoes()[0].janela, QStringLiteral("Frm_Rel_Extrato_Caixa"));

    // Rights as on the main menu.
    cria_usuario(QStringLiteral("sem"));
    entra_como(QStringLiteral("sem"));
    test::exibicoes().clear();
    menu->VerticalMenu2_MenuItemClick(3, 3);
    EXPECT_TRUE(test::exibicoes().empty());
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Usuário sem permissão."));
    menu->VerticalMenu2_MenuItemClick(1, 4);   // preferences: no right asked
    ASSERT_EQ(test::exibicoes().size(), 1u);
    EXPECT_TRUE(test::exibicoes()[0].modal);
}

TEST_F(JanelaMenuTest, MinimizarERestaurarIncluemAPrincipal) {
    principal->clica(QStringLiteral("mnnatureza"));
    ui::Form* filha = ui::Forms::find(QStringLiteral("Frm_Cad_natureza"));
    ASSERT_NE(filha, nullptr);
    menu->VerticalMenu2_MenuItemClick(4, 5);
    EXPECT_TRUE(principal->isMinimized());
    EXPECT_TRUE(filha->subWindow()->isMinimized());
    EXPECT_FALSE(menu->subWindow()->isMinimized());
    menu->VerticalMenu2_MenuItemClick(4, 4);
    EXPECT_FALSE(principal->isMinimized());
    EXPECT_FALSE(principal->isMaximized());
    EXPECT_FALSE(filha->subWindow()->isMinimized());
}
