#include "registers/frm_cadastro_base.h"
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "platform/ui/tema.h"
#include "core/pedido_relatorio.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/texto/formato.h"
#include "registers/campos_janela.h"
#include "registers/regras/cep.h"
#include "core/erros.h"
#include <QDir>

namespace orv::registers {

namespace {

// The error number of a value that cannot be converted (a type mismatch).
constexpr int kErroConversao = 13;

} // namespace

double numero_do_campo(const QString& texto) {
    bool ok = false;
    const double v = ui::parseNumeroBr(texto, &ok);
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

FrmCadastroLista::Config FrmCadastroBase::config_lista(const Config& cfg) {
    FrmCadastroLista::Config c;
    c.nome = cfg.nome;
    c.legenda = cfg.legenda;
    c.largura_twips = cfg.largura_twips;
    c.altura_twips = cfg.altura_twips;
    c.nome_dados = QStringLiteral("Adodc");
    c.chave = cfg.chave;
    c.arquivo_layout = cfg.arquivo_layout;
    c.forma_erro = forma_erro_cadastro(cfg.nome, true);
    const QStringList longa = {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Gravar"),
                               QStringLiteral("Excluir"), QStringLiteral("Cancelar"), QString(),
                               QStringLiteral("Relatório"), QString(), QStringLiteral("Salvar Layout"),
                               QStringLiteral("Carregar Layout"), QStringLiteral("Layout Padrão"), QString(),
                               QStringLiteral("Sair")};
    const QStringList curta = {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Gravar"),
                               QStringLiteral("Excluir"), QStringLiteral("Cancelar"), QString(),
                               QStringLiteral("Relatório"), QStringLiteral("Sair")};
    c.botoes = cfg.barra_curta ? curta : longa;
    return c;
}

FrmCadastroBase::FrmCadastroBase(const Config& cfg) : FrmCadastroLista(config_lista(cfg)), m_cfg(cfg) {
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
    usa_lista(FrameGrid, TDBGrid1, nullptr);
}

FrmCadastroBase::~FrmCadastroBase() = default;

void FrmCadastroBase::Form_Load() {
    Sessao& e = g();
    if (m_cfg.largura_twips > 0) {
        move(m_cfg.esquerda_twips / 15, m_cfg.topo_twips / 15);
        resize(m_cfg.largura_twips / 15, m_cfg.altura_twips / 15);
    }
    ui::defineCorFundo(this, ui::corVb(m_cfg.cor_fundo >= 0 ? m_cfg.cor_fundo : ui::tema().cor_fundo_form));
    core::aplica_cores(this);
    Adodc->setConnection(e.conexao);
    try {
        Adodc->setRecordSource(m_cfg.fonte_lista);
    } catch (const db::Error& err) {
        // The window opens with an empty list; the box says why.
        core::reporta_erro(err, forma_erro_cadastro(m_cfg.nome));
    }
    TDBGrid1->setDataSource(Adodc);
    aplica_estado(EstadoTela::Lista);
    carrega_listas();
    if (!m_cfg.arquivo_layout.isEmpty()) {
        monta_grade();
    } else {
        TDBGrid1->setAllowUpdate(false);
    }
    ui::cursor_livre();
}

bool FrmCadastroBase::lista_vazia() const {
    const db::Recordset& rs = Adodc->recordset();
    return !rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof();
}

std::optional<qint64> FrmCadastroBase::id_atual() const {
    if (lista_vazia()) return std::nullopt;
    const db::Recordset& rs = Adodc->recordset();
    if (rs.isNull(m_cfg.chave)) return std::nullopt;
    return rs.integer(m_cfg.chave);
}

void FrmCadastroBase::aplica_estado(EstadoTela e) {
    const bool lista = e == EstadoTela::Lista;
    FrameInclusao->setVisible(!lista);
    FrameGrid->setVisible(lista);
    core::estado_botoes(Adodc->recordset(), lista ? QStringLiteral("I") : QStringLiteral("A"), tlb);
}

void FrmCadastroBase::liga_campo(QWidget* campo, Enter enter, bool numerico) {
    liga_foco(this, campo, numerico,
              enter == Enter::Nada ? EnterCampo::Nada : enter == Enter::Tab ? EnterCampo::Tab : EnterCampo::EnviaTab);
}

void FrmCadastroBase::poe_campo(QWidget* w, const QString& rotulo, const char* nome_rotulo, int linha, int coluna,
                                int largura) {
    auto* grade = qobject_cast<QGridLayout*>(FrameInclusao->layout());
    if (!grade) grade = new QGridLayout(FrameInclusao);
    if (!rotulo.isNull()) {
        auto* l = new QLabel(rotulo, FrameInclusao);
        l->setObjectName(QString::fromLatin1(nome_rotulo));
        l->setBuddy(w);
        grade->addWidget(l, linha * 2, coluna, 1, largura);
    }
    grade->addWidget(w, linha * 2 + 1, coluna, 1, largura);
}

void FrmCadastroBase::incluir() {
    antes_de_incluir();
    aplica_estado(EstadoTela::Entrada);
    limpa_campos();
    modo_cadastro = QStringLiteral("I");
    if (m_cfg.foca_primeiro) {
        primeiro_campo()->setEnabled(true);
        primeiro_campo()->setFocus();
    }
}

bool FrmCadastroBase::pode_alterar() const { return !lista_vazia(); }

void FrmCadastroBase::alterar() {
    if (!pode_alterar()) return;
    antes_de_alterar();
    aplica_estado(EstadoTela::Entrada);
    limpa_campos();
    mostra_campos(Adodc->recordset());
    modo_cadastro = QStringLiteral("A");
}

void FrmCadastroBase::gravar() {
    if (m_gravando) return;
    m_gravando = true;
    QAction* bt = botao(BtGravar);
    bt->setEnabled(false);
    struct Fim {
        FrmCadastroBase* w;
        QAction* bt;
        ~Fim() {
            ui::cursor_livre();
            bt->setEnabled(true);
            w->m_gravando = false;
        }
    } fim{this, bt};

    if (!confere_campos()) return;
    const bool novo = modo_cadastro == QLatin1String("I");
    const std::optional<qint64> anterior = id_atual();
    std::optional<qint64> posicao = anterior;
    ui::cursor_ocupado();
    try {
        if (novo) {
            const std::optional<qint64> id = grava_novo();
            if (!id) return;
            if (m_cfg.posiciona_na_nova) posicao = id;
        } else {
            if (!anterior) return;
            if (!grava_alteracao(*anterior)) return;
        }
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, forma_erro_cadastro(m_cfg.nome, true));
        return;
    }
    ui::cursor_livre();
    if (m_cfg.volta_a_lista) {
        aplica_estado(EstadoTela::Lista);
        requery();
        aplica_estado(EstadoTela::Lista);
        depois_de_gravar(novo);
        return;
    }
    requery(posicao);
    if (novo) {
        aplica_estado(EstadoTela::ProximoNovo);
        limpa_campos();
        modo_cadastro = QStringLiteral("I");
    } else {
        aplica_estado(EstadoTela::Lista);
    }
    depois_de_gravar(novo);
    if (novo && m_cfg.foca_primeiro) primeiro_campo()->setFocus();
}

void FrmCadastroBase::excluir() {
    aplica_estado(EstadoTela::Lista);
    const std::optional<qint64> id = id_atual();
    if (!id) return;
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este registro?"), ui::vbYesNo | ui::vbQuestion,
                   g().titulo_sistema) != ui::vbYes)
        return;
    try {
        exclui_registro(*id);
    } catch (const RecusaCadastro& r) {
        ui::MsgBox(QString::fromUtf8(r.what()), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        return;
    } catch (const std::exception& e) {
        core::reporta_erro(e, forma_erro_cadastro(m_cfg.nome, true));
        return;
    }
    requery();
    aplica_estado(EstadoTela::Lista);
}

void FrmCadastroBase::cancelar() { aplica_estado(EstadoTela::Lista); }

void FrmCadastroBase::relatorio() { FrmCadastroLista::relatorio(); }

void FrmCadastroBase::entrega_relatorio(const QString& tela, const db::RecordsetModel* lista) {
    reports::pedido_relatorio().flag_impressao = QStringLiteral("Sim");
    reports::pedido_relatorio().tela = tela;
    reports::pedido_relatorio().sql = lista->recordSource();
    reports::pedido_relatorio().parametros = lista->params();
    ui::Forms::show(QStringLiteral("Imprimir"), true);
}

void FrmCadastroBase::sair() {
    if (!m_cfg.sair_sempre_fecha && FrameInclusao->isVisibleTo(this)) {
        cancelar();
        return;
    }
    Unload();
}

void FrmCadastroBase::localiza_endereco(const QString& cep, QWidget* endereco, QWidget* bairro, QWidget* cidade,
                                        QWidget* estado, bool maiusculas) const {
    const Sessao& e = g();
    ResultadoCep achado;
    try {
        achado = localiza_cep(e.caminho_dados.isEmpty() ? QDir::currentPath() : e.caminho_dados, cep);
    } catch (const std::exception& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao(QStringLiteral("Não foi possível consultar o CEP: ")));
        return;
    }
    if (achado.situacao == ResultadoCep::SemBusca) return;
    if (achado.situacao == ResultadoCep::NaoEncontrado) {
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

void FrmCadastroBase::requery(std::optional<qint64> id) {
    try {
        Adodc->Refresh();
    } catch (const db::Error& err) {
        core::reporta_erro(err, forma_erro_cadastro(m_cfg.nome));
        return;
    }
    if (id) reposiciona(*id);
}

} // namespace orv::registers
