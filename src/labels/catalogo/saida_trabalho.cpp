/*
 * Connects cReport.Show to the print engine's sheet layout when that engine is part of the build.
 * A finished job is wrapped in SaiRelatorio, which copies sheet measures and texts into the
 * engine's own types as the layout asks for them. Errors are translated in both directions, so
 * each side meets its own exception type. The output is installed while the library's static
 * objects are initialised and can be replaced through setSaidaTrabalho.
 */
#include "labels/catalogo/saida_trabalho.h"

#include "labels/regras/etiquetas_trabalho.h"

#if __has_include("labels/impressao/trabalho.h")
#include "labels/impressao/trabalho.h"
#define ROTULIX_COM_IMPRESSAO 1
#endif

namespace orv::labels {

namespace {

#ifdef ROTULIX_COM_IMPRESSAO
// The catalogue's errors reach the layout as its own, unchanged.
template <class F>
auto saiTraduzir(F&& f) {
    // Number, description and origin are carried over, so the layout can handle a catalogue error
    // as one of its own; SaiImpressao::Show makes the reverse translation.
    try {
        return f();
    } catch (const rotulix::Erro& e) {
        throw RotulixError(e.numero(), e.descricao(), e.origem());
    }
}

// The job as the print engine's sheet layout reads it.
class SaiRelatorio : public LabelReportSource {
public:
    explicit SaiRelatorio(const rotulix::_cReport& r) : m_r(r) {}
    std::optional<LabelSheet> MasterLabel() const override {
        return saiTraduzir([this]() -> std::optional<LabelSheet> {
            const rotulix::LabelPtr m = m_r.MasterLabel();
            // A job without a master label answers with no sheet instead of raising an error.
            if (!m) return std::nullopt;
            LabelSheet s;
            s.PageWidth = m->PageWidth();
            s.PageHeight = m->PageHeight();
            s.PageSideMargin = m->PageSideMargin();
            s.PageTopMargin = m->PageTopMargin();
            s.HorizontalPitch = m->HorizontalPitch();
            s.VerticalPitch = m->VerticalPitch();
            s.NumberAcross = m->NumberAcross();
            s.NumberDown = m->NumberDown();
            return s;
        });
    }
    int32_t LabelCount() const override { return m_r.LabelCount(); }
    LabelText GetText(int32_t lIndex, int32_t tIndex) const override {
        return saiTraduzir([&] {
            const auto t = m_r.GetLabelByIndex(lIndex)->GetTextByIndex(tIndex);
            LabelText lt;
            lt.LeftPos = t->LeftPos();
            lt.TopPos = t->TopPos();
            lt.TextString = t->TextString();
            // A text without a font leaves TextFont unset, so the layout can tell "no font given"
            // from a real one.
            if (const rotulix::FontePtr f = t->TextFont()) {
                LabelTextFont lf;
                lf.Name = f->Name;
                lf.Size = float(f->Size);
                lf.Bold = f->Bold;
                lf.Italic = f->Italic;
                lf.Underline = f->Underline;
                lf.Strikethrough = f->Strikethrough;
                lt.TextFont = lf;
            }
            return lt;
        });
    }

private:
    // Held by reference: the job must outlive this adapter. In Show the adapter is a temporary
    // that lives until ShowLabelReport returns.
    const rotulix::_cReport& m_r;
};

class SaiImpressao : public SaidaTrabalho {
public:
    void Show(rotulix::_cReport& trabalho, QWidget* dono, bool preview) override {
        try {
            ShowLabelReport(SaiRelatorio(trabalho), dono, preview);
        } catch (const RotulixError& e) {
            throw rotulix::Erro(e.number(), e.description(), e.source());
        }
    }
};
#endif

SaidaTrabalho* saiPadrao() {
#ifdef ROTULIX_COM_IMPRESSAO
    // A function static, so the pointer kept by the installed handler stays valid after this
    // function returns.
    static SaiImpressao impressao;
    return &impressao;
#else
    return nullptr;
#endif
}

// The initialiser runs for its side effect: it installs the default output before anyone calls
// setSaidaTrabalho.
const bool g_saiInstalada = [] {
    setSaidaTrabalho(nullptr);
    return true;
}();

} // namespace

void setSaidaTrabalho(SaidaTrabalho* saida) {
    (void)g_saiInstalada;
    if (!saida) saida = saiPadrao();
    if (!saida) {
        setSaidaDoTrabalho({});
        return;
    }
    // The lambda keeps the bare pointer, so an output passed in must live until another one is
    // installed.
    setSaidaDoTrabalho([saida](rotulix::_cReport& trabalho, QWidget* dono, bool preview) {
        saida->Show(trabalho, dono, preview);
    });
}

} // namespace orv::labels
