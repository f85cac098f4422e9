#pragma once
// The window probe: what a person sees of one window, measured on the
// widgets. Each check answers its findings as lines of text ("control:
// what is wrong"); an empty list is a pass.
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;
class QMdiArea;

namespace orv::test {

// The checks, in the order of the summary. The last four are made on a real
// screen only (mede_na_tela).
enum class Verificacao { Moldura, Sobreposicao, Fora, Cortado, Ingles, Tela, Minimo, Escondido, Linhas };
inline constexpr int kVerificacoes = 9;
const char* nome_verificacao(Verificacao v);

struct Achados {
    QStringList por_verificacao[kVerificacoes];
    void junta(const Achados& outro, const QString& estado);
    bool vazio() const;
    QString texto() const;
};

// How the window asked to be shown before it was: its own size (when it set
// one), and whether it asked to be maximised.
struct Desenho {
    bool dimensionada = false;
    QSize tamanho;
    bool maximizada = false;
};
Desenho desenho_de(QWidget* janela);

// Measures `janela` (shown) inside `moldura` (its sub-window or itself), in an
// MDI area `area` (nullptr for a window of its own).
Achados mede(QWidget* janela, QWidget* moldura, QMdiArea* area, const Desenho& d);

// What only a real screen shows of `janela` (shown, with its events
// settled): its top-level window inside the screen's available area, every
// visible control at least its minimum size and wholly inside the part of
// its parent that can be seen, every combo showing its whole text and
// every grid room for three rows.
Achados mede_na_tela(QWidget* janela);

// Whether `texto` is one of Qt's English standard texts (those whose
// Portuguese differs: "&Yes", "Cancel", "&Copy", "Look in:"...).
bool texto_padrao_ingles(const QString& texto);

} // namespace orv::test
