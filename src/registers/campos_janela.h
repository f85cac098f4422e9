#pragma once
// Small helpers the register windows share to build and wire their fields
// (controls are created with ui::cria): a list refilled with its text kept,
// a toolbar's buttons, and the focus behaviour of an input field (campotext
// on entering and leaving, Enter moving on as Tab does).
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include "core/janela_fwd.h"

class QAction;
class QToolBar;

namespace orv::registers {

// Sets a combo's list, keeping its text; `vazio_primeiro` adds an empty
// entry first.
void poe_itens(ui::FlatCombo* c, const QStringList& itens, bool vazio_primeiro = false);
// Gives a list filled after its window first showed at least the width of
// its longest item. A long field's list (a description) gives that width back
// again when its window would be wider than it can be: it takes the row's
// free width instead.
void largura_dos_itens(ui::FlatCombo* c);

// Filter lists sized to a few characters rather than to their longest entry,
// so that a filter panel fits beside or under the list.
void listas_estreitas(std::initializer_list<ui::FlatCombo*> listas);

// Adds the buttons of a register toolbar, each with the shared step of its
// caption (core/botoes_barra.h): an empty caption is a separator; a click on
// the button at position `indice` (1-based, separators counted) calls
// clique(indice).
void poe_botoes(QToolBar* barra, const QStringList& legendas, const std::function<void(int)>& clique);

// A register toolbar's buttons by mode, found by their steps: browsing
// (`navegando`) enables new and filter, and edit and delete when the list has
// rows; editing enables only save and return.
void habilita_barra_cadastro(const QToolBar* barra, bool navegando, bool lista_vazia);

// How Enter acts in a field: not at all, envia_tab to the window (the key
// passes on), or dropped and a Tab sent.
enum class EnterCampo { Nada, EnviaTab, Tab };

// The focus behaviour of an input field of `janela`: campotext with the
// focus flag "Sim" on entering, without it on leaving (the number check
// and format when `numerico`), and its Enter rule. Connections live as long
// as the window.
void liga_foco(QWidget* janela, QWidget* campo, bool numerico, EnterCampo enter);

} // namespace orv::registers
