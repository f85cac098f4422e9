// The company register's data frame: the fields shown from a company and
// read back into one, the person type with its captions and document mask,
// and the look-ups that run when a field is left (document check, postal
// code, municipality code, dates). The window's list and toolbar flow are in
// frm_cad_companhias.cpp.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include "core/regras/documentos.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/erros.h"
#include "core/procedimentos.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/campos_companhia.h"
#include "registers/frm_cad_companhias.h"
#include "registers/links_contato.h"
#include "reference/regras/municipio.h"

namespace orv::registers {

namespace {

// Two decimals and no thousands grouping, used for txtiva and ticmsst; TxtLimite has its own
// grouped pattern in mostra_companhia.
QString valor_companhia(double v) { return texto::formata(v, QStringLiteral("#####0.00")); }

} // namespace

// ---------------------------------------------------------------- data frame

void Frm_Cad_Companhias::limpa_companhia() {
    TXTCODIGO->clear();
    TXTNOME->clear();
    // The number is emptied while the previous person type's mask is still in place; opcao_pessoa
    // sets the new mask further down.
    esvazia_mascara(txtcnpj);
    for (QWidget* w : std::initializer_list<QWidget*>{txt_ddi, txt_pais, txtie, TxtIm, CmbRegiao, cmbsegmento})
        ui::defineTexto(w, QString());
    TxtObs->clear();
    ChkCliente->setChecked(false);
    ChkFornecedor->setChecked(false);
    ChkOrigem->setChecked(false);
    // The option has to be set before the call below, because opcao_pessoa takes the person type
    // from OptFisica and not from its argument.
    OptFisica->setChecked(true);
    opcao_pessoa(false);
    // A default-constructed address goes through the same routine that shows a real one, so a
    // field added to mostra_bloco is cleared here as well.
    for (BlocoEndereco& b : blocos) mostra_bloco(b, EnderecoCompanhia{});
    txt_cod_mun->clear();
    MskCompra->setText(QString());
    // A zero and not an empty text, since le_campos parses this field as a number.
    TxtLimite->setText(QStringLiteral("0"));
}

// "Incluir" starts from an empty company: the fields the clear routine
// keeps for the next company typed are emptied too.
void Frm_Cad_Companhias::limpa_tudo() {
    limpa_companhia();
    cmbvendedor->setText(QString());
    txtsuframa->clear();
    MaskEdBox1->setText(QString());
    chqsubst->setChecked(false);
    // Written with a decimal comma, the form in which le_campos reads the amounts back through
    // parseNumeroBr.
    txtiva->setText(QStringLiteral("0,00"));
    ticmsst->setText(QStringLiteral("0,00"));
    tbacen->clear();
}

// Every field of the block is overwritten, also by empty texts, so nothing of the company shown
// before stays in it.
void Frm_Cad_Companhias::mostra_bloco(BlocoEndereco& b, const EnderecoCompanhia& e) {
    b.cep->setText(e.cep);
    b.endereco->setText(e.endereco);
    b.numero->setText(e.numero);
    b.bairro->setText(e.bairro);
    b.cidade->setText(e.cidade);
    b.estado->setText(e.estado);
    b.contato->setText(e.contato);
    b.cargo->setText(e.cargo);
    b.ddd->setText(e.ddd);
    b.fone1->setText(e.fone1);
    b.fone2->setText(e.fone2);
    b.fax->setText(e.fax);
    b.email->setText(e.email);
    b.site->setText(e.site);
    b.skype->setText(e.skype);
}

// The company is read from the database into a local before the first field is touched. With no
// current row, a database error or a row that is not found, the form therefore keeps what it
// showed and is never left half filled.
void Frm_Cad_Companhias::mostra_companhia() {
    const std::optional<qint64> cod = id_atual();
    if (!cod) return;
    std::optional<Companhia> d;
    try {
        d = le_companhia(g().conexao, *cod);
    } catch (const db::Error&) {
        return;
    }
    if (!d) return;
    TXTCODIGO->setText(d->codigo);
    // Option, mask, then number: the text must go into the mask of its own type, as a CPF has 11
    // positions and a CNPJ 14.
    if (d->pessoa == QLatin1String("1")) {
        OptFisica->setChecked(true);
        opcao_pessoa(false);
        txtcnpj->setText(d->cpf);
        txtie->setText(d->rg);
    } else {
        // Any value other than "1" is shown as a legal entity. opcao_pessoa looks at OptFisica
        // alone, so this relies on the two radio buttons excluding each other.
        OptJuridica->setChecked(true);
        opcao_pessoa(true);
        if (d->pessoa == QLatin1String("2")) {
            txtcnpj->setText(d->cnpj);
            txtie->setText(d->ie);
            TxtIm->setText(d->im);
        }
    }
    TXTNOME->setText(d->razao);
    ChkCliente->setChecked(d->cliente);
    ChkFornecedor->setChecked(d->fornecedor);
    ChkOrigem->setChecked(d->origem);
    cmbvendedor->setText(d->vendedor);
    cmbsegmento->setText(d->segmento);
    CmbRegiao->setText(d->regiao);
    txtsuframa->setText(d->suframa);
    // The flag is kept as text and compared exactly: "Sim" ticks the box, anything else, empty
    // included, clears it. le_campos writes back "Sim" or "Não".
    chqsubst->setChecked(d->substituicao == QLatin1String("Sim"));
    txtiva->setText(valor_companhia(d->iva));
    ticmsst->setText(valor_companhia(d->icmsst));
    TxtObs->setText(d->obs);
    for (int k = 0; k < 3; ++k)
        mostra_bloco(blocos[k], k == Principal ? d->principal : k == Entrega ? d->entrega : d->cobranca);
    txt_cod_mun->setText(d->ibge);
    txt_ddi->setText(d->ddi);
    txt_pais->setText(d->pais);
    tbacen->setText(d->bacen);
    // A missing date becomes an empty box, which le_campos skips, so it is not turned into a date
    // on the way back.
    MskCompra->setText(d->data_compra ? texto::formata_data(*d->data_compra) : QString());
    MaskEdBox1->setText(d->data_cadastro ? texto::formata_data(*d->data_cadastro) : QString());
    TxtLimite->setText(texto::formata(d->limite, QStringLiteral("#,##0.00")));
}

// The fields as a row; false (after the error report) when an amount or a
// date cannot be read.
bool Frm_Cad_Companhias::le_campos(Companhia& d, int& passo) {
    // The members of d are filled one after another, so after a false return d is only partly
    // filled and must not be used.
    d.codigo = TXTCODIGO->text();
    d.razao = TXTNOME->text();
    d.cliente = ChkCliente->isChecked();
    d.fornecedor = ChkFornecedor->isChecked();
    d.origem = ChkOrigem->isChecked();
    // The same two boxes hold CPF and RG or CNPJ and IE, so the person type is passed along to
    // tell which pair was typed.
    le_documentos(d, OptFisica->isChecked(), txtcnpj->Text(), txtie->text(), TxtIm->text());
    d.vendedor = cmbvendedor->text();
    d.segmento = cmbsegmento->text();
    d.regiao = CmbRegiao->text();
    d.suframa = txtsuframa->text();
    d.substituicao = chqsubst->isChecked() ? QStringLiteral("Sim") : QStringLiteral("Não");
    d.obs = TxtObs->text();
    d.principal = le_endereco(blocos[Principal]);
    d.entrega = le_endereco(blocos[Entrega]);
    d.cobranca = le_endereco(blocos[Cobranca]);
    d.ibge = txt_cod_mun->text();
    d.ddi = txt_ddi->text();
    d.pais = txt_pais->text();
    d.bacen = tbacen->text();

    // The order of this table and of the dates table fixes the step reported with an error. If
    // passo comes in as 10, TxtLimite is step 11, txtiva 12, ticmsst 13, MskCompra 14 and
    // MaskEdBox1 15; the caller goes on from the value left in passo.
    const std::pair<QLineEdit*, double*> valores[] = {{TxtLimite, &d.limite}, {txtiva, &d.iva}, {ticmsst, &d.icmsst}};
    for (const auto& [campo, valor] : valores) {
        ++passo;
        bool ok = false;
        *valor = texto::parseNumeroBr(campo->text(), &ok);
        if (!ok) {
            core::mostra_erro(13, passo, QStringLiteral("Tipos incompatíveis"), config().nome);
            return false;
        }
    }
    const std::pair<ui::MaskEdBox*, std::optional<QDate>*> datas[] = {{MskCompra, &d.data_compra},
                                                                       {MaskEdBox1, &d.data_cadastro}};
    for (const auto& [campo, data] : datas) {
        ++passo;
        // The step is counted before an empty date is skipped, so the numbering does not depend on
        // which dates were typed. The member of d then keeps the value it came in with.
        if (campo->vazio()) continue;
        const QDate v = texto::le_data(campo->Text());
        if (!v.isValid()) {
            core::mostra_erro(13, passo, QStringLiteral("Tipos incompatíveis"), config().nome);
            return false;
        }
        *data = v;
    }
    return true;
}

// ---------------------------------------------------------------- person type

void Frm_Cad_Companhias::opcao_pessoa(bool clique_juridica) {
    // The argument only drops the old mask before the new one is set; which captions and mask
    // apply is decided by OptFisica.
    if (clique_juridica) txtcnpj->setMask(QString());
    if (OptFisica->isChecked()) {
        LblNome->setText(QStringLiteral("Nome"));
        LblCnpj->setText(QStringLiteral("CPF"));
        Lblie->setText(QStringLiteral("RG"));
        // Hiding the box does not empty it: le_campos still hands its text to le_documentos,
        // together with the person type.
        lblim->hide();
        TxtIm->hide();
        txtcnpj->setMask(QString::fromLatin1(kMascaraCpf));
    } else {
        LblNome->setText(QStringLiteral("Razão"));
        LblCnpj->setText(QStringLiteral("C.N.P.J"));
        Lblie->setText(QStringLiteral("I.E"));
        lblim->show();
        TxtIm->show();
        txtcnpj->setMask(QString::fromLatin1(kMascaraCnpj));
    }
}

// ---------------------------------------------------------------- fields

void Frm_Cad_Companhias::txtcnpj_LostFocus() { confere_documento(txtcnpj, OptFisica->isChecked()); }

// The search is offered only when a postal code is present and the street is blank, so leaving the
// field never replaces a street already typed.
void Frm_Cad_Companhias::cep_LostFocus(int bloco) {
    BlocoEndereco& b = blocos[bloco];
    core::campotext(b.cep, QString(), QString());
    if (b.cep->text().trimmed().isEmpty() || !b.endereco->text().trimmed().isEmpty()) return;
    const int r = ui::MsgBox(QStringLiteral("Deseja localizar o endereço?"), ui::vbYesNo | ui::vbQuestion,
                             g().titulo_sistema);
    if (r == ui::vbYes) localiza_endereco(bloco);
}

// The code is looked up again each time the field is left, so it follows a change of city or
// state.
void Frm_Cad_Companhias::municipio_LostFocus(QWidget* campo) {
    core::campotext(campo, QString(), QString());
    localiza_municipio();
}

void Frm_Cad_Companhias::data_LostFocus(ui::MaskEdBox* campo) {
    core::campotext(campo, QString(), QString());
}

// The postal search runs for any block, but the form has a single municipality code, which belongs
// to the main address. It is looked up only after the search succeeds, because localiza_municipio
// reads the city and state from the main block.
void Frm_Cad_Companhias::localiza_endereco(int bloco) {
    if (preenche_endereco_cep(blocos[bloco], bloco == Principal) && bloco == Principal) localiza_municipio();
}

// Both city and state are needed, as the same city name can occur in several states. If one is
// blank, or no match is found, txt_cod_mun keeps its present text.
void Frm_Cad_Companhias::localiza_municipio() {
    const BlocoEndereco& b = blocos[Principal];
    const QString cidade = b.cidade->text().trimmed(), estado = b.estado->text().trimmed();
    if (cidade.isEmpty() || estado.isEmpty()) return;
    ui::cursor_ocupado();
    try {
        if (auto cod = reference::busca_codigos_ibge(g().caminho_dados, cidade, estado))
            txt_cod_mun->setText(cod->numero_municipio);
    } catch (const std::exception& err) {
        // The cursor is released before the report, so the message does not appear under the busy
        // cursor; the normal path releases it at the end.
        ui::cursor_livre();
        core::reporta_erro(err, core::FormaErro::exclamacao(
                                    QStringLiteral("Não foi possível ler o banco de códigos de municípios (CODIGOMUNICIPIO.db): ")));
        return;
    }
    ui::cursor_livre();
}

// ---------------------------------------------------------------- conflicts

QWidget* Frm_Cad_Companhias::campo_da_coluna(const QString& coluna) const {
    // Maps a column name to the field that shows it, ignoring case. CPF and CNPJ lead to one box
    // and RG and IE to another, while the person type is represented by OptFisica even for a legal
    // entity.
    const std::pair<const char*, QWidget*> campos[] = {
        {"Codigo", TXTCODIGO}, {"Razao", TXTNOME}, {"CLIENTE", ChkCliente}, {"Fornecedor", ChkFornecedor},
        {"Origem", ChkOrigem}, {"pessoa", OptFisica}, {"CPF", txtcnpj}, {"CNPJ", txtcnpj}, {"RG", txtie},
        {"IE", txtie}, {"IM", TxtIm}, {"VENDEDOR_comp", cmbvendedor}, {"Segmento", cmbsegmento},
        {"Regiao", CmbRegiao}, {"SUFRAMA", txtsuframa}, {"Limite", TxtLimite}, {"Data_PC", MskCompra},
        {"DATACADASTRO", MaskEdBox1}, {"SUBSTITUICAO", chqsubst}, {"iva", txtiva}, {"ICMSST", ticmsst},
        {"OBS_comp", TxtObs}, {"IBGE", txt_cod_mun}, {"DDI", txt_ddi}, {"PAIS", txt_pais}, {"BACEN", tbacen}};
    for (const auto& [nome, campo] : campos)
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return campo;
    for (int k = 0; k < 3; ++k) {
        const BlocoEndereco& b = blocos[k];
        // Columns and fields are matched by position, so this array must keep the order of
        // colunas_endereco_companhia, which is not the order used in mostra_bloco. For k = 1, the
        // column at index 5 gives the postal code of the delivery block.
        const QWidget* const na_ordem[] = {b.endereco, b.numero, b.bairro, b.cidade, b.estado,
                                           b.cep,      b.contato, b.cargo, b.ddd,    b.fone1,
                                           b.fone2,    b.fax,     b.email, b.site,   b.skype};
        const QStringList colunas = colunas_endereco_companhia(k);
        // The second bound stops the search at the end of the array should the column list be
        // longer.
        for (qsizetype i = 0; i < colunas.size() && i < qsizetype(std::size(na_ordem)); ++i)
            if (coluna.compare(colunas[i], Qt::CaseInsensitive) == 0) return const_cast<QWidget*>(na_ordem[i]);
    }
    // A column with no field on the form gives null, which the caller has to expect.
    return nullptr;
}

} // namespace orv::registers
