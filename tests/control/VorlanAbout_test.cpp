// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "RecordingServices.h"
#include "ScopedPlatformServices.h"
#include "automation/OleControl.h"
#include "control/CvVorlanFactory.h"
#include "control/QtFormPresenter.h"
#include "control/VorlanAbout.h"
#include "control/VorlanAboutView.h"
#include "hostkit/ScriptSite.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace cv;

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

// AboutBox through the control, as a designer's about entry calls it: each call shows a box of
// its own, which is gone when the call returns.
TEST(VorlanAbout, AboutBoxShowsAFreshBoxOnEachCall) {
    RecordingServices services;
    PlatformServices qtForms = PlatformServices::current();
    qtForms.forms = std::make_shared<QtFormPresenter>();
    const ScopedPlatformServices installed(qtForms);
    ScriptSite site("CvVorlan1", false);
    auto control =
        std::dynamic_pointer_cast<OleControl>(CvVorlanFactory::instance().createInstance(&site));
    control->initProperties();

    QList<QPointer<QWidget>> boxes;
    for (int call = 0; call < 2; ++call) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<VorlanAboutView*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            boxes << box;
            auto* mail = box->findChild<QLabel*>("lblCv_1");
            ASSERT_NE(mail, nullptr);
            emit mail->linkActivated("mailto:" + mail->text());
            QTest::mouseClick(box->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        });
        control->call("AboutBox");
    }
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].isNull() && boxes[1].isNull());
    ASSERT_EQ(services.links.size(), 2);
    EXPECT_TRUE(services.links[1].mail);

    control->terminate();
}
