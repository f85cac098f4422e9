// Label job building: field replacement, blank cells, repeats, text-only
// mode, the leftover-brace mark and the label and page counts.
#include <gtest/gtest.h>

#include "labels/regras/etiquetas.h"
#include "labels/regras/etiquetas_campos.h"
#include "labels/regras/etiquetas_conexaoqt.h"
#include "labels/regras/etiquetas_estado.h"
#include "labels/regras/etiquetas_trabalho.h"

#include <thread>

#include <QDate>
#include <QLocale>

using namespace orv::labels;

namespace {

// Only the grid is set: the columns turn a start row into a count of blank cells.
std::shared_ptr<Etiqueta> cmpFolha(int across, int down) {
    auto e = std::make_shared<Etiqueta>();
    e->setNumberAcross(qint16(across));
    e->setNumberDown(qint16(down));
    return e;
}

// Indices run from 1, and every label must carry at least one text, blank cells included.
QStringList cmpTextos(const rotulix::_cReport& job) {
    QStringList r;
    for (int i = 1; i <= job.LabelCount(); ++i) r << job.GetLabelByIndex(i)->GetTextByIndex(1)->TextString();
    return r;
}

} // namespace

TEST(CamposEtiqueta, ReplacementOfTokens) {
    // Names and values pair up by position. Eco holds its own token, and A and B hold each
    // other's, to test that expansion ends. The blanks around HomePhone2 show that field names are
    // matched trimmed.
    RegistrosMemoria rs({QStringLiteral("NOME"), QStringLiteral("X"), QStringLiteral(" HomePhone2 "),
                         QStringLiteral("PHONE5"), QStringLiteral("Zip"), QStringLiteral("Eco"), QStringLiteral("A"),
                         QStringLiteral("B"), QStringLiteral("Data")},
                        {{QStringLiteral("  Ana  "), QVariant(), QStringLiteral(" 555-1234 "), QStringLiteral(" 9 "),
                          QStringLiteral(" 01310-100 "), QStringLiteral("{ECO}"), QStringLiteral("{B}"),
                          QStringLiteral("{A}"), QVariant(QDate(2026, 12, 17))}});
    const QLocale antigo;
    // The default locale belongs to the whole process, so it is fixed for the date case and put
    // back after the loop.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    struct Caso { const char* nome; QString texto; QString esperado; };
    // Inserted values are expanded again: {A} gives {B}, which leads back to {A}, and the result
    // must be empty instead of looping. A token runs from the first opening brace to the first
    // closing one, so "{a{b}c}" loses "{a{b}" as an unknown field and leaves "c}". A closing brace
    // ahead of the first opening one stops all replacement, even of a later token. PHONE5 is
    // trimmed because it is not one of the telephone names.
    const Caso casos[] = {
        {"a lower-case token finds its field; the value is trimmed", QStringLiteral("Name: {nome}"), QStringLiteral("Name: Ana")},
        {"both occurrences of a token", QStringLiteral("{NOME}/{Nome}"), QStringLiteral("Ana/Ana")},
        {"a Null value removes its token", QStringLiteral("A{X}B"), QStringLiteral("AB")},
        {"telephone and postal-code fields keep their blanks", QStringLiteral("{HOMEPHONE2}|{PHONE5}|{ZIP}"),
         QStringLiteral(" 555-1234 |9| 01310-100 ")},
        {"a token of an unknown field vanishes", QStringLiteral("x{Cidade}y"), QStringLiteral("xy")},
        {"a value holding its own token ends", QStringLiteral("<{Eco}>"), QStringLiteral("<>")},
        {"values holding each other's tokens end", QStringLiteral("<{A}>"), QStringLiteral("<>")},
        {"a date in its regional form", QStringLiteral("{Data}"), QStringLiteral("17/12/2026")},
        {"a lone opening brace stays", QStringLiteral("50% {off"), QStringLiteral("50% {off")},
        {"a closing brace before the first opening one", QStringLiteral("a}b{c}"), QStringLiteral("a}b{c}")},
        {"nested braces", QStringLiteral("{a{b}c}"), QStringLiteral("c}")},
        {"lines kept", QStringLiteral("{nome}\r\nRua 1"), QStringLiteral("Ana\r\nRua 1")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(ReplaceTemplateFields(caso.texto, &rs), caso.esperado);
    }
    QLocale::setDefault(antigo);
    EXPECT_TRUE(IsPhoneField(QStringLiteral(" homephone4")));
    // The whole field name has to match; beginning with "zip" is not enough.
    EXPECT_FALSE(IsZipField(QStringLiteral("ZIPCODE")));
}

TEST(CamposEtiqueta, JobsOfRecordsRepeatsAndStartCells) {
    auto fonte = std::make_shared<rotulix::Fonte>();
    // The fractions show rounding to the nearest whole: 3350.4 becomes 3350 and 1190.6 becomes
    // 1191, where cutting off would give 1190.
    const std::vector<CaixaTexto> caixas{{100, 100, 3350.4, 1190.6, QStringLiteral("{Nome}")}};
    struct Caso {
        const char* nome;
        int across;
        long long linha, coluna;
        QString repeticao;
        bool somenteTexto;
        QStringList textos;
    };
    // The blanks are (row - 1) * across + (column - 1): row 3, column 1 on 3 across gives 2 * 3 +
    // 0 = 6, and row 2, column 3 on 4 across gives 1 * 4 + 2 = 6. Repeats apply to the records,
    // not to the blanks.
    const Caso casos[] = {
        {"records by repeats after no blank", 3, 1, 1, QStringLiteral("2"), false,
         {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("C"),
          QStringLiteral("C")}},
        {"start row 3, column 1 on 3 across: six blanks", 3, 3, 1, QStringLiteral("1"), false,
         {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
          QStringLiteral(" "), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"start row 2, column 3 on 4 across: six blanks", 4, 2, 3, QStringLiteral("1"), false,
         {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
          QStringLiteral(" "), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"text only: the current record, repeated", 3, 1, 2, QStringLiteral("3"), true,
         {QStringLiteral(" "), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("B")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        RegistrosMemoria rs({QStringLiteral("Nome")},
                            {{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}});
        // Starting off the first record tells the two modes apart: a data job must still begin
        // with A, while text only must use the record it finds.
        rs.MoveNext();   // stands on B
        auto folha = cmpFolha(caso.across, 10);
        const auto r = montarTrabalho(folha, fonte, caixas, caso.linha, caso.coluna,
                                      [&] { return caso.repeticao; }, &rs, caso.somenteTexto);
        EXPECT_EQ(cmpTextos(*r.trabalho), caso.textos);
        EXPECT_FALSE(r.sobras);
        EXPECT_EQ(r.trabalho->MasterLabel(), folha);
        // The start position is already spent as blank labels, so the job itself begins at the
        // first cell.
        EXPECT_EQ(r.trabalho->StartingRow(), 1);
        EXPECT_EQ(caso.somenteTexto, !rs.Eof());   // a data job leaves the record set at its end
        // In the cases with blanks this first label is an empty cell, so blank texts must carry
        // the same font and box as filled ones.
        const auto& t = *r.trabalho->GetLabelByIndex(1)->GetTextByIndex(1);
        EXPECT_EQ(t.TextFont(), fonte);   // the one font object of the job
        EXPECT_EQ(t.LeftPos(), 100);
        EXPECT_EQ(t.WidthValue(), 3350);
        EXPECT_EQ(t.HeightValue(), 1191);
        EXPECT_EQ(r.trabalho->GetLabelByIndex(1)->TextCount(), QVariant(qint32(1)));
    }

    RegistrosMemoria rs({QStringLiteral("Nome")}, {{QStringLiteral("A")}});
    // The field is replaced but "{off" has no closing brace, so the text becomes "A 50% {off" and
    // the job reports the leftover.
    const std::vector<CaixaTexto> sobra{{100, 100, 1000, 1000, QStringLiteral("{Nome} 50% {off")}};
    EXPECT_TRUE(montarTrabalho(cmpFolha(3, 10), fonte, sobra, 1, 1, [] { return QStringLiteral("1"); }, &rs, false).sobras);
    // Text only without any data record set fails on the first text.
    EXPECT_THROW(montarTrabalho(cmpFolha(3, 10), fonte, caixas, 1, 1, [] { return QStringLiteral("1"); }, nullptr, true),
                 rotulix::Erro);
    // A token of an existing field while the set stands on no record fails too.
    RegistrosMemoria vazio({QStringLiteral("Nome")}, {});
    EXPECT_THROW(montarTrabalho(cmpFolha(3, 10), fonte, caixas, 1, 1, [] { return QStringLiteral("1"); }, &vazio, true),
                 rotulix::Erro);
}

TEST(CamposEtiqueta, LabelAndPageCounts) {
    struct Caso { const char* nome; QString repeticao; long long linha, coluna; bool somenteTexto; QString etiquetas; long long paginas; };
    // A sheet holds 3 * 10 = 30 cells. Skipped cells add to the pages but not to the labels: row
    // 10, column 3 skips 9 * 3 + 2 = 29, and 29 + 40 = 69 cells need 3 sheets. Text only hands
    // back the repeat as typed and ignores the start cell.
    const Caso casos[] = {
        {"row 1, column 1", QStringLiteral("1"), 1, 1, false, QStringLiteral("40"), 2},
        {"row 10, column 3 skips 29 cells", QStringLiteral("1"), 10, 3, false, QStringLiteral("40"), 3},
        {"repeat 2", QStringLiteral("2"), 1, 1, false, QStringLiteral("80"), 3},
        {"an empty repeat counts as 1", QStringLiteral(""), 1, 1, false, QStringLiteral("40"), 2},
        {"text only shows the repeat and one page", QStringLiteral("999"), 4, 2, true, QStringLiteral("999"), 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto c = contarEtiquetas(3, 10, caso.repeticao, 40, caso.linha, caso.coluna, caso.somenteTexto);
        EXPECT_EQ(c.etiquetas, caso.etiquetas);
        EXPECT_EQ(c.paginas, caso.paginas);
    }
    // A full last sheet must not open another one.
    EXPECT_EQ(contarEtiquetas(3, 10, QStringLiteral("1"), 30, 1, 1, false).paginas, 1);   // exactly one sheet
}

TEST(TrabalhoEtiquetas, JobModelListsAndShow) {
    Trabalho job;
    EXPECT_EQ(job.LabelCount(), 0);
    EXPECT_EQ(job.StartingRow(), 1);
    EXPECT_EQ(job.StartingColumn(), 1);
    auto etiqueta = std::make_shared<EtiquetaTrabalho>();
    EXPECT_EQ(etiqueta->TextCount(), QVariant(qint32(0)));
    job.AddLabel(etiqueta);
    job.AddLabel(etiqueta);   // the same object at two positions
    EXPECT_EQ(job.LabelCount(), 2);
    EXPECT_EQ(job.GetLabelByIndex(2), etiqueta);
    // Positions run from 1 to 2 here, so these are the nearest misses on either side.
    for (int fora : {0, 3}) {
        try {
            job.GetLabelByIndex(fora);
            ADD_FAILURE() << fora;
        } catch (const rotulix::Erro& e) {
            EXPECT_EQ(e.numero(), rotulix::ErroIndice);
        }
    }
    // The output receives the job itself; without one Show refuses.
    QWidget* dono = nullptr;
    EXPECT_THROW(job.Show(dono, true), rotulix::Erro);
    int vistas = 0;
    // The output is kept outside the job and captures locals of this test by reference, so it must
    // be taken off again before the test returns.
    setSaidaDoTrabalho([&](rotulix::_cReport& j, QWidget*, bool preview) {
        EXPECT_EQ(&j, &job);
        EXPECT_TRUE(preview);
        ++vistas;
    });
    job.Show(dono, true);
    job.Show(dono, true);
    setSaidaDoTrabalho({});
    EXPECT_EQ(vistas, 2);
}

TEST(EstadoEtiquetas, EachThreadHasItsOwnModeAndUnit) {
    // All three values differ from the defaults, so a state shared between threads would show in
    // the copy read below.
    estadoEtiquetas() = {true, true, 25.4};
    // Starts with set values too, so the defaults checked later can only come from the other
    // thread's state.
    EstadoEtiquetas outra{true, true, 1};
    // The join comes before the checks, so outra is not read while the thread writes it.
    std::thread([&outra] { outra = estadoEtiquetas(); }).join();
    EXPECT_FALSE(outra.textOnly);
    EXPECT_FALSE(outra.polegada);
    EXPECT_EQ(outra.unitFactor, 0);
    EXPECT_EQ(estadoEtiquetas().unitFactor, 25.4);
    // The state outlives the test on this thread and would change the unit for tests that run
    // later.
    estadoEtiquetas() = {};
}
