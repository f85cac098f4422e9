// The preferences window's layout: the posting defaults, the button bar
// and the general, data and colour panels that cover them, and the wiring
// of their controls. The handlers are in frmpreferencia.cpp.
#include "settings/frmpreferencia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/cores_tela.h"
#include "core/medidas_tela.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"

namespace orv::settings {

namespace {

// Swatch captions, by line of COLOR.TXT.
struct DefSwatch {
    // Object names of the colour label and of its caption, then the visible text, read as UTF-8
    // for its accents.
    const char* swatch;
    const char* legenda;
    const char* texto;
};
const DefSwatch kSwatches[core::kNumCores] = {
    {"lfundoform", "Label16", "Fundo da Tela  Principal"},
    {"ltexto", "Label22", "Fonte Inativo"},
    {"lfocustexto", "Label23", "Fundo Texto Ativo"},
    {"lfonteativo", "Label24", "Fonte Ativo"},
    {"lfundo", "Label17", "Fundo da Tela"},
    {"ltextoinativo", "Label25", "Fundo Texto Inativo"},
    {"lgridlinhaimpar", "Label18", "Grade Linha Impar"},
    {"lgridlinhapar", "Label19", "Grade Lina Par"},
    {"lgridtitulo", "Label20", "Grade Título"},
    {"lgridfundo", "Label21", "Grade Fundo"},
    {"Label36", "Label35", "Borda Texto"},
    {"Label38", "Label39", "Barra de Rolagem Texto."},
    {"txt_rotulo", "Label56", "Rótulo"},
    {"txt_link", "Label52", "Link"},
};

using ui::cria;

// A flat text box (plain = false) or a plain one.
QLineEdit* campo(QWidget* pai, const char* nome, const QString& texto = {}, bool plano = false) {
    QLineEdit* e = plano ? cria<QLineEdit>(pai, nome) : cria<ui::FlatTextBox>(pai, nome);
    e->setText(texto);
    return e;
}

QComboBox* combo(QWidget* pai, const char* nome) { return cria<ui::FlatCombo>(pai, nome); }

QCheckBox* marca_preferencia(QWidget* pai, const char* nome, const QString& texto) {
    auto* c = cria<QCheckBox>(pai, nome);
    c->setText(texto);
    return c;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) { return ui::cria_botao(pai, nome, texto); }

} // namespace

// ================================================================== layout

FRMpreferencia::FRMpreferencia() : ui::Form(QStringLiteral("FRMpreferencia")) {
    // Most control pointers of the class have no initial value, so monta_tela has to run before
    // anything reads them; calling it from the constructor ensures that.
    setCaption(QStringLiteral("Preferências"));
    monta_tela();
}

// The window is built panel by panel: the posting defaults with the button
// bar are the main page; the general, data and colour panels take the
// window's place when shown. The pages share one stack, so the window is as
// large as its largest panel needs.
void FRMpreferencia::monta_tela() {
    // Each monta_ call must come before the loop that adds its frame, since the call is what
    // assigns the pointer. liga_eventos comes last because it connects controls from all the
    // panels. Setting the current page explicitly makes the window start on the posting defaults.
    m_paginas = new QStackedLayout(this);
    m_principal = new QWidget(this);
    auto* raiz = new QVBoxLayout(m_principal);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(monta_padroes());
    // The stretch takes the spare height, which keeps the button bar at the bottom edge when a
    // larger panel makes the window tall.
    raiz->addStretch(1);
    raiz->addWidget(monta_botoes());
    m_paginas->addWidget(m_principal);
    monta_geral();
    monta_dados();
    monta_cores();
    for (QFrame* p : {asFlatFrame3, asFlatFrame15, asFlatFrame1}) m_paginas->addWidget(p);
    m_paginas->setCurrentWidget(m_principal);
    liga_eventos();
}

// Main panel: the posting defaults.
QFrame* FRMpreferencia::monta_padroes() {
    asFlatFrame4 = cria<QFrame>(this, "asFlatFrame4");
    auto* l4 = new QHBoxLayout(asFlatFrame4);
    // Builds one group of five lists. The lists come in as references to pointers, so the two
    // calls below fill the class's own fields; n1 to n5 become the object names, in the same
    // order.
    auto caixa_padroes = [&](const char* nome, const QString& titulo, QComboBox*& cx, QComboBox*& cat,
                             QComboBox*& sub, QComboBox*& ori, QComboBox*& doc, const char* n1, const char* n2,
                             const char* n3, const char* n4, const char* n5) {
        auto* box = cria<QGroupBox>(asFlatFrame4, nome);
        box->setTitle(titulo);
        auto* gl = new QGridLayout(box);
        cx = combo(box, n1);
        cat = combo(box, n2);
        sub = combo(box, n3);
        ori = combo(box, n4);
        doc = combo(box, n5);
        const QStringList rotulos = {QStringLiteral("Caixa"), QStringLiteral("Categoria"),
                                     QStringLiteral("SubCategoria"), QStringLiteral("Origem"),
                                     QStringLiteral("Documento")};
        // Same order as `rotulos`: index i picks both the caption and the list, so a change in one
        // needs the same change in the other.
        QComboBox* cs[] = {cx, cat, sub, ori, doc};
        for (int i = 0; i < 5; ++i) {
            gl->addWidget(new QLabel(rotulos[i], box), i, 0);
            gl->addWidget(cs[i], i, 1);
        }
        // Rows close together at the top however tall the window is.
        gl->setColumnStretch(1, 1);
        // Rows 0 to 4 hold the lists; row 5 is empty and takes all the spare height.
        gl->setRowStretch(5, 1);
        return box;
    };
    asFlatFrame11 = caixa_padroes("asFlatFrame11", QStringLiteral("Receber"), txtcaixaR, txtcategoriaR,
                                  txtsubcategoriaR, txtorigemR, txtdocumentoR, "txtcaixaR", "txtcategoriaR",
                                  "txtsubcategoriaR", "txtorigemR", "txtdocumentoR");
    asFlatFrame10 = caixa_padroes("asFlatFrame10", QStringLiteral("Pagar"), txtcaixaP, txtcategoriaP,
                                  txtsubcategoriaP, txtorigemP, txtdocumentoP, "txtcaixaP", "txtcategoriaP",
                                  "txtsubcategoriaP", "txtorigemP", "txtdocumentoP");
    l4->addWidget(asFlatFrame11);
    l4->addWidget(asFlatFrame10);
    return asFlatFrame4;
}

// The bar belongs to the main page, so it disappears while another panel is shown. That is why
// each of the other panels has its own button for going back.
QFrame* FRMpreferencia::monta_botoes() {
    asFlatFrame2 = cria<QFrame>(this, "asFlatFrame2");
    auto* l2 = new QHBoxLayout(asFlatFrame2);
    asFlatCommand2 = botao(asFlatFrame2, "asFlatCommand2", QStringLiteral("Sair"));
    asFlatCommand9 = botao(asFlatFrame2, "asFlatCommand9", QStringLiteral("Inf. Gerais"));
    asFlatCommand5 = botao(asFlatFrame2, "asFlatCommand5", QStringLiteral("Cores de tela"));
    asFlatCommand10 = botao(asFlatFrame2, "asFlatCommand10", QStringLiteral("ICMS"));
    asImageCommand4 = botao(asFlatFrame2, "asImageCommand4", QStringLiteral("Dados"));
    for (auto* b : {asFlatCommand2, asFlatCommand9, asFlatCommand5, asFlatCommand10, asImageCommand4})
        l2->addWidget(b);
    return asFlatFrame2;
}

namespace {

// Two columns of caption and field in `painel`, each filling from the top;
// `linha` puts a row in the column `coluna` (0 or 1), `inteira` a control
// across that column, `fim` a control at the bottom right under both.
class ColunasPreferencia {
public:
    // The panel owns the layouts made here, so this helper can go out of scope once the panel is
    // filled. It keeps just the pointers and the next free row of each column.
    explicit ColunasPreferencia(QWidget* painel) : m_painel(painel) {
        m_raiz = new QVBoxLayout(painel);
        auto* colunas = new QHBoxLayout;
        colunas->setSpacing(16);
        m_raiz->addLayout(colunas, 1);
        // `g` is a reference, so the new layout is stored in m_grades. setAlignment looks the
        // layout up among those already added, so it must follow addLayout; without the top
        // alignment a short column would spread its rows over the whole height.
        for (QGridLayout*& g : m_grades) {
            g = new QGridLayout;
            g->setColumnStretch(1, 1);
            colunas->addLayout(g, 1);
            colunas->setAlignment(g, Qt::AlignTop);
        }
    }
    // The caption of `campo`, its label's buddy: a message about the field
    // names it by its caption.
    QLabel* rotulo_de(const QString& rotulo, QWidget* campo) {
        auto* l = new QLabel(rotulo, m_painel);
        l->setBuddy(campo);
        return l;
    }
    // With `extra`, both controls share the second cell through a layout of their own, and the
    // stretch of 1 gives the spare width to the field. Without it the field fills the cell alone.
    // The row counter moves on once in both cases.
    void linha(int coluna, const QString& rotulo, QWidget* campo, QWidget* extra = nullptr) {
        QGridLayout* g = m_grades[coluna];
        g->addWidget(rotulo_de(rotulo, campo), m_linha[coluna], 0);
        if (extra) {
            auto* junto = new QHBoxLayout;
            junto->addWidget(campo, 1);
            junto->addWidget(extra);
            g->addLayout(junto, m_linha[coluna], 1);
        } else {
            g->addWidget(campo, m_linha[coluna], 1);
        }
        ++m_linha[coluna];
    }
    // A caption across the column, with the field (and `extra` beside it)
    // across the column on the row under it: for long captions and values.
    void acima(int coluna, const QString& rotulo, QWidget* campo, QWidget* extra = nullptr) {
        QGridLayout* g = m_grades[coluna];
        // Uses two rows: with the counter at 3, the caption goes to row 3, the field to row 4, and
        // the next control of the column starts at row 5.
        g->addWidget(rotulo_de(rotulo, campo), m_linha[coluna]++, 0, 1, 2);
        auto* junto = new QHBoxLayout;
        junto->addWidget(campo, 1);
        if (extra) junto->addWidget(extra);
        g->addLayout(junto, m_linha[coluna]++, 0, 1, 2);
    }
    // A text field (see campo) on a new row of the column.
    QLineEdit* campo_em(int coluna, const QString& rotulo, const char* nome, const QString& texto = {}, bool plano = false) {
        // Creates the field as a child of the panel. A field that needs a control beside it is
        // made with `campo` and passed to `linha` or `acima` instead.
        QLineEdit* e = campo(m_painel, nome, texto, plano);
        linha(coluna, rotulo, e);
        return e;
    }
    void inteira(int coluna, QWidget* w) { m_grades[coluna]->addWidget(w, m_linha[coluna]++, 0, 1, 2); }
    void fim(QWidget* w) { m_raiz->addWidget(w, 0, Qt::AlignRight); }

private:
    QWidget* m_painel;
    QVBoxLayout* m_raiz;
    QGridLayout* m_grades[2] = {};
    // The next free row of each column, counted apart: the order of calls decides the layout
    // within a column, but not between the two.
    int m_linha[2] = {0, 0};
};

} // namespace

// General panel: counters on the left; counter sale, fiscal printer and
// switches on the right.
void FRMpreferencia::monta_geral() {
    // The frame comes first because the fields take it as their parent. It fills its own
    // background instead of letting the window's show through. The helper `linhas` ends with the
    // inner block, while the controls and layouts stay with the frame.
    asFlatFrame3 = cria<QFrame>(this, "asFlatFrame3");
    asFlatFrame3->setAutoFillBackground(true);
    {
        ColunasPreferencia linhas(asFlatFrame3);
        cmb_crt_emitente = combo(asFlatFrame3, "cmb_crt_emitente");
        linhas.linha(0, QStringLiteral("CRT Emitente"), cmb_crt_emitente);
        // The number fields start at "0", so they hold a readable number even before the settings
        // row is shown.
        txtnproduto = linhas.campo_em(0, QStringLiteral("Númeo de itens para produtos NF"), "txtnproduto", QStringLiteral("0"));
        txtnumeronota = linhas.campo_em(0, QStringLiteral("Número Nota"), "txtnumeronota", QStringLiteral("0"));
        txtvenda = linhas.campo_em(0, QStringLiteral("Pedido Venda"), "txtvenda", QStringLiteral("0"));
        txtcompra = linhas.campo_em(0, QStringLiteral("Pedido Compra"), "txtcompra", QStringLiteral("0"));
        txtorcamento = linhas.campo_em(0, QStringLiteral("Orçamento"), "txtorcamento", QStringLiteral("0"));
        txtabertura = linhas.campo_em(0, QStringLiteral("Abertura"), "txtabertura", QStringLiteral("0"));
        txtbalcao = linhas.campo_em(0, QStringLiteral("Balcão"), "txtbalcao", QStringLiteral("0"));
        txt_ocorrencia = linhas.campo_em(0, QStringLiteral("Ocorrência"), "txt_ocorrencia", QStringLiteral("0"));

        auto* tele = new QGroupBox(QStringLiteral("Tele Venda Balcão"), asFlatFrame3);
        auto* lt = new QHBoxLayout(tele);
        // Both radio buttons have the same parent, which makes Qt treat them as one exclusive
        // choice; another one placed in this box would join it.
        Option3 = cria<QRadioButton>(tele, "Option3");
        Option3->setText(QStringLiteral("Expresso"));
        Option4 = cria<QRadioButton>(tele, "Option4");
        Option4->setText(QStringLiteral("Detalhado"));
        lt->addWidget(Option3);
        lt->addWidget(Option4);
        linhas.inteira(1, tele);

        ckbematech = marca_preferencia(asFlatFrame3, "ckbematech", QStringLiteral("Bematech"));
        linhas.inteira(1, ckbematech);
        txtrodape = linhas.campo_em(1, QStringLiteral("Frase Rodapé Cupom"), "txtrodape");
        ckdesconto = marca_preferencia(asFlatFrame3, "ckdesconto", QStringLiteral("Desconto"));
        linhas.inteira(1, ckdesconto);
        ckconta = marca_preferencia(asFlatFrame3, "ckconta", QStringLiteral("Gerar Contas"));
        linhas.inteira(1, ckconta);
        TXTCOMM = linhas.campo_em(1, QStringLiteral("COMM:"), "TXTCOMM", QStringLiteral("0"));
        Check1 = marca_preferencia(asFlatFrame3, "Check1", QStringLiteral("Alerta de recebimento de mensagem"));
        linhas.inteira(1, Check1);

        auto* follow = new QGroupBox(QStringLiteral("Follow UP"), asFlatFrame3);
        auto* lf = new QGridLayout(follow);
        // This field sits in the box's own grid, so it is created with `campo` and the box as
        // parent; campo_em would put it in the panel's column instead.
        txtdias = campo(follow, "txtdias", QStringLiteral("0"), true);
        lf->addWidget(new QLabel(QStringLiteral("Dias  Posteriores"), follow), 0, 0);
        lf->addWidget(txtdias, 0, 1);
        Check4 = marca_preferencia(follow, "Check4", QStringLiteral("Iniciar Follow UP"));
        lf->addWidget(Check4, 1, 0, 1, 2);
        Check3 = marca_preferencia(follow, "Check3", QStringLiteral("Contas Atrasadas"));
        lf->addWidget(Check3, 2, 0, 1, 2);
        linhas.inteira(1, follow);

        asFlatCommand8 = botao(asFlatFrame3, "asFlatCommand8", QStringLiteral("Salvar - Voltar"));
        linhas.fim(asFlatCommand8);
    }
}

// Data panel: the company's registration data.
void FRMpreferencia::monta_dados() {
    asFlatFrame15 = cria<QFrame>(this, "asFlatFrame15");
    asFlatFrame15->setAutoFillBackground(true);
    {
        // The company's address on the left; its codes, taxes and the NF-e
        // settings on the right.
        ColunasPreferencia linhas(asFlatFrame15);
        linhas.inteira(0, new QLabel(QStringLiteral("Dados cadastrais."), asFlatFrame15));
        txt_razao = linhas.campo_em(0, QStringLiteral("Razão"), "txt_razao");
        ui::limitaTexto(txt_razao, 50);
        txt_fantasia = linhas.campo_em(0, QStringLiteral("Fantasia"), "txt_fantasia");
        txt_cnpj = linhas.campo_em(0, QStringLiteral("CNPJ"), "txt_cnpj");
        // A CNPJ may hold letters in its first twelve places: typed in upper case.
        connect(txt_cnpj, &QLineEdit::textEdited, this, [this](const QString& t) {
            // textEdited fires on typing and not on setText, so the change made below does not
            // call this handler again. Text already in upper case leaves at once, which keeps the
            // cursor and the undo history untouched.
            if (t == t.toUpper()) return;
            // setText moves the cursor to the end, so its place is saved first. With "a" typed
            // into "1245" after the 2, the text becomes "12A45" and the cursor goes back to
            // position 3 instead of staying at 5.
            const int cursor = txt_cnpj->cursorPosition();
            txt_cnpj->setText(t.toUpper());
            txt_cnpj->setCursorPosition(cursor);
        });
        txt_inscricao_estadual = linhas.campo_em(0, QStringLiteral("Inscrição Estadual"), "txt_inscricao_estadual");
        txt_cep = linhas.campo_em(0, QStringLiteral("CEP"), "txt_cep");
        txt_endereco = linhas.campo_em(0, QStringLiteral("Endereço"), "txt_endereco");
        txt_numero = linhas.campo_em(0, QStringLiteral("Número"), "txt_numero");
        txt_complemento = linhas.campo_em(0, QStringLiteral("Complemento"), "txt_complemento");
        txt_bairro = linhas.campo_em(0, QStringLiteral("Bairro"), "txt_bairro");
        // Made apart from its row because the button has to exist as well before `linha` can put
        // both in one cell.
        txtcidade = campo(asFlatFrame15, "txtcidade");
        asFlatCommand13 = botao(asFlatFrame15, "asFlatCommand13", QStringLiteral("P"));
        linhas.linha(0, QStringLiteral("Cidade"), txtcidade, asFlatCommand13);
        txt_estado = linhas.campo_em(0, QStringLiteral("Estado"), "txt_estado");
        // The right column starts level with the first field.
        linhas.inteira(1, new QLabel(asFlatFrame15));
        txt_fone = linhas.campo_em(1, QStringLiteral("Fone"), "txt_fone");
        txt_codigo_ibge = linhas.campo_em(1, QStringLiteral("Código UF IBGE"), "txt_codigo_ibge");
        txt_numero_ibge = linhas.campo_em(1, QStringLiteral("Número Município IBGE"), "txt_numero_ibge");
        txt_ambiente = campo(asFlatFrame15, "txt_ambiente");
        // The label takes the place of the extra control, so the meaning of the values stands
        // right beside the field.
        linhas.linha(1, QStringLiteral("Ambiente"), txt_ambiente,
                     new QLabel(QStringLiteral(" (1= Produção ; 2= Homogolação)"), asFlatFrame15));
        // The decimal fields start as "0,00", with the comma as decimal sign. These two are plain
        // text boxes, while the panel's other fields are flat ones.
        txt_pis = linhas.campo_em(1, QStringLiteral("PIS"), "txt_pis", QStringLiteral("0,00"), true);
        txt_cofins = linhas.campo_em(1, QStringLiteral("Cofins"), "txt_cofins", QStringLiteral("0,00"), true);
        ccredito = linhas.campo_em(1, QStringLiteral("Crédito ICMS"), "ccredito", QStringLiteral("0,00"));
        // The monitor program is chosen with the file dialog only, so that
        // the path always names an existing executable.
        txt_cnfem = campo(asFlatFrame15, "txt_cnfem");
        // Read-only stops typing but not setText, so code can still show or change the path.
        txt_cnfem->setReadOnly(true);
        core::define_campo(txt_cnfem, core::Campo::Caminho);
        cmdmonitor = botao(asFlatFrame15, "cmdmonitor", QStringLiteral("..."));
        // The two paths run long: each has the column's whole width under its caption.
        linhas.acima(1, QStringLiteral("Caminho Nota Fiscal Eletrônica Monitor"), txt_cnfem, cmdmonitor);
        // This path stays editable, so it can also be emptied by hand, which stands for the
        // default folder.
        txtpastanfe = campo(asFlatFrame15, "txtpastanfe");
        cmdpastanfe = botao(asFlatFrame15, "cmdpastanfe", QStringLiteral("..."));
        linhas.acima(1, QStringLiteral("Pasta dos arquivos NF-e"), txtpastanfe, cmdpastanfe);
        txtemailnfe = linhas.campo_em(1, QStringLiteral("E-mail cópia NF-e"), "txtemailnfe");
        asImageCommand3 = botao(asFlatFrame15, "asImageCommand3", QStringLiteral("Salvar - Voltar"));
        linhas.fim(asImageCommand3);
    }
}

// Colour panel: the fourteen theme colours and their samples.
void FRMpreferencia::monta_cores() {
    asFlatFrame1 = cria<QFrame>(this, "asFlatFrame1");
    asFlatFrame1->setAutoFillBackground(true);
    {
        auto* gl = new QGridLayout(asFlatFrame1);
        gl->addWidget(new QLabel(QStringLiteral("Propriedades"), asFlatFrame1), 0, 0, 1, 4);
        for (int i = 0; i < core::kNumCores; ++i) {
            auto* legenda = cria<QLabel>(asFlatFrame1, kSwatches[i].legenda);
            legenda->setText(QString::fromUtf8(kSwatches[i].texto));
            auto* sw = cria<QLabel>(asFlatFrame1, kSwatches[i].swatch);
            sw->setAutoFillBackground(true);
            sw->setFrameShape(QFrame::Box);
            sw->setMinimumSize(40, 16);
            // QLabel has no clicked signal, so the window watches the events of both labels
            // through its own eventFilter.
            legenda->installEventFilter(this);
            sw->installEventFilter(this);
            // Index i here is line i + 1 elsewhere: cor_swatch and define_cor_swatch subtract 1
            // again. Both arrays hold null pointers until this loop runs, so no swatch may be read
            // or painted before it.
            m_legendas[i] = legenda;
            m_swatches[i] = sw;
            gl->addWidget(legenda, 1 + i % 7, (i / 7) * 2);
            gl->addWidget(sw, 1 + i % 7, (i / 7) * 2 + 1);
        }
        // Label colours show on their captions, as on every label.
        m_legendas[13]->setFont([f = m_legendas[13]->font()]() mutable { f.setUnderline(true); return f; }());

        auto* amostra = new QGroupBox(QStringLiteral("Caixa de Texto"), asFlatFrame1);
        auto* la = new QVBoxLayout(amostra);
        // The samples are left out of the field list in liga_eventos, so campotext does not
        // recolour them on focus and colore_campos_exemplo decides their look. This one shows the
        // focused look whichever control really has the focus.
        txt_exemplo = cria<ui::FlatTextBox>(amostra, "txt_exemplo");
        txt_exemplo->setText(QStringLiteral("Selecionado"));
        txt_naoselecionado = cria<ui::FlatTextBox>(amostra, "txt_naoselecionado");
        txt_naoselecionado->setText(QStringLiteral("Não Selecionado"));
        txt_exemplo2 = cria<ui::FlatCombo>(amostra, "txt_exemplo2");
        txt_exemplo2->setText(QStringLiteral("Exemplo"));
        la->addWidget(txt_exemplo);
        la->addWidget(txt_naoselecionado);
        la->addWidget(txt_exemplo2);
        // Row 0 holds the heading and rows 1 to 7 the swatches, so the samples start at row 8, the
        // picture buttons at 9 and the last two buttons at 10. More than seven colours in a block
        // would run into these rows.
        gl->addWidget(amostra, 8, 0, 1, 2);

        auto* grades = new QGroupBox(QStringLiteral("Grades"), asFlatFrame1);
        auto* lg = new QVBoxLayout(grades);
        TDBGrid1 = cria<core::TDBGrid>(grades, "TDBGrid1");
        lg->addWidget(TDBGrid1);
        gl->addWidget(grades, 8, 2, 1, 2);

        auto* telas = new QGroupBox(QStringLiteral("Telas"), asFlatFrame1);
        auto* lts = new QGridLayout(telas);
        // The top pair acts on the main window's picture, the bottom pair on that of the other
        // windows; in each pair the left button chooses and the right one removes.
        asFlatCommand1 = botao(telas, "asFlatCommand1", QStringLiteral("Imagem Tela Principal."));
        asFlatCommand11 = botao(telas, "asFlatCommand11", QStringLiteral("Remover Img. Tela Pirnc."));
        asImageCommand1 = botao(telas, "asImageCommand1", QStringLiteral("Imagem Telas"));
        asImageCommand2 = botao(telas, "asImageCommand2", QStringLiteral("Remover Imagem Telas"));
        lts->addWidget(asFlatCommand1, 0, 0);
        lts->addWidget(asFlatCommand11, 0, 1);
        lts->addWidget(asImageCommand1, 1, 0);
        lts->addWidget(asImageCommand2, 1, 1);
        gl->addWidget(telas, 9, 0, 1, 4);

        asFlatCommand7 = botao(asFlatFrame1, "asFlatCommand7", QStringLiteral("Cor Padrão"));
        asImageCommand5 = botao(asFlatFrame1, "asImageCommand5", QStringLiteral("Voltar - Salvar"));
        gl->addWidget(asFlatCommand7, 10, 2);
        gl->addWidget(asImageCommand5, 10, 3);
    }
}

// The buttons' handlers and the fields' behaviour.
void FRMpreferencia::liga_eventos() {
    // With `this` as receiver, each connection ends when the window is destroyed. A new button
    // does nothing until it is connected here as well.
    connect(asFlatCommand2, &QPushButton::clicked, this, &FRMpreferencia::asFlatCommand2_Click);
    connect(asFlatCommand9, &QPushButton::clicked, this, &FRMpreferencia::asFlatCommand9_Click);
    connect(asFlatCommand8, &QPushButton::clicked, this, &FRMpreferencia::asFlatCommand8_Click);
    connect(asImageCommand4, &QPushButton::clicked, this, &FRMpreferencia::asImageCommand4_Click);
    connect(asImageCommand3, &QPushButton::clicked, this, &FRMpreferencia::asImageCommand3_Click);
    connect(asFlatCommand13, &QPushButton::clicked, this, &FRMpreferencia::asFlatCommand13_Click);
    connect(asFlatCommand10, &QPushButton::clicked, this, &FRMpreferencia::asFlatCommand10_Click);
    connect(asFlatCommand5, &QPushButton::clicked, this, &FRMpreferencia::asFlatCommand5_Click);
    connect(asFlatCommand7, &QPushButton::clicked, this, &FRMpreferencia::asFlatCommand7_Click);
    connect(asImageCommand5, &QPushButton::clicked, this, &FRMpreferencia::asImageCommand5_Click);
    connect(asFlatCommand1, &QPushButton::clicked, this, &FRMpreferencia::asFlatCommand1_Click);
    connect(asFlatCommand11, &QPushButton::clicked, this, &FRMpreferencia::asFlatCommand11_Click);
    connect(asImageCommand1, &QPushButton::clicked, this, &FRMpreferencia::asImageCommand1_Click);
    connect(asImageCommand2, &QPushButton::clicked, this, &FRMpreferencia::asImageCommand2_Click);
    connect(cmdmonitor, &QPushButton::clicked, this, &FRMpreferencia::cmdmonitor_Click);
    connect(cmdpastanfe, &QPushButton::clicked, this, &FRMpreferencia::cmdpastanfe_Click);

    // Field behaviour: focus colours, Enter moves on, the rules on leaving.
    const QList<QWidget*> campos = {
        txtcaixaR, txtcategoriaR, txtsubcategoriaR, txtorigemR, txtdocumentoR, txtcaixaP, txtcategoriaP,
        txtsubcategoriaP, txtorigemP, txtdocumentoP, txtrodape, txtbalcao, TXTCOMM, txtvenda, txtcompra,
        txtorcamento, txt_ocorrencia, cmb_crt_emitente, txtdias, txtabertura, txtnproduto, txtnumeronota,
        txt_razao, txt_fantasia, txt_cnpj, txt_inscricao_estadual, txt_cep, txt_endereco, txt_numero,
        txt_bairro, txt_complemento, txt_numero_ibge, txt_codigo_ibge, txt_cnfem, txt_fone, txt_ambiente,
        txt_estado, txtcidade, txt_pis, txt_cofins, txtpastanfe, txtemailnfe};
    // Text boxes and lists get one treatment, so they are handled as plain QWidget pointers. A
    // field added to a panel gets the focus colours, the Enter key and the leaving rules only if
    // it also stands in this list.
    for (QWidget* w : campos) {
        auto* ev = ui::Eventos::de(w);
        connect(ev, &ui::Eventos::GotFocus, this, [w] { core::campotext(w, QStringLiteral("Sim"), {}); });
        // The field itself is passed on, so one handler serves the whole list.
        connect(ev, &ui::Eventos::LostFocus, this, [this, w] { campo_LostFocus(w); });
        connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
            // 13 is the Enter key. The key comes by reference: it is set to 0 so that Enter is not
            // also handled by the field, and a Tab is sent in its place. The focus then moves on,
            // which sets off the leaving rules of the field.
            if (k == 13) {
                k = 0;
                ui::envia_tab(this);
            }
        });
    }
}

// The pages share one stack, so showing a panel hides the page before it. Nothing is rebuilt, and
// the fields keep what they held.
void FRMpreferencia::mostra_panel(QFrame* panel) { m_paginas->setCurrentWidget(panel); }

// Saves nothing itself: text left in the panel stays in its fields, and a caller that has to store
// it must do so on its own.
void FRMpreferencia::fecha_panel() { m_paginas->setCurrentWidget(m_principal); }

} // namespace orv::settings
