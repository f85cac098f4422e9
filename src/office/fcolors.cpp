/*
 * Edits the agenda's seven colour groups and supplies the colour picker they use. fColors works on
 * copia, a copy taken from the options when the window loads; buttons and boxes change the copy,
 * and cmdApply_Click writes it back and announces it, so cancelling leaves the colours in use as
 * they were. One index k from 0 to 6 ties together the titles, the options, the copy and the
 * controls. ChooseColor runs fChooseColor as a dialog and returns the picked colour, or the one it
 * was given when the user backs out.
 */
#include "office/fcolors.h"
#include "platform/ui/twips.h"
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include "office/agenda.h"
#include "office/janela_evento.h"
#include "office/regras/agenda_mes.h"
#include "platform/ui/controles.h"
#include "core/avisos.h"

namespace orv::office {

namespace {

// Same order as the list in grupo_opcoes: 0 is the neutral area, 3 the title, 5 the important days
// and 6 the weekend. Changing one list without the other would put a title over another group's
// colours.
const char* const kGrupos[] = {"Área Neutra",         "Dias Regulares", "Hoje",         "Título do mês e ano",
                               "Dias da Semana",      "Dias Importantes", "Fim de Semana"};

GrupoCor* grupo_opcoes(AgendaOptions& o, int k) {
    GrupoCor* g[] = {&o.Neutral, &o.Regular, &o.Today, &o.Title, &o.WeekDays, &o.Important, &o.Weekend};
    return (k >= 0 && k < 7) ? g[k] : nullptr;
}

// The colour is also kept as a property in its numeric form, so that it can be read back exactly;
// fChooseColor takes its answer from there.
void pinta_botao(QWidget* b, int32_t cor) {
    ui::defineCorFundo(b, ui::corVb(cor));
    b->setProperty("cor", cor);
}

} // namespace

// --------------------------------------------------------------- fColors

fColors::fColors() : ui::Form(QStringLiteral("fColors")) {
    setCaption(QStringLiteral("Opções de Cores"));
    auto* grade = new QGridLayout;
    // (column, row) of each frame
    const int pos[7][2] = {{0, 0}, {1, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}};
    for (int k = 0; k < 7; ++k) {
        auto* f = new QGroupBox(QString::fromUtf8(kGrupos[k]), this);
        f->setObjectName(QStringLiteral("Frame_%1").arg(k));
        auto* chk = new QCheckBox(QStringLiteral("Usar Padrão"), f);
        chk->setObjectName(QStringLiteral("chkOnDef_%1").arg(k));
        auto* l1 = new QLabel((k == 3 || k == 4) ? QStringLiteral("Font Color:") : QStringLiteral("Cor da Fonte"), f);
        l1->setObjectName(QStringLiteral("Label1_%1").arg(k));
        auto* l2 = new QLabel(QStringLiteral("Cor do fundo"), f);
        l2->setObjectName(QStringLiteral("Label2_%1").arg(k));
        auto* bf = new QPushButton(k == 0 ? QStringLiteral("N/A") : QString(), f);
        bf->setObjectName(QStringLiteral("cmdFont_%1").arg(k));
        auto* bb = new QPushButton(f);
        bb->setObjectName(QStringLiteral("cmdBackground_%1").arg(k));
        auto* lf = new QGridLayout(f);
        lf->addWidget(chk, 0, 0, 2, 1);
        lf->addWidget(l1, 0, 1);
        lf->addWidget(bf, 1, 1);
        lf->addWidget(l2, 0, 2);
        lf->addWidget(bb, 1, 2);
        // The neutral area has no font colour: its button shows "N/A", is disabled here and gets
        // no click handler below.
        if (k == 0) {
            bf->setEnabled(false);
            l1->setEnabled(false);
        }
        Frame.append(f);
        chkOnDef.append(chk);
        Label1.append(l1);
        Label2.append(l2);
        cmdFont.append(bf);
        cmdBackground.append(bb);
        grade->addWidget(f, pos[k][1], pos[k][0]);
        // clicked is sent for the user's clicks and not for setChecked, so filling the boxes in
        // Form_Load does not run these handlers.
        connect(chk, &QCheckBox::clicked, this, [this, k] { chkOnDef_Click(k); });
        if (k != 0) connect(bf, &QPushButton::clicked, this, [this, k] { cmdFont_Click(k); });
        connect(bb, &QPushButton::clicked, this, [this, k] { cmdBackground_Click(k); });
    }
    chkUseSpecial = new QCheckBox(QStringLiteral("&Highlight Special Days"), this);
    chkUseSpecial->setObjectName(QStringLiteral("chkUseSpecial"));
    grade->addWidget(chkUseSpecial, 3, 1);
    cmdOk = new ui::FlatButton(QStringLiteral("&Confirmar"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new ui::FlatButton(QStringLiteral("&Cancelar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdApply = new ui::FlatButton(QStringLiteral("&Aplicar"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmdOk);
    botoes->addWidget(cmdCancel);
    botoes->addWidget(cmdApply);
    botoes->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(grade);
    v->addLayout(botoes);

    connect(chkUseSpecial, &QCheckBox::clicked, this, [this] { chkUseSpecial_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
}

void fColors::Form_Load() {
    // Must come first: the loop below paints the buttons and ticks the boxes from copia, which
    // this call fills.
    SetBackToReal();
    for (int k = 0; k < 7; ++k) {
        SetFont(k, copia[k].Fore);
        SetBackground(k, copia[k].Back);
        chkOnDef[k]->setChecked(copia[k].Default);
    }
    // Only the disabled case needs handling, since the frames are enabled when built.
    if (!agenda().Options.HighlightSpecial) {
        EnableFrame(5, false);
        EnableFrame(6, false);
    }
}

void fColors::EnableFrame(int k, bool h) {
    if (k < 0 || k >= 7) return;
    // The frame is disabled together with each of its controls, so enabling has to reach them one
    // by one as well.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame[k], chkOnDef[k], Label1[k], Label2[k], cmdFont[k], cmdBackground[k]})
        w->setEnabled(h);
    if (k == 0) {   // the neutral area has no font colour
        cmdFont[0]->setEnabled(false);
        Label1[0]->setEnabled(false);
    }
}

void fColors::SetBackToReal() {
    AgendaOptions& o = agenda().Options;
    chkUseSpecial->setChecked(o.HighlightSpecial);
    for (int k = 0; k < 7; ++k) copia[k] = *grupo_opcoes(o, k);
    // The copy's font colour for the neutral area is a mere filler; SetRealToBack skips it, so the
    // option keeps the value it had.
    copia[0].Fore = 0;
}

void fColors::SetRealToBack() {
    AgendaOptions& o = agenda().Options;
    o.HighlightSpecial = chkUseSpecial->isChecked();
    for (int k = 0; k < 7; ++k) {
        GrupoCor* g = grupo_opcoes(o, k);
        g->Default = copia[k].Default;
        g->Back = copia[k].Back;
        if (k != 0) g->Fore = copia[k].Fore;
    }
}

// Changes the copy and the button together, so that the colour on the button is the one "Aplicar"
// will store. An index outside 0 to 6 is ignored.
void fColors::SetFont(int k, int32_t cor) {
    if (k < 0 || k >= 7) return;
    copia[k].Fore = cor;
    if (k != 0) pinta_botao(cmdFont[k], cor);
}

void fColors::SetBackground(int k, int32_t cor) {
    if (k < 0 || k >= 7) return;
    copia[k].Back = cor;
    pinta_botao(cmdBackground[k], cor);
}

void fColors::chkUseSpecial_Click() {
    // Only the two special groups' controls follow the box at once; the option itself is written
    // by SetRealToBack.
    EnableFrame(5, chkUseSpecial->isChecked());
    EnableFrame(6, chkUseSpecial->isChecked());
}

void fColors::chkOnDef_Click(int k) {
    copia[k].Default = chkOnDef[k]->isChecked();
}

void fColors::cmdFont_Click(int k) {
    const int32_t antes = copia[k].Fore;
    const int32_t cor = ChooseColor(antes);
    SetFont(k, cor);
    // Backing out of the picker returns antes, as does choosing the same colour again, and neither
    // marks the options as changed.
    if (cor != antes) agenda().SavePending = agenda().OptionsChanged = true;
}

void fColors::cmdBackground_Click(int k) {
    const int32_t antes = copia[k].Back;
    const int32_t cor = ChooseColor(antes);
    SetBackground(k, cor);
    if (cor != antes) agenda().SavePending = agenda().OptionsChanged = true;
}

void fColors::cmdApply_Click() {
    agenda().SavePending = agenda().OptionsChanged = true;
    // The options have to hold the new colours before the announcement below, or a window
    // redrawing on it would still use the old ones.
    SetRealToBack();
    core::avisa(core::Assunto::AgendaMes, QStringLiteral("cores"));
}

void fColors::cmdOk_Click() {
    // Same path as "Aplicar", followed by closing, so both buttons store and announce alike.
    cmdApply_Click();
    Unload();
}

// ----------------------------------------------------------- fChooseColor

const QImage& fChooseColor::imagem_paleta() {
    // Built on the first call and reused. The picker both draws this image and samples it, so the
    // colour taken is the one under the pointer.
    static const QImage img = [] {
        QImage i(175, 204, QImage::Format_RGB32);
        const QColor cinza(128, 120, 127);
        for (int y = 0; y < 187; ++y) {
            // Each of the rows 0 to 186 mixes the column's pure hue with the grey by t. Column 0
            // is red: (255, 0, 0) at the top, (191, 60, 63) at row 93, where t is 0.5, and the
            // grey itself at row 186.
            const double t = y / 186.0;   // 0 at the top (full strength) .. 1 (grey)
            for (int x = 0; x < 175; ++x) {
                // Hue 1.0 is red again, the same as 0. The last column gives 174 / 175, about
                // 0.994, so the cap at 0.999 is not reached at this width.
                const QColor h = QColor::fromHsvF(std::min(x / 175.0, 0.999), 1.0, 1.0);
                i.setPixelColor(x, y, QColor(int(h.red() + (cinza.red() - h.red()) * t),
                                             int(h.green() + (cinza.green() - h.green()) * t),
                                             int(h.blue() + (cinza.blue() - h.blue()) * t)));
            }
        }
        // The bottom 17 rows offer plain tones the gradient lacks, in bands by column: white 0 to
        // 39, light grey 40 to 86, mid grey 87 to 130, black 131 to 174.
        for (int y = 187; y < 204; ++y)
            for (int x = 0; x < 175; ++x) {
                QColor c = Qt::black;
                if (x <= 39) c = Qt::white;
                else if (x <= 86) c = QColor(192, 192, 192);
                else if (x <= 130) c = QColor(128, 128, 128);
                i.setPixelColor(x, y, c);
            }
        return i;
    }();
    return img;
}

fChooseColor::fChooseColor() : ui::Form(QStringLiteral("fChooseColor")) {
    setCaption(QStringLiteral("Selecionar Cor"));
    setFixedSize(ui::twips(2670), ui::twips(3930));
    paleta = new QLabel(this);
    paleta->setObjectName(QStringLiteral("paleta"));
    paleta->setPixmap(QPixmap::fromImage(imagem_paleta()));
    paleta->setGeometry(0, 0, 175, 204);
    // The label has no click signal of its own, so its mouse presses are caught in eventFilter.
    paleta->installEventFilter(this);
    lblSample = new QLabel(this);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblSample->setFrameShape(QFrame::Box);
    lblSample->setGeometry(ui::twips(120), ui::twips(3120), ui::twips(2415), ui::twips(255));
    cmdOk = new ui::FlatButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->move(ui::twips(120), ui::twips(3480));
    cmdCancel = new ui::FlatButton(QStringLiteral("&Voltar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->move(ui::twips(1320), ui::twips(3480));
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // Both fields are set before Unload, because ChooseColor reads them once the window has
        // closed.
        ok = true;
        escolhida = lblSample->property("cor").toInt();
        Unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        escolhida = inicial;
        Unload();
    });
}

// Has to run before the window is shown: it resets ok and paints the sample, so that "&Ok" without
// a pick returns the colour the caller passed.
void fChooseColor::Start(int32_t cor) {
    inicial = escolhida = cor;
    ok = false;
    pinta_botao(lblSample, cor);
}

void fChooseColor::escolhe_ponto(int x, int y) {
    // Presses at or below this height are ignored and the sample keeps its colour.
    if (y >= ui::twips(3045)) return;
    const QImage& img = imagem_paleta();
    // A point outside the image has no pixel to read and takes the window's background colour
    // instead.
    const QColor c = img.valid(x, y) ? img.pixelColor(x, y) : palette().color(QPalette::Window);
    const int32_t cor = int32_t(ui::corParaVb(c));
    ui::defineCorFundo(lblSample, c);
    lblSample->setProperty("cor", cor);
}

bool fChooseColor::eventFilter(QObject* o, QEvent* e) {
    // Reacts to the press alone, so dragging over the palette does not change the sample.
    // Returning true ends the event here; other events go on to the base form.
    if (o == paleta && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        escolhe_ponto(int(m->position().x()), int(m->position().y()));
        return true;
    }
    return ui::Form::eventFilter(o, e);
}

int32_t ChooseColor(int32_t inicial) {
    // A picker still open from an earlier call is dropped first, so this one starts without its
    // state.
    ui::Forms::unload(QStringLiteral("fChooseColor"));
    // The pointer turns null by itself if the window is destroyed while it is shown, which the
    // checks after Show rely on.
    QPointer<fChooseColor> f = qobject_cast<fChooseColor*>(ui::Forms::get(QStringLiteral("fChooseColor")));
    if (!f) return inicial;
    f->Start(inicial);
    f->Show(true);
    // Closed by a button the window is only deleted later: its answer is still there.
    if (!f) return inicial;
    // Closing the window without a button leaves ok false, so the caller gets its own colour back.
    const int32_t cor = f->ok ? f->escolhida : inicial;
    // The buttons have unloaded the window already; this covers one that is still registered, and
    // comparing it with f avoids closing another window of the same name.
    if (ui::Forms::find(QStringLiteral("fChooseColor")) == f) f->Unload();
    return cor;
}

ORV_REGISTER_FORM(fColors);
ORV_REGISTER_FORM(fChooseColor);

} // namespace orv::office
