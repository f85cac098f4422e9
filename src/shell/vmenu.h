#pragma once
// The groups and items of the side menu's control (VerticalMenu): the
// collection of groups `Menus`, one group `VMenu`, the items of a group
// `MenuItems`, one item `MenuItem` and a scroll arrow `Arrow`.
//
// Everything is drawn on a retained image, the menu surface, and copied from
// a second image, the image cache (button face, background rows, the icons at
// 32 x 32). Slides and scrolls move the picture already on the surface by
// copying rows of the surface onto itself. All geometry, hit tests and state
// machines work on plain integers, so they can be checked without a screen;
// the surface is superficie_menu.h.
//
// Every operation skips a step that cannot be carried out (no surface, a
// group or item position that does not exist) and goes on; nothing throws.
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "shell/superficie_menu.h"

namespace orv::shell {

class Arrow {
public:
    QImage Bitmap;
    Superficie* Parent = nullptr;
    bool IsDisplayed = false;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    short ArrowType = 1;        // 1 up, -1 down
    int ButtonHeight = 0;
    int BorderState = 0;        // 0 none yet, 1 raised, -1 sunken
    bool IsPressed = false;

    void Show(int iDirection, int MenusAtTop, std::optional<double> MenusAtBottom, int TotalMenus);
    void Hide();
    bool HitTest(int iMousePosition, int X, int Y);
    void DrawBorder(int iDirection);
    void Reset() { IsPressed = false; IsDisplayed = false; }
    Retangulo retangulo() const { return {Left, Top, Right, Bottom}; }
};

class MenuItem {
public:
    Superficie* Parent = nullptr;
    Superficie* Cache = nullptr;
    QString Caption;
    int Index = 0;
    QImage Button;
    int CaptionX = 0, CaptionY = 0;
    int ButtonHeight = 0;
    bool IsPressed = false;
    QString PictureURL, Key, Tag;
    int State = 0;              // 0 none, 1 raised, -1 sunken
    bool IsDisplayed = false;
    Retangulo HitRect;
    Retangulo BorderRect;

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Right() const { return m_right; }
    int Bottom() const { return m_bottom; }
    void setLeft(int v) { m_left = v; m_right = v + 32; }
    void setTop(int v) { m_top = v; m_bottom = v + 32; }

    bool PaintButton(int lTopMenuItemDisplayed, int lIconStart, int lMenuCur, int lClipY);
    bool HitTest(int iMousePosition, int X, int Y);
    void DrawBorder(int iDirection);

private:
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};

class MenuItems {
public:
    int PressedIndex = 0;

    MenuItem* Add(const QString& sCaption, int lIndex, int lButtonHeight, const QImage& picIcon);
    void Delete(int lIndex);
    MenuItem* Item(int lIndex) const;
    int Count() const { return int(m_itens.size()); }
    bool Paint(int lTopMenuItemDisplayed, int lIconStart, int lMenuCur, int lClipY);
    int MouseProcess(int iMousePosition, int X, int Y);

private:
    std::vector<std::unique_ptr<MenuItem>> m_itens;
};

class VMenu {
public:
    VMenu();
    QString Caption;
    int Index = 0;
    Arrow UpArrow, DownArrow;
    Retangulo ButtonRect;
    int ArrowStates[2] = {0, 0};   // down arrow, up arrow

    Superficie* Control() const { return m_control; }
    void setControl(Superficie* s);
    void setImageCache(Superficie* s) { m_cache = s; }
    Superficie* ImageCache() const { return m_cache; }

    void AddMenuItem(const QString& sCaption, int lMenuItemlIndex, const QImage& picIcon);
    void DeleteMenuItem(int lMenuItemlIndex) { m_itens.Delete(lMenuItemlIndex); }
    int MenuItemCount() const { return m_itens.Count(); }
    MenuItem* MenuItemItem(int lMenuItemlIndex) const { return m_itens.Item(lMenuItemlIndex); }
    MenuItems& menuItems() { return m_itens; }

    int MouseProcessForArrows(int iMousePosition, int X, int Y);
    int ButtonHeight() const { return m_buttonHeight; }
    void setButtonHeight(int v);
    void setUpBitmap(const QImage& b) { UpArrow.Bitmap = b; }
    void setDownBitmap(const QImage& b) { DownArrow.Bitmap = b; }
    bool IsMenuSelected(int ptX, int ptY) const { return ButtonRect.contem(ptX, ptY); }
    int ButtonTop() const { return ButtonRect.Top; }
    void setButtonTop(int v);
    bool PaintItems(int lIconStart, int lMenuCur, int lClipY, int lMax);
    void HideButton(int iThisButton, int lOffset);
    int TopMenuItem();
    void setTopMenuItem(int v) { if (v != 0) m_top = v; }

private:
    Superficie* m_control = nullptr;
    Superficie* m_cache = nullptr;
    int m_buttonHeight = 0;
    int m_top = 1;
    MenuItems m_itens;
};

class Menus {
public:
    Superficie* Menu = nullptr;
    Superficie* Cache = nullptr;
    int ButtonHeight = 0;
    int MenuCur = 0;
    int PrevMenuCur = 0;
    bool NumberOfMenusChanged = false;

    // Called during slides and scrolls every `passos_por_quadro` steps, so
    // that the host can show the picture moving; empty: no intermediate frames.
    std::function<void()> quadro;
    int passos_por_quadro = 8;

    VMenu* Add(const QString& sCaption, int lIndex, Superficie* picMenu);
    void Delete(int lIndex);
    VMenu* Item(int lIndex) const;
    int Count() const { return int(m_grupos.size()); }
    void MoveMenu(int, int) {}
    void MoveMenuItem(int, int) {}
    QString Caption(int lIndex) const;
    void setCaption(int lIndex, const QString& c);
    int TotalMenuItems() const;

    void Paint();
    int MouseProcess(int iMousePosition, int X, int Y, int& lHitType);
    int IsMenuButtonClicked(int ptX, int ptY) const;

    // The steps of Paint, exposed for the control and for checks.
    void PaintMenuButtons();
    void PaintCurrentItems();
    void PositionMenuButtons();
    int IconStartIndex() const;
    int ItemsClipY() const;
    void SlideMenusUp();
    void SlideMenusDown();
    void ScrollItemsUp();
    void ScrollItemsDown();

    // The number of one-pixel steps the last slide made (checks of its pace).
    int passos_ultimo_deslize = 0;

private:
    void passo(int i);
    std::vector<std::unique_ptr<VMenu>> m_grupos;
};

} // namespace orv::shell
