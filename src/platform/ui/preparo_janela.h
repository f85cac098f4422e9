#pragma once
// Work the program does on each window before it first shows, given the
// widest the window can be (the area's or the screen's width): the field
// widths of its boxes (core::prepara_janela). One at a time; the last set
// wins. Form::Show runs it once per window.
class QWidget;

namespace orv::ui {

using PreparoJanela = void (*)(QWidget* janela, int largura_maxima);
void define_preparo_janela(PreparoJanela preparo);

} // namespace orv::ui
