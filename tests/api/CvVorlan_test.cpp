// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The control as a widget on a Qt form: its properties as a form sets them, its face, its
// events, and its property pages in design and run mode.
#include "api/CvVorlan.h"

#include "RecordingServices.h"
#include "api/HtmlReport.h"
#include "filedialog/VorlanPhotoTabStrip.h"
#include "shared/ControlThreadState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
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

    CorvaneVorlan::RecordingServices services;
};

TEST_F(CvVorlanWidgetTest, NewControlHasTheDefaultsOfANewlyPlacedControl) {
    CvVorlan widget;
    EXPECT_EQ(widget.Interval(), 0);
    EXPECT_FALSE(widget.DoTimer());
    EXPECT_EQ(widget.MaxRecsPerPage(), CvVorlan::Cv_TenRecs);
    EXPECT_EQ(widget.Tag(), "");
    EXPECT_EQ(widget.BackColor(), QColor(128, 255, 255));
    EXPECT_EQ(widget.ApplicationPath(), CorvaneVorlan::ControlThreadState::forThread().AppPath);
    EXPECT_TRUE(widget.isEnabled());
    EXPECT_FALSE(widget.designMode());
}

// A form (Designer, QUiLoader, uic) sets each property by name, and so may a program. The
// control's rules hold; the company and the path, which the control takes in one mode only,
// are kept as given in the other, where a form still brings them.
TEST_F(CvVorlanWidgetTest, PropertiesSetByNameFollowTheControlsRulesInEachMode) {
    const QString appPath = CorvaneVorlan::ControlThreadState::forThread().AppPath;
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
            CorvaneVorlan::ControlThreadState::forThread().AppPath = appPath;
            CorvaneVorlan::ControlThreadState::forThread().DeveloperCompanyName.clear();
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
    EXPECT_EQ(CorvaneVorlan::ControlThreadState::forThread().AppPath, "/srv/app/")
        << "reports go below a program's path";
    CorvaneVorlan::ControlThreadState::forThread().AppPath = appPath;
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

// QTest::mouseClick on the widget itself (not its face) is a click too; a double click is one.
TEST_F(CvVorlanWidgetTest, MouseClickOnTheWidgetRaisesClick) {
    CvVorlan widget;
    QSignalSpy clicks(&widget, &CvVorlan::Click);
    widget.show();
    QTest::mouseClick(&widget, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&widget, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1) << "only the left button clicks";
    // Apart enough not to make a double click of the clicks before.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The user's double click: press, release, press and double click, release.
    QTest::mouseClick(&widget, Qt::LeftButton);
    QTest::mouseDClick(&widget, Qt::LeftButton);
    QTest::mouseRelease(&widget, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2) << "a double click clicks once";
    widget.setEnabled(false);
    QTest::mouseClick(&widget, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2) << "a disabled control raises no Click";
}

// Every property that can change says so, once, with the value the control took; a value it
// refuses or one it already has says nothing.
TEST_F(CvVorlanWidgetTest, PropertiesNotifyTheirChanges) {
    CvVorlan widget;
    const QMetaObject& meta = CvVorlan::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        EXPECT_TRUE(meta.property(i).hasNotifySignal()) << meta.property(i).name();

    QSignalSpy interval(&widget, &CvVorlan::IntervalChanged);
    QSignalSpy doTimer(&widget, &CvVorlan::DoTimerChanged);
    QSignalSpy records(&widget, &CvVorlan::MaxRecsPerPageChanged);
    QSignalSpy company(&widget, &CvVorlan::DeveloperCompanyChanged);
    QSignalSpy path(&widget, &CvVorlan::ApplicationPathChanged);
    QSignalSpy tag(&widget, &CvVorlan::TagChanged);
    QSignalSpy color(&widget, &CvVorlan::BackColorChanged);
    widget.setInterval(30);
    widget.setInterval(30);
    widget.setInterval(-1);
    ASSERT_EQ(interval.size(), 1);
    EXPECT_EQ(interval[0][0].toInt(), 30);
    widget.setDoTimer(!widget.DoTimer());
    EXPECT_EQ(doTimer.size(), 1);
    widget.setMaxRecsPerPage(CvVorlan::Cv_HundredRecs);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0][0].value<CvVorlan::MaxRecsOnPage>(), CvVorlan::Cv_HundredRecs);
    widget.setDesignMode(true);
    widget.setDeveloperCompany(" acme ");
    ASSERT_EQ(company.size(), 1);
    EXPECT_EQ(company[0][0].toString(), "ACME");
    widget.setDesignMode(false);
    widget.setApplicationPath("/tmp");
    ASSERT_EQ(path.size(), 1);
    EXPECT_EQ(path[0][0].toString(), widget.ApplicationPath());
    widget.setTag("t");
    EXPECT_EQ(tag.size(), 1);
    widget.setBackColor(QColor(Qt::blue));
    ASSERT_EQ(color.size(), 1);
    EXPECT_EQ(color[0][0].value<QColor>(), QColor(Qt::blue));

    // Changes the property pages apply are told too.
    editInPropertySheet(widget, [](QDialog& sheet) {
        QTest::keyClicks(sheet.findChild<QLineEdit*>("txtTag"), "u");
    });
    ASSERT_EQ(tag.size(), 2);
    EXPECT_EQ(tag[1][0].toString(), "tu");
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

// The control's services as typed calls: the same code as the automation interface runs.
TEST_F(CvVorlanWidgetTest, FileNameFunctionsAreTyped) {
    EXPECT_EQ(CvVorlan::justFileName("/home/u/Sales report.htm"), "SALES REPORT.HTM");
    EXPECT_EQ(CvVorlan::justFileName("plain.htm"), "plain.htm");
    EXPECT_EQ(CvVorlan::fileFolder("C:\\u\\a.htm"), "C:\\u\\");
    EXPECT_EQ(CvVorlan::fileFolder("plain.htm"), "");
    QTemporaryDir dir;
    QFile file(dir.filePath("Mixed Case.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(CvVorlan::shortFileName(file.fileName()), file.fileName());
    EXPECT_EQ(CvVorlan::shortFileName(dir.filePath("none")), "");
    EXPECT_EQ(CvVorlan::longFileName(dir.filePath("MIXED CASE.TXT")), file.fileName());
}

TEST_F(CvVorlanWidgetTest, LinksDelaysAndTheLogAreTyped) {
    CvVorlan widget;
    EXPECT_TRUE(widget.openHyperlink(" https://example.org/ ", true));
    EXPECT_TRUE(widget.openHyperlink("someone@example.org"));
    EXPECT_FALSE(widget.openHyperlink("  "));
    ASSERT_EQ(services.links.size(), 2);
    EXPECT_EQ(services.links[0].destination, "https://example.org/");
    EXPECT_TRUE(services.links[0].startNew);
    EXPECT_TRUE(services.links[1].mail);

    EXPECT_EQ(CvVorlan::delay(0), 5);
    EXPECT_EQ(CvVorlan::delay(100000), 86399);
    EXPECT_EQ(services.delays, QList<int>({5, 86399}));

    QTemporaryDir app;
    widget.setApplicationPath(app.path());
    QPlainTextEdit box;
    box.setPlainText("first");
    widget.logMessage(QString::fromUtf8("Grüße <b>"), &box);
    EXPECT_EQ(box.toPlainText(), QString::fromUtf8("first\nGrüße <b>"));
    QFile log(app.path() + "/Reports/Log/CvMessages.htm");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QByteArray logged = log.readAll();
    EXPECT_TRUE(logged.contains("Grüße")) << logged.toStdString();

    widget.showAboutBox();
    ASSERT_FALSE(services.shownForms.isEmpty());
    EXPECT_EQ(services.shownForms.last(), "CorvaneVorlan::VorlanAbout");

    EXPECT_EQ(widget.advancedSetting(CvVorlan::AdvancedSetting::UseNotes).typeId(),
              QMetaType::Bool);
}

// The file dialog with a widget as its target: Insert shows the picture in a QLabel; the
// picture result loads the chosen file.
TEST_F(CvVorlanWidgetTest, TheFileDialogIsTypedAndFillsAWidget) {
    QTemporaryDir folder;
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.filePath("red.png")));
    CvVorlan widget;
    QLabel label;
    services.onShowModal = [](QObject& form) {
        auto& dialog = dynamic_cast<CorvaneVorlan::VorlanPhotoTabStrip&>(form);
        dialog.Form_Activate();
        dialog.txtFileName = "red.png";
        dialog.cmdInsert_Click(1);
        dialog.cmdOk_Click();
        return true;
    };
    const QString chosen =
        widget.supplyFileName("Pick", folder.path(), CvVorlan::FileType::PictureFiles, true, &label,
                              CvVorlan::InsertButton::Background);
    EXPECT_EQ(chosen, folder.filePath("red.png"));
    EXPECT_EQ(label.pixmap().size(), QSize(4, 3));

    QString file;
    const QImage picture = widget.supplyPicture("Pick", folder.path(), &file);
    EXPECT_EQ(file, folder.filePath("red.png"));
    EXPECT_EQ(picture.size(), QSize(4, 3));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));

    services.onShowModal = [](QObject& form) {
        dynamic_cast<CorvaneVorlan::VorlanPhotoTabStrip&>(form).cmdCancel_Click();
        return true;
    };
    EXPECT_TRUE(widget.supplyPicture("Pick", folder.path()).isNull());
}

// autoReport writes with the control's page size; its status is a signal whose handler cancels.
TEST_F(CvVorlanWidgetTest, AutoReportIsTypedAndItsStatusCanCancel) {
    QStandardItemModel model(0, 1);
    model.setHorizontalHeaderLabels({"n"});
    for (int i = 0; i < 25; ++i)
        model.appendRow(new QStandardItem(QString::number(i)));
    const CorvaneVorlan::HtmlReport rows = CorvaneVorlan::HtmlReport::fromModel(model);
    QTemporaryDir app;
    CvVorlan widget;
    widget.setApplicationPath(app.path());
    widget.setMaxRecsPerPage(CvVorlan::Cv_TenRecs);
    QList<int> pages;
    bool cancelling = false;
    QObject::connect(&widget, &CvVorlan::ReportStatus,
                     [&](int total, int, int current, bool* cancel, bool* deletePages) {
                         pages << total;
                         if (cancelling && current == 2) {
                             *cancel = true;
                             *deletePages = true;
                         }
                     });
    EXPECT_TRUE(widget.autoReport(rows, "whole", "T", CvVorlan::ReportAction::Nothing));
    EXPECT_TRUE(QFile::exists(app.path() + "/Reports/whole3.htm"));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(pages.first(), 3);
    cancelling = true;
    widget.autoReport(rows, "cut", "T", CvVorlan::ReportAction::Nothing);
    EXPECT_FALSE(QFile::exists(app.path() + "/Reports/cut1.htm")) << "cancelled with deletion";
    EXPECT_FALSE(widget.autoReport(CorvaneVorlan::HtmlReport(), "none"));
    EXPECT_FALSE(widget.showReporter(CorvaneVorlan::HtmlReport()));
}

} // namespace
