/*
 * Shows who makes the system and turns five labels into links that open the web page, dial a
 * telephone or start an e-mail. Every text about the maker comes from dado, which reads the
 * settings store and gives the table in padrao as the default. One event filter serves all the
 * links: it sends a left-button release to the label's click handler and pointer events to realca.
 * A print notice only sets m_fechar, and the box unloads at its next activation.
 */
#include "core/frmsobre.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include "core/avisos.h"
#include "core/estado.h"
#include "core/mapa.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"

namespace orv::core {

namespace {

QString padrao(const QString& chave) {
    static const QHash<QString, QString> valores = {
        {QStringLiteral("Empresa"), QStringLiteral("Tessoran Sistemas")},
        {QStringLiteral("Marca"), QStringLiteral("Tessoran")},
        {QStringLiteral("Site"), QStringLiteral("www.tessoran.com.br")},
        {QStringLiteral("Fone1"), QStringLiteral("(11) 3000-0000")},
        {QStringLiteral("Contato1"), QStringLiteral("Atendimento")},
        {QStringLiteral("Fone2"), QStringLiteral("(11) 3000-0001")},
        {QStringLiteral("Contato2"), QStringLiteral("Suporte")},
        {QStringLiteral("Email1"), QStringLiteral("suporte@tessoran.com.br")},
        {QStringLiteral("Email2"), QStringLiteral("comercial@tessoran.com.br")},
        {QStringLiteral("Aviso"),
         QStringLiteral("Este programa é protegido pelas leis de direitos autorais e tratados internacionais.")},
    };
    // A key that is not in the table gives an empty string, so a new setting read through dado
    // needs an entry here to have a default.
    return valores.value(chave);
}

// Drops brackets, spaces and hyphens to leave what is dialled: "(11) 22-33" becomes "112233". Text
// without digits gives an empty string.
QString digitos_de(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.isDigit()) r += c;
    return r;
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto) { return ui::cria_rotulo(pai, nome, texto); }

} // namespace

// Reads the store at each call and keeps no copy. The labels are filled at load, but a click reads
// its setting again and acts on the value of that moment.
QString frmsobre::dado(const QString& chave) {
    return desktop::desktop().GetSetting(QStringLiteral("Orvalta"), QStringLiteral("Sobre"), chave, padrao(chave));
}

frmsobre::frmsobre() : ui::Form(QStringLiteral("frmsobre")) {
    setMouseTracking(true);
    // The notice only leaves a flag; the window is not unloaded inside the callback but later, in
    // Form_Activate.
    ao_aviso(this, Assunto::Impressao, [this](const QString&) { m_fechar = true; });
    Label1 = rotulo(this, "Label1", {});
    Label2 = rotulo(this, "Label2", QStringLiteral("Contato:"));
    Label3 = rotulo(this, "Label3", {});
    Label4 = rotulo(this, "Label4", {});
    Label5 = rotulo(this, "Label5", QStringLiteral("-"));
    Label6 = rotulo(this, "Label6", {});
    Label7 = rotulo(this, "Label7", {});
    Label8 = rotulo(this, "Label8", QStringLiteral("ou"));
    Label9 = rotulo(this, "Label9", QStringLiteral("ou"));
    l1 = rotulo(this, "l1", {});
    l1->setWordWrap(true);
    QFont negrito = Label2->font();
    negrito.setBold(true);
    Label2->setFont(negrito);

    auto* fones = new QHBoxLayout;
    fones->addWidget(Label3);
    fones->addWidget(Label5);
    fones->addWidget(Label4);
    fones->addStretch();
    auto* emails = new QHBoxLayout;
    emails->addWidget(Label6);
    emails->addWidget(Label8);
    emails->addWidget(Label7);
    emails->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    auto* site = new QHBoxLayout;
    site->addWidget(Label1);
    site->addWidget(Label9);
    site->addStretch();
    layout->addLayout(site);
    layout->addLayout(fones);
    layout->addLayout(emails);
    layout->addStretch();
    layout->addWidget(l1);

    for (QLabel* l : links()) {
        l->setCursor(Qt::PointingHandCursor);
        // Lets the filter receive moves over the label with no mouse button held down.
        l->setMouseTracking(true);
        l->installEventFilter(this);
    }
    // The box has no button of its own: Escape closes it, as it closes
    // every window (Form::keyPressEvent), also on a screen without a window
    // manager (no close box there).
}

// The single list of clickable labels: the constructor, realca and eventFilter all go by it. A
// label added here also needs its own branch in eventFilter, or its click is swallowed with no
// effect.
QList<QLabel*> frmsobre::links() const { return {Label1, Label3, Label4, Label6, Label7}; }

void frmsobre::Form_Load() {
    setCaption(dado(QStringLiteral("Empresa")));
    Label1->setText(dado(QStringLiteral("Site")));
    Label3->setText(dado(QStringLiteral("Fone1")));
    Label4->setText(dado(QStringLiteral("Fone2")));
    Label6->setText(dado(QStringLiteral("Email1")));
    Label7->setText(dado(QStringLiteral("Email2")));
    l1->setText(dado(QStringLiteral("Aviso")));
    // Gives the links their resting look, underlined and upright, before the pointer has touched
    // any of them.
    realca(nullptr);
}

void frmsobre::Form_Activate() {
    if (m_fechar) Unload();
}

void frmsobre::Label1_Click() {
    QString site = dado(QStringLiteral("Site"));
    // The address is kept without a scheme; the browser gets a web address.
    if (!site.contains(QLatin1String("://"))) site = QStringLiteral("http://") + site;
    desktop::desktop().openUrl(site);
}

void frmsobre::Label3_Click() {
    // The number goes out as bare digits, while the brand and the contact name are passed as
    // stored.
    disca_telefone(digitos_de(dado(QStringLiteral("Fone1"))), dado(QStringLiteral("Marca")),
                   dado(QStringLiteral("Contato1")), QStringLiteral("Telefone Principal"));
}

void frmsobre::Label4_Click() {
    disca_telefone(digitos_de(dado(QStringLiteral("Fone2"))), dado(QStringLiteral("Marca")),
                   dado(QStringLiteral("Contato2")), QStringLiteral("Telefone Principal"));
}

void frmsobre::Label6_Click() {
    ui::aguarda(2);
    desktop::desktop().openUrl(QStringLiteral("mailto:") + dado(QStringLiteral("Email1")));
}

void frmsobre::Label7_Click() {
    desktop::desktop().openUrl(QStringLiteral("mailto:") + dado(QStringLiteral("Email2")));
}

// Repaints all five links at each call, so marking one also clears the one marked before. A null
// link matches none of them and leaves all unmarked.
void frmsobre::realca(QLabel* link) {
    for (QLabel* l : links()) {
        QFont f = l->font();
        f.setItalic(l == link);
        f.setUnderline(true);
        l->setFont(f);
        ui::defineCorTexto(l, ui::corVb(l == link ? 0x8000000D : 0x80000012));
    }
}

bool frmsobre::eventFilter(QObject* obj, QEvent* ev) {
    auto* l = qobject_cast<QLabel*>(obj);
    // The cast gives null for anything but a label, and the list then leaves out labels that are
    // not links.
    if (l && links().contains(l)) {
        if (ev->type() == QEvent::Enter || ev->type() == QEvent::MouseMove) {
            realca(l);
        } else if (ev->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
            if (l == Label1) Label1_Click();
            else if (l == Label3) Label3_Click();
            else if (l == Label4) Label4_Click();
            else if (l == Label6) Label6_Click();
            else if (l == Label7) Label7_Click();
            // The release is consumed here, so the label does not handle it as well.
            return true;
        }
    }
    return ui::Form::eventFilter(obj, ev);
}

void frmsobre::mouseMoveEvent(QMouseEvent* ev) {
    // Over the window itself: no link is marked.
    realca(nullptr);
    ui::Form::mouseMoveEvent(ev);
}

ORV_REGISTER_FORM(frmsobre);

} // namespace orv::core
