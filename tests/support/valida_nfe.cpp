#include "support/valida_nfe.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "platform/db/connection.h"
#include "support/escrita_de_teste.h"
#include "platform/ui/dialogs.h"
#include "support/testsupport.h"
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace orv::test {

QString caminho_valida_nfe() {
    const QString env = qEnvironmentVariable("ORVALTA_NFE_VALIDA");
    const QString p = env.isEmpty() ? QStringLiteral(ORV_NFE_VALIDA) : env;
    return !p.isEmpty() && QFileInfo(p).isFile() ? p : QString();
}

namespace {

// What the reference says it cannot judge. On both layouts: the access key
// with its numeric code and check digit (the issuing program fills them). On
// the older layout besides: its version number and Id pattern, and the
// converter's slips of that generation (record S07 read from the wrong
// fields, no vPIS/vCOFINS in the "outros" groups, the issuer's IE moved, the
// cNF it leaves out, an empty CNPJ of a foreign recipient and an empty RNTC
// it cannot write as the schema wants, and the services' totals record W17,
// whose ISS amount it writes as a second vServ).
bool nao_julga(const QString& achado, bool antigo) {
    static const QRegularExpression chave(QStringLiteral("'Id'|\\}cNF\\b|\\}cDV\\b|element (cNF|cDV):"));
    if (achado.contains(QLatin1String("fails to validate"))) return true;
    if (chave.match(achado).hasMatch()) return true;
    if (!antigo) return false;
    static const QRegularExpression deslizes(QStringLiteral(
        "'versao'|in record S07:|element (PISOutr|COFINSOutr): .*Missing child|"
        "element emit: .*Missing child.*\\}IE \\)|"
        "element xNome: .*Expected is one of \\( \\{[^}]*\\}CNPJ, \\{[^}]*\\}CPF \\)|element RNTC:|"
        "element vServ: .*This element is not expected\\. Expected is one of \\( \\{[^}]*\\}vISS,"));
    return deslizes.match(achado).hasMatch();
}

}  // namespace

ResultadoValidaNfe valida_nfe(const QStringList& arquivos) {
    ResultadoValidaNfe r;
    const QString valida = caminho_valida_nfe();
    if (valida.isEmpty() || arquivos.isEmpty()) return r;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{valida} + arquivos);
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        r.saida = QStringLiteral("valida did not finish");
        return r;
    }
    r.saida = QString::fromUtf8(p.readAll());
    r.rodou = p.exitStatus() == QProcess::NormalExit && (p.exitCode() == 0 || p.exitCode() == 1);
    if (!r.rodou) return r;
    // Which files are of the older layout: their first record says so.
    QString atual;
    bool antigo = false;
    QSet<QString> antigos;
    for (const QString& a : arquivos) r.achados[a];
    for (const QString& linha : r.saida.split(QLatin1Char('\n'))) {
        if (!linha.startsWith(QLatin1Char(' ')) && linha.contains(QLatin1String(": "))) {
            const qsizetype k = linha.lastIndexOf(QLatin1String(": "));
            atual = linha.left(k);
            antigo = false;
            QFile f(atual);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray inicio = f.read(64);
                antigo = !inicio.contains("A|2.00|");
            }
            if (antigo) antigos.insert(atual);
            continue;
        }
        const QString achado = linha.trimmed();
        if (achado.isEmpty() || atual.isEmpty() || nao_julga(achado, antigo)) continue;
        r.achados[atual] << achado;
    }
    // The older converter's S07 slip leaves the COFINS base empty too: an
    // empty vBC on the line just before a pCOFINS finding is part of it.
    static const QRegularExpression linha_xml(QStringLiteral("\\.xml:(\\d+): element (vBC|pCOFINS):"));
    for (auto it = r.achados.begin(); it != r.achados.end(); ++it) {
        if (!antigos.contains(it.key())) continue;
        QSet<int> cofins;
        for (const QString& a : it.value()) {
            const auto m = linha_xml.match(a);
            if (m.hasMatch() && m.captured(2) == QLatin1String("pCOFINS")) cofins.insert(m.captured(1).toInt());
        }
        QStringList resto;
        for (const QString& a : it.value()) {
            const auto m = linha_xml.match(a);
            const bool deslize = m.hasMatch() && (m.captured(2) == QLatin1String("pCOFINS") ||
                                                  (a.contains(QLatin1String("The value ''")) &&
                                                   cofins.contains(m.captured(1).toInt() + 1)));
            if (!deslize) resto << a;
        }
        it.value() = resto;
    }
    return r;
}

QStringList confere_totais_nfe(const QByteArray& arquivo) {
    const QStringList linhas = QString::fromLatin1(arquivo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const bool novo = arquivo.contains("\r\nA|2.00|");
    // Sums in cents, so that no rounding hides a cent.
    const auto cents = [](const QString& v) { return qRound64(v.trimmed().toDouble() * 100); };
    qint64 prod = 0, frete = 0, seguro = 0, desconto = 0, outras = 0, bc = 0, icms = 0, bcst = 0, st = 0, ipi = 0;
    qint64 pis = 0, cofins = 0, serv = 0, bc_iss = 0, iss = 0, pis_serv = 0, cofins_serv = 0;
    qint64 item_prod = 0;
    bool servico = false;
    qint64 pis_item = 0, cofins_item = 0;
    QStringList falhas;
    QStringList w02, w17;
    // The PIS and COFINS of the item just closed go to its kind's totals.
    const auto fecha_item = [&] {
        (servico ? pis_serv : pis) += pis_item;
        (servico ? cofins_serv : cofins) += cofins_item;
        if (servico) serv += item_prod;
        pis_item = cofins_item = 0;
        servico = false;
    };
    bool em_item = false;
    for (const QString& l : linhas) {
        const QStringList f = l.split(QLatin1Char('|'));
        const QString tag = f.value(0);
        const auto c = [&](int i) { return cents(f.value(i)); };
        if (tag == QLatin1String("H")) {
            if (em_item) fecha_item();
            em_item = true;
        } else if (tag == QLatin1String("I")) {
            // 2.00: vProd 10, vFrete 15, vSeg 16, vDesc 17, vOutro 18; older: 11, 16, 17, 18.
            const int k = novo ? 10 : 11;
            item_prod = c(k);
            prod += item_prod;
            frete += c(k + 5);
            seguro += c(k + 6);
            desconto += c(k + 7);
            if (novo) outras += c(k + 8);
        } else if (tag == QLatin1String("N02")) {
            bc += c(4), icms += c(6);
        } else if (tag == QLatin1String("N03")) {
            bc += c(4), icms += c(6), bcst += c(10), st += c(12);
        } else if (tag == QLatin1String("N04")) {
            bc += c(5), icms += c(7);
        } else if (tag == QLatin1String("N05")) {
            bcst += c(6), st += c(8);
        } else if (tag == QLatin1String("N10")) {
            bc += c(5), icms += c(7), bcst += c(11), st += c(13);
        } else if (tag == QLatin1String("O07")) {
            ipi += c(2);
        } else if (tag == QLatin1String("Q05")) {
            pis_item += c(2);
        } else if (tag == QLatin1String("S05")) {
            cofins_item += c(2);
        } else if (tag == QLatin1String("U")) {
            servico = true;
            bc_iss += c(1);
            iss += c(3);
            const qint64 esperado = qRound64(double(c(1)) * double(c(2)) / 10000.0);
            if (c(3) != esperado)
                falhas << QStringLiteral("ISSQN %1 instead of base x rate %2").arg(c(3)).arg(esperado);
        } else if (tag == QLatin1String("W")) {
            if (em_item) fecha_item();
            em_item = false;
        } else if (tag == QLatin1String("W02")) {
            w02 = f;
        } else if (tag == QLatin1String("W17")) {
            w17 = f;
        }
    }
    if (w02.size() < 15) return {QStringLiteral("no W02 record")};
    const auto w = [&](int i) { return cents(w02.value(i)); };
    const auto confere = [&](const char* nome, qint64 obtido, qint64 esperado) {
        if (obtido != esperado)
            falhas << QStringLiteral("%1: %2 in the totals, %3 from the items")
                          .arg(QLatin1String(nome)).arg(obtido / 100.0, 0, 'f', 2).arg(esperado / 100.0, 0, 'f', 2);
    };
    confere("vBC", w(1), bc);
    confere("vICMS", w(2), icms);
    confere("vBCST", w(3), bcst);
    confere("vST", w(4), st);
    confere("vProd", w(5), prod);
    if (frete != 0 || novo) confere("vFrete", w(6), frete);
    if (seguro != 0 || novo) confere("vSeg", w(7), seguro);
    if (desconto != 0 || novo) confere("vDesc", w(8), desconto);
    confere("vIPI", w(10), ipi);
    // An older file without the ISSQN totals keeps the services' PIS and
    // COFINS with the others; with them, they are apart as in the newer one.
    const bool sem_issqn = !novo && w17.isEmpty();
    confere("vPIS", w(11), sem_issqn ? pis + pis_serv : pis);
    confere("vCOFINS", w(12), sem_issqn ? cofins + cofins_serv : cofins);
    if (novo) confere("vOutro", w(13), outras);
    confere("vNF", w(14), w(5) - w(8) + w(4) + w(6) + w(7) + w(13) + w(9) + w(10));
    if (!sem_issqn && (serv != 0 || !w17.isEmpty())) {
        if (w17.size() < 6) return falhas << QStringLiteral("services without a W17 record");
        const auto s = [&](int i) { return cents(w17.value(i)); };
        confere("W17 vServ", s(1), serv);
        confere("W17 vBC", s(2), bc_iss);
        confere("W17 vISS", s(3), iss);
        confere("W17 vPIS", s(4), pis_serv);
        confere("W17 vCOFINS", s(5), cofins_serv);
    }
    return falhas;
}

void confere_nfe_recusada(const db::Connection& c, const QString& pasta, const QString& nota, const QVariant& contador,
                          const QString& mensagem, const QString& sucesso, const char* caso) {
    EXPECT_EQ(dialogs().lastMessage(), mensagem) << caso;
    EXPECT_FALSE(dialogs().saw(sucesso)) << caso;
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList()) << caso;
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT NOTA FROM preferencia")), contador) << caso;
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = ?"), {nota}).toInt(), 0) << caso;
}

}  // namespace orv::test
