// The control as a widget on a Qt form: its properties as a form sets them, its face, its
// events, and its property pages in design and run mode.
#include "api/CvVorlan.h"

#include "RecordingServices.h"
#include "shared/ControlShared.h"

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
    EXPECT_EQ(widget.ApplicationPath(), cv::ControlShared::forThread().AppPath);
    EXPECT_TRUE(widget.isEnabled());
    EXPECT_FALSE(widget.designMode());
}

// A form (Designer, QUiLoader, uic) sets each property by name: the value is kept as saved, in
// run mode too, where the control's own puts would refuse DeveloperCompany and ApplicationPath.
TEST_F(CvVorlanWidgetTest, PropertiesSetByNameKeepTheSavedValue) {
    const struct {
        const char* name;
        QVariant value;
    } rows[] = {
        {"Interval", 20},
        {"DoTimer", true},
        {"MaxRecsPerPage", QVariant::fromValue(CvVorlan::Cv_TwentyRecs)},
        {"DeveloperCompany", " Acme Ltd "},
        {"ApplicationPath", "/srv/app"},
        {"Tag", " tagged "},
        {"BackColor", QColor(Qt::red)},
    };
    CvVorlan widget;
    for (const auto& row : rows)
        ASSERT_TRUE(widget.setProperty(row.name, row.value)) << row.name;
    for (const auto& row : rows)
        EXPECT_EQ(widget.property(row.name), row.value) << row.name;
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(cv::ControlShared::forThread().DeveloperCompanyName, " Acme Ltd ")
        << "the company of a loaded control is the thread's";

    widget.setMaxRecsPerPage(CvVorlan::MaxRecsOnPage(7));
    EXPECT_EQ(int(widget.MaxRecsPerPage()), 7) << "any page size is kept";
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

TEST_F(CvVorlanWidgetTest, CvTimerArrivesEveryIntervalSeconds) {
    CvVorlan widget;
    QSignalSpy ticks(&widget, &CvVorlan::CvTimer);
    widget.setInterval(1);
    EXPECT_TRUE(ticks.wait(3000));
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
