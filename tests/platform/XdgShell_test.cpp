// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/XdgShell.h"

#include "QtPrinters.h"
#include "ScopedEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// A private desktop: XDG folders below one temporary folder, programs that are small scripts.
class XdgShellTest : public ::testing::Test {
protected:
    // Each search variable gets its own folder below root, so the user's files (config, data) and
    // the system's (etc, share) can be told apart, and a test decides by the path it writes to
    // which level it fills. The folders need not exist yet, as write() makes them.
    XdgShellTest()
        : configHome("XDG_CONFIG_HOME", root.filePath("config")),
          configDirs("XDG_CONFIG_DIRS", root.filePath("etc")),
          dataHome("XDG_DATA_HOME", root.filePath("data")),
          dataDirs("XDG_DATA_DIRS", root.filePath("share")),
          desktop("XDG_CURRENT_DESKTOP", nullptr), browser("BROWSER", nullptr) {}

    // Makes the parent folders first, because QFile does not. Truncating lets a test replace a
    // file it wrote earlier, as the tests do with mimeapps.list. A failed open ends only this
    // helper: the test is marked as failed but runs on.
    void write(const QString& relative, const QByteArray& text, bool executable = false) {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    // Returns the absolute path, which the tests put into Exec lines and compare with the results.
    QString program(const QString& name, const QByteArray& body = "exit 0\n") {
        write("bin/" + name, "#!/bin/sh\n" + body, true);
        return root.filePath("bin/" + name);
    }
    // The extra text follows the Exec line directly, so it can add keys to the same group or open
    // a further group; it has to bring its own line ends.
    void entry(const QString& relative, const QString& exec, const QByteArray& more = {}) {
        write(relative,
              "[Desktop Entry]\nType=Application\nName=X\nExec=" + exec.toUtf8() + "\n" + more);
    }

    // The order of these members matters: root must exist before the variables take paths from it,
    // and shell is created once they are set. Destruction runs the other way, so the folder goes
    // last.
    QTemporaryDir root;
    ScopedEnv configHome, configDirs, dataHome, dataDirs, desktop, browser;
    XdgShell shell;
};

TEST_F(XdgShellTest, DefaultsAreLookedUpInTheOrderTheyCount) {
    const QString web = program("web"), other = program("other");
    entry("share/applications/web.desktop", web + " %u", "StartupWMClass=WebWin\n");
    entry("share/applications/other.desktop", other + " %u",
          "MimeType=x-scheme-handler/http;text/html;\n");
    // Stands for a program that was removed: the entry is there, but the file named by Exec and
    // TryExec is never written.
    entry("share/applications/gone.desktop", root.filePath("bin/missing") + " %u",
          "TryExec=" + root.filePath("bin/missing").toUtf8() + "\n");

    // Nothing configured: an entry that declares the type.
    EXPECT_EQ(shell.programFor("x-scheme-handler/http"), other);
    // A system default below the data folders...
    write("share/applications/mimeapps.list",
          "[Default Applications]\nx-scheme-handler/http=web.desktop;\n");
    // other.desktop still declares the type and web.desktop does not, so this answer can only come
    // from the list.
    EXPECT_EQ(shell.programFor("x-scheme-handler/http"), web);
    // ... gives way to the user's, whose first installed entry counts.
    write("config/mimeapps.list",
          "[Default Applications]\nx-scheme-handler/http=gone.desktop;other.desktop;\n");
    // gone.desktop is named first but its program is missing, so the second name is taken; falling
    // back to the system list would have given web.
    EXPECT_EQ(shell.programFor("x-scheme-handler/http"), other);
    EXPECT_TRUE(shell.programFor("x-scheme-handler/mailto").isEmpty());
    EXPECT_FALSE(shell.applicationFor("x-scheme-handler/mailto").isValid());

    // Neither list names text/html, so the MimeType line of other.desktop decides. It has no
    // StartupWMClass, hence the plain name "other" as window class.
    const Shell::Application app = shell.applicationFor("text/html");
    EXPECT_EQ(app.exec, (QStringList{other, "%u"}));
    EXPECT_EQ(app.windowClass, "other");
    // The same shell object has to notice the rewritten file, so an answer kept from the lookup
    // above would fail here. The default also counts although web.desktop does not declare
    // text/html.
    write("config/mimeapps.list", "[Default Applications]\ntext/html=web.desktop\n");
    EXPECT_EQ(shell.applicationFor("text/html").windowClass, "WebWin");
}

TEST_F(XdgShellTest, BrowserSettingComesFirstForWebPagesOnly) {
    const QString web = program("web"), mine = program("mybrowser");
    entry("share/applications/web.desktop", web + " %u",
          "MimeType=x-scheme-handler/http;x-scheme-handler/mailto;\n");
    // A colon separates the choices: the first is not installed and is passed over, the second
    // brings its own argument. Its %s comes back as %u, the placeholder desktop entries use.
    ScopedEnv setting("BROWSER", "not-installed-browser:" + mine + " --private %s");
    const Shell::Application app = shell.applicationFor("x-scheme-handler/http");
    EXPECT_EQ(app.exec, (QStringList{mine, "--private", "%u"}));
    EXPECT_EQ(app.windowClass, "mybrowser");
    EXPECT_EQ(shell.programFor("x-scheme-handler/mailto"), web);
}

TEST_F(XdgShellTest, NewWindowComesFromTheEntrysActionOrAKnownBrowser) {
    const QString web = program("web");
    entry("share/applications/web.desktop", web + " %u",
          "MimeType=x-scheme-handler/http;\nActions=new-window;\n"
          "[Desktop Action new-window]\nExec=" +
              web.toUtf8() + " --window %u\n");
    EXPECT_EQ(shell.applicationFor("x-scheme-handler/http").newWindowExec,
              (QStringList{web, "--window", "%u"}));
    // Without a new-window action the switch for a known browser is put in before the placeholder:
    // "chromium %U" becomes "chromium --new-window %U".
    entry("share/applications/chromium.desktop", "chromium %U", "MimeType=text/html;\n");
    const Shell::Application chromium = shell.applicationFor("text/html");
    EXPECT_EQ(chromium.newWindowExec, (QStringList{"chromium", "--new-window", "%U"}));
    EXPECT_EQ(chromium.windowClass, "chromium");
}

// The target reaches the program as exactly one argument, shell characters and all.
TEST_F(XdgShellTest, OpenStartsTheProgramWithTheTargetAsOneArgument) {
    const QString log = root.filePath("argv.txt");
    // The script writes each argument on a line of its own, so an argument that was split would
    // show up as additional lines.
    const QString web = program("web", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                           log.toUtf8() + "'\n");
    // The two command lines differ in their flag, so the log tells which one ran; passing true to
    // open() asks for the second.
    Shell::Application app{{web, "--flag", "%u"}, {web, "--new", "%u"}, "web"};
    // A shell reading this text would end the command at the semicolon, run touch and expand
    // $(id); the file "owned" would give that away.
    const QString target = "https://a.org/?q=1;touch " + root.filePath("owned") + "&x=$(id)";
    ASSERT_TRUE(shell.open(app, target, true));
    QFile file(log);
    // The script runs on its own after open() returns, so its log is awaited for up to 50 × 100
    // ms, five seconds.
    for (int i = 0; i < 50 && !file.exists(); ++i)
        QThread::msleep(100);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "--new\n" + target + "\n");
    EXPECT_FALSE(QFile::exists(root.filePath("owned")));
}

TEST_F(XdgShellTest, StartFailsForMissingProgramsAndAtOnceFailingOnes) {
    EXPECT_FALSE(shell.start(root.filePath("bin/none"), {}));
    // Starting is not enough: a program that ends at once with an error code counts as a failure,
    // while one that ends at once with 0 counts as started.
    EXPECT_FALSE(shell.start(program("fails", "exit 3\n"), {}));
    EXPECT_TRUE(shell.start(program("hands-over", "exit 0\n"), {}));
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(shell.start(program("stays", "sleep 2\n"), {}));
    EXPECT_LT(timer.elapsed(), 2000); // it was not waited for
}

TEST_F(XdgShellTest, PrintWithoutAPrintServerPrintsNothing) {
    // Nothing creates this socket, so no print server can answer. The report itself is written,
    // which rules out a missing file as the cause of the failure.
    ScopedEnv server("CUPS_SERVER", root.filePath("no-such-cups.sock"));
    write("report.htm", "<html><body>rows</body></html>");
    EXPECT_FALSE(shell.print(root.filePath("report.htm"), Shell::ShowState::Normal));
}

} // namespace
} // namespace CorvaneVorlan
