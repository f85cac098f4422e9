/*
 * Gives forms their common work: lists and codes read from the database, toolbar state by mode,
 * key filtering, and typed numbers and dates turned into fixed Brazilian forms. The functions keep
 * nothing between calls. valida_data handles the field and the message and leaves the reading to
 * normaliza_data, which touches no widget; data_sql reads dates by its own path, through
 * texto::le_data. Depending on the function, bad input throws std::invalid_argument, shows a
 * message box or is refused in the answer.
 */
#include "core/procedimentos.h"
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QToolBar>
#include <stdexcept>
#include "core/regras/documentos.h"
#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/texto/formato.h"

namespace orv::core {


// ------------------------------------------------------------------ combos

void preenche_combo_rs(db::Recordset& rs, QComboBox* combo) {
    combo->clear();
    while (!rs.Eof()) {
        const QVariant v = rs.value(0);
        // A null met halfway throws with the rows before it already in the combo, so after the
        // exception the list is not complete.
        if (v.isNull()) throw std::invalid_argument("Uso inválido de Nulo");
        combo->addItem(v.toString());
        rs.MoveNext();
    }
    // Qt makes the first item added to an empty combo the current one, so the selection has to be
    // cleared after the loop.
    combo->setCurrentIndex(-1);
}

qint32 busca_codigo(db::Connection& c, const QString& valor, const QString& tabela, const QString& coluna_codigo,
                    const QString& coluna_busca) {
    // Identifiers cannot be bound as parameters, so the three names are quoted into the text and
    // only the value goes through the "?". With several matching rows the answer comes from
    // whichever the database returns first, as there is no ORDER BY.
    const QString sql = QStringLiteral("SELECT %1 AS Codigo FROM %2 WHERE %3 = ?")
                            .arg(db::quoteIdentifier(coluna_codigo.trimmed()),
                                 db::quoteIdentifier(tabela.trimmed()),
                                 db::quoteIdentifier(coluna_busca.trimmed()));
    db::Recordset rs = c.open(sql, {valor});
    qint32 codigo = 0;
    if (!rs.Eof() && !rs.isNull(QStringLiteral("Codigo")))
        codigo = qint32(rs.integer(QStringLiteral("Codigo")));
    rs.Close();
    return codigo;
}

// ----------------------------------------------------------------- toolbar

void estado_botoes(bool antes_do_inicio, const QString& modo, QToolBar* tlb) {
    auto mostra = [tlb](int n, bool visivel) {
        if (QAction* a = ui::botao_barra(tlb, n)) a->setVisible(visivel);
    };
    const bool navegacao = modo == QLatin1String("I");
    mostra(1, navegacao);
    mostra(2, navegacao && !antes_do_inicio);
    mostra(3, !navegacao);
    mostra(4, navegacao && !antes_do_inicio);
    mostra(5, !navegacao);
}

void estado_botoes(const db::Recordset& rs, const QString& modo, QToolBar* tlb) {
    // The closed test stands first, so a closed set is not asked for its count or position. It
    // counts as before the first row, which in mode "I" leaves only button 1 of the five visible.
    estado_botoes(!rs.isOpen() || rs.RecordCount() == 0 || rs.Bof(), modo, tlb);
}

// ------------------------------------------------------------------ fields

void seleciona_texto(QWidget* controle) {
    if (!controle || !controle->isEnabled()) return;
    ui::selecionaTudo(controle);
}

int filtra_tecla_decimal(QWidget* controle, int& tecla) {
    const QString texto = ui::textoDe(controle);
    switch (tecla) {
    case 8:
    case 13:
        return tecla;
    case ',':
        if (!texto.contains(QLatin1Char(','))) return tecla;
        break;
    case '-': {
        // Only while the field is empty or holds zero; a text that is no
        // number (a lone comma or minus) refuses it.
        const QString t = texto.trimmed();
        if (t.isEmpty()) return tecla;
        bool ok = false;
        const double v = texto::parseNumeroBr(t, &ok);
        if (ok && v == 0.0) return tecla;
        break;
    }
    default:
        if (tecla >= '0' && tecla <= '9') return tecla;
        break;
    }
    tecla = 0;
    return 0;
}

QString formata_decimais(QString& numero, int decimais) {
    static const char* const mascaras[] = {"#,##0", "#,##0.0", "#,##0.00", "#,##0.000", "#,##0.0000",
                                           "#,##0.00000", "#,##0.000000", "#,##0.0000000",
                                           "#,##0.00000000", "#,##0.000000000"};
    if (numero.isEmpty() || numero == QLatin1String(",")) numero = QStringLiteral("0");
    bool ok = false;
    const double v = texto::parseNumeroBr(numero, &ok);
    if (!ok) throw std::invalid_argument("Tipo incompatível");
    // The range test guards the array index, which equals the number of decimals: 3 picks
    // "#,##0.000", while -1 or 10 falls to "###0".
    const QString mascara = decimais >= 0 && decimais <= 9 ? QString::fromLatin1(mascaras[decimais])
                                                           : QStringLiteral("###0");
    return texto::formata(v, mascara);
}

// ------------------------------------------------------------------- dates

QVariant data_sql(const QVariant& data) {
    QDate d;
    // A QDateTime loses its time of day here.
    if (data.metaType().id() == QMetaType::QDate) d = data.toDate();
    else if (data.metaType().id() == QMetaType::QDateTime) d = data.toDateTime().date();
    else d = texto::le_data(data.toString().trimmed());
    if (!d.isValid()) {
        ui::MsgBox(QStringLiteral("Erro No. 13"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        return QVariant();
    }
    return d;
}

std::optional<QString> normaliza_data(const QString& texto, int ano_atual) {
    QString t = texto;
    // "0503" with ano_atual 2024 becomes "05032024". The test is on length alone, so "5/3/" also
    // gets its year.
    if (t.size() == 4) t += QStringLiteral("%1").arg(ano_atual, 4, 10, QLatin1Char('0'));

    QString d = t;
    if (so_digitos(t)) {
        // Eighteen digits always fit in the unsigned 64-bit number read below; a longer text could
        // overflow it.
        if (t.size() > 18) return std::nullopt;
        // The digits, read as one number, fill the mask's places from the
        // right; the first group loses a leading zero.
        const QString num = QString::number(t.toULongLong());
        // The length is taken from t, not from num, which may have lost zeros: "050324" gives num
        // "50324", then year "24", month "03" and day "5".
        const int tamAno = t.size() == 6 ? 2 : 4;
        const QString ano = num.right(tamAno);
        // qMax matters for a text such as "000001", whose num is "1": QString::left with a
        // negative count would return the whole string instead of an empty group.
        const QString resto = num.left(qMax<qsizetype>(0, num.size() - tamAno));
        const QString mes = resto.right(2);
        const QString dia = resto.left(qMax<qsizetype>(0, resto.size() - 2));
        d = dia + QLatin1Char('/') + mes + QLatin1Char('/') + ano;
    }

    QString normal = d;
    normal.replace(QLatin1Char('-'), QLatin1Char('/')).replace(QLatin1Char('.'), QLatin1Char('/'));
    const QStringList partes = normal.split(QLatin1Char('/'));
    if (partes.size() != 3) return std::nullopt;
    const QString& sd = partes[0];
    const QString& sm = partes[1];
    const QString& sa = partes[2];
    // so_digitos refuses empty groups as well, so "5//24" ends here.
    if (!so_digitos(sd) || !so_digitos(sm) || !so_digitos(sa)) return std::nullopt;
    if (sd.size() > 2 || sm.size() > 2) return std::nullopt;
    int ano = sa.toInt();
    // A one-digit year takes the same pivot: "5" is 2005, "50" is 2050 and "51" is 1951.
    if (sa.size() <= 2) ano += ano > 50 ? 1900 : 2000;
    else if (sa.size() != 4) return std::nullopt;
    // QDate knows the calendar, so 31/02, or 29/02 outside a leap year, is refused here.
    const QDate data(ano, sm.toInt(), sd.toInt());
    if (!data.isValid()) return std::nullopt;
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<bool> valida_data(QWidget* campo) {
    // A masked box with no place typed is an empty field.
    auto* mascara = qobject_cast<ui::MaskEdBox*>(campo);
    const QString texto = ui::textoDe(campo);
    if (mascara ? mascara->vazio() : texto.isEmpty()) return std::nullopt;
    const std::optional<QString> d = normaliza_data(texto, QDate::currentDate().year());
    if (d) {
        ui::defineTexto(campo, *d);
        return true;
    }
    ui::MsgBox(QStringLiteral("Data inválida!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    ui::defineTexto(campo, QString());
    campo->setFocus();
    return false;
}

// ------------------------------------------------------------------ errors

QString texto_erro(int numero, int linha, const QString& descricao, const QString& origem) {
    // Joined with + and not with arg(), so a "%1" inside descricao stays as it is.
    return QStringLiteral("Erro número #") + QString::number(numero) + QStringLiteral(" na Linha ") +
           QString::number(linha) + QStringLiteral(" - ") + descricao + QStringLiteral(" - gerado por ") + origem;
}

void mostra_erro(int numero, int linha, const QString& descricao, const QString& origem) {
    ui::MsgBox(texto_erro(numero, linha, descricao, origem), ui::vbOKOnly);
}

} // namespace orv::core
