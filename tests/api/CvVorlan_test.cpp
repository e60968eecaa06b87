// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The control as a widget on a Qt form: its properties as a form sets them, its face, its
// events, and its property pages in design and run mode.
#include "api/CvVorlan.h"

#include "RecordingServices.h"
#include "shared/ControlThreadState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class CvVorlanWidgetTest : public ::testing::Test {
protected:
    // Opens the widget's property pages; `edit` fills them once they show, then OK closes them.
    static void editInPropertySheet(CvVorlan& widget, const std::function<void(QDialog&)>& edit) {
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            edit(*sheet);
            QTest::mouseClick(sheet->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
        });
        widget.showPropertySheet();
    }

    cv::RecordingServices services;
};

TEST_F(CvVorlanWidgetTest, NewControlHasTheDefaultsOfANewlyPlacedControl) {
    CvVorlan widget;
    EXPECT_EQ(widget.Interval(), 0);
    EXPECT_FALSE(widget.DoTimer());
    EXPECT_EQ(widget.MaxRecsPerPage(), CvVorlan::Cv_TenRecs);
    EXPECT_EQ(widget.Tag(), "");
    EXPECT_EQ(widget.BackColor(), QColor(128, 255, 255));
    EXPECT_EQ(widget.ApplicationPath(), cv::ControlThreadState::forThread().AppPath);
    EXPECT_TRUE(widget.isEnabled());
    EXPECT_FALSE(widget.designMode());
}

// A form (Designer, QUiLoader, uic) sets each property by name, and so may a program. The
// control's rules hold; the company and the path, which the control takes in one mode only,
// are kept as given in the other, where a form still brings them.
TEST_F(CvVorlanWidgetTest, PropertiesSetByNameFollowTheControlsRulesInEachMode) {
    const QString appPath = cv::ControlThreadState::forThread().AppPath;
    const struct {
        const char* name;
        QVariant value;
        QVariant inRunMode;
        QVariant inDesignMode;
    } rows[] = {
        {"Interval", 20, 20, 20},
        {"Interval", -1, 0, 0},
        {"DoTimer", true, true, true},
        {"MaxRecsPerPage", 7, 7, 7},
        // Kept as given, as the control keeps any page size (a .ui file may hold either).
        {"MaxRecsPerPage", -1, -1, -1},
        {"MaxRecsPerPage", 2147483647, 2147483647, 2147483647},
        {"DeveloperCompany", " Acme Ltd ", " Acme Ltd ", "ACME LTD"},
        {"DeveloperCompany", "  ", "  ", ""},
        {"ApplicationPath", " /srv/app ", "/srv/app/", " /srv/app "},
        {"ApplicationPath", "srv/app", appPath, "srv/app"},
        {"Tag", " tagged ", " tagged ", " tagged "},
        {"BackColor", QColor(Qt::red), QColor(Qt::red), QColor(Qt::red)},
    };
    for (const bool design : {false, true}) {
        for (const auto& row : rows) {
            cv::ControlThreadState::forThread().AppPath = appPath;
            cv::ControlThreadState::forThread().DeveloperCompanyName.clear();
            CvVorlan widget;
            widget.setDesignMode(design);
            ASSERT_TRUE(widget.setProperty(row.name, row.value)) << row.name;
            const QVariant expected = design ? row.inDesignMode : row.inRunMode;
            const QVariant actual = widget.property(row.name);
            EXPECT_EQ(row.name == QLatin1String("MaxRecsPerPage") ? QVariant(actual.toInt())
                                                                  : actual,
                      expected)
                << row.name << " = " << row.value.toString().toStdString()
                << (design ? " in design mode" : " in run mode") << " gives "
                << actual.toString().toStdString();
        }
    }
    EXPECT_TRUE(services.messages.isEmpty()) << "Designer sets a form's path as it opens it";

    CvVorlan widget;
    widget.setApplicationPath("/srv/app");
    EXPECT_EQ(cv::ControlThreadState::forThread().AppPath, "/srv/app/")
        << "reports go below a program's path";
    cv::ControlThreadState::forThread().AppPath = appPath;
}

TEST_F(CvVorlanWidgetTest, FaceShowsTheColourAndRaisesClickWhileEnabled) {
    CvVorlan widget;
    widget.setBackColor(QColor(Qt::red));
    QWidget* face = widget.focusProxy();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(widget.sizeHint(), face->size());

    QSignalSpy clicks(&widget, &CvVorlan::Click);
    auto* label = face->findChild<QLabel*>("Label1");
    ASSERT_NE(label, nullptr);
    widget.show();
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    widget.setEnabled(false);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1) << "a disabled control raises no Click";
}

TEST_F(CvVorlanWidgetTest, CvTimerArrivesEveryIntervalSecondsUntilDoTimerIsOff) {
    CvVorlan widget;
    QSignalSpy ticks(&widget, &CvVorlan::CvTimer);
    widget.setInterval(1);
    EXPECT_TRUE(ticks.wait(3000));
    widget.setDoTimer(false);
    EXPECT_FALSE(ticks.wait(1500));
}

// The property pages follow the control's design-time rules: the company is trimmed and
// upper-cased, and taken in design mode only. What they apply shows in the widget's properties.
TEST_F(CvVorlanWidgetTest, PropertyPagesChangeTheWidget) {
    for (const bool design : {true, false}) {
        SCOPED_TRACE(design ? "design mode" : "run mode");
        CvVorlan widget;
        widget.setDesignMode(design);
        widget.setDeveloperCompany("OLD");
        editInPropertySheet(widget, [](QDialog& sheet) {
            QLineEdit* company = sheet.findChild<QLineEdit*>("txtDeveloperCompany");
            company->selectAll();
            QTest::keyClicks(company, " acme ");
            sheet.findChild<QComboBox*>("cmbMaxRecsPerPage")->setCurrentIndex(2);
            sheet.findChild<QCheckBox*>("chkEnabled")->click();
            QTest::keyClicks(sheet.findChild<QLineEdit*>("txtTag"), "t");
        });
        EXPECT_EQ(widget.DeveloperCompany(), design ? "ACME" : "OLD");
        EXPECT_EQ(widget.MaxRecsPerPage(), CvVorlan::Cv_TwentyRecs);
        EXPECT_FALSE(widget.isEnabled());
        EXPECT_EQ(widget.Tag(), "t");
    }
}

} // namespace
