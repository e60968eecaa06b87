// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "KeyboardWalk.h"
#include "RecordingServices.h"
#include "ScopedPlatformServices.h"
#include "automation/OleControl.h"
#include "control/CvVorlanFactory.h"
#include "control/QtFormPresenter.h"
#include "control/VorlanAbout.h"
#include "control/VorlanAboutView.h"
#include "hostkit/ScriptSite.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace CorvaneVorlan;
namespace test = CorvaneVorlan::test;

// Checks the about box at two levels: the VorlanAbout form on its own, and the VorlanAboutView
// widget that shows it. RecordingServices stands in for the platform, so a clicked link ends up in
// its links list and a failure in its messages list. Tests that need real windows add
// QtFormPresenter or build the view themselves, and still read the links from the same recorder.
// Link 0 is the web address and link 1 the mail address throughout.
TEST(VorlanAbout, ShowsTheVersionAndOpensItsLinksThroughTheLinkOpener) {
    RecordingServices services;
    EXPECT_EQ(VorlanAbout(2, 5).lblVersion, "Version 2.5");
    VorlanAbout box;
    EXPECT_EQ(box.Caption, "Corvane Vorlan ActiveX Control");
    EXPECT_EQ(box.lblVersion, QStringLiteral("Version %1.%2")
                                  .arg(VorlanAbout::LibraryMajorVersion)
                                  .arg(VorlanAbout::LibraryMinorVersion));
    box.lblCv_Click(0);
    box.lblCv_Click(1);
    ASSERT_EQ(services.links.size(), 2);
    EXPECT_FALSE(services.links[0].mail);
    EXPECT_EQ(services.links[0].destination, VorlanAbout::WebAddress);
    EXPECT_TRUE(services.links[1].mail);
    EXPECT_EQ(services.links[1].destination, VorlanAbout::EmailAddress);
    EXPECT_FALSE(services.links[1].startNew);
}

// A desktop without a browser or a mail program: the link says what is missing.
TEST(VorlanAbout, ALinkNothingOpensSaysWhatIsMissing) {
    RecordingServices services;
    services.linksOpen = false;
    VorlanAbout box;
    box.lblCv_Click(0);
    box.lblCv_Click(1);
    ASSERT_EQ(services.messages.size(), 2);
    // Only the start of the message is fixed, up to and including the address; wording after it
    // may change freely.
    EXPECT_TRUE(services.messages[0].text.startsWith("No web browser could be started for " +
                                                     VorlanAbout::WebAddress));
    EXPECT_TRUE(services.messages[1].text.startsWith("No e-mail program could be started for " +
                                                     VorlanAbout::EmailAddress));
    EXPECT_EQ(services.messages[0].caption, box.Caption);
}

// AboutBox through the control, as a designer's about entry calls it: each call shows a box of
// its own, which is gone when the call returns.
TEST(VorlanAbout, AboutBoxShowsAFreshBoxOnEachCall) {
    RecordingServices services;
    // A copy of the services in force with only the forms replaced: real boxes open, while links
    // still reach the recorder.
    PlatformServices qtForms = PlatformServices::current();
    qtForms.forms = std::make_shared<QtFormPresenter>();
    const ScopedPlatformServices installed(qtForms);
    ScriptSite site("CvVorlan1", false);
    auto control =
        std::dynamic_pointer_cast<OleControl>(CvVorlanFactory::instance().createInstance(&site));
    control->initProperties();

    // The pointers clear themselves when a box is destroyed, which is how the test sees that none
    // outlives its call.
    QList<QPointer<QWidget>> boxes;
    for (int call = 0; call < 2; ++call) {
        // Has to be queued before the call, which does not return until the click on OK below ends
        // the modal loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<VorlanAboutView*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            boxes << box;
            auto* mail = box->findChild<QLabel*>("lblCv_1");
            ASSERT_NE(mail, nullptr);
            // Raises the signal that a click on the link would raise, without having to hit the
            // text at a pixel position.
            Q_EMIT mail->linkActivated("mailto:" + mail->text());
            QTest::mouseClick(box->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        });
        control->call("AboutBox");
    }
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].isNull() && boxes[1].isNull());
    // One mail link was activated in each of the two boxes.
    ASSERT_EQ(services.links.size(), 2);
    EXPECT_TRUE(services.links[1].mail);

    // The site is a local object, so the control is terminated while the site still exists.
    control->terminate();
}

// From the keyboard and a screen reader: the links are links one can press, and every Tab stop
// of the box shows that it has the focus.
TEST(VorlanAbout, LinksArePressableAndEveryStopShowsItsFocus) {
    RecordingServices services;
    VorlanAbout form;
    VorlanAboutView box(form);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_EQ(test::focusName(QApplication::focusWidget()), "OKButton") << "the box opens on OK";
    const test::TabWalk walk = test::walkTabs();
    EXPECT_EQ(walk.trap, "");
    EXPECT_EQ(walk.stops, QStringList({"OKButton", "lblCv_0", "lblCv_1"}));
    // Three stops in three presses: no stop holds on to a Tab, and the last press leads back to
    // OK.
    EXPECT_EQ(walk.presses, 3) << "one press a stop";
    for (const QString& name : walk.stops)
        EXPECT_TRUE(test::focusShowsAtTheEdge(box.findChild<QWidget*>(name), 1000))
            << name.toStdString();

    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(
            box.findChild<QLabel*>(QStringLiteral("lblCv_%1").arg(i)));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->role(), QAccessible::Link);
        // The name a screen reader speaks is the same text that the form holds for the link.
        EXPECT_EQ(link->text(QAccessible::Name), form.lblCv[size_t(i)]);
        ASSERT_TRUE(link->actionInterface());
        // Pressing through the accessibility interface must open the link as a click does; this
        // loop records links 0 and 1.
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // Enter and Space on a focused link open it; OK, the default button, stays closed.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        auto* web = box.findChild<QLabel*>("lblCv_0");
        web->setFocus(Qt::TabFocusReason);
        QTest::keyClick(web, key);
    }
    // Return would press the default button and close the box if the focused link let the key
    // through.
    EXPECT_TRUE(box.isVisible());
    // Two links came from the accessible presses and two from the Return and Space keys, so index
    // 3 is the one Space opened.
    ASSERT_EQ(services.links.size(), 4);
    EXPECT_EQ(services.links[0].destination, VorlanAbout::WebAddress);
    EXPECT_TRUE(services.links[1].mail);
    EXPECT_EQ(services.links[3].destination, VorlanAbout::WebAddress);
}
