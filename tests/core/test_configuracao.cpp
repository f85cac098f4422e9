// The settings files of the program's folder: COLOR.TXT, msn.TXT,
// fillow.TXT, COMM.TXT and the picture-path files.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/configuracao.h"
#include "core/estado.h"

using namespace orv;
using namespace orv::core;

namespace {

class ConfiguracaoTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& nome) const { return dir.filePath(nome); }
    void escreve(const QString& nome, const QByteArray& bytes) {
        QFile f(path(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes(const QString& nome) const {
        QFile f(path(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// ------------------------------------------------------------ colour theme

TEST_F(ConfiguracaoTest, CoresFaltandoOuZeroTomamOPadrao) {
    const Cores& padrao = cores_padrao();
    EXPECT_EQ(padrao[0], 0xC3B295);
    EXPECT_EQ(padrao[4], -2147483633);    // &H8000000F as signed 32 bits
    EXPECT_EQ(padrao[12], 0);             // label text: black

    // Missing file: every default.
    EXPECT_EQ(le_cores(path("COLOR.TXT")), padrao);

    // Three lines, one of them 0 and one with blanks around; CR LF and LF.
    escreve("COLOR.TXT", "255\r\n0\n  65280 \r\n");
    const Cores c = le_cores(path("COLOR.TXT"));
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(c[1], padrao[1]);
    EXPECT_EQ(c[2], 65280);
    for (int i = 3; i < kNumCores; ++i) EXPECT_EQ(c[i], padrao[i]) << "linha " << i + 1;

    // Not a number, and lines beyond the fourteenth.
    QByteArray muitas = "abc\r\n";
    for (int i = 1; i < 20; ++i) muitas += QByteArray::number(i) + "\r\n";
    escreve("COLOR.TXT", muitas);
    const Cores d = le_cores(path("COLOR.TXT"));
    EXPECT_EQ(d[0], padrao[0]);
    EXPECT_EQ(d[13], 13);
}

TEST_F(ConfiguracaoTest, GravaCoresEmLinhasCrLfComSistemaNegativoEPretoComoPreto) {
    Cores c = cores_padrao();
    c[0] = 0;                        // black chosen for the main-window background
    c[6] = 0x123456;
    c[12] = 0;                       // label text black (its default)
    c[4] = 0x8000000F;               // a system colour given unsigned
    grava_cores(path("COLOR.TXT"), c);

    const QList<QByteArray> linhas = bytes("COLOR.TXT").split('\n');
    ASSERT_EQ(linhas.size(), kNumCores + 1);   // last line ends with CR LF too
    EXPECT_TRUE(linhas.last().isEmpty());
    for (int i = 0; i < kNumCores; ++i) EXPECT_TRUE(linhas[i].endsWith('\r')) << i;
    EXPECT_EQ(linhas[0], "33554432\r");        // black, distinct from 0 = default
    EXPECT_EQ(linhas[4], "-2147483633\r");
    EXPECT_EQ(linhas[6], QByteArray::number(0x123456) + "\r");

    const Cores lidas = le_cores(path("COLOR.TXT"));
    EXPECT_EQ(lidas[0], 0);                    // black comes back as black
    EXPECT_EQ(lidas[4], -2147483633);
    EXPECT_EQ(lidas[6], 0x123456);
    EXPECT_EQ(lidas[12], 0);
}

TEST_F(ConfiguracaoTest, CarregaCoresDaPastaDoProgramaSemDiferencaDeCaixa) {
    escreve("color.txt", "42\r\n");
    const Cores e = carrega_cores(dir.path());
    EXPECT_EQ(e.cor_fundo_mdi, 42);
    EXPECT_EQ(e.cor_rotulo_link, 0x800000);
    EXPECT_EQ(arquivo_app("COLOR.TXT", dir.path()), path("color.txt"));
    EXPECT_EQ(arquivo_app("msn.TXT", dir.path()), path("msn.TXT"));   // none yet: the given name
    EXPECT_EQ(e[0], 42);                              // indexed in file order
    EXPECT_EQ(e[kNumCores - 1], e.cor_rotulo_link);
}

// ------------------------------------------------------------- switches

TEST_F(ConfiguracaoTest, AlertaDeMensagens) {
    // Missing: created with "Sim", on.
    EXPECT_TRUE(le_alerta_mensagens(path("msn.TXT")));
    EXPECT_EQ(bytes("msn.TXT"), "Sim\r\n");

    struct Caso { QByteArray conteudo; bool ligado; };
    const Caso casos[] = {
        {"N\xE3o\r\n", false},     // "Não" in Windows-1252
        {"n\xE3o\r\n", false},     // any case
        {"N\xC3O\r\n", false},
        {"nao\r\n", true},         // without the tilde: on
        {"Sim\r\n", true},
        {"\r\n", true},
    };
    for (const auto& c : casos) {
        escreve("msn.TXT", c.conteudo);
        EXPECT_EQ(le_alerta_mensagens(path("msn.TXT")), c.ligado) << c.conteudo.toStdString();
    }

    grava_alerta_mensagens(path("msn.TXT"), false);
    EXPECT_EQ(bytes("msn.TXT"), "N\xE3o\r\n");
    EXPECT_FALSE(le_alerta_mensagens(path("msn.TXT")));
}

TEST_F(ConfiguracaoTest, FollowUp) {
    FollowUp f = le_followup(path("fillow.TXT"));
    EXPECT_FALSE(f.existe);
    EXPECT_FALSE(QFile::exists(path("fillow.TXT")));   // the reader creates nothing

    grava_followup(path("fillow.TXT"), "15", true);
    EXPECT_EQ(bytes("fillow.TXT"), "15\r\nSim\r\n");
    f = le_followup(path("fillow.TXT"));
    EXPECT_TRUE(f.existe);
    ASSERT_TRUE(f.dias.has_value());
    EXPECT_EQ(*f.dias, 15);
    EXPECT_TRUE(f.iniciar);

    escreve("fillow.TXT", "abc\r\nsim\r\n");             // not a number; flag compared exactly
    f = le_followup(path("fillow.TXT"));
    EXPECT_FALSE(f.dias.has_value());
    EXPECT_EQ(f.texto_dias, "abc");
    EXPECT_FALSE(f.iniciar);

    escreve("fillow.TXT", "7\r\n");                      // missing second line
    f = le_followup(path("fillow.TXT"));
    EXPECT_EQ(f.dias.value_or(-1), 7);
    EXPECT_FALSE(f.tem_flag);
    EXPECT_FALSE(f.iniciar);

    grava_followup(path("fillow.TXT"), "3", false);
    EXPECT_EQ(bytes("fillow.TXT"), "3\r\nN\xE3o\r\n");
}

TEST_F(ConfiguracaoTest, Comm) {
    EXPECT_FALSE(le_comm(path("COMM.TXT")).has_value());
    EXPECT_EQ(bytes("COMM.TXT"), "COMM\r\n2\r\n");       // created by the reader
    EXPECT_EQ(le_comm(path("COMM.TXT")).value_or("?"), "2");

    grava_comm(path("COMM.TXT"), QString());
    EXPECT_EQ(bytes("COMM.TXT"), "COMM\r\n\r\n");
    grava_comm(path("COMM.TXT"), "3");
    EXPECT_EQ(le_comm(path("COMM.TXT")).value_or("?"), "3");
}

TEST_F(ConfiguracaoTest, CaminhosDeFigura) {
    EXPECT_EQ(le_caminho_figura(path("cmdpapel.vlx")), QString());   // missing: no picture

    const QString figura = QString::fromUtf8("/home/usuário/Imagens/paisagem ção.jpg");
    grava_caminho_figura(path("cmdpapel.vlx"), figura);
    const QByteArray b = bytes("cmdpapel.vlx");
    EXPECT_TRUE(b.endsWith("\r\n"));
    EXPECT_TRUE(b.contains("usu\xE1rio"));                         // Windows-1252, not UTF-8
    EXPECT_EQ(le_caminho_figura(path("cmdpapel.vlx")), figura);

    grava_caminho_figura(path("cmdpap.vlx"), QString());
    EXPECT_EQ(bytes("cmdpap.vlx"), "\r\n");
    EXPECT_EQ(le_caminho_figura(path("cmdpap.vlx")), QString());

    // A comma splits the value: the last value read is the picture.
    grava_caminho_figura(path("telavenda1.vlx"), "/tmp/a,b.jpg");
    EXPECT_EQ(le_caminho_figura(path("telavenda1.vlx")), "b.jpg");
}

TEST_F(ConfiguracaoTest, PastaSemEscritaRelataFalha) {
    EXPECT_THROW(grava_cores(dir.filePath("nao-existe/COLOR.TXT"), cores_padrao()), std::runtime_error);
}

} // namespace
