#pragma once
// The window probe: what a person sees of one window, measured on the
// widgets. Each check answers its findings as lines of text ("control:
// what is wrong"); an empty list is a pass.
#include <QRect>
#include <QString>
#include <QStringList>
#include <QPointer>
#include <vector>

class QWidget;
class QMdiArea;
class QLineEdit;
class QComboBox;

namespace orv::test {

// The checks, in the order of the summary. The last six are made on a real
// screen only (mede_na_tela).
enum class Verificacao { Moldura, Sobreposicao, Fora, Cortado, Ingles, Tela, Minimo, Escondido, Linhas, Cabecalho, Contraste };
inline constexpr int kVerificacoes = 11;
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

// A child window of `area` that opens narrower than the area shows every
// column of its visible tables: none cut at the right, scrolling sideways,
// where the window could have opened wider.
Achados colunas_inteiras(QWidget* janela, QMdiArea* area);

// What only a real screen shows of `janela` (shown, with its events
// settled): its top-level window inside the screen's available area, every
// visible control at least its minimum size and wholly inside the part of
// its parent that can be seen, every combo showing its whole text and
// every grid room for three rows.
Achados mede_na_tela(QWidget* janela);

// The longest realistic value of the field a box shows, and whether the
// field is long (a name, an e-mail: where the window is as wide as it can be,
// such a box may show part of it, taking its row's free width).
struct AmostraCampo {
    QString texto;
    bool longo = false;
};
// Tells the probe the value to fill each box with (the program's table of
// field widths); without it only lists are filled, with their longest item.
using AmostraDeCampo = AmostraCampo (*)(const QWidget* campo);
void define_amostras(AmostraDeCampo amostras);

// Fills every visible box of `janela` with its field's longest realistic
// value and every list with its longest item, without telling the window
// (its signals are blocked); the values the window had come back when the
// object goes. The checks then see the whole text or report it cut.
class Preenchimento {
public:
    explicit Preenchimento(QWidget* janela);
    ~Preenchimento();
    Preenchimento(const Preenchimento&) = delete;
    Preenchimento& operator=(const Preenchimento&) = delete;

private:
    struct Caixa {
        QPointer<QLineEdit> caixa;
        QString texto;
        bool modificada;
    };
    struct Lista {
        QPointer<QComboBox> lista;
        int indice;
        QString texto;
    };
    std::vector<Caixa> m_caixas;
    std::vector<Lista> m_listas;
};

// Whether `texto` is one of Qt's English standard texts (those whose
// Portuguese differs: "&Yes", "Cancel", "&Copy", "Look in:"...).
bool texto_padrao_ingles(const QString& texto);

} // namespace orv::test
