/*
 * Shows the invoices of the SUPERVISOR_NOTA work table in an editable grid and narrows them
 * through a filter panel. Form_Load binds the unfiltered list to the grid; opening the panel fills
 * its combo boxes, and applying it turns the fields into SQL conditions with bound values and
 * gives the same model a new query. The conditions depend on the order and spelling of the combo
 * items, so the code that fills the lists and the code that reads them must change together. A
 * separate export panel lets the user choose a file and saves that choice in the program's folder.
 */
#include "notas/frm_nfe_orvaltado.h"

#include <algorithm>

#include <QHeaderView>
#include <QScrollBar>

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/banco.h"
#include "core/erros.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "fiscal/opacidade.h"
#include "notas/regras/linhas_nota.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/arquivotexto.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"

namespace orv::fiscal {

namespace nfe {

// Puts a blank item before the given ones, so the first of them lands at index 1, and leaves
// nothing selected. Clearing first keeps a second call from doubling the items.
void enche(QComboBox* c, const QStringList& itens) {
    c->clear();
    c->addItem(QString());
    c->addItems(itens);
    c->setCurrentIndex(-1);
}

// The trailing space matters: the filter appends its "where" straight to this text.
const QString kListaNotas = QStringLiteral("Select SUPERVISOR_NOTA.* from SUPERVISOR_NOTA ");

// Keeps only the digits, so "123.456-7" gives "1234567" and a text without digits gives an empty
// string, which the callers take as a field left blank.
QString digitos_filtro(const QString& t) {
    QString r;
    for (QChar ch : t)
        if (ch.isDigit()) r += ch;
    return r;
}

// A column's text with the punctuation of CNPJ and CPF numbers left out.
QString coluna_digitos(const char* coluna) {
    // A NULL column becomes an empty text first, then each pass wraps the expression in one more
    // REPLACE, innermost for the dot. The column name goes into the SQL as it stands, so it must
    // be a constant of the code and not something typed.
    QString s = QStringLiteral("COALESCE(%1, '')").arg(QLatin1String(coluna));
    for (const char* marca : {".", "/", "-", " ", ","}) s = QStringLiteral("REPLACE(%1, '%2', '')").arg(s, QLatin1String(marca));
    return s;
}

} // namespace nfe

frm_nfe_orvaltado::frm_nfe_orvaltado() : ui::Form(QStringLiteral("frm_nfe_orvaltado")) {
    setCaption(QStringLiteral("Nota Fiscal Eletronica - Orvalta"));
    setupUi(this);
    for (const char* t : {"Notas Fiscais", "Notas Fiscais Canceladas", "Notas Fiscais Inutilizadas",
                          "Relatórios de Crítica"})
        asFlatTabStrip1->addTab(QString::fromUtf8(t));
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));

    // The filter fields and the export text box: focus colours on entry,
    // Enter moves on, leaving restores the colours (a date box checks its
    // own date).
    for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox1, MaskEdBox2, cmb_tipo_nfe_f, cmb_situacao_f,
                                                      txt_serie_f, txt_numero1_f, txt_numero2_f, txt_cnpj_cpf_f,
                                                      cmb_estado_dest_f, txt_chave_f, txtArquivo}) {
        auto* ev = ui::Eventos::de(w);
        connect(ev, &ui::Eventos::GotFocus, this, [w] { core::campotext(w, QStringLiteral("Sim"), {}); });
        connect(ev, &ui::Eventos::LostFocus, this, [w] { core::campotext(w, {}, {}); });
        connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
            if (k != 13) return;
            // Zeroing the key through the reference marks it as consumed, so Enter does nothing
            // more than move on.
            k = 0;
            ui::envia_tab(this);
        });
    }
    core::liga_legenda_data(lblEmissao, MaskEdBox1);
    core::liga_legenda_data(lblAte, MaskEdBox2);

    connect(cmdSair, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdFiltrar, &QPushButton::clicked, this, [this] { Filtrar_Click(); });
    // Closing the panel only hides it; the list keeps the filter last applied.
    connect(cmdVoltar, &QPushButton::clicked, this, [this] { asFlatFrame2->hide(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { Limpar_Click(); });
    connect(cmdFiltrarPainel, &QPushButton::clicked, this, [this] { FiltrarPainel_Click(); });
    connect(cmdExportar, &QPushButton::clicked, this, [this] { asFlatFrame5->show(); });
    connect(cmdFecharExportacao, &QPushButton::clicked, this, [this] { asFlatFrame5->hide(); });
    connect(cmdLocalizar, &QPushButton::clicked, this, [this] { Localizar_Click(); });
    connect(cmdEnviarEmail, &QPushButton::clicked, this, [] {
        ui::MsgBox(QStringLiteral("Essa operação irá enviar a nota fiscal selecionada via email.\nContinuar o envio?"),
                   ui::vbYesNo | ui::vbQuestion);
    });
    connect(cmdCancelarNfe, &QPushButton::clicked, this, [] {
        ui::MsgBox(QStringLiteral("Essa operação irá cancelar a nota fiscal selecionada.\n"
                                  "Continuar o cancelamento da nota?"),
                   ui::vbYesNo | ui::vbQuestion);
    });
}

void frm_nfe_orvaltado::Form_Load() {
    define_opacidade(opacidade, this);
    asFlatFrame7->hide();
    asFlatFrame5->hide();
    // The model needs its connection before the query below can run.
    Adodc->setConnection(g().conexao);
    try {
        Adodc->setRecordSource(nfe::kListaNotas);
    } catch (const std::exception& e) {
        // A missing work table (no invoice built yet) leaves the list empty.
        core::FormaErro forma = core::FormaErro::exclamacao();
        forma.titulo = caption();
        core::reporta_erro(e, forma);
    }
    TDBGrid1->setDataSource(Adodc);
    Adodc->concedeEscrita(notas::edicao_linhas_nota_em_grade(QStringLiteral("SUPERVISOR")));
    TDBGrid1->setAllowUpdate(true);
    // The list keeps its header and three rows in view when the filter
    // panel opens under it (the header's height is known once it has columns).
    const int cabecalho = std::max(TDBGrid1->horizontalHeader()->sizeHint().height(),
                                   TDBGrid1->fontMetrics().height() + 8);
    // With a 24-pixel header, 30-pixel rows, a 16-pixel scroll bar and a 1-pixel frame this gives
    // 24 + 90 + 16 + 2 = 132 pixels.
    TDBGrid1->setMinimumHeight(cabecalho + 3 * TDBGrid1->verticalHeader()->defaultSectionSize() +
                               TDBGrid1->horizontalScrollBar()->sizeHint().height() + 2 * TDBGrid1->frameWidth());
    asFlatFrame2->hide();
}

// The combo boxes are refilled at every opening, which drops their earlier choice, while dates,
// numbers and other typed texts stay.
void frm_nfe_orvaltado::Filtrar_Click() {
    asFlatFrame2->show();
    asFlatFrame2->setFocus();
    nfe::enche(cmb_tipo_nfe_f, {QStringLiteral("Todos"), QStringLiteral("Normal"), QStringLiteral("Contingência"),
                                QStringLiteral("Contingência com SCAN"), QStringLiteral("Contingência via DPEC"),
                                QStringLiteral("Contingência FS-DA")});
    // These items are compared by text, so "Todas" and "Em Digitação" must keep the spelling the
    // filter tests for.
    nfe::enche(cmb_situacao_f,
               {QStringLiteral("Todas"), QStringLiteral("Assinada"), QStringLiteral("Autorizada"),
                QStringLiteral("Cancelada"), QStringLiteral("Validada"), QStringLiteral("Denegada"),
                QStringLiteral("Em Digitação"), QStringLiteral("Em Processamento na Sefaz"),
                QStringLiteral("Rejeitada"), QStringLiteral("Transmitida com Pendência")});
    nfe::enche(cmb_estado_dest_f,
               QStringLiteral("AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RR RO RJ RN RS SC SP SE TO")
                   .split(u' '));
}

// Conditions and parameters grow side by side: each question mark needs its value added in the
// same order, or later values would bind to the wrong column. The conditions are joined with AND,
// so every field filled in narrows the list further.
void frm_nfe_orvaltado::FiltrarPainel_Click() {
    QStringList conds;
    db::Params params;
    // Emission dates: each bound typed applies.
    const std::pair<ui::MaskEdBox*, const char*> datas[] = {{MaskEdBox1, "DATAEMISSAO >= ?"},
                                                            {MaskEdBox2, "DATAEMISSAO <= ?"}};
    for (const auto& [caixa, cond] : datas) {
        // The test is on digits, not on empty text, because a masked box may still hold its
        // separators when no date was typed.
        if (nfe::digitos_filtro(caixa->text()).isEmpty()) continue;
        const QDate d = texto::le_data(caixa->text());
        // A bad date leaves before the query is replaced, so the list stays as it was.
        if (!d.isValid()) {
            ui::MsgBox(QStringLiteral("Verifique se alguma data não é válida!"), ui::vbExclamation,
                       g().titulo_sistema);
            return;
        }
        conds << QString::fromLatin1(cond);
        params << d;
    }
    // The kind of emission, as the NF-e codes it (FORMA_EMISSAO): items 2 to 6
    // of the list are codes 1 to 5; empty and "Todos" take every kind.
    if (cmb_tipo_nfe_f->currentIndex() >= 2) {
        // "Contingência via DPEC" sits at index 5 and gives code "4".
        conds << QStringLiteral("FORMA_EMISSAO = ?");
        params << QString::number(cmb_tipo_nfe_f->currentIndex() - 1);
    }
    // The invoices of the work table are still being typed: "Em Digitação"
    // (as empty and "Todas") takes them all, a state they have not reached
    // none.
    const QString situacao = cmb_situacao_f->currentText();
    // A condition that is never true keeps the SQL valid and gives an empty list, whatever the
    // other fields add.
    if (!situacao.isEmpty() && situacao != QStringLiteral("Todas") && situacao != QStringLiteral("Em Digitação"))
        conds << QStringLiteral("1 = 0");
    // Invoice numbers: a range, or the first alone for equality.
    const QString de = txt_numero1_f->text().trimmed(), ate = txt_numero2_f->text().trimmed();
    // BETWEEN includes both ends: 10 and 20 take invoices 10 to 20. The second number is read only
    // when the first is given.
    if (!de.isEmpty()) {
        conds << (ate.isEmpty() ? QStringLiteral("NOTA = ?") : QStringLiteral("NOTA BETWEEN ? AND ?"));
        params << texto::parseNumeroBr(de);
        if (!ate.isEmpty()) params << texto::parseNumeroBr(ate);
    }
    // The recipient's CNPJ or CPF, punctuation ignored on both sides.
    if (const QString doc = nfe::digitos_filtro(txt_cnpj_cpf_f->text()); !doc.isEmpty()) {
        // The comparison is for equality on text, so the whole number is needed and its leading
        // zeros count.
        conds << nfe::coluna_digitos("CNPJ") + QStringLiteral(" = ?");
        params << doc;
    }
    if (const QString uf = cmb_estado_dest_f->currentText().trimmed(); !uf.isEmpty()) {
        conds << QStringLiteral("ESTADO = ?");
        params << uf;
    }
    // The access key: its issuer's CNPJ (places 7 to 20), number (26 to 34)
    // and emission kind (35); a text that is no 44-digit key admits nothing.
    if (const QString chave = txt_chave_f->text().trimmed(); !chave.isEmpty()) {
        // Dropping the other characters first lets a key typed in spaced groups pass the length
        // test.
        const QString k = nfe::digitos_filtro(chave);
        if (k.size() != 44) {
            conds << QStringLiteral("1 = 0");
        } else {
            conds << nfe::coluna_digitos("CNPJ_EMITENTE") + QStringLiteral(" = ?") << QStringLiteral("NOTA = ?")
                  << QStringLiteral("FORMA_EMISSAO = ?");
            // Positions count from 0 here, so place 7 is index 6. The number goes through a double
            // to lose its leading zeros: "000001234" is compared as 1234. The three values follow
            // the order of the three conditions above.
            params << k.mid(6, 14) << k.mid(25, 9).toDouble() << k.mid(34, 1);
        }
    }
    // With no condition the plain list is queried, which is how a cleared panel brings every
    // invoice back.
    QString sql = nfe::kListaNotas;
    if (!conds.isEmpty()) sql += QStringLiteral("where ") + conds.join(QStringLiteral(" AND "));
    try {
        Adodc->setRecordSource(sql, params);
    } catch (const std::exception& e) {
        core::reporta_erro(e);
    }
}

// Only empties the fields; the list changes when the filter is next applied. Index -1 leaves a
// combo box without text, which the filter reads as no condition.
void frm_nfe_orvaltado::Limpar_Click() {
    MaskEdBox1->setText({});
    MaskEdBox2->setText({});
    cmb_tipo_nfe_f->setCurrentIndex(-1);
    cmb_situacao_f->setCurrentIndex(-1);
    txt_serie_f->clear();
    txt_numero1_f->clear();
    txt_numero2_f->clear();
    txt_cnpj_cpf_f->clear();
    cmb_estado_dest_f->setCurrentIndex(-1);
    txt_chave_f->clear();
}

QString frm_nfe_orvaltado::arquivo_exportacao() {
    return QDir(core::pasta_programa()).filePath(QStringLiteral("cmd_arq_esport.vlx"));
}

void frm_nfe_orvaltado::Localizar_Click() {
    const QString filtro = optXml->isChecked() ? QStringLiteral(" Figuras *.txt") : QStringLiteral(" Text *.txt");
    const QString escolhido = ui::dialogs().saveFileName(QStringLiteral("Escolha um Diretório"), {}, filtro);
    // A cancelled dialog gives an empty name, and both the box and the saved choice stay as they
    // were.
    if (escolhido.isEmpty()) return;
    // The box is filled before the choice is written to disk, so the user keeps it on screen even
    // when saving fails.
    txtArquivo->setText(escolhido);
    if (!texto::grava_linhas(arquivo_exportacao(), {escolhido}))
        ui::MsgBox(QStringLiteral("Não foi possível gravar ") + arquivo_exportacao(), ui::vbExclamation, caption());
}

ORV_REGISTER_FORM(frm_nfe_orvaltado);

} // namespace orv::fiscal
