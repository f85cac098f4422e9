// The date box is the only judge of its date (controles.h, MaskEdBox): no
// window's leaving handler in the program's sources checks a date again.
// A leaving handler is what a window runs when one of its controls is left:
// a function connected to Eventos::LostFocus (a lambda or the function it
// names in place), a function named "..._LostFocus", a focusOutEvent, a
// branch on QEvent::FocusOut, or what a window hands to ao_sair.
//
// Likewise a window brought back keeps the box in use (platform/ui/form.h,
// Form::de_volta): no window's Form_Activate gives the keyboard to a box or
// selects a text without asking de_volta() first.
#include <gtest/gtest.h>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "support/testsupport.h"

namespace {

// The text of a source without its comments and string literals (kept as
// blanks, so that the places stay where they were).
QString sem_comentarios(const QString& s) {
    QString r = s;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (r.at(i) == QLatin1Char('"')) {
            qsizetype j = i + 1;
            for (; j < r.size() && r.at(j) != QLatin1Char('"') && r.at(j) != QLatin1Char('\n'); ++j)
                if (r.at(j) == QLatin1Char('\\')) ++j;
            for (qsizetype k = i + 1; k < j && k < r.size(); ++k) r[k] = QLatin1Char(' ');
            i = j;
        } else if (r.mid(i, 2) == QLatin1String("//")) {
            for (; i < r.size() && r.at(i) != QLatin1Char('\n'); ++i) r[i] = QLatin1Char(' ');
        } else if (r.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fim = r.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype ate = fim < 0 ? r.size() : fim + 2;
            for (; i < ate; ++i)
                if (r.at(i) != QLatin1Char('\n')) r[i] = QLatin1Char(' ');
        }
    }
    return r;
}

// From `inicio` (just past an opening `abre`), the text up to its closing
// one.
QString ate_fechar(const QString& s, qsizetype inicio, QChar abre, QChar fecha) {
    int nivel = 1;
    for (qsizetype i = inicio; i < s.size(); ++i) {
        if (s.at(i) == abre) ++nivel;
        else if (s.at(i) == fecha && --nivel == 0) return s.mid(inicio, i - inicio);
    }
    return s.mid(inicio);
}

// The body of the function whose declarator ends at `de` (its `{` next).
QString corpo_seguinte(const QString& s, qsizetype de) {
    const qsizetype chave = s.indexOf(QLatin1Char('{'), de);
    const qsizetype fim = s.indexOf(QLatin1Char(';'), de);
    if (chave < 0 || (fim >= 0 && fim < chave)) return {};   // a declaration
    return ate_fechar(s, chave + 1, QLatin1Char('{'), QLatin1Char('}'));
}

// Each leaving handler of `texto`: where it starts and its code.
QList<std::pair<qsizetype, QString>> saidas_de_janela(const QString& texto) {
    QList<std::pair<qsizetype, QString>> r;
    // The call that connects to LostFocus, or hands a leaving to ao_sair.
    static const QRegularExpression ligacao(QStringLiteral(R"(\b(connect|ao_sair)\s*\()"));
    for (auto it = ligacao.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        const QString chamada = ate_fechar(texto, m.capturedEnd(), QLatin1Char('('), QLatin1Char(')'));
        if (m.captured(1) == QLatin1String("ao_sair") || chamada.contains(QLatin1String("LostFocus")))
            r.append({m.capturedStart(), chamada});
    }
    static const QRegularExpression definicao(QStringLiteral(R"(\b(\w*LostFocus|focusOutEvent)\s*\([^;{)]*\)[^;{]*)"));
    for (auto it = definicao.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r.append({m.capturedStart(), corpo_seguinte(texto, m.capturedEnd())});
    }
    // A branch on a raw FocusOut: its statement or block.
    static const QRegularExpression focusout(QStringLiteral(R"(QEvent::FocusOut\b)"));
    for (auto it = focusout.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        const qsizetype de = m.capturedEnd();
        const qsizetype chave = texto.indexOf(QLatin1Char('{'), de);
        const qsizetype fim = texto.indexOf(QLatin1Char(';'), de);
        r.append({m.capturedStart(), chave >= 0 && (fim < 0 || chave < fim)
                                         ? ate_fechar(texto, chave + 1, QLatin1Char('{'), QLatin1Char('}'))
                                         : texto.mid(de, fim - de)});
    }
    return r;
}

// The finder itself: each kind of leaving handler is found, and a date
// checked elsewhere (an action reading the period) is not one.
TEST(SaidasSemData, AchaCadaFormaDeSaida) {
    const QString exemplo = sem_comentarios(QStringLiteral(R"(
        connect(ui::Eventos::de(d), &ui::Eventos::LostFocus, this, [d] {
            core::campotext(d, {}, {});
            core::valida_data(d);   // 1
        });
        void Janela::txt_LostFocus() { core::valida_data(txt); }   // 2
        void Caixa::focusOutEvent(QFocusEvent* e) { if (x) { valida_data(this); } }   // 3
        bool Janela::eventFilter(QObject* o, QEvent* e) {
            if (e->type() == QEvent::FocusOut) { if (o == a) core::valida_data(a); }   // 4
            return false;
        }
        ao_sair(MskCompra, [this] { core::valida_data(MskCompra); });   // 5
        void Janela::txt_LostFocus();
        bool Janela::periodo() { return core::valida_data(d).value_or(false); }
        connect(b, &QPushButton::clicked, this, [this] { core::valida_data(d); });
        // core::valida_data(d) in a LostFocus comment
    )"));
    int julgam = 0;
    for (const auto& [lugar, codigo] : saidas_de_janela(exemplo))
        if (codigo.contains(QLatin1String("valida_data"))) ++julgam;
    EXPECT_EQ(julgam, 5);
}

TEST(SaidasSemData, NenhumaSaidaDeJanelaJulgaUmaData) {
    const QString raiz = orv::test::sourceDir() + QStringLiteral("/src");
    QStringList julgam;
    int arquivos = 0;
    for (QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        ++arquivos;
        const QString texto = sem_comentarios(QString::fromUtf8(f.readAll()));
        for (const auto& [lugar, codigo] : saidas_de_janela(texto))
            if (codigo.contains(QLatin1String("valida_data")))
                julgam << QStringLiteral("%1:%2").arg(f.fileName().mid(raiz.size() + 1)).arg(texto.left(lugar).count(QLatin1Char('\n')) + 1);
    }
    ASSERT_GT(arquivos, 0) << raiz.toStdString();
    EXPECT_TRUE(julgam.isEmpty()) << julgam.join(QStringLiteral("\n")).toStdString();
}

// Each Form_Activate of `texto` that moves the keyboard or selects a text
// without asking whether the window is only brought back.
QList<qsizetype> ativacoes_sem_de_volta(const QString& texto) {
    QList<qsizetype> r;
    static const QRegularExpression definicao(QStringLiteral(R"(::Form_Activate\s*\(\s*\)[^;{]*)"));
    static const QRegularExpression foco(
        QStringLiteral(R"(\b(setFocus|prepara_busca|foco_produto|foco_inicial|selectAll|seleciona_texto)\s*\()"));
    for (auto it = definicao.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        const QString corpo = corpo_seguinte(texto, m.capturedEnd());
        if (corpo.contains(foco) && !corpo.contains(QLatin1String("de_volta()"))) r.append(m.capturedStart());
    }
    return r;
}

TEST(AtivacoesDeVolta, AchaCadaAtivacaoQueTomaOTeclado) {
    const QString exemplo = sem_comentarios(QStringLiteral(R"(
        void A::Form_Activate() { Text1->setFocus(); }                          // found
        void B::Form_Activate() { core::prepara_busca(this, Text1); }           // found
        void C::Form_Activate() { if (!de_volta()) Text1->setFocus(); }
        void D::Form_Activate() { calc_total(); }
        void E::Form_Activate();
        void F::Form_Activate() { /* Text1->setFocus(); */ }
    )"));
    EXPECT_EQ(ativacoes_sem_de_volta(exemplo).size(), 2);
}

TEST(AtivacoesDeVolta, NenhumaAtivacaoTomaOTecladoDeUmaJanelaDeVolta) {
    const QString raiz = orv::test::sourceDir() + QStringLiteral("/src");
    QStringList tomam;
    int ativacoes = 0;
    for (QDirIterator it(raiz, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QString texto = sem_comentarios(QString::fromUtf8(f.readAll()));
        ativacoes += int(texto.count(QLatin1String("::Form_Activate(")));
        for (qsizetype lugar : ativacoes_sem_de_volta(texto))
            tomam << QStringLiteral("%1:%2").arg(f.fileName().mid(raiz.size() + 1)).arg(texto.left(lugar).count(QLatin1Char('\n')) + 1);
    }
    ASSERT_GT(ativacoes, 0) << raiz.toStdString();
    EXPECT_TRUE(tomam.isEmpty()) << tomam.join(QStringLiteral("\n")).toStdString();
}

} // namespace
