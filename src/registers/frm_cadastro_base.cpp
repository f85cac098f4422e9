/*
 * Keeps a table's list and a one-row data frame in the same window and shows one of them at a
 * time. aplica_estado does the switching: it sets both frames and the toolbar from the record set,
 * so it is called again after the list is read. incluir and alterar open the data frame and leave
 * behind the mode and, for a change, the row's key; gravar reads both to choose between the
 * register's grava_novo and grava_alteracao. Writes and deletes run through the parent class's
 * guarded steps, which report failures, and the list is read again only after one succeeds.
 */
#include "registers/frm_cadastro_base.h"
#include "platform/ui/twips.h"
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <algorithm>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "platform/ui/tema.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/texto/formato.h"
#include "registers/campos_janela.h"
#include "reference/regras/cep.h"
#include "core/erros.h"
#include <QDir>

namespace orv::registers {

namespace {

// The error number of a value that cannot be converted (a type mismatch).
constexpr int kErroConversao = 13;
// The rows of a simple register's list read at a time.
constexpr int kPaginaCadastro = 100;

} // namespace

double numero_do_campo(const QString& texto) {
    bool ok = false;
    const double v = texto::parseNumeroBr(texto, &ok);
    if (!ok) throw std::invalid_argument("Tipos incompatíveis");
    return v;
}

QString FrmCadastroBase::texto_erro_cadastro(int numero, int linha, const QString& descricao, const QString& origem) {
    return core::texto_erro_numerado(numero, linha, descricao, origem, true);
}

core::FormaErro FrmCadastroBase::forma_erro_cadastro(const QString& origem, bool texto_do_banco) {
    core::FormaErro f = core::FormaErro::numerada(origem, 0, kErroConversao, true);
    f.texto_do_banco = texto_do_banco;
    return f;
}

// Static because it runs before the parent class is constructed. The record set's name, the page
// size and the buttons are filled only where the register left them empty or 0; the two error
// framings are set whatever it gave. A negative page size passes through and leaves the model's
// own paging, since the parent's constructor applies only sizes above 0.
FrmCadastroBase::Config FrmCadastroBase::completa(Config c) {
    if (c.nome_dados.isEmpty()) c.nome_dados = QStringLiteral("Adodc");
    // A simple register's list is read a page at a time, by its key (the
    // list's order ends in it), however many rows the table holds.
    if (c.pagina_lista == 0) c.pagina_lista = kPaginaCadastro;
    c.forma_erro = forma_erro_cadastro(c.nome, true);
    c.forma_erro_lista = forma_erro_cadastro(c.nome);
    // A register that brings its own buttons keeps them as given, and barra_curta then has no
    // effect.
    if (!c.botoes.isEmpty()) return c;
    using core::AcaoBarra;
    // The empty entries take a position too: with them "Sair" lands on 13 in the long bar and on 8
    // in the short one, as the Botao numbers say. Removing one would shift the buttons after it.
    c.botoes = {{QStringLiteral("Incluir"), AcaoBarra::Incluir}, {QStringLiteral("Alterar"), AcaoBarra::Alterar},
                {QStringLiteral("Gravar"), AcaoBarra::Gravar},   {QStringLiteral("Excluir"), AcaoBarra::Excluir},
                {QStringLiteral("Cancelar"), AcaoBarra::Retornar}, {},
                {QStringLiteral("Relatório"), AcaoBarra::Relatorio}};
    if (!c.barra_curta) {
        c.botoes += {{},
                     {QStringLiteral("Salvar Layout"), AcaoBarra::SalvarLayout},
                     {QStringLiteral("Carregar Layout"), AcaoBarra::CarregarLayout},
                     {QStringLiteral("Layout Padrão"), AcaoBarra::LayoutPadrao},
                     {}};
    }
    c.botoes.append({QStringLiteral("Sair"), AcaoBarra::Sair});
    return c;
}

FrmCadastroBase::FrmCadastroBase(Config cfg) : FrmCadastroLista(completa(std::move(cfg))) {
    FrameGrid = new QFrame(this);
    FrameGrid->setObjectName(QStringLiteral("FrameGrid"));
    FrameGrid->setFrameShape(QFrame::NoFrame);
    TDBGrid1 = new core::TDBGrid(FrameGrid);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    auto* lg = new QVBoxLayout(FrameGrid);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(TDBGrid1);

    FrameInclusao = new QFrame(this);
    FrameInclusao->setObjectName(QStringLiteral("FrameInclusao"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrameGrid, 1);
    layout->addWidget(FrameInclusao, 1);
    // Must come after the window's layout is set, because usa_lista inserts the toolbar at the top
    // of that layout.
    usa_lista(FrameGrid, TDBGrid1, nullptr);
}

FrmCadastroBase::~FrmCadastroBase() = default;

void FrmCadastroBase::Form_Load() {
    const Config& c = config();
    if (c.largura_twips > 0) {
        move(ui::twips(c.esquerda_twips), ui::twips(c.topo_twips));
        resize(ui::twips(c.largura_twips), ui::twips(c.altura_twips));
    }
    ui::defineCorFundo(this, ui::corVb(c.cor_fundo >= 0 ? c.cor_fundo : ui::tema().cor_fundo_form));
    core::aplica_cores(this);
    // The list opens before the state is applied, as aplica_estado sets the buttons from the
    // record set.
    abre_lista(c.fonte_lista);
    aplica_estado(EstadoTela::Lista);
    carrega_listas();
    if (!c.arquivo_layout.isEmpty()) {
        monta_grade();
    } else {
        TDBGrid1->setAllowUpdate(false);
    }
    ui::cursor_livre();
}

void FrmCadastroBase::mostra_registro() { mostra_campos(Adodc->recordset()); }

// The letters handed to estado_botoes are not those of modo_cadastro: the list passes "I", and
// data entry passes "A" even while a new row is typed. Entrada and ProximoNovo look the same here;
// the difference is for the overrides.
void FrmCadastroBase::aplica_estado(EstadoTela e) {
    const bool lista = e == EstadoTela::Lista;
    FrameInclusao->setVisible(!lista);
    FrameGrid->setVisible(lista);
    core::estado_botoes(Adodc->recordset(), lista ? QStringLiteral("I") : QStringLiteral("A"), tlb);
    // A row taken up or stored: what is typed from now on is the change.
    marca_digitacao();
}

void FrmCadastroBase::liga_campo(QWidget* campo, Enter enter, bool numerico) {
    liga_foco(this, campo, numerico,
              enter == Enter::Nada ? EnterCampo::Nada : enter == Enter::Tab ? EnterCampo::Tab : EnterCampo::EnviaTab);
}

// A logical row takes two grid rows: linha 3 puts the label in grid row 6 and the field in row 7.
// A null rotulo makes no label, while an empty text that is not null still does.
void FrmCadastroBase::poe_campo(QWidget* w, const QString& rotulo, const char* nome_rotulo, int linha, int coluna,
                                int largura) {
    auto* grade = qobject_cast<QGridLayout*>(FrameInclusao->layout());
    if (!grade) grade = new QGridLayout(FrameInclusao);
    if (!rotulo.isNull()) {
        auto* l = new QLabel(rotulo, FrameInclusao);
        l->setObjectName(QString::fromLatin1(nome_rotulo));
        l->setBuddy(w);
        m_rotulos.insert(w, l);
        grade->addWidget(l, linha * 2, coluna, 1, largura);
    }
    grade->addWidget(w, linha * 2 + 1, coluna, 1, largura);
    // The fields stand together at the top of the frame, each under its
    // label; the height the frame has beyond them stays below the last.
    int ultima = 0;
    // Worked out again for each field, because the stretching row moves down as fields arrive and
    // the old one must go back to 0. With fields in linha 0 to 3, ultima is 8: rows 0 to 7 keep
    // their height and row 8 takes the rest.
    for (int i = 0; i < grade->count(); ++i) {
        int l = 0, c = 0, linhas = 0, colunas = 0;
        grade->getItemPosition(i, &l, &c, &linhas, &colunas);
        ultima = std::max(ultima, l + linhas);
    }
    for (int l = 0; l < ultima; ++l) grade->setRowStretch(l, 0);
    grade->setRowStretch(ultima, 1);
}

QLabel* FrmCadastroBase::rotulo_de(const QWidget* campo) const { return m_rotulos.value(campo); }

void FrmCadastroBase::incluir() {
    antes_de_incluir();
    aplica_estado(EstadoTela::Entrada);
    limpa_registro();
    modo_cadastro = QStringLiteral("I");
    m_id_alterado.reset();
    if (config().foca_primeiro) {
        // A disabled widget cannot take the focus, so the field is enabled first.
        primeiro_campo()->setEnabled(true);
        primeiro_campo()->setFocus();
    }
}

bool FrmCadastroBase::pode_alterar() const { return id_atual().has_value(); }

void FrmCadastroBase::alterar() {
    if (!pode_alterar()) return;
    antes_de_alterar();
    aplica_estado(EstadoTela::Entrada);
    limpa_registro();
    mostra_registro();
    modo_cadastro = QStringLiteral("A");
    // The key is kept here so that the save changes this row even if the list's current row moves
    // meanwhile.
    m_id_alterado = id_atual();
    try {
        // Both snapshots are taken after the fields are filled, since guarda_mostrados reads them
        // back from the fields. If either fails, the change is abandoned.
        m_lida = db::linha_lida(Adodc->recordset(), config().chave);
        guarda_mostrados();
    } catch (const std::exception& e) {
        core::reporta_erro(e, core::FormaErro::exclamacao());
        cancelar();
    }
}

void FrmCadastroBase::gravar() {
    if (!confere_campos()) return;
    const Config& c = config();
    const bool novo = modo_cadastro == QLatin1String("I");
    // A mode other than "I" counts as a change, so without a row taken up by alterar nothing is
    // written.
    if (!novo && !m_id_alterado) return;
    // After a new row the list goes back to the row it stood on, unless posiciona_na_nova asks for
    // the new one.
    std::optional<qint64> posicao = novo ? id_atual() : m_id_alterado;
    bool gravou = false;
    ui::cursor_ocupado();
    const bool ok = executa_gravacao([&] {
        if (novo) {
            // A refusal has already shown its message. Leaving here keeps gravou false although
            // executa_gravacao answers true, so the data frame stays open with what was typed.
            const std::optional<qint64> id = grava_novo();
            if (!id) return;
            if (c.posiciona_na_nova) posicao = id;
        } else if (!grava_alteracao(*m_id_alterado)) {
            return;
        }
        gravou = true;
    });
    ui::cursor_livre();
    if (!ok || !gravou) return;
    if (c.volta_a_lista) {
        // Applied before and after the reading: first to show the list, then to set the buttons
        // from the rows just read.
        aplica_estado(EstadoTela::Lista);
        requery();
        aplica_estado(EstadoTela::Lista);
        depois_de_gravar(novo);
        return;
    }
    requery(posicao);
    if (novo) {
        aplica_estado(EstadoTela::ProximoNovo);
        limpa_registro();
        modo_cadastro = QStringLiteral("I");
    } else {
        aplica_estado(EstadoTela::Lista);
    }
    depois_de_gravar(novo);
    if (novo && c.foca_primeiro) primeiro_campo()->setFocus();
}

void FrmCadastroBase::excluir() {
    aplica_estado(EstadoTela::Lista);
    // The empty permission name skips the permission check.
    const std::optional<qint64> id =
        confirma_exclusao({}, QStringLiteral("Tem certeza que deseja excluir este registro?"), nullptr);
    if (!id) return;
    const std::optional<bool> foi = executa_exclusao([&] {
        exclui_registro(*id);
        return QString();
    });
    // Stops both on a refusal (false) and on a failure (nullopt).
    if (foi != true) return;
    requery();
    aplica_estado(EstadoTela::Lista);
}

void FrmCadastroBase::cancelar() { aplica_estado(EstadoTela::Lista); }

void FrmCadastroBase::sair() {
    // isVisibleTo asks for the frame's own state, so the answer holds even when the window itself
    // is not on screen.
    if (!config().sair_sempre_fecha && FrameInclusao->isVisibleTo(this)) {
        cancelar();
        return;
    }
    Unload();
}

void FrmCadastroBase::localiza_endereco(const QString& cep, QWidget* endereco, QWidget* bairro, QWidget* cidade,
                                        QWidget* estado, bool maiusculas) const {
    const Sessao& e = g();
    reference::ResultadoCep achado;
    try {
        achado = reference::localiza_cep(e.caminho_dados.isEmpty() ? QDir::currentPath() : e.caminho_dados, cep);
    } catch (const std::exception& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao(QStringLiteral("Não foi possível consultar o CEP: ")));
        return;
    }
    if (achado.situacao == reference::ResultadoCep::SemBusca) return;
    if (achado.situacao == reference::ResultadoCep::NaoEncontrado) {
        ui::MsgBox(QStringLiteral("CEP & ") + achado.cep_limpo + QStringLiteral(" NÃO LOCALIZADO"),
                   ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
        return;
    }
    auto poe = [maiusculas](QWidget* w, const QString& t) { ui::defineTexto(w, maiusculas ? t.toUpper() : t); };
    poe(endereco, achado.endereco);
    poe(bairro, achado.bairro);
    poe(cidade, achado.cidade);
    poe(estado, achado.estado);
}

// When the reading fails, or no key is given, no repositioning is tried.
void FrmCadastroBase::requery(std::optional<qint64> id) {
    if (le_lista() && id) reposiciona(*id);
}

} // namespace orv::registers
