// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The library's modal dialogs as Qt shows them, over a window a host event destroys while the
// dialog is open, and the about box asked for twice.
#include "RecordingServices.h"
#include "ScopedPlatformServices.h"
#include "control/QtFormPresenter.h"
#include "control/VorlanAbout.h"
#include "control/VorlanAboutView.h"
#include "filedialog/VorlanPhotoTabStrip.h"
#include "platform/QtMessagePresenter.h"
#include "reporter/ReportThreadState.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanReportForm.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace CorvaneVorlan;

namespace {

struct ModalRow {
    const char* name;
    std::function<void()> show; // returns once the dialog has closed
};

void PrintTo(const ModalRow& row, std::ostream* os) {
    *os << row.name;
}

class ModalTest : public ::testing::TestWithParam<ModalRow> {};

QtFormPresenter presenter;

} // namespace

// The window the dialog opens over goes away while the dialog runs (a host's timer handler
// releases it): the dialog stays whole until the user closes it, and the call returns.
TEST_P(ModalTest, DialogOutlivesTheWindowItOpenedOver) {
    RecordingServices services;
    auto* owner = new QWidget;
    owner->resize(400, 300);
    owner->show();
    owner->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(owner));
    QPointer<QWidget> ownerAlive(owner);
    QPointer<QWidget> dialog;
    bool dialogSurvived = false;
    QTimer::singleShot(50, [&] {
        dialog = QApplication::activeModalWidget();
        delete owner;
    });
    QTimer::singleShot(150, [&] {
        dialogSurvived = dialog && dialog->isVisible();
        if (dialog)
            dialog->close();
        // A dialog that vanished with its owner would leave this loop to the test's timeout.
        if (QWidget* still = QApplication::activeModalWidget())
            still->close();
    });
    GetParam().show();
    EXPECT_TRUE(ownerAlive.isNull());
    EXPECT_TRUE(dialogSurvived) << "the dialog went with the window it opened over";
}

// This test runs on a screen of 1024 x 600 (a netbook's): each dialog opens whole on it, with
// room for a title bar above it.
TEST_P(ModalTest, FitsASmallScreen) {
    RecordingServices services;
    QRect frame;
    QRect available;
    QTimer::singleShot(50, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        frame = dialog->frameGeometry();
        available = dialog->screen()->availableGeometry();
        dialog->close();
    });
    GetParam().show();
    ASSERT_EQ(available.size(), QSize(1024, 600)) << "not on the small screen";
    constexpr int TitleBar = 24;
    EXPECT_TRUE(available.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_LE(frame.height() + TitleBar, available.height());
}

INSTANTIATE_TEST_SUITE_P(
    EveryModal, ModalTest,
    ::testing::Values(ModalRow{"AboutBox",
                               [] {
                                   VorlanAbout box;
                                   presenter.showModal(box);
                               }},
                      ModalRow{"FileDialog",
                               [] {
                                   VorlanPhotoTabStrip dialog;
                                   dialog.Load();
                                   presenter.showModal(dialog);
                               }},
                      ModalRow{"ReportForm",
                               [] {
                                   presenter.showModal(ReportThreadState::forThread().reportForm());
                                   ReportThreadState::forThread().reset();
                               }},
                      ModalRow{"AdvancedSettings",
                               [] {
                                   presenter.showModal(
                                       ReportThreadState::forThread().advancedForm());
                                   ReportThreadState::forThread().reset();
                               }},
                      ModalRow{"MessageBox",
                               [] {
                                   QtMessagePresenter().showMessage("The drive is not ready",
                                                                    "Drive Error",
                                                                    MessagePresenter::Warning);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

QList<QWidget*> aboutBoxesShown() {
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<VorlanAboutView*>(w) && w->isVisible())
            shown << w;
    return shown;
}

// The about box is one per thread: asked for again from a host event while it is shown, it is
// brought forward rather than opened a second time, and both calls return once it is closed.
TEST(QtFormPresenter, SecondAboutBoxBringsTheShownOneForward) {
    RecordingServices services;
    PlatformServices qtForms = PlatformServices::current();
    qtForms.forms = std::make_shared<QtFormPresenter>();
    const ScopedPlatformServices installed(qtForms);
    QList<const QWidget*> boxes; // compared only: gone once the calls return
    bool secondReturned = false;
    QTimer::singleShot(50, [&] {
        boxes << aboutBoxesShown().value(0);
        QTimer::singleShot(50, [&] {
            const QList<QWidget*> shown = aboutBoxesShown();
            EXPECT_EQ(shown.size(), 1);
            boxes << shown.value(0);
            for (QWidget* box : shown)
                box->close();
        });
        VorlanAbout::AboutBox();
        secondReturned = true;
    });
    VorlanAbout::AboutBox();
    EXPECT_TRUE(secondReturned);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_NE(boxes[0], nullptr);
    EXPECT_EQ(boxes[0], boxes[1]) << "the second call opened a box of its own";
    EXPECT_TRUE(aboutBoxesShown().isEmpty());
}
