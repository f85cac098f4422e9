// A register row taken up by a form is altered only through its owner's
// read-row save (db::grava_linha_lida), which writes what the form changed
// and refuses a field another workstation changed too. This test reads the
// program's sources and fails on any other UPDATE of a register table (a
// statement text, or db::atualizaLinha naming the table) that is not one of
// the named counter, bulk or transfer writes below, so that the next window
// cannot write a whole row back past it. A new row of a list of columns is
// appended by the one insert of the data layer (db::insere_linha), which
// checks the names against the table: no other source builds the
// "(columns) VALUES (?, ...)" of such a list.
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <functional>
#include <vector>
#include "support/testsupport.h"
#include "support/escrita_de_teste.h"

namespace {

// The register tables, as the owners name them (compared without case).
const char* const kTabelasCadastro[] = {
    "companhia", "PRODUTOS", "SERVICOS", "vendedor", "transp", "ALIQUOTAICMS", "NATUREZA", "cartoes",
    "CARTOES_CREDITO", "caixa", "categoria", "documento", "familias", "USUARIO", "CONTATO", "preferencia"};

// A write allowed outside the read-row save: the file (under src), a piece
// of the statement that tells it apart, and how many such statements the
// file holds.
struct EscritaPermitida {
    const char* arquivo;
    const char* trecho;
    int quantas;
};

const EscritaPermitida kPermitidas[] = {
    // Cash balances move by the postings, relative to what is stored.
    {"finance/regras/caixas.cpp", "SET saldo = COALESCE(saldo, 0) + ?", 1},
    {"finance/regras/caixas_acerto.cpp", "SET saldo = COALESCE(saldo, 0) + ?", 1},
    // The companies' taxes panel, applied to every company of the list.
    {"registers/regras/companhias.cpp", "SET SUBSTITUICAO = ?, iva = ?, ICMSST = ?", 1},
    // Rows received by the store transfer.
    {"registers/regras/companhias.cpp", "atualizaLinha(registers::chave_companhias, c, QStringLiteral(\"companhia\")",
     1},
    {"registers/regras/produtos.cpp", "atualizaLinha(registers::chave_produtos, c, QStringLiteral(\"PRODUTOS\")",
     1},
    // Stock counters and costs, moved by postings or by the change typed,
    // and the composites' roll-up.
    {"registers/regras/produtos.cpp", "SET %1 WHERE COD_PROD = ?", 1},
    {"registers/regras/produtos.cpp", "SET CUSTO = CUSTO + ? * %1, PRECO1 = PRECO1 + ? * %1", 1},
    {"registers/regras/produtos.cpp", "SET DISPONIVEL = COALESCE(DISPONIVEL, 0) - ?", 1},
    {"registers/regras/produtos.cpp", "SET SALDO = COALESCE(SALDO, 0) + ?", 3},
    {"registers/regras/produtos.cpp", "SET SALDO = COALESCE(SALDO, 0) - ?", 1},
    {"registers/regras/produtos.cpp", "SET PENDENTE_compra = COALESCE(PENDENTE_compra, 0) + ?", 1},
    {"registers/regras/produtos.cpp", "SET PENDENTE_VENDA = COALESCE(PENDENTE_VENDA, 0) + ?", 1},
    {"registers/regras/produtos.cpp", "SET PENDENTE_VENDA = 0, PENDENTE_compra = 0, DISPONIVEL = 0", 1},
    {"registers/regras/produtos.cpp", "SET PENDENTE_VENDA = ?, PENDENTE_compra = ?, DISPONIVEL = ?", 1},
    {"registers/regras/produtos.cpp", "SET NUMPEDCOMPRA = COALESCE(NUMPEDCOMPRA, 0) + 1", 1},
    {"registers/regras/produtos.cpp", "SET NUMPEDVENDA = COALESCE(NUMPEDVENDA, 0) + 1", 1},
    {"registers/regras/produtos.cpp", "SET CUSTOMEDIO = ?", 1},
    // The preferences' document counters.
    {"settings/regras/preferencias.cpp", "SET %1 = COALESCE(%1, 0) + 1", 1},
    {"settings/regras/preferencias.cpp", "SET %1 = %1 - 1", 1},
    {"settings/regras/preferencias.cpp", "SET %1 = ? WHERE id_preferencia = ?", 3},
    // A plain password rewritten as its hash at log-in (the own password
    // change goes through the read-row save); the supervisor's rights set
    // whole at start.
    {"core/regras/usuarios.cpp", "SET SENHA = ?", 1},
    {"core/regras/usuarios.cpp", "SET %1 WHERE cod_usuario = ?", 1},
};

// Hands every source file of the program (its path under src/ and its
// lines) to `le`; answers how many there were.
int para_cada_fonte(const std::function<void(const QString& relativo, const QStringList& linhas)>& le) {
    const QDir src(orv::test::sourceDir() + QStringLiteral("/src"));
    EXPECT_TRUE(src.exists()) << src.path().toStdString();
    int arquivos = 0;
    QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << caminho.toStdString();
            continue;
        }
        ++arquivos;
        le(src.relativeFilePath(caminho), QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')));
    }
    return arquivos;
}

TEST(GravacoesDeCadastro, SoOLeitorDaLinhaAlteraUmaTabelaDeCadastro) {
    QSet<QString> tabelas;
    for (const char* t : kTabelasCadastro) tabelas.insert(QString::fromLatin1(t).toLower());
    const QRegularExpression update(QStringLiteral("\\bUPDATE\\s+\"?(\\w+)"),
                                    QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression atualiza(QStringLiteral("atualizaLinha\\s*\\(\\s*[\\w:]+\\s*,\\s*(?:\\w+\\s*,\\s*)?QStringLiteral\\(\"(\\w+)\"\\)"));

    std::vector<int> achadas(std::size(kPermitidas), 0);
    QStringList fora;
    const int arquivos = para_cada_fonte([&](const QString& relativo, const QStringList& linhas) {
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (linhas[i].trimmed().startsWith(QLatin1String("//"))) continue;
            // A statement may go on in the next line's literal.
            const QString texto = linhas[i] + QLatin1Char(' ') + linhas.value(i + 1).trimmed();
            for (const QRegularExpression* re : {&update, &atualiza}) {
                auto m = re->globalMatch(linhas[i]);
                while (m.hasNext()) {
                    const QRegularExpressionMatch x = m.next();
                    if (!tabelas.contains(x.captured(1).toLower())) continue;
                    const QString escrita = texto.mid(x.capturedStart());
                    bool permitida = false;
                    for (size_t k = 0; k < std::size(kPermitidas) && !permitida; ++k) {
                        if (relativo != QLatin1String(kPermitidas[k].arquivo)) continue;
                        if (!escrita.contains(QLatin1String(kPermitidas[k].trecho))) continue;
                        ++achadas[k];
                        permitida = true;
                    }
                    if (!permitida)
                        fora << QStringLiteral("%1:%2: %3").arg(relativo).arg(i + 1).arg(linhas[i].trimmed());
                }
            }
        }
    });
    EXPECT_GT(arquivos, 100);
    EXPECT_TRUE(fora.isEmpty())
        << "A register table is written outside its owner's read-row save (db::grava_linha_lida); alter it "
           "through the owner, or name a counter or bulk write in this test's list:\n"
        << fora.join(QLatin1Char('\n')).toStdString();
    for (size_t k = 0; k < std::size(kPermitidas); ++k)
        EXPECT_EQ(achadas[k], kPermitidas[k].quantas)
            << kPermitidas[k].arquivo << ": \"" << kPermitidas[k].trecho << "\" (a new write of the same form, or "
            << "one gone: keep the list to what the sources hold)";
}

TEST(GravacoesDeCadastro, SoACamadaDeDadosMontaOInsertDeUmaListaDeColunas) {
    // "(%1) VALUES", "VALUES (%2)" or a "VALUES (" literal followed by the
    // marks built in code.
    const QRegularExpression cauda(QStringLiteral("\\(\\s*%\\d+\\s*\\)\\s*VALUES|VALUES\\s*\\(\\s*(%\\d|\"\\s*\\))"),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList fora;
    const int arquivos = para_cada_fonte([&](const QString& relativo, const QStringList& linhas) {
        if (relativo.startsWith(QLatin1String("platform/db/"))) return;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (linhas[i].trimmed().startsWith(QLatin1String("//"))) continue;
            if (cauda.match(linhas[i]).hasMatch())
                fora << QStringLiteral("%1:%2: %3").arg(relativo).arg(i + 1).arg(linhas[i].trimmed());
        }
    });
    EXPECT_GT(arquivos, 100);
    EXPECT_TRUE(fora.isEmpty()) << "An INSERT of a list of columns built outside db::insere_linha / db::Insercao "
                                   "(platform/db/insere.h):\n"
                                << fora.join(QLatin1Char('\n')).toStdString();
}

// An INSERT whose values are matched to their columns by their places: the
// file (under src), a piece of the statement that tells it apart, how many
// such statements the file holds, and why it stays.
struct InsercaoPorPosicao {
    const char* arquivo;
    const char* trecho;
    int quantas;
    const char* motivo;
};

const InsercaoPorPosicao kPorPosicao[] = {
    {"labels/regras/modelos.cpp", "INSERT INTO LabelTemplates (", 1,
     "the label component's own file, written through the component's connection interface "
     "(rotulix::Conexao over Qt SQL), which the data layer's insert does not reach"},
    {"labels/regras/etiquetas.cpp", "INSERT INTO Labels (", 1,
     "the label component's own file, written through the component's connection interface "
     "(rotulix::Conexao over Qt SQL), which the data layer's insert does not reach"},
};

// More than this many values in one VALUES list is a row to be written with
// its columns named beside their values (db::insere_linha, db::Insercao).
constexpr int kPoucasColunas = 6;

// The source with its adjacent string literals joined ("a" "b", over lines)
// so that a statement reads whole.
QString junta_literais(const QStringList& linhas) {
    static const QRegularExpression juncao(QStringLiteral("\"\\s*\""));
    QStringList vivas;
    for (const QString& l : linhas)
        if (!l.trimmed().startsWith(QLatin1String("//"))) vivas << l;
    return vivas.join(QLatin1Char('\n')).replace(juncao, QString());
}

TEST(GravacoesDeCadastro, NenhumInsertCasaMaisQuePoucasColunasPorPosicao) {
    // A VALUES list of marks and literals, not one built in code (the data
    // layer builds those from the names it is given).
    const QRegularExpression valores(QStringLiteral("\\bVALUES\\s*\\(([^()%\"]*)\\)"),
                                     QRegularExpression::CaseInsensitiveOption);
    std::vector<int> achadas(std::size(kPorPosicao), 0);
    QStringList fora;
    const int arquivos = para_cada_fonte([&](const QString& relativo, const QStringList& linhas) {
        if (relativo == QLatin1String("platform/db/insere.cpp")) return;
        const QString texto = junta_literais(linhas);
        auto m = valores.globalMatch(texto);
        while (m.hasNext()) {
            const QRegularExpressionMatch x = m.next();
            if (x.captured(1).split(QLatin1Char(',')).size() <= kPoucasColunas) continue;
            const qsizetype inicio = texto.lastIndexOf(QLatin1String("INSERT"), x.capturedStart(), Qt::CaseInsensitive);
            if (inicio < 0) continue;
            const QString instrucao = texto.mid(inicio, x.capturedEnd() - inicio).simplified();
            bool permitida = false;
            for (size_t k = 0; k < std::size(kPorPosicao) && !permitida; ++k) {
                if (relativo != QLatin1String(kPorPosicao[k].arquivo)) continue;
                if (!instrucao.contains(QLatin1String(kPorPosicao[k].trecho))) continue;
                ++achadas[k];
                permitida = true;
            }
            if (!permitida) fora << relativo + QStringLiteral(": ") + instrucao.left(120);
        }
    });
    EXPECT_GT(arquivos, 100);
    EXPECT_TRUE(fora.isEmpty())
        << "An INSERT matches more than " << kPoucasColunas
        << " values to their columns by their places; name each column beside its value (db::insere_linha with "
           "db::Colunas, db::Insercao::insere of a row of pairs):\n"
        << fora.join(QLatin1Char('\n')).toStdString();
    for (size_t k = 0; k < std::size(kPorPosicao); ++k)
        EXPECT_EQ(achadas[k], kPorPosicao[k].quantas)
            << kPorPosicao[k].arquivo << ": \"" << kPorPosicao[k].trecho << "\" (" << kPorPosicao[k].motivo
            << "): named now, or another of the same form; keep the list to what the sources hold";
}

} // namespace
