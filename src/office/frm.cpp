/*
 * Draws one month as seven weekday captions over 42 day boxes, and lets the user change month,
 * open a day, or reset and reload the agenda. ShownMonth and ShownYear in agenda() decide what is
 * drawn; ShowNewMonth turns them into colours, captions and the day number in each box's Tag,
 * which day_Click reads back. The full captions stay in legendas, so that each resize can cut them
 * afresh to the new box width. The agenda's dialogs ask for a redraw through AgendaMes notices,
 * and Form_Unload stores what is still marked as changed.
 */
#include "office/frm.h"
#include <algorithm>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include "core/estado.h"
#include "office/agenda.h"
#include "office/fday.h"
#include "office/janela_evento.h"
#include "office/regras/agenda_dados.h"
#include "office/regras/agenda_lista.h"
#include "office/regras/agenda_mes.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "core/avisos.h"

namespace orv::office {

namespace {

// Layout sums are done in twips and divided by this last; 1095 twips make 73 pixels and 495 make
// 33.
constexpr int kTwips = 15;   // twips per pixel

const char* const kDias[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};

// The text colour is optional; a group without one sets only the background.
void pinta(QWidget* w, const CoresGrupo& c) {
    ui::defineCorFundo(w, ui::corVb(c.fundo));
    if (c.texto) ui::defineCorTexto(w, ui::corVb(*c.texto));
}

// One line of a day box cut to `largura` pixels: the event's time at its
// start ("14:30  ") stays whole and the title is cut at its right with "…".
QString corta_linha(const QString& linha, const QFontMetrics& medida, int largura) {
    if (medida.horizontalAdvance(linha) <= largura) return linha;
    // Underscores are accepted in place of digits. The match takes in the blanks after the time,
    // so they are measured with it and the title starts at its first letter.
    static const QRegularExpression hora(QStringLiteral("^[0-9_]{1,2}:[0-9_]{2}\\s+"));
    const QRegularExpressionMatch m = hora.match(linha);
    const QString inicio = m.hasMatch() ? m.captured(0) : QString();
    const QString titulo = linha.mid(inicio.size());
    // With 80 pixels and a time 35 wide, the title gets 45. A time wider than the box would make
    // this negative, hence the floor of 0 below; the time itself is never cut.
    const int resta = largura - medida.horizontalAdvance(inicio);
    const QString cortado = medida.elidedText(titulo, Qt::ElideRight, qMax(0, resta));
    // elidedText can come back empty when not even the ellipsis fits; one is put in anyway, so the
    // line still shows that there is a title.
    return inicio + (cortado.isEmpty() && !titulo.isEmpty() ? QStringLiteral("…") : cortado);
}

// Round half to even, as the window's layout arithmetic does.
int arredonda_par(double v) {
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::nearbyint(v));
}

} // namespace

frm::frm() : ui::Form(QStringLiteral("frm")) {
    // The agenda's dialogs tell of a new month, events or colours ("cores").
    core::ao_aviso(this, core::Assunto::AgendaMes, [this](const QString& o_que) {
        // UpdateColor covers only the title and the weekday captions; the day boxes get their
        // colours from ShowNewMonth, which therefore runs for every notice.
        if (o_que == QLatin1String("cores")) UpdateColor();
        ShowNewMonth();
    });
    setMdiChild(true);
    setCaption(QStringLiteral("Agenda Orvaltado"));
    ui::defineCorFundo(this, ui::corVb(0xB2C0C1));

    barra = new QMenuBar(this);
    barra->setObjectName(QStringLiteral("barra"));
    mnuEvent = barra->addMenu(QStringLiteral("&Eventos"));
    mnuEvent->setObjectName(QStringLiteral("mnuEvent"));
    auto item = [this](QMenu* m, const char* nome, const QString& texto, const char* atalho = nullptr) {
        QAction* a = m->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        if (atalho) a->setShortcut(QKeySequence(QString::fromLatin1(atalho)));
        return a;
    };
    mnuNew = item(mnuEvent, "mnuNew", QStringLiteral("&Novo"), "F2");
    mnuEdit = item(mnuEvent, "mnuEdit", QStringLiteral("&Editar"), "F3");
    mnuManage = item(mnuEvent, "mnuManage", QStringLiteral("&Gerênciar"), "F4");
    mnuEvent->addSeparator()->setObjectName(QStringLiteral("mnuBreak3"));
    mnuResetAll = item(mnuEvent, "mnuResetAll", QStringLiteral("Limpar Tudo"));
    mnuResetEvt = item(mnuEvent, "mnuResetEvt", QStringLiteral("Limpar Evento"));
    mnuResetCfg = item(mnuEvent, "mnuResetCfg", QStringLiteral("Limpar Opções"));
    mnuEvent->addSeparator()->setObjectName(QStringLiteral("mnuBreak2"));
    mnuNoSaveCfg = item(mnuEvent, "mnuNoSaveCfg", QStringLiteral("Não Salvar Opções"));
    mnuNoSave = item(mnuEvent, "mnuNoSave", QStringLiteral("Não Salvar Opções / Eventos"));
    mnuNoSaveEvt = item(mnuEvent, "mnuNoSaveEvt", QStringLiteral("Não Salvar Eventos"));
    mnuEvent->addSeparator()->setObjectName(QStringLiteral("mnuBreak1"));
    mnuExit = item(mnuEvent, "mnuExit", QStringLiteral("Sair"), "F12");
    mnuOptions = barra->addMenu(QStringLiteral("&Opções"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuColors = item(mnuOptions, "mnuColors", QStringLiteral("&Cores"));

    area = new QWidget(this);
    area->setObjectName(QStringLiteral("area"));
    // The filter watches area and not the form, because the boxes are placed by the size of area,
    // which excludes the menu bar.
    area->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(barra);
    layout->addWidget(area, 1);

    cmdLast = new ui::FlatButton(QStringLiteral("◀"), area);
    cmdLast->setObjectName(QStringLiteral("cmdLast"));
    cmdLast->resize(std::max(1095 / kTwips, cmdLast->minimumSizeHint().width()), 495 / kTwips);
    // WA_Hover makes Qt send the hover events on which eventFilter shows the button's hint.
    cmdLast->setAttribute(Qt::WA_Hover);
    cmdLast->installEventFilter(this);
    cmdNext = new ui::FlatButton(QStringLiteral("▶"), area);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->resize(std::max(1095 / kTwips, cmdNext->minimumSizeHint().width()), 495 / kTwips);
    cmdNext->setAttribute(Qt::WA_Hover);
    cmdNext->installEventFilter(this);
    month_year = new QLabel(area);
    month_year->setObjectName(QStringLiteral("month_year"));
    month_year->setAlignment(Qt::AlignCenter);
    month_year->setToolTip(QStringLiteral("Click to Change"));
    QFont fonte = month_year->font();
    fonte.setPointSize(24);
    month_year->setFont(fonte);
    // Only the height is settled here; PlaceHeader gives the width.
    month_year->resize(month_year->width(), 555 / kTwips);
    month_year->installEventFilter(this);
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(QString::fromUtf8(kDias[i]), area);
        l->setObjectName(QStringLiteral("DOW_%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        l->resize(l->width(), 375 / kTwips);
        DOW.append(l);
    }
    // Six weeks are needed: a month of 31 days that starts in the last column fills 6 + 31 = 37
    // boxes, more than five rows hold.
    for (int i = 0; i < 42; ++i) {
        auto* l = new QLabel(area);
        l->setObjectName(QStringLiteral("day_%1").arg(i));
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        // Tag 0 means that the box has no day, so day_Click ignores it until ShowNewMonth has run.
        l->setProperty("Tag", QStringLiteral("0"));
        l->installEventFilter(this);
        day.append(l);
    }
    legendas = QStringList(day.size(), QString());

    connect(cmdLast, &QPushButton::clicked, this, [this] { cmdLast_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(mnuNew, &QAction::triggered, this, [this] { mnuNew_Click(); });
    connect(mnuEdit, &QAction::triggered, this, [] { ui::Forms::show(QStringLiteral("fEdit")); });
    connect(mnuManage, &QAction::triggered, this, [] { ui::Forms::show(QStringLiteral("fZEdit")); });
    connect(mnuColors, &QAction::triggered, this, [] { ui::Forms::show(QStringLiteral("fColors")); });
    // The numbers passed to limpa index its table of questions and select its switch case, so all
    // three must change together.
    connect(mnuResetAll, &QAction::triggered, this, [this] { limpa(0); });
    connect(mnuResetEvt, &QAction::triggered, this, [this] { limpa(1); });
    connect(mnuResetCfg, &QAction::triggered, this, [this] { limpa(2); });
    connect(mnuNoSaveCfg, &QAction::triggered, this, [this] { limpa(3); });
    connect(mnuNoSave, &QAction::triggered, this, [this] { limpa(4); });
    connect(mnuNoSaveEvt, &QAction::triggered, this, [this] { limpa(5); });
    connect(mnuExit, &QAction::triggered, this, [this] { Unload(); });
}

void frm::Form_Load() {
    UpdateColor();
    ShowNewMonth();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frm::Form_Unload() {
    // The agenda's own windows that stand beside the month window (the
    // event manager and its wizard, the edit wizard, the day view, the
    // colours) close with it, before its changes are stored: a change made
    // there afterwards would reach no file, and on a screen without a
    // window manager a tool window left open could not be closed at all.
    for (const char* companheira : {"fNew", "fEdit", "fZEdit", "fDay", "fColors"})
        if (ui::Form* f = ui::Forms::find(QString::fromLatin1(companheira)); f && f != this) f->Unload();
    // This is written on every unload, ahead of the early return for an agenda without pending
    // changes.
    grava_ultima_verificacao();
    const AgendaState& s = agenda();
    if (!s.SavePending) return;
    // Part 1 is the options and part 2 the events, as in limpa.
    if (s.OptionsChanged) salva_agenda_avisando(1);
    if (s.EventsChanged) salva_agenda_avisando(2);
}

// Gives the column width in twips, leaving 120 at the left and 240 at the right. An area 800
// pixels wide has 12000 twips, and 11640 / 7 rounds to 1663. An area of 360 twips or less gets 10,
// which is under one pixel.
int frm::GetColWidth() const {
    const int w = area->width() * kTwips;
    return w > 360 ? arredonda_par((w - 120 - 240) / 7.0) : 10;
}

// Gives the height of a row, in twips. For an area 600 pixels high, h is 9000 + 360 = 9360 and a
// row (9360 - 1470) / 6 = 1315; six rows from 990 down end at 8880, which leaves the 120.
int frm::GetRowWidth() const {
    // The rows fill the day area below the weekday captions and leave the
    // same 120 at the bottom as at the left: the height counted is that of
    // the area the boxes stand in (under the menu bar), not the frame's.
    const int h = area->height() * kTwips + 360;
    return h > 1470 ? arredonda_par((h - 990 - 480) / 6.0) : 10;
}

void frm::PlaceHeader() {
    const int w = area->width() * kTwips;
    const int bl = cmdLast->width() * kTwips, bn = cmdNext->width() * kTwips;
    // Without room for a title between the buttons everything stays where it was, since the width
    // set below would be zero or negative.
    if (bl + bn + 360 >= w) return;
    const int c = GetColWidth();
    cmdLast->move(120 / kTwips, 0);
    // right() is the last pixel inside the widget, so adding 1 gives the first free one.
    month_year->setGeometry(cmdLast->geometry().right() + 1, 0, (w - 360 - bl - bn) / kTwips, month_year->height());
    cmdNext->move(month_year->geometry().right() + 1, 0);
    for (int i = 0; i < 7; ++i)
        DOW[i]->setGeometry((120 + i * c) / kTwips, month_year->height(), c / kTwips, DOW[i]->height());
}

void frm::PlaceBoxes(int c, int r) {
    for (int n = 0; n < day.size(); ++n) {
        const int linha = n / 7, coluna = n % 7;
        // Multiplying before dividing keeps the lost fractions from adding up: with c = 1663 the
        // last column starts at 10098 / 15 = 673, while six steps of 110 pixels would reach only
        // 668. PlaceHeader uses the same sum, which keeps the captions over their columns.
        day[n]->setGeometry((120 + coluna * c) / kTwips, (990 + linha * r) / kTwips, c / kTwips, r / kTwips);
        day[n]->setVisible(true);
    }
}

void frm::UpdateColor() {
    const AgendaOptions& o = agenda().Options;
    pinta(month_year, cores_grupo(o, kGrupoTitulo));
    for (QLabel* l : DOW) pinta(l, cores_grupo(o, kGrupoDiasSemana));
}

void frm::ShowNewMonth() {
    AgendaState& s = agenda();
    // February's length is set in the state before monta_mes builds the boxes from that state.
    SetFebruaryDays(s);
    const auto caixas = monta_mes(s);
    for (int i = 0; i < 42; ++i) {
        const CaixaDia& c = caixas[i];
        day[i]->setProperty("Tag", QString::number(c.dia));
        // Captions arrive with carriage returns; mostra_legendas splits at line feeds.
        legendas[i] = QString(c.legenda).replace(QChar(13), QChar('\n'));
        pinta(day[i], cores_grupo(s.Options, c.grupo));
    }
    mostra_legendas();
    month_year->setText(titulo_mes(s.Options, s.ShownMonth, s.ShownYear));
}

// Works from legendas and never from the label's own text, so a box that grows gets back what was
// cut before.
void frm::mostra_legendas() {
    for (int i = 0; i < day.size() && i < legendas.size(); ++i) {
        QLabel* l = day[i];
        // The day's number (the first line) stays whole; a box not placed
        // yet shows the whole caption until it has its width.
        const int largura = l->contentsRect().width() - 2;
        QStringList linhas = legendas[i].split(QLatin1Char('\n'));
        if (largura > 0) {
            const QFontMetrics medida(l->font());
            for (qsizetype n = 1; n < linhas.size(); ++n) linhas[n] = corta_linha(linhas[n], medida, largura);
        }
        l->setText(linhas.join(QLatin1Char('\n')));
    }
}

void frm::navega(bool seguinte) {
    AgendaState& s = agenda();
    bool invalido = false;
    const auto novo = seguinte ? mes_seguinte(s.ShownMonth, s.ShownYear, &invalido)
                               : mes_anterior(s.ShownMonth, s.ShownYear, &invalido);
    if (invalido) {
        ui::MsgBox(QStringLiteral("O sistema está carregando mês incorreto."), ui::vbOKOnly | ui::vbCritical,
                   QStringLiteral("Error"));
        return;
    }
    // No answer, or the month already shown, leaves the state alone and saves a redraw.
    if (!novo || (novo->first == s.ShownMonth && novo->second == s.ShownYear)) return;
    s.ShownMonth = novo->first;
    s.ShownYear = novo->second;
    ShowNewMonth();
}

void frm::cmdLast_Click() { navega(false); }
void frm::cmdNext_Click() { navega(true); }

void frm::day_Click(int indice) {
    if (indice < 0 || indice >= day.size()) return;
    const int d = day[indice]->property("Tag").toString().toInt();
    if (d <= 0) return;
    const AgendaState& s = agenda();
    // For 4 March 2024 these are "3/4/2024" and "4/3/2024"; fDay tries the month-first one first.
    const QString mdy = QStringLiteral("%1/%2/%3").arg(s.ShownMonth).arg(d).arg(s.ShownYear);
    const QString dmy = QStringLiteral("%1/%2/%3").arg(d).arg(s.ShownMonth).arg(s.ShownYear);
    if (auto* v = qobject_cast<fDay*>(ui::Forms::get(QStringLiteral("fDay")))) v->Start(mdy, dmy);
}

void frm::month_year_Click() {
    ui::Forms::show(QStringLiteral("fChange"));
}

void frm::mnuNew_Click() {
    auto* n = qobject_cast<fNewMODULO*>(ui::Forms::get(QStringLiteral("fNewMODULO")));
    if (!n) return;
    // The new event is offered for today, whichever month is on view.
    n->preenche_data(QDate::currentDate());
    n->Show(true);
}

// Entries 0 to 2 reset data and save it at once; 3 to 5 drop unsaved changes by loading the stored
// data again. Both calls take a part number, 0 for everything, 1 for options and 2 for events,
// which differs from the entry number: entry 1 resets the events and saves part 2.
void frm::limpa(int entrada) {
    struct Entrada {
        const char* pergunta;
        bool tituloSistema;
    };
    static const Entrada entradas[] = {
        {"Resetar eventos e opções do sistema.", true}, {"Resetar Eventos?", true},
        {"Resetar opções do sistema.", true},           {"Não salvar as opções do sistema?", false},
        {"Não Salvar as mudanção?", true},              {"Não salvar as altercações?", false}};
    if (entrada < 0 || entrada > 5) return;
    const Entrada& en = entradas[entrada];
    const QString titulo = en.tituloSistema ? orv::g().titulo_sistema : QStringLiteral("Confirmation");
    // Any answer but Yes leaves the data and the change flags untouched.
    if (ui::MsgBox(QString::fromUtf8(en.pergunta), ui::vbYesNo | ui::vbQuestion, titulo) != ui::vbYes) return;
    AgendaState& s = agenda();
    const QString pasta = orv::g().caminho_app;
    const QDateTime agora = QDateTime::currentDateTime();
    switch (entrada) {
    case 0:
        s.SavePending = s.OptionsChanged = s.EventsChanged = false;
        ResetEvents(s);
        ResetOptions(s, agora);
        salva_agenda_avisando(0);
        break;
    case 1:
        // Only this half's flag is cleared. SavePending stays as it is, so changed options are
        // still stored by Form_Unload.
        s.EventsChanged = false;
        ResetEvents(s);
        salva_agenda_avisando(2);
        break;
    case 2:
        s.OptionsChanged = false;
        ResetOptions(s, agora);
        salva_agenda_avisando(1);
        break;
    case 3:
        s.OptionsChanged = false;
        LoadAgenda(s, pasta, 1, le_ultima_verificacao(), agora);
        break;
    case 4:
        s.SavePending = s.OptionsChanged = s.EventsChanged = false;
        LoadAgenda(s, pasta, 0, le_ultima_verificacao(), agora);
        break;
    case 5:
        s.EventsChanged = false;
        LoadAgenda(s, pasta, 2, le_ultima_verificacao(), agora);
        break;
    }
}

bool frm::eventFilter(QObject* o, QEvent* e) {
    if (o == area && e->type() == QEvent::Resize) {
        PlaceHeader();
        PlaceBoxes(GetColWidth(), GetRowWidth());
        // Captions are cut last, because their width comes from the boxes just placed.
        mostra_legendas();
    } else if (e->type() == QEvent::MouseButtonRelease) {
        if (o == month_year) {
            month_year_Click();
            return true;
        }
        // For an object that is not a label the cast gives null, which is not in the list, so
        // indexOf answers -1 and the release goes on to the base class. That keeps the two buttons
        // working.
        const int i = day.indexOf(qobject_cast<QLabel*>(o));
        if (i >= 0) {
            day_Click(i);
            return true;
        }
    } else if (e->type() == QEvent::HoverEnter || e->type() == QEvent::Enter) {
        if (o == cmdLast) dica_status(QStringLiteral("Mês Anterior."));
        if (o == cmdNext) dica_status(QStringLiteral("Próximo Mês."));
    }
    return ui::Form::eventFilter(o, e);
}

ORV_REGISTER_FORM(frm);

} // namespace orv::office
