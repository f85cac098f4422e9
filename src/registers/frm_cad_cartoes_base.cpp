/*
 * Builds and runs the five fields that both card registers have in common, on top of the generic
 * register form. The derived window supplies the name's column and caption; the base class calls
 * the overrides here to fill the lists, clear and show the fields and set the buttons for each
 * state. Showing a row relies on the fields having been cleared before.
 */
#include "registers/frm_cad_cartoes_base.h"

#include <QAction>
#include <QLineEdit>
#include <QVBoxLayout>
#include <set>
#include <stdexcept>

#include "core/estado.h"
#include "core/procedimentos.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "platform/ui/controles.h"
#include "registers/regras/cartoes_credito.h"

namespace orv::registers {

FrmCadastroCartao::FrmCadastroCartao(const Config& cfg, const QString& coluna_cartao, const QString& rotulo_nome,
                                     int largura_nome)
    : FrmCadastroBase(cfg), m_coluna_cartao(coluna_cartao) {
    txtCartao = campo<ui::FlatTextBox>("txtCartao", rotulo_nome, "LblNome", 0, 0, largura_nome);
    CMBCAIXA = campo<ui::FlatCombo>("CMBCAIXA", QStringLiteral("Caixa"), "Label2", 1, 0, 3);
    TXTNDIAS = campo<ui::FlatTextBox>("TXTNDIAS", QStringLiteral("Dias"), "Label1", 2, 0);
    TXTDESCONTO = campo<ui::FlatTextBox>("TXTDESCONTO", QStringLiteral("Desconto"), "Label3", 2, 1);
    // The bonus box sits inside a frame of its own, and it is the frame that poe_campo places in
    // the grid under the caption.
    asFlatFrame20 = new ui::FlatFrame(FrameInclusao);
    asFlatFrame20->setObjectName(QStringLiteral("asFlatFrame20"));
    TXTDIAS_BONUS = new QLineEdit(asFlatFrame20);
    TXTDIAS_BONUS->setObjectName(QStringLiteral("TXTDIAS_BONUS"));
    TXTDIAS_BONUS->setAlignment(Qt::AlignRight);
    (new QVBoxLayout(asFlatFrame20))->addWidget(TXTDIAS_BONUS);
    poe_campo(asFlatFrame20, QStringLiteral("Dias Bônus"), "Label4", 2, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCartao, CMBCAIXA, TXTNDIAS, TXTDESCONTO})
        liga_campo(w, Enter::EnviaTab);
}

void FrmCadastroCartao::carrega_listas() {
    // The accounts are added to what the list holds, so a second call would offer them twice.
    CMBCAIXA->addItems(caixas_para_cartao(g().conexao));
}

void FrmCadastroCartao::aplica_estado(EstadoTela e) {
    // The base class runs first, so the visibility set below has the last word.
    FrmCadastroBase::aplica_estado(e);
    if (e == EstadoTela::Lista) {
        for (int i : {6, 7, 8, 9, 10, 11, 12, 13}) botao(i)->setVisible(true);
        return;
    }
    // Data entry hides "Cancelar"; the remaining state shows it as well. Position 6 stays visible
    // in both.
    const std::set<int> visiveis = e == EstadoTela::Entrada ? std::set<int>{BtGravar, 6, BtSair}
                                                             : std::set<int>{BtGravar, BtCancelar, 6, BtSair};
    // Positions 1 to 13 are each set, shown or hidden, so nothing carries over from the state
    // before; the toolbar must have that many.
    for (int i = 1; i <= 13; ++i) botao(i)->setVisible(visiveis.count(i) > 0);
}

void FrmCadastroCartao::limpa_campos() {
    txtCartao->clear();
    CMBCAIXA->setText(QString());
    TXTNDIAS->clear();
    // These defaults also stand for Null columns, since mostra_campos skips those and leaves the
    // box as it was.
    TXTDESCONTO->setText(QStringLiteral("0,00"));
    TXTDIAS_BONUS->setText(QStringLiteral("0"));
}

void FrmCadastroCartao::mostra_campos(const db::Recordset& rs) {
    auto copia = [&rs](QWidget* w, const QString& coluna) {
        const QVariant v = rs.value(coluna);
        // A skipped column leaves the previous text in its box, which is why the fields must be
        // cleared before another row is shown.
        if (!v.isNull() && !v.toString().isEmpty()) ui::defineTexto(w, texto::formata(v, QString()));
    };
    copia(txtCartao, m_coluna_cartao);
    copia(CMBCAIXA, QStringLiteral("caixa"));
    copia(TXTNDIAS, QStringLiteral("NDIAS"));
    copia(TXTDESCONTO, QStringLiteral("DESCONTO"));
    copia(TXTDIAS_BONUS, QStringLiteral("DIAS_BONUS"));
    // The text is read back from the box, so the default "0" of a Null bonus is formatted too.
    QString bonus = TXTDIAS_BONUS->text();
    try {
        TXTDIAS_BONUS->setText(core::formata_decimais(bonus, 2));
    } catch (const std::invalid_argument&) {
        // A bonus that is no number stays as typed; saving refuses it with its message.
    }
}

QWidget* FrmCadastroCartao::primeiro_campo() const { return txtCartao; }

QWidget* FrmCadastroCartao::campo_da_coluna(const QString& coluna) const {
    const std::pair<QString, QWidget*> campos[] = {{m_coluna_cartao, txtCartao},
                                                   {QStringLiteral("caixa"), CMBCAIXA},
                                                   {QStringLiteral("NDIAS"), TXTNDIAS},
                                                   {QStringLiteral("DESCONTO"), TXTDESCONTO},
                                                   {QStringLiteral("DIAS_BONUS"), TXTDIAS_BONUS}};
    // Column names are matched without regard to case, so "ndias" finds TXTNDIAS; an unknown
    // column gives nullptr.
    for (const auto& [nome, campo] : campos)
        if (coluna.compare(nome, Qt::CaseInsensitive) == 0) return campo;
    return nullptr;
}

} // namespace orv::registers
