// The preferences' look: the colour panel's swatches with the example grid
// and fields they colour, and the pictures of the main window and of the
// other windows. The window's other panels are in frmpreferencia.cpp.
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "core/erros.h"
#include "core/tdbgrid.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "settings/frmpreferencia.h"

namespace orv::settings {

namespace preferencias_aparencia {

// The main window's background picture, at once ("" removes it).
void papel_principal(const QString& figura) {
    // With no main window there is nothing to repaint, but the choice is not lost: both callers
    // write the path to its file before they call this.
    if (core::JanelaPrincipal* mdi = core::janela_principal()) mdi->define_papel_parede(figura);
}

// The picture of all other windows, at once: windows opened from now on
// take it, and those open now are given it.
void papel_telas(const QString& figura) {
    // Set before the loop because aplica_imagem_telas receives only the form, not the path. The
    // main form is left out by name, in any letter case, since papel_principal handles its
    // picture.
    g().imagem_telas = figura;
    for (ui::Form* f : ui::Forms::openForms())
        if (f->objectName().compare(QLatin1String("MDIForm1"), Qt::CaseInsensitive) != 0) core::aplica_imagem_telas(f);
}

} // namespace preferencias_aparencia

using namespace preferencias_aparencia;

// ============================================================= colour panel

void FRMpreferencia::asFlatCommand5_Click() {
    // Reloads the example grid on the current connection at each opening of the panel. A failed
    // query is reported, and the panel still opens because mostra_panel stands outside the try
    // block.
    try {
        if (m_exemplo) {
            m_exemplo->setConnection(g().conexao);
            m_exemplo->setRecordSource(consulta_exemplo());
            m_exemplo->Refresh();
        }
    } catch (const std::exception& e) {
        relata_erro(e, QStringLiteral("asFlatCommand5_Click"));
    }
    mostra_panel(asFlatFrame1);
}

void FRMpreferencia::asFlatCommand7_Click() {
    cores_alteradas = QStringLiteral("Sim");
    ui::setTema(core::cores_padrao());
    ui::aguarda(2);
    const core::Cores tema = ui::tema();
    for (int i = 0; i < core::kNumCores; ++i) define_cor_swatch(i + 1, tema[i]);
}

void FRMpreferencia::asImageCommand5_Click() {
    fecha_panel();
}

// The number lives in the label's dynamic property "cor"; a label not yet given one reads as 0.
// `linha` counts from 1 and its range is not checked here.
qint64 FRMpreferencia::cor_swatch(int linha) const {
    return m_swatches[linha - 1]->property("cor").toLongLong();
}

void FRMpreferencia::define_cor_swatch(int linha, qint64 cor) {
    QLabel* sw = m_swatches[linha - 1];
    sw->setProperty("cor", cor);
    ui::defineCorFundo(sw, ui::corVb(cor));
}

// `semente` is the colour the dialog starts from. A cancelled dialog or an invalid colour leaves
// the swatch as it was.
void FRMpreferencia::escolhe_cor(qint64 semente, int linha) {
    const auto escolhida = ui::dialogs().color(ui::corVb(semente), QString());
    if (escolhida && escolhida->isValid()) define_cor_swatch(linha, ui::corParaVb(*escolhida));
}

void FRMpreferencia::swatch_Click(int linha) {
    if (linha < 1 || linha > core::kNumCores) return;
    escolhe_cor(cor_swatch(linha), linha);
    switch (linha) {
    case 2: case 3: case 4: case 6: case 11: case 12:
        colore_campos_exemplo();
        break;
    case 7: case 8: case 9: case 10:
        cores_alteradas = QStringLiteral("Sim");
        colore_grade_exemplo();
        break;
    case 13: case 14: {
        // The label colours reach the running program at once.
        ui::cursor_ocupado();
        // Works on a copy of the running theme and replaces just the two label colours, so colours
        // picked in other swatches do not reach the program here.
        ui::Theme tema = ui::tema();
        tema.cor_rotulo = cor_swatch(13);
        tema.cor_rotulo_link = cor_swatch(14);
        ui::setTema(tema);
        core::aplica_cores(this);
        colore_campos_exemplo();
        // Repaints each swatch from its stored number, so the panel shows the picked colours
        // whatever aplica_cores did to the labels' backgrounds.
        for (int i = 0; i < core::kNumCores; ++i) define_cor_swatch(i + 1, cor_swatch(i + 1));
        ui::cursor_livre();
        break;
    }
    default:
        break;
    }
}

void FRMpreferencia::colore_grade_exemplo() {
    // Starts from the grid's present look, so that settings not named here are kept.
    core::VisualGrade v = TDBGrid1->visual();
    v.corLinhaPar = ui::corVb(cor_swatch(8));
    v.corLinhaImpar = ui::corVb(cor_swatch(7));
    v.corFundoCabecalho = ui::corVb(cor_swatch(9));
    v.corAreaVazia = ui::corVb(cor_swatch(10));
    v.linhasAlternadas = true;
    TDBGrid1->setVisual(v);
}

void FRMpreferencia::colore_campos_exemplo() {
    const QColor borda = ui::corVb(cor_swatch(11)), botao_combo = ui::corVb(cor_swatch(12)),
                 texto = ui::corVb(cor_swatch(2)), fundo_foco = ui::corVb(cor_swatch(3)),
                 fonte_foco = ui::corVb(cor_swatch(4)), fundo = ui::corVb(cor_swatch(6));
    // txt_exemplo stands for the field with the focus and takes colours 3 and 4; the other two
    // stand for fields without it and take 2 and 6. All three borders share colour 11.
    txt_naoselecionado->setBorderColor(borda);
    txt_exemplo2->setButtonColor(botao_combo);
    txt_exemplo->setBorderColor(borda);
    txt_exemplo2->setBorderColor(borda);
    ui::defineCorTexto(txt_exemplo, fonte_foco);
    ui::defineCorFundo(txt_exemplo, fundo_foco);
    ui::defineCorFundo(txt_exemplo2, fundo);
    ui::defineCorFundo(txt_naoselecionado, fundo);
    ui::defineCorTexto(txt_exemplo2, texto);
    ui::defineCorTexto(txt_naoselecionado, texto);
}

// ================================================================= pictures

void FRMpreferencia::escolhe_figura(const char* arquivo) {
    // A file dialog may change the process's current folder, on which relative paths depend, so
    // volta() puts it back on every way out of this method.
    const QString pasta_anterior = QDir::currentPath();
    ui::aguarda(10);
    const QString nome = ui::dialogs().openFileName(QStringLiteral("Escolha um Diretório"), QString(),
                                                     QStringLiteral("Figuras *.jpg (*.jpg);;Figuras *.bmp (*.bmp)"));
    auto volta = [&] {
        ui::aguarda(10);
        QDir::setCurrent(pasta_anterior);
        ui::aguarda(10);
    };
    if (nome.isEmpty()) {   // cancelled: nothing changes
        volta();
        return;
    }
    if (!QFileInfo::exists(nome)) {
        ui::MsgBox(QStringLiteral("Figura não encontrada"), ui::vbOKOnly | ui::vbCritical,
                   QStringLiteral("Figura inválida"));
        volta();
        return;
    }
    QImageReader leitor(nome);
    if (!leitor.canRead()) {   // not a picture: the setting stays as it was
        volta();
        return;
    }
    const bool principal = qstrcmp(arquivo, core::kPapelPrincipal) == 0;
    try {
        // The path is stored before any window changes: if the write fails, the windows keep the
        // picture they had.
        core::grava_caminho_figura(core::arquivo_app(QString::fromLatin1(arquivo)), nome);
    } catch (const std::exception& e) {
        volta();
        relata_erro(e, QStringLiteral("escolhe_figura"));
        return;
    }
    // At once: the main window shows its new picture, and every window
    // opened from now on takes the new picture of the other windows.
    if (principal) papel_principal(nome);
    else papel_telas(nome);
    ui::aguarda(2);
    papel_alterado = QStringLiteral("Sim");
    volta();
}

void FRMpreferencia::remove_figura(const char* arquivo) {
    // An empty path is stored to mean no picture. A failed write returns before any window
    // changes.
    try {
        core::grava_caminho_figura(core::arquivo_app(QString::fromLatin1(arquivo)), QString());
    } catch (const std::exception& e) {
        relata_erro(e, QStringLiteral("remove_figura"));
        return;
    }
    if (qstrcmp(arquivo, core::kPapelPrincipal) == 0) papel_principal(QString());
    else papel_telas(QString());
    ui::aguarda(2);
    papel_alterado = QStringLiteral("Sim");
}

void FRMpreferencia::asFlatCommand1_Click() { escolhe_figura(core::kPapelPrincipal); }
void FRMpreferencia::asFlatCommand11_Click() { remove_figura(core::kPapelPrincipal); }
void FRMpreferencia::asImageCommand1_Click() { escolhe_figura(core::kPapelTelas); }
void FRMpreferencia::asImageCommand2_Click() { remove_figura(core::kPapelTelas); }

} // namespace orv::settings
