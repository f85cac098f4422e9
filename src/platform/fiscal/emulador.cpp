/*
 * Emulates the fiscal printer with plain files in one folder. Commands run through executa, which
 * needs the settings file, loads the saved state, lets the command's lambda change that copy and
 * collect tape lines, and writes both back if the printer took the command. A coupon moves through
 * fase: 0 none, 1 items, 2 payments, 3 closing text, and methods refuse calls made out of that
 * order. A refusal still answers code 1, so the caller must ask RetornoImpressora for the status
 * bytes before the next command resets them. Closed coupons feed the day's totals, which ReducaoZ
 * moves into the memory used by the later readings and the SINTEGRA file.
 */
#include "platform/fiscal/emulador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "platform/texto/arquivotexto.h"
#include "platform/texto/formato.h"

namespace orv::fiscal {

namespace emulador_ecf {

constexpr int kNaoExecutado = 1;        // second byte, bit 0
constexpr int kCancelamentoNegado = 4;  // second byte, bit 2
constexpr int kLotada = 8;              // second byte, bit 3
constexpr int kCupomAberto = 2;         // first byte, bit 1
// The limit keeps a rate's index within the two digits VendeItem accepts, "01" to "16".
constexpr int kMaxAliquotas = 16;
constexpr int kMaxFormas = 20;

// A printer amount: digits with one optional comma ("1,500", "00,00"), or
// digits only with `casas` implied decimals ("1250" is 12,50 with 2). The
// answer in units of 10^-casas; false for anything else.
bool le_valor(const QString& texto, int casas, qint64& valor) {
    // The 18 character limit keeps each digit run within what toLongLong can hold.
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 18) return false;
    const int virgula = t.indexOf(QLatin1Char(','));
    QString inteiros = virgula < 0 ? t : t.left(virgula);
    QString decimais = virgula < 0 ? QString() : t.mid(virgula + 1);
    // Without a comma the last `casas` digits are the decimals. Zeros are put in front until one
    // integer digit is left over: with 2 places "5" becomes "005", split into "0" and "05", which
    // gives 5 hundredths. So a quantity "1" with 3 places means one thousandth, not one unit.
    if (virgula < 0) {
        while (inteiros.size() <= casas) inteiros.prepend(QLatin1Char('0'));
        decimais = inteiros.right(casas);
        inteiros.chop(casas);
    }
    // More decimals than the unit holds are refused rather than rounded: "1,555" fails with 2
    // places.
    if (decimais.size() > casas) return false;
    // A sign, a thousands point or a second comma fails here, so an accepted amount is never
    // negative.
    for (const QString& p : {inteiros, decimais})
        for (QChar c : p)
            if (!c.isDigit()) return false;
    // Either side of the comma may be empty (",50" is 50 hundredths), but a lone comma is no
    // amount.
    if (inteiros.isEmpty() && decimais.isEmpty()) return false;
    while (decimais.size() < casas) decimais += QLatin1Char('0');
    // Scales the integer part, then adds the padded decimals: "1,5" with 3 places gives 1 x 1000 +
    // 500 = 1500.
    valor = (inteiros.isEmpty() ? 0 : inteiros.toLongLong()) ;
    for (int i = 0; i < casas; ++i) valor *= 10;
    valor += decimais.isEmpty() ? 0 : decimais.toLongLong();
    return true;
}

// "1.234,56" of an amount in cents.
QString reais(qint64 centavos) {
    return texto::formata(double(centavos) / 100.0, QStringLiteral("#,##0.00"));
}

// Formats thousandths with three decimals, so 1500 is shown as one and a half units.
QString quantidade(qint64 milesimos) {
    return texto::formata(double(milesimos) / 1000.0, QStringLiteral("0.000"));
}

// Zero-padded to six digits, as the tape shows document numbers: 42 becomes "000042". A longer
// number is not cut.
QString seis(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

QString quatro(int n) {
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// A reduction number of at most four digits.
bool le_reducao(const QString& texto, int& n) {
    // Four digits match the width `quatro` prints. `n` is written only when the text is accepted.
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 4) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    n = t.toInt();
    return true;
}

// A date as the library takes it: dd/mm/yyyy, dd/mm/yy, ddmmyy or ddmmyyyy.
QDate le_data_ecf(const QString& texto) {
    // Digit-only texts get their slashes back before parsing: "150324" becomes "15/03/24" and
    // "15032024" becomes "15/03/2024". Other digit counts have no slash and end as an invalid
    // date, so callers must test isValid().
    const QString t = texto.trimmed();
    bool digitos = !t.isEmpty();
    for (QChar c : t) digitos = digitos && c.isDigit();
    if (digitos && t.size() == 6) return texto::le_data(t.left(2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4));
    if (digitos && t.size() == 8) return texto::le_data(t.left(2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4));
    if (t.count(u'/') != 2) return {};
    return texto::le_data(t);
}

// The settings file's [Emulador] entry for `funcao` (or "Todas").
struct Forcado {
    bool ha = false;
    int codigo = 1, ack = 6, st1 = 0, st2 = 0;
};

// Reads the entry "Function=code,ack,st1,st2", where the values after the code may be left out.
// Section and key names match in any letter case, and a repeated key keeps its last value. For
// example "LeituraX=1,21" makes that one command answer code 1 with acknowledgement 21.
Forcado le_forcado(const QStringList& linhas, const QString& funcao) {
    QString secao;
    std::map<QString, QString> valores;
    for (const QString& bruta : linhas) {
        const QString l = bruta.trimmed();
        if (l.startsWith(u'[') && l.endsWith(u']')) {
            secao = l.mid(1, l.size() - 2).trimmed().toLower();
            continue;
        }
        const int igual = l.indexOf(u'=');
        // Entries of other sections are passed over, since the same settings file also serves
        // other uses. A line without a key before "=" is skipped too.
        if (l.startsWith(u';') || secao != QLatin1String("emulador") || igual <= 0) continue;
        valores[l.left(igual).trimmed().toLower()] = l.mid(igual + 1).trimmed();
    }
    Forcado f;
    auto it = valores.find(funcao.toLower());
    // The function's own entry wins over "Todas". An empty value counts as no entry, so
    // "LeituraX=" falls back to "Todas".
    if (it == valores.end() || it->second.isEmpty()) it = valores.find(QStringLiteral("todas"));
    if (it == valores.end() || it->second.isEmpty()) return f;
    const QStringList p = it->second.split(u',');
    bool ok = false;
    f.codigo = p[0].trimmed().toInt(&ok);
    // A code that is no number cancels the forcing altogether; "Todas" is not tried in its place.
    if (!ok) return {};
    f.ha = true;
    int* bytes[3] = {&f.ack, &f.st1, &f.st2};
    // Fills ack, st1 and st2 in that order and ignores values past the fourth. The mask keeps each
    // within one byte, so 256 becomes 0.
    for (int i = 1; i < p.size() && i <= 3; ++i) *bytes[i - 1] = p[i].trimmed().toInt() & 0xFF;
    return f;
}

// ------------------------------------------------------------- state file

QJsonObject item_json(const EstadoEcf::Item& i) {
    return {{"codigo", i.codigo}, {"descricao", i.descricao}, {"aliquota", i.aliquota},
            {"quantidade", double(i.quantidade)}, {"total", double(i.total)}};
}

// Counterpart of item_json. The values are listed in the order the fields are declared in
// EstadoEcf::Item, so a reordering there must be repeated here.
EstadoEcf::Item item_de(const QJsonObject& o) {
    return {o[u"codigo"].toString(), o[u"descricao"].toString(), o[u"aliquota"].toString(),
            qint64(o[u"quantidade"].toDouble()), qint64(o[u"total"].toDouble())};
}

qint64 n64(const QJsonObject& o, const char* k) {
    return qint64(o[QLatin1String(k)].toDouble());
}

// Writes the whole printer state. A new field must be added here and in de_json under the same
// key, because the state is reloaded from this text for each command and a field left out would be
// lost between two calls.
QByteArray para_json(const EstadoEcf& e) {
    QJsonObject o;
    o[u"fase"] = e.fase;
    o[u"coo"] = e.coo;
    o[u"cgc_cpf"] = e.cgc_cpf;
    QJsonArray itens;
    for (const auto& i : e.itens) itens.append(item_json(i));
    o[u"itens"] = itens;
    o[u"ajuste"] = double(e.ajuste);
    o[u"pago"] = double(e.pago);
    o[u"ultimo_cancelavel"] = e.ultimo_cancelavel;
    o[u"ultimo_total"] = double(e.ultimo_total);
    o[u"venda_bruta"] = double(e.venda_bruta);
    o[u"cancelamentos"] = double(e.cancelamentos);
    o[u"descontos"] = double(e.descontos);
    o[u"acrescimos"] = double(e.acrescimos);
    o[u"cupons_dia"] = e.cupons_dia;
    o[u"gt"] = double(e.gt);
    o[u"crz"] = e.crz;
    QJsonArray mem;
    for (const auto& r : e.memoria)
        mem.append(QJsonObject{{"crz", r.crz}, {"coo", r.coo}, {"data", r.data.toString(Qt::ISODate)},
                               {"venda_bruta", double(r.venda_bruta)}, {"cancelamentos", double(r.cancelamentos)},
                               {"descontos", double(r.descontos)}, {"acrescimos", double(r.acrescimos)},
                               {"gt", double(r.gt)}});
    o[u"memoria"] = mem;
    QJsonArray vend;
    for (const auto& v : e.vendidos) {
        // The item's keys and the sale's date and number share one flat object; de_json hands that
        // same object to item_de.
        QJsonObject j = item_json(v.item);
        j[u"data"] = v.data.toString(Qt::ISODate);
        j[u"coo"] = v.coo;
        vend.append(j);
    }
    o[u"vendidos"] = vend;
    o[u"aliquotas"] = QJsonArray::fromStringList(e.aliquotas);
    QJsonArray formas;
    for (const auto& f : e.formas)
        formas.append(QJsonObject{{"descricao", f.descricao}, {"tef", f.tef}, {"total_dia", double(f.total_dia)}});
    o[u"formas"] = formas;
    o[u"linhas_entre_cupons"] = e.linhas_entre_cupons;
    o[u"espaco_entre_linhas"] = e.espaco_entre_linhas;
    o[u"forca_agulhas"] = e.forca_agulhas;
    o[u"horario_verao"] = e.horario_verao;
    o[u"arredonda"] = e.arredonda;
    o[u"porta_aberta"] = e.porta_aberta;
    return QJsonDocument(o).toJson();
}

// A new printer knows the payment forms the counter sales send.
EstadoEcf estado_inicial() {
    EstadoEcf e;
    // fromUtf8 is needed for the accent in "Cartão". EfetuaFormaPagamento compares names without
    // regard to letter case but not to accents.
    for (const char* f : {"Dinheiro", "Cheque", "Cartão", "Boleto", "Outros"})
        e.formas.push_back({QString::fromUtf8(f), false, 0});
    return e;
}

// Rebuilds the state saved by para_json. Text that is empty or not a JSON object gives a new
// printer. A missing key becomes zero, false or an empty list.
EstadoEcf de_json(const QByteArray& dados) {
    const QJsonObject o = QJsonDocument::fromJson(dados).object();
    if (o.isEmpty()) return estado_inicial();
    // Starts from a bare state and not from estado_inicial(), otherwise the saved payment forms
    // would be added after the default ones.
    EstadoEcf e;
    e.fase = o[u"fase"].toInt();
    e.coo = o[u"coo"].toInt();
    e.cgc_cpf = o[u"cgc_cpf"].toString();
    for (const auto& v : o[u"itens"].toArray()) e.itens.push_back(item_de(v.toObject()));
    e.ajuste = n64(o, "ajuste");
    e.pago = n64(o, "pago");
    e.ultimo_cancelavel = o[u"ultimo_cancelavel"].toInt();
    e.ultimo_total = n64(o, "ultimo_total");
    e.venda_bruta = n64(o, "venda_bruta");
    e.cancelamentos = n64(o, "cancelamentos");
    e.descontos = n64(o, "descontos");
    e.acrescimos = n64(o, "acrescimos");
    e.cupons_dia = o[u"cupons_dia"].toInt();
    e.gt = n64(o, "gt");
    e.crz = o[u"crz"].toInt();
    for (const auto& v : o[u"memoria"].toArray()) {
        const QJsonObject r = v.toObject();
        e.memoria.push_back({r[u"crz"].toInt(), r[u"coo"].toInt(), QDate::fromString(r[u"data"].toString(), Qt::ISODate),
                             n64(r, "venda_bruta"), n64(r, "cancelamentos"), n64(r, "descontos"),
                             n64(r, "acrescimos"), n64(r, "gt")});
    }
    for (const auto& v : o[u"vendidos"].toArray()) {
        const QJsonObject r = v.toObject();
        e.vendidos.push_back({QDate::fromString(r[u"data"].toString(), Qt::ISODate), r[u"coo"].toInt(), item_de(r)});
    }
    for (const auto& v : o[u"aliquotas"].toArray()) e.aliquotas << v.toString();
    for (const auto& v : o[u"formas"].toArray()) {
        const QJsonObject f = v.toObject();
        e.formas.push_back({f[u"descricao"].toString(), f[u"tef"].toBool(), n64(f, "total_dia")});
    }
    e.linhas_entre_cupons = o[u"linhas_entre_cupons"].toInt();
    e.espaco_entre_linhas = o[u"espaco_entre_linhas"].toInt();
    // Falls back to 1 because ForcaImpactoAgulhas accepts 1 to 3, and the usual 0 would be out of
    // that range.
    e.forca_agulhas = o[u"forca_agulhas"].toInt(1);
    e.horario_verao = o[u"horario_verao"].toBool();
    e.arredonda = o[u"arredonda"].toBool();
    e.porta_aberta = o[u"porta_aberta"].toBool();
    return e;
}

// Appends lines as Windows-1252 text, creating the file if needed but not its folder, so callers
// run mkpath first. No lines counts as success: commands that print nothing leave the tape file
// untouched.
bool acrescenta(const QString& caminho, const QStringList& linhas) {
    if (linhas.isEmpty()) return true;
    QFile f(caminho);
    if (!f.open(QIODevice::Append)) return false;
    // The file is not opened in text mode, so the CR LF endings are written out here and reach the
    // disk unchanged.
    return f.write(texto::paraWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))) >= 0;
}

QString lista_args(const QStringList& args) {
    QStringList r;
    for (const QString& a : args) r << u'"' + a + u'"';
    return r.join(QStringLiteral(", "));
}

} // namespace emulador_ecf

using namespace emulador_ecf;

// Sum of the item totals in cents. VendeItem stores them with the item discount already taken off,
// so this is before the coupon's own discount or surcharge but after those of the items.
qint64 EstadoEcf::subtotal() const {
    qint64 s = 0;
    for (const Item& i : itens) s += i.total;
    return s;
}

EmuladorEcf::EmuladorEcf(QString pasta, std::function<QDateTime()> relogio)
    : m_pasta(std::move(pasta)), m_relogio(std::move(relogio)) {}

QString EmuladorEcf::arquivo_configuracao() const { return arquivo_configuracao_ecf(m_pasta); }
QString EmuladorEcf::arquivo_estado() const { return QDir(m_pasta).filePath(QStringLiteral("ESTADO.JSON")); }
QString EmuladorEcf::arquivo_bobina() const { return QDir(m_pasta).filePath(QStringLiteral("BOBINA.TXT")); }
QString EmuladorEcf::arquivo_chamadas() const { return QDir(m_pasta).filePath(QStringLiteral("CHAMADAS.TXT")); }
QString EmuladorEcf::arquivo_retorno() const { return QDir(m_pasta).filePath(QStringLiteral("RETORNO.TXT")); }

// Read from disk on each use; the object keeps no copy of its own. With no file the printer is a
// new one.
EstadoEcf EmuladorEcf::estado() const {
    QFile f(arquivo_estado());
    if (!f.open(QIODevice::ReadOnly)) return estado_inicial();
    return de_json(f.readAll());
}

QDateTime EmuladorEcf::agora() const {
    // An injected clock lets the caller fix the date and time of the tape, the log and the sales;
    // without one the system clock is used.
    QDateTime t = m_relogio ? m_relogio() : QDateTime::currentDateTime();
    return t;
}

// Answers 1, not an error code: the command reached the printer, which acknowledged it (6) and
// declined it. The "not executed" bit in the second byte marks the refusal, and executa sees it
// there and throws the changes away.
int EmuladorEcf::recusa(int st1, int st2) {
    m_ack = 6;
    m_st1 = st1;
    m_st2 = st2 | kNaoExecutado;
    return 1;
}

// Runs one command from start to end: settings check, forced reply, state load, the lambda `f`,
// save and log. The lambda works on a local copy, so it may return a refusal or a negative code
// after changing it and nothing is kept.
int EmuladorEcf::executa(const char* funcao, const QStringList& args, const std::function<int(EstadoEcf&)>& f) {
    const QString nome = QString::fromLatin1(funcao);
    int codigo = 0;
    // Tape lines collected by a command that failed would otherwise be printed by the next one.
    m_bobina.clear();
    QStringList config;
    if (!QFileInfo::exists(arquivo_configuracao()) || !texto::le_linhas(arquivo_configuracao(), config)) {
        // Without a readable settings file nothing runs and the status bytes keep their former
        // values, but the call is still logged.
        codigo = -4;
    } else {
        const Forcado forcado = le_forcado(config, nome);
        // Starts each command as acknowledged with no flags; recusa overrides this when the
        // printer declines.
        m_ack = 6;
        m_st1 = m_st2 = 0;
        // A forced failure replaces the command: the lambda does not run and the state file is not
        // touched. A forced code 1 with other status bits, such as "1,6,64,0", does not count as a
        // failure and falls to the branch below.
        if (forcado.ha && (forcado.codigo != 1 || forcado.ack == 21 || (forcado.st2 & kNaoExecutado))) {
            codigo = forcado.codigo;
            m_ack = forcado.ack;
            m_st1 = forcado.st1;
            m_st2 = forcado.st2;
        } else {
            EstadoEcf e = estado();
            codigo = f(e);
            // Code 1 alone does not prove execution, since recusa answers 1 as well; the second
            // byte must be checked before saving.
            const bool executado = codigo == 1 && m_ack != 21 && (m_st2 & kNaoExecutado) == 0;
            if (executado) {
                QDir().mkpath(m_pasta);
                // State goes first, and the tape is written only if that worked. A failed write
                // turns the answer into -8 although the command itself had succeeded.
                const bool gravou = texto::grava_arquivo(arquivo_estado(), para_json(e)) &&
                                    acrescenta(arquivo_bobina(), m_bobina);
                if (!gravou) codigo = -8;
            }
            // Adds the forced bits to those the command set, so a warning can be tried out on a
            // command that really runs. With 64 forced on the first byte, a refusal for an open
            // coupon (2) reads 66.
            if (codigo == 1 && forcado.ha) {
                m_st1 |= forcado.st1;
                m_st2 |= forcado.st2;
            }
        }
    }
    m_chamadas.push_back({nome, args, codigo});
    QDir().mkpath(m_pasta);
    // Failed and forced calls are logged too, with their final code. The result of this write is
    // ignored, so a log that cannot be written does not change the answer.
    acrescenta(arquivo_chamadas(), {agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss ")) + nome + u'(' +
                                    lista_args(args) + QStringLiteral(") = ") + QString::number(codigo)});
    return codigo;
}

// ------------------------------------------------------------------ coupon

int EmuladorEcf::AbreCupom(const QString& cgc_cpf) {
    return executa("AbreCupom", {cgc_cpf}, [&](EstadoEcf& e) {
        // The state test comes before the argument test, so with a coupon open even an overlong
        // document number gets the refusal and not -2.
        if (e.cupom_aberto()) return recusa(kCupomAberto);
        if (cgc_cpf.size() > 29) return -2;
        e.fase = 1;
        // The number is used up here, so a coupon cancelled while open still leaves its number
        // taken.
        e.coo += 1;
        e.cgc_cpf = cgc_cpf;
        e.itens.clear();
        e.ajuste = e.pago = 0;
        // Once a new coupon is opened the previous one can no longer be cancelled, not even after
        // the new one is itself cancelled.
        e.ultimo_cancelavel = 0;
        for (int i = 0; i < e.linhas_entre_cupons; ++i) imprime(QString());
        imprime(QStringLiteral("------------------------------------------------"));
        imprime(agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral("   COO:") + seis(e.coo));
        if (!cgc_cpf.isEmpty()) imprime(QStringLiteral("CPF/CNPJ consumidor: ") + cgc_cpf);
        imprime(QStringLiteral("                 CUPOM FISCAL"));
        imprime(QStringLiteral("ITEM CÓDIGO        DESCRIÇÃO  QTD x UNIT  TOTAL"));
        return 1;
    });
}

// The parameter is called quantidade_ because the lambda also calls the helper quantidade() for
// the tape line; the same name would hide it.
int EmuladorEcf::VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                           const QString& tipo_quantidade, const QString& quantidade_, int casas_decimais,
                           const QString& valor_unitario, const QString& tipo_desconto, const QString& desconto) {
    return executa("VendeItem",
                   {codigo, descricao, aliquota, tipo_quantidade, quantidade_, QString::number(casas_decimais),
                    valor_unitario, tipo_desconto, desconto},
                   [&](EstadoEcf& e) {
        // Out of the item phase the first byte tells the two cases apart: open-coupon bit when a
        // coupon is already being closed, 0 when there is none.
        if (e.fase != 1) return recusa(e.cupom_aberto() ? kCupomAberto : 0);
        if (codigo.size() > 13 || descricao.size() > 29) return -2;
        if (tipo_quantidade != QLatin1String("I") && tipo_quantidade != QLatin1String("F")) return -2;
        if (casas_decimais != 2 && casas_decimais != 3) return -2;
        if (tipo_desconto != QLatin1String("$") && tipo_desconto != QLatin1String("%")) return -2;
        qint64 qtd = 0, unit = 0, desc = 0;
        if (!le_valor(quantidade_, 3, qtd) || !le_valor(valor_unitario, casas_decimais, unit) ||
            !le_valor(desconto, 2, desc))
            return -2;
        // With type "I" the quantity must be whole units: "2,000" gives 2000 and passes, "1,500"
        // is refused.
        if (tipo_quantidade == QLatin1String("I") && qtd % 1000 != 0) return -2;
        const QString aliq = aliquota.trimmed().toUpper();
        if (aliq != QLatin1String("II") && aliq != QLatin1String("FF") && aliq != QLatin1String("NN")) {
            bool ok = false;
            const int indice = aliq.toInt(&ok);
            // An index needs both digits: "01" is the first programmed rate, "1" is not an index.
            // It must also point at a rate already programmed.
            const bool por_indice = ok && aliq.size() == 2 && indice >= 1 && indice <= e.aliquotas.size();
            bool por_valor = false;
            // Rates are stored with a tax letter in front, such as "T1800". Either "1800" or the
            // full "T1800" matches.
            for (const QString& a : e.aliquotas) por_valor = por_valor || a.mid(1) == aliq || a == aliq;
            if (!por_indice && !por_valor) return -3;
        }
        // qtd thousandths x unit (10^-casas) -> cents: divide by 10^(casas + 1).
        const qint64 divisor = casas_decimais == 3 ? 10000 : 1000;
        const qint64 produto = qtd * unit;
        // Integer division drops the fraction unless rounding was programmed. 1,500 x 2,35 is 1500
        // x 235 = 352500; over 1000 that is 352 cents, and with half the divisor added first, 353.
        const qint64 bruto = (produto + (e.arredonda ? divisor / 2 : 0)) / divisor;
        // A percentage is read in hundredths too, so 10,00% is 1000 and the divisor is 100 x 100.
        // On 352 cents it gives 35, with the fraction dropped.
        const qint64 desconto_item = tipo_desconto == QLatin1String("%") ? bruto * desc / 10000 : desc;
        if (desconto_item > bruto) return -2;
        // The stored total is net of the item discount, while the tape line below shows the gross
        // value and the discount on a line of its own. The rate is kept as the caller sent it, so
        // an index stays an index.
        e.itens.push_back({codigo, descricao, aliq, qtd, bruto - desconto_item});
        imprime(QStringLiteral("%1 %2 %3 %4 %5 x %6 %7")
                    .arg(e.itens.size(), 3, 10, QLatin1Char('0'))
                    .arg(codigo, -13)
                    .arg(descricao)
                    .arg(aliq)
                    .arg(quantidade(qtd))
                    .arg(texto::formata(double(unit) / (casas_decimais == 3 ? 1000.0 : 100.0),
                                 casas_decimais == 3 ? QStringLiteral("0.000") : QStringLiteral("0.00")))
                    .arg(reais(bruto)));
        if (desconto_item) imprime(QStringLiteral("    desconto item             -") + reais(desconto_item));
        return 1;
    });
}

int EmuladorEcf::IniciaFechamentoCupom(const QString& acrescimo_desconto, const QString& tipo, const QString& valor) {
    return executa("IniciaFechamentoCupom", {acrescimo_desconto, tipo, valor}, [&](EstadoEcf& e) {
        // A coupon without items cannot be closed; it can still take items or be cancelled.
        if (e.fase != 1 || e.itens.empty()) return recusa(e.cupom_aberto() ? kCupomAberto : 0);
        const QString ad = acrescimo_desconto.toUpper();
        if ((ad != QLatin1String("A") && ad != QLatin1String("D")) ||
            (tipo != QLatin1String("$") && tipo != QLatin1String("%")))
            return -2;
        qint64 v = 0;
        if (!le_valor(valor, 2, v)) return -2;
        const qint64 s = e.subtotal();
        // Same scale as in VendeItem: 5,00% is 500, so a subtotal of 10000 cents gives 500 cents.
        const qint64 ajuste = tipo == QLatin1String("%") ? s * v / 10000 : v;
        if (ad == QLatin1String("D") && ajuste > s) return -2;
        // Kept signed, negative for a discount, so TerminaFechamentoCupom can tell from the sign
        // which day total it belongs to.
        e.ajuste = ad == QLatin1String("D") ? -ajuste : ajuste;
        e.fase = 2;
        imprime(QStringLiteral("SUBTOTAL                               R$ ") + reais(s));
        if (e.ajuste < 0) imprime(QStringLiteral("DESCONTO                               R$ -") + reais(ajuste));
        if (e.ajuste > 0) imprime(QStringLiteral("ACRÉSCIMO                              R$ ") + reais(ajuste));
        imprime(QStringLiteral("TOTAL                                  R$ ") + reais(e.total_cupom()));
        // A total of zero skips the payment phase. EfetuaFormaPagamento refuses a zero amount, so
        // the coupon could not reach phase 3 otherwise.
        if (e.total_cupom() == 0) e.fase = 3;
        return 1;
    });
}

// Adds one payment; several forms may share a coupon, and the phase moves on once the total is
// covered. After that further payments are refused, so only the last payment can exceed the total.
int EmuladorEcf::EfetuaFormaPagamento(const QString& forma, const QString& valor) {
    return executa("EfetuaFormaPagamento", {forma, valor}, [&](EstadoEcf& e) {
        if (e.fase != 2) return recusa(e.cupom_aberto() ? kCupomAberto : 0);
        qint64 v = 0;
        if (!le_valor(valor, 2, v) || v <= 0) return -2;
        auto f = std::find_if(e.formas.begin(), e.formas.end(),
                              [&](const EstadoEcf::Forma& x) { return x.descricao.compare(forma.trimmed(), Qt::CaseInsensitive) == 0; });
        if (f == e.formas.end()) return -24;
        e.pago += v;
        // Counts just the part that was still owed, so change is not booked as takings. With a
        // total of 1000 and 600 already paid, a payment of 500 adds min(500, 1000 - 600) = 400.
        // The term e.pago - v is the sum paid before this call.
        f->total_dia += std::min(v, e.total_cupom() - (e.pago - v));
        imprime(f->descricao.leftJustified(39, u' ') + QStringLiteral("R$ ") + reais(v));
        if (e.pago >= e.total_cupom()) e.fase = 3;
        return 1;
    });
}

int EmuladorEcf::TerminaFechamentoCupom(const QString& mensagem) {
    return executa("TerminaFechamentoCupom", {mensagem}, [&](EstadoEcf& e) {
        // Phase 3 means the payments cover the total, so the change below is never negative.
        if (e.fase != 3) return recusa(e.cupom_aberto() ? kCupomAberto : 0);
        const qint64 total = e.total_cupom();
        if (e.pago > total) imprime(QStringLiteral("TROCO                                  R$ ") + reais(e.pago - total));
        if (!mensagem.isEmpty()) imprime(mensagem.left(384));
        // The total is added here by hand because e.gt is raised only further down.
        imprime(QStringLiteral("GT: ") + reais(e.gt + total));
        // Takes the subtotal, with the coupon's discount or surcharge booked apart; the net sale
        // is worked out from these three and the cancellations. Discounts given on single items
        // are already inside the subtotal and do not enter e.descontos.
        e.venda_bruta += e.subtotal();
        // The adjustment is negative here, so subtracting it raises the discount total.
        if (e.ajuste < 0) e.descontos -= e.ajuste;
        else e.acrescimos += e.ajuste;
        e.gt += total;
        e.cupons_dia += 1;
        const QDate hoje = agora().date();
        // Must run before the items are cleared below. The coupon number stored with each item is
        // what lets CancelaCupom find them again.
        for (const auto& i : e.itens) e.vendidos.push_back({hoje, e.coo, i});
        // From here until another document is issued the coupon can be cancelled, and for that its
        // number and total are kept after the coupon itself is gone.
        e.ultimo_cancelavel = e.coo;
        e.ultimo_total = total;
        e.fase = 0;
        e.itens.clear();
        e.ajuste = e.pago = 0;
        e.cgc_cpf.clear();
        return 1;
    });
}

// Cancels the open coupon if there is one, otherwise the last closed one as long as it is still
// the last document. A second cancellation in a row is refused.
int EmuladorEcf::CancelaCupom() {
    return executa("CancelaCupom", {}, [&](EstadoEcf& e) {
        // The items of an open coupon have not entered the gross sale or the sold items yet;
        // TerminaFechamentoCupom does that at the end.
        if (e.cupom_aberto()) {
            imprime(QStringLiteral("CUPOM FISCAL CANCELADO   COO:") + seis(e.coo));
            e.fase = 0;
            e.itens.clear();
            e.ajuste = e.pago = 0;
            return 1;
        }
        if (e.ultimo_cancelavel == 0) return recusa(0, kCancelamentoNegado);
        // The gross sale and the grand total stay as they are; the cancellation is a total of its
        // own that the net sale subtracts.
        e.cancelamentos += e.ultimo_total;
        e.coo += 1;
        imprime(QStringLiteral("CANCELAMENTO DO CUPOM COO:") + seis(e.ultimo_cancelavel) + QStringLiteral("  R$ ") +
                reais(e.ultimo_total) + QStringLiteral("   COO:") + seis(e.coo));
        // Takes the items out of the SINTEGRA totals. It has to run before ultimo_cancelavel is
        // reset, because the match depends on it.
        std::erase_if(e.vendidos, [&](const EstadoEcf::ItemVendido& v) { return v.coo == e.ultimo_cancelavel; });
        e.ultimo_cancelavel = 0;
        return 1;
    });
}

// Does not go through executa, which would reset the very bytes asked for here. The call is kept
// in the list in memory but not written to the log file.
int EmuladorEcf::RetornoImpressora(int& ack, int& st1, int& st2) {
    const bool configurada = QFileInfo::exists(arquivo_configuracao());
    ack = configurada ? m_ack : 0;
    st1 = configurada ? m_st1 : 0;
    st2 = configurada ? m_st2 : 0;
    const int codigo = configurada ? 1 : -4;
    m_chamadas.push_back({QStringLiteral("RetornoImpressora"), {}, codigo});
    return codigo;
}

// ---------------------------------------------------------------- readings

int EmuladorEcf::LeituraX() {
    // Prints the day's totals without clearing them. It is still a document, so it takes a number,
    // and that number is saved with the state.
    return executa("LeituraX", {}, [&](EstadoEcf& e) {
        if (e.cupom_aberto()) return recusa(kCupomAberto);
        e.coo += 1;
        e.ultimo_cancelavel = 0;   // the coupon is no longer the last document
        imprime(QStringLiteral("------------------------------------------------"));
        imprime(agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral("   COO:") + seis(e.coo));
        imprime(QStringLiteral("                   LEITURA X"));
        imprime(QStringLiteral("VENDA BRUTA DIÁRIA: ") + reais(e.venda_bruta));
        imprime(QStringLiteral("CANCELAMENTOS:      ") + reais(e.cancelamentos));
        imprime(QStringLiteral("DESCONTOS:          ") + reais(e.descontos));
        imprime(QStringLiteral("ACRÉSCIMOS:         ") + reais(e.acrescimos));
        imprime(QStringLiteral("VENDA LÍQUIDA:      ") +
                reais(e.venda_bruta - e.cancelamentos - e.descontos + e.acrescimos));
        for (const auto& f : e.formas)
            if (f.total_dia) imprime(f.descricao.leftJustified(20, u' ') + reais(f.total_dia));
        imprime(QStringLiteral("CUPONS DO DIA: ") + QString::number(e.cupons_dia) + QStringLiteral("   GT: ") + reais(e.gt));
        return 1;
    });
}

int EmuladorEcf::ReducaoZ(const QString& data, const QString& hora) {
    return executa("ReducaoZ", {data, hora}, [&](EstadoEcf& e) {
        if (e.cupom_aberto()) return recusa(kCupomAberto);
        QDate dia = agora().date();
        if (!data.isEmpty()) {
            dia = le_data_ecf(data);
            if (!dia.isValid()) return -2;
        }
        // The time is only checked for its form, "hh:mm:ss" or "hhmmss"; the reduction stores the
        // date alone.
        if (!hora.isEmpty() && !QTime::fromString(hora, QStringLiteral("hh:mm:ss")).isValid() &&
            !QTime::fromString(hora, QStringLiteral("hhmmss")).isValid())
            return -2;
        e.coo += 1;
        e.crz += 1;
        // The day's totals are copied before they are zeroed below. The grand total is copied too
        // but runs on, as it does not belong to one day.
        const EstadoEcf::Reducao r{e.crz, e.coo, dia, e.venda_bruta, e.cancelamentos, e.descontos, e.acrescimos, e.gt};
        e.memoria.push_back(r);
        imprime(QStringLiteral("------------------------------------------------"));
        imprime(texto::formata_data(dia) + QStringLiteral("   COO:") + seis(e.coo));
        imprime(QStringLiteral("                   REDUÇÃO Z   CRZ:") + quatro(r.crz));
        imprime(QStringLiteral("VENDA BRUTA DIÁRIA: ") + reais(r.venda_bruta));
        imprime(QStringLiteral("VENDA LÍQUIDA:      ") + reais(r.liquida()));
        imprime(QStringLiteral("GT: ") + reais(r.gt));
        e.venda_bruta = e.cancelamentos = e.descontos = e.acrescimos = 0;
        e.cupons_dia = 0;
        // Closes the day for cancellations as well: a coupon from before the reduction can no
        // longer be cancelled.
        e.ultimo_cancelavel = 0;
        for (auto& f : e.formas) f.total_dia = 0;
        return 1;
    });
}

// Common body of the eight memory readings. The flags choose the range (dates or reduction
// numbers), the output (reply file or tape) and whether each reduction gets its own line.
int EmuladorEcf::leitura_memoria(EstadoEcf& e, bool por_data, bool serial, bool completa, const QString& inicial,
                                 const QString& final_) {
    if (e.cupom_aberto()) return recusa(kCupomAberto);
    // Points into e.memoria, which must not grow or shrink while the list is in use; nothing below
    // changes it.
    std::vector<const EstadoEcf::Reducao*> faixa;
    QString periodo;
    if (por_data) {
        const QDate a = le_data_ecf(inicial), b = le_data_ecf(final_);
        if (!a.isValid() || !b.isValid() || a > b) return -2;
        // Both ends are included, so the same date twice reads a single day.
        for (const auto& r : e.memoria)
            if (r.data >= a && r.data <= b) faixa.push_back(&r);
        periodo = QStringLiteral("PERÍODO: ") + texto::formata_data(a) + QStringLiteral(" a ") + texto::formata_data(b);
    } else {
        int a = 0, b = 0;
        if (!le_reducao(inicial, a) || !le_reducao(final_, b) || a > b) return -2;
        for (const auto& r : e.memoria)
            if (r.crz >= a && r.crz <= b) faixa.push_back(&r);
        periodo = QStringLiteral("REDUÇÕES: ") + quatro(a) + QStringLiteral(" a ") + quatro(b);
    }
    // A valid range without reductions answers -28, apart from the -2 of a malformed or reversed
    // one. A printer that never ran a Z reduction always ends here.
    if (faixa.empty()) return -28;
    // This variable does not hide the namespace of the same name: before "::" C++ looks up only
    // namespaces and types, so texto::formata_data still works.
    QStringList texto{QStringLiteral("LEITURA DA MEMÓRIA FISCAL"), periodo};
    qint64 liquida = 0;
    for (const auto* r : faixa) {
        liquida += r->liquida();
        // The simplified reading leaves these lines out and keeps the heading and the total.
        if (completa)
            texto << QStringLiteral("CRZ:%1 %2 COO:%3 BRUTA:%4 LÍQUIDA:%5 GT:%6")
                         .arg(quatro(r->crz), texto::formata_data(r->data), seis(r->coo), reais(r->venda_bruta),
                              reais(r->liquida()), reais(r->gt));
    }
    texto << QStringLiteral("TOTAL LÍQUIDO DO PERÍODO: ") + reais(liquida);
    // A serial reading replaces the reply through arquivo_retorno and returns before the lines
    // below: no document number is used and the last coupon can still be cancelled.
    if (serial) return texto::grava_linhas_1252(arquivo_retorno(), texto) ? 1 : -8;
    // A printed reading is a document, so it takes a number and ends the chance to cancel the last
    // coupon.
    e.coo += 1;
    e.ultimo_cancelavel = 0;
    m_bobina << QStringLiteral("------------------------------------------------") << texto;
    return 1;
}

int EmuladorEcf::LeituraMemoriaFiscalData(const QString& inicial, const QString& final_) {
    return executa("LeituraMemoriaFiscalData", {inicial, final_},
                   [&](EstadoEcf& e) { return leitura_memoria(e, true, false, true, inicial, final_); });
}
int EmuladorEcf::LeituraMemoriaFiscalSerialData(const QString& inicial, const QString& final_) {
    return executa("LeituraMemoriaFiscalSerialData", {inicial, final_},
                   [&](EstadoEcf& e) { return leitura_memoria(e, true, true, true, inicial, final_); });
}
int EmuladorEcf::LeituraMemoriaFiscalReducao(const QString& inicial, const QString& final_) {
    return executa("LeituraMemoriaFiscalReducao", {inicial, final_},
                   [&](EstadoEcf& e) { return leitura_memoria(e, false, false, true, inicial, final_); });
}
int EmuladorEcf::LeituraMemoriaFiscalSerialReducao(const QString& inicial, const QString& final_) {
    return executa("LeituraMemoriaFiscalSerialReducao", {inicial, final_},
                   [&](EstadoEcf& e) { return leitura_memoria(e, false, true, true, inicial, final_); });
}

namespace emulador_ecf {
// The MFD readings' kind: "C" complete, "S" simplified; -1 for anything else.
int completa_mfd(const QString& tipo) {
    // Three answers in one int: callers must test for the negative one before using it as a yes or
    // no. Lower-case letters are not accepted.
    return tipo == QLatin1String("C") ? 1 : tipo == QLatin1String("S") ? 0 : -1;
}
} // namespace emulador_ecf

int EmuladorEcf::LeituraMemoriaFiscalDataMFD(const QString& inicial, const QString& final_, const QString& tipo) {
    return executa("LeituraMemoriaFiscalDataMFD", {inicial, final_, tipo}, [&](EstadoEcf& e) {
        const int c = completa_mfd(tipo);
        // The kind is checked first, so a wrong one answers -2 even while a coupon is open.
        return c < 0 ? -2 : leitura_memoria(e, true, false, c == 1, inicial, final_);
    });
}
int EmuladorEcf::LeituraMemoriaFiscalSerialDataMFD(const QString& inicial, const QString& final_, const QString& tipo) {
    return executa("LeituraMemoriaFiscalSerialDataMFD", {inicial, final_, tipo}, [&](EstadoEcf& e) {
        const int c = completa_mfd(tipo);
        return c < 0 ? -2 : leitura_memoria(e, true, true, c == 1, inicial, final_);
    });
}
int EmuladorEcf::LeituraMemoriaFiscalReducaoMFD(const QString& inicial, const QString& final_, const QString& tipo) {
    return executa("LeituraMemoriaFiscalReducaoMFD", {inicial, final_, tipo}, [&](EstadoEcf& e) {
        const int c = completa_mfd(tipo);
        return c < 0 ? -2 : leitura_memoria(e, false, false, c == 1, inicial, final_);
    });
}
int EmuladorEcf::LeituraMemoriaFiscalSerialReducaoMFD(const QString& inicial, const QString& final_,
                                                      const QString& tipo) {
    return executa("LeituraMemoriaFiscalSerialReducaoMFD", {inicial, final_, tipo}, [&](EstadoEcf& e) {
        const int c = completa_mfd(tipo);
        return c < 0 ? -2 : leitura_memoria(e, false, true, c == 1, inicial, final_);
    });
}

// ---------------------------------------------------------------- settings

int EmuladorEcf::ProgramaAliquota(const QString& aliquota, int vinculo) {
    return executa("ProgramaAliquota", {aliquota, QString::number(vinculo)}, [&](EstadoEcf& e) {
        // Exactly four digits, as in "1800"; a shorter text or one with a comma is refused.
        bool digitos = aliquota.size() == 4;
        for (QChar c : aliquota) digitos = digitos && c.isDigit();
        if (!digitos || (vinculo != 0 && vinculo != 1)) return -2;
        // A full table is a refusal with its own status bit, not a negative code.
        if (e.aliquotas.size() >= kMaxAliquotas) return recusa(0, kLotada);
        // The letter keeps ICMS ("T") and ISS ("S") apart. Rates go at the end because their
        // position is the index used in sales: the third one programmed is "03", and inserting or
        // removing one would shift the others.
        e.aliquotas << (vinculo == 0 ? QStringLiteral("T") : QStringLiteral("S")) + aliquota;
        imprime(QStringLiteral("ALÍQUOTA %1 PROGRAMADA: %2 %3")
                    .arg(e.aliquotas.size(), 2, 10, QLatin1Char('0'))
                    .arg(vinculo == 0 ? QStringLiteral("ICMS") : QStringLiteral("ISS"), aliquota));
        return 1;
    });
}

int EmuladorEcf::ProgramaFormaPagamentoMFD(const QString& descricao, const QString& tef) {
    return executa("ProgramaFormaPagamentoMFD", {descricao, tef}, [&](EstadoEcf& e) {
        if (descricao.trimmed().isEmpty() || descricao.size() > 16) return -2;
        if (tef != QLatin1String("0") && tef != QLatin1String("1")) return -2;
        // A known form only has its tef flag changed; its day total and spelling stay. This comes
        // before the limit test, so a full table still allows updates.
        for (auto& f : e.formas)
            if (f.descricao.compare(descricao.trimmed(), Qt::CaseInsensitive) == 0) {
                f.tef = tef == QLatin1String("1");
                return 1;
            }
        // The list includes the five forms a new printer starts with, which leaves fifteen to add.
        if (int(e.formas.size()) >= kMaxFormas) return recusa();
        e.formas.push_back({descricao.trimmed(), tef == QLatin1String("1"), 0});
        imprime(QStringLiteral("FORMA DE PAGAMENTO PROGRAMADA: ") + descricao.trimmed());
        return 1;
    });
}

int EmuladorEcf::LinhasEntreCupons(int linhas) {
    return executa("LinhasEntreCupons", {QString::number(linhas)}, [&](EstadoEcf& e) {
        // Used by AbreCupom, which feeds this many blank lines before a coupon's heading.
        if (linhas < 0 || linhas > 7) return -2;
        e.linhas_entre_cupons = linhas;
        return 1;
    });
}

int EmuladorEcf::EspacoEntreLinhas(int espacos) {
    return executa("EspacoEntreLinhas", {QString::number(espacos)}, [&](EstadoEcf& e) {
        if (espacos < 0 || espacos > 255) return -2;
        e.espaco_entre_linhas = espacos;
        return 1;
    });
}

int EmuladorEcf::ForcaImpactoAgulhas(int forca) {
    return executa("ForcaImpactoAgulhas", {QString::number(forca)}, [&](EstadoEcf& e) {
        if (forca < 1 || forca > 3) return -2;
        e.forca_agulhas = forca;
        return 1;
    });
}

int EmuladorEcf::ProgramaHorarioVerao() {
    return executa("ProgramaHorarioVerao", {}, [&](EstadoEcf& e) {
        if (e.cupom_aberto()) return recusa(kCupomAberto);
        // A switch, not a setting: calling it twice returns to where it started.
        e.horario_verao = !e.horario_verao;
        imprime(e.horario_verao ? QStringLiteral("HORÁRIO DE VERÃO ATIVADO") : QStringLiteral("HORÁRIO DE VERÃO DESATIVADO"));
        return 1;
    });
}

int EmuladorEcf::ProgramaArredondamento() {
    return executa("ProgramaArredondamento", {}, [&](EstadoEcf& e) {
        if (e.cupom_aberto()) return recusa(kCupomAberto);
        // Can be turned on repeatedly but no command here turns it off. From the next item on,
        // VendeItem rounds half cents up instead of dropping them, which is why it is refused
        // during a coupon.
        e.arredonda = true;
        return 1;
    });
}

int EmuladorEcf::ResetaImpressora() {
    // Leaves the state as it is, so an open coupon stays open. The unchanged state is still saved,
    // which creates the state file on a new printer.
    return executa("ResetaImpressora", {}, [&](EstadoEcf&) { return 1; });
}

int EmuladorEcf::AbrePortaSerial() {
    return executa("AbrePortaSerial", {}, [&](EstadoEcf& e) {
        e.porta_aberta = true;
        return 1;
    });
}

int EmuladorEcf::FechaPortaSerial() {
    return executa("FechaPortaSerial", {}, [&](EstadoEcf& e) {
        e.porta_aberta = false;
        return 1;
    });
}

// Writes one month of sales as fixed-width records. `relatorios` is a sum of bits, 1 to 32, each
// turning on one kind of record, so 63 asks for all six; the records 10, 11 and 90 are written in
// any case.
int EmuladorEcf::RelatorioSintegraMFD(int relatorios, const QString& arquivo, const QString& mes, const QString& ano,
                                      const QString& razao_social, const QString& endereco, const QString& numero,
                                      const QString& complemento, const QString& bairro, const QString& cidade,
                                      const QString& cep, const QString& telefone, const QString& fax,
                                      const QString& contato) {
    const QStringList args{QString::number(relatorios), arquivo, mes, ano, razao_social, endereco, numero,
                           complemento, bairro, cidade, cep, telefone, fax, contato};
    return executa("RelatorioSintegraMFD", args, [&](EstadoEcf& e) {
        bool ok_mes = false, ok_ano = false;
        const int m = mes.trimmed().toInt(&ok_mes), a = ano.trimmed().toInt(&ok_ano);
        if (relatorios < 0 || relatorios > 63 || arquivo.isEmpty() || !ok_mes || m < 1 || m > 12 || !ok_ano ||
            ano.trimmed().size() != 4)
            return -2;
        // Going to the next month and back one day gives the right last day for every month: for
        // 02/2024 it is 29/02/2024.
        const QDate inicio(a, m, 1), fim = inicio.addMonths(1).addDays(-1);
        // Text is cut or padded with blanks to exactly n characters, which keeps the following
        // columns in place.
        auto campo = [](const QString& t, int n) { return t.left(n).leftJustified(n, u' '); };
        // Numbers are filled with zeros on the left but not cut, so the width is a minimum: 1234
        // in 6 places is "001234". Amounts stay in cents and quantities in thousandths, with no
        // separator.
        auto num = [](qint64 v, int n) { return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0')); };
        auto data = [](const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); };
        QStringList l;
        l << QStringLiteral("10") + campo(razao_social, 35) + campo(cidade, 30) + data(inicio) + data(fim);
        l << QStringLiteral("11") + campo(endereco, 34) + campo(numero, 5) + campo(complemento, 22) +
                 campo(bairro, 15) + campo(cep, 10) + campo(contato, 28) + campo(telefone, 14) + campo(fax, 14);
        std::vector<const EstadoEcf::Reducao*> mes_z;
        // Reductions are chosen by their own date, which the caller of ReducaoZ may have given,
        // while the items below go by the clock's date when their coupon was closed.
        for (const auto& r : e.memoria)
            if (r.data >= inicio && r.data <= fim) mes_z.push_back(&r);
        std::vector<const EstadoEcf::ItemVendido*> mes_itens;
        for (const auto& v : e.vendidos)
            if (v.data >= inicio && v.data <= fim) mes_itens.push_back(&v);
        if (relatorios & 1)
            for (const auto* r : mes_z)
                l << QStringLiteral("60M") + data(r->data) + campo(QStringLiteral("EMULADOR"), 20) +
                         num(r->crz, 6) + num(r->coo, 6) + num(r->venda_bruta, 16) + num(r->gt, 16);
        if (relatorios & 2)
            for (const auto* r : mes_z)
                l << QStringLiteral("60A") + data(r->data) + QStringLiteral("I   ") + num(r->liquida(), 12);
        // Totals by day and product (60D), by item (60I), by product over the month (60R, 75).
        std::map<std::pair<QDate, QString>, std::pair<qint64, qint64>> por_dia;
        std::map<QString, std::pair<qint64, qint64>> por_produto;
        std::map<QString, QString> descricoes;
        for (const auto* v : mes_itens) {
            auto& d = por_dia[{v->data, v->item.codigo}];
            d.first += v->item.quantidade;
            d.second += v->item.total;
            auto& p = por_produto[v->item.codigo];
            p.first += v->item.quantidade;
            p.second += v->item.total;
            // A product sold under several descriptions in the month keeps the one of its latest
            // sale, as the items are in order of sale.
            descricoes[v->item.codigo] = v->item.descricao;
        }
        if (relatorios & 4)
            for (const auto& [k, v] : por_dia)
                l << QStringLiteral("60D") + data(k.first) + campo(k.second, 14) + num(v.first, 13) + num(v.second, 16);
        if (relatorios & 8)
            for (const auto* v : mes_itens)
                l << QStringLiteral("60I") + data(v->data) + num(v->coo, 6) + campo(v->item.codigo, 14) +
                         num(v->item.quantidade, 13) + num(v->item.total, 13) + campo(v->item.aliquota, 4);
        if (relatorios & 16)
            for (const auto& [k, v] : por_produto)
                l << QStringLiteral("60R") + num(m, 2) + num(a, 4) + campo(k, 14) + num(v.first, 13) + num(v.second, 16);
        if (relatorios & 32)
            for (const auto& [k, d] : descricoes)
                l << QStringLiteral("75") + data(inicio) + data(fim) + campo(k, 14) + campo(d, 53);
        // The closing record counts itself, hence the + 1: with just the records 10 and 11 before
        // it, it carries "00000003".
        l << QStringLiteral("90") + num(l.size() + 1, 8);
        // The file goes to the path given by the caller, not into the printer's folder. It is
        // written even for a month without sales.
        return texto::grava_linhas_1252(arquivo, l) ? 1 : -8;
    });
}

} // namespace orv::fiscal
