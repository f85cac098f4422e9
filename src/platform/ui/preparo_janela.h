#pragma once
// Work the program does on each window before it first shows, given the
// widest the window can be (the area's or the screen's width): the field
// widths of its boxes (core::prepara_janela). One at a time; the last set
// wins. Form::Show runs it once per window.
class QWidget;

namespace orv::ui {

using PreparoJanela = void (*)(QWidget* janela, int largura_maxima);
void define_preparo_janela(PreparoJanela preparo);

// The program's date check (core::valida_data), run by every date box (a
// masked box "##/##/####", MaskEdBox::caixaDeData) that the user leaves with
// something typed in it, whichever way it is left (Tab, Enter, a click on
// another control or on a toolbar button): a date that is no date is
// refused with its message, the box cleared and the focus given back, so
// that no box shows a date that would not be stored. It runs after the
// window's own LostFocus (colours and the like): the box is the only judge
// of its date, no window checks it when it is left. Without one set, date
// boxes are not checked.
using VerificaData = void (*)(QWidget* caixa);
void define_verificacao_data(VerificaData verifica);
VerificaData verificacao_data();

} // namespace orv::ui
