/*
 * Turns small settings files into typed values and back. Readers get a flat list of items through
 * le_valores and pick them by position, or take the last one, falling back to defaults; writers
 * hand complete line lists to grava_linhas, which throws when the write fails. Colours pass
 * through a pair of conversions that keep a chosen black distinct from 0. No settings are cached
 * here, so each read goes back to the file.
 */
#include "core/configuracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "core/estado.h"
#include "platform/texto/arquivotexto.h"

namespace orv::core {

namespace {

// The values of a settings file (comma-separated items over its lines) and
// whether the file could be read.
QStringList le_valores(const QString& path, bool* existe) {
    bool ok = false;
    QStringList v = texto::le_itens_arquivo(path, &ok);
    if (existe) *existe = ok;
    return v;
}

// Rewrites a settings file whole: Windows-1252, CR LF.
void grava_linhas(const QString& path, const QStringList& linhas) {
    if (!texto::grava_linhas_1252(path, linhas))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.")
                                     .arg(QDir::toNativeSeparators(path))
                                     .toStdString());
}

const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");

} // namespace

QString arquivo_app(const QString& nome, const QString& pasta) {
    const QString dir = pasta.isEmpty() ? g().caminho_app : pasta;
    const QString achado = texto::acha_arquivo(dir, nome);
    // With no match the plain path is still answered, so a writer can create the file there.
    return achado.isEmpty() ? QDir(dir).filePath(nome) : achado;
}

// ------------------------------------------------------------ colour theme

const Cores& cores_padrao() {
    static const Cores padrao;
    return padrao;
}

qint64 normaliza_cor(qint64 cor) {
    // Keeps the low 32 bits and reads them as signed: 2147483663 becomes -2147483633, while small
    // positive values stay unchanged.
    return static_cast<qint64>(static_cast<qint32>(static_cast<quint32>(cor & 0xFFFFFFFF)));
}

qint64 cor_para_arquivo(qint64 cor) {
    cor = normaliza_cor(cor);
    return cor == 0 ? kMarcaPaleta : cor;
}

qint64 cor_do_arquivo(qint64 valor) {
    valor = normaliza_cor(valor);
    // The mask also drops the sign extension of negative values, so system colours never match the
    // mark. 33554687 (&H020000FF) comes back as 255.
    if ((valor & 0xFF000000) == kMarcaPaleta) return valor & 0x00FFFFFF;
    return valor;
}

Cores le_cores(const QString& path) {
    Cores r = cores_padrao();
    const QStringList v = le_valores(path, nullptr);
    for (int i = 0; i < kNumCores && i < v.size(); ++i) {
        bool ok = false;
        const qint64 n = v[i].trimmed().toLongLong(&ok);
        // Zero is tested before the conversion: a raw 0 keeps the default, whereas 33554432 passes
        // and becomes a real black 0.
        if (ok && n != 0) r[i] = cor_do_arquivo(n);
    }
    return r;
}

void grava_cores(const QString& path, const Cores& cores) {
    QStringList linhas;
    for (int i = 0; i < kNumCores; ++i) linhas << QString::number(cor_para_arquivo(cores[i]));
    grava_linhas(path, linhas);
}

Cores carrega_cores(const QString& pasta_app) {
    return le_cores(arquivo_app(QString::fromLatin1(kArquivoCores), pasta_app));
}

// --------------------------------------------------------- message alert

bool le_alerta_mensagens(const QString& path, bool criar_se_faltar) {
    if (!QFileInfo::exists(path)) {
        // Creating the file can throw, so even this read may fail in a folder that cannot be
        // written.
        if (criar_se_faltar) grava_alerta_mensagens(path, true);
        return true;
    }
    const QString nao = kNao.toUpper();
    // An existing file that cannot be read yields no values and therefore counts as on.
    for (const QString& v : le_valores(path, nullptr))
        if (v.toUpper() == nao) return false;
    return true;
}

void grava_alerta_mensagens(const QString& path, bool ligado) {
    grava_linhas(path, {ligado ? kSim : kNao});
}

// ------------------------------------------------------ due-accounts follow-up

FollowUp le_followup(const QString& path) {
    FollowUp f;
    const QStringList v = le_valores(path, &f.existe);
    if (!f.existe) return f;
    if (!v.isEmpty()) {
        f.texto_dias = v[0];
        bool ok = false;
        const int d = v[0].trimmed().toInt(&ok);
        // Text that is no whole number leaves dias empty, but texto_dias still holds it as read.
        if (ok) f.dias = d;
    }
    if (v.size() > 1) {
        f.tem_flag = true;
        // Case matters here, unlike in the message alert: "SIM" gives false.
        f.iniciar = v[1] == kSim;
    }
    return f;
}

void grava_followup(const QString& path, const QString& texto_dias, bool iniciar) {
    grava_linhas(path, {texto_dias, iniciar ? kSim : kNao});
}

// ------------------------------------------------------------- COMM.TXT

std::optional<QString> le_comm(const QString& path, bool criar_se_faltar) {
    bool existe = false;
    const QStringList v = le_valores(path, &existe);
    if (!existe) {
        // The second check protects a file that exists but could not be read from being
        // overwritten. The call that creates the file still answers nullopt; the next one reads
        // "2".
        if (criar_se_faltar && !QFileInfo::exists(path)) grava_linhas(path, {QStringLiteral("COMM"), QStringLiteral("2")});
        return std::nullopt;
    }
    return v.isEmpty() ? QString() : v.last();
}

void grava_comm(const QString& path, const QString& valor) {
    grava_linhas(path, {QStringLiteral("COMM"), valor});
}

// ------------------------------------------------------------ picture paths

QString le_caminho_figura(const QString& path) {
    const QStringList v = le_valores(path, nullptr);
    return v.isEmpty() ? QString() : v.last();
}

void grava_caminho_figura(const QString& path, const QString& figura) {
    grava_linhas(path, {figura});
}

} // namespace orv::core
