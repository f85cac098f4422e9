/*
 * Lets the user pick a source database file and imports it, showing the steps as they run. Two
 * panels take turns: the browse panel fills Text1 from the drive, folder and file lists, and the
 * import panel shows both paths and starts the run. The kQuadros table ties step numbers to
 * widgets; monta_passos builds three parallel lists from it, and mostra looks widgets up there
 * each time the import reports progress. The run stays inside one click handler, which keeps the
 * import panel disabled until it ends.
 */
#include "dataexchange/frmimportar.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/estado.h"
#include "dataexchange/regras/importacao.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/pastas.h"

namespace orv::dataexchange {

namespace frmimportar_detalhe {

// Describes one step that has a frame. The names in quadro, barra and marcador become the object
// names of its widgets. Steps 6, 8, 9 and 10 have no row in the table, so their slots in the
// widget lists stay null.
struct Quadro {
    // Counted from 1 and used as index passo - 1. It must stay within 1 to 14, the number of slots
    // monta_passos makes, because the index is not checked there.
    int passo;
    const char* quadro;
    const char* barra;
    const char* legenda;
    const char* marcador;   // nullptr: no marker
    const char* nome;       // the step list's name beside the marker
};

// The steps that show a frame, in the order of the run.
const Quadro kQuadros[] = {
    {1, "asFlatFrame3", "ProgressBar1", "Companhias", "Label17", "Companhias"},
    {2, "asFlatFrame4", "ProgressBar2", "Categorias", "Label16", "Categorias"},
    {3, "asFlatFrame5", "ProgressBar3", "Caixas", "Label15", "Caixas"},
    {4, "asFlatFrame6", "ProgressBar4", "Pagar", "Label14", "Pagar"},
    {5, "asFlatFrame7", "ProgressBar5", "Receber", "Label13", "Receber"},
    {7, "asFlatFrame10", "ProgressBar8", "Produtos", nullptr, nullptr},
    {11, "fcompra", "pcompra", "Compra", "lcompra", "Compra"},
    {12, "fvenda", "pvenda", "Venda", "lvenda", "Venda"},
    {13, "FORCAMENTO", "PORCAMENTO", "Orcamento", "lorcamento", "Orcamento"},
    {14, "fmovimento", "pmovimento", "Movimento", "lmovimento", "Movimento"},
};

} // namespace frmimportar_detalhe

using namespace frmimportar_detalhe;

// The two monta_ methods create the widgets that the layout and the connections below use, so they
// must run first.
frmimportar::frmimportar() : ui::Form(QStringLiteral("frmimportar")) {
    setCaption(QStringLiteral("Importar Resgistros"));
    Label1 = new QLabel(QStringLiteral("Importar Registros"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    monta_procura();
    monta_importacao();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(asFlatCommand2);
    botoes->addWidget(asFlatCommand1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label1);
    raiz->addWidget(asFlatFrame11, 1);
    raiz->addLayout(botoes);
    // Both panels share the root layout with the same stretch. A hidden panel takes no room, so
    // the visible one fills the window.
    raiz->addWidget(asFlatFrame2, 1);
    resize(560, 420);

    connect(asFlatCommand1, &QPushButton::clicked, this, &frmimportar::asFlatCommand1_Click);
    connect(asFlatCommand2, &QPushButton::clicked, this, &frmimportar::asFlatCommand2_Click);
    connect(asFlatCommand6, &QPushButton::clicked, this, &frmimportar::asFlatCommand6_Click);
    connect(asFlatCommand7, &QPushButton::clicked, this, &frmimportar::asFlatCommand7_Click);
    connect(Drive1, &ui::ListaUnidades::Change, this, &frmimportar::Drive1_Change);
    connect(Dir1, &ui::ListaPastas::Change, this, &frmimportar::Dir1_Change);
    connect(File1, &QListWidget::itemDoubleClicked, this, &frmimportar::File1_DblClick);
    Dir1->setPath(QDir::currentPath());
    Drive1->mostra_unidade_de(Dir1->Path());
    // Fills the list directly, so the first listing does not depend on setPath having emitted
    // Change.
    preenche_arquivos();
}

// The browse panel, and "Sair" and "Importar" under it.
void frmimportar::monta_procura() {
    asFlatFrame11 = new ui::FlatFrame(this);
    asFlatFrame11->setObjectName(QStringLiteral("asFlatFrame11"));
    Drive1 = new ui::ListaUnidades(asFlatFrame11);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new ui::ListaPastas(asFlatFrame11);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new QListWidget(asFlatFrame11);
    File1->setObjectName(QStringLiteral("File1"));
    Label29 = new QLabel(QStringLiteral("Caminho Banco de Dados Origem"), asFlatFrame11);
    Label29->setObjectName(QStringLiteral("Label29"));
    Text1 = new ui::FlatTextBox(asFlatFrame11);
    Text1->setObjectName(QStringLiteral("Text1"));
    // This button and the next are children of the window, not of the browse panel, so hiding the
    // panel leaves them visible and the handlers must show and hide them separately.
    asFlatCommand1 = new ui::FlatButton(QStringLiteral("       Sair"), this);
    asFlatCommand1->setObjectName(QStringLiteral("asFlatCommand1"));
    asFlatCommand2 = new ui::FlatButton(QStringLiteral("    Importar"), this);
    asFlatCommand2->setObjectName(QStringLiteral("asFlatCommand2"));
    auto* lb = new QGridLayout(asFlatFrame11);
    lb->addWidget(Drive1, 0, 0);
    lb->addWidget(Dir1, 1, 0);
    // Spans two rows, standing beside both the drive list and the folder list.
    lb->addWidget(File1, 0, 1, 2, 1);
    lb->addWidget(Label29, 2, 0, 1, 2);
    lb->addWidget(Text1, 3, 0, 1, 2);
}

// The import panel: it covers the browse panel and its buttons.
void frmimportar::monta_importacao() {
    asFlatFrame2 = new ui::FlatFrame(QStringLiteral("Orvaltado"), this);
    asFlatFrame2->setObjectName(QStringLiteral("asFlatFrame2"));
    Label23 = new QLabel(QStringLiteral("Caminho do banco de dados do Orvaltado"), asFlatFrame2);
    Label23->setObjectName(QStringLiteral("Label23"));
    Label32 = new QLabel(asFlatFrame2);
    Label32->setObjectName(QStringLiteral("Label32"));
    Label24 = new QLabel(asFlatFrame2);
    Label24->setObjectName(QStringLiteral("Label24"));
    auto* lp = new QVBoxLayout(asFlatFrame2);
    lp->addWidget(Label23);
    lp->addWidget(Label32);
    lp->addWidget(Label24);
    monta_passos(lp);
    asFlatCommand6 = new ui::FlatButton(QStringLiteral(" Continuar"), asFlatFrame2);
    asFlatCommand6->setObjectName(QStringLiteral("asFlatCommand6"));
    asFlatCommand7 = new ui::FlatButton(QStringLiteral("   Voltar"), asFlatFrame2);
    asFlatCommand7->setObjectName(QStringLiteral("asFlatCommand7"));
    auto* lbp = new QHBoxLayout;
    lbp->addStretch();
    lbp->addWidget(asFlatCommand6);
    lbp->addWidget(asFlatCommand7);
    lp->addLayout(lbp);
    // Hidden at the start, so the window opens on the browse panel; asFlatCommand2_Click shows
    // this one.
    asFlatFrame2->hide();
}

// The step list with its markers, and a frame with its bar per step that
// shows one (kQuadros), hidden until the run reaches it.
void frmimportar::monta_passos(QVBoxLayout* lp) {
    auto* lista = new QGridLayout;
    lp->addLayout(lista);
    // Each entry takes two grid columns, the marker and then the name: coluna 3 uses grid columns
    // 6 and 7. The marker is also stored under its step, so the slots must exist before the first
    // call.
    const auto marcador = [&](int passo, const char* nome_marcador, const QString& nome, int linha, int coluna) {
        auto* m = new QLabel(QStringLiteral(">>"), asFlatFrame2);
        m->setObjectName(QString::fromLatin1(nome_marcador));
        m->setStyleSheet(QStringLiteral("color: red"));
        m->hide();
        lista->addWidget(m, linha, coluna * 2);
        lista->addWidget(new QLabel(nome, asFlatFrame2), linha, coluna * 2 + 1);
        marcadores[passo - 1] = m;
    };
    // One null slot per step in each list, which lets mostra recognise a step without a frame or
    // marker. The slots are appended, so this method is meant to run once per window.
    for (int i = 0; i < 14; ++i) {
        quadros << nullptr;
        barras << nullptr;
        marcadores << nullptr;
    }
    int coluna = 0;
    for (const Quadro& q : kQuadros) {
        auto* f = new ui::FlatFrame(QString::fromUtf8(q.legenda), asFlatFrame2);
        f->setObjectName(QString::fromLatin1(q.quadro));
        auto* b = new QProgressBar(f);
        b->setObjectName(QString::fromLatin1(q.barra));
        b->setRange(0, 100);
        (new QVBoxLayout(f))->addWidget(b);
        f->hide();
        lp->addWidget(f);
        quadros[q.passo - 1] = f;
        barras[q.passo - 1] = b;
        // Steps 1 to 5 take positions 0 to 4 of the first row. Step 7 has no marker and leaves the
        // counter at 5, and the reset here places steps 11 to 14 at positions 0 to 3 of the second
        // row.
        if (q.passo == 11) coluna = 0;   // the second row of the step list
        // The counter advances only when a marker is placed, so a step without one leaves no gap
        // in the list.
        if (q.marcador) marcador(q.passo, q.marcador, QString::fromUtf8(q.nome), q.passo > 5 ? 1 : 0, coluna++);
    }
}

void frmimportar::preenche_arquivos() {
    // addItems appends, so without this the files of the previous folder would remain listed.
    File1->clear();
    File1->addItems(arquivos_mdb(Dir1->Path()));
}

// The folder must be set first, because preenche_arquivos reads its path from Dir1.
void frmimportar::Drive1_Change() {
    Dir1->setPath(Drive1->Drive());
    preenche_arquivos();
}

void frmimportar::Dir1_Change() { preenche_arquivos(); }

void frmimportar::File1_DblClick() {
    if (!File1->currentItem()) return;
    // An empty result leaves the path already in Text1 as it was.
    const QString c = caminho_origem(Dir1->Path(), File1->currentItem()->text());
    if (!c.isEmpty()) Text1->setText(QDir::toNativeSeparators(c));
}

void frmimportar::asFlatCommand1_Click() { Unload(); }

void frmimportar::asFlatCommand2_Click() {
    if (Text1->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Deve ser indicado o local onde está o banco de dados do sistema Brastelo."),
                   ui::vbInformation, g().titulo_sistema);
        // Puts the normal cursor back before returning to the browse panel, which stays on screen.
        ui::cursor_livre();
        return;
    }
    Label32->setText(QStringLiteral("De:   ") + Text1->text());
    // This path is only shown to the user; the import writes through g().conexao. With no data
    // folder set, the current folder takes its place.
    const QString pasta = g().caminho_dados.isEmpty() ? QDir::currentPath() : g().caminho_dados;
    Label24->setText(QStringLiteral("Para: ") + QDir::toNativeSeparators(QDir(pasta).filePath(QStringLiteral("contas.db"))));
    asFlatFrame11->hide();
    asFlatCommand1->hide();
    asFlatCommand2->hide();
    asFlatFrame2->show();
    // The browse panel and its buttons have just been hidden, so the focus is moved to the panel
    // now on screen.
    asFlatFrame2->setFocus();
}

// Undoes the panel switch of asFlatCommand2_Click. Text1 is not touched, so the chosen path is
// still there.
void frmimportar::asFlatCommand7_Click() {
    asFlatFrame2->hide();
    asFlatFrame11->show();
    asFlatCommand1->show();
    asFlatCommand2->show();
}

// Repaints directly: the run is one open transaction, so the event loop
// must not run until it ends.
void frmimportar::mostra(const Progresso& p) {
    // Turns the step number into a list index. Step 6 gives index 5, which holds null, and a
    // number outside the lists also gives null; in both cases only the caption below can change.
    const int i = p.passo - 1;
    ui::FlatFrame* f = i >= 0 && i < quadros.size() ? quadros[i] : nullptr;
    // Read only when a frame was found, which also proves the index is in range. It can still be
    // null, as for step 7.
    QLabel* m = f ? marcadores[i] : nullptr;
    if (f) {
        // Hides the other frames, so a step takes over the display even if the one before it never
        // reported its end.
        for (ui::FlatFrame* outro : quadros)
            if (outro && outro != f) outro->hide();
        // The end report hides the frame and its marker and leaves the bar at 100. Before that the
        // percentage loses its fraction, so 66.7 shows as 66.
        f->setVisible(!p.fim);
        barras[i]->setValue(p.fim ? 100 : static_cast<int>(p.percentual));
        if (m) m->setVisible(!p.fim);
        f->repaint();
        if (m) m->repaint();
    }
    // Applies to steps without a frame too; an empty caption keeps the one already shown.
    if (!p.legenda.isEmpty()) {
        setCaption(p.legenda);
        repaint();
    }
}

void frmimportar::asFlatCommand6_Click() {
    ui::cursor_ocupado();
    // Disabling the panel also disables the buttons on it, so neither a second run nor a return to
    // browsing can start during this one. The success and failure paths both enable it again.
    asFlatFrame2->setEnabled(false);
    // The callback captures this window and is used while the call below runs, which the handler
    // waits for.
    ContextoImportacao ctx{g().usuario_atual, g().data_hoje, [this](const Progresso& p) { mostra(p); }};
    try {
        importa_arquivo_mdb(g().conexao, Text1->text(), ctx);
    } catch (const std::exception& e) {
        // The panel and cursor are restored before the message. The window stays open with the
        // path kept, so the user can try again or go back.
        asFlatFrame2->setEnabled(true);
        ui::cursor_livre();
        ui::MsgBox(mensagem_falha(e), ui::vbInformation, g().titulo_sistema);
        return;
    }
    ui::cursor_livre();
    asFlatFrame2->setEnabled(true);
    ui::MsgBox(QStringLiteral("Importação feita com sucesso. É recomendado reiniciar o sistema."), ui::vbInformation,
               g().titulo_sistema);
    Unload();
}

ORV_REGISTER_FORM(frmimportar);

} // namespace orv::dataexchange
