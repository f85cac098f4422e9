// The product register's data panel: the boxes and lists with the member of
// Produto each shows (one table, from which the panel is shown, read back
// and a column's box found), the arithmetic run when a box is left, and the
// picture. The list, the toolbar's flow and the filter are in
// frm_cad_produtos.cpp.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <cmath>
#include <type_traits>
#include <variant>
#include "core/estado.h"
#include "core/erros.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "core/procedimentos.h"
#include "registers/campos_janela.h"
#include "registers/frm_cad_produtos.h"
#include "registers/frm_cadastro_base.h"

namespace orv::registers {

namespace produtos_campos {

// Two decimals for amounts, three for weights. The panel's text is also what le_campos reads back,
// so a stored amount with more decimals returns from the boxes rounded to the two that were shown.
QString dois_p(double v) { return texto::formata(v, QStringLiteral("####0.00")); }
QString tres_p(double v) { return texto::formata(v, QStringLiteral("#######0.000")); }

// A number field of the panel: its text read under the Brazilian form; a
// text that is no number stops the save (error 13).
double valor_p(const QLineEdit* campo) { return numero_do_campo(campo->text()); }
// Drops the parser's success flag. It feeds the arithmetic run while the user moves between boxes,
// where valor_p's error would interrupt typing.
double zero_p(const QLineEdit* campo) { return texto::parseNumeroBr(campo->text()); }

std::optional<QDate> data_p(const QLineEdit* campo) {
    const QDate d = texto::le_data(campo->text().trimmed());
    // An empty box and a text that gives no valid date both become nullopt, so a date, unlike a
    // number, does not stop the read.
    if (!d.isValid() || campo->text().trimmed().isEmpty()) return std::nullopt;
    return d;
}

} // namespace produtos_campos

using namespace produtos_campos;

// ---------------------------------------------------------------- fields

Frm_Cad_Produtos::CamposProduto Frm_Cad_Produtos::campos_produto() const {
    // The groups are matched to CamposProduto by position alone. Amounts and weights have the same
    // pair type, so a row put in the wrong one of the two still compiles and only changes its
    // decimals. A box added here is shown, read back and found by column at once, but
    // limpa_produto and limpa_tudo keep their own lists and need it added by hand.
    return {{{TXTCODIGO, &Produto::codigo},
             {txtdescRicao, &Produto::descricao},
             {TXTUNIDADE, &Produto::unidade},
             {TXTCODIGOFABRICANTE, &Produto::codigofabricante},
             {TXTMARCA, &Produto::marca},
             {TXTLOCALIZACAO, &Produto::localizacao},
             {TXTCLASSFISCAL, &Produto::classfiscal},
             {TXTCLASSTRIBUTARIA, &Produto::classtributaria},
             {txtcaminho, &Produto::caminhoimagem}},
            {{CMBFAMILIA, &Produto::familia}, {CMBSUBFAMILIA, &Produto::subfamilia}, {CMBFORNECEDOR, &Produto::fornecedor}},
            {{TXTSALDOTOTAL, &Produto::saldo},
             {TXTSALDODISPONIVEL, &Produto::disponivel},
             {TXTPRECO1, &Produto::preco1},
             {TXTPRECO2, &Produto::preco2},
             {TXTPRECO3, &Produto::preco3},
             {TXTCOMISSAO1, &Produto::comissao1},
             {TXTCOMISSAO2, &Produto::comissao2},
             {TXTCOMISSAO3, &Produto::comissao3},
             {TXTFATOR1, &Produto::fator1},
             {TXTFATOR2, &Produto::fator2},
             {TXTFATOR3, &Produto::fator3},
             {TXTPRECOCUSTOMEDIO, &Produto::customedio},
             {txtcusto, &Produto::custo},
             {TXTALIQUOTAICMS, &Produto::aliquotaicms},
             {TXTALIQUOTAIPI, &Produto::aliquotaipi},
             {TXTVALORULTIMAVENDA, &Produto::valorultimavenda},
             {TXTVALORULTIMACOMPRA, &Produto::valorultimacompra},
             {TXTQTDPEDVENDA, &Produto::qtdpedvenda},
             {TXTQTDPEDCOMPRA, &Produto::qtdpedcompra},
             {TXTQTDEMIN, &Produto::qtdeminima},
             {TXTQTDESEG, &Produto::qtdeseguranca},
             {txtpendentevenda, &Produto::pendente_venda},
             {txtpendentecompra, &Produto::pendente_compra},
             {txt_stc, &Produto::substituicao_tributaria_compra}},
            {{TXTPESOL, &Produto::peso_l}, {TXTPESOB, &Produto::peso_b}},
            {{TXTNUMPEDVENDA, &Produto::numpedvenda}, {TXTNUMPEDCOMPRA, &Produto::numpedcompra}},
            {{CHECKREDUCAOBASECALC, &Produto::reducaobasecalc}, {Option1, &Produto::composto}},
            {{MASKDATAULTIMAVENDA, &Produto::dataultimavenda}, {MASKDATAULTIMACOMPRA, &Produto::dataultimacompra}}};
}

QWidget* Frm_Cad_Produtos::campo_da_coluna(const QString& coluna) const {
    // The owner's column -> member table joined with the panel's control ->
    // member table.
    const std::optional<MembroProduto> membro = membro_da_coluna_produto(coluna);
    if (!membro) return nullptr;
    QWidget* r = nullptr;
    // Each group holds a different kind of member pointer, so the search is a generic lambda
    // instantiated per group. For the column of peso_l, the text and list groups are ruled out by
    // type, the amounts are compared and differ, and the weights give TXTPESOL.
    const auto procura = [&r, &membro](const auto& lista) {
        for (const auto& [campo, m] : lista) {
            using M = std::decay_t<decltype(m)>;
            // The type test must come before std::get, which throws when the variant holds another
            // alternative. The decayed type drops the const of the binding, without which it would
            // name no alternative. Testing r first keeps the earliest match.
            if (!r && std::holds_alternative<M>(*membro) && std::get<M>(*membro) == m) r = campo;
        }
    };
    const CamposProduto f = campos_produto();
    procura(f.textos);
    procura(f.listas);
    procura(f.numeros);
    procura(f.pesos);
    procura(f.contagens);
    procura(f.marcas);
    procura(f.datas);
    return r;
}

void Frm_Cad_Produtos::mostra_produto(const Produto& p) {
    const CamposProduto f = campos_produto();
    for (const auto& [campo, membro] : f.textos) campo->setText(p.*membro);
    for (const auto& [lista, membro] : f.listas) lista->setText(p.*membro);
    for (const auto& [campo, membro] : f.numeros) campo->setText(dois_p(p.*membro));
    for (const auto& [campo, membro] : f.pesos) campo->setText(tres_p(p.*membro));
    for (const auto& [campo, membro] : f.contagens)
        campo->setText((p.*membro) ? QString::number(*(p.*membro)) : QString());
    for (const auto& [campo, membro] : f.datas)
        campo->setText((p.*membro) ? texto::formata_data(*(p.*membro)) : QString());
    for (const auto& [marca, membro] : f.marcas) marca->setChecked(p.*membro);
    // A checked radio button in an exclusive group ignores setChecked(false), so for a product
    // that is not composto it is checking Option2 that releases Option1.
    Option2->setChecked(!p.composto);
    // A second view of the net weight, outside the table and so not read by le_campos: 1.234
    // appears here with two decimals and in TXTPESOL, the box that is read back, with three.
    txtpeso->setText(texto::formata(p.peso_l, QStringLiteral("######0.00")));
    mostra_figura(p.caminhoimagem);
}

// Starts from a new Produto, so members that the table does not list keep their default values and
// are not taken from the row being altered. An error raised by valor_p leaves before anything is
// returned, so the caller gets no half-read product.
Produto Frm_Cad_Produtos::le_campos() const {
    Produto p;
    const CamposProduto f = campos_produto();
    for (const auto& [campo, membro] : f.textos) p.*membro = campo->text();
    for (const auto& [lista, membro] : f.listas) p.*membro = lista->text();
    for (const auto& [campo, membro] : f.numeros) p.*membro = valor_p(campo);
    for (const auto& [campo, membro] : f.pesos) p.*membro = valor_p(campo);
    // An empty count is stored as 0.
    const auto conta = [](const QLineEdit* campo) {
        // The blank test comes first so that an empty box does not reach valor_p. Decimals go to
        // the nearest whole number, halves away from zero: 12,5 gives 13.
        return campo->text().trimmed().isEmpty() ? 0 : qint64(std::llround(valor_p(campo)));
    };
    for (const auto& [campo, membro] : f.contagens) p.*membro = conta(campo);
    for (const auto& [marca, membro] : f.marcas) p.*membro = marca->isChecked();
    for (const auto& [campo, membro] : f.datas) p.*membro = data_p(campo);
    return p;
}

void Frm_Cad_Produtos::limpa_produto() {
    // The pending amounts come before TXTSALDOTOTAL and the available quantity after it, so a
    // recalculation set off by the stock box works on zeros and its result is then overwritten.
    for (QLineEdit* w : {txtpendentevenda, txtpendentecompra, TXTFATOR1, TXTFATOR2, TXTFATOR3, txtpeso, TXTPRECO1,
                         TXTPRECO2, TXTPRECO3, TXTCOMISSAO1, TXTCOMISSAO2, TXTCOMISSAO3, txtcusto, TXTALIQUOTAICMS,
                         txt_stc, TXTALIQUOTAIPI, TXTVALORULTIMAVENDA, TXTVALORULTIMACOMPRA, TXTQTDPEDVENDA,
                         TXTQTDPEDCOMPRA, TXTSALDOTOTAL, TXTSALDODISPONIVEL, TXTPRECOCUSTOMEDIO})
        w->setText(QStringLiteral("0,00"));
    TXTNUMPEDVENDA->setText(QStringLiteral("0"));
    TXTNUMPEDCOMPRA->setText(QStringLiteral("0"));
    // The braces must deduce a single element type, so the boxes of a derived class are cast to
    // match the plain QLineEdit date boxes.
    for (QLineEdit* w : {static_cast<QLineEdit*>(TXTCODIGO), static_cast<QLineEdit*>(txtdescRicao),
                         static_cast<QLineEdit*>(TXTUNIDADE), static_cast<QLineEdit*>(TXTCODIGOFABRICANTE),
                         static_cast<QLineEdit*>(TXTMARCA), static_cast<QLineEdit*>(TXTLOCALIZACAO),
                         static_cast<QLineEdit*>(TXTCLASSFISCAL), static_cast<QLineEdit*>(TXTCLASSTRIBUTARIA),
                         MASKDATAULTIMAVENDA, MASKDATAULTIMACOMPRA})
        w->clear();
    for (ui::FlatCombo* c : {CMBFAMILIA, CMBSUBFAMILIA, CMBFORNECEDOR}) c->setText(QString());
}

void Frm_Cad_Produtos::limpa_tudo() {
    limpa_produto();
    TXTPESOL->setText(QStringLiteral("0,000"));
    TXTPESOB->setText(QStringLiteral("0,000"));
    TXTQTDEMIN->setText(QStringLiteral("0,00"));
    TXTQTDESEG->setText(QStringLiteral("0,00"));
    // Clears the path together with the picture; a path left in txtcaminho would be read into the
    // new product.
    Command4_Click();
    CHECKREDUCAOBASECALC->setChecked(false);
    // The new product starts as not composto: le_campos looks only at Option1, which the exclusive
    // pair releases here.
    Option2->setChecked(true);
}

void Frm_Cad_Produtos::campo_peso(QLineEdit* campo) {
    liga_foco(this, campo, false, EnterCampo::EnviaTab);
    // On leaving the box a valid weight is rewritten with three decimals, 2,5 becoming 2,500. Text
    // that is no number stays as typed, and valor_p meets it when the panel is read.
    connect(ui::Eventos::de(campo), &ui::Eventos::LostFocus, this, [campo] {
        bool ok = false;
        const double v = texto::parseNumeroBr(campo->text(), &ok);
        if (ok) campo->setText(texto::formata(v, QStringLiteral("####0.000")));
    });
}

// ---------------------------------------------------------------- field arithmetic

void Frm_Cad_Produtos::fatorcalc() {
    const std::pair<QLineEdit*, QLineEdit*> tiers[] = {
        {TXTFATOR1, TXTPRECO1}, {TXTFATOR2, TXTPRECO2}, {TXTFATOR3, TXTPRECO3}};
    for (const auto& [fator, preco] : tiers) {
        // The three tiers are independent: when the rule gives no price for a factor, that price
        // box keeps what it had, including a price typed by hand. A price that is given is rounded
        // to two decimals on display, and that rounded text is what le_campos reads.
        const std::optional<double> p = preco_por_fator(zero_p(txtcusto), zero_p(fator));
        if (p) preco->setText(dois_p(*p));
    }
}

void Frm_Cad_Produtos::calc_tot_saldo() {
    bool ok = false;
    const double saldo = texto::parseNumeroBr(TXTSALDOTOTAL->text(), &ok);
    // With a stock text that is no number, the available quantity keeps its last value instead of
    // being computed from a guess.
    if (!ok) {
        ui::cursor_livre();
        return;
    }
    // The purchase amount goes before the sale amount. Both are plain numbers, so exchanging them
    // would compile and give a wrong quantity.
    TXTSALDODISPONIVEL->setText(texto::formata(
        disponivel_de(saldo, zero_p(txtpendentecompra), zero_p(txtpendentevenda)),
        QStringLiteral("#######0.00")));
}

// ---------------------------------------------------------------- picture

void Frm_Cad_Produtos::mostra_figura(const QString& caminho) {
    // Cleared before any return, so a product with no path or an unreadable file does not keep the
    // previous product's picture. The path in txtcaminho is untouched and survives a save even
    // when the file cannot be opened.
    Picture1->clear();
    if (caminho.trimmed().isEmpty()) return;
    QImageReader leitor(caminho);
    // Applies the orientation stored in the image file, so that a photo taken sideways is shown
    // upright.
    leitor.setAutoTransform(true);
    const QImage img = leitor.read();
    if (img.isNull()) return;
    // Fits the picture inside the box without distortion: 4000 x 3000 in a 200 x 200 box becomes
    // 200 x 150.
    Picture1->setPixmap(QPixmap::fromImage(img).scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Frm_Cad_Produtos::Command1_Click() {
    // The panel is raised first and the button second, so the button ends above it and can be
    // clicked again to close it.
    asFlatFrame3->raise();
    Command1->raise();
    // isVisibleTo reports the panel's own state even while the form is not on screen, when
    // isVisible would be false and the toggle would always open it.
    asFlatFrame3->setVisible(!asFlatFrame3->isVisibleTo(this));
}

void Frm_Cad_Produtos::Command3_Click() {
    // A file dialog may change the process's current directory, on which relative paths depend, so
    // it is noted here and put back before any return.
    const QString pasta = QDir::currentPath();
    const QString arquivo = ui::dialogs().openFileName(
        QStringLiteral("Escolha um Diretório"), {},
        QStringLiteral("Figuras *.bmp (*.bmp);;Figuras *.ico (*.ico);;Figuras *.gif (*.gif);;Figuras *.jpg (*.jpg);;"
                       "Figuras *.jpeg (*.jpeg)"));
    QDir::setCurrent(pasta);
    if (arquivo.isEmpty()) return;   // cancelled: the picture and path stay
    if (!QFileInfo(arquivo).isFile()) {
        ui::MsgBox(QStringLiteral("Figura não encontrada"), ui::vbOKOnly | ui::vbCritical, QStringLiteral("Figura inválida"));
        return;
    }
    QImageReader leitor(arquivo);
    const QImage img = leitor.read();
    // An unreadable image leaves before either control changes, which keeps the picture and the
    // path in step.
    if (img.isNull()) return;
    Picture1->setPixmap(QPixmap::fromImage(img).scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The absolute path does not depend on the current directory at a later start. It reaches the
    // product only when le_campos reads the box.
    txtcaminho->setText(QFileInfo(arquivo).absoluteFilePath());
}

// Empties only the panel: the image file is not deleted, and the product keeps its path until a
// save.
void Frm_Cad_Produtos::Command4_Click() {
    txtcaminho->clear();
    Picture1->clear();
}

} // namespace orv::registers
