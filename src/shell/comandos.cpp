#include "shell/comandos.h"
#include "shell/copia.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <exception>

#include "core/banco.h"
#include "core/estado.h"
#include "core/frmsobre.h"
#include "core/permissao.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/desktop/desktop.h"
#include "fiscal/pedido_leitura.h"
#include "fiscal/retorno_ecf.h"
#include "platform/fiscal/ecf.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "reports/pedido_relatorio.h"
#include "shell/compactacao.h"
#include "shell/followup.h"
#include "shell/mdiform1.h"

namespace orv::shell {

namespace {

QString texto(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

std::function<void()>& entrada_agenda() {
    static std::function<void()> f;
    return f;
}

// A yes/no column holds -1 (or 1 in rows written by other tools) for yes.
bool sim(const QVariant& v) {
    if (v.isNull()) return false;
    const int n = v.toInt();
    return n == -1 || n == 1;
}

void mostra_erro(const QString& descricao) {
    ui::MsgBox(descricao, ui::vbOKOnly | ui::vbCritical, g().titulo_sistema);
}

// Sets a control's text on a window whether the control is a label, a line
// edit or anything textoDe understands; controls that are missing are
// skipped.
void define_texto(ui::Form* f, const QString& controle, const QString& valor) {
    if (auto* w = f->findChild<QWidget*>(controle)) ui::defineTexto(w, valor);
}

// The elements of a control array Text1(0), Text1(1): widgets named
// "Text1_0", "Text1_1", or several widgets named "Text1" in creation order.
QList<QLineEdit*> campos_texto1(ui::Form* f) {
    QList<QLineEdit*> r;
    for (int i = 0; i < 2; ++i)
        if (auto* e = f->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i))) r << e;
    if (r.isEmpty()) r = f->findChildren<QLineEdit*>(QStringLiteral("Text1"));
    return r;
}

void abre_janela(const ComandoMenu& c, bool ocupado) {
    if (ocupado) ui::cursor_ocupado();
    switch (c.preparo) {
    case Preparo::LimpaPeriodo:
        reports::pedido_relatorio().periodo_inicial.clear();
        reports::pedido_relatorio().periodo_final.clear();
        break;
    case Preparo::Sobre:
        core::pedido_sobre().fechar = false;
        break;
    case Preparo::Nenhum:
        break;
    }
    mostra_janela(texto(c.janela), c.abertura);
    if (ocupado || c.abertura == Abertura::Modal) ui::cursor_livre();
}

void comando_caixa(const ComandoMenu& c) {
    bool aberto = false;
    try {
        aberto = caixa_aberto();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        mostra_erro(QString::fromUtf8(e.what()));
        return;
    }
    const bool quer_aberto = c.acao == Acao::CaixaAberto;
    if (aberto != quer_aberto) {
        ui::MsgBox(quer_aberto ? QStringLiteral("O Caixa não está aberto.") : QStringLiteral("O Caixa já está aberto."),
                   ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
        ui::cursor_livre();
        return;
    }
    mostra_janela(texto(c.janela), Abertura::Modal);
}

// The counter sale opens only with the user's cash register open and the
// four receivable defaults of the preferences filled; the preference
// TIPO_BALCAO chooses the screen.
void comando_venda_balcao() {
    QString modo;
    QString padroes[4];
    try {
        {
            db::Recordset rs = g().conexao.open(QStringLiteral("SELECT * FROM preferencia"));
            if (!rs.Eof()) modo = rs.text(QStringLiteral("TIPO_BALCAO"));
        }
        ui::cursor_ocupado();
        if (!caixa_aberto()) {
            ui::MsgBox(QStringLiteral("O Caixa não está aberto."), ui::vbOKOnly | ui::vbInformation,
                       g().titulo_sistema);
            ui::cursor_livre();
            return;
        }
        db::Recordset rs = g().conexao.open(QStringLiteral("SELECT * FROM preferencia"));
        if (!rs.Eof()) {
            const char* colunas[4] = {"ORIGEMR", "CATEGORIAR", "SUBCATEGORIAR", "CAIXAR"};
            for (int i = 0; i < 4; ++i) padroes[i] = rs.text(QString::fromLatin1(colunas[i]));
        }
    } catch (const std::exception& e) {
        ui::cursor_livre();
        mostra_erro(QString::fromUtf8(e.what()));
        return;
    }
    for (const QString& p : padroes) {
        if (p.isEmpty()) {
            ui::MsgBox(QStringLiteral("Deve ser informado em preferência a CATEGORIA, SUBCATEGORIA, ORIGEM E CAIXA."),
                       ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
            ui::cursor_livre();
            mostra_janela(QStringLiteral("FRMpreferencia"), Abertura::Modal);
            return;
        }
    }
    mostra_janela(modo == QLatin1String("Detalhado") ? QStringLiteral("frmbalcao") : QStringLiteral("frmbalcaoexpr"),
                  Abertura::Filha);
    ui::cursor_livre();
}

void comando_restauracao(const ComandoMenu& c) {
    const int r = ui::MsgBox(QStringLiteral("Essa operação irá restaurar o Backup anterior, todas as informações que "
                                            "não estiverem no Backup serão perdidas.\nContinuar a operação?"),
                             ui::vbYesNo | ui::vbQuestion, g().titulo_sistema);
    if (r == ui::vbNo) return;
    mostra_janela(texto(c.janela), c.abertura);
}

void executa_arranjo(const QString& item) {
    const ComandoArranjo* a = comando_arranjo(item);
    if (!a) return;
    arranja(a->arranjo, ui::Forms::find(QStringLiteral("MDIForm1")));
}

void executa(const ComandoMenu& c, bool ocupado) {
    if (c.direito && !core::tem_permissao(texto(c.direito))) return;
    const QString item = texto(c.item);
    switch (c.acao) {
    case Acao::Janela:
        abre_janela(c, ocupado);
        break;
    case Acao::Agenda:
        g().agenda_inicio = QStringLiteral("Não");
        inicia_agenda();
        break;
    case Acao::Usuarios:
        comando_usuarios();
        break;
    case Acao::CaixaFechado:
    case Acao::CaixaAberto:
        comando_caixa(c);
        break;
    case Acao::VendaBalcao:
        comando_venda_balcao();
        break;
    case Acao::ApagaCancelados:
        if (const Exclusao* e = exclusao(item)) apaga_cancelados(*e);
        break;
    case Acao::FollowUp:
        folloup_carrega(true);
        break;
    case Acao::Copia:
        mostra_janela(texto(c.janela), c.abertura);
        break;
    case Acao::Restauracao:
        comando_restauracao(c);
        break;
    case Acao::Fiscal:
        if (const ComandoFiscal* f = comando_fiscal(item)) executa_fiscal(*f);
        break;
    case Acao::Arranjo:
        executa_arranjo(item);
        break;
    case Acao::MenuVertical:
        mostra_janela(texto(c.janela), Abertura::Filha);
        break;
    case Acao::PapelParede:
        if (auto* m = qobject_cast<MDIForm1*>(ui::Forms::find(QStringLiteral("MDIForm1")))) m->mnparede_Click();
        break;
    case Acao::RemovePapelParede:
        if (auto* m = qobject_cast<MDIForm1*>(ui::Forms::find(QStringLiteral("MDIForm1")))) m->mn_Click();
        break;
    case Acao::CompactaTransferencia:
        compacta_transferencia();
        break;
    case Acao::MonitorNfe:
        inicia_monitor_nfe();
        break;
    }
}

} // namespace

void executa_comando(const QString& item, std::optional<bool> ocupado) {
    const ComandoMenu* c = comando(item);
    if (!c) return;
    try {
        executa(*c, ocupado.value_or(c->ocupado));
    } catch (const std::exception& e) {
        ui::cursor_livre();
        mostra_erro(QString::fromUtf8(e.what()));
    } catch (...) {
        ui::cursor_livre();
    }
}

int mostra_janela(const QString& nome, Abertura abertura) {
    if (nome.isEmpty()) return -1;
    ui::Form* f = ui::Forms::get(nome);
    if (!f) return -1;
    if (abertura != Abertura::Modal && !f->subWindow() && !f->isVisible())
        f->setMdiChild(abertura == Abertura::Filha);
    return f->Show(abertura == Abertura::Modal);
}

void comando_usuarios() {
    auto& e = g();
    if (e.usuario_atual.toUpper() == QLatin1String("SUPERVISOR")) {
        mostra_janela(QStringLiteral("Frm_Cad_usuario"), Abertura::Filha);
        return;
    }
    try {
        bool administrador = false;
        {
            db::Recordset rs = e.conexao.open(QStringLiteral("SELECT ADMINISTRADOR FROM USUARIO WHERE USUARIO = ?"),
                                              {e.usuario_atual.trimmed()});
            if (rs.Eof()) return;
            administrador = sim(rs.value(QStringLiteral("ADMINISTRADOR")));
        }
        if (administrador) {
            QCoreApplication::processEvents();
            mostra_janela(QStringLiteral("Frm_Cad_usuario"), Abertura::Filha);
            return;
        }
        ui::Form* senha = ui::Forms::get(QStringLiteral("SenhaUsuario"));
        if (!senha) return;
        define_texto(senha, QStringLiteral("txtusuario"), e.usuario_atual.trimmed());
        define_texto(senha, QStringLiteral("txtsenha"), QString());   // the stored password is never shown
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        senha->Show(true);
    } catch (...) {
        ui::MsgBox(QStringLiteral("Erro ao tentar acessar a tela de Usuários."), ui::vbOKOnly | ui::vbCritical,
                   e.titulo_sistema);
    }
}

bool caixa_aberto() {
    db::Recordset rs = g().conexao.open(
        QStringLiteral("SELECT USUARIO FROM fechamentos WHERE USUARIO = ? AND ABERTO <> 0"), {g().usuario_atual});
    return !rs.Eof();
}

bool apaga_cancelados(const Exclusao& ex) {
    auto& e = g();
    if (ui::MsgBox(texto(ex.pergunta), ui::vbYesNo | ui::vbQuestion, e.titulo_sistema) != ui::vbYes) return false;
    ui::cursor_ocupado();
    try {
        db::Transaction t(e.conexao_aux);
        for (const char* sql : ex.comandos) e.conexao_aux.execute(texto(sql));
        t.commit();
        QCoreApplication::processEvents();
    } catch (const std::exception& err) {
        ui::cursor_livre();
        mostra_erro(QString::fromUtf8(err.what()));
        return false;
    }
    ui::cursor_livre();
    return true;
}

void executa_fiscal(const ComandoFiscal& c) {
    const QString titulo = texto(c.titulo);
    const ComandoMenu* cm = comando(texto(c.item));
    const QString janela = cm ? texto(cm->janela) : QString();
    fiscal::ImpressoraFiscal& imp = fiscal::impressora();
    auto confere = [&](int codigo) {
        fiscal::analisa_retorno_ecf(codigo, QString(), QString(), titulo);
    };
    switch (c.tipo) {
    case TipoFiscal::LeituraX:
        confere(imp.LeituraX());
        return;
    case TipoFiscal::CancelaCupom:
        if (ui::MsgBox(QStringLiteral("Confirma o cancelamento do último cupom fiscal?"),
                       ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo) != ui::vbYes)
            return;
        confere(imp.CancelaCupom());
        return;
    case TipoFiscal::ReducaoZ:
        if (ui::MsgBox(QStringLiteral("Confirma a Redução Z? O movimento fiscal do dia será encerrado."),
                       ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo) != ui::vbYes)
            return;
        confere(imp.ReducaoZ(QString(), QString()));
        return;
    case TipoFiscal::HorarioVerao:
        confere(imp.ProgramaHorarioVerao());
        return;
    case TipoFiscal::Arredondamento:
        confere(imp.ProgramaArredondamento());
        return;
    case TipoFiscal::Reseta:
        confere(imp.ResetaImpressora());
        return;
    case TipoFiscal::MemoriaData:
    case TipoFiscal::MemoriaReducao: {
        if (ui::Form* f = ui::Forms::get(janela)) f->setCaption(titulo);
        fiscal::pedido_leitura().tipo = c.tipo_leitura;
        mostra_janela(janela, Abertura::Modal);
        fiscal::pedido_leitura().tipo = 0;
        return;
    }
    case TipoFiscal::MemoriaMfdData: {
        ui::Form* f = ui::Forms::get(janela);
        if (!f) return;
        f->Tag = texto(c.tag);
        f->setCaption(titulo);
        define_texto(f, QStringLiteral("Label1"), QStringLiteral("Data Inicial: "));
        define_texto(f, QStringLiteral("Label2"), QStringLiteral("Data Final: "));
        for (QLineEdit* t : campos_texto1(f)) t->setMaxLength(10);
        f->Show(true);
        // Closed: the dialog (loaded again when touched) is left in its
        // reduction form.
        f = ui::Forms::get(janela);
        if (!f) return;
        f->Tag.clear();
        define_texto(f, QStringLiteral("Label1"), QStringLiteral("Redução Inicial: "));
        define_texto(f, QStringLiteral("Label2"), QStringLiteral("Redução Final: "));
        for (QLineEdit* t : campos_texto1(f)) t->setMaxLength(4);
        return;
    }
    case TipoFiscal::MemoriaMfdReducao: {
        ui::Form* f = ui::Forms::get(janela);
        if (!f) return;
        f->Tag = texto(c.tag);
        f->setCaption(titulo);
        f->Show(true);
        if ((f = ui::Forms::get(janela))) f->Tag.clear();
        return;
    }
    case TipoFiscal::LinhasEntreCupons:
    case TipoFiscal::EspacoEntreLinhas: {
        ui::Form* f = ui::Forms::get(janela);
        if (!f) return;
        f->setCaption(titulo);
        if (auto* w = f->findChild<QWidget*>(QStringLiteral("Frame1"))) w->setVisible(true);
        if (auto* w = f->findChild<QWidget*>(QStringLiteral("Frame2"))) w->setVisible(false);
        define_texto(f, QStringLiteral("lblTexto"), c.tipo == TipoFiscal::LinhasEntreCupons
                                                       ? QStringLiteral("Número de Linhas:")
                                                       : QStringLiteral("Número de Espaços:"));
        fiscal::pedido_leitura().tipo = c.tipo_leitura;
        f->Show(true);
        fiscal::pedido_leitura().tipo = 0;
        return;
    }
    }
}

// ------------------------------------------------------------- arrangement

namespace {

QList<QMdiSubWindow*> janelas_arranjaveis(QMdiArea* area) {
    QList<QMdiSubWindow*> r;
    for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
        if (s->isVisible() && !s->isMinimized()) r << s;
    return r;
}

// Tiles the child windows side by side (columns) or one above the other
// (rows), each taking an equal share of the area.
void lado_a_lado(QMdiArea* area, bool colunas) {
    const QList<QMdiSubWindow*> js = janelas_arranjaveis(area);
    if (js.isEmpty()) return;
    const QRect r = area->viewport()->rect();
    const int n = int(js.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* s = js[i];
        if (s->isMaximized()) s->showNormal();
        if (colunas) {
            const int x0 = r.width() * i / n, x1 = r.width() * (i + 1) / n;
            s->setGeometry(x0, 0, x1 - x0, r.height());
        } else {
            const int y0 = r.height() * i / n, y1 = r.height() * (i + 1) / n;
            s->setGeometry(0, y0, r.width(), y1 - y0);
        }
    }
}

} // namespace

void define_estado_janelas(Qt::WindowState estado, ui::Form* excluida) {
    for (ui::Form* f : ui::Forms::openForms()) {
        if (!f || f == excluida) continue;
        QWidget* moldura = f->frame();
        if (!moldura) continue;
        if (moldura->isVisible()) {
            if (estado == Qt::WindowMinimized) moldura->showMinimized();
            else moldura->showNormal();
        } else {
            // Hidden windows stay hidden; only their state changes.
            moldura->setWindowState(estado);
        }
    }
}

void arranja(Arranjo a, ui::Form* excluida) {
    QMdiArea* area = ui::Forms::mdiArea();
    switch (a) {
    case Arranjo::Cascata:
        if (area) area->cascadeSubWindows();
        break;
    case Arranjo::LadoALado:
        if (area) lado_a_lado(area, true);
        break;
    case Arranjo::Horizontal:
        if (area) lado_a_lado(area, false);
        break;
    case Arranjo::RestaurarTudo:
        define_estado_janelas(Qt::WindowNoState, excluida);
        break;
    case Arranjo::MinimizarTudo:
        define_estado_janelas(Qt::WindowMinimized, excluida);
        break;
    }
}

// ------------------------------------------------------------------ agenda

void inicia_agenda() {
    if (auto& f = entrada_agenda()) {
        f();
        return;
    }
    // Until the agenda installs its entry: from the menus its month window
    // opens through the registry once it is built; at start nothing shows.
    if (g().agenda_inicio != QStringLiteral("Sim")) mostra_janela(QStringLiteral("frm"), Abertura::Filha);
}

void define_inicia_agenda(std::function<void()> entrada) {
    entrada_agenda() = std::move(entrada);
}

// ------------------------------------------------------------- maintenance

void compacta_transferencia() {
    auto& e = g();
    ui::cursor_ocupado();
    QCoreApplication::processEvents();
    const QString arquivo = QDir(e.caminho_app).filePath(QStringLiteral("Transferencia.db"));
    const QString temporario = QDir(e.caminho_app).filePath(QStringLiteral("temtrans.db"));
    try {
        compacta_banco(arquivo, temporario);
    } catch (const std::exception& err) {
        ui::cursor_livre();
        mostra_erro(QString::fromUtf8(err.what()));
        return;
    }
    ui::MsgBox(QStringLiteral("Arquivo compactado com sucesso."), ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
    ui::cursor_livre();
}

void inicia_monitor_nfe() {
    QString caminho;
    try {
        db::Recordset rs =
            g().conexao.open(QStringLiteral("SELECT CAMINHO_NOTA_FISCAL_ELETRONICA_MONITOR FROM preferencia"));
        if (!rs.Eof()) caminho = rs.text(QStringLiteral("CAMINHO_NOTA_FISCAL_ELETRONICA_MONITOR")).trimmed();
    } catch (const std::exception& err) {
        mostra_erro(QString::fromUtf8(err.what()));
        return;
    }
    if (caminho.isEmpty()) return;
    // The path names a program: it is started as it is, with no shell in
    // between and no arguments, so nothing in the text is interpreted.
    if (!desktop::desktop().startProgram(caminho))
        mostra_erro(QStringLiteral("Não foi possível iniciar o programa ") + QDir::toNativeSeparators(caminho));
}

void encerra_sistema() {
    fecha_conexoes();
    core::encerra_programa(0);
}

} // namespace orv::shell
