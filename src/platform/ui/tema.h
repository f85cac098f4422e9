#pragma once
// The colour theme: fourteen Windows colour numbers (&H00BBGGRR, red lowest;
// a system colour &H80000000 + index is kept as a negative 32-bit number).
// The one theme type of the program: COLOR.TXT is read into it at login
// (core/configuracao.h), the window layer keeps the one in use (ui::tema()),
// and the windows paint with it.
#include <QtGlobal>

namespace orv::ui {

struct Theme {
    // System colours the defaults use, as signed 32-bit numbers.
    static constexpr qint64 kTextoJanela = -2147483640;   // &H80000008 window text
    static constexpr qint64 kRealce = -2147483635;        // &H8000000D highlight
    static constexpr qint64 kFaceBotao = -2147483633;     // &H8000000F button face

    // In the order of the lines of COLOR.TXT; defaults as the program ships them.
    qint64 cor_fundo_mdi = 0xC3B295;
    qint64 cor_texto = kTextoJanela;
    qint64 cor_fundo_foco = 0xD2FFFF;
    qint64 cor_fonte_foco = 0xA00000;
    qint64 cor_fundo_form = kFaceBotao;
    qint64 cor_fundo_texto = 0xFFFFFF;
    qint64 cor_grade_impar = 0x90BCD0;
    qint64 cor_grade_par = 0xF0F8FF;
    qint64 cor_grade_titulo = 0x1A8AEA;
    qint64 cor_grade_fundo = 0xB2C0C1;
    qint64 cor_borda_texto = kRealce;
    qint64 cor_botao_combo = 0x808080;
    qint64 cor_rotulo = 0;
    qint64 cor_rotulo_link = 0x800000;

    static constexpr int kTamanho = 14;
    // Colour `i` (0..13) in file order.
    qint64& operator[](int i) { return this->*campo(i); }
    qint64 operator[](int i) const { return this->*campo(i); }
    bool operator==(const Theme&) const = default;

private:
    static constexpr qint64 Theme::*campo(int i) {
        constexpr qint64 Theme::*campos[kTamanho] = {
            &Theme::cor_fundo_mdi,   &Theme::cor_texto,        &Theme::cor_fundo_foco,  &Theme::cor_fonte_foco,
            &Theme::cor_fundo_form,  &Theme::cor_fundo_texto,  &Theme::cor_grade_impar, &Theme::cor_grade_par,
            &Theme::cor_grade_titulo, &Theme::cor_grade_fundo, &Theme::cor_borda_texto, &Theme::cor_botao_combo,
            &Theme::cor_rotulo,      &Theme::cor_rotulo_link};
        return campos[i];
    }
};

// The theme in use; new flat controls take their border and button colours
// from it.
const Theme& tema();
void setTema(const Theme& t);

} // namespace orv::ui
