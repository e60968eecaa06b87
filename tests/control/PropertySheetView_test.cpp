// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The property sheet as a designer shows it: its two pages, Apply offered while a page is
// changed, and the page's focus rules in its widgets.
#include "KeyboardWalk.h"
#include "automation/ComRegistration.h"
#include "automation/OleControl.h"
#include "control/CvVorlanFactory.h"
#include "control/PropertyPage.h"
#include "control/PropertySheetView.h"
#include "hostkit/ScriptSite.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace CorvaneVorlan;

namespace {

// Drives a real PropertySheetView with simulated keys and clicks, then reads the outcome back from
// live controls. The fixture places two controls on sites of their own before a test builds its
// sheet over the list, and terminates them afterwards. Tests reach widgets by object name, so a
// renamed widget fails here. A starting value is put into a control before the sheet is built, and
// the sheet has to be the active window before focus and keys are tried.
class PropertySheetViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two controls are the least that can tell a value written to the first one from a value
        // written to both.
        for (int i = 0; i < 2; ++i) {
            sites.push_back(
                std::make_unique<ScriptSite>(QStringLiteral("CvVorlan%1").arg(i + 1), true));
            auto control = std::dynamic_pointer_cast<OleControl>(
                CvVorlanFactory::instance().createInstance(sites.back().get()));
            control->initProperties();
            controls.append(control);
        }
    }
    // gtest runs this before the fixture's members are destroyed, so the sites still exist while
    // the controls terminate.
    void TearDown() override {
        for (const DispatchPtr& c : controls)
            std::dynamic_pointer_cast<OleControl>(c)->terminate();
    }
    // Qt gives widgets keyboard focus only in the active window, so the focus checks would fail
    // without this wait.
    void showActive(QWidget& sheet) {
        sheet.show();
        sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    }
    template <typename W> static W* child(QWidget& sheet, const char* name) {
        W* w = sheet.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Owns the sites whose raw pointers went to createInstance. Members are destroyed in reverse
    // order, so the controls list below is dropped first.
    std::vector<std::unique_ptr<ScriptSite>> sites;
    QList<DispatchPtr> controls;
};

TEST_F(PropertySheetViewTest, ApplyIsOfferedWhileAPageIsChangedAndWritesIt) {
    PropertySheetView sheet(controls);
    showActive(sheet);
    auto* tabs = child<QTabWidget>(sheet, "tabPages");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "CvVorlanProps");
    EXPECT_EQ(tabs->tabText(1), "Color");
    auto* apply = child<QPushButton>(sheet, "cmdApply");
    // Loading the controls' values into the pages must not count as a change.
    EXPECT_FALSE(apply->isEnabled());

    QTest::keyClicks(child<QLineEdit>(sheet, "txtTag"), "tagged");
    EXPECT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(controls[0]->get("Tag"), QVariant("tagged"));
    EXPECT_EQ(controls[1]->get("Tag"), QVariant("")) << "the page writes the first control";

    tabs->setCurrentIndex(1);
    QTest::mouseClick(child<QToolButton>(sheet, "palette_8"), Qt::LeftButton); // pure red
    EXPECT_TRUE(apply->isEnabled());
    // The colour was never sent with Apply, so finding it in the controls shows that OK applies
    // before it closes.
    QTest::mouseClick(child<QPushButton>(sheet, "cmdOk"), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
    // Red sits in the low byte of the colour number, so pure red reads back as 0x0000FF, which is
    // 255.
    for (const DispatchPtr& control : controls)
        EXPECT_EQ(control->get("BackColor"), QVariant(0x0000FF)) << "colours go to every control";
}

TEST_F(PropertySheetViewTest, TextBoxesSelectTheirTextAndANegativeIntervalKeepsTheFocus) {
    controls[0]->put("Interval", 12);
    PropertySheetView sheet(controls);
    showActive(sheet);
    auto* interval = child<QLineEdit>(sheet, "txtInterval");
    interval->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(interval->selectedText(), "12");

    // The 12 is still selected, so typing replaces it: the box holds "-4", not "12-4".
    QTest::keyClicks(interval, "-4");
    QTest::keyClick(interval, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(interval->hasFocus());

    // Home and Delete take away the minus sign, which turns "-4" into "4", and the next Tab is let
    // through.
    QTest::keyClick(interval, Qt::Key_Home);
    QTest::keyClick(interval, Qt::Key_Delete);
    QTest::keyClick(interval, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(interval->hasFocus()) << "4 may leave";
}

// A negative interval says why it keeps the focus, and OK and Apply neither apply nor close
// while it stands (a designer would record a step to undo that changed nothing).
TEST_F(PropertySheetViewTest, ANegativeIntervalShowsWhyAndOkWaitsForAnother) {
    controls[0]->put("Interval", 12);
    PropertySheetView sheet(controls);
    showActive(sheet);
    auto* interval = child<QLineEdit>(sheet, "txtInterval");
    auto* reason = child<QLabel>(sheet, "lblIntervalRefusal");
    EXPECT_FALSE(reason->isVisible());
    interval->setFocus(Qt::TabFocusReason);
    interval->selectAll();
    QTest::keyClicks(interval, "-4");
    EXPECT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->text(), "The interval cannot be negative.");
    // A valid edit beside the refused one: Tag must stay empty in the control until the interval
    // is accepted too.
    QTest::keyClicks(child<QLineEdit>(sheet, "txtTag"), "kept back");
    // The second page is in front when Apply is pressed, so index 0 afterwards shows that the
    // refusal brought the interval's page back.
    child<QTabWidget>(sheet, "tabPages")->setCurrentIndex(1);
    for (const char* button : {"cmdApply", "cmdOk"}) {
        QTest::mouseClick(child<QPushButton>(sheet, button), Qt::LeftButton);
        EXPECT_TRUE(sheet.isVisible()) << button;
        EXPECT_EQ(child<QTabWidget>(sheet, "tabPages")->currentIndex(), 0) << button;
        EXPECT_EQ(controls[0]->get("Tag"), QVariant("")) << button;
    }
    interval->selectAll();
    QTest::keyClicks(interval, "5");
    EXPECT_FALSE(reason->isVisible());
    QTest::mouseClick(child<QPushButton>(sheet, "cmdOk"), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(controls[0]->get("Interval"), QVariant(5));
    EXPECT_EQ(controls[0]->get("Tag"), QVariant("kept back"));
}

// Tab reaches the page tabs (Left and Right then switch pages) and every field once.
TEST_F(PropertySheetViewTest, TabReachesThePageTabsAndEveryField) {
    PropertySheetView sheet(controls);
    showActive(sheet);
    child<QComboBox>(sheet, "cmbMaxRecsPerPage")->setFocus(Qt::TabFocusReason);
    // The walk begins at the widget that has the focus, which is why the list box is the first
    // stop.
    const CorvaneVorlan::test::TabWalk walk = CorvaneVorlan::test::walkTabs();
    EXPECT_EQ(walk.trap, "");
    // cmdApply is missing from the stops because nothing was changed: it is disabled, and Tab
    // skips disabled widgets.
    EXPECT_EQ(walk.stops,
              QStringList({"cmbMaxRecsPerPage", "txtDeveloperCompany", "chkEnabled", "chkDoTimer",
                           "txtInterval", "txtTag", "qt_tabwidget_tabbar", "cmdOk", "cmdCancel"}));
    auto* tabBar = sheet.findChild<QWidget*>("qt_tabwidget_tabbar");
    tabBar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabBar, Qt::Key_Right);
    EXPECT_EQ(child<QTabWidget>(sheet, "tabPages")->currentIndex(), 1);
}

TEST_F(PropertySheetViewTest, ShowModalShowsTheSheetUntilItIsClosed) {
    QPointer<QWidget> shown;
    // Queued before showModal because that call blocks; the timer fires inside the dialog's own
    // event loop.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        QTest::mouseClick(child<QPushButton>(*shown, "cmdCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(PropertySheetView::showModal(controls.constData(), int(controls.size())), S_OK_);
    // A QPointer turns null when its widget is destroyed, so this tells a deleted sheet from a
    // hidden one.
    EXPECT_EQ(shown, nullptr) << "the sheet is gone once the call returns";
    // With no controls the call must return at once: no timer is waiting to close a dialog here.
    EXPECT_EQ(PropertySheetView::showModal(nullptr, 0), S_FALSE_);
}

} // namespace
