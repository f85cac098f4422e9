/*
 * Gives a TDBGrid its look, its stored column layouts, sorting by header click and a right-click
 * column menu. SetGridName comes first, since it connects the grid's signals and clears the data
 * control; setFormName then loads the layout, and setDataControl enables search and sorting.
 * monta_lista runs these in that order and adds the list layouts. Header clicks and menu choices
 * both sort through reordena_fonte, which rewrites the query with monta_ordem and hands it to the
 * data control. Errors from layout files are swallowed, so the grid stays usable without them.
 */
#include "core/clstdbgrid.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::core {

namespace {

// One hook shared by all instances; when set, it receives the built menu and answers the chosen id
// in place of menu.exec.
clsTDBGrid::EscolhaMenu& escolhaMenu() {
    static clsTDBGrid::EscolhaMenu e;
    return e;
}

// lconP keeps the initial columns and lconF the user's own; both are stored under these names in
// the layout file of the list window.
const QString kLayoutInicial = QStringLiteral("lconP");
const QString kLayoutUsuario = QStringLiteral("lconF");

bool letraDeNome(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The position of the last ORDER BY of the outer query (outside quoted texts,
// bracketed names and parentheses), or -1.
qsizetype posicaoOrderBy(const QString& q) {
    qsizetype ultima = -1;
    int nivel = 0;
    const qsizetype n = q.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = q[i];
        // Quoted texts and bracketed names are skipped whole, so an ORDER BY or a parenthesis
        // inside them is not counted. In 'D''Avila' the doubled quote does not end the text; a
        // quote left open runs the scan to the end.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar fecha = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            for (++i; i < n; ++i) {
                if (q[i] == fecha) {
                    // A doubled quote stays inside the text.
                    if (fecha != QLatin1Char(']') && i + 1 < n && q[i + 1] == fecha) { ++i; continue; }
                    break;
                }
            }
            continue;
        }
        if (c == QLatin1Char('(')) { ++nivel; continue; }
        if (c == QLatin1Char(')')) { --nivel; continue; }
        // Only level 0 belongs to the outer query: in "SELECT a FROM (SELECT a FROM t ORDER BY a)"
        // the function answers -1.
        if (nivel != 0) continue;
        // ORDER must stand as a word, so "REORDER" and "ORDERS" do not match, and at least one
        // blank must part it from BY. For "SELECT a FROM t ORDER BY a" the result is 16.
        if ((c == QLatin1Char('O') || c == QLatin1Char('o')) && (i == 0 || !letraDeNome(q[i - 1])) &&
            q.mid(i, 5).compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0 &&
            (i + 5 >= n || !letraDeNome(q[i + 5]))) {
            qsizetype j = i + 5;
            while (j < n && q[j].isSpace()) ++j;
            if (j > i + 5 && q.mid(j, 2).compare(QLatin1String("BY"), Qt::CaseInsensitive) == 0 &&
                (j + 2 >= n || !letraDeNome(q[j + 2])))
                ultima = i;
        }
    }
    return ultima;
}

// The position of the alias "as <campo>" / "AS <campo>" (the letter case as
// written), as a word of its own; -1 when the field is no alias.
qsizetype posicaoAlias(const QString& s, const QString& campo) {
    qsizetype melhor = -1;
    // Only these two spellings are searched, and the earlier hit wins. For the field Total, "as
    // Totals" and "has Total" are both passed over, and the search goes on one character further.
    for (const QString& as : {QStringLiteral("as "), QStringLiteral("AS ")}) {
        const QString procura = as + campo;
        qsizetype p = s.indexOf(procura);
        while (p >= 0) {
            const qsizetype fim = p + procura.size();
            const bool antesOk = p == 0 || !letraDeNome(s[p - 1]);
            const bool depoisOk = fim >= s.size() || !letraDeNome(s[fim]);
            if (antesOk && depoisOk) break;
            p = s.indexOf(procura, p + 1);
        }
        if (p >= 0 && (melhor < 0 || p < melhor)) melhor = p;
    }
    return melhor;
}

} // namespace

clsTDBGrid::clsTDBGrid(QObject* parent) : QObject(parent) {}
clsTDBGrid::~clsTDBGrid() = default;

void clsTDBGrid::define_escolha_menu(EscolhaMenu escolha) { escolhaMenu() = std::move(escolha); }

QString clsTDBGrid::arquivo_layout_classe() {
    // The base name drops only the last suffix: an executable named orvalta.exe gives orvalta.grx
    // in the folder caminho_app.
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(g().caminho_app).filePath(programa + QStringLiteral(".grx"));
}

QString clsTDBGrid::nome_layout() const {
    // The object names of window and grid are joined without a separator, frmLista and grdItens
    // giving frmListagrdItens; renaming either one loses the link to layouts already stored.
    return (m_formDono ? m_formDono->objectName() : QString()) + (m_grade ? m_grade->objectName() : QString());
}

void clsTDBGrid::SetGridName(TDBGrid* grade) {
    if (m_grade) disconnect(m_grade, nullptr, this, nullptr);
    m_grade = grade;
    // A new grid starts without a data control, so setDataControl has to be called after this
    // method, not before it.
    m_controleDados = nullptr;
    m_temControleDados = false;
    if (!grade) return;
    grade->setAllowUpdate(false);
    connect(grade, &TDBGrid::HeadClick, this, &clsTDBGrid::cabecalho_clicado);
    connect(grade, &TDBGrid::MouseDown, this, &clsTDBGrid::mouse);
}

void clsTDBGrid::setFormName(QWidget* janela) {
    m_formDono = janela;
    if (!m_grade) return;
    Refresh();
    // Read after the layout load and written back whole, so the fields not assigned below keep
    // their values.
    VisualGrade v = m_grade->visual();
    v.fonte = QStringLiteral("Verdana");
    v.negrito = false;
    v.linhasCabecalho = 1;
    v.corTextoCabecalho = QColor(Qt::black);
    v.corLinhaPar = ui::corVb(0xC0FFFF);
    v.corLinhaImpar = ui::corVb(0x80FFFF);
    v.linhasAlternadas = true;
    v.aparencia = 0;
    v.borda = 0;
    v.corAreaVazia = ui::corVb(ui::tema().cor_grade_fundo);
    v.cabecalhoNegrito = false;
    v.corFundoCabecalho = ui::corVb(ui::tema().cor_grade_titulo);
    v.corFundoSelecao = ui::corVb(0xFFFFFF);
    v.corTextoSelecao = ui::corVb(0xFF0000);
    m_grade->setVisual(v);
}

void clsTDBGrid::setAllowUpdate(bool on) {
    if (m_grade) m_grade->setAllowUpdate(on);
}

void clsTDBGrid::setDataControl(db::RecordsetModel* controle) {
    m_controleDados = controle;
    m_temControleDados = controle != nullptr;
}

void clsTDBGrid::Refresh() {
    if (!m_grade) return;
    try {
        m_grade->setLayoutFileName(arquivo_layout_classe());
        m_grade->setLayoutName(nome_layout());
        m_grade->LoadLayout();
    } catch (...) {
        // A missing or unreadable layout leaves the grid as it is.
    }
}

void clsTDBGrid::Makedefault(TDBGrid* grade) {
    if (!grade) return;
    VisualGrade v = grade->visual();
    v.fonte = QStringLiteral("Arial");
    v.negrito = true;
    v.linhasCabecalho = 2;
    v.corTextoCabecalho = ui::corVb(0x8000000D);
    v.corLinhaPar = ui::corVb(0xC0FFFF);
    v.corLinhaImpar = ui::corVb(0x80FFFF);
    v.linhasAlternadas = true;
    v.corFundoSelecao = ui::corVb(0xFFFFFF);
    v.corTextoSelecao = ui::corVb(0xFF0000);
    grade->setVisual(v);
}

// ------------------------------------------------------ list-window layouts

void clsTDBGrid::cores_linhas_tema() {
    if (!m_grade) return;
    VisualGrade v = m_grade->visual();
    v.corLinhaPar = ui::corVb(ui::tema().cor_grade_par);
    v.corLinhaImpar = ui::corVb(ui::tema().cor_grade_impar);
    v.linhasAlternadas = true;
    m_grade->setVisual(v);
}

void clsTDBGrid::prepara_layouts_lista(const QString& arquivo) {
    m_arquivoLista = arquivo;
    if (!m_grade) return;
    try {
        m_grade->setLayoutFileName(arquivo);
        // The initial layout is stored before the user's is loaded; afterwards the grid would show
        // the user's columns and lconP would take those.
        m_grade->addLayout(kLayoutInicial);
        m_grade->setLayoutFileName(arquivo);
        m_grade->setLayoutName(kLayoutUsuario);
        m_grade->LoadLayout();
    } catch (...) {
        // First load: the user's layout starts as the designed one.
        try {
            m_grade->setLayoutFileName(arquivo);
            m_grade->addLayout(kLayoutUsuario);
            m_grade->setLayoutFileName(arquivo);
            m_grade->setLayoutName(kLayoutInicial);
            m_grade->LoadLayout();
        } catch (...) {
            // No designed layout either: the grid keeps its default columns.
        }
    }
}

clsTDBGrid* clsTDBGrid::monta_lista(TDBGrid* grade, QWidget* janela, db::RecordsetModel* controle,
                                    const QString& arquivo) {
    // The window owns the object through QObject parenthood, so the caller does not delete it; it
    // is returned even when a step below throws.
    auto* o = new clsTDBGrid(janela);
    try {
        o->SetGridName(grade);
        o->setFormName(janela);
        o->setDataControl(controle);
        // Comes after setFormName, whose fixed row colours it replaces with the theme's.
        o->cores_linhas_tema();
        o->prepara_layouts_lista(arquivo);
    } catch (...) {
        // The layouts are optional: the grid stays as designed.
    }
    return o;
}

void clsTDBGrid::salva_layout_lista() {
    if (!m_grade) return;
    try {
        m_grade->setLayoutFileName(m_arquivoLista);
        m_grade->addLayout(kLayoutUsuario);
        m_grade->setLayoutName(kLayoutUsuario);
        m_grade->LoadLayout();
    } catch (...) {
        // A layout file that cannot be written leaves the grid as it is shown.
    }
}

void clsTDBGrid::carrega_layout_lista() {
    if (!m_grade) return;
    try {
        m_grade->setLayoutFileName(m_arquivoLista);
        m_grade->setLayoutName(kLayoutUsuario);
        m_grade->LoadLayout();
    } catch (...) {
        // No saved layout: the grid keeps the columns it shows.
    }
}

void clsTDBGrid::layout_padrao_lista() {
    if (!m_grade) return;
    try {
        m_grade->setLayoutFileName(m_arquivoLista);
        // lconF is not written here, so carrega_layout_lista can still bring the user's columns
        // back.
        m_grade->setLayoutName(kLayoutInicial);
        m_grade->LoadLayout();
    } catch (...) {
        // No designed layout: the grid keeps the columns it shows.
    }
}

bool clsTDBGrid::botao_layout(clsTDBGrid* grade, int indice, int salvar, int carregar, int padrao) {
    // The answer tells whether the button was a layout button, not whether the layout changed:
    // with 8, 9 and 10 as the three positions, 9 gives true even without a grid, and 3 gives
    // false.
    if (indice != salvar && indice != carregar && indice != padrao) return false;
    if (!grade) return true;
    if (indice == salvar)
        grade->salva_layout_lista();
    else if (indice == carregar)
        grade->carrega_layout_lista();
    else
        grade->layout_padrao_lista();
    return true;
}

// ------------------------------------------------------------------ sorting

std::optional<QString> clsTDBGrid::monta_ordem(const QString& fonte, const QString& campo, const QString& direcao) {
    if (campo.isEmpty()) return std::nullopt;
    // The table (or alias) that qualifies the query's first column.
    const qsizetype ponto = fonte.indexOf(QLatin1Char('.'));
    if (ponto < 0) return std::nullopt;
    const QString antes = fonte.left(ponto);
    qsizetype branco = -1;
    for (qsizetype i = 0; i < antes.size(); ++i)
        if (antes[i].isSpace()) { branco = i; break; }
    // In "SELECT Pedidos.id FROM Pedidos" the text before the dot is "SELECT Pedidos", and what
    // follows its first blank is Pedidos.
    const QString prefixo = branco < 0 ? antes : antes.mid(branco + 1);

    // A column that shows an expression ("(A + B) as Total") sorts by it.
    QString expressao;
    const qsizetype alias = posicaoAlias(fonte, campo);
    if (alias >= 0) {
        const QString antesAlias = fonte.left(alias);
        // For "SELECT P.id, (A + B) as Total" the text from this parenthesis to the alias is "(A +
        // B)". An alias with no parenthesis before it is refused.
        const qsizetype parentese = antesAlias.lastIndexOf(QLatin1Char('('));
        if (parentese < 0) return std::nullopt;
        expressao = antesAlias.mid(parentese).trimmed();
    }

    QString q = fonte.trimmed();
    if (!q.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) q = QStringLiteral("SELECT * FROM ") + q;
    const qsizetype order = posicaoOrderBy(q);
    if (order >= 0) q = q.left(order);
    while (!q.isEmpty() && q.back().isSpace()) q.chop(1);

    QString ordem;
    try {
        // These names are qualified with the first column's table, since a bare one would be
        // ambiguous where joined tables share it. The match is case-sensitive, which is why id and
        // Id both appear. Cliente and Produto sort by the name or description in their own tables
        // instead.
        static const QStringList qualificados = {QStringLiteral("id"), QStringLiteral("Codigo"),
                                                 QStringLiteral("Cliente"), QStringLiteral("Id"),
                                                 QStringLiteral("Observacao"), QStringLiteral("IMP"),
                                                 QStringLiteral("Obs")};
        if (!expressao.isEmpty()) {
            ordem = expressao;
        } else if (qualificados.contains(campo)) {
            ordem = campo == QLatin1String("Cliente")
                        ? db::quoteIdentifier(QStringLiteral("Clientes")) + QLatin1Char('.') +
                              db::quoteIdentifier(QStringLiteral("nome"))
                        : db::quoteIdentifier(prefixo.trimmed()) + QLatin1Char('.') + db::quoteIdentifier(campo);
        } else if (campo == QLatin1String("Produto")) {
            ordem = QStringLiteral("PRODUTOS.DESCRICAO");
        } else {
            ordem = db::quoteIdentifier(campo);
        }
    } catch (const db::Error&) {
        return std::nullopt;   // a name that is no identifier
    }
    // direcao is inserted as it comes, so it has to be ASC or DESC.
    return q + QStringLiteral(" ORDER BY ") + ordem + QLatin1Char(' ') + direcao;
}

void clsTDBGrid::reordena_fonte(int coluna, const QString& direcao) {
    if (!m_temControleDados || !m_controleDados || !m_grade) return;
    db::RecordsetModel* dc = m_controleDados;
    const QString fonte = dc->recordSource();
    // Both the query and its parameters are copied before the change, so that the catch below can
    // put them back.
    const db::Params parametros = dc->params();
    const auto nova = monta_ordem(fonte, m_grade->DataField(coluna), direcao);
    if (!nova) return;
    // The new query is prepared first, not run: a name the database does not
    // know leaves the grid with the query and rows it had. The new order
    // then reads its first page (from the index of the order when there is
    // one); the rows being the same, their count stands.
    try {
        dc->connection().prepare(*nova);
    } catch (const db::Error&) {
        return;
    }
    try {
        dc->setOrder(*nova);
    } catch (...) {
        try {
            dc->setRecordSource(fonte, parametros);
        } catch (...) {
            // Neither order can be read: the grid keeps the rows it shows.
        }
    }
    // The selection returns to the first row but stays in the sorted column, which the next menu
    // action takes as its column.
    if (dc->rowCount() > 0) m_grade->setCurrentIndex(m_grade->model()->index(0, coluna));
}

void clsTDBGrid::cabecalho_clicado(int coluna) { reordena_fonte(coluna, QStringLiteral("ASC")); }

// ------------------------------------------------------------- column menu

void clsTDBGrid::mouse(int botao, int shift, const QPoint& pos) {
    if (botao == 2) botao_direito(shift, pos);
}

void clsTDBGrid::redefine_grade() {
    if (!m_grade) return;
    try {
        // The stored layout goes first, then the columns, the rows and last the look; a failed
        // removal or a failed refresh does not stop the later steps.
        m_grade->removeLayout(nome_layout());
    } catch (...) {
        // No stored layout of that name: nothing to remove.
    }
    m_grade->ClearFields();
    m_grade->viewport()->update();
    if (m_temControleDados && m_controleDados) {
        try {
            m_controleDados->Refresh();
        } catch (...) {
            // The rows are read again at the next refresh; the columns are reset anyway.
        }
    }
    Makedefault(m_grade);
}

void clsTDBGrid::botao_direito(int shift, const QPoint& pos) {
    if (!m_grade) return;
    if (shift == 1) redefine_grade();

    QMenu menu(m_grade);
    auto item = [](QMenu* m, const QString& texto, int id) { m->addAction(texto)->setData(id); };
    // Search and sorting work on the data control's query, so a grid without one is offered only
    // the column formatting.
    if (m_temControleDados) {
        item(&menu, QStringLiteral("Procurar"), MenuProcurar);
        menu.addSeparator();
        item(&menu, QStringLiteral("Ordem Ascendente"), MenuAscendente);
        item(&menu, QStringLiteral("Ordem Descendente"), MenuDescendente);
        menu.addSeparator();
    }
    QMenu* alinhamento = menu.addMenu(QStringLiteral("Alinhamento"));
    item(alinhamento, QStringLiteral("...Esquerda"), MenuEsquerda);
    item(alinhamento, QStringLiteral("...Direita"), MenuDireita);
    item(alinhamento, QStringLiteral("...Centrado"), MenuCentrado);
    item(&menu, QStringLiteral("Formato Data"), MenuFormatoData);
    item(&menu, QStringLiteral("Formato String"), MenuFormatoString);
    QMenu* numero = menu.addMenu(QStringLiteral("Formato Número"));
    item(numero, QStringLiteral("...Com Parentesis"), MenuParentesis);
    item(numero, QStringLiteral("...Com Sinal Menos"), MenuSinalMenos);
    item(numero, QStringLiteral("...Formato Pleno"), MenuPleno);
    item(numero, QStringLiteral("...Sem Decimal"), MenuSemDecimal);
    menu.addSeparator();
    item(&menu, QStringLiteral("Mudar Título"), MenuMudarTitulo);

    // The actions apply to the current column; an empty grid has none, and
    // then the column under the pointer is taken.
    if (m_grade->Col() < 0) {
        // pos is in grid coordinates and columnAt expects viewport ones: with the viewport
        // starting at x = 20, a click at 120 asks for the column at 100.
        const int col = m_grade->columnAt(pos.x() - m_grade->viewport()->x());
        if (col >= 0) m_colunaSemLinha = col;
    } else {
        m_colunaSemLinha = -1;
    }

    const QPoint global = m_grade->mapToGlobal(pos);
    int id = 0;
    if (escolhaMenu()) {
        id = escolhaMenu()(menu, global);
    } else {
        QAction* a = menu.exec(global);
        // Closing the menu without a choice gives 0, which still goes through executa_menu and so
        // stores the layout.
        id = a ? a->data().toInt() : 0;
    }
    executa_menu(id);
}

void clsTDBGrid::executa_menu(int id) {
    if (!m_grade) return;
    // The column remembered by botao_direito serves only when the grid has no current one; with
    // neither, no action runs.
    const int col = m_grade->Col() >= 0 ? m_grade->Col() : m_colunaSemLinha;
    try {
        if (col >= 0) {
            switch (id) {
            case MenuProcurar: procura(col); break;
            case MenuAscendente: reordena_fonte(col, QStringLiteral("ASC")); break;
            case MenuDescendente: reordena_fonte(col, QStringLiteral("DESC")); break;
            case MenuEsquerda:
            case MenuDireita:
            // Relies on the three alignment ids being consecutive from MenuEsquerda, which gives
            // 0.
            case MenuCentrado: m_grade->setAlignment(col, id - MenuEsquerda); break;
            case MenuFormatoData: m_grade->setNumberFormat(col, QStringLiteral("dd mmm yyyy")); break;
            case MenuFormatoString: m_grade->setNumberFormat(col, QString()); break;
            // The sections follow the usual order positive, negative, zero and null: in that
            // convention -1234.5 comes out as (1,234.50).
            case MenuParentesis: m_grade->setNumberFormat(col, QStringLiteral("#,##0.00;(#,##0.00);0.00;0.00")); break;
            case MenuSinalMenos: m_grade->setNumberFormat(col, QStringLiteral("#,##0.00 ;#,##0.00-;0.00 ;0.00 ")); break;
            case MenuPleno: m_grade->setNumberFormat(col, QStringLiteral("#,##0.00;#,##0.00;0.00;0.00")); break;
            case MenuSemDecimal: m_grade->setNumberFormat(col, QStringLiteral("#,##0;-#,##0;0;0")); break;
            case MenuMudarTitulo: muda_titulo(col); break;
            default: break;
            }
        }
    } catch (...) {
        // Menu actions report nothing.
    }
    // Runs after each choice, even one that threw, so changed alignments, formats and titles are
    // stored without a separate save.
    grava_layout_atual();
}

// Offers the current cell's text as the default. The match is by prefix, so "Mar" finds "Maria";
// AbsolutePosition counts from 1 and the model's rows from 0, hence the minus one.
void clsTDBGrid::procura(int coluna) {
    if (!m_temControleDados || !m_controleDados) return;
    const auto resposta = ui::dialogs().inputBox(QStringLiteral("Entre com ") + m_grade->Caption(coluna),
                                                 g().titulo_sistema, m_grade->CellText(coluna));
    if (!resposta || resposta->isEmpty()) return;
    // From the first row; a list read a page at a time reads on until a row
    // matches. Without one the current row stays.
    if (m_controleDados->findFromStart(m_grade->DataField(coluna), *resposta, db::Recordset::Prefix))
        m_grade->setCurrentIndex(
            m_grade->model()->index(m_controleDados->recordset().AbsolutePosition() - 1, coluna));
}

void clsTDBGrid::muda_titulo(int coluna) {
    const auto resposta = ui::dialogs().inputBox(QStringLiteral("Digite o texto ..."), g().titulo_sistema,
                                                 m_grade->Caption(coluna));
    if (resposta && !resposta->isEmpty()) m_grade->setCaption(coluna, *resposta);
}

void clsTDBGrid::grava_layout_atual() {
    try {
        // No file is named here: the layout goes to the file last set on the grid, which after
        // prepara_layouts_lista is the list's own.
        m_grade->addLayout(nome_layout());
    } catch (...) {
        // A layout file that cannot be written is ignored.
    }
}

} // namespace orv::core
