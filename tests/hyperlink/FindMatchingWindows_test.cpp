// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hyperlink/FindMatchingWindows.h"

#include "FakeWindowSystem.h"
#include "QtPrinters.h"
#include "ScopedPlatformServices.h"
#include "platform/PlatformServices.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

class FindMatchingWindowsTest : public ::testing::Test {
protected:
    FindMatchingWindowsTest() {
        // Front to back: a browser with a tab strip and a page, a dialog owned by the browser,
        // a form with two controls, one of them holding a third.
        browser = windows->add(0, "Sales - Chromium", "Chromium");
        tabs = windows->add(browser, "tabs", "Chromium");
        page = windows->add(browser, "Sales", "Chromium", 7);
        dialog = windows->add(0, "Print sales1.htm", "Dialog", 7, browser);
        form = windows->add(0, "Orders", "QWidget");
        ok = windows->add(form, "OK", "QPushButton", 7);
        panel = windows->add(form, "", "QFrame", 8);
        inner = windows->add(panel, "Cancel", "QPushButton", 7);
    }

    std::shared_ptr<FakeWindowSystem> windows = std::make_shared<FakeWindowSystem>();
    ScopedPlatformServices installed{{.windows = windows}};
    WindowSystem::WindowId browser, tabs, page, dialog, form, ok, panel, inner;
};

TEST_F(FindMatchingWindowsTest, ChildrenComeBeforeTheirParentsAndSiblingsFrontToBack) {
    WindowList list{99, 98};
    EXPECT_EQ(FindMatchingWindows(list, 0, "*", "*"), 8);
    EXPECT_EQ(list, (WindowList{0, tabs, page, browser, dialog, ok, inner, panel, form}));
}

TEST_F(FindMatchingWindowsTest, TitleAndClassPatternsMustBothMatch) {
    WindowList list;
    EXPECT_EQ(FindMatchingWindows(list, 0, "*", "Chromium"), 3);
    EXPECT_EQ(FindMatchingWindows(list, 0, "Print *", "*"), 1);
    EXPECT_EQ(list, (WindowList{0, dialog}));
    EXPECT_EQ(FindMatchingWindows(list, 0, "Sales*", "QWidget"), 0);
    EXPECT_EQ(list, WindowList{0});
}

TEST_F(FindMatchingWindowsTest, StartWindowLimitsTheSearchToItsDescendants) {
    WindowList list;
    EXPECT_EQ(FindMatchingWindows(list, form, "*", "QPushButton"), 2);
    EXPECT_EQ(list, (WindowList{0, ok, inner}));
}

// Identifiers count only for windows with a parent or an owner: the owned dialog has 7 and
// counts; the browser's page and the form's buttons are children and count.
TEST_F(FindMatchingWindowsTest, ControlIdentifierCountsOnlyWindowsWithAParentOrOwner) {
    const WindowSystem::WindowId loose = windows->add(0, "Loose", "QWidget", 7);
    WindowList list;
    EXPECT_EQ(FindMatchingWindows(list, 0, "*", "*", 7), 4);
    EXPECT_EQ(list, (WindowList{0, page, dialog, ok, inner}));
    EXPECT_FALSE(list.contains(loose));
    EXPECT_EQ(FindMatchingWindows(list, 0, "*", "*", 8), 1);
    EXPECT_EQ(FindMatchingWindows(list, 0, "*", "*", 9), 0);
}

TEST(FindMatchingWindows, DesktopWithoutWindowsFindsNothing) {
    const ScopedPlatformServices none(PlatformServices{});
    WindowList list{5};
    EXPECT_EQ(FindMatchingWindows(list, 0, "*", "*"), 0);
    EXPECT_EQ(list, WindowList{0});
}

// Pending events run once per window; a search started from one of them is a search of its
// own and the outer one goes on with its own list and count.
TEST_F(FindMatchingWindowsTest, SearchStartedFromAnEventLeavesTheRunningSearchAlone) {
    int eventsRun = 0;
    WindowList innerList;
    qint32 innerCount = -1;
    bool posted = false;
    windows->onVisit = [&](WindowSystem::WindowId w) {
        if (w != page || posted)
            return;
        posted = true;
        QTimer::singleShot(0, [&] {
            ++eventsRun;
            innerCount = FindMatchingWindows(innerList, 0, "*", "QPushButton");
        });
    };
    WindowList outer;
    EXPECT_EQ(FindMatchingWindows(outer, 0, "*", "*"), 8);
    EXPECT_EQ(outer, (WindowList{0, tabs, page, browser, dialog, ok, inner, panel, form}));
    EXPECT_EQ(eventsRun, 1);
    EXPECT_EQ(innerCount, 2);
    EXPECT_EQ(innerList, (WindowList{0, ok, inner}));
}

} // namespace
} // namespace CorvaneVorlan
