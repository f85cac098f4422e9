// The company picker's record panel: the company shown from the list and
// read back from the fields, and "Confirmar", which registers a new company
// or alters the one of the code typed through the register's read-row save
// (only what was changed on the picker is written). The address blocks'
// look-ups are here too. Building the window and the list are in
// frmorc2.cpp.
#include <QCheckBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QTime>
#include "core/campos_alterados.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/campos_companhia.h"
#include "registers/frmorc2.h"
#include "registers/links_contato.h"
#include "registers/regras/cadastro_rapido_companhia.h"

namespace orv::registers {

// ---------------------------------------------------------------- fields

std::vector<std::pair<QString, QWidget*>> frmorc2::campos_por_coluna() const {
    // CPF and CNPJ share txtcnpj, and RG and IE share txtie, so a column leads to one field but a
    // field may stand for two columns. "pessoa" is represented by OptFisica alone.
    std::vector<std::pair<QString, QWidget*>> r = {
        {QStringLiteral("Codigo"), txtciat},        {QStringLiteral("Razao"), txtrazaot},
        {QStringLiteral("Regiao"), CmbRegiao},      {QStringLiteral("Segmento"), cmbsegmento},
        {QStringLiteral("CPF"), txtcnpj},           {QStringLiteral("CNPJ"), txtcnpj},
        {QStringLiteral("RG"), txtie},              {QStringLiteral("IE"), txtie},
        {QStringLiteral("IM"), TxtIm},              {QStringLiteral("pessoa"), OptFisica},
        {QStringLiteral("CLIENTE"), ChkCliente},    {QStringLiteral("Fornecedor"), ChkFornecedor},
        {QStringLiteral("Origem"), ChkOrigem},      {QStringLiteral("Data_PC"), MaskEdBox3},
        {QStringLiteral("DATACADASTRO"), MaskEdBox4}};
    for (int k = 0; k < 3; ++k) {
        const BlocoSeletor& b = blocos[k];
        // In the order of the owner's block columns; no number or Skype box.
        QWidget* const na_ordem[] = {b.endereco, nullptr, b.bairro, b.cidade, b.estado, b.cep, b.contato, b.cargo,
                                     b.ddd,      b.fone1, b.fone2,  b.fax,    b.email,  b.site, nullptr};
        // Names and boxes are paired by position, so na_ordem must follow the order of
        // colunas_endereco_companhia. A nullptr keeps its place without adding a pair: index 0
        // gives b.endereco, index 1 is skipped, index 2 gives b.bairro. The loop stops at the
        // shorter list.
        const QStringList colunas = colunas_endereco_companhia(k);
        for (qsizetype i = 0; i < colunas.size() && i < qsizetype(std::size(na_ordem)); ++i)
            if (na_ordem[i]) r.emplace_back(colunas[i], na_ordem[i]);
    }
    return r;
}

// Letter case is ignored, so "cnpj" and "CNPJ" both give txtcnpj. The pair list is rebuilt on each
// call and the first match wins.
QWidget* frmorc2::campo_da_coluna(const QString& coluna) const {
    for (const auto& [nome, campo] : campos_por_coluna())
        if (coluna.compare(nome, Qt::CaseInsensitive) == 0) return campo;
    return nullptr;
}

void frmorc2::limpa_campos() {
    // Dropping m_lida with the fields keeps a later save from comparing with a company no longer
    // shown; asFlatCommand1_Click then passes a null read. The check boxes and the person option
    // stay as they are until mostra_companhia sets them from a row.
    m_lida.reset();
    MaskEdBox3->setText(QString());
    MaskEdBox4->setText(QString());
    esvazia_mascara(txtcnpj);
    for (QLineEdit* t : std::initializer_list<QLineEdit*>{txtciat, txtrazaot, txtie, TxtIm, CmbRegiao, cmbsegmento})
        t->clear();
    for (BlocoSeletor& b : blocos)
        for (QLineEdit* t : {b.cep, b.endereco, b.bairro, b.cidade, b.estado, b.contato, b.cargo, b.ddd, b.fone1,
                             b.fone2, b.fax, b.email, b.site})
            t->clear();
}

void frmorc2::mostra_companhia(const db::Recordset& rs) {
    // Without a current row the fields and m_lida stay untouched.
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
    auto t = [&rs](const QString& col) { return rs.text(col); };
    txtciat->setText(t(QStringLiteral("Codigo")));
    txtrazaot->setText(t(QStringLiteral("Razao")));
    CmbRegiao->setText(t(QStringLiteral("Regiao")));
    cmbsegmento->setText(t(QStringLiteral("Segmento")));
    // Only line edits inside an address block are filled here. The identity fields fail the frame
    // test and are set one by one, since there two columns can share a box and the person type
    // decides which applies.
    for (const auto& [coluna, campo] : campos_por_coluna())
        for (const BlocoSeletor& b : blocos)
            if (auto* campo_texto = qobject_cast<QLineEdit*>(campo); campo_texto && b.frame->isAncestorOf(campo))
                campo_texto->setText(t(coluna));
    const QString pessoa = t(QStringLiteral("pessoa"));
    // The mask is off while the number is written and the one for this person type goes on
    // afterwards, so the mask of the row shown before does not meet the new text. A row that is
    // neither "1" nor "2" gets no document text and is shown with OptJuridica.
    if (pessoa == QLatin1String("1")) {
        txtcnpj->setMask(QString());
        txtcnpj->setText(t(QStringLiteral("CPF")));
        txtie->setText(t(QStringLiteral("RG")));
        txtcnpj->setMask(QString::fromLatin1(kMascaraCpf));
    } else if (pessoa == QLatin1String("2")) {
        txtcnpj->setMask(QString());
        txtcnpj->setText(t(QStringLiteral("CNPJ")));
        txtcnpj->setMask(QString::fromLatin1(kMascaraCnpj));
        txtie->setText(t(QStringLiteral("IE")));
        TxtIm->setText(t(QStringLiteral("IM")));
    }
    ChkCliente->setChecked(db::sim(rs.value(QStringLiteral("CLIENTE"))));
    ChkFornecedor->setChecked(db::sim(rs.value(QStringLiteral("Fornecedor"))));
    ChkOrigem->setChecked(db::sim(rs.value(QStringLiteral("Origem"))));
    (pessoa == QLatin1String("1") ? OptFisica : OptJuridica)->setChecked(true);
    opcao_pessoa();
    const std::pair<ui::MaskEdBox*, const char*> datas[] = {{MaskEdBox3, "Data_PC"}, {MaskEdBox4, "DATACADASTRO"}};
    // A null date is skipped, which leaves the box as limpa_campos emptied it. A date-time value
    // is cut to its date part.
    for (const auto& [caixa, coluna] : datas) {
        const QVariant v = rs.value(QString::fromLatin1(coluna));
        if (v.isNull() || !v.isValid()) continue;
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        if (d.isValid()) caixa->setText(texto::formata_data(d));
    }
    // What the fields show now is what "Confirmar" compares the typed values
    // with, and the list's row is the read it compares the stored ones with.
    try {
        CompanhiaLida lida{db::linha_lida(rs, QStringLiteral("companhia"), QStringLiteral("Cod_Comp")),
                           companhia_do_registro(rs)};
        // The fields are read back through campos_rapidos, as asFlatCommand1_Click reads them, so
        // that a value reshaped by a mask or by trimming does not later pass for a change by the
        // user. A code stored as "C10 " is read as "C10" both times. This has to stay after the
        // last field is set.
        lida.mostrada = com_campos_rapidos(lida.mostrada, campos_rapidos(nullptr));
        m_lida = std::make_unique<CompanhiaLida>(std::move(lida));
    } catch (const db::Error&) {
        m_lida.reset();   // "Confirmar" then compares with the row as it is then
    }
}

Companhia frmorc2::campos_rapidos(bool* datas_validas) const {
    CompanhiaRapida d;
    // One bad date is enough to clear the flag, while an empty box is no error and just leaves its
    // date unset. A caller passing nullptr gets an unset date for bad text too, without being
    // told.
    if (datas_validas) *datas_validas = true;
    const std::pair<ui::MaskEdBox*, std::optional<QDate>*> datas[] = {{MaskEdBox3, &d.data_compra},
                                                                       {MaskEdBox4, &d.data_cadastro}};
    for (const auto& [caixa, data] : datas) {
        if (caixa->vazio()) continue;
        const QDate v = texto::le_data(caixa->Text());
        if (v.isValid()) *data = v;
        else if (datas_validas) *datas_validas = false;
    }
    d.codigo = txtciat->text().trimmed();
    d.razao = txtrazaot->text();
    // With OptFisica checked, txtcnpj and txtie hold CPF and RG, otherwise CNPJ and IE, so the
    // option has to go along with the texts.
    le_documentos(d, OptFisica->isChecked(), txtcnpj->Text(), txtie->text(), TxtIm->text());
    d.regiao = CmbRegiao->text();
    d.segmento = cmbsegmento->text();
    d.cliente = ChkCliente->isChecked();
    d.fornecedor = ChkFornecedor->isChecked();
    d.origem = ChkOrigem->isChecked();
    EnderecoCompanhia* destinos[3] = {&d.principal, &d.entrega, &d.cobranca};
    for (int k = 0; k < 3; ++k) *destinos[k] = le_endereco(blocos[k]);
    return d;
}

// The page is found by widget parentage, so a field placed outside these four frames leaves the
// current page as it is.
void frmorc2::mostra_pagina_de(const QWidget* campo) {
    const std::pair<QWidget*, const char*> paginas[] = {{asFlatFrame7, "NC_Cadastro"},
                                                        {blocos[Principal].frame, "NC_Principal"},
                                                        {blocos[Entrega].frame, "NC_Entrega"},
                                                        {blocos[Cobranca].frame, "NC_Cobranca"}};
    for (const auto& [pagina, chave] : paginas)
        if (pagina->isAncestorOf(campo)) TreeView1_NodeClick(QString::fromLatin1(chave));
}

void frmorc2::txtcnpj_LostFocus() { confere_documento(txtcnpj, OptFisica->isChecked()); }

// ---------------------------------------------------------------- Confirmar

void frmorc2::asFlatCommand1_Click() {
    // The save runs in a fixed order: field checks, look-up of the code, question, write, then the
    // answer to its outcome. Each early return leaves the window open with what was typed, and
    // nothing is handed to the caller before the write has succeeded.
    Sessao& e = g();
    const QString codigo = txtciat->text().trimmed();
    if (codigo.isEmpty()) {
        ui::MsgBox(QStringLiteral("A companhia deve ser informada."), ui::vbOKOnly | ui::vbInformation,
                   e.titulo_sistema);
        return;
    }
    // The owner keeps every company named.
    if (txtrazaot->text().trimmed().isEmpty()) {
        ui::MsgBox(OptFisica->isChecked() ? QStringLiteral("O Nome deve ser informado!")
                                          : QStringLiteral("A Razão deve ser informada!"),
                   ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        return;
    }
    bool datas_validas = true;
    const CompanhiaRapida d = campos_rapidos(&datas_validas);
    if (!datas_validas) {
        ui::MsgBox(QStringLiteral("Data inválida!"), ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        // campos_rapidos only tells that some date is bad, so the boxes are tested again by the
        // same rule to find which. If both are bad, MaskEdBox3 gets the focus.
        for (ui::MaskEdBox* caixa : {MaskEdBox3, MaskEdBox4})
            if (!caixa->vazio() && !texto::le_data(caixa->Text()).isValid()) {
                caixa->setFocus();
                break;
            }
        return;
    }
    // From here on each way out has to call cursor_livre, the error paths included.
    ui::cursor_ocupado();
    bool existe = false;
    try {
        // The answer picks the wording of the question and is passed on to the save. Another
        // workstation may add or remove the code before the write, so the outcomes below are still
        // tested.
        existe = companhia_com_codigo(e.conexao, codigo).has_value();
    } catch (const db::Error& err) {
        ui::cursor_livre();
        core::reporta_erro(err, objectName());
        return;
    }
    const int r = ui::MsgBox(existe ? QStringLiteral("Deseja ALTERAR essa companhia?")
                                    : QStringLiteral("Confirmar a inclusão dessa companhia?"),
                             ui::vbYesNo | ui::vbQuestion, e.titulo_sistema);
    if (r != ui::vbYes) {
        ui::cursor_livre();
        return;
    }
    GravacaoCompanhia gravacao;
    try {
        // m_lida is only lent to the save and stays owned by the window. It is null when no
        // company is shown or when its row could not be kept.
        gravacao = grava_companhia_rapida(e.conexao, d, existe, {e.usuario_atual, e.data_hoje, QTime::currentTime()},
                                          m_lida.get());
    } catch (const db::Error& err) {
        ui::cursor_livre();
        // The unique index on the code: another workstation took it meanwhile.
        if (err.fromEngine() && (err.code() & 0xff) == 19) {
            ui::MsgBox(QStringLiteral("Este Código já foi cadastrado!"), ui::vbOKOnly | ui::vbExclamation,
                       e.titulo_sistema);
            return;
        }
        core::reporta_erro(err, objectName());
        return;
    } catch (const std::exception& err) {
        ui::cursor_livre();
        core::reporta_erro(err, objectName());
        return;
    }
    ui::cursor_livre();
    if (gravacao.situacao == SituacaoGravacao::CodigoDuplicado) {
        ui::MsgBox(QStringLiteral("Este Código já foi cadastrado!"), ui::vbOKOnly | ui::vbExclamation,
                   e.titulo_sistema);
        return;
    }
    if (gravacao.situacao == SituacaoGravacao::AlteradaEmOutraEstacao) {
        // What was typed stays; the page of the first field named is shown
        // so that the focus can go to it.
        if (QWidget* campo = campo_da_coluna(gravacao.conflitos.front().coluna)) mostra_pagina_de(campo);
        // The callback ties each changed column to its field; a column the picker does not show
        // gives nullptr.
        core::avisa_campos_alterados(gravacao.conflitos, core::CampoColuna([this](const QString& coluna) {
                                         return campo_da_coluna(coluna);
                                     }));
        return;
    }
    if (gravacao.situacao == SituacaoGravacao::NaoEncontrada) {
        ui::MsgBox(QStringLiteral("Companhia não cadastrada!"), ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        return;
    }
    ui::MsgBox(QStringLiteral("Companhia cadastrada com sucesso."), ui::vbOKOnly | ui::vbInformation,
               e.titulo_sistema);
    // The caller gets the trimmed code, so " C10" typed is answered as "C10". It is handed over
    // before Unload takes the window down.
    entrega(codigo);
    asFlatCommand1->hide();
    asImageCommand2->show();
    Unload();
}

// ---------------------------------------------------------------- address blocks

void frmorc2::localiza_endereco(int bloco) {
    preenche_endereco_cep(blocos[bloco], bloco == Principal);
}

void frmorc2::cep_LostFocus(int bloco) {
    BlocoSeletor& b = blocos[bloco];
    core::campotext(b.cep, QString(), QString());
    // The question comes only with a CEP filled in and a blank address, so leaving the box does
    // not offer to replace an address already there. Blanks alone count as empty in both.
    if (b.cep->text().trimmed().isEmpty() || !b.endereco->text().trimmed().isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("Deseja localizar o endereço?"), ui::vbYesNo | ui::vbInformation,
                   g().titulo_sistema) == ui::vbYes)
        localiza_endereco(bloco);
}

void frmorc2::mostra_mapa(int bloco, bool visivel) {
    blocos[bloco].por_cep->setVisible(visivel);
    blocos[bloco].por_endereco->setVisible(visivel);
}

void frmorc2::mapa_Click(int bloco, bool por_cep) {
    mostra_mapa(bloco, false);
    const BlocoSeletor& b = blocos[bloco];
    // Without por_cep the CEP goes as an empty string and the map call has just address, city and
    // state to work with; otherwise it gets all four.
    abre_mapa_endereco(por_cep ? b.cep->text() : QString(), b.endereco->text(), b.cidade->text(), b.estado->text());
}

} // namespace orv::registers
