#include "core/medidas_tela.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <algorithm>
#include <climits>
#include <cmath>
#include <list>
#include <vector>
#include "core/tdbgrid.h"
#include "core/texto_medido.h"

namespace orv::core {

namespace {

// The table of field widths: each kind's longest realistic value, written
// as it is shown (capitals and accents where people type them).
struct MedidaCampo {
    Campo campo;
    const char* amostra;
    bool longo;
};

constexpr MedidaCampo kMedidas[] = {
    {Campo::Cnpj, "00.000.000/0000-00", false},
    {Campo::Cpf, "000.000.000-00", false},
    {Campo::Rg, "00.000.000-00", false},
    {Campo::Inscricao, "000.000.000.000", false},
    {Campo::Fone, "(00) 00000-0000", false},
    {Campo::Ddd, "000", false},
    {Campo::Cep, "00000-000", false},
    {Campo::Uf, "MG", false},
    {Campo::Email, "financeiro.cobranca@papeiselforte.com.br", true},
    {Campo::Site, "www.comercialdepapeiseembalagens.com.br", true},
    {Campo::Nome, "COMERCIAL DE PAPÉIS E EMBALAGENS ELFORTE", true},
    {Campo::Companhia, "DISTRIB PAPELFORTE 1", true},
    {Campo::Endereco, "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK", true},
    {Campo::Bairro, "SÃO JOSÉ DOS CAMPOS DO NORTE", true},
    {Campo::Descricao, "CADEIRA DE ESCRITÓRIO GIRATÓRIA C/ BRAÇO", true},
    {Campo::Caminho, "C:\\Orvalta\\NFe\\Autorizadas\\2026\\Dezembro", true},
    {Campo::Valor, "9.999.999,99", false},
    {Campo::Preco, "12.345,678", false},
    {Campo::Quantidade, "99.999,999", false},
    {Campo::Percentual, "100,00", false},
    {Campo::PercentualFino, "100,0000", false},
    {Campo::Unidade, "CAIXA", false},
    {Campo::Municipio, "0000000", false},
    {Campo::Usuario, "FERNANDA ALBUQUERQUE", false},
    {Campo::Data, "00/00/0000", false},
    {Campo::Hora, "00:00:00", false},
    {Campo::Codigo, "7891234567895", false},
    {Campo::Numero, "000000", false},
};

const MedidaCampo* medida_de(Campo c) {
    for (const MedidaCampo& m : kMedidas)
        if (m.campo == c) return &m;
    return nullptr;
}

// The part of a control's name that names its field: lower case, accents,
// the index ("Text1(3)", "txtfone2") and the kind prefix dropped.
QString nucleo_do_nome(const QString& nome) {
    static const QRegularExpression acentos(QStringLiteral("[\\x{0300}-\\x{036f}]"));
    static const QRegularExpression indice(QStringLiteral("\\(.*\\)$"));
    static const QRegularExpression numero(QStringLiteral("[0-9_]+$"));
    static const QRegularExpression prefixo(QStringLiteral(
        "^[icf]?(txt|text|cmb|combo|msk|mask|label|lbl|lb|dt)_?(?=[a-z]{2})"));
    QString n = nome.normalized(QString::NormalizationForm_D).toLower();
    n.remove(acentos);
    n.remove(indice);
    n.remove(numero);
    const QString sem = QString(n).remove(prefixo);
    return sem.isEmpty() ? n : sem;
}

Campo le_campo(const QString& nome);

} // namespace

QString amostra_de(Campo c) {
    const MedidaCampo* m = medida_de(c);
    return m ? QString::fromUtf8(m->amostra) : QString();
}

bool campo_longo(Campo c) {
    const MedidaCampo* m = medida_de(c);
    return m && m->longo;
}

Campo campo_por_nome(const QString& nome) {
    // Windows and grids ask for the same few hundred names again and again
    // (every grid column on every layout): each name is read once.
    thread_local QHash<QString, Campo> lidos;
    const auto it = lidos.constFind(nome);
    if (it != lidos.constEnd()) return *it;
    const Campo c = le_campo(nome);
    lidos.insert(nome, c);
    return c;
}

namespace {

Campo le_campo(const QString& nome) {
    const QString n = nucleo_do_nome(nome);
    if (n.isEmpty()) return Campo::Nenhum;
    auto comeca = [&n](std::initializer_list<const char*> l) {
        return std::any_of(l.begin(), l.end(), [&n](const char* p) { return n.startsWith(QLatin1String(p)); });
    };
    auto tem = [&n](std::initializer_list<const char*> l) {
        return std::any_of(l.begin(), l.end(), [&n](const char* p) { return n.contains(QLatin1String(p)); });
    };
    if (tem({"cnpj"})) return Campo::Cnpj;
    if (tem({"cpf"})) return Campo::Cpf;
    if (tem({"email", "e_mail"})) return Campo::Email;
    if (tem({"site", "homepage"})) return Campo::Site;
    if (tem({"fone", "telefone", "celular", "whats"}) || comeca({"fax", "tel", "cel"})) return Campo::Fone;
    if (comeca({"ddd"})) return Campo::Ddd;
    if (comeca({"cep"}) || n.endsWith(QLatin1String("cep"))) return Campo::Cep;
    if (n == QLatin1String("ie") || n == QLatin1String("im") || comeca({"inscricao", "inscest", "inscmun"}) ||
        n == QLatin1String("suframa"))
        return Campo::Inscricao;
    if (n == QLatin1String("rg")) return Campo::Rg;
    if (n == QLatin1String("uf") || comeca({"estado", "siglaestado", "uf_"})) return Campo::Uf;
    if (tem({"pasta", "caminho", "diretorio"})) return Campo::Caminho;
    if (tem({"endereco", "logradouro"})) return Campo::Endereco;
    if (tem({"ibge", "cod_mun", "codmun"})) return Campo::Municipio;
    if (tem({"bairro", "cidade", "municipio"})) return Campo::Bairro;
    if (tem({"razao", "fantasia", "contato", "nome"})) return Campo::Nome;
    if (tem({"pedido_cliente", "pedidocliente"})) return Campo::Codigo;   // the customer's own order number
    if (tem({"fornecedor", "cliente", "transportadora", "companhia", "empresa"})) return Campo::Companhia;
    if (tem({"descricao"})) return Campo::Descricao;
    if (comeca({"data", "venc", "emissao"})) return Campo::Data;
    if (comeca({"hora"})) return Campo::Hora;
    // A discount "in reais" (descontoreal) is money, not a rate; so are
    // what was paid and the change.
    if (tem({"valor", "total", "limite", "saldo"}) || n.endsWith(QLatin1String("real")) || comeca({"pago", "troco"}))
        return Campo::Valor;
    if (tem({"preco", "custo"})) return Campo::Preco;
    if (comeca({"qtd", "qtde", "quant", "estoque"})) return Campo::Quantidade;
    if (comeca({"perc", "aliq", "icms", "ipi", "iva", "iss", "comissao", "desconto", "margem"})) return Campo::Percentual;
    if (comeca({"unidade"})) return Campo::Unidade;
    if (comeca({"codigo", "cod_", "cod"}) && n.size() <= 12) return Campo::Codigo;
    if (comeca({"numero", "num_", "nota"}) && n.size() <= 12) return Campo::Numero;
    return Campo::Nenhum;
}

} // namespace

Campo campo_de(const QWidget* w) {
    const QVariant v = w->property("orv_campo");
    if (v.isValid()) return Campo(v.toInt());
    return campo_por_nome(w->objectName());
}

void define_campo(QWidget* w, Campo c) {
    w->setProperty("orv_campo", int(c));
}

namespace {

struct TextosMedidos {
    QFont fonte;
    qreal dpi = 0;
    QHash<QString, int> larguras;
};

} // namespace

int largura_medida(const QFont& fonte, const QString& texto) {
    static std::list<TextosMedidos> todos;   // a few fonts; the list keeps each one where it is
    const QFontMetrics fm(fonte);
    const qreal dpi = fm.fontDpi();
    auto t = std::find_if(todos.begin(), todos.end(), [&](const TextosMedidos& m) { return m.dpi == dpi && m.fonte == fonte; });
    if (t == todos.end()) t = todos.insert(todos.end(), {fonte, dpi, {}});
    const auto it = t->larguras.constFind(texto);
    if (it != t->larguras.cend()) return *it;
    const int l = fm.horizontalAdvance(texto);
    if (t->larguras.size() >= 4096) t->larguras.clear();   // a bound for texts that never come back
    t->larguras.insert(texto, l);
    return l;
}

int largura_texto(const QWidget* campo, const QString& texto) {
    // The text, the box's frame and inner margins and a pixel for the cursor.
    const int do_texto = largura_medida(campo->font(), texto);
    const int largura = do_texto + 12;
    if (qobject_cast<const QLineEdit*>(campo)) return largura;
    if (auto* rotulo = qobject_cast<const QLabel*>(campo)) {
        const QMargins m = rotulo->contentsMargins();
        return do_texto + m.left() + m.right() + 2 * rotulo->frameWidth() + qMax(0, rotulo->indent()) + 2;
    }
    auto* combo = qobject_cast<const QComboBox*>(campo);
    if (!combo) return 0;
    // What the style takes around the edit field: the frame and the arrow.
    QStyleOptionComboBox opcao;
    opcao.initFrom(combo);
    opcao.editable = combo->isEditable();
    opcao.frame = combo->hasFrame();
    opcao.rect = QRect(0, 0, 300, combo->sizeHint().height());
    const QRect campo_texto =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, combo);
    opcao.currentText = texto;
    const QFontMetrics fm = combo->fontMetrics();
    const int do_estilo =
        combo->style()->sizeFromContents(QStyle::CT_ComboBox, &opcao, QSize(do_texto, fm.height()), combo).width();
    return qMax(largura + 300 - campo_texto.width(), do_estilo + 2);
}

namespace {
// A minimum width set on a control replaces, in its layout, the minimum the
// control asks for itself (a combo asks for its longest item, or seven
// letters while it is empty, and keeps that figure when items come later).
// A field's width is never set below that figure, or the layout would give
// the control less than it asks for.
int sem_baixar(const QWidget* campo, int largura) {
    return largura > 0 ? qMax(largura, campo->minimumSizeHint().width()) : largura;
}
} // namespace

void largura_para(QWidget* campo, const QString& amostra) {
    const int largura = sem_baixar(campo, largura_texto(campo, amostra));
    if (largura > 0) campo->setMinimumWidth(qMax(campo->minimumWidth(), largura));
}

void largura_para(QWidget* campo, Campo c) {
    define_campo(campo, c);
    largura_para(campo, amostra_de(c));
}

namespace {

// Whether `w` takes room in `janela`: shown there, or hidden while the
// layout that holds it keeps its room (pages that share one place and keep
// it whichever is shown).
bool ocupa_lugar(const QWidget* w, const QWidget* janela) {
    for (const QWidget* p = w; p && p != janela; p = p->parentWidget())
        if (p->isHidden() && !p->sizePolicy().retainSizeWhenHidden()) return false;
    return true;
}

// A field given its value's width and the least it may give back to: the
// minimum it had before, or what it asks for itself when that is more.
struct CampoLongo {
    QPointer<QWidget> campo;
    int antes;
    bool longo;
};

// Keeps a window's fields from making it wider than it can be: when the
// window (against the widest it can be) or a panel that no layout sizes
// (against the width it has) needs more than that, the fields inside give
// back width, the long ones first, the widest first, down to what they had. Runs
// when the window shows and whenever a layout asks again (a panel shown).
class AjusteLongos : public QObject {
public:
    AjusteLongos(QWidget* janela, int largura_maxima, std::vector<CampoLongo> longos)
        : QObject(janela), m_janela(janela), m_maxima(largura_maxima), m_longos(std::move(longos)) {
        janela->installEventFilter(this);
        for (const CampoLongo& l : m_longos)
            for (QWidget* p = l.campo->parentWidget(); p && p != janela; p = p->parentWidget())
                if (solto(p) && !m_soltos.contains(p)) {
                    m_soltos << p;
                    p->installEventFilter(this);
                }
    }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest) cabe();
        return false;
    }

    void cabe() {
        if (m_cabendo) return;
        m_cabendo = true;
        if (m_janela->layout()) cede(m_janela, [this] { return minimo(m_janela) - m_maxima; });
        for (QWidget* p : std::as_const(m_soltos))
            if (p && ocupa_lugar(p, m_janela)) cede(p, [this, p] { return minimo(p) - p->width(); });
        m_cabendo = false;
    }

private:
    // A widget whose parent has a layout that does not hold it: its size is
    // its own, not its layout's minimum.
    static bool solto(const QWidget* w) {
        const QWidget* pai = w->parentWidget();
        if (!pai || !w->layout()) return false;
        return !pai->layout() || pai->layout()->indexOf(const_cast<QWidget*>(w)) < 0;
    }

    int minimo(QWidget* w) const {
        // Before a window shows, a panel whose layout changes does not tell
        // the layout that holds it (that happens when the panel's layout
        // runs, only once shown): each panel's remembered size is dropped,
        // or the window would go on reading the width it had at first.
        // Once shown, the layouts keep it current themselves; dropping it
        // then would post a new layout request, which runs this again, and
        // the window would never rest.
        if (m_janela->isVisible()) return w->minimumSizeHint().width();
        for (QWidget* p : w->findChildren<QWidget*>())
            if (p->layout()) {
                p->layout()->invalidate();
                p->updateGeometry();
            }
        for (QLayout* l : w->findChildren<QLayout*>()) l->invalidate();
        if (w->layout()) w->layout()->invalidate();
        return w->minimumSizeHint().width();
    }

    // Makes `pai` need no more width than it has: its long fields (then,
    // for the window, the others, when the long ones have nothing left) are
    // held to one width, the widest that lets it fit, found by halving; none
    // goes below what it had. A panel's width may be a guess (before the
    // window is laid out): there only long fields give, a short value stays
    // whole.
    template <class Excesso>
    void cede(QWidget* pai, Excesso excesso) {
        if (excesso() <= 0) return;
        struct Cedente {
            QWidget* campo;
            int piso, agora;
        };
        for (const bool longo : {true, false}) {
            if (!longo && pai != m_janela) return;
            std::vector<Cedente> cedentes;
            for (const CampoLongo& l : m_longos) {
                if (l.longo != longo || !l.campo || !ocupa_lugar(l.campo, m_janela) ||
                    l.campo->minimumWidth() <= l.antes)
                    continue;
                if (pai != m_janela && !pai->isAncestorOf(l.campo)) continue;
                cedentes.push_back({l.campo, l.antes, l.campo->minimumWidth()});
            }
            if (cedentes.empty()) continue;
            auto limita = [&cedentes](int teto) {
                for (const Cedente& c : cedentes) c.campo->setMinimumWidth(qMax(c.piso, qMin(c.agora, teto)));
            };
            // Fits at `cabe` (every field at its least, when even that does
            // not fit: the next kind gives too), not at `nao_cabe` (as now).
            int cabe = INT_MAX, nao_cabe = 0;
            for (const Cedente& c : cedentes) {
                cabe = qMin(cabe, c.piso);
                nao_cabe = qMax(nao_cabe, c.agora);
            }
            limita(cabe);
            if (excesso() > 0) continue;
            while (nao_cabe - cabe > 2) {
                const int meio = cabe + (nao_cabe - cabe) / 2;
                limita(meio);
                if (excesso() > 0) nao_cabe = meio;
                else cabe = meio;
            }
            limita(cabe);
            return;
        }
    }

    QWidget* m_janela;
    int m_maxima;
    std::vector<CampoLongo> m_longos;
    QList<QPointer<QWidget>> m_soltos;
    bool m_cabendo = false;
};

} // namespace

void larguras_da_janela(QWidget* janela, int largura_maxima) {
    std::vector<CampoLongo> longos;
    const QList<QWidget*> filhos = janela->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        const bool combo = qobject_cast<QComboBox*>(w) != nullptr;
        auto* caixa = qobject_cast<QLineEdit*>(w);
        // A combo's or spin box's own line edit is measured with its owner.
        if (caixa && (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
            continue;
        if (!combo && !caixa) continue;
        if (caixa && !caixa->inputMask().isEmpty()) continue;   // a mask shows its own width
        const Campo c = campo_de(w);
        int largura = c == Campo::Nenhum ? 0 : largura_texto(w, amostra_de(c));
        bool longo = campo_longo(c);
        // A list's items are values it shows too: the longest one whole.
        if (auto* lista = qobject_cast<QComboBox*>(w)) {
            QString maior;   // the widest on screen, not the one of most letters
            int largura_maior = 0;
            for (int i = 0; i < lista->count(); ++i) {
                const QString item = lista->itemText(i);
                const int l = largura_medida(lista->font(), item);
                if (l > largura_maior) {
                    maior = item;
                    largura_maior = l;
                }
            }
            if (!maior.isEmpty()) {
                const int do_item = largura_texto(w, maior);
                if (do_item > largura) {
                    largura = do_item;
                    longo = longo || maior.size() > 24;
                }
            }
        }
        largura = sem_baixar(w, largura);
        const int antes = w->minimumWidth();
        if (largura <= antes) continue;
        if (w->property("orv_largura_antes").isValid()) continue;   // already done
        w->setProperty("orv_largura_antes", antes);
        w->setMinimumWidth(largura);
        if (longo) {
            QSizePolicy p = w->sizePolicy();
            p.setHorizontalPolicy(QSizePolicy::Expanding);
            w->setSizePolicy(p);
        }
        // Giving width back stops at what the control asks for itself (a
        // list: its longest item), never below.
        const int piso = qMax(antes, w->minimumSizeHint().width());
        if (largura > piso) longos.push_back({w, piso, longo});
    }
    if (largura_maxima <= 0 || longos.empty()) return;
    auto* ajuste = new AjusteLongos(janela, largura_maxima, std::move(longos));
    ajuste->cabe();
}

namespace {
bool& ligadas() {
    static bool l = true;
    return l;
}
} // namespace

void liga_larguras(bool ligado) { ligadas() = ligado; }
bool larguras_ligadas() { return ligadas(); }

void prepara_janela(QWidget* janela, int largura_maxima) {
    if (larguras_ligadas()) larguras_da_janela(janela, largura_maxima);
    // Lists other than the data grids (which grey each row against its own
    // colour) grey their text no lighter than their background allows.
    for (QAbstractItemView* v : janela->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<TDBGrid*>(v)) continue;
        QPalette p = v->palette();
        const QColor base = p.color(QPalette::Active, QPalette::Base);
        const QColor alternada = p.color(QPalette::Active, QPalette::AlternateBase);
        QColor texto = cor_texto_desabilitado(base);
        if (contraste(texto, alternada) < 4.5) texto = cor_texto_desabilitado(alternada);
        if (contraste(texto, base) < 4.5) texto = contraste(Qt::black, base) > contraste(Qt::white, base) ? Qt::black : Qt::white;
        p.setColor(QPalette::Disabled, QPalette::Text, texto);
        v->setPalette(p);
    }
}

void altura_para_linhas(QTableView* grade, int linhas) {
    // Before a model is set the header knows no height: a line of its font.
    const QHeaderView* topo = grade->horizontalHeader();
    const int cabecalho = topo->isHidden() ? 0
                                           : std::max({topo->sizeHint().height(), topo->minimumHeight(),
                                                   topo->fontMetrics().height() + 8});
    const int linha = qMax(grade->verticalHeader()->defaultSectionSize(), grade->fontMetrics().height() + 6);
    const int barra = grade->horizontalScrollBar()->sizeHint().height();
    grade->setMinimumHeight(cabecalho + linhas * linha + barra + 2 * grade->frameWidth());
}

namespace {
double luminancia(const QColor& c) {
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor r = c.toRgb();
    return 0.2126 * canal(r.redF()) + 0.7152 * canal(r.greenF()) + 0.0722 * canal(r.blueF());
}
} // namespace

double contraste(const QColor& a, const QColor& b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor cor_texto_desabilitado(const QColor& fundo) {
    // The lightest grey that still reads at 4.5 : 1 (a little margin kept),
    // black or white on a background too mid-toned for any grey.
    const bool claro = luminancia(fundo) > 0.18;
    for (int nivel = claro ? 0x90 : 0x60; claro ? nivel >= 0 : nivel <= 0xFF; nivel += claro ? -4 : 4) {
        const QColor cinza(nivel, nivel, nivel);
        if (contraste(cinza, fundo) >= 4.7) return cinza;
    }
    return claro ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace orv::core
