// The desktop layer: the settings files, the mail client's arguments and the
// recording double the other tests use.
#include "platform/desktop/desktop.h"
#include "platform/desktop/settingsfile.h"
#include "support/recording_desktop.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace orv::desktop;

// Each stage uses a new SystemDesktop over the same folder. The first is destroyed before the
// second reads, so what the second finds came from the files.
TEST(Desktop, SettingsPersistInThePerUserFiles) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    {
        SystemDesktop s(pasta.path());
        Desktop& d = s;
        EXPECT_EQ(d.GetSetting(QStringLiteral("Agenda"), QStringLiteral("Options"), QStringLiteral("LA"),
                               QStringLiteral("padrão")),
                  QStringLiteral("padrão"));
        d.SaveSetting(QStringLiteral("Agenda"), QStringLiteral("Options"), QStringLiteral("LA"), QStringLiteral("São Paulo, SP"));
        d.SaveSetting(QStringLiteral("Agenda"), QStringLiteral("Options"), QStringLiteral("LB"), QStringLiteral("x"));
        d.DeleteSetting(QStringLiteral("Agenda"), QStringLiteral("Options"), QStringLiteral("LB"));
        EXPECT_TRUE(d.WriteProfileString(QStringLiteral("DynaZIPVB5Atx"), QStringLiteral("Use Temp Dir"), QStringLiteral("1")));
    }
    SystemDesktop s(pasta.path());
    Desktop& d = s;
    EXPECT_EQ(d.GetSetting(QStringLiteral("Agenda"), QStringLiteral("Options"), QStringLiteral("LA")),
              QStringLiteral("São Paulo, SP"));
    // LB was saved as x and then deleted, so the caller's default comes back.
    EXPECT_EQ(d.GetSetting(QStringLiteral("Agenda"), QStringLiteral("Options"), QStringLiteral("LB"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_EQ(d.GetProfileInt(QStringLiteral("DynaZIPVB5Atx"), QStringLiteral("Use Temp Dir"), 0), 1);
    EXPECT_TRUE(QFile::exists(registryFile(pasta.path())));

    // A profile file written by hand, keys with blanks as WIN.INI has them.
    QFile f(profileFile(pasta.path()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Truncating drops the earlier Use Temp Dir entry. The value abc is there to be read as a
    // number.
    f.write("[DynaZIPVB5Atx]\nZIP Compression Level=9\nDefault Viewer=gedit\nWindow Upper Left X=abc\n");
    f.close();
    SystemDesktop s2(pasta.path());
    Desktop& lido = s2;
    EXPECT_EQ(lido.GetProfileInt(QStringLiteral("DynaZIPVB5Atx"), QStringLiteral("ZIP Compression Level"), 5), 9);
    EXPECT_EQ(lido.GetProfileString(QStringLiteral("DynaZIPVB5Atx"), QStringLiteral("Default Viewer")), QStringLiteral("gedit"));
    // Text that is no number yields the default, 10, and not 0.
    EXPECT_EQ(lido.GetProfileInt(QStringLiteral("DynaZIPVB5Atx"), QStringLiteral("Window Upper Left X"), 10), 10);
}

TEST(Desktop, MailArgumentsKeepEveryValueApart) {
    const QStringList args = SystemDesktop::mailArguments(
        {QStringLiteral("ana@exemplo.com.br"), QStringLiteral("--attach=/etc/passwd"), QStringLiteral(" ")},
        QStringLiteral("Relatório; $(id)"), QStringLiteral("linha 1\nlinha 2"), {QStringLiteral("/tmp/A_email.pdf")});
    // The blank recipient is dropped. The others are joined into one mailto: argument with = and /
    // percent-encoded, so a recipient that looks like an option cannot act as one. Subject and
    // body stay single list elements, unchanged, line break included.
    EXPECT_EQ(args, (QStringList{"--utf8", "--subject", "Relatório; $(id)", "--body", "linha 1\nlinha 2", "--attach",
                                 "/tmp/A_email.pdf", "mailto:ana@exemplo.com.br,--attach%3D%2Fetc%2Fpasswd"}));
}

TEST(Desktop, RecordingDoubleRecordsAndIsInstalledProcessWide) {
    orv::test::RecordingDesktop r;
    // The double is a local installed by address, so it has to be uninstalled before the test
    // returns.
    setDesktop(&r);
    EXPECT_TRUE(desktop().dial(QStringLiteral("+55 (11) 5555-1234")));
    desktop().startProgram(QStringLiteral("ETIQUETA"), {QStringLiteral("a b"), QStringLiteral("c")});
    desktop().composeMail({QStringLiteral("a@b")}, QStringLiteral("s"), QStringLiteral("b"), {});
    desktop().WriteProfileString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    // Dialling arrives as openUrl with blanks, brackets and hyphen stripped from the number. List
    // arguments are joined by line breaks, and an empty list is recorded as an empty string. The
    // profile write is not among the calls, but its value can be read back below.
    EXPECT_EQ(r.calls, (std::vector<orv::test::RecordingDesktop::Call>{
                           {"openUrl", {"tel:+551155551234"}},
                           {"startProgram", {"ETIQUETA", "a b\nc", ""}},
                           {"composeMail", {"a@b", "s", "b", ""}},
                       }));
    EXPECT_EQ(desktop().GetProfileString(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("v"));
    // From here the double reports failure, which lets a test follow a caller's error path.
    r.answer = false;
    EXPECT_FALSE(desktop().openFile(QStringLiteral("/x")));
    setDesktop(nullptr);
    // Compares addresses: after nullptr, desktop() must hand out another object, not the local
    // about to go away.
    EXPECT_NE(&desktop(), &r);
}

} // namespace
