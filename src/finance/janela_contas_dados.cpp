// The data frame of the receivables and payables windows (JanelaContas):
// its layout and boxes, their behaviour and lookups, the row shown or taken
// up for editing, the date labels' calendar, and the checks before a save.
#include "finance/janela_contas.h"
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolBar>
#include "core/campos_alterados.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "finance/campos_contas.h"
#include "finance/regras/filtro_contas.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::finance {

// ---------------------------------------------------------------- layout, behaviour and the row shown

int JanelaContas::dispoe_dados(QGridLayout* grade, const QList<LinhaDados>& linhas) {
    // Counts label-and-box pairs, not grid cells. Pair n goes to row n / 4, its label in column (n
    // % 4) * 2 and its box one column to the right, so pair 5 lands on row 1, columns 2 and 3.
    int n = 0;
    for (const LinhaDados& l : linhas) {
        // A label given in the entry wins over its caption; the caption only makes a new label, a
        // child of FrameInclusao, when there is none.
        QWidget* rotulo = l.rotulo ? static_cast<QWidget*>(l.rotulo)
                                   : new QLabel(QString::fromUtf8(l.legenda), FrameInclusao);
        grade->addWidget(rotulo, n / 4, (n % 4) * 2);
        // The caption names the box in messages about it.
        if (auto* legenda = qobject_cast<QLabel*>(rotulo); legenda && l.campo) legenda->setBuddy(l.campo);
        // An entry without a box has to bring a layout, since the layout pointer is used with no
        // test of its own.
        if (l.campo)
            grade->addWidget(l.campo, n / 4, (n % 4) * 2 + 1);
        else
            grade->addLayout(l.layout, n / 4, (n % 4) * 2 + 1);
        ++n;
    }
    // The count is also the index of the next free pair: after 9 pairs a window can go on at row
    // 2, column 2.
    return n;
}

// FrameInclusao is read at the moment of the call, here and in the two methods below, so
// usa_inclusao has to run before the first box is made.
ui::MaskEdBox* JanelaContas::cria_data(const char* nome) {
    return ui::cria<ui::MaskEdBox>(FrameInclusao, nome, QStringLiteral("##/##/####"));
}

ui::FlatCombo* JanelaContas::cria_combo(const char* nome) { return ui::cria<ui::FlatCombo>(FrameInclusao, nome); }

ui::FlatTextBox* JanelaContas::cria_texto(const char* nome) { return ui::cria<ui::FlatTextBox>(FrameInclusao, nome); }

// Needs every pointer in m_dados set, as each box is connected at once. The lookups connected at
// the end read m_dados again when a box is left, so they follow whatever it holds then.
void JanelaContas::liga_dados(bool enter_no_cartao) {
    using campos_contas::comportamento;
    const CamposDados& d = m_dados;
    for (ui::MaskEdBox* m : {d.vencimento, d.baixa, d.emissao}) campos_contas::comportamento_data(this, m);
    for (QWidget* c : std::initializer_list<QWidget*>{d.cnpj, d.companhia, d.origem, d.caixa, d.categoria,
                                                      d.subcategoria, d.num_cheque, d.documento, d.ndoc, d.pedido,
                                                      d.status, d.obs})
        comportamento(this, c, false, true);
    comportamento(this, d.cartao, false, enter_no_cartao);
    comportamento(this, d.valor, true, true);
    // The amount takes digits, one comma and a leading minus only.
    QLineEdit* valor = d.valor;
    // The key arrives by reference so that the filter can change it. The direct connection runs
    // the filter before the emitting call goes on, which is what lets the change reach the box.
    connect(ui::Eventos::de(valor), &ui::Eventos::KeyPress, this,
            [valor](int& k) { core::filtra_tecla_decimal(valor, k); }, Qt::DirectConnection);
    // The check box gets no comportamento call above, so its Enter (13) is turned into a Tab here.
    connect(ui::Eventos::de(d.cheque), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) ui::envia_tab(this);
    });
    connect(ui::Eventos::de(d.cnpj), &ui::Eventos::LostFocus, this, [this] { companhia_do_cnpj(); });
    connect(ui::Eventos::de(d.documento), &ui::Eventos::LostFocus, this, [this] { CmbDocumento_LostFocus(); });
    connect(ui::Eventos::de(d.categoria), &ui::Eventos::LostFocus, this, [this] { CmbCategoria_LostFocus(); });
}

// The CNPJ and card boxes are not in these lists and keep their text; a window that wants them
// empty clears them in its own limpa_dados.
void JanelaContas::limpa_comuns(const QString& status) {
    const CamposDados& d = m_dados;
    for (ui::MaskEdBox* m : {d.vencimento, d.baixa, d.emissao}) m->setText(QString());
    for (ui::FlatCombo* c : {d.caixa, d.companhia, d.categoria, d.subcategoria, d.documento, d.origem})
        c->setText(QString());
    d.valor->setText(QStringLiteral("0,00"));
    for (ui::FlatTextBox* t : {d.num_cheque, d.ndoc, d.obs, d.pedido}) t->setText(QString());
    d.cheque->setChecked(false);
    d.status->setText(status);
    // The row shown before may have left these boxes locked. Clearing therefore has to come before
    // any locking for the new row, or it would undo it.
    habilita_baixaveis(true);
}

// Sets only these six boxes; the others, such as category, document and note, keep the state they
// have.
void JanelaContas::habilita_baixaveis(bool sim) {
    const CamposDados& d = m_dados;
    for (QWidget* w : std::initializer_list<QWidget*>{d.vencimento, d.baixa, d.caixa, d.valor, d.emissao, d.companhia})
        w->setEnabled(sim);
}

void JanelaContas::poe_se_tem(QWidget* campo, const char* coluna) const {
    // A null column turns into an empty string, so null and empty take the same way out and the
    // box keeps its text. Without a clearing beforehand, the previous row's value would stay and
    // look like this row's.
    const QString v = campo_atual(QString::fromLatin1(coluna)).toString();
    if (v.isEmpty()) return;
    if (auto* c = qobject_cast<ui::FlatCombo*>(campo))
        c->setText(v);
    else if (auto* l = qobject_cast<QLineEdit*>(campo))
        l->setText(v);
}

bool JanelaContas::mostra_linha() {
    // The enabled state of FrameInclusao serves as the editing flag: entra_edicao turns it on, and
    // from then on a change of row can't overwrite what is being typed.
    if (FrameInclusao->isEnabled() || id_atual().isNull()) return false;
    limpa_dados();
    carrega_dados();
    m_id_conta = id_atual().toLongLong();
    m_modo = QStringLiteral("C");
    // Undoes the lock entra_edicao puts on the status box, and any lock on the receipt or payment
    // date left by the loading, which is why it follows carrega_dados. While the frame itself is
    // disabled its boxes still take no input.
    m_dados.status->setEnabled(true);
    m_dados.baixa->setEnabled(true);
    return true;
}

// isHidden tells whether the toolbar itself was hidden, so an edit still counts while the whole
// window is out of sight. The null test covers a call before the toolbars are built.
bool JanelaContas::trabalho_por_gravar() { return Tlb2 && !Tlb2->isHidden() && digitado_desde_a_marca(); }

// The frame is enabled before the loading, so mostra_linha already refuses to act while the boxes
// fill. The row's key is noted in m_id_conta because the later reload after a conflict looks for
// the account by it.
void JanelaContas::entra_edicao(const QString& modo) {
    tlb->hide();
    Tlb2->show();
    FrameInclusao->setEnabled(true);
    limpa_dados();
    FrameGrid->setEnabled(false);
    carrega_dados();
    m_id_conta = id_atual().toLongLong();
    m_modo = modo;
    marca_digitacao();   // what is typed from now on is the change
    m_dados.status->setEnabled(false);
    botao(Tlb2, 1)->setVisible(true);
    // Other modes, such as "I", have no stored row to compare with. They leave here without
    // touching m_lida, which may still hold an earlier row.
    if (modo != QLatin1String("A") && modo != QLatin1String("R")) return;
    const QString tabela = m_tipo == TipoConta::Pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
    try {
        m_lida = db::linha_lida(Adodc->recordset(), tabela, m_chave);
    } catch (const std::exception& e) {
        // Without the row read the save compares nothing: it writes what changed on the form.
        m_lida = db::LinhaLida{tabela, m_chave, m_id_conta, {}, {}};
        core::reporta_erro(e, objectName());
    }
    // Has to follow carrega_dados and come before the user can type, since it notes the form as
    // loaded. It runs even when the row could not be read, because the save then depends on this
    // note alone.
    guarda_mostrado();
}

ChavesConta JanelaContas::chaves_mostradas() const {
    const CamposDados& d = m_dados;
    try {
        // The names go by position, in the same order as in confere_dados, so the keys noted here
        // can be compared with those of the save. With an unknown origin, the cash account and
        // company keys are filled and the origin and later ones are 0.
        return resolve_chaves_conta(g().conexao, {d.caixa->text(), d.companhia->text(), d.origem->text(),
                                                  d.categoria->text(), d.subcategoria->text(), d.documento->text()});
    } catch (const std::exception&) {
        // Keys not looked up count as changed: the save's own lookups report the failure.
        return {};
    }
}

QWidget* JanelaContas::campo_da_coluna(const QString& coluna) const {
    const CamposDados& d = m_dados;
    // Several columns may share a box: "Recebimento" and "pagamento" are the same date box in the
    // two windows, and "Extenso" points to the amount because le_comuns derives the words from it.
    const std::pair<const char*, QWidget*> colunas[] = {
        {"Vencimento", d.vencimento}, {"Recebimento", d.baixa},   {"pagamento", d.baixa},
        {"emissao", d.emissao},       {"Cod_Comp", d.companhia},  {"Cod_Origem", d.origem},
        {"Cod_Caixa", d.caixa},       {"CARTAO", d.cartao},       {"CARTAO_REC", d.cartao},
        {"Cod_Categ", d.categoria},   {"Documento", d.documento}, {"Valor", d.valor},
        {"Extenso", d.valor},         {"Cheque", d.cheque},       {"Num_Cheque", d.num_cheque},
        {"NDoc", d.ndoc},             {"Pedido", d.pedido},       {"obs_conta", d.obs}};
    for (const auto& [nome, campo] : colunas)
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return campo;
    // The null answer lets a window's override call this method first and then try its own boxes.
    return nullptr;
}

void JanelaContas::avisa_conflito(const db::CamposAlterados& k) {
    ui::cursor_livre();
    // The lookup goes through the virtual campo_da_coluna, so columns that only one window edits
    // are found too.
    core::avisa_campos_alterados(k.conflitos,
                                 core::CampoColuna([this](const QString& coluna) { return campo_da_coluna(coluna); }));
    // The list row the form was filled from is no longer the stored one.
    recarrega(m_id_conta);
}

// A failed reading ends here after its message, with no attempt to position. A key of 0 means the
// caller doesn't care where the list stands.
void JanelaContas::recarrega(qint64 posicionar) {
    try {
        Adodc->Refresh();
    } catch (const std::exception& e) {
        core::reporta_erro(e, objectName());
        return;
    }
    if (posicionar == 0 || lista_vazia()) return;
    // An account that no longer fits the filter isn't found. Clearing the current index then keeps
    // the grid from standing on some other account as if it were the one asked for.
    if (!TDBGrid1->vaiPara(m_chave, posicionar)) TDBGrid1->setCurrentIndex(QModelIndex());
}

// Unlike recarrega, it ignores a key that isn't found and stays where the list is. The row handler
// is called directly because the grid may already stand on that row and have no change to
// announce. The edit must have been left before, or mostra_linha does nothing.
void JanelaContas::mostra_linha_relida(qint64 id) {
    if (!lista_vazia() && id != 0) TDBGrid1->vaiPara(m_chave, id);
    TDBGrid1_RowColChange();
}

void JanelaContas::liga_rotulos(const QList<std::pair<QLabel*, QWidget*>>& rotulos) {
    for (const auto& [rotulo, campo] : rotulos) {
        m_rotulos.insert(rotulo, campo);
        rotulo->installEventFilter(this);
    }
}

bool JanelaContas::eventFilter(QObject* o, QEvent* e) {
    // The toolbars' mouse moves only update the status panel and go on to the base class; a left
    // click released on a tied label is consumed.
    if (e->type() == QEvent::MouseMove && (o == tlb || o == Tlb2 || o == Tlb3)) {
        core::mostra_painel_status(g().titulo_sistema);
    } else if (e->type() == QEvent::MouseButtonRelease && m_rotulos.contains(o) &&
               static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        rotulo_data_Click(static_cast<QLabel*>(o));
        return true;
    }
    return ui::Form::eventFilter(o, e);
}

void JanelaContas::rotulo_data_Click(QLabel* rotulo) {
    // A label that was never tied, or is tied to something other than a date box, gives a null box
    // here.
    campos_contas::data_do_calendario(qobject_cast<ui::MaskEdBox*>(m_rotulos.value(rotulo)), FrameInclusao);
}

// ---------------------------------------------------------------- the data frame's lookups

void JanelaContas::companhia_do_cnpj() {
    campos_contas::companhia_por_cnpj(m_dados.cnpj, m_dados.companhia, objectName());
}

void JanelaContas::CmbCategoria_LostFocus() {
    campos_contas::subcategorias(m_dados.categoria, m_dados.subcategoria, objectName());
}

void JanelaContas::CmbDocumento_LostFocus() {
    campos_contas::mostra_cartao(m_dados.documento, m_dados.cartao, m_dados.rotulo_cartao, objectName());
}

// ---------------------------------------------------------------- checks

bool JanelaContas::avisa_lista_vazia() const {
    if (!lista_vazia()) return false;
    ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbOKOnly | ui::vbExclamation,
               g().titulo_sistema);
    // True means the user was told, so the caller can simply stop.
    return true;
}

// Asks the database rather than the list. A failed query answers true as well, so an account whose
// state can't be read is not altered.
bool JanelaContas::cancelada_na_base() {
    std::optional<int> guardado;
    try {
        guardado = status_conta(g().conexao, m_tipo, id_atual().toLongLong());
    } catch (const std::exception& e) {
        core::reporta_erro(e, objectName());
        return true;
    }
    // Another workstation may have cancelled it since the list was read.
    if (guardado != int(StatusCancelado)) return false;
    ui::MsgBox(QStringLiteral("Contas Canceladas não podem ser alteradas!"), ui::vbOKOnly | ui::vbExclamation,
               g().titulo_sistema);
    return true;
}

void JanelaContas::avisa_nao_pendente(const QString& acao) const {
    ui::MsgBox(QStringLiteral("A conta deve está Pendente para ser %1.").arg(acao), ui::vbOKOnly | ui::vbInformation,
               g().titulo_sistema);
    ui::cursor_livre();
}

// The receipt or payment date, the card and the status are not taken here and remain for the
// window to fill. The keys in `k` must come from the names now in the boxes.
void JanelaContas::le_comuns(DadosConta& d, const ChavesConta& k) const {
    using campos_contas::data_da_caixa;
    const CamposDados& c = m_dados;
    d.vencimento = data_da_caixa(c.vencimento);
    d.emissao = data_da_caixa(c.emissao);
    d.cod_caixa = k.caixa;
    d.cod_comp = k.companhia;
    d.cod_origem = k.origem;
    d.cod_categ = k.categoria;
    d.documento = k.documento;
    d.ndoc = c.ndoc->text();
    d.cheque = c.cheque->isChecked();
    // A number left in the box after the tick is removed is dropped, not saved.
    d.num_cheque = d.cheque ? c.num_cheque->text() : QString();
    d.pedido = c.pedido->text();
    d.obs_conta = c.obs->text();
    d.valor = campos_contas::numero(c.valor->text());
    // Derived from d.valor, so it must stay after the line that sets it.
    d.extenso = campos_contas::por_extenso(d.valor);
}

// Checks the boxes first and goes to the database only when none of them fails. On false, `k` may
// be partly filled and must not be used. On true the busy cursor, if asked for, is still on and
// the caller has to release it.
bool JanelaContas::confere_dados(const RegrasConfere& r, ChavesConta& k) {
    const Sessao& s = g();
    const CamposDados& d = m_dados;
    // Always answers false, so one `return aviso(...)` tells the user, moves the focus and ends
    // the checks.
    auto aviso = [this, &r, &s](const char* texto, QWidget* foco) {
        ui::MsgBox(QString::fromUtf8(texto), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
        // With foco_se_visivel, a box that is hidden or locked, for instance by
        // habilita_baixaveis, doesn't get the focus.
        if (!r.foco_se_visivel || (foco->isVisibleTo(this) && foco->isEnabled())) foco->setFocus();
        return false;
    };
    using campos_contas::data_da_caixa;
    if (!data_da_caixa(d.vencimento).isValid()) return aviso("Data de Vencimento deve ser informada!", d.vencimento);
    if (r.baixando) {
        if (!data_da_caixa(d.baixa).isValid()) return aviso(r.falta_baixa, d.baixa);
        // The question comes before the remaining checks, so after a Yes the save can still be
        // refused for a missing field. Any other answer ends without a message.
        if (ui::MsgBox(QString::fromUtf8(r.confirma_baixa), ui::vbYesNo | ui::vbQuestion, s.titulo_sistema) !=
            ui::vbYes)
            return false;
    }
    if (d.caixa->text().isEmpty()) return aviso("O Caixa deve ser informado!", d.caixa);
    if (r.com_cartao && d.cartao->text().isEmpty()) return aviso("O CARTAO deve ser informado!", d.cartao);
    if (d.valor->text().isEmpty()) return aviso("O Valor deve ser informado!", d.valor);
    if (d.companhia->text().isEmpty()) return aviso("A Companhia deve ser informada!", d.companhia);
    // The subcategory has no such check: it may go empty into the lookup below.
    if (d.categoria->text().isEmpty()) return aviso("A Categoria deve ser informada!", d.categoria);
    if (d.cheque->isChecked() && d.num_cheque->text().isEmpty())
        return aviso("O número do cheque deve ser informado!", d.num_cheque);
    if (d.origem->text().isEmpty()) return aviso("A Origem deve ser informada!", d.origem);
    if (d.documento->text().isEmpty()) return aviso("O Documento deve ser informado!", d.documento);
    if (!data_da_caixa(d.emissao).isValid()) return aviso("Data da Emissão deve ser informada!", d.emissao);

    if (r.ocupa_cursor) ui::cursor_ocupado();
    // Starts true so that a card not required, or not looked up because the cash account is
    // missing, doesn't count as a failure.
    bool cartao_ok = true;
    try {
        k = resolve_chaves_conta(s.conexao, {d.caixa->text(), d.companhia->text(), d.origem->text(),
                                             d.categoria->text(), d.subcategoria->text(), d.documento->text()});
        // The card is looked up right after the cash account.
        if (r.com_cartao && k.faltando != NomeFaltando::Caixa) cartao_ok = cartao_cadastrado(s.conexao, d.cartao->text());
    } catch (const std::exception& e) {
        // Released before the message, so the user doesn't answer it under a busy cursor.
        ui::cursor_livre();
        core::reporta_erro(e, objectName(), r.linha_erro);
        return false;
    }
    if (k.faltando == NomeFaltando::Nenhum && cartao_ok) return true;
    ui::cursor_livre();
    // Keeps the messages in lookup order: cash account, card, then the rest. With both the card
    // and the company unknown, the card is the one reported.
    if (k.faltando == NomeFaltando::Caixa) return aviso("Caixa não cadastrado!", d.caixa);
    if (!cartao_ok) return aviso("Cartão não cadastrado!", d.cartao);
    // Indexed by the value of NomeFaltando, so the rows must follow its enumerators, and a new one
    // needs its row here. The null box in row 0 isn't reached: by now the card is fine, so some
    // name is missing.
    const std::pair<const char*, QWidget*> faltas[] = {{"", nullptr},
                                                       {"Caixa não cadastrado!", d.caixa},
                                                       {"Companhia não cadastrada!", d.companhia},
                                                       {"Origem não cadastrada!", d.origem},
                                                       {"Categoria não cadastrada!", d.categoria},
                                                       {"Documento não cadastrado!", d.documento}};
    const auto& [texto, foco] = faltas[int(k.faltando)];
    return aviso(texto, foco);
}

} // namespace orv::finance
