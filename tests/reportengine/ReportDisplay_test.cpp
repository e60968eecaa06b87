// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/ReportDisplay.h"

#include "FakeShell.h"
#include "FakeWindowSystem.h"
#include "QtPrinters.h"
#include "ScopedPlatformServices.h"
#include "platform/PlatformServices.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

class RecordingLinks : public LinkOpener {
public:
    bool LaunchLink(bool mail, const QString& destination, bool startNew) override {
        calls << QStringLiteral("%1 %2 %3").arg(mail).arg(destination).arg(startNew);
        return true;
    }
    QStringList calls;
};

const QStringList Volumes{"/app/Reports/sales1.htm", "", "/app/Reports/sales3.htm"};

class ReportDisplayTest : public ::testing::Test {
protected:
    ReportDisplayTest() {
        shell->registerApp("x-scheme-handler/http", "/usr/bin/chromium", "chromium");
    }

    std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
    std::shared_ptr<FakeWindowSystem> windows = std::make_shared<FakeWindowSystem>();
    std::shared_ptr<RecordingLinks> links = std::make_shared<RecordingLinks>();
    ScopedPlatformServices installed{{.links = links, .shell = shell, .windows = windows}};
};

// The first volume is opened without mail or a new window; the reload key goes to the browser
// window the search finds (by the browser's class), not to the editor in front of it.
TEST_F(ReportDisplayTest, DisplayOpensTheFirstVolumeAndReloadsItInTheBrowserWindow) {
    windows->add(0, "notes.txt - Editor", "Editor");
    windows->add(0, "Sales - Chromium", "Chromium");
    ReportDisplay::DisplayAndPrint(PlatformServices::current(), Volumes, true, false);
    EXPECT_EQ(links->calls, QStringList{"0 /app/Reports/sales1.htm 0"});
    EXPECT_EQ(windows->calls,
              (QStringList{"front Sales - Chromium", "keys {F5} -> Sales - Chromium"}));
    EXPECT_TRUE(shell->calls.isEmpty());
}

TEST_F(ReportDisplayTest, WithoutABrowserWindowNoKeyIsSent) {
    windows->add(0, "notes.txt - Editor", "Editor");
    windows->active = 2;
    ReportDisplay::DisplayAndPrint(PlatformServices::current(), Volumes, true, false);
    EXPECT_EQ(links->calls.size(), 1);
    EXPECT_TRUE(windows->calls.isEmpty());
}

// Hidden browser: each volume that was written is printed minimised; without a print dialog
// or a window of the file in the browser nothing is typed anywhere (the old step's Escape and
// Enter went to whatever window was active).
TEST_F(ReportDisplayTest, PrintingSendsEachWrittenVolumeAndTypesNothingBlindly) {
    windows->add(0, "Unsaved changes", "Dialog");
    windows->add(0, "Print settings", "Office");
    windows->add(0, "/app/Reports/sales1.htm - Editor", "Editor");
    ReportDisplay::DisplayAndPrint(PlatformServices::current(), Volumes, false, true);
    EXPECT_TRUE(links->calls.isEmpty());
    EXPECT_EQ(shell->calls,
              (QStringList{"print /app/Reports/sales1.htm 7", "print /app/Reports/sales3.htm 7"}));
    EXPECT_TRUE(windows->calls.isEmpty());
}

// Without a printer nothing is sent, and the user is told what is missing, once for the run.
TEST_F(ReportDisplayTest, WithoutAPrinterTheUserIsToldAndNothingIsSent) {
    struct Messages : MessagePresenter {
        void showMessage(const QString& text, const QString&, Icon icon) override {
            shown << text;
            icons << icon;
        }
        QStringList shown;
        QList<Icon> icons;
    };
    const auto messages = std::make_shared<Messages>();
    ScopedPlatformServices withMessages{
        {.messages = messages, .links = links, .shell = shell, .windows = windows}};
    shell->printerMissing = true;
    ReportDisplay::DisplayAndPrint(PlatformServices::current(), Volumes, false, true);
    EXPECT_TRUE(shell->calls.isEmpty());
    EXPECT_TRUE(windows->calls.isEmpty());
    EXPECT_EQ(messages->shown, QStringList{"No printer is set up: the report was not printed."});
    EXPECT_EQ(messages->icons, QList<MessagePresenter::Icon>{MessagePresenter::Warning});
}

TEST_F(ReportDisplayTest, PrintDialogFoundIsConfirmedAndTheHiddenBrowserWindowClosed) {
    windows->add(0, "Other program", "Other");
    windows->add(0, "Print Document", "Chromium");
    windows->add(0, "/app/Reports/sales1.htm - Chromium", "Chromium");
    ReportDisplay::PrintThroughBrowser(PlatformServices::current(), "/app/Reports/sales1.htm",
                                       false);
    EXPECT_EQ(windows->calls, (QStringList{"front Print Document", "keys {ENTER} -> Print Document",
                                           "front /app/Reports/sales1.htm - Chromium",
                                           "keys %{F4} -> /app/Reports/sales1.htm - Chromium"}));
}

// The window manager activates a window in its own time: keys sent before the focus moved went to
// the window active before (Alt+F4 closed the print dialog, not the volume's window). Each key
// waits for its window; a window the manager never activates gets none.
TEST_F(ReportDisplayTest, KeysWaitUntilTheirWindowIsActiveAndSkipAWindowNeverActivated) {
    const auto dialog = windows->add(0, "Print Document", "Chromium");
    windows->add(0, "/app/Reports/sales1.htm - Chromium", "Chromium");
    windows->active = dialog;
    windows->activationChecks = 3;
    ReportDisplay::PrintThroughBrowser(PlatformServices::current(), "/app/Reports/sales1.htm",
                                       false);
    EXPECT_EQ(windows->calls, (QStringList{"front Print Document", "keys {ENTER} -> Print Document",
                                           "front /app/Reports/sales1.htm - Chromium",
                                           "keys %{F4} -> /app/Reports/sales1.htm - Chromium"}));

    windows->calls.clear();
    windows->active = 0;
    windows->neverActivated = {dialog};
    ReportDisplay::PrintThroughBrowser(PlatformServices::current(), "/app/Reports/sales1.htm",
                                       false);
    EXPECT_EQ(windows->calls,
              (QStringList{"front Print Document", "front /app/Reports/sales1.htm - Chromium",
                           "keys %{F4} -> /app/Reports/sales1.htm - Chromium"}));
}

TEST_F(ReportDisplayTest, ShownBrowserOnlyConfirmsTheDialogAndKeepsItsWindow) {
    windows->add(0, "/app/Reports/sales1.htm - Chromium", "Chromium");
    ReportDisplay::PrintThroughBrowser(PlatformServices::current(), "/app/Reports/sales1.htm",
                                       true);
    EXPECT_TRUE(windows->calls.isEmpty());
    windows->add(0, "Print", "chromium"); // "Print *" needs the blank
    windows->add(0, "Print sales", "chromium");
    windows->refuseForeground = true;
    ReportDisplay::PrintThroughBrowser(PlatformServices::current(), "/app/Reports/sales1.htm",
                                       true);
    EXPECT_TRUE(windows->calls.isEmpty()); // a dialog that cannot be brought forward gets nothing
    windows->refuseForeground = false;
    ReportDisplay::PrintThroughBrowser(PlatformServices::current(), "/app/Reports/sales1.htm",
                                       true);
    EXPECT_EQ(windows->calls, (QStringList{"front Print sales", "keys {ENTER} -> Print sales"}));
}

TEST_F(ReportDisplayTest, NeitherBoxTickedDoesNothing) {
    windows->add(0, "Sales - Chromium", "Chromium");
    ReportDisplay::DisplayAndPrint(PlatformServices::current(), Volumes, false, false);
    EXPECT_TRUE(links->calls.isEmpty());
    EXPECT_TRUE(shell->calls.isEmpty());
    EXPECT_TRUE(windows->calls.isEmpty());
}

} // namespace
} // namespace CorvaneVorlan
