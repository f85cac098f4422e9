/*
 * Measures Qt windows as they stand on screen and gathers Portuguese messages, one list for each
 * kind of check. mede walks the visible widgets through sonda_percorre and compares the window
 * with a Desenho taken before its frame resized it; mede_na_tela makes a second walk,
 * tela_percorre, against what parents and screen leave in view. colunas_inteiras looks at the
 * tables of a window in an MDI frame. Preenchimento puts sample values into the fields and
 * restores them when destroyed, so the measuring has to run during its lifetime. define_amostras
 * must come first if boxes and editable combos are to be filled, and the property orv_sonda_longo
 * tells the checks which fields hold long samples.
 */
#include "sonda_janelas.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTreeView>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QSizeGrip>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QBrush>
#include <QSignalBlocker>
#include <cmath>

#include "platform/ui/controles.h"

namespace orv::test {

const char* nome_verificacao(Verificacao v) {
    switch (v) {
    case Verificacao::Moldura: return "moldura mostra o conteúdo";
    case Verificacao::Sobreposicao: return "controles irmãos sem sobreposição";
    case Verificacao::Fora: return "controles dentro do pai";
    case Verificacao::Cortado: return "nada cortado";
    case Verificacao::Ingles: return "textos padrão em português";
    case Verificacao::Tela: return "janela dentro da tela";
    case Verificacao::Minimo: return "controles no tamanho mínimo";
    case Verificacao::Escondido: return "controles à vista dentro do pai";
    case Verificacao::Linhas: return "grades com três linhas à vista";
    case Verificacao::Cabecalho: return "títulos de coluna inteiros";
    case Verificacao::Contraste: return "grades desabilitadas legíveis";
    }
    // Reached by a number cast to Verificacao that matches no enumerator. With no default case
    // above, a compiler that checks enum switches can point out a new enumerator left without a
    // name.
    return "";
}

// Appends to the same slot the messages already sit in, each prefixed with the state, as in
// "estado: mensagem"; repeated messages are kept. `outro` must be another object, or the inner
// loop would grow the list it is reading.
void Achados::junta(const Achados& outro, const QString& estado) {
    for (int i = 0; i < kVerificacoes; ++i)
        for (const QString& a : outro.por_verificacao[i]) por_verificacao[i] << estado + QStringLiteral(": ") + a;
}

bool Achados::vazio() const {
    for (const QStringList& l : por_verificacao)
        if (!l.isEmpty()) return false;
    return true;
}

QString Achados::texto() const {
    QString r;
    // The cast needs enumerators numbered from 0 without gaps, the same numbering the checks use
    // when they index with int(Verificacao::X).
    for (int i = 0; i < kVerificacoes; ++i)
        for (const QString& a : por_verificacao[i])
            r += QStringLiteral("  [%1] %2\n").arg(QString::fromUtf8(nome_verificacao(Verificacao(i))), a);
    return r;
}

Desenho desenho_de(QWidget* janela) {
    Desenho d;
    // Qt sets this attribute when a size is given explicitly, so it separates windows with a
    // designed size from those whose layout decides. mede compares sizes for the former alone.
    d.dimensionada = janela->testAttribute(Qt::WA_Resized);
    d.tamanho = janela->size();
    // The state is a set of flags, so the bit is tested rather than the whole value compared.
    d.maximizada = janela->windowState() & Qt::WindowMaximized;
    return d;
}

bool texto_padrao_ingles(const QString& texto) {
    // Qt's own texts whose Portuguese differs ("OK" reads the same).
    static const QSet<QString> ingles = {
        QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel"), QStringLiteral("Apply"),
        QStringLiteral("Close"), QStringLiteral("Save"), QStringLiteral("Open"), QStringLiteral("Discard"),
        QStringLiteral("Don't Save"), QStringLiteral("Close without Saving"), QStringLiteral("Help"),
        QStringLiteral("Reset"), QStringLiteral("Restore Defaults"), QStringLiteral("Abort"), QStringLiteral("Retry"),
        QStringLiteral("Ignore"), QStringLiteral("Yes to All"), QStringLiteral("No to All"),
        QStringLiteral("Save All"), QStringLiteral("Copy"), QStringLiteral("Cut"), QStringLiteral("Paste"),
        QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Select All"), QStringLiteral("Delete"),
        QStringLiteral("Look in"), QStringLiteral("File name"), QStringLiteral("Files of type"),
        QStringLiteral("Restore"), QStringLiteral("Move"), QStringLiteral("Size"), QStringLiteral("Minimize"),
        QStringLiteral("Maximize"), QStringLiteral("Stay on Top"), QStringLiteral("Show Details..."),
        QStringLiteral("Hide Details..."), QStringLiteral("Choose"), QStringLiteral("Back"),
        QStringLiteral("Forward"), QStringLiteral("Parent Directory"), QStringLiteral("Print"),
        QStringLiteral("Select Color"), QStringLiteral("Select Font"), QStringLiteral("Insert Unicode control character"),
    };
    // Reduces the text to its bare words before the lookup: "&Copy\tCtrl+C" loses the "&", then
    // everything from the tab, and is found as "Copy"; "File &name:" is found as "File name".
    QString t = texto;
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    if (t.endsWith(QLatin1Char(':'))) t.chop(1);
    // A shortcut after a tab ("Copy\tCtrl+C").
    const qsizetype tab = t.indexOf(QLatin1Char('\t'));
    if (tab >= 0) t.truncate(tab);
    // The whole text must match, case included, so "Copy of file" or "copy" does not count.
    return ingles.contains(t);
}

namespace {

// Widgets whose children are their own parts (a combo box's line edit, a
// scroll area's bars): measured as one control.
bool sonda_eh_controle(const QWidget* w) {
    // Both walks stop at these classes: the widget itself is checked, but nothing inside a scroll
    // area, splitter or tool bar is. Adding a class here therefore takes its children out of the
    // checks.
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w) ||
           qobject_cast<const QStatusBar*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const QSplitter*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QSlider*>(w) || qobject_cast<const QScrollBar*>(w) ||
           qobject_cast<const QMdiSubWindow*>(w) || qobject_cast<const QMdiArea*>(w);
}

// Gives a readable label for messages: the class, then the object name or, without one, the quoted
// caption. An unnamed label reading Nome becomes QLabel("Nome"), and an unnamed plain widget
// becomes QWidget().
QString sonda_nome(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty()) {
        if (auto* l = qobject_cast<const QLabel*>(w)) n = QStringLiteral("\"%1\"").arg(l->text());
        else if (auto* b = qobject_cast<const QAbstractButton*>(w)) n = QStringLiteral("\"%1\"").arg(b->text());
        else if (auto* g = qobject_cast<const QGroupBox*>(w)) n = QStringLiteral("\"%1\"").arg(g->title());
    }
    // Both values go in with a single arg call, so a "%1" inside a caption is not taken for a
    // placeholder.
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(w->metaObject()->className()), n);
}

QString sonda_ret(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Returns the direct children from the bottom of the stacking order to the top, which is how Qt
// keeps children(); sonda_moldura_atras depends on that order. In a window not yet shown nothing
// is visible, so the list is empty and the walks find nothing.
QList<QWidget*> sonda_filhos_visiveis(QWidget* pai) {
    QList<QWidget*> r;
    for (QObject* o : pai->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible()) continue;
        // Size grips and rubber bands are drawn over other widgets by design and would count as
        // overlaps.
        if (qobject_cast<QSizeGrip*>(w) || w->objectName() == QLatin1String("qt_rubberband")) continue;
        r << w;
    }
    return r;
}

// The text of a mask ("##/##/####") as typed in full.
QString sonda_texto_mascara(const QString& mascara) {
    // An input mask may end in ";" and its blank character, which takes no room in the field.
    // ">AA-00;_" is cut to ">AA-00" and comes out as "WW-00".
    QString m = mascara.section(QLatin1Char(';'), 0, 0);
    QString r;
    bool escape = false;
    for (QChar c : m) {
        // An escaped character stands for itself: "\\A" in a mask is the letter A, not a place for
        // a letter.
        if (escape) { r += c; escape = false; continue; }
        switch (c.unicode()) {
        case '\\': escape = true; break;
        // Case switches change how letters are typed and take up no position.
        case '>': case '<': case '!': break;
        // Digit positions are measured as "0" and letter positions as "W", a wide letter, so that
        // the width holds for nearly any value typed.
        case '9': case '0': case 'D': case 'd': case '#': case 'H': case 'h': case 'B': case 'b': r += QLatin1Char('0'); break;
        case 'A': case 'a': case 'N': case 'n': case 'X': case 'x': r += QLatin1Char('W'); break;
        default: r += c;
        }
    }
    return r;
}

// Holds the one sample function for the whole process. It returns a reference so that
// define_amostras can assign through it; until then it is null, and callers test it before
// calling.
AmostraDeCampo& sonda_amostras() {
    static AmostraDeCampo f = nullptr;
    return f;
}

// A long field (filled by Preenchimento) that grows with its row, in a
// window as wide as its area or screen: it takes the row's free width, and
// the rest of its value scrolls (a list not editable shows "…" there and
// the whole value in its open list); it still shows 12 characters of `texto`.
bool sonda_longo_na_largura_toda(const QWidget* w, const QString& texto) {
    // A widget without the property yields an invalid QVariant, which reads as false, so fields
    // Preenchimento did not mark as long get no exemption.
    if (!w->property("orv_sonda_longo").toBool()) return false;
    if (w->sizePolicy().horizontalPolicy() != QSizePolicy::Expanding) return false;
    // The same nine pixels of frame, margin and cursor that sonda_cortes allows for a line edit; a
    // combo replaces this value with its own text area below.
    int para_texto = w->width() - 9;
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        o.frame = c->hasFrame();
        // The style knows how much the frame and the arrow take, so the room for text comes from
        // its edit field rectangle and not from the combo's width.
        para_texto = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width() - 4;
        if (auto* f = qobject_cast<const orv::ui::FlatCombo*>(c); f && !f->isEditable()) para_texto = f->areaDoTexto().width();
    }
    if (para_texto < w->fontMetrics().horizontalAdvance(texto.left(12))) return false;
    // Whether layout `l` or one of the layouts inside it holds `p`.
    const auto segura = [](const auto& eu, const QLayout* l, const QWidget* p) -> bool {
        // The lambda receives itself as `eu` because it cannot name itself while its type is being
        // deduced. A null layout holds nothing and gives false.
        for (int i = 0; l && i < l->count(); ++i) {
            QLayoutItem* item = l->itemAt(i);
            if (item->widget() == p || (item->layout() && eu(eu, item->layout(), p))) return true;
        }
        return false;
    };
    // Climbs from the field until an ancestor settles the matter: a panel outside its parent's
    // layout, an MDI frame or a top-level window.
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        // A panel the window places and sizes itself, not its layout: the
        // width it has is all its rows get.
        const QWidget* pai = p->parentWidget();
        // The field itself is left out by p != w: being placed by hand does not excuse it. The
        // content of an MDI frame is also left out, as the frame's own width decides there.
        if (p != w && p->layout() && pai && !p->isWindow() && !qobject_cast<const QMdiSubWindow*>(pai) &&
            !segura(segura, pai->layout(), p))
            return true;
        if (auto* sub = qobject_cast<const QMdiSubWindow*>(p)) {
            const QMdiArea* area = sub->mdiArea();
            // Up to four pixels short of the viewport still counts as full width. A frame that
            // belongs to no area gets no exemption.
            return area && sub->width() + 4 >= area->viewport()->width();
        }
        if (p->isWindow()) {
            const QScreen* tela = p->screen();
            // With 24 pixels of slack, a frame 1342 px wide counts as filling a 1366 px screen and
            // one of 1341 px does not.
            return tela && p->frameGeometry().width() + 24 >= tela->availableGeometry().width();
        }
    }
    return false;
}

// Picks the test by class and returns after it, so a widget gets a single kind of test and classes
// without a branch add nothing. Sizes are compared with a pixel or a few of slack, so that
// rounding in styles and fonts raises no message.
void sonda_cortes(QWidget* w, QStringList& cortes) {
    const QFontMetrics fm = w->fontMetrics();
    const QString nome = sonda_nome(w);
    if (auto* t = qobject_cast<QToolBar*>(w)) {
        // Qt shows this internal button when some of the bar's items do not fit, so finding it
        // visible is enough and no item has to be measured. The menu bar below works the same way.
        for (QObject* o : t->children())
            if (auto* b = qobject_cast<QToolButton*>(o); b && b->objectName() == QLatin1String("qt_toolbar_ext_button") && b->isVisible())
                cortes << nome + QStringLiteral(": itens escondidos atrás de \"»\"");
        return;
    }
    if (auto* m = qobject_cast<QMenuBar*>(w)) {
        for (QObject* o : m->children())
            if (auto* b = qobject_cast<QToolButton*>(o); b && b->objectName() == QLatin1String("qt_menubar_ext_button") && b->isVisible())
                cortes << nome + QStringLiteral(": menus escondidos atrás de \"»\"");
        return;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // Wrapped and rich text have no single line whose width could be compared.
        if (l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text())) return;
        QString texto = l->text();
        // With a buddy the "&" marks the shortcut key and is not drawn; without one the label
        // paints it, so it must stay in the measured text.
        if (l->buddy()) texto.remove(QLatin1Char('&'));
        // Text of 80 px with a frame of 1 and a margin of 2 needs 80 + 2 + 4 = 86 px; the slack
        // lets 85 pass, while 84 is reported.
        const int precisa = fm.horizontalAdvance(texto) + 2 * l->frameWidth() + 2 * l->margin();
        if (l->width() + 1 < precisa)
            cortes << nome + QStringLiteral(": %1 px de largura para %2 px de texto").arg(l->width()).arg(precisa);
        if (l->height() + 3 < fm.height())
            cortes << nome + QStringLiteral(": %1 px de altura para %2 px de texto").arg(l->height()).arg(fm.height());
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // A button with an icon alone has no text to cut.
        if (b->text().isEmpty()) return;
        QString texto = b->text();
        texto.remove(QLatin1Char('&'));
        int precisa = fm.horizontalAdvance(texto) + 4;
        // The indicator and its gap take room beside the text, so check boxes and radio buttons
        // are measured by the style's own size hint.
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) precisa = b->sizeHint().width() - 2;
        if (b->width() + 1 < precisa)
            cortes << nome + QStringLiteral(": %1 px de largura para %2 px de texto").arg(b->width()).arg(precisa);
        if (b->height() + 3 < fm.height())
            cortes << nome + QStringLiteral(": %1 px de altura para %2 px de texto").arg(b->height()).arg(fm.height());
        return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const int altura = e->minimumSizeHint().height();
        if (e->height() + 2 < altura)
            cortes << nome + QStringLiteral(": %1 px de altura para %2 px").arg(e->height()).arg(altura);
        // A value shown in a box too narrow for it shows only its end.
        if (e->inputMask().isEmpty() && !e->displayText().isEmpty() && e->echoMode() == QLineEdit::Normal) {
            // Frame and margin: four pixels each side, one for the cursor.
            const int precisa = fm.horizontalAdvance(e->displayText()) + 9;
            // A long sample in a field that already has the full width of its row is excused,
            // since the field could not be made wider.
            if (e->width() + 1 < precisa && !sonda_longo_na_largura_toda(e, e->displayText()))
                cortes << nome + QStringLiteral(": %1 px de largura para \"%2\" (%3 px)").arg(e->width()).arg(e->displayText()).arg(precisa);
        }
        if (!e->inputMask().isEmpty()) {
            const int precisa = fm.horizontalAdvance(sonda_texto_mascara(e->inputMask())) + 6;
            if (e->width() + 1 < precisa)
                cortes << nome + QStringLiteral(": %1 px de largura para %2 px da máscara").arg(e->width()).arg(precisa);
        }
        return;
    }
    // The width is tested here for spin boxes alone; tela_combo judges a combo by its current
    // text.
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
        const QSize minimo = w->minimumSizeHint();
        if (w->height() + 2 < minimo.height())
            cortes << nome + QStringLiteral(": %1 px de altura para %2 px").arg(w->height()).arg(minimo.height());
        if (qobject_cast<QAbstractSpinBox*>(w) && w->width() + 1 < minimo.width())
            cortes << nome + QStringLiteral(": %1 px de largura para %2 px").arg(w->width()).arg(minimo.width());
        return;
    }
}

// Checks the captions, the button tool tips and the actions attached to the widget, following
// submenus however deep they go.
void sonda_textos(QWidget* w, QStringList& ingles) {
    auto confere = [&](const QString& t, const QString& onde) {
        if (texto_padrao_ingles(t)) ingles << onde + QStringLiteral(": \"") + t + QLatin1Char('"');
    };
    if (auto* l = qobject_cast<QLabel*>(w)) confere(l->text(), sonda_nome(w));
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        confere(b->text(), sonda_nome(w));
        confere(b->toolTip(), sonda_nome(w) + QStringLiteral(" (dica)"));
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) confere(g->title(), sonda_nome(w));
    QList<QAction*> acoes = w->actions();
    // A tool button's menu is not necessarily among its own actions, so its entries are added to
    // the queue by hand.
    if (auto* b = qobject_cast<QToolButton*>(w); b && b->menu()) acoes += b->menu()->actions();
    // An action can be reached by more than one path, or through a menu that leads back to itself;
    // remembering those seen keeps the loop finite and the messages single.
    QSet<QAction*> vistas;
    while (!acoes.isEmpty()) {
        QAction* a = acoes.takeFirst();
        if (!a || vistas.contains(a)) continue;
        vistas.insert(a);
        confere(a->text(), sonda_nome(w) + QStringLiteral(" ação"));
        if (a->menu()) acoes += a->menu()->actions();
    }
}

// A frame drawn behind controls that lie wholly inside it (a border round
// a group of captions): `atras` comes first in the stacking order, holds
// `frente` whole and has no visible control of its own under it.
bool sonda_moldura_atras(QWidget* atras, QWidget* frente) {
    // Labels and scroll areas derive from QFrame as well, so the second test leaves just the
    // frames that serve as borders or panels.
    if (!qobject_cast<QFrame*>(atras) || sonda_eh_controle(atras)) return false;
    if (!atras->geometry().contains(frente->geometry())) return false;
    // Siblings share their parent's coordinates, while the children of `atras` are placed relative
    // to it. With `atras` at 10,10, a `frente` at 30,40 is looked for at 20,30.
    const QRect sob = frente->geometry().translated(-atras->pos());
    for (QWidget* w : sonda_filhos_visiveis(atras))
        if (w->geometry().intersects(sob)) return false;
    return true;
}

// Checks each visible child against its parent's rectangle and against its later siblings, then
// its text, and goes down unless it is a control. The root's own caption is not tested here; mede
// looks at the title.
void sonda_percorre(QWidget* pai, Achados& r) {
    const QList<QWidget*> filhos = sonda_filhos_visiveis(pai);
    const QRect dentro = pai->rect();
    for (int i = 0; i < filhos.size(); ++i) {
        QWidget* a = filhos[i];
        const QRect ga = a->geometry();
        if (!dentro.adjusted(-1, -1, 1, 1).contains(ga))
            r.por_verificacao[int(Verificacao::Fora)]
                << QStringLiteral("%1 em %2 fora de %3 (%4)").arg(sonda_nome(a), sonda_ret(ga), sonda_nome(pai), sonda_ret(dentro));
        // Starting at i + 1 compares each pair once and makes `a` the lower of the two, as
        // sonda_moldura_atras expects of its first argument.
        for (int j = i + 1; j < filhos.size(); ++j) {
            const QRect comum = ga & filhos[j]->geometry();
            // Borders that share one pixel are tolerated: widgets 50 px wide at x = 0 and x = 49
            // have a single column in common and pass. The overlap must reach two pixels in both
            // directions.
            if (comum.width() >= 2 && comum.height() >= 2 && !sonda_moldura_atras(a, filhos[j]))
                r.por_verificacao[int(Verificacao::Sobreposicao)]
                    << QStringLiteral("%1 em %2 e %3 em %4").arg(sonda_nome(a), sonda_ret(ga), sonda_nome(filhos[j]),
                                                              sonda_ret(filhos[j]->geometry()));
        }
        sonda_cortes(a, r.por_verificacao[int(Verificacao::Cortado)]);
        sonda_textos(a, r.por_verificacao[int(Verificacao::Ingles)]);
        if (!sonda_eh_controle(a)) sonda_percorre(a, r);
    }
}

// The smallest a control may be: its minimum size hint. Labels and buttons
// are left to the cut-text check (a push button's hint is the style's
// preferred width, wider than its text needs).
void tela_minimo(QWidget* w, QStringList& r) {
    // An MDI frame is skipped too: mede compares its content with the layout's minimum.
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QMdiSubWindow*>(w)) return;
    const QSize m = w->minimumSizeHint();
    // isEmpty is true when either side is zero or less, so a hint with just one useful dimension
    // is not tested at all.
    if (!m.isValid() || m.isEmpty()) return;
    if (w->width() + 1 < m.width() || w->height() + 1 < m.height())
        r << sonda_nome(w) + QStringLiteral(": %1 x %2 para o mínimo de %3 x %4")
                                 .arg(w->width()).arg(w->height()).arg(m.width()).arg(m.height());
}

// A combo shows its whole current text. A flat list (not editable) draws
// it itself, in its own text rectangle, and ends it in "..." where it does
// not fit there.
void tela_combo(QWidget* w, QStringList& r) {
    auto* c = qobject_cast<QComboBox*>(w);
    if (!c || c->currentText().isEmpty()) return;
    const QFontMetrics fm = c->fontMetrics();
    if (auto* f = qobject_cast<const orv::ui::FlatCombo*>(c); f && !f->isEditable()) {
        const int tem = f->areaDoTexto().width();
        const int precisa = fm.horizontalAdvance(c->currentText());
        // The flat combo is measured without slack, since areaDoTexto is the very rectangle it
        // writes in.
        if (tem < precisa && !sonda_longo_na_largura_toda(c, c->currentText()))
            r << sonda_nome(w) + QStringLiteral(": %1 px para o texto \"%2\" (%3 px)").arg(tem).arg(c->currentText()).arg(precisa);
        return;
    }
    // For other combos the style is asked how wide a combo with this text should be, which adds
    // the frame and the arrow of the style in use.
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    o.currentText = c->currentText();
    const int precisa =
        c->style()->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(fm.horizontalAdvance(c->currentText()), fm.height()), c).width();
    if (c->width() + 1 < precisa && !sonda_longo_na_largura_toda(c, c->currentText()))
        r << sonda_nome(w) + QStringLiteral(": %1 px de largura para \"%2\" (%3 px)").arg(c->width()).arg(c->currentText()).arg(precisa);
}

// No column heading of a grid is cut: each visible section holds its
// text, on as many lines as the heading is tall when it wraps.
void tela_cabecalho(QWidget* w, QStringList& r) {
    auto* t = qobject_cast<QTableView*>(w);
    if (!t || !t->model() || t->horizontalHeader()->isHidden()) return;
    const QHeaderView* h = t->horizontalHeader();
    const QFontMetrics fm = h->fontMetrics();
    const bool quebra = h->defaultAlignment() & Qt::TextWordWrap;
    // A heading 40 px tall with lines of 16 px gives (40 - 4) / 16 = 2 lines. One of 18 px gives
    // 0, which qMax raises to 1, so it is measured as a single line.
    const int linhas = quebra ? qMax(1, (h->height() - 4) / fm.lineSpacing()) : 1;
    for (int col = 0; col < t->model()->columnCount(); ++col) {
        // Hidden columns have no heading to cut. Columns scrolled out of view are still tested,
        // because their width does not depend on scrolling.
        if (h->isSectionHidden(col) || h->sectionSize(col) <= 0) continue;
        const QString texto = t->model()->headerData(col, Qt::Horizontal).toString();
        if (texto.isEmpty()) continue;
        const int largura = h->sectionSize(col) - 8;   // the section's margins
        bool cabe;
        if (linhas > 1) {
            // The box is made very tall so that the wrapped text can take as many lines as it
            // needs. A single word too long for the column cannot wrap and shows up as a width
            // above `largura`.
            const QRect caixa = fm.boundingRect(QRect(0, 0, largura, 10000), Qt::TextWordWrap, texto);
            cabe = caixa.width() <= largura && caixa.height() <= linhas * fm.lineSpacing();
        } else {
            cabe = fm.horizontalAdvance(texto) <= largura;
        }
        if (!cabe)
            r << sonda_nome(w) + QStringLiteral(": coluna \"%1\" com %2 px").arg(texto).arg(h->sectionSize(col));
    }
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by how
// bright the eye sees it. Black gives 0 and white gives 1.
double tela_luminancia(const QColor& c) {
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

// A disabled grid's rows (the first few, alternate ones included) keep a
// contrast of 4.5 : 1 between their text and their background, as the
// view paints them: the row's own colours, else the palette's disabled
// text on its base or alternate base.
void tela_contraste(QWidget* w, QStringList& r) {
    auto* v = qobject_cast<QAbstractItemView*>(w);
    if (!v || v->isEnabled() || !v->model()) return;
    const QPalette& p = v->palette();
    // Four rows are enough to meet both the base and the alternate background twice; fewer rows
    // are taken as they are.
    const int linhas = qMin(v->model()->rowCount(), 4);
    for (int linha = 0; linha < linhas; ++linha) {
        // Only the first column is read, so colours a model gives to other columns are not tested.
        const QModelIndex i = v->model()->index(linha, 0);
        const QVariant frente = i.data(Qt::ForegroundRole);
        const QVariant fundo = i.data(Qt::BackgroundRole);
        // A brush with no style paints nothing, so it counts as no colour and the palette is used
        // instead.
        QColor texto = frente.canConvert<QBrush>() && frente.value<QBrush>().style() != Qt::NoBrush
                           ? frente.value<QBrush>().color() : p.color(QPalette::Disabled, QPalette::Text);
        // Rows count from 0, so with alternating colours the second and fourth take the alternate
        // base.
        QColor base = fundo.canConvert<QBrush>() && fundo.value<QBrush>().style() != Qt::NoBrush
                          ? fundo.value<QBrush>().color()
                          : p.color(QPalette::Disabled, v->alternatingRowColors() && linha % 2 ? QPalette::AlternateBase : QPalette::Base);
        const double la = tela_luminancia(texto), lb = tela_luminancia(base);
        // The lighter colour goes on top, so the order of text and background does not matter.
        // Black on white gives 1.05 / 0.05 = 21, while the grey #808080 on white gives about 3.95
        // and is reported.
        const double razao = (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
        if (razao < 4.5)
            r << sonda_nome(w) + QStringLiteral(": linha %1, texto %2 sobre %3, contraste %4 : 1")
                                     .arg(linha + 1).arg(texto.name(), base.name()).arg(razao, 0, 'f', 2);
    }
}

// A grid has room for three rows.
void tela_linhas(QWidget* w, QStringList& r) {
    // The row height comes from the first row when there is one, else from the view's default or
    // its font. Views other than tables and trees leave `v` null and are not tested.
    int linha = 0;
    QAbstractItemView* v = nullptr;
    if (auto* t = qobject_cast<QTableView*>(w)) {
        v = t;
        linha = t->verticalHeader()->defaultSectionSize();
        if (t->model() && t->model()->rowCount() > 0 && t->rowHeight(0) > 0) linha = t->rowHeight(0);
    } else if (auto* t = qobject_cast<QTreeView*>(w)) {
        v = t;
        linha = t->fontMetrics().height() + 4;
        if (t->model() && t->model()->rowCount() > 0) {
            // visualRect is empty when the first row is not laid out in view, so the font-based
            // estimate then stays.
            const int h = t->visualRect(t->model()->index(0, 0)).height();
            if (h > 0) linha = h;
        }
    }
    if (!v || linha <= 0) return;
    // The viewport leaves out the heading and the scroll bars. With rows of 24 px it needs 72 px,
    // and 71 is reported.
    if (v->viewport()->height() < 3 * linha)
        r << sonda_nome(w) + QStringLiteral(": %1 px à vista para três linhas de %2 px").arg(v->viewport()->height()).arg(linha);
}

// `visivel`: the part of `pai` that can be seen, in its coordinates.
// `avisa`: whether a control cut by it is reported (not again under a
// container already reported).
void tela_percorre(QWidget* pai, const QRect& visivel, bool avisa, Achados& r) {
    const QRect dentro = pai->rect().adjusted(-1, -1, 1, 1);
    const QRect avista = visivel.adjusted(-1, -1, 1, 1);
    // The contents of a scroll area come into view by scrolling.
    auto* rolagem = pai->parentWidget() ? qobject_cast<QScrollArea*>(pai->parentWidget()->parentWidget()) : nullptr;
    // The walk does not enter scroll areas it meets, so this holds when the measured window is
    // itself a scroll area or lies in one.
    const bool rola = rolagem && rolagem->viewport() == pai->parentWidget();
    for (QWidget* a : sonda_filhos_visiveis(pai)) {
        const QRect ga = a->geometry();
        bool avisa_filhos = avisa;
        // A child that leaves its parent is the business of the outside check, so this one reports
        // a child that fits its parent but is cut by the visible part.
        if (avisa && dentro.contains(ga) && !avista.contains(ga)) {
            r.por_verificacao[int(Verificacao::Escondido)]
                << QStringLiteral("%1 em %2: à vista só %3 dentro de %4").arg(sonda_nome(a), sonda_ret(ga), sonda_ret(ga & visivel), sonda_nome(pai));
            avisa_filhos = false;
        }
        if (!dentro.contains(ga)) avisa_filhos = false;   // the outside check names it
        // These five run even where `avisa` is false: they look at the control's own size and
        // colours, which do not depend on what is in view.
        tela_minimo(a, r.por_verificacao[int(Verificacao::Minimo)]);
        tela_combo(a, r.por_verificacao[int(Verificacao::Cortado)]);
        tela_linhas(a, r.por_verificacao[int(Verificacao::Linhas)]);
        tela_cabecalho(a, r.por_verificacao[int(Verificacao::Cabecalho)]);
        tela_contraste(a, r.por_verificacao[int(Verificacao::Contraste)]);
        if (!sonda_eh_controle(a)) {
            // The clip is handed down in the child's coordinates. With 0,0 100x100 in view and `a`
            // at 10,80 50x40, the common part 10,80 50x20 becomes 0,0 50x20.
            const QRect visivel_a = rola ? a->rect() : (visivel & ga).translated(-ga.topLeft());
            tela_percorre(a, visivel_a, avisa_filhos, r);
        }
    }
}

} // namespace

// Takes effect for each Preenchimento built afterwards. With nullptr, line edits and editable
// combos are left as they are, while plain lists still go to their longest item.
void define_amostras(AmostraDeCampo amostras) {
    sonda_amostras() = amostras;
}

// Fills the visible fields of a window already shown, noting each old value before it is changed
// so that the destructor can put it back.
Preenchimento::Preenchimento(QWidget* janela) {
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            QString texto;
            bool longo = false;
            // Whether the combo's field is long (a description, a name):
            // its items are values of that field, long as well.
            const bool campo_longo = sonda_amostras() && sonda_amostras()(c).longo;
            if (c->isEditable()) {
                if (!sonda_amostras()) continue;
                const AmostraCampo a = sonda_amostras()(c);
                texto = a.texto;
                longo = a.longo;
            }
            // A list shows its longest item as well as the field's value.
            int maior = -1;
            // Finds the widest item in the combo's font; of equal widths the first wins. `maior`
            // stays at -1 for a combo without items.
            for (int i = 0; i < c->count(); ++i)
                if (maior < 0 || c->fontMetrics().horizontalAdvance(c->itemText(i)) >
                                     c->fontMetrics().horizontalAdvance(c->itemText(maior)))
                    maior = i;
            if (!c->isEditable() && maior < 0) continue;
            if (texto.isEmpty() && maior < 0) continue;
            // The window's slots must not react to a sample as if the user had chosen it. A list
            // has no line edit, and QSignalBlocker accepts the null pointer.
            const QSignalBlocker b1(c);
            const QSignalBlocker b2(c->lineEdit());
            m_listas.push_back({c, c->currentIndex(), c->currentText()});
            // An editable combo takes whichever is wider, item or sample: a 150 px item beats a
            // 120 px sample, and on a tie the sample stays. A list has no sample text, so it goes
            // to the item.
            if (maior >= 0 && (texto.isEmpty() || c->fontMetrics().horizontalAdvance(c->itemText(maior)) >
                                                       c->fontMetrics().horizontalAdvance(texto))) {
                c->setCurrentIndex(maior);
                if (c->lineEdit()) c->lineEdit()->setCursorPosition(0);   // as a box shows it: its start
                texto = c->itemText(maior);
                // An editable combo scrolls its text as a box does; a list
                // (not editable) shows the start of its item and "…", the
                // whole item in its open list, which is as wide as its
                // longest item.
                longo = campo_longo;
            } else if (!texto.isEmpty()) {
                // As the windows set a value: a flat combo shows its start.
                if (auto* f = qobject_cast<orv::ui::FlatCombo*>(c)) f->setText(texto);
                else c->setEditText(texto);
            }
            // Read back by sonda_longo_na_largura_toda. It is written as false too, so that a mark
            // from an earlier filling does not remain.
            c->setProperty("orv_sonda_longo", longo && !texto.isEmpty());
            continue;
        }
        auto* e = qobject_cast<QLineEdit*>(w);
        // A sample might not fit a mask, and sonda_cortes measures masked fields by the mask
        // anyway.
        if (!e || !sonda_amostras() || !e->inputMask().isEmpty() || e->echoMode() != QLineEdit::Normal) continue;
        // findChildren also returns the editors inside combos and spin boxes. The combo was
        // handled above, and a spin box derives its text from its value.
        if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget())) continue;
        const AmostraCampo a = sonda_amostras()(e);
        if (a.texto.isEmpty()) continue;
        const QSignalBlocker b(e);
        // The modified flag is saved because setText clears it.
        m_caixas.push_back({e, e->text(), e->isModified()});
        e->setText(a.texto);
        e->setCursorPosition(0);
        e->setProperty("orv_sonda_longo", a.longo);
    }
}

Preenchimento::~Preenchimento() {
    for (const Caixa& c : m_caixas) {
        // The field may have been destroyed while the samples were in place; its entry is then
        // skipped.
        if (!c.caixa) continue;
        const QSignalBlocker b(c.caixa.data());
        c.caixa->setText(c.texto);
        // This has to follow setText, which would reset the flag to false.
        c.caixa->setModified(c.modificada);
        // Setting an invalid QVariant removes the dynamic property, leaving the widget without the
        // mark.
        c.caixa->setProperty("orv_sonda_longo", QVariant());
    }
    for (const Lista& l : m_listas) {
        if (!l.lista) continue;
        const QSignalBlocker b1(l.lista.data());
        const QSignalBlocker b2(l.lista->lineEdit());
        // The index goes first because selecting an item rewrites the edit text. Text typed by
        // hand that matches no item would be lost in the other order.
        l.lista->setCurrentIndex(l.indice);
        if (l.lista->isEditable()) l.lista->setEditText(l.texto);
        l.lista->setProperty("orv_sonda_longo", QVariant());
    }
}

Achados mede_na_tela(QWidget* janela) {
    Achados r;
    QWidget* topo = janela->window();
    // Without a screen the rectangle is invalid, and both uses of the screen below are skipped.
    // The available area leaves out task bars and the like.
    const QRect area = topo->screen() ? topo->screen()->availableGeometry() : QRect();
    const QRect moldura = topo->frameGeometry();
    if (area.isValid() && !area.contains(moldura))
        r.por_verificacao[int(Verificacao::Tela)]
            << QStringLiteral("%1 em %2 fora da área da tela (%3)").arg(sonda_nome(topo), sonda_ret(moldura), sonda_ret(area));
    // The part of the window that can be seen: clipped by each of its
    // parents and by the screen.
    const QPoint origem = janela->mapToGlobal(QPoint());
    // Global coordinates are used because each parent has its own system and the screen has yet
    // another.
    QRect visivel(origem, janela->size());
    // Stops after the first window in the chain, since a window is not clipped by its parent.
    for (QWidget* p = janela->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        visivel &= QRect(p->mapToGlobal(QPoint()), p->size());
    if (area.isValid()) visivel &= area;
    // Back to the window's own coordinates, which tela_percorre expects. A 400x300 window at
    // 100,700 on a 1024x768 area keeps 100,700 400x68, passed on as 0,0 400x68.
    tela_percorre(janela, visivel.translated(-origem), true, r);
    return r;
}

namespace {

// Each visible table of `janela` that scrolls sideways: how wide its
// columns are and how much of them its rows show.
struct SondaTabela {
    // `colunas` is the full length of the heading, scrolled parts included, and `a_vista` is the
    // viewport's width; the first exceeding the second means columns out of sight. The table
    // pointer is borrowed, so the entries are for immediate use.
    QTableView* tabela;
    int colunas;
    int a_vista;
};
// Tables whose horizontal bar is always off are left out, as are those without a heading section.
std::vector<SondaTabela> sonda_tabelas(QWidget* janela) {
    std::vector<SondaTabela> r;
    for (QTableView* t : janela->findChildren<QTableView*>())
        if (t->isVisible() && t->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && t->horizontalHeader()->count() > 0)
            r.push_back({t, t->horizontalHeader()->length(), t->viewport()->width()});
    return r;
}

// Whether a window wider than it asked to be is so only for its tables'
// columns: every column shows (unless the frame fills the area) and one
// table's columns just fit (no width to spare beyond them), or the frame
// fills the area.
bool sonda_alargada_para_colunas(QWidget* janela, bool ocupa_a_area) {
    if (ocupa_a_area) return true;
    bool justa = false;
    for (const SondaTabela& t : sonda_tabelas(janela)) {
        // In a viewport of 500 px, columns of 498 to 501 px just fit, 497 leaves room to spare,
        // and 502 means a column is still cut, which rules the excuse out at once.
        if (t.colunas > t.a_vista + 1) return false;
        if (t.colunas + 2 >= t.a_vista) justa = true;
    }
    // Stays false for a window without such tables, so extra width there is not excused.
    return justa;
}

} // namespace

Achados colunas_inteiras(QWidget* janela, QMdiArea* area) {
    Achados r;
    auto* sub = area ? qobject_cast<QMdiSubWindow*>(janela->parentWidget()) : nullptr;
    // A maximized or minimized frame, or one that already fills the area's width, cannot be
    // widened to show more, so its columns are not reported. A null area or a window not directly
    // inside an MDI frame also gives an empty result.
    if (!sub || sub->isMaximized() || sub->isMinimized() || sub->width() + 2 >= area->viewport()->width()) return r;
    for (const SondaTabela& t : sonda_tabelas(janela))
        if (t.colunas > t.a_vista + 1)
            r.por_verificacao[int(Verificacao::Cortado)]
                << QStringLiteral("%1: colunas em %2 px, à vista %3 px, numa moldura de %4 px em área de %5 px")
                       .arg(sonda_nome(t.tabela)).arg(t.colunas).arg(t.a_vista).arg(sub->width())
                       .arg(area->viewport()->width());
    return r;
}

Achados mede(QWidget* janela, QWidget* moldura, QMdiArea* area, const Desenho& d) {
    Achados r;
    QStringList& m = r.por_verificacao[int(Verificacao::Moldura)];
    const QSize minimo = janela->minimumSizeHint();
    // A floor for a frame that opened collapsed, whatever its content asks for.
    if (moldura->width() < 100 || moldura->height() < 50)
        m << QStringLiteral("moldura de %1 x %2").arg(moldura->width()).arg(moldura->height());
    // The hint is compared when a layout exists, because it then reflects the controls inside.
    if (janela->layout() && minimo.isValid() &&
        (janela->width() + 1 < minimo.width() || janela->height() + 1 < minimo.height()))
        m << QStringLiteral("conteúdo em %1 x %2 para o mínimo de %3 x %4")
                 .arg(janela->width()).arg(janela->height()).arg(minimo.width()).arg(minimo.height());
    // Null when the frame is not an MDI one; the area, size and system menu checks are then
    // skipped, and the content is still walked.
    auto* sub = qobject_cast<QMdiSubWindow*>(moldura);
    if (d.maximizada && !moldura->isMaximized())
        m << QStringLiteral("pede para abrir maximizada e abre em %1 x %2").arg(moldura->width()).arg(moldura->height());
    if (sub && area) {
        const QRect visivel = area->viewport()->rect();
        if (!visivel.adjusted(-1, -1, 1, 1).contains(sub->geometry()))
            r.por_verificacao[int(Verificacao::Fora)]
                << QStringLiteral("moldura em %1 fora da área (%2)").arg(sonda_ret(sub->geometry()), sonda_ret(visivel));
        if (d.dimensionada && !d.maximizada && !sub->isMaximized()) {
            // The designed size, unless the area is smaller or the layout needs more.
            const QSize moldura_extra = sub->size() - janela->size();
            // The order of the limits matters: the layout's minimum comes last and wins over the
            // area. A design of 800x600 in a 700x500 area with a 10x30 border becomes 690x470, and
            // a layout minimum of 720x400 makes it 720x470. Without a layout, QSize() is -1 x -1
            // and changes nothing.
            const QSize esperado = d.tamanho.expandedTo(janela->minimumSize())
                                       .boundedTo(visivel.size() - moldura_extra)
                                       .expandedTo(janela->layout() ? minimo : QSize());
            // Extra width can be excused by the tables' columns. Height has no such excuse, and
            // neither does a window narrower than expected.
            const bool alargada = janela->width() > esperado.width() + 2 &&
                                  sonda_alargada_para_colunas(janela, sub->width() + 2 >= visivel.width());
            if ((qAbs(janela->width() - esperado.width()) > 2 && !alargada) ||
                qAbs(janela->height() - esperado.height()) > 2)
                m << QStringLiteral("abre em %1 x %2 em vez de %3 x %4")
                         .arg(janela->width()).arg(janela->height()).arg(esperado.width()).arg(esperado.height());
        }
        // Qt fills this menu with its own texts, so an entry left in English shows that no
        // translation reached the frame.
        if (QMenu* sistema = sub->systemMenu())
            for (QAction* a : sistema->actions())
                if (texto_padrao_ingles(a->text()))
                    r.por_verificacao[int(Verificacao::Ingles)] << QStringLiteral("menu da moldura: \"%1\"").arg(a->text());
    }
    if (texto_padrao_ingles(janela->windowTitle()))
        r.por_verificacao[int(Verificacao::Ingles)] << QStringLiteral("título \"%1\"").arg(janela->windowTitle());
    sonda_percorre(janela, r);
    return r;
}

} // namespace orv::test
