// Every registered window on a real screen (an X server, the xcb platform),
// opened as the program opens it inside the main window that fills the
// screen, and in each working state registered for it (estados_*.cpp):
// measured by the offscreen probe's checks and by what only a screen shows
// (the window inside the screen's available area, controls at least their
// minimum size and wholly in view, combos showing their whole text, grids
// room for three rows). Known failures not fixed yet are listed in
// pendentes_sonda.txt (janela|estado|tela, `*` for any); a listed line that
// passes is reported at the end so that it can be removed.
// Run under xvfb-run with QT_QPA_PLATFORM=xcb (ctest does, at 1366 x 768
// and 1024 x 768); on another platform the cases are skipped.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <map>
#include <set>

#include "core/estado.h"
#include "core/medidas_tela.h"
#include "platform/ui/basico.h"
#include "platform/ui/traducao_qt.h"
#include "shell/mdiform1.h"
#include "shell/menu_principal.h"
#include "estados_janelas.h"
#include "sonda_janelas.h"
#include "sonda_loja.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace orv::test {

// One window in one state; `indice` -1 is the window as opened.
struct CasoTela {
    QString janela;
    QString estado;
    int indice = -1;
};

void PrintTo(const CasoTela& c, std::ostream* os) {
    *os << (c.janela + QStringLiteral(" / ") + c.estado).toStdString();
}

} // namespace orv::test

using orv::test::CasoTela;

namespace {

const QString kTelaAberta = QStringLiteral("aberta");
const QString kTelaPrincipal = QStringLiteral("MDIForm1");

bool tela_real() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QString tela_nome() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? QStringLiteral("%1x%2").arg(s->geometry().width()).arg(s->geometry().height()) : QString();
}

// The known failures: janela|estado|tela lines.
struct PendenteTela {
    QString janela, estado, tela, linha;
    bool casa(const QString& j, const QString& e, const QString& t) const {
        return janela.compare(j, Qt::CaseInsensitive) == 0 && (estado == QLatin1String("*") || estado == e) &&
               (tela == QLatin1String("*") || tela == t);
    }
};

const std::vector<PendenteTela>& tela_pendentes() {
    static const std::vector<PendenteTela> r = [] {
        std::vector<PendenteTela> l;
        QFile f(QDir(test::sourceDir()).filePath(QStringLiteral("tests/app/pendentes_sonda.txt")));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return l;
        for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            const QString t = linha.trimmed();
            if (t.isEmpty() || t.startsWith(QLatin1Char('#'))) continue;
            const QStringList p = t.split(QLatin1Char('|'));
            if (p.size() == 3) l.push_back({p[0], p[1], p[2], t});
            else ADD_FAILURE() << "pendentes_sonda.txt: linha sem janela|estado|tela: " << t.toStdString();
        }
        return l;
    }();
    return r;
}

// For each listed line the probe met: whether one of its cases failed.
std::map<QString, bool>& tela_pendentes_vistos() {
    static std::map<QString, bool> r;
    return r;
}

class ResumoTela : public ::testing::Environment {
public:
    void TearDown() override {
        for (const auto& [linha, falhou] : tela_pendentes_vistos())
            if (!falhou)
                fprintf(stderr, "PENDENTE QUE JÁ PASSA (tire de pendentes_sonda.txt): %s\n", qPrintable(linha));
    }
};
const auto* const g_resumo_tela = ::testing::AddGlobalTestEnvironment(new ResumoTela);

// Waits until the top-level windows shown are on the screen and their
// events have run.
void tela_assenta() {
    for (int i = 0; i < 50; ++i) {
        test::assenta();
        bool todas = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowHandle() && !w->windowHandle()->isExposed()) todas = false;
        if (todas) break;
        QThread::msleep(10);
    }
    test::assenta();
}

// Each box is filled with the longest value of its field from the
// program's table of field widths.
test::AmostraCampo tela_amostra(const QWidget* campo) {
    const core::Campo c = core::campo_de(campo);
    return {core::amostra_de(c), core::campo_longo(c)};
}

QString tela_nome_arquivo(QString s) {
    s = s.normalized(QString::NormalizationForm_D);
    s.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036f}]")));
    s.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return s;
}

} // namespace

class SondaTela : public test::DataFolderTest, public ::testing::WithParamInterface<CasoTela> {
protected:
    void SetUp() override {
        if (!tela_real()) GTEST_SKIP() << "a sonda da tela pede o X (xvfb-run, QT_QPA_PLATFORM=xcb)";
        DataFolderTest::SetUp();
        ui::carrega_traducao_qt();
        test::define_amostras(&tela_amostra);
        test::semeia_demo(m_tmp.path());
        // The main window as the program opens it: it fills the screen.
        principal = ui::Forms::get<shell::MDIForm1>(kTelaPrincipal);
        ASSERT_NE(principal, nullptr);
        principal->Show();
        tela_assenta();
        if (GetParam().janela != kTelaPrincipal) {
            // What the main window opened at start (the side menu, the
            // agenda) is not what is probed.
            for (ui::Form* f : ui::Forms::openForms())
                if (f != principal) f->Unload();
            tela_assenta();
        }
        test::dialogs().clear();
    }

    // Measures `f` (shown) and keeps the findings under the state's name,
    // and takes its picture when asked for.
    void mede(ui::Form* f) {
        tela_assenta();
        const CasoTela& c = GetParam();
        QMdiArea* area = f->subWindow() ? principal->area() : nullptr;
        // As it opens, narrower than the area, its tables' columns all show.
        if (c.indice < 0) achados.junta(test::colunas_inteiras(f, area), c.estado);
        // Every box with its field's longest value while it is measured.
        const test::Preenchimento cheio(f);
        tela_assenta();   // a list sized to its contents follows its new text
        achados.junta(test::mede(f, f->frame(), area, test::desenho_de(f)), c.estado);
        achados.junta(test::mede_na_tela(f), c.estado);
        medida = true;
        test::fotografa(f->subWindow() ? static_cast<QWidget*>(principal) : f->window(),
                        tela_nome_arquivo(tela_nome() + QLatin1Char('-') + c.janela + QLatin1Char('-') + c.estado));
    }

    // Leads `f` into the state asked for, then measures it.
    void entra_e_mede(ui::Form* f) {
        QPointer<ui::Form> guarda(f);
        tela_assenta();
        if (!guarda || !f->isVisible()) {
            fechou_sozinha = true;
            return;
        }
        const CasoTela& c = GetParam();
        if (c.indice >= 0) {
            try {
                test::estados_de(c.janela)[size_t(c.indice)].entra(f);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "o estado falhou ao entrar: " << e.what();
                return;
            }
            tela_assenta();
            if (!guarda || !f->isVisible()) {
                ADD_FAILURE() << "a janela fechou ao entrar no estado";
                return;
            }
        }
        mede(f);
    }

    shell::MDIForm1* principal = nullptr;
    test::Achados achados;
    bool medida = false;
    bool fechou_sozinha = false;
};

TEST_P(SondaTela, CabeNaTela) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CabeNaTela");
    const CasoTela& c = GetParam();
    if (c.janela == kTelaPrincipal) {
        entra_e_mede(principal);
        // The main window opens filling the screen's available area.
        const QRect area = principal->screen()->availableGeometry();
        if (c.indice < 0 && principal->frameGeometry() != area)
            achados.por_verificacao[int(test::Verificacao::Tela)]
                << QStringLiteral("janela principal em %1,%2 %3x%4 em vez de ocupar a tela (%5x%6)")
                       .arg(principal->frameGeometry().x()).arg(principal->frameGeometry().y())
                       .arg(principal->frameGeometry().width()).arg(principal->frameGeometry().height())
                       .arg(area.width()).arg(area.height());
    } else {
        if (c.janela.compare(QLatin1String("FRMABERTURA"), Qt::CaseInsensitive) == 0)
            g().conexao.execute(QStringLiteral("UPDATE fechamentos SET ABERTO = 0"));
        const shell::ComandoMenu* comando = test::comando_de(c.janela);
        ui::Form* f = test::carrega_janela(c.janela);
        ASSERT_NE(f, nullptr) << "a janela não carregou";
        QPointer<ui::Form> guarda(f);
        ui::Abertura abertura = comando ? comando->abertura : (f->isMdiChild() ? ui::Abertura::Filha : ui::Abertura::Modal);
        bool vista = false;
        if (abertura == ui::Abertura::Modal) {
            // A dialog opened with its arguments (the fiscal readings) is a
            // new window of the same name, in place of the one loaded here.
            test::dialogs().onModal[f->objectName()] = [&, objeto = f->objectName()](QWidget* w) {
                auto* aberta = qobject_cast<ui::Form*>(w);
                if (!aberta || aberta->objectName() != objeto || vista) return 0;
                f = aberta;
                guarda = aberta;
                vista = true;
                entra_e_mede(f);
                return 0;
            };
        }
        if (comando) principal->clica(QString::fromUtf8(comando->item));
        else ui::abre_janela(c.janela, abertura);
        if (abertura != ui::Abertura::Modal) {
            ASSERT_TRUE(guarda && f->isVisible()) << "a janela não abriu";
            entra_e_mede(f);
        }
    }
    EXPECT_TRUE(medida || (fechou_sozinha && c.indice < 0)) << "a janela não se mostrou";

    test::tira_textos_proprios(c.janela, achados);
    const QString tela = tela_nome();
    bool listada = false;
    for (const PendenteTela& p : tela_pendentes())
        if (p.casa(c.janela, c.estado, tela)) {
            listada = true;
            tela_pendentes_vistos()[p.linha] |= !achados.vazio();
        }
    if (achados.vazio()) return;
    const std::string texto = (c.janela + QLatin1Char('|') + c.estado + QLatin1Char('|') + tela).toStdString();
    if (listada) {
        fprintf(stderr, "pendente: %s\n", texto.c_str());
        return;
    }
    fprintf(stderr, "FALHA NOVA: %s\n", texto.c_str());
    ADD_FAILURE() << c.janela.toStdString() << ", " << c.estado.toStdString() << ", " << tela.toStdString() << ":\n"
                  << achados.texto().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tela, SondaTela, ::testing::ValuesIn([] {
                             std::vector<CasoTela> r;
                             QStringList nomes = ui::Forms::registeredNames() + test::janelas_com_argumento();
                             for (const QString& n : test::janelas_com_estados())
                                 if (!nomes.contains(n, Qt::CaseInsensitive)) nomes << n;
                             for (const QString& n : nomes) {
                                 r.push_back({n, kTelaAberta, -1});
                                 const auto& estados = test::estados_de(n);
                                 for (size_t i = 0; i < estados.size(); ++i) r.push_back({n, estados[i].nome, int(i)});
                             }
                             return r;
                         }()),
                         [](const ::testing::TestParamInfo<CasoTela>& i) {
                             return tela_nome_arquivo(i.param.janela + QLatin1Char('_') + i.param.estado).toStdString() + "_" +
                                    std::to_string(i.index);
                         });
