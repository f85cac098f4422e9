// The call window closes itself once shown, every time it is shown.
#include <QCoreApplication>
#include "office/frm_callskype.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

class CallSkypeTest : public test::DataFolderTest {};

TEST_F(CallSkypeTest, ClosesItselfOnEveryShowing) {
    for (int vez = 0; vez < 2; ++vez) {
        ui::Forms::show(QStringLiteral("Frm_callskype"), true);
        QCoreApplication::processEvents();
        EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("Frm_callskype"))) << vez;
    }
    EXPECT_EQ(test::dialogs().modalShown.size(), 2u);
    EXPECT_TRUE(test::dialogs().messages.empty());
}

} // namespace
