/*
 * Draws a stack of group buttons with the open group's items between them, and turns mouse events
 * into clicks, slides and scrolls. Paint compares MenuCur with PrevMenuCur to choose between
 * drawing the buttons and sliding them, then draws the open group's items and arrows. Painting
 * also records the rectangles the hit tests read, so it has to come before the mouse is routed,
 * and again after MenuCur changes. Mouse events are coded -1 for press, 0 for move and 1 for
 * release.
 */
#include "shell/vmenu.h"

namespace orv::shell {

// --------------------------------------------------------------------- Arrow

void Arrow::Show(int /*iDirection*/, int MenusAtTop, std::optional<double> MenusAtBottom, int /*TotalMenus*/) {
    // An up arrow stands 6 pixels under the top buttons, a down arrow is measured from the bottom.
    // With a height of 300, buttons of 20, three groups and the first open, PaintItems passes 3 -
    // 1 + 1 = 3, so Top is 300 - 6 - 60 = 234, well above the clip line at 260.
    if (!Parent || !Parent->visivel) return;
    Left = Parent->W() - 22;
    if (ArrowType == 1) {
        if (MenusAtTop == 0) {
            Left = 0;
            return;
        }
        Top = MenusAtTop * ButtonHeight + 6;
    } else {
        Top = Parent->H() - 6 - int(MenusAtBottom.value_or(0) * ButtonHeight);
    }
    Right = Left + 16;
    Bottom = Top + 16;
    if (Left != 0) {
        // Set before drawing, because DrawBorder does nothing on an arrow that is not displayed.
        IsDisplayed = true;
        DrawBorder(1);
    }
}

void Arrow::Hide() {
    if (!IsDisplayed) return;
    if (Parent) Parent->preenche(Left, Top, Right, Bottom, cores_menu::sombra());
    IsDisplayed = false;
}

void Arrow::DrawBorder(int iDirection) {
    if (!IsDisplayed) return;
    if (iDirection == -1) {
        if (Parent) {
            Parent->desenha_figura(Bitmap, Left + 1, Top + 1, Right - Left - 1, Bottom - Top - 1);
            Parent->borda(retangulo(), EDGE_SUNKEN, BF_RECT);
        }
        BorderState = -1;
    } else if (iDirection == 1) {
        if (Parent) {
            Parent->desenha_figura(Bitmap, Left, Top);
            Parent->borda(retangulo(), EDGE_RAISED, BF_RECT);
        }
        BorderState = 1;
    }
}

// Dragging out raises the border but keeps IsPressed, so dragging back in sinks it again; a press
// or release outside clears it. The result only says whether the point is inside:
// MouseProcessForArrows decides what makes a click.
bool Arrow::HitTest(int iMousePosition, int X, int Y) {
    if (!IsDisplayed) return false;
    if (retangulo().contem(X, Y)) {
        if (iMousePosition == -1) {
            if (BorderState != -1) DrawBorder(-1);
            IsPressed = true;
        } else if (iMousePosition == 0) {
            if (IsPressed && BorderState == 1) DrawBorder(-1);
        } else if (iMousePosition == 1) {
            if (BorderState == -1) DrawBorder(1);
            IsPressed = false;
        }
        return true;
    }
    if (iMousePosition == -1) {
        if (BorderState == -1) DrawBorder(1);
        IsPressed = false;
    } else if (iMousePosition == 1) {
        IsPressed = false;
    } else if (iMousePosition == 0) {
        if (BorderState == -1) DrawBorder(1);
    }
    return false;
}

// ------------------------------------------------------------------ MenuItem

bool MenuItem::PaintButton(int lTopMenuItemDisplayed, int lIconStart, int lMenuCur, int lClipY) {
    // Returns false when the clip line cuts or hides the item, which is how PaintItems learns that
    // a down arrow is needed. An item out of view loses IsDisplayed, which keeps HitTest and
    // DrawBorder away from it.
    if (Index < lTopMenuItemDisplayed) {
        IsDisplayed = false;
        return true;   // scrolled away above
    }
    const int l = Index - lTopMenuItemDisplayed + 1;
    const int W = Parent ? Parent->W() : 0;
    // Items are 64 pixels apart. With buttons of 20 and the second group open, the first shown
    // item has Top = 64 - 32 + 20 = 52, 12 below the buttons, which end at 40.
    setTop(64 * l - 32 + (lMenuCur - 1) * ButtonHeight);
    setLeft(W / 2 - 16);
    if (Top() > lClipY) {
        IsDisplayed = false;
        return false;   // below the clip line
    }
    const bool recortado = Bottom() > lClipY;
    const int fundo_visivel = recortado ? lClipY : Bottom();
    IsDisplayed = true;
    const int th = Parent ? Parent->alturaTexto() : 0;
    const int tw = Parent ? Parent->larguraTexto(Caption) : 0;
    CaptionX = W / 2 - tw / 2;
    CaptionY = Top() + 36;
    HitRect = {Left() - 6, Top() - 6, Right() + 6, fundo_visivel + th + 5};
    if (recortado) HitRect.Bottom = lClipY;
    BorderRect = {Left() - 2, Top() - 2, Right() + 2, Bottom() + 2};
    if (recortado) BorderRect.Bottom = lClipY;
    // lIconStart includes the scroll offset, so lIconStart + l is the item's place among all
    // groups' items. With 4 items in the first group and the second group scrolled to its item 3,
    // item 5 has l = 3 and lIconStart = 6, which gives 9 = 4 + 5.
    if (Parent && Cache)
        Parent->copia(*Cache, 0, 2 * ButtonHeight + 32 * (lIconStart + l), 32, recortado ? lClipY - Top() : 32, Left(), Top());
    if (recortado) return false;
    if (!Parent) return false;
    if (CaptionY + th < lClipY) {
        Parent->escreve(Caption, CaptionX, CaptionY, Qt::white);
        return true;
    }
    Parent->escreve(Caption, CaptionX, CaptionY, Qt::white, Retangulo{0, CaptionY, W, lClipY});
    return false;
}

// The border is raised under the mouse, sunken while pressed and erased elsewhere. Moving off
// keeps IsPressed, so coming back with the button held sinks the border again. State is compared
// first, so moves within an item do not redraw it.
bool MenuItem::HitTest(int iMousePosition, int X, int Y) {
    if (!IsDisplayed) return false;
    if (HitRect.contem(X, Y)) {
        if (iMousePosition == -1) {
            if (State != -1) DrawBorder(-1);
            IsPressed = true;
        } else if (iMousePosition == 0) {
            if (State == 0) DrawBorder(IsPressed ? -1 : 1);
        } else if (iMousePosition == 1) {
            if (State == -1 || State == 0) DrawBorder(1);
            IsPressed = false;
        }
        return true;
    }
    if (iMousePosition == -1 || iMousePosition == 1) IsPressed = false;
    if (State != 0) DrawBorder(0);
    return false;
}

void MenuItem::DrawBorder(int iDirection) {
    if (!IsDisplayed) return;
    State = iDirection;
    // A whole border is 36 high, the icon's 32 plus 2 above and below. A lower one was cut at the
    // clip line and gets no bottom edge.
    const bool inteira = BorderRect.altura() == 36;
    const int lados = inteira ? int(BF_RECT) : int(BF_LEFT | BF_TOP | BF_RIGHT);
    if (!Parent) return;
    const Retangulo& r = BorderRect;
    if (iDirection == 1) {
        Parent->borda(r, BDR_RAISEDOUTER, lados);
    } else if (iDirection == -1) {
        Parent->borda(r, BDR_SUNKENINNER, lados);
    } else if (iDirection == 0) {
        const QColor c = cores_menu::sombra();
        if (inteira) {
            Parent->preenche(r.Left, r.Top, r.Right - 1, r.Top, c);
            Parent->preenche(r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1, c);
            Parent->preenche(r.Left, r.Top, r.Left, r.Bottom - 1, c);
            Parent->preenche(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, c);
        } else {
            Parent->linha(r.Left, r.Top, r.Right - 1, r.Top, c);
            Parent->linha(r.Left, r.Top, r.Left, r.Bottom, c);
            Parent->linha(r.Right - 1, r.Top, r.Right - 1, r.Bottom, c);
        }
    }
}

// ----------------------------------------------------------------- MenuItems

MenuItem* MenuItems::Add(const QString& sCaption, int lIndex, int lButtonHeight, const QImage& picIcon) {
    // With 3 items, position 4 appends, 1 to 3 insert before the item there, and 0 or 5 insert
    // nothing. The returned pointer survives later growth of the vector, which holds the items by
    // unique_ptr.
    auto item = std::make_unique<MenuItem>();
    item->Caption = sCaption;
    item->Index = lIndex;
    item->ButtonHeight = lButtonHeight;
    item->Button = picIcon;
    MenuItem* p = item.get();
    const int n = Count();
    if (n == 0 || lIndex == n + 1) m_itens.push_back(std::move(item));
    else if (lIndex == 1) m_itens.insert(m_itens.begin(), std::move(item));
    else if (lIndex - 1 >= 1 && lIndex - 1 <= n) m_itens.insert(m_itens.begin() + (lIndex - 1), std::move(item));
    else return nullptr;   // no such position: nothing is inserted
    return p;
}

void MenuItems::Delete(int lIndex) {
    if (lIndex >= 1 && lIndex <= Count()) m_itens.erase(m_itens.begin() + (lIndex - 1));
}

MenuItem* MenuItems::Item(int lIndex) const {
    if (lIndex >= 1 && lIndex <= Count()) return m_itens[size_t(lIndex - 1)].get();
    return nullptr;
}

bool MenuItems::Paint(int lTopMenuItemDisplayed, int lIconStart, int lMenuCur, int lClipY) {
    bool r = false;
    // There is no early stop, since items below the clip line must be visited to lose IsDisplayed.
    // The result is that of the last item.
    for (auto& it : m_itens) r = it->PaintButton(lTopMenuItemDisplayed, lIconStart, lMenuCur, lClipY);
    return r;
}

// The event goes to every item, so that the one the mouse has left drops its border. A release
// counts only on the item that took the press: pressed on 2 and released on 3 gives 0.
int MenuItems::MouseProcess(int iMousePosition, int X, int Y) {
    int result = 0;
    for (auto& it : m_itens) {
        if (!it->HitTest(iMousePosition, X, Y)) continue;
        if (iMousePosition == 1) {
            if (PressedIndex == it->Index) result = it->Index;
        } else {
            result = it->Index;
            if (iMousePosition == -1) PressedIndex = it->Index;
        }
    }
    return result;
}

// --------------------------------------------------------------------- VMenu

VMenu::VMenu() {
    UpArrow.ArrowType = 1;
    DownArrow.ArrowType = -1;
}

void VMenu::setControl(Superficie* s) {
    m_control = s;
    UpArrow.Parent = s;
    DownArrow.Parent = s;
}

// The item takes the surface, cache and button height as they are now, so the group's setters for
// them have to be called first.
void VMenu::AddMenuItem(const QString& sCaption, int lMenuItemlIndex, const QImage& picIcon) {
    if (MenuItem* it = m_itens.Add(sCaption, lMenuItemlIndex, m_buttonHeight, picIcon)) {
        it->Parent = m_control;
        it->Cache = m_cache;
    }
}

// A press arms an arrow with -1; a release on an armed arrow asks for a scroll, -100 for down and
// 100 for up. A release anywhere sets both states to 1, so a press dragged off and released
// elsewhere is forgotten.
int VMenu::MouseProcessForArrows(int iMousePosition, int X, int Y) {
    int result = 0;
    Arrow* setas[2] = {&DownArrow, &UpArrow};
    for (int s = 0; s < 2; ++s) {
        const bool hit = setas[s]->HitTest(iMousePosition, X, Y);
        int& estado = ArrowStates[s];
        if (hit) {
            if (iMousePosition == 1) {
                if (estado == -1) result = (s == 0) ? -100 : 100;
                estado = 1;
            } else if (iMousePosition == -1) {
                estado = -1;
            } else if (iMousePosition == 0) {
                if (estado != -1) estado = 0;
            }
        } else if (iMousePosition == 1) {
            estado = 1;
        }
    }
    return result;
}

void VMenu::setButtonHeight(int v) {
    m_buttonHeight = v;
    UpArrow.ButtonHeight = v;
    DownArrow.ButtonHeight = v;
}

void VMenu::setButtonTop(int v) {
    const int W = m_control ? m_control->W() : 0;
    ButtonRect = {0, v, W, v + m_buttonHeight};
}

bool VMenu::PaintItems(int lIconStart, int lMenuCur, int lClipY, int lMax) {
    const bool completo = m_itens.Paint(TopMenuItem(), lIconStart, lMenuCur, lClipY);
    if (completo) DownArrow.Hide();
    else DownArrow.Show(1, 0, double(lMax - lMenuCur + 1), lMax);
    if (TopMenuItem() > 1) UpArrow.Show(1, lMenuCur, std::nullopt, lMax);
    else UpArrow.Hide();
    return false;
}

void VMenu::HideButton(int iThisButton, int /*lOffset*/) {
    if (iThisButton == 1) UpArrow.Hide();
    else DownArrow.Hide();
}

int VMenu::TopMenuItem() {
    if (m_top == 0) m_top = 1;
    return m_top;
}

// --------------------------------------------------------------------- Menus

VMenu* Menus::Add(const QString& sCaption, int lIndex, Superficie* picMenu) {
    // Positions work as in MenuItems::Add. The image cache is not set here and has to be given to
    // the group before its items are added.
    auto g = std::make_unique<VMenu>();
    g->Caption = sCaption;
    g->Index = lIndex;
    g->setControl(picMenu);
    g->setButtonHeight(ButtonHeight);
    VMenu* p = g.get();
    const int n = Count();
    if (n == 0 || lIndex == n + 1) m_grupos.push_back(std::move(g));
    else if (lIndex == 1) m_grupos.insert(m_grupos.begin(), std::move(g));
    else if (lIndex - 1 >= 1 && lIndex - 1 <= n) m_grupos.insert(m_grupos.begin() + (lIndex - 1), std::move(g));
    else return nullptr;
    return p;
}

void Menus::Delete(int lIndex) {
    if (lIndex >= 1 && lIndex <= Count()) m_grupos.erase(m_grupos.begin() + (lIndex - 1));
}

VMenu* Menus::Item(int lIndex) const {
    if (lIndex > 0 && lIndex <= Count()) return m_grupos[size_t(lIndex - 1)].get();
    return nullptr;
}

QString Menus::Caption(int lIndex) const {
    VMenu* g = Item(lIndex);
    return g ? g->Caption : QString();
}

void Menus::setCaption(int lIndex, const QString& c) {
    if (VMenu* g = Item(lIndex)) g->Caption = c;
}

int Menus::TotalMenuItems() const {
    int t = 0;
    for (const auto& g : m_grupos) t += g->MenuItemCount();
    return t;
}

// Counts the icons that lie before the first shown item. The cache has to hold the icons in this
// same order, group after group.
int Menus::IconStartIndex() const {
    VMenu* atual = Item(MenuCur);
    if (!atual) return 0;
    int soma = 0;
    for (int i = 1; i < MenuCur; ++i)
        if (VMenu* g = Item(i)) soma += g->MenuItemCount();
    return soma + atual->TopMenuItem() - 1;
}

int Menus::ItemsClipY() const {
    const int H = Menu ? Menu->H() : 0;
    return H - (Count() - MenuCur) * ButtonHeight;
}

void Menus::PaintMenuButtons() {
    const int n = Count();
    if (NumberOfMenusChanged) {
        if (Menu) Menu->limpa();
        NumberOfMenusChanged = false;
    }
    if (!Menu || !Cache) return;
    const int W = Menu->W(), H = Menu->H();
    if (n == 0 || !Menu->temContexto() || !Cache->temContexto()) return;
    const int BH = ButtonHeight;
    auto desenha = [&](int i, int y0) {
        VMenu* g = Item(i);
        if (!g) return;
        Menu->copia(*Cache, 0, 0, W, BH, 0, y0);
        Menu->escreve(g->Caption, W / 2 - Menu->larguraTexto(g->Caption) / 2, y0 + 2, Menu->cor_texto);
    };
    // Groups up to the open one stack from the top, the others from the bottom. With a height of
    // 300, four groups, the second open and buttons of 20, they stand at 0, 20, 260 and 280.
    // PositionMenuButtons repeats this sum for the hit tests, so the two must change together.
    for (int i = 1; i <= MenuCur; ++i) desenha(i, (i - 1) * BH);
    for (int i = n; i >= MenuCur + 1; --i) desenha(i, H - (n - i + 1) * BH);
}

void Menus::PositionMenuButtons() {
    const int n = Count();
    const int H = Menu ? Menu->H() : 0;
    for (const auto& g : m_grupos) {
        const int top = g->Index <= MenuCur ? (g->Index - 1) * ButtonHeight : H - (n - g->Index + 1) * ButtonHeight;
        g->setButtonTop(top);
    }
}

void Menus::PaintCurrentItems() {
    if (VMenu* g = Item(MenuCur)) g->PaintItems(IconStartIndex(), MenuCur, ItemsClipY(), Count());
}

void Menus::passo(int i) {
    if (quadro && passos_por_quadro > 0 && i > 0 && i % passos_por_quadro == 0) quadro();
}

// Brings the buttons of groups p + 1 to c up under button p, one row per step. With a height of
// 300, four groups, buttons of 20 and a change from 1 to 2, A = 20, Hp = 240 and Hc = 260: 219
// steps bring the button to row 21 and the closing move puts it at 20.
void Menus::SlideMenusUp() {
    const int n = Count(), c = MenuCur, p = PrevMenuCur, BH = ButtonHeight;
    passos_ultimo_deslize = 0;
    if (!Menu || !Cache) return;
    const int H = Menu->H();
    const int A = p * BH;
    const int Hc = H - (n - c) * BH;
    const int Hp = H - (n - p) * BH;
    if (n == 0 || !Menu->temContexto() || !Cache->temContexto()) return;
    int i = 0;
    do {
        const int altura = (i == 0) ? Hc - A - 1 : Hc - A - i;
        Menu->move_linhas(A + 1, altura, A);
        // Background is copied once into the freed bottom row; the following moves spread it
        // upwards behind the buttons.
        if (i == 0) Menu->copia(*Cache, 0, BH + 3, Menu->W(), 1, 0, Hc - 1);
        ++i;
        passo(i);
    } while (Hp - (i + 1) > A);
    Menu->move_linhas(Hp - i, Hc - A - i, A);
    passos_ultimo_deslize = i;
}

// The reverse of SlideMenusUp. In the same example, going back from 2 to 1, B0 = 20 and Hp = 260;
// the loop ends when 40 + i reaches 260, after 220 steps, with the button at 240, the new clip
// line.
void Menus::SlideMenusDown() {
    const int n = Count(), c = MenuCur, p = PrevMenuCur, BH = ButtonHeight;
    passos_ultimo_deslize = 0;
    if (!Menu || !Cache) return;
    const int H = Menu->H();
    const int B0 = c * BH;
    const int Hp = H - (n - p) * BH;
    if (n == 0 || !Menu->temContexto() || !Cache->temContexto()) return;
    int i = 0;
    do {
        if (i == 0) {
            Menu->move_linhas(B0, Hp - 1 - B0, B0 + 1);
            Menu->copia(*Cache, 0, BH + 3, Menu->W(), 1, 0, B0);
        } else {
            Menu->move_linhas(B0 + i - 1, Hp - B0 - i, B0 + i);
        }
        ++i;
        passo(i);
    } while (p * BH + i < Hp);
    Menu->move_linhas(B0 + i - 1, (p - c) * BH + 1, Hp - (p - c) * BH - 1);
    passos_ultimo_deslize = i;
}

void Menus::ScrollItemsUp() {
    const int n = Count(), c = MenuCur, BH = ButtonHeight;
    // The pressed arrow is erased before the rows move, or they would drag its picture along.
    // setTopMenuItem ignores 0, so the list cannot scroll above its first item.
    if (VMenu* g = Item(c)) {
        g->setTopMenuItem(g->TopMenuItem() - 1);
        g->HideButton(1, c);
    }
    if (!Menu || !Cache) return;
    const int y1 = c * BH;
    const int lim = Menu->H() - (n - c) * BH;
    if (n == 0 || !Menu->temContexto() || !Cache->temContexto()) return;
    // 32 steps of 2 rows make 64, the distance between items, so PaintCurrentItems then draws them
    // exactly where the moved picture stands.
    for (int k = 1; k <= 32; ++k) {
        Menu->move_linhas(y1, lim - 2 - y1, y1 + 2);
        Menu->copia(*Cache, 0, BH + 3, Menu->W(), 2, 0, y1);
        passo(k);
    }
    PaintCurrentItems();
    PositionMenuButtons();
}

void Menus::ScrollItemsDown() {
    const int n = Count(), c = MenuCur, BH = ButtonHeight;
    if (VMenu* g = Item(c)) {
        g->setTopMenuItem(g->TopMenuItem() + 1);
        g->HideButton(-1, n - c);
    }
    if (!Menu || !Cache) return;
    const int y1 = c * BH;
    const int lim = Menu->H() - (n - c) * BH;
    if (n == 0 || !Menu->temContexto() || !Cache->temContexto()) return;
    for (int k = 1; k <= 32; ++k) {
        // This also pulls in two rows from below lim, where the next group's button begins; the
        // background copied next covers them.
        Menu->move_linhas(y1 + 2, lim - y1, y1);
        Menu->copia(*Cache, 0, BH + 3, Menu->W(), 2, 0, lim - 2);
        passo(k);
    }
    PaintCurrentItems();
    PositionMenuButtons();
}

void Menus::Paint() {
    passos_ultimo_deslize = 0;
    if (PrevMenuCur == 0) PrevMenuCur = MenuCur;
    if (PrevMenuCur == MenuCur) PaintMenuButtons();
    else if (PrevMenuCur < MenuCur) SlideMenusUp();
    else SlideMenusDown();
    // After a slide the buttons are the moved picture itself, so only items and arrows are drawn.
    // PrevMenuCur is updated last because the slides need the old value.
    PaintCurrentItems();
    PositionMenuButtons();
    PrevMenuCur = MenuCur;
}

int Menus::IsMenuButtonClicked(int ptX, int ptY) const {
    for (const auto& g : m_grupos)
        if (g->IsMenuSelected(ptX, ptY)) return g->Index;
    return 0;
}

// A pressed group button is only reported, leaving MenuCur to the caller, while scrolls are
// carried out here. lHitType becomes 1 for a button, 2 for an item, 3 or 4 for a scroll up or
// down; otherwise it keeps the value passed in, so the caller has to preset it.
int Menus::MouseProcess(int iMousePosition, int X, int Y, int& lHitType) {
    int result = 0;
    bool grupo = false;
    if (iMousePosition == -1) {
        const int g = IsMenuButtonClicked(X, Y);
        if (g != 0) {
            result = g;
            lHitType = 1;
            grupo = true;
        }
    }
    VMenu* atual = Item(MenuCur);
    if (!grupo && atual) {
        const int r = atual->menuItems().MouseProcess(iMousePosition, X, Y);
        if (iMousePosition == 1 && r > 0) {
            result = r;
            lHitType = 2;
        }
    }
    if (atual) {
        const int a = atual->MouseProcessForArrows(iMousePosition, X, Y);
        if (a == 100) {
            ScrollItemsUp();
            lHitType = 3;
        } else if (a == -100) {
            ScrollItemsDown();
            lHitType = 4;
        }
    }
    return result;
}

} // namespace orv::shell
