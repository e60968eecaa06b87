// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/DesktopEntry.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Checks how a desktop entry's Exec line becomes an argument vector, and how an entry is loaded
// from disk. The table rows go through splitExec and then withTarget, and the result is compared
// with the row's whole argument list. The load test writes an entry to a temporary folder and
// expects the target code %U to be still in the loaded argument lists, which is the form
// withTarget takes.
struct ExecRow {
    const char* name;
    QString exec;
    QString target;
    QStringList argv;
};

// GoogleTest finds this overload through the row's namespace and prints the row's name in
// messages; without it the struct would appear as raw bytes.
void PrintTo(const ExecRow& row, std::ostream* os) {
    *os << row.name;
}

class DesktopEntryExec : public ::testing::TestWithParam<ExecRow> {};

// The Exec line split and its target filled in: the target is one argument whatever it holds.
TEST_P(DesktopEntryExec, GivesTheArgumentVector) {
    const ExecRow& row = GetParam();
    // The line is split before the target goes in, so blanks, quotes or semicolons in the target
    // cannot make further arguments. "web %u" splits into two arguments, and the second is
    // replaced whole.
    EXPECT_EQ(DesktopEntry::withTarget(DesktopEntry::splitExec(row.exec), row.target), row.argv);
}

// The rows are built when the tests are registered, so QDir::currentPath() is read then; the tests
// must run in that same folder.
INSTANTIATE_TEST_SUITE_P(
    Exec, DesktopEntryExec,
    ::testing::Values(
        ExecRow{"UrlCode",
                "/usr/bin/chromium %U",
                "https://a.org/",
                {"/usr/bin/chromium", "https://a.org/"}},
        ExecRow{"TargetWithShellCharacters",
                "web %u",
                "https://a.org/?a=1;rm -rf ~&b=$(x)",
                {"web", "https://a.org/?a=1;rm -rf ~&b=$(x)"}},
        ExecRow{"FileCodeGetsThePath",
                "viewer %f",
                "file:///srv/My%20Reports/a.htm",
                {"viewer", "/srv/My Reports/a.htm"}},
        // A file link is never handed over as an option ("file:-x" names the
        // file "-x" in the current folder).
        ExecRow{"FileCodeGetsAnAbsolutePath",
                "browser %F",
                "file:--remote-debugging-port=9222",
                {"browser", QDir::currentPath() + "/--remote-debugging-port=9222"}},
        ExecRow{"UrlCodeKeepsTheFileLink", "browser %u", "file:-x", {"browser", "file:-x"}},
        ExecRow{"NoCodeAppendsTheTarget",
                "mailer --compose",
                "mailto:a@b.org",
                {"mailer", "--compose", "mailto:a@b.org"}},
        ExecRow{"QuotedArguments",
                R"("/opt/My Browser/run" "--title=\"x\"" %u)",
                "https://a.org/",
                {"/opt/My Browser/run", "--title=\"x\"", "https://a.org/"}},
        ExecRow{"CodeInsideAnArgument",
                "app --open=%u",
                "https://a.org/",
                {"app", "--open=https://a.org/"}},
        ExecRow{"PercentEscape", "app 100%% %u", "x:y", {"app", "100%", "x:y"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopEntry, LoadsExecNewWindowActionAndWindowClass) {
    QTemporaryDir dir;
    const QString path = dir.filePath("web.desktop");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // %i must become two arguments, "--icon" and the Icon value, and %c the Name value. The
    // new-window command comes from the action's own group.
    file.write("[Desktop Entry]\nType=Application\nName=Web\nIcon=web\n"
               "Exec=/usr/bin/web %i --name %c %U\nStartupWMClass=WebWin\n"
               "MimeType=text/html;x-scheme-handler/http;\nActions=new-window;\n\n"
               "[Desktop Action new-window]\nName=New Window\nExec=/usr/bin/web --new-window %U\n");
    file.close();
    const auto entry = DesktopEntry::load(path);
    // The entry is dereferenced below, so an empty result has to end the test here.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->exec, (QStringList{"/usr/bin/web", "--icon", "web", "--name", "Web", "%U"}));
    EXPECT_EQ(entry->newWindowExec, (QStringList{"/usr/bin/web", "--new-window", "%U"}));
    EXPECT_EQ(entry->startupWMClass, "WebWin");
    EXPECT_TRUE(entry->mimeTypes.contains("x-scheme-handler/http"));

    // The same path now holds only an entry marked Hidden, for which load must give an empty
    // result.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Desktop Entry]\nType=Application\nExec=web\nHidden=true\n");
    file.close();
    EXPECT_FALSE(DesktopEntry::load(path));
}

} // namespace
} // namespace CorvaneVorlan
