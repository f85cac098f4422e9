#pragma once
// A printer for the label print job's rules: known paper codes with their
// sizes, a printable area inset by fixed margins, and switches to refuse.
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <map>

#include "labels/impressao/interacao.h"
#include "support/testsupport.h"

#include "labels/regras/trabalho_impressao.h"

namespace orv::labels::test {

class FakePrinter : public PrinterPort {
public:
    std::map<int, std::pair<double, double>> papers{{1, {215.9, 279.4}}, {9, {210, 297}}, {11, {148, 210}}};
    int orient = 1, paper = 9, copiesValue = 1;
    double wMM = 210, hMM = 297;
    double insetMM = 0;              // each side of the printable area
    bool refuseUser = false;

    int orientation() const override { return orient; }
    int paperSize() const override { return paper; }
    int copies() const override { return copiesValue; }
    bool setOrientation(int o) override {
        if (o != orient) std::swap(wMM, hMM);
        orient = o;
        return true;
    }
    bool setPaperSize(int code) override {
        auto it = papers.find(code);
        if (it == papers.end()) return false;
        paper = code;
        wMM = orient == 1 ? it->second.first : it->second.second;
        hMM = orient == 1 ? it->second.second : it->second.first;
        return true;
    }
    bool setUserSizeTwips(long w, long h) override {
        if (refuseUser) return false;
        paper = 256;
        wMM = w * 25.4 / 1440;
        hMM = h * 25.4 / 1440;
        return true;
    }
    double widthTwips() const override { return wMM * 1440 / 25.4; }
    double heightTwips() const override { return hMM * 1440 / 25.4; }
    double printableWidthMM() const override { return wMM - 2 * insetMM; }
    double printableHeightMM() const override { return hMM - 2 * insetMM; }
};

// Answers every engine notice with its first button and keeps its text.
inline void captureNotices(QStringList& notices) {
    orv::test::dialogs().onModal[QStringLiteral("frmMsgBoxEx")] = [&notices](QWidget* w) {
        auto* f = static_cast<frmMsgBoxEx*>(w);
        notices << f->Label2->text();
        f->btn[0]->click();
        return 0;
    };
}

} // namespace orv::labels::test
