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
    QStringList v = ui::le_itens_arquivo(path, &ok);
    if (existe) *existe = ok;
    return v;
}

// Rewrites a settings file whole: Windows-1252, CR LF.
void grava_linhas(const QString& path, const QStringList& linhas) {
    if (!ui::grava_linhas_1252(path, linhas))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.")
                                     .arg(QDir::toNativeSeparators(path))
                                     .toStdString());
}

const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");

} // namespace

QString arquivo_app(const QString& nome, const QString& pasta) {
    const QString dir = pasta.isEmpty() ? g().caminho_app : pasta;
    const QString achado = ui::acha_arquivo(dir, nome);
    return achado.isEmpty() ? QDir(dir).filePath(nome) : achado;
}

// ------------------------------------------------------------ colour theme

const Cores& cores_padrao() {
    static const Cores padrao = {
        0xC3B295,                          // cor_fundo_mdi
        normaliza_cor(0x80000008),         // cor_texto: window text
        0xD2FFFF,                          // cor_fundo_foco
        0xA00000,                          // cor_fonte_foco
        normaliza_cor(0x8000000F),         // cor_fundo_form: button face
        0xFFFFFF,                          // cor_fundo_texto
        0x90BCD0,                          // cor_grade_impar
        0xF0F8FF,                          // cor_grade_par
        0x1A8AEA,                          // cor_grade_titulo
        0xB2C0C1,                          // cor_grade_fundo
        normaliza_cor(0x8000000D),         // cor_borda_texto: highlight
        0x808080,                          // cor_botao_combo
        0,                                 // cor_rotulo: black
        0x800000,                          // cor_rotulo_link
    };
    return padrao;
}

qint64 normaliza_cor(qint64 cor) {
    return static_cast<qint64>(static_cast<qint32>(static_cast<quint32>(cor & 0xFFFFFFFF)));
}

qint64 cor_para_arquivo(qint64 cor) {
    cor = normaliza_cor(cor);
    return cor == 0 ? kMarcaPaleta : cor;
}

qint64 cor_do_arquivo(qint64 valor) {
    valor = normaliza_cor(valor);
    if ((valor & 0xFF000000) == kMarcaPaleta) return valor & 0x00FFFFFF;
    return valor;
}

Cores le_cores(const QString& path) {
    Cores r = cores_padrao();
    const QStringList v = le_valores(path, nullptr);
    for (int i = 0; i < kNumCores && i < v.size(); ++i) {
        bool ok = false;
        const qint64 n = v[i].trimmed().toLongLong(&ok);
        if (ok && n != 0) r[i] = cor_do_arquivo(n);
    }
    return r;
}

void grava_cores(const QString& path, const Cores& cores) {
    QStringList linhas;
    for (qint64 c : cores) linhas << QString::number(cor_para_arquivo(c));
    grava_linhas(path, linhas);
}

Cores cores_do_estado(const Estado& e) {
    return {e.cor_fundo_mdi,   e.cor_texto,        e.cor_fundo_foco,  e.cor_fonte_foco, e.cor_fundo_form,
            e.cor_fundo_texto, e.cor_grade_impar,  e.cor_grade_par,   e.cor_grade_titulo,
            e.cor_grade_fundo, e.cor_borda_texto,  e.cor_botao_combo, e.cor_rotulo,     e.cor_rotulo_link};
}

void define_cores_no_estado(Estado& e, const Cores& c) {
    e.cor_fundo_mdi = c[0];
    e.cor_texto = c[1];
    e.cor_fundo_foco = c[2];
    e.cor_fonte_foco = c[3];
    e.cor_fundo_form = c[4];
    e.cor_fundo_texto = c[5];
    e.cor_grade_impar = c[6];
    e.cor_grade_par = c[7];
    e.cor_grade_titulo = c[8];
    e.cor_grade_fundo = c[9];
    e.cor_borda_texto = c[10];
    e.cor_botao_combo = c[11];
    e.cor_rotulo = c[12];
    e.cor_rotulo_link = c[13];
}

void carrega_cores(Estado& e) {
    define_cores_no_estado(e, le_cores(arquivo_app(QString::fromLatin1(kArquivoCores), e.caminho_app)));
}

// --------------------------------------------------------- message alert

bool le_alerta_mensagens(const QString& path, bool criar_se_faltar) {
    if (!QFileInfo::exists(path)) {
        if (criar_se_faltar) grava_alerta_mensagens(path, true);
        return true;
    }
    const QString nao = kNao.toUpper();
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
        if (ok) f.dias = d;
    }
    if (v.size() > 1) {
        f.tem_flag = true;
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
