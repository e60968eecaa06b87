// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hyperlink/HyperlinkOpener.h"

#include "FakeShell.h"
#include "FakeWindowSystem.h"
#include "QtPrinters.h"
#include "ScopedPlatformServices.h"
#include "hyperlink/DesktopBrowser.h"
#include "hyperlink/OpenHyperlink.h"
#include "platform/PlatformServices.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Checks how a link turns into calls on the shell and the window system, with fakes that record
// those calls as text instead of starting programs. LaunchLink may first bring an open browser
// window to the front, then has the shell open the link through its scheme handler, and after
// repeated failure starts the program registered for HTML. In the recorded strings a trailing
// "new-window" marks a request for a new browser window. One opener lives for a whole test, so its
// browser object and remembered program carry over between links and the order of the calls
// matters.
const QString Http = "x-scheme-handler/http";
const QString Mail = "x-scheme-handler/mailto";
const QString Html = "text/html";

class HyperlinkOpenerTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the fakes are already installed when the
    // handlers are registered. HTML gets a program of its own so that a fallback start can be told
    // from a normal open.
    HyperlinkOpenerTest() {
        shell->registerApp(Http, "/usr/bin/webby", "webby");
        shell->registerApp(Mail, "/usr/bin/mailer", "Mailer", false);
        shell->registerApp(Html, "/usr/bin/htmlview", "htmlview");
    }

    std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
    std::shared_ptr<FakeWindowSystem> windows = std::make_shared<FakeWindowSystem>();
    std::shared_ptr<HyperlinkOpener> opener = std::make_shared<HyperlinkOpener>();
    // Must stay the last member: its initialiser copies the three pointers above, and members are
    // built in declaration order. It is also destroyed first, while the fakes still exist.
    ScopedPlatformServices installed{{.links = opener, .shell = shell, .windows = windows}};
};

TEST_F(HyperlinkOpenerTest, WithoutABrowserWindowANewVisibleBrowserOpensTheLink) {
    EXPECT_TRUE(opener->LaunchLink(false, "https://example.org/a", false));
    EXPECT_EQ(shell->calls, QStringList{"open " + Http + " https://example.org/a new-window"});
    // No window matched, so nothing was brought to the front; a foreground request would have been
    // recorded here.
    EXPECT_TRUE(windows->calls.isEmpty());
}

// The browser window is found by the class its registration names, in any letter case; it is
// brought to the front and the link goes to the browser object already in use.
TEST_F(HyperlinkOpenerTest, OpenBrowserWindowIsBroughtToTheFrontAndReused) {
    windows->add(0, "Notes", "Editor");
    windows->add(0, "Start page - Webby", "Webby");
    // Start-new skips the window search but leaves a browser object behind. The second link finds
    // the window and reuses that object, which is why only one "front" call and one "new-window"
    // are expected.
    ASSERT_TRUE(opener->LaunchLink(false, "https://example.org/1", true));
    ASSERT_TRUE(opener->LaunchLink(false, "https://example.org/2", false));
    EXPECT_EQ(windows->calls, QStringList{"front Start page - Webby"});
    EXPECT_EQ(shell->calls, (QStringList{"open " + Http + " https://example.org/1 new-window",
                                         "open " + Http + " https://example.org/2"}));
}

// Only a browser window a user can see is reused: the browser's hidden helper window, found
// first, and a window without a title are passed over; a minimised one is restored.
TEST_F(HyperlinkOpenerTest, OnlyABrowserWindowAUserCanSeeIsReused) {
    windows->setVisibility(windows->add(0, "helper", "webby"), WindowSystem::Visibility::Hidden);
    windows->add(0, "", "webby");
    // Both windows have the right class but neither qualifies, so this link still asks for a new
    // window. It also creates the browser object that the second link reuses.
    ASSERT_TRUE(opener->LaunchLink(false, "https://example.org/1", false));
    const auto page = windows->add(0, "Example - Webby", "webby");
    windows->setVisibility(page, WindowSystem::Visibility::Minimised);
    ASSERT_TRUE(opener->LaunchLink(false, "https://example.org/2", false));
    EXPECT_EQ(windows->calls, QStringList{"front Example - Webby"});
    EXPECT_EQ(windows->visibility(page), WindowSystem::Visibility::Shown);
    EXPECT_EQ(shell->calls, (QStringList{"open " + Http + " https://example.org/1 new-window",
                                         "open " + Http + " https://example.org/2"}));
}

TEST_F(HyperlinkOpenerTest, StartNewMakesNoSearchAndAlwaysOpensANewWindow) {
    windows->add(0, "Start page - Webby", "webby");
    ASSERT_TRUE(opener->LaunchLink(false, "https://example.org/1", false));
    // A usable window is open and the first link has just used it, so only the start-new argument
    // can cause the new window here. The single "front" entry below belongs to the first link.
    ASSERT_TRUE(opener->LaunchLink(false, "https://example.org/2", true));
    EXPECT_EQ(shell->calls.last(), "open " + Http + " https://example.org/2 new-window");
    EXPECT_EQ(windows->calls, QStringList{"front Start page - Webby"});
}

TEST_F(HyperlinkOpenerTest, RefusedForegroundFallsBackToANewBrowser) {
    windows->add(0, "Start page - Webby", "webby");
    // The window is still found, but bringing it to the front fails. The first link already left a
    // browser object, so "new-window" on the second shows that the object is replaced rather than
    // reused.
    windows->refuseForeground = true;
    ASSERT_TRUE(opener->LaunchLink(false, "https://example.org/1", false));
    ASSERT_TRUE(opener->LaunchLink(false, "https://example.org/2", false));
    EXPECT_EQ(shell->calls.last(), "open " + Http + " https://example.org/2 new-window");
}

TEST_F(HyperlinkOpenerTest, MailGoesToTheMailHandlerWithTheMailtoPrefix) {
    windows->add(0, "a - Webby", "webby");
    windows->add(0, "b - Webby", "webby");
    // Start-new is true, yet the first matching window is still brought to the front and no
    // "new-window" is recorded: mail ignores that argument.
    EXPECT_TRUE(opener->LaunchLink(true, "sales@example.org", true));
    EXPECT_EQ(shell->calls, QStringList{"open " + Mail + " mailto:sales@example.org"});
    EXPECT_EQ(windows->calls, QStringList{"front a - Webby"});
    ASSERT_NE(opener->browserApp(), nullptr);
    EXPECT_FALSE(opener->browserApp()->quitRequested());
    EXPECT_FALSE(opener->browserApp()->Visible);
    // A browser object made anew for mail while two browser windows are open is quit after.
    windows->refuseForeground = true;
    EXPECT_TRUE(opener->LaunchLink(true, "sales@example.org", false));
    EXPECT_TRUE(opener->browserApp()->quitRequested());
}

TEST_F(HyperlinkOpenerTest, FailedNavigationIsRetriedOnceWithAFreshBrowser) {
    // Only the first open fails. The fake records failed attempts too, so the retry shows up as a
    // second identical entry.
    shell->failures = 1;
    EXPECT_TRUE(opener->LaunchLink(false, "https://example.org/", false));
    EXPECT_EQ(shell->calls, (QStringList{"open " + Http + " https://example.org/ new-window",
                                         "open " + Http + " https://example.org/ new-window"}));
}

// Two failed navigations lead to the program for ".htm" files, started with the link alone;
// once that worked the program is remembered and not looked up again.
TEST_F(HyperlinkOpenerTest, SecondFailureFallsBackToTheHtmlProgramWhichIsRemembered) {
    // Every open through this handler now fails, so the first two entries are the failed
    // navigations and mid(2) leaves only the fallback start.
    shell->missing = {"/usr/bin/webby"};
    EXPECT_TRUE(opener->LaunchLink(false, "https://example.org/1", false));
    EXPECT_EQ(shell->calls.mid(2), QStringList{"start /usr/bin/htmlview https://example.org/1"});
    EXPECT_EQ(opener->browserPath(), "/usr/bin/htmlview");
    EXPECT_TRUE(opener->browserKnown());
    // With the mail handler gone as well, a mail link takes the same fallback and keeps its
    // "mailto:" prefix. The lookup count stays at 1 because the remembered path is used.
    shell->missing << "/usr/bin/mailer";
    EXPECT_TRUE(opener->LaunchLink(true, "b@example.org", false));
    EXPECT_EQ(shell->calls.last(), "start /usr/bin/htmlview mailto:b@example.org");
    EXPECT_EQ(shell->programLookups, 1);
}

TEST_F(HyperlinkOpenerTest, FailedFallbackForgetsTheProgramAndReturnsFalse) {
    shell->missing = {"/usr/bin/webby", "/usr/bin/htmlview"};
    EXPECT_FALSE(opener->LaunchLink(false, "https://example.org/", false));
    EXPECT_FALSE(opener->browserKnown());
    // With no HTML registration left there is no program to try, so the second link adds no
    // "start" entry and the count below stays at 1. Had the failed program been remembered, it
    // would have been started again.
    shell->apps.remove(Html);
    EXPECT_FALSE(opener->LaunchLink(false, "https://example.org/", false));
    EXPECT_EQ(shell->calls.filter("start").size(), 1);
}

TEST_F(HyperlinkOpenerTest, DestinationStartingWithADashStartsNothing) {
    // A reusable window is open, so the empty window record below proves that the refusal comes
    // before the window search.
    windows->add(0, "Start page - Webby", "webby");
    // LaunchLink is called directly, without the trimming of OpenHyperlink, so the entry with a
    // leading space checks that a blank cannot hide the dash.
    for (const QString& d : QStringList{"--incognito", " -new-tab", "-"})
        EXPECT_FALSE(opener->LaunchLink(false, d, false)) << d.toStdString();
    EXPECT_TRUE(shell->calls.isEmpty());
    EXPECT_TRUE(windows->calls.isEmpty());
}

// A mail address reaches the mail program behind "mailto:", which no program reads as an option.
TEST_F(HyperlinkOpenerTest, MailAddressStartingWithADashOpens) {
    EXPECT_TRUE(opener->LaunchLink(true, "-x@y.com", false));
    EXPECT_EQ(shell->calls, QStringList{"open " + Mail + " mailto:-x@y.com"});
}

TEST(HyperlinkOpenerTarget, LocalPathsBecomeFileUrlsAndTheRestStaysAsGiven) {
    QTemporaryDir dir;
    // Only the directory is created, not the report in it: a path becomes a file URL even if the
    // file does not exist. The blanks in both names must come out as %20.
    ASSERT_TRUE(QDir(dir.path()).mkdir("My Reports"));
    const QString report = dir.path() + "/My Reports/sales 1.htm";
    EXPECT_EQ(HyperlinkOpener::linkTarget(false, report),
              "file://" + QString(QUrl::toPercentEncoding(dir.path(), "/")) +
                  "/My%20Reports/sales%201.htm");
    EXPECT_EQ(HyperlinkOpener::linkTarget(false, "https://example.org/?q=a b"),
              "https://example.org/?q=a b");
    EXPECT_EQ(HyperlinkOpener::linkTarget(false, "www.example.org"), "www.example.org");
    EXPECT_EQ(HyperlinkOpener::linkTarget(true, "a@b.org"), "mailto:a@b.org");
    // An empty optional means the link is refused. The mail case differs because the prefix puts
    // "mailto:" before the dash.
    EXPECT_EQ(HyperlinkOpener::linkTarget(false, "-x"), std::nullopt);
}

// OpenHyperlink trims spaces only, treats any "@" as mail (ignoring start-new) and goes through
// the thread's link service.
TEST_F(HyperlinkOpenerTest, OpenHyperlinkChoosesMailByTheAtSign) {
    // Trimming leaves an empty text, which is refused before the shell is asked for anything.
    EXPECT_FALSE(OpenHyperlink("   ", true));
    EXPECT_TRUE(shell->calls.isEmpty());
    EXPECT_TRUE(OpenHyperlink("  https://user@example.org/  ", true));
    EXPECT_EQ(shell->calls.last(), "open " + Mail + " mailto:https://user@example.org/");
    EXPECT_TRUE(OpenHyperlink(" https://example.org/ ", true));
    EXPECT_EQ(shell->calls.last(), "open " + Http + " https://example.org/ new-window");
}

} // namespace
} // namespace CorvaneVorlan
