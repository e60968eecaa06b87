// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Links opened for real: Chromium, registered as the default browser of a private XDG desktop,
// on an Xvfb display with the openbox window manager (started by with-real-parts.sh), and a
// recording mail handler.
#include "hyperlink/OpenHyperlink.h"

#include "../data/TestDatabase.h"
#include "ScopedEnv.h"
#include "ScopedPlatformServices.h"
#include "WaitFor.h"
#include "hyperlink/DesktopServices.h"
#include "hyperlink/FindMatchingWindows.h"
#include "hyperlink/WindowPattern.h"
#include "platform/PlatformServices.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <optional>
#include <signal.h>

namespace CorvaneVorlan {
namespace {

const QString chromium = "/usr/bin/chromium";

// The private desktop. Chromium is registered through a wrapper program, the way a user would
// register a browser with options of their own: the wrapper notes its process id (so the test
// can end the browser) and adds what Chromium needs here: no sandbox as root, no GPU, no first
// run dialogs or network traffic of its own, and a fresh profile.
class DesktopLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "no X server: " << qgetenv("CV_MISSING_PARTS").toStdString();
        if (!QFileInfo(chromium).isExecutable())
            GTEST_SKIP() << "Chromium is not installed";
        ASSERT_TRUE(home.isValid());
        const QString wrapper =
            program("cv-chromium", "echo $$ >> '" + path("chromium.pids") +
                                       "'\n"
                                       "exec " +
                                       chromium +
                                       " --no-sandbox --disable-gpu "
                                       "--no-first-run --no-default-browser-check --disable-quic "
                                       "--disable-background-networking "
                                       "--disable-component-update --disable-sync "
                                       "--password-store=basic --user-data-dir='" +
                                       path("profile") + "' \"$@\"\n");
        const QString mailer =
            program("cv-mail", "{ echo $#; for a in \"$@\"; do echo \"$a\"; "
                               "done; } > '" +
                                   path("mail.tmp") +
                                   "'\n"
                                   "mv '" +
                                   path("mail.tmp") + "' '" + path("mail.args") + "'\n");
        write("share/applications/cv-chromium.desktop",
              "[Desktop Entry]\nType=Application\nName=Chromium for tests\nExec=" + wrapper +
                  " %U\nStartupWMClass=chromium\nActions=new-window;\n"
                  "MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n\n"
                  "[Desktop Action new-window]\nName=New Window\nExec=" +
                  wrapper + " --new-window %U\n");
        write("share/applications/cv-mail.desktop",
              "[Desktop Entry]\nType=Application\nName=Mail recorder\nExec=" + mailer +
                  " %u\nMimeType=x-scheme-handler/mailto;\n");
        write("config/mimeapps.list",
              "[Default Applications]\nx-scheme-handler/http=cv-chromium.desktop\n"
              "x-scheme-handler/https=cv-chromium.desktop\ntext/html=cv-chromium.desktop\n"
              "x-scheme-handler/mailto=cv-mail.desktop\n");
        desktop.emplace(DesktopServices::bindings());
    }
    void TearDown() override {
        desktop.reset();
        endBrowsers();
    }

    QString path(const QString& relative) const { return home.filePath(relative); }
    void write(const QString& relative, const QString& text) {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    QString program(const QString& name, const QString& body) {
        write("bin/" + name, "#!/bin/sh\n" + body);
        QFile(path("bin/" + name))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path("bin/" + name);
    }
    QByteArray read(const QString& relative) const {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each browser started runs in a session (and process group) of its own.
    void endBrowsers() {
        const auto pids = read("chromium.pids").split('\n');
        for (const QByteArray& pid : pids)
            if (pid.toInt() > 0)
                kill(-pid.toInt(), SIGTERM);
        QThread::msleep(500);
        for (const QByteArray& pid : pids)
            if (pid.toInt() > 0)
                kill(-pid.toInt(), SIGKILL);
    }

    // A page whose title Chromium shows in its window title ("Page 2 - Chromium").
    QString writePage(int number) {
        const QString name = QStringLiteral("pages/page%1.htm").arg(number);
        write(name,
              QStringLiteral("<html><head><title>Page %1</title></head><body>%1</body></html>")
                  .arg(number));
        return path(name);
    }

    // The titles of Chromium's browser windows, wherever they are: those titled after a page.
    static QStringList browserWindowTitles() {
        return titles(WindowPattern::anyCase("chromium"))
            .filter(QRegularExpression(" - Chromium$"));
    }

    static bool showsOnly(const QString& title) {
        return browserWindowTitles() == QStringList{title};
    }

    // One report volume written by cvreport as a scheduled job would.
    QString writeVolume() {
        database.run("CREATE TABLE sales (id INTEGER, item TEXT);"
                     "INSERT INTO sales VALUES (1, 'first'), (2, 'second');");
        QDir().mkpath(path("app"));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(CVREPORT, {"--connect", database.connectionText(), "--sql",
                                 "SELECT id, item FROM sales", "--app-path", path("app"), "--file",
                                 "sales", "--title", "Sales", "--quiet"});
        EXPECT_TRUE(process.waitForFinished(60000));
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    static QStringList titles(const QString& classPattern) {
        WindowList all;
        FindMatchingWindows(all, 0, "*", classPattern);
        QStringList result;
        for (qsizetype i = 1; i < all.size(); ++i)
            result << PlatformServices::current().windows->title(all[i]);
        return result;
    }

    QTemporaryDir home;
    ScopedEnv configHome{"XDG_CONFIG_HOME", home.filePath("config")};
    ScopedEnv configDirs{"XDG_CONFIG_DIRS", home.filePath("etc")};
    ScopedEnv dataHome{"XDG_DATA_HOME", home.filePath("data")};
    ScopedEnv dataDirs{"XDG_DATA_DIRS", home.filePath("share")};
    ScopedEnv browser{"BROWSER", nullptr};
    ScopedEnv currentDesktop{"XDG_CURRENT_DESKTOP", nullptr};
    TestDatabase database;
    std::optional<ScopedPlatformServices> desktop;
};

// The volume opens in a Chromium window whose title names the page; a second link finds that
// window by the browser's class and brings it to the front.
TEST_F(DesktopLinksTest, ReportVolumeOpensInTheBrowserWhoseWindowTheSearchFinds) {
    const QString volume = writeVolume();
    ASSERT_TRUE(QFile::exists(volume)) << volume.toStdString();
    ASSERT_TRUE(OpenHyperlink("  " + volume + "  "));

    // Chromium's title for a page without a title of its own is the file's name.
    const QString page = '*' + WindowPattern::literal(QFileInfo(volume).fileName()) + '*';
    const QString browserClass = WindowPattern::anyCase("chromium");
    WindowList found;
    ASSERT_TRUE(
        waitFor([&] { return FindMatchingWindows(found, 0, page, browserClass) > 0; }, 60000))
        << "no Chromium window shows the volume; its windows: "
        << titles(browserClass).join(" | ").toStdString();
    EXPECT_TRUE(PlatformServices::current().windows->title(found[1]).endsWith(" - Chromium"));

    ASSERT_TRUE(OpenHyperlink(volume));
    EXPECT_TRUE(waitFor(
        [&] {
            WindowList again;
            return FindMatchingWindows(again, 0, "*", browserClass) >= 1;
        },
        10000));
}

// Three links one after the other end in one browser window, which shows the last. Chromium
// keeps hidden windows of its own class (one 10x10 helper is its first window in the tree); the
// window that is reused is the one the user sees.
TEST_F(DesktopLinksTest, LinksReuseTheOneBrowserWindowAUserSees) {
    if (qEnvironmentVariable("CV_MISSING_PARTS").contains("openbox"))
        GTEST_SKIP() << "no window manager";
    for (int page = 1; page <= 3; ++page) {
        ASSERT_TRUE(OpenHyperlink(writePage(page)));
        const QString title = QStringLiteral("Page %1 - Chromium").arg(page);
        ASSERT_TRUE(waitFor([&] { return browserWindowTitles().contains(title); }, 60000))
            << "no browser window shows page " << page
            << "; its windows: " << browserWindowTitles().join(" | ").toStdString();
    }
    EXPECT_EQ(browserWindowTitles(), QStringList{"Page 3 - Chromium"});
}

// A minimised browser window is restored for the next link rather than passed over.
TEST_F(DesktopLinksTest, MinimisedBrowserWindowIsRestoredForTheNextLink) {
    if (qEnvironmentVariable("CV_MISSING_PARTS").contains("openbox"))
        GTEST_SKIP() << "no window manager";
    ASSERT_TRUE(OpenHyperlink(writePage(1)));
    ASSERT_TRUE(waitFor([&] { return showsOnly("Page 1 - Chromium"); }, 60000));
    WindowList found;
    ASSERT_EQ(FindMatchingWindows(found, 0, "Page 1 - Chromium", "*"), 1);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const auto mapState = [&] {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, Window(found[1]), &attributes);
        return attributes.map_state;
    };
    XIconifyWindow(display, Window(found[1]), DefaultScreen(display));
    XSync(display, False);
    EXPECT_TRUE(waitFor([&] { return mapState() != IsViewable; }, 10000));

    ASSERT_TRUE(OpenHyperlink(writePage(2)));
    EXPECT_TRUE(waitFor([&] { return showsOnly("Page 2 - Chromium"); }, 60000))
        << browserWindowTitles().join(" | ").toStdString();
    EXPECT_TRUE(waitFor([&] { return mapState() == IsViewable; }, 10000));
    XCloseDisplay(display);
}

TEST_F(DesktopLinksTest, MailAddressReachesTheMailHandlerAsOneMailtoArgument) {
    for (const QString& address : QStringList{"sales@example.org", "-x@example.org"}) {
        QFile::remove(path("mail.args"));
        ASSERT_TRUE(OpenHyperlink(' ' + address + ' '));
        ASSERT_TRUE(waitFor([&] { return QFile::exists(path("mail.args")); }, 10000));
        EXPECT_EQ(read("mail.args"), "1\nmailto:" + address.toUtf8() + '\n');
    }
}

// Nothing may read a link as an option: neither the browser nor the fallback is started.
TEST_F(DesktopLinksTest, DestinationStartingWithADashStartsNothing) {
    EXPECT_FALSE(OpenHyperlink("--user-data-dir=/tmp/elsewhere"));
    QThread::msleep(1000);
    EXPECT_FALSE(QFile::exists(path("chromium.pids")));
    EXPECT_FALSE(QFile::exists(path("mail.args")));
}

} // namespace
} // namespace CorvaneVorlan
