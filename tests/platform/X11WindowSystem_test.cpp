// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The X11 window system against a real X server (Xvfb, started by with-real-parts.sh) and real
// Qt windows on it. The file runs twice: on a bare server (x11windowsystem_test) and under the
// openbox window manager (x11windowsystem_wm_test, built with CV_WINDOW_MANAGER).
#include "platform/X11WindowSystem.h"

#include "QtPrinters.h"
#include "ScopedEnv.h"
#include "ScopedPlatformServices.h"
#include "WaitFor.h"
#include "hyperlink/FindMatchingWindows.h"
#include "platform/PlatformServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

namespace CorvaneVorlan {
namespace {

using WindowId = WindowSystem::WindowId;

#ifndef CV_WINDOW_MANAGER
#define CV_WINDOW_MANAGER 0
#endif

// True when the tests have to be skipped: only Qt's xcb platform gives its windows real X window
// ids.
bool skipWithoutX() {
    return QGuiApplication::platformName() != "xcb";
}

bool underWindowManager() {
    return CV_WINDOW_MANAGER && !qEnvironmentVariable("CV_MISSING_PARTS").contains("openbox");
}

// Runs events until `done` holds or five seconds have passed.
template <typename Done> bool settle(Done done) {
    return waitFor(done, 5000);
}

// A top-level window with a native child panel holding a native line edit: three X windows,
// nested.
struct Form {
    explicit Form(const QString& title) {
        window.setWindowTitle(title);
        auto* layout = new QVBoxLayout(&window);
        panel = new QWidget;
        auto* inner = new QVBoxLayout(panel);
        edit = new QLineEdit;
        inner->addWidget(edit);
        layout->addWidget(panel);
        // Qt normally draws child widgets into the top-level window. The attribute gives each of
        // these two an X window of its own, which the tests need for ids, parents and children.
        edit->setAttribute(Qt::WA_NativeWindow);
        panel->setAttribute(Qt::WA_NativeWindow);
        window.resize(300, 120);
        window.show();
    }
    WindowId id() const { return window.winId(); }
    QWidget window;
    // Both belong to Qt: adding them to the layouts makes them children of the window, which
    // deletes them.
    QWidget* panel;
    QLineEdit* edit;
};

// Gives each test an X11 window system and installs it as the one in use, since
// FindMatchingWindows is not handed one. A skip in SetUp also keeps the test body from running.
class X11WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (skipWithoutX())
            GTEST_SKIP() << "no X server: " << qgetenv("CV_MISSING_PARTS").toStdString();
        PlatformServices set;
        set.windows = windows;
        installed.emplace(set);
    }

    std::shared_ptr<X11WindowSystem> windows = std::make_shared<X11WindowSystem>();
    // Optional because it is only filled once an X server is known to be there. Declared after
    // windows, it is taken down first.
    std::optional<ScopedPlatformServices> installed;
};

// The tree and the client list of a server without a window manager: a reparenting manager puts
// each top-level window into a frame of its own.
class X11BareServerTest : public X11WindowSystemTest {
protected:
    void SetUp() override {
        if (CV_WINDOW_MANAGER)
            GTEST_SKIP() << "a window manager runs";
        X11WindowSystemTest::SetUp();
    }
};

TEST_F(X11BareServerTest, TitlesClassesAndTheTreeAreTheServers) {
    Form orders(QString::fromUtf8("Orders – Übersicht ") + QString(300, 'x'));
    ASSERT_TRUE(settle([&] { return windows->title(orders.id()).startsWith("Orders"); }));
    EXPECT_EQ(windows->title(orders.id()),
              (QString::fromUtf8("Orders – Übersicht ") + QString(300, 'x')).left(255));
    // Qt names the class after the program.
    EXPECT_EQ(windows->className(orders.id()).toLower(),
              QCoreApplication::applicationName().toLower());
    EXPECT_EQ(windows->parent(orders.id()), 0u);
    EXPECT_EQ(windows->parent(orders.panel->winId()), orders.id());
    EXPECT_EQ(windows->parent(orders.edit->winId()), orders.panel->winId());
    EXPECT_EQ(windows->firstChild(orders.panel->winId()), orders.edit->winId());
    EXPECT_EQ(windows->controlId(orders.edit->winId()), qint32(orders.edit->winId()));
}

// Children before their parents, top-level windows front to back: the form brought to the
// front last comes first.
TEST_F(X11BareServerTest, SearchListsDescendantsFirstAndSiblingsFrontToBack) {
    Form back("CvSearch back"), front("CvSearch front");
    ASSERT_TRUE(settle([&] { return windows->title(front.id()) == "CvSearch front"; }));
    WindowList list;
    const auto searchGives = [&](const WindowList& expected) {
        return settle([&] {
            return FindMatchingWindows(list, 0, "CvSearch *", "*") == 2 && list == expected;
        });
    };
    ASSERT_TRUE(windows->setForeground(front.id()));
    EXPECT_TRUE(searchGives({0, front.id(), back.id()}));
    ASSERT_TRUE(windows->setForeground(back.id()));
    EXPECT_TRUE(searchGives({0, back.id(), front.id()}));

    EXPECT_EQ(FindMatchingWindows(list, front.id(), "*", "*"), 2);
    EXPECT_EQ(list, (WindowList{0, front.edit->winId(), front.panel->winId()}));
    const qint32 all = FindMatchingWindows(list, 0, "*", "*");
    EXPECT_GE(all, 6);
    EXPECT_LT(list.indexOf(front.edit->winId()), list.indexOf(front.panel->winId()));
    EXPECT_LT(list.indexOf(front.panel->winId()), list.indexOf(front.id()));
}

// The identifier (the window's id) counts for child windows only; a top-level window has none.
TEST_F(X11BareServerTest, ControlIdentifierFindsOnlyChildWindows) {
    Form form("CvIdentifiers");
    ASSERT_TRUE(settle([&] { return windows->title(form.id()) == "CvIdentifiers"; }));
    WindowList list;
    EXPECT_EQ(FindMatchingWindows(list, 0, "*", "*", qint32(form.panel->winId())), 1);
    EXPECT_EQ(list, (WindowList{0, form.panel->winId()}));
    EXPECT_EQ(FindMatchingWindows(list, 0, "*", "*", qint32(form.id())), 0);
}

TEST_F(X11WindowSystemTest, KeystrokesReachTheWindowBroughtToTheFront) {
    Form first("CvKeys first"), second("CvKeys second");
    bool entered = false;
    QObject::connect(first.edit, &QLineEdit::returnPressed, [&] { entered = true; });
    // Both forms shown (and, under a window manager, managed: openbox focuses a new window as
    // it manages it) before one is activated.
    ASSERT_TRUE(settle([&] {
        const QList<WindowId> clients = windows->clientWindows();
        return windows->title(second.id()) == "CvKeys second" &&
               windows->visibility(first.id()) == WindowSystem::Visibility::Shown &&
               (!underWindowManager() ||
                (clients.contains(first.id()) && clients.contains(second.id())));
    }));
    first.edit->setFocus();
    const QString keys = "+hi-{TAB 0}(A){BS}b{%}~";
    if (underWindowManager()) {
        // A manager activates the window after the request has returned.
        ASSERT_TRUE(windows->sendKeysTo(first.edit->winId(), keys));
    } else {
        ASSERT_TRUE(windows->setForeground(first.edit->winId()));
        ASSERT_TRUE(settle([&] { return first.window.isActiveWindow(); }));
        ASSERT_TRUE(windows->sendKeys(keys, true));
    }
    EXPECT_TRUE(settle([&] { return entered; }));
    EXPECT_EQ(first.edit->text(), "Hi-b%");
    EXPECT_TRUE(second.edit->text().isEmpty());
    EXPECT_FALSE(windows->sendKeys("{NOKEY}", true));
}

// Without a window manager the client windows are the top-level windows other than pop-ups; a
// window that is not mapped is hidden and cannot be brought to the front.
TEST_F(X11BareServerTest, ClientWindowsWithoutAWindowManagerAreTheTopLevelOnes) {
    Form shown("CvClients shown"), hidden("CvClients hidden");
    QWidget popup(nullptr, Qt::Popup);
    popup.resize(50, 50);
    popup.show();
    hidden.window.hide();
    ASSERT_TRUE(settle([&] {
        return windows->visibility(shown.id()) == WindowSystem::Visibility::Shown &&
               windows->visibility(popup.winId()) == WindowSystem::Visibility::Shown &&
               windows->visibility(hidden.id()) == WindowSystem::Visibility::Hidden;
    }));
    const QList<WindowId> clients = windows->clientWindows();
    EXPECT_TRUE(clients.contains(shown.id()));
    EXPECT_FALSE(clients.contains(shown.panel->winId()));
    EXPECT_FALSE(clients.contains(popup.winId()));
    EXPECT_FALSE(windows->setForeground(hidden.id()));
    EXPECT_TRUE(windows->setForeground(shown.edit->winId()));
}

// The window manager activates a window after the foreground request has returned: keys sent at
// once reached the window that was active before (Alt+F4 closed the print dialog instead of the
// browser window). sendKeysTo waits until the manager reports the window active.
TEST_F(X11WindowSystemTest, KeysReachTheWindowOnceTheManagerHasActivatedIt) {
    if (!underWindowManager())
        GTEST_SKIP() << "no window manager";
    Form first("CvActivate first"), second("CvActivate second");
    ASSERT_TRUE(settle([&] {
        const QList<WindowId> clients = windows->clientWindows();
        return clients.contains(first.id()) && clients.contains(second.id()) &&
               windows->visibility(first.id()) == WindowSystem::Visibility::Shown &&
               windows->visibility(second.id()) == WindowSystem::Visibility::Shown;
    }));
    QString typedFirst, typedSecond;
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(windows->sendKeysTo(first.edit->winId(), "a")) << "round " << round;
        typedFirst += 'a';
        ASSERT_TRUE(settle([&] { return first.edit->text() == typedFirst; }))
            << "round " << round << ": " << first.edit->text().toStdString() << " | "
            << second.edit->text().toStdString();
        ASSERT_TRUE(windows->sendKeysTo(second.edit->winId(), "b")) << "round " << round;
        typedSecond += 'b';
        ASSERT_TRUE(settle([&] { return second.edit->text() == typedSecond; }))
            << "round " << round << ": " << first.edit->text().toStdString() << " | "
            << second.edit->text().toStdString();
        EXPECT_EQ(first.edit->text(), typedFirst);
        EXPECT_TRUE(windows->isActive(second.id()));
        EXPECT_FALSE(windows->isActive(first.edit->winId()));
    }
}

// A window the manager does not manage (override-redirect, as a menu's) is never activated: it
// gets no keys, and neither does the window that stays active.
TEST_F(X11WindowSystemTest, WindowTheManagerNeverActivatesGetsNoKeys) {
    if (!underWindowManager())
        GTEST_SKIP() << "no window manager";
    Form active("CvRefused active");
    QWidget unmanaged(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    auto* edit = new QLineEdit(&unmanaged);
    unmanaged.resize(200, 60);
    unmanaged.show();
    // The form must be managed and shown before it can be activated (openbox lists a window as
    // a client before it maps its frame).
    ASSERT_TRUE(settle([&] {
        return windows->clientWindows().contains(active.id()) &&
               windows->visibility(active.id()) == WindowSystem::Visibility::Shown;
    }));
    ASSERT_TRUE(windows->sendKeysTo(active.edit->winId(), "a"));
    ASSERT_TRUE(settle([&] {
        return active.edit->text() == "a" &&
               windows->visibility(unmanaged.winId()) == WindowSystem::Visibility::Shown;
    }));
    EXPECT_FALSE(windows->sendKeysTo(unmanaged.winId(), "x", std::chrono::milliseconds(500)));
    waitFor([] { return false; }, 1000); // time for stray keys to arrive
    EXPECT_EQ(active.edit->text(), "a");
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(windows->isActive(unmanaged.winId()));
}

TEST_F(X11WindowSystemTest, ClosedWindowsAreNoWindows) {
    WindowId gone = 0;
    {
        Form form("CvGone");
        ASSERT_TRUE(settle([&] { return windows->title(form.id()) == "CvGone"; }));
        // The id is kept because the form, and its X window with it, ends with this block.
        gone = form.id();
    }
    QApplication::processEvents();
    X11WindowSystem fresh; // its own connection sees the window gone at once
    EXPECT_TRUE(fresh.title(gone).isEmpty());
    EXPECT_EQ(fresh.firstChild(gone), 0u);
    EXPECT_EQ(fresh.nextSibling(gone), 0u);
    EXPECT_FALSE(fresh.setForeground(gone));
}

// Stands outside the fixture, so it runs without an X server too. Every call has to come back with
// an empty or false answer when there is no display to connect to.
TEST(X11WindowSystemWithoutDisplay, FindsNothingAndSendsNothing) {
    ScopedEnv display("DISPLAY", nullptr);
    PlatformServices set;
    set.windows = std::make_shared<X11WindowSystem>();
    const ScopedPlatformServices installed(set);
    WindowList list;
    EXPECT_EQ(FindMatchingWindows(list, 0, "*", "*"), 0);
    // The leading 0 is there even when nothing was found.
    EXPECT_EQ(list, WindowList{0});
    EXPECT_FALSE(set.windows->sendKeys("{ENTER}", true));
    EXPECT_FALSE(set.windows->setForeground(42));
}

} // namespace
} // namespace CorvaneVorlan
