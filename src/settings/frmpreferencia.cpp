/*
 * Shows the stored preferences row in the window's boxes and saves it back in separate groups: the
 * entry defaults and colours on leaving, the general panel and the company data each from its own
 * button. Loading also fills a baseline (leitura, contadores_lidos) that the database saves
 * receive, so that changes made elsewhere since the read can be told from the user's own. The same
 * field-to-struct methods build both the baseline and the values to save. Errors from the database
 * steps go through relata_erro, which points at the boxes concerned when the failure is a conflict
 * between workstations. Some options live outside the row, in files and in the settings store, and
 * are written only after their group's database save has succeeded.
 */
#include "settings/frmpreferencia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/banco.h"
#include "core/campos_alterados.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/texto/formato.h"
#include "reference/regras/municipio.h"
#include "reference/regras/papeis_companhia.h"
#include "settings/config_nfe.h"
#include "settings/regras/pasta_nfe.h"

namespace orv::settings {

ORV_REGISTER_FORM(FRMpreferencia);

std::optional<qint64> inteiro_br(const QString& texto) {
    bool ok = false;
    const double v = texto::parseNumeroBr(texto, &ok);
    if (!ok || std::floor(v) != v || std::fabs(v) > 9.0e15) return std::nullopt;
    return static_cast<qint64>(v);
}

namespace {

QColor cor_qt(qint64 numero) { return ui::corVb(numero); }

// The main window's alert timer and fiscal-printer menu.
void aplica_no_principal(std::optional<bool> alerta, std::optional<bool> fiscal) {
    core::JanelaPrincipal* mdi = core::janela_principal();
    if (!mdi) return;
    // An empty optional means "leave this one as it is". The general save relies on that: it calls
    // once for the fiscal menu after the database save and once for the alert after its file is
    // written.
    if (alerta) mdi->define_alerta_mensagens(*alerta);
    if (fiscal) mdi->mostra_menu_fiscal(*fiscal);
}

} // namespace

// ============================================================ field events

bool FRMpreferencia::eventFilter(QObject* o, QEvent* e) {
    // A swatch or its caption: pick its colour.
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < core::kNumCores; ++i) {
            // The arrays count from 0 but swatch_Click and the other swatch methods count from 1,
            // hence i + 1. Returning true ends the event here, so the base filter does not handle
            // the same release.
            if (o == m_swatches[i] || o == m_legendas[i]) {
                swatch_Click(i + 1);
                return true;
            }
        }
    }
    return ui::Form::eventFilter(o, e);
}

// Leaving a field: its normal colours, then its own rule.
void FRMpreferencia::campo_LostFocus(QWidget* w) {
    // These two return early because their handlers make the campotext call themselves, with "Sim"
    // as its last argument; falling through would repeat the call below without it.
    if (w == txt_pis) return txt_pis_LostFocus();
    if (w == txt_cofins) return txt_cofins_LostFocus();
    if (w == txtabertura) txtabertura_LostFocus();   // corrected before its colours are restored
    core::campotext(w, {}, {});
    if (w == txtnproduto) txtnproduto_LostFocus();
    else if (w == txtnumeronota) txtnumeronota_LostFocus();
    else if (w == txtcategoriaR) txtcategoriaR_LostFocus();
    else if (w == txtcategoriaP) txtcategoriaP_LostFocus();
    else if (w == txtcidade) txtcidade_LostFocus();
    else if (w == txt_estado) txt_estado_LostFocus();
}

// Corrects without a message, unlike the invoice fields: a text numeroValido refuses becomes "1",
// and an accepted one is put back without its surrounding blanks.
void FRMpreferencia::txtabertura_LostFocus() {
    const QString t = txtabertura->text().trimmed();
    txtabertura->setText(texto::numeroValido(t) ? t : QStringLiteral("1"));
}

void FRMpreferencia::txtnproduto_LostFocus() {
    // This asks only whether the text is a number. That it is whole and not negative is tested
    // when the general panel is saved, through inteiro_br.
    if (!texto::numeroValido(txtnproduto->text())) {
        ui::MsgBox(QStringLiteral("O campo deve ser numerico"), ui::vbInformation, QStringLiteral("Orvaltado"));
        txtnproduto->setFocus();
        txtnproduto->setText(QStringLiteral("0"));
    }
}

void FRMpreferencia::txtnumeronota_LostFocus() {
    if (!texto::numeroValido(txtnumeronota->text())) {
        ui::MsgBox(QStringLiteral("O campo deve ser numerico"), ui::vbInformation, QStringLiteral("Orvaltado"));
        txtnumeronota->setFocus();
        txtnumeronota->setText(QStringLiteral("0"));
    }
}

void FRMpreferencia::txt_pis_LostFocus() { core::campotext(txt_pis, {}, QStringLiteral("Sim")); }
void FRMpreferencia::txt_cofins_LostFocus() { core::campotext(txt_cofins, {}, QStringLiteral("Sim")); }
void FRMpreferencia::txtcategoriaR_LostFocus() { recarrega_subcategorias(txtcategoriaR, txtsubcategoriaR); }
void FRMpreferencia::txtcategoriaP_LostFocus() { recarrega_subcategorias(txtcategoriaP, txtsubcategoriaP); }
// Leaving the city or the state runs the same lookup as the button. It does nothing until both
// boxes are filled, so the order in which the user types them does not matter.
void FRMpreferencia::txtcidade_LostFocus() { asFlatCommand13_Click(); }
void FRMpreferencia::txt_estado_LostFocus() { asFlatCommand13_Click(); }

void FRMpreferencia::recarrega_subcategorias(QComboBox* categoria, QComboBox* subcategoria) {
    ui::cursor_ocupado();
    // Kept because clear() and addItems() change the displayed text. It is put back at the end on
    // success and on failure alike, even if the new category's list does not hold it.
    const QString mostrado = subcategoria->currentText();
    try {
        // Read into a local before clear(), so that a failed query leaves the old items in the
        // box.
        const QStringList itens = settings::subcategorias_de(g().conexao, categoria->currentText());
        subcategoria->clear();
        subcategoria->addItems(itens);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        relata_erro(e, QStringLiteral("recarrega_subcategorias"));
    }
    subcategoria->setEditText(mostrado);
    ui::cursor_livre();
}

// ============================================================ load, activate, unload

void FRMpreferencia::Form_Load() {
    // Document counters, the fiscal switch and the NF-e monitor program are
    // the administrator's to set.
    if (!core::tem_permissao(QStringLiteral("ADMINISTRADOR"))) {
        Unload();
        return;
    }

    asFlatFrame15->hide();
    try {
        m_exemplo = new db::RecordsetModel(g().conexao, consulta_exemplo(), {}, this);
        TDBGrid1->setDataSource(m_exemplo);
        core::ColunaGrade id, nome, numero;
        id.campo = QStringLiteral("ID_EXEMPLO");
        id.oculta = true;
        nome.campo = QStringLiteral("EXEMPLO");
        nome.titulo = QStringLiteral("Nome");
        numero.campo = QStringLiteral("EXEMPLO2");
        numero.titulo = QStringLiteral("Número");
        TDBGrid1->aplicaColunas({nome, numero, id});
    } catch (const std::exception& e) {
        relata_erro(e, QStringLiteral("Form_Load"));
    }
    core::aplica_cores(this);
    papel_alterado = QStringLiteral("Nao");
    cmb_crt_emitente->addItems({QStringLiteral(" "), QStringLiteral("1 - Simples Nacional"),
                                QStringLiteral("2 - Simples Nacional Excesso de Sublimite de receita bruta"),
                                QStringLiteral("3 - Regime normal")});
    // The first item added to an empty combo box becomes its current one; blanking the text keeps
    // that from looking like a stored choice when there is no row to show.
    cmb_crt_emitente->setEditText(QString());
    // Must come before mostra_linha: filling the lists ends by blanking the texts of these combos,
    // which would wipe the stored values if they were already shown.
    preenche_listas();

    ui::defineCorFundo(this, cor_qt(ui::tema().cor_fundo_form));
    // Every swatch takes the theme once, here: the activation leaves colours
    // chosen and not yet saved alone.
    const core::Cores tema = ui::tema();
    for (int i = 0; i < core::kNumCores; ++i) define_cor_swatch(i + 1, tema[i]);

    mostra_linha();
    // The grid class gives the sample grid its saved layout and the look of
    // every list grid; the row colours then come from the swatches.
    m_classe_grade = new core::clsTDBGrid(this);
    m_classe_grade->SetGridName(TDBGrid1);
    m_classe_grade->setFormName(this);
    // The model can be missing when opening it failed above; the error was reported there and the
    // window still loads.
    if (m_exemplo) m_classe_grade->setDataControl(m_exemplo);
    colore_grade_exemplo();
    colore_campos_exemplo();
    ui::aguarda(2);
    ui::cursor_livre();
}

void FRMpreferencia::preenche_listas() {
    using L = settings::ListaPadrao;
    struct Lista {
        L lista;
        std::vector<QComboBox*> combos;
    };
    // Each list is read once and given to the combos that share it: the cash accounts and the
    // documents serve both the receivable and the payable side.
    const Lista listas[] = {
        {L::Caixas, {txtcaixaR, txtcaixaP}},
        {L::CategoriasPagar, {txtcategoriaP}},
        {L::CategoriasReceber, {txtcategoriaR}},
        {L::SubcategoriasReceber, {txtsubcategoriaR}},
        {L::SubcategoriasPagar, {txtsubcategoriaP}},
        {L::Documentos, {txtdocumentoR, txtdocumentoP}},
    };
    for (const auto& l : listas) {
        // The try sits inside the loop so that one list that fails is reported and the others
        // still load.
        try {
            const QStringList nomes = settings::lista_padrao(g().conexao, l.lista);
            for (QComboBox* c : l.combos) c->addItems(nomes);
        } catch (const std::exception& e) {
            relata_erro(e, QStringLiteral("Form_Load"));
        }
    }
    // The origins are companies: their codes beginning with what is typed,
    // a page at a time from the code's index, never the whole register; a
    // code typed that is not there is taken as typed.
    for (QComboBox* c : {txtorigemR, txtorigemP})
        core::lista_por_prefixo(qobject_cast<ui::FlatCombo*>(c), QStringLiteral("companhia"), QStringLiteral("Codigo"),
                                reference::condicao_origens(), false);
    for (QComboBox* c : {txtcaixaR, txtcaixaP, txtcategoriaR, txtcategoriaP, txtsubcategoriaR, txtsubcategoriaP,
                         txtorigemR, txtorigemP, txtdocumentoR, txtdocumentoP})
        c->setEditText(QString());
}

// Callers loop from 0 to kNumContadores - 1, cast the index to Contador and use the result without
// testing it. The enum must therefore number the counters from 0 without gaps, and a new counter
// needs its case here.
QLineEdit* FRMpreferencia::contador_campo(Contador c) const {
    switch (c) {
    case Contador::Venda: return txtvenda;
    case Contador::Compra: return txtcompra;
    case Contador::Orcamento: return txtorcamento;
    case Contador::Balcao: return txtbalcao;
    case Contador::Abertura: return txtabertura;
    case Contador::Nota: return txtnumeronota;
    }
    return nullptr;
}

// Shows the stored row: every group at load; after a save only the group
// saved, so that what was typed in another group and not saved stays.
void FRMpreferencia::mostra_linha() {
    try {
        // The snapshot first: a change made between the two reads shows as
        // another workstation's.
        std::optional<db::LinhaLida> linha = settings::le_linha_preferencias(g().conexao);
        // With no stored row the baseline is an empty LinhaLida, so nothing from an earlier read
        // remains in it.
        leitura.linha = linha ? std::move(*linha) : db::LinhaLida{};
        const settings::Preferencias p = settings::le_preferencias(g().conexao);
        if (p.id) {
            const std::pair<QComboBox*, QString> padroes[] = {
                {txtcaixaR, p.receber.caixa}, {txtcategoriaR, p.receber.categoria},
                {txtsubcategoriaR, p.receber.subcategoria}, {txtorigemR, p.receber.origem},
                {txtdocumentoR, p.receber.documento}, {txtcaixaP, p.pagar.caixa},
                {txtcategoriaP, p.pagar.categoria}, {txtsubcategoriaP, p.pagar.subcategoria},
                {txtorigemP, p.pagar.origem}, {txtdocumentoP, p.pagar.documento},
                {cmb_crt_emitente, p.crt_emitente}};
            for (const auto& [c, valor] : padroes) c->setEditText(valor);

            txtnproduto->setText(QString::number(p.n_produtos));
            // The counters as stored are kept apart from the boxes: the general save measures a
            // reduction against them and hands them to grava_gerais to detect numbers issued
            // meanwhile.
            contadores_lidos = p.contadores;
            for (int i = 0; i < settings::kNumContadores; ++i)
                contador_campo(static_cast<Contador>(i))->setText(QString::number(contadores_lidos[i]));
            txt_ocorrencia->setText(QString::number(p.ocorrencia));
            // The comparison ignores case, and a value other than "DETALHADO", an empty one
            // included, selects Option3, the button that gerais_dos_campos reads back as expresso.
            const bool detalhado = p.tipo_balcao.toUpper() == QLatin1String("DETALHADO");
            Option4->setChecked(detalhado);
            Option3->setChecked(!detalhado);
            txtrodape->setText(p.frase_bematech);
            ckbematech->setChecked(p.bematech);
            ckdesconto->setChecked(p.desconto);
            ckconta->setChecked(p.gerarconta);

            const settings::DadosEmpresa& d = p.empresa;
            const std::pair<QLineEdit*, QString> dados[] = {
                {txt_fone, d.fone}, {txt_cnfem, d.caminho_monitor}, {txt_razao, d.razao},
                {txt_fantasia, d.fantasia}, {txt_cnpj, d.cnpj}, {txt_inscricao_estadual, d.inscricao_estadual},
                {txt_endereco, d.endereco}, {txt_numero, d.numero}, {txt_complemento, d.complemento},
                {txt_bairro, d.bairro}, {txtcidade, d.cidade}, {txt_estado, d.estado}, {txt_cep, d.cep},
                {txt_codigo_ibge, d.codigo_uf}, {txt_numero_ibge, d.numero_municipio}, {txt_ambiente, d.ambiente}};
            for (const auto& [e, valor] : dados) e->setText(valor);
            const QString decimais = QStringLiteral("####0.00");
            ccredito->setText(texto::formata(d.credito_icms, decimais));
            txt_pis->setText(texto::formata(d.pis, decimais));
            txt_cofins->setText(texto::formata(d.cofins, decimais));
        } else {
            // Without a row the counters start from zero, so no count the save accepts can be
            // taken for a reduction.
            contadores_lidos.fill(0);
        }
        // The baseline is read back from the boxes rather than taken from the row, so that it goes
        // through the same formatting and parsing as the save. A rate stored as 1.234 is shown
        // with two decimals and enters the baseline as 1.23; left untouched, it gives 1.23 again
        // when saving and does not look edited.
        padroes_dos_campos(leitura.receber, leitura.pagar);
        leitura.gerais = gerais_dos_campos();
        leitura.empresa = empresa_dos_campos();
    } catch (const std::exception& e) {
        relata_erro(e, QStringLiteral("Form_Load"));
    }
    // The box shows the folder as stored, not the resolved one, and the folder used by default
    // appears only as placeholder text. Saving with the box empty therefore stores an empty value
    // instead of fixing today's default folder in the settings. These lines run even when reading
    // the row failed.
    txtpastanfe->setText(settings::pasta_nfe_gravada());
    txtpastanfe->setPlaceholderText(settings::resolve_pasta_nfe(g().caminho_dados));
    txtemailnfe->setText(settings::email_copia_nfe());
}

void FRMpreferencia::Form_Activate() {
    // Coming back from the ICMS register: the samples follow the swatches;
    // nothing typed and not saved is replaced.
    ui::aguarda(2);
    colore_grade_exemplo();
    colore_campos_exemplo();
}

void FRMpreferencia::Form_Unload() {
    if (cores_alteradas == QLatin1String("Sim")) {
        // New grid colours: every grid returns to its designed layout.
        ui::cursor_ocupado();
        QDir pasta(g().caminho_app);
        // Lists only the files directly in the program's folder, without going into subfolders.
        // The entries are bare names, so filePath() has to add the folder before each one is
        // removed.
        const QStringList grx = pasta.entryList({QStringLiteral("*.grx")}, QDir::Files);
        for (const QString& f : grx) QFile::remove(pasta.filePath(f));
        ui::cursor_livre();
    }
    if (papel_alterado == QLatin1String("Sim"))
        ui::MsgBox(QStringLiteral("Papel de parede atualizado com sucesso."), ui::vbOKOnly | ui::vbInformation,
                   g().titulo_sistema);
}

// ================================================================== errors

bool FRMpreferencia::relata_erro(const std::exception& e, const QString& origem) {
    // A conflict with another workstation is not treated as a failure of the program: the user
    // gets a notice built from the conflicting columns, with campo_da_coluna translating each
    // column into its box. Any other exception goes to the general error report under the name
    // given in origem. The result is false in both cases.
    if (const auto* k = dynamic_cast<const db::CamposAlterados*>(&e)) {
        core::avisa_campos_alterados(k->conflitos,
                                     core::CampoColuna([this](const QString& coluna) { return campo_da_coluna(coluna); }));
        return false;
    }
    core::reporta_erro(e, origem);
    return false;
}

void FRMpreferencia::padroes_dos_campos(settings::PadroesLancamento& r, settings::PadroesLancamento& p) const {
    // Filled by position: the values must follow the member order of PadroesLancamento. Swapping
    // two of them would still compile, as they are all strings, and would store a category as an
    // account, for example.
    r = {txtcaixaR->currentText(), txtcategoriaR->currentText(), txtsubcategoriaR->currentText(),
         txtorigemR->currentText(), txtdocumentoR->currentText()};
    p = {txtcaixaP->currentText(), txtcategoriaP->currentText(), txtsubcategoriaP->currentText(),
         txtorigemP->currentText(), txtdocumentoP->currentText()};
}

settings::Gerais FRMpreferencia::gerais_dos_campos() const {
    settings::Gerais gr;
    gr.crt_emitente = cmb_crt_emitente->currentText();
    // A text that is not a whole number counts as 0 here, without a message, because this method
    // also builds the baseline at load. Before saving, asFlatCommand8_Click replaces this value
    // and the counters with checked ones.
    gr.n_produtos = settings::inteiro_br(txtnproduto->text()).value_or(0);
    for (int i = 0; i < settings::kNumContadores; ++i)
        gr.contadores[i] = settings::inteiro_br(contador_campo(static_cast<Contador>(i))->text()).value_or(0);
    bool ok = false;
    const double oc = texto::parseNumeroBr(txt_ocorrencia->text(), &ok);
    // An occurrence that does not parse leaves the member at the value the struct starts with.
    if (ok) gr.ocorrencia = oc;
    gr.expresso = Option3->isChecked();
    gr.bematech = ckbematech->isChecked();
    gr.frase_bematech = txtrodape->text();
    gr.desconto = ckdesconto->isChecked();
    gr.gerarconta = ckconta->isChecked();
    return gr;
}

settings::DadosEmpresa FRMpreferencia::empresa_dos_campos() const {
    settings::DadosEmpresa d;
    d.razao = txt_razao->text();
    d.fantasia = txt_fantasia->text();
    d.cnpj = txt_cnpj->text();
    d.inscricao_estadual = txt_inscricao_estadual->text();
    d.endereco = txt_endereco->text();
    d.numero = txt_numero->text();
    d.complemento = txt_complemento->text();
    d.bairro = txt_bairro->text();
    d.cidade = txtcidade->text();
    d.estado = txt_estado->text();
    d.cep = txt_cep->text();
    d.fone = txt_fone->text();
    d.codigo_uf = txt_codigo_ibge->text();
    d.numero_municipio = txt_numero_ibge->text();
    d.ambiente = txt_ambiente->text();
    // The three rates are parsed without asking whether the parse succeeded; the data panel's save
    // checks their texts before it calls this method.
    d.pis = texto::parseNumeroBr(txt_pis->text());
    d.cofins = texto::parseNumeroBr(txt_cofins->text());
    d.credito_icms = texto::parseNumeroBr(ccredito->text());
    d.caminho_monitor = txt_cnfem->text();
    return d;
}

QWidget* FRMpreferencia::campo_da_coluna(const QString& coluna) const {
    // Links the row's column names to the boxes for the conflict notice. A column added to one of
    // the saves needs its entry here, or the notice gets no box for it. The counters are left out
    // on purpose of this table's job: grava_gerais returns their conflicts as a list that is
    // handled separately. TIPO_BALCAO is shown by two radio buttons, and Option3 stands for the
    // pair.
    const std::pair<const char*, QWidget*> campos[] = {
        {"CAIXAR", txtcaixaR}, {"CATEGORIAR", txtcategoriaR}, {"SUBCATEGORIAR", txtsubcategoriaR},
        {"ORIGEMR", txtorigemR}, {"DOCUMENTOR", txtdocumentoR}, {"CAIXAP", txtcaixaP},
        {"CATEGORIAP", txtcategoriaP}, {"SUBCATEGORIAP", txtsubcategoriaP}, {"ORIGEMP", txtorigemP},
        {"DOCUMENTOP", txtdocumentoP}, {"CRT_EMITENTE", cmb_crt_emitente}, {"N_PRODUTOS", txtnproduto},
        {"OCORRENCIA", txt_ocorrencia}, {"TIPO_BALCAO", Option3}, {"BEMATECh", ckbematech},
        {"frase_BEMATECh", txtrodape}, {"desconto", ckdesconto}, {"gerarconta", ckconta},
        {"NUMERO_MUNICIPIO", txt_numero_ibge}, {"CODIGO_UF", txt_codigo_ibge}, {"AMBIENTE", txt_ambiente},
        {"RAZAO", txt_razao}, {"FANTASIA", txt_fantasia}, {"CAMINHO_NOTA_FISCAL_ELETRONICA_MONITOR", txt_cnfem},
        {"INSCRICAO_ESTADUAL", txt_inscricao_estadual}, {"CNPJ", txt_cnpj}, {"FONE", txt_fone},
        {"ENDERECO", txt_endereco}, {"NUMERO", txt_numero}, {"COMPLEMENTO", txt_complemento},
        {"ESTADO", txt_estado}, {"CEP", txt_cep}, {"BAIRRO", txt_bairro}, {"PIS", txt_pis},
        {"COFINS", txt_cofins}, {"CIDADE", txtcidade}, {"credito_icms", ccredito}};
    // Compared without regard to case, since the table itself mixes upper and lower case
    // spellings.
    for (const auto& [nome, campo] : campos)
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return campo;
    return nullptr;
}

// ================================================================== "Sair"

void FRMpreferencia::asFlatCommand2_Click() {
    settings::PadroesLancamento r, p;
    padroes_dos_campos(r, p);
    // The steps run in a fixed order: defaults to the database, colours to their file, then the
    // running theme, then closing. A failure stops there and keeps the window open, so the theme
    // changes only once its file is written. If the colour file fails, the defaults are already
    // saved.
    try {
        settings::grava_padroes(g().conexao, r, p, leitura);
    } catch (const std::exception& e) {
        relata_erro(e, QStringLiteral("asFlatCommand2_Click"));
        return;
    }
    core::Cores cores;
    for (int i = 0; i < core::kNumCores; ++i) cores[i] = cor_swatch(i + 1);
    try {
        core::grava_cores(core::arquivo_app(QString::fromLatin1(core::kArquivoCores)), cores);
    } catch (const std::exception& e) {
        relata_erro(e, QStringLiteral("asFlatCommand2_Click"));
        return;
    }
    ui::setTema(cores);
    Unload();
}

// ============================================================ general panel

void FRMpreferencia::asFlatCommand9_Click() {
    try {
        const auto comm = core::le_comm(core::arquivo_app(QString::fromLatin1(core::kArquivoComm)));
        TXTCOMM->setText(comm ? *comm : QString());
    } catch (const std::exception&) {
        // A failure to read this file still opens the panel, but ends the method before the alert
        // and follow-up files are read.
        mostra_panel(asFlatFrame3);
        return;
    }
    mostra_panel(asFlatFrame3);

    try {
        const bool alerta = core::le_alerta_mensagens(core::arquivo_app(QString::fromLatin1(core::kArquivoAlerta)));
        // The session keeps this option as the text "Sim" or "Não", not as a bool, so both places
        // that set it here must use the same two spellings.
        g().alerta_mensagens = alerta ? QStringLiteral("Sim") : QStringLiteral("Não");
        Check1->setChecked(alerta);

        const core::FollowUp f = core::le_followup(core::arquivo_app(QString::fromLatin1(core::kArquivoFollowUp)));
        if (!f.existe) return;   // a missing file leaves the fields as they were
        if (f.dias) txtdias->setText(f.texto_dias);
        Check3->setChecked(false);
        Check4->setChecked(f.iniciar);
    } catch (const std::exception&) {
        // An unreadable file leaves the fields not yet reached as they were.
    }
}

void FRMpreferencia::asFlatCommand8_Click() {
    // The form's values as read for the comparison; the whole numbers are
    // checked here, each with its own message.
    settings::Gerais gr = gerais_dos_campos();

    // Whole numbers only in the counters and the invoice line count.
    auto inteiro = [this](QLineEdit* campo, const QString& rotulo) -> std::optional<qint64> {
        // Refuses both what inteiro_br cannot give and negative numbers: "abc" and "-1" stop the
        // save, while "0" passes. The focus goes to the box at fault and the empty result makes
        // the caller return before anything is written.
        const auto v = settings::inteiro_br(campo->text());
        if (!v || *v < 0) {
            ui::MsgBox(QStringLiteral("O campo %1 deve ser um número inteiro!").arg(rotulo),
                       ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
            campo->setFocus();
            return std::nullopt;
        }
        return v;
    };
    const auto np = inteiro(txtnproduto, QStringLiteral("Númeo de itens para produtos NF"));
    if (!np) return;
    gr.n_produtos = *np;
    for (int i = 0; i < settings::kNumContadores; ++i) {
        const auto ct = static_cast<Contador>(i);
        const auto v = inteiro(contador_campo(ct), settings::rotulo(ct));
        if (!v) return;
        gr.contadores[i] = *v;
    }

    // Lowering a counter hands out numbers again: only when the user says so.
    for (int i = 0; i < settings::kNumContadores; ++i) {
        // Compared with the number read, not with a fresh one: with 120 read, typing 100 asks for
        // confirmation, while 120 or 130 goes straight on. The question comes up once for each
        // lowered counter.
        if (gr.contadores[i] >= contadores_lidos[i]) continue;
        const auto ct = static_cast<Contador>(i);
        const int r = ui::MsgBox(
            QStringLiteral("O número de %1 será reduzido de %2 para %3; números já emitidos poderão se repetir.\n"
                           "Deseja continuar?")
                .arg(settings::rotulo(ct))
                .arg(contadores_lidos[i])
                .arg(gr.contadores[i]),
            ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, g().titulo_sistema);
        // Anything but "Sim" cancels the whole save, not just this counter, and "Não" is the
        // default button, so a stray Enter does not lower a number.
        if (r != ui::vbYes) {
            contador_campo(ct)->setFocus();
            return;
        }
    }

    std::vector<settings::ConflitoContador> conflitos;
    try {
        // Two kinds of refusal come back from here: counters changed elsewhere are returned as a
        // list, while other failures, conflicts in the remaining columns among them, arrive as
        // exceptions and are shown by relata_erro.
        conflitos = settings::grava_gerais(g().conexao, gr, contadores_lidos, leitura);
    } catch (const std::exception& e) {
        relata_erro(e, QStringLiteral("asFlatCommand8_Click"));
        return;
    }
    if (!conflitos.empty()) {
        // Another workstation issued numbers meanwhile: nothing was saved; the
        // stored values are shown so that the user can decide again.
        QStringList linhas;
        for (const auto& c : conflitos) {
            linhas << QStringLiteral("%1: %2 quando a janela foi aberta, agora %3")
                          .arg(settings::rotulo(c.contador))
                          .arg(c.lido)
                          .arg(c.atual);
            // The baseline moves along with the box. If 120 was read and the stored number is now
            // 125, both become 125; saving again without editing is then neither a conflict over
            // the old 120 nor a reduction. What the user had typed in that box is replaced, and
            // counters without a conflict keep their typed text.
            contadores_lidos[static_cast<int>(c.contador)] = c.atual;
            contador_campo(c.contador)->setText(QString::number(c.atual));
        }
        ui::MsgBox(QStringLiteral("Outra estação alterou os números abaixo depois que esta janela os leu; "
                                  "nada foi gravado.\n\n%1\n\nOs valores atuais estão na tela: confira e "
                                  "grave novamente.")
                       .arg(linhas.join(QLatin1Char('\n'))),
                   ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        return;
    }
    // The numbers just saved become the new baseline, so that a second save from the same window
    // is measured against them and not against those read at load.
    contadores_lidos = gr.contadores;
    aplica_no_principal(std::nullopt, gr.bematech);
    fecha_panel();

    // By now the row is saved and the panel closed. The three files are written one after the
    // other, so a failure is reported and skips those that follow, but does not undo the database
    // save. The session and the main window take the alert option only after its file has been
    // written.
    try {
        core::grava_comm(core::arquivo_app(QString::fromLatin1(core::kArquivoComm)), TXTCOMM->text());
        ui::aguarda(2);
        const bool alerta = Check1->isChecked();
        core::grava_alerta_mensagens(core::arquivo_app(QString::fromLatin1(core::kArquivoAlerta)), alerta);
        g().alerta_mensagens = alerta ? QStringLiteral("Sim") : QStringLiteral("Não");
        aplica_no_principal(alerta, std::nullopt);
        core::grava_followup(core::arquivo_app(QString::fromLatin1(core::kArquivoFollowUp)), txtdias->text(),
                             Check4->isChecked());
    } catch (const std::exception& e) {
        relata_erro(e, QStringLiteral("asFlatCommand8_Click"));
    }
    ui::aguarda(2);
}

// =============================================================== data panel

void FRMpreferencia::asImageCommand4_Click() {
    mostra_panel(asFlatFrame15);
    txt_razao->setFocus();
}

void FRMpreferencia::asImageCommand3_Click() {
    // The ICMS credit is corrected silently to "0,00", whereas an invalid PIS or COFINS stops the
    // save with a message and the focus on its box.
    if (!texto::numeroValido(ccredito->text())) ccredito->setText(QStringLiteral("0,00"));
    for (QLineEdit* e : {txt_pis, txt_cofins}) {
        if (!texto::numeroValido(e->text())) {
            ui::MsgBox(QStringLiteral("O campo deve ser numérico"), ui::vbInformation, QStringLiteral("Orvaltado"));
            e->setFocus();
            return;
        }
    }
    const settings::DadosEmpresa d = empresa_dos_campos();
    try {
        // The database goes first because it can refuse the save: an exception then skips the two
        // settings below and leaves the panel open with what was typed.
        settings::grava_dados_empresa(g().conexao, d, leitura);
        settings::grava_pasta_nfe(txtpastanfe->text());
        settings::grava_email_copia_nfe(txtemailnfe->text());
    } catch (const std::exception& e) {
        relata_erro(e, QStringLiteral("asImageCommand3_Click"));
        return;
    }
    fecha_panel();
}

void FRMpreferencia::asFlatCommand13_Click() {
    if (txtcidade->text().trimmed().isEmpty() || txt_estado->text().trimmed().isEmpty()) return;
    ui::cursor_ocupado();
    try {
        // A city that is not found leaves both code boxes as they are, so codes typed by hand
        // survive the lookup.
        if (auto cod = reference::busca_codigos_ibge(g().caminho_dados, txtcidade->text(), txt_estado->text())) {
            txt_numero_ibge->setText(cod->numero_municipio);
            txt_codigo_ibge->setText(cod->codigo_uf);
        }
    } catch (const std::exception& e) {
        // The normal cursor comes back before the error is shown, so that the user does not answer
        // the message under a busy cursor.
        ui::cursor_livre();
        relata_erro(e, QStringLiteral("asFlatCommand13_Click"));
        return;
    }
    ui::cursor_livre();
}

void FRMpreferencia::asFlatCommand10_Click() {
    ui::Forms::show(QStringLiteral("Frm_Cad_icms"), true);
}

void FRMpreferencia::cmdmonitor_Click() {
    const QString atual = txt_cnfem->text();
    // The dialog opens in the folder of the program already chosen; an empty box gives it no
    // starting folder.
    const QString pasta = atual.isEmpty() ? QString() : QFileInfo(atual).absolutePath();
    const QString escolhido =
        ui::dialogs().openFileName(QStringLiteral("Nota Fiscal Eletrônica Monitor"), pasta, QString());
    // A file dialog can change the process's working directory. It is set to the data folder
    // before the test for a cancelled choice, so this holds whether or not a file was picked.
    QDir::setCurrent(g().caminho_dados);
    if (escolhido.isEmpty()) return;
    if (!settings::monitor_valido(escolhido)) {
        ui::MsgBox(QStringLiteral("O arquivo escolhido não existe ou não é um programa executável."),
                   ui::vbOKOnly | ui::vbCritical, g().titulo_sistema);
        return;
    }
    // Only the box changes here; the path reaches the database when the data panel is saved.
    txt_cnfem->setText(QFileInfo(escolhido).absoluteFilePath());
}

void FRMpreferencia::cmdpastanfe_Click() {
    // Resolved from the text in the box, not from the stored setting, so the dialog starts from a
    // folder typed but not yet saved.
    const QString atual = settings::resolve_pasta_nfe(g().caminho_dados, txtpastanfe->text());
    const QString escolhida = ui::dialogs().existingDirectory(QStringLiteral("Pasta dos arquivos NF-e"), atual);
    // Cancelling returns an empty string, which must not overwrite the folder in the box.
    if (!escolhida.isEmpty()) txtpastanfe->setText(QFileInfo(escolhida).absoluteFilePath());
}

} // namespace orv::settings
