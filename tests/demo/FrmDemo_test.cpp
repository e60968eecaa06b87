// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The demonstration's form as its user meets it: the form loaded on a copy of the sample folder,
// the control created by class name through a private registration, dialogs driven by the host
// kit's DialogDriver, message boxes answered by its MessageBoxCatcher and links opened by a
// recording browser ($BROWSER).
#include "FrmDemoView.h"
#include "Registration.h"
#include "automation/PictureObject.h"

#include "DemoFolder.h"
#include "KeyboardWalk.h"
#include "QtPrinters.h"
#include "RegisterLibrary.h"
#include "ScopedEnv.h"
#include "automation/Twips.h"
#include "automation/Variant.h"
#include "hostkit/DialogDriver.h"
#include "hostkit/MessageBoxCatcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

QStringList reportFiles(const QString& appPath) {
    return QDir(appPath + "Reports").entryList({"*.htm"}, QDir::Files, QDir::Name);
}

// Messages are caught as their box shows them: each CR LF of the text as a line break.
class FrmDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The library is registered in this test's own configuration folder only.
        const QString registered = registerLibrary(QProcessEnvironment::systemEnvironment());
        ASSERT_TRUE(registered.isEmpty()) << qPrintable(registered);
        ASSERT_TRUE(demofolder::copyDemo(app(), false));
        QFile browser(home.filePath("browser"));
        ASSERT_TRUE(browser.open(QIODevice::WriteOnly));
        browser.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$0.log\"\n");
        browser.close();
        browser.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        view = std::make_unique<FrmDemoView>(app(), DemoSettings{});
    }
    void TearDown() override { view.reset(); }

    QString app() const { return home.path() + "/app/"; }
    FrmDemo& form() { return view->form(); }
    template <class T = QWidget> T* find(const char* name) {
        return view->window()->findChild<T*>(QLatin1String(name));
    }
    QStringList opened() const {
        QFile log(home.filePath("browser.log"));
        return log.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts)
                   : QStringList{};
    }
    // Runs `actions` in the next modal dialog while `open` opens it; the events the driver
    // reported.
    template <class Open> QList<QJsonObject> drive(const char* actions, Open open) {
        QList<QJsonObject> events;
        DialogDriver driver([&events](const QJsonObject& e) { events << e; });
        driver.queue(QJsonDocument::fromJson(actions).array());
        open();
        return events;
    }
    static bool allDone(const QList<QJsonObject>& events) {
        return std::none_of(events.begin(), events.end(), [](const QJsonObject& e) {
            return e.value("ok") == QJsonValue(false);
        });
    }

    QTemporaryDir home;
    ScopedEnv config{"XDG_CONFIG_HOME", home.path() + "/config"};
    ScopedEnv machine{"XDG_CONFIG_DIRS", home.path() + "/machine"};
    ScopedEnv browser{"BROWSER", home.filePath("browser") + " %s"};
    ScopedEnv display{"DISPLAY", nullptr};
    QStringList messages;
    MessageBoxCatcher catcher{[this](const QString& text, const QString&) { messages << text; }};
    std::unique_ptr<FrmDemoView> view;
};

TEST_F(FrmDemoTest, LoadsTheFormWithEveryControlAndTheSampleRecords) {
    QWidget* w = view->window();
    EXPECT_EQ(w->windowTitle(), "CvVorlan Demo");
    EXPECT_EQ(w->size(),
              QSize(twipsToPixels(7305, w->logicalDpiX()), twipsToPixels(4950, w->logicalDpiY())));
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    ASSERT_TRUE(find("CvVorlan1"));
    const QList<QPair<const char*, const char*>> buttons{
        {"cmdAbout", "&About"},
        {"FileDialogFuntions", "&FileDialogFuntions"},
        {"SetPicture", "Set&Picture"},
        {"HyperlinkNavigator", "&HyperlinkNavigator"},
        {"dbReporter", "db&Reporter"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = find<QPushButton>(name);
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->text(), caption);
    }
    EXPECT_TRUE(find<QPushButton>("dbReporter")->isDefault());
    EXPECT_EQ(find<QGroupBox>("Frame1")->title(), "Frame1");
    for (int i = 0; i < 8; ++i) {
        auto* option = find<QRadioButton>(qPrintable(QStringLiteral("Option1_%1").arg(i)));
        ASSERT_TRUE(option) << i;
        EXPECT_EQ(option->text(), FrmDemo::optionCaptions()[i]);
        EXPECT_EQ(option->isChecked(), i == 0);
    }
    auto* links = find<QComboBox>("Combo1");
    ASSERT_TRUE(links);
    const DemoSettings settings;
    EXPECT_EQ(links->count(), 3);
    EXPECT_EQ(links->itemText(0), settings.webAddress);
    EXPECT_EQ(links->itemText(1), settings.emailAddress);
    EXPECT_EQ(links->itemText(2), app() + "Readme.txt");
    EXPECT_EQ(links->currentIndex(), 0);
    EXPECT_TRUE(links->isEditable());
    auto* check = find<QCheckBox>("Check1");
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(check->text(), "AutoGenerate report in CvTimer Event");
    EXPECT_TRUE(find("RichTextBox1"));
    EXPECT_TRUE(find("Image1"));

    EXPECT_EQ(form().applicationPath(), app());
    EXPECT_EQ(form().graphicFolders(), app() + "Pictures/Picname1," + app() + "Pictures/Picname2");
    const DispatchPtr records = form().recordset();
    ASSERT_TRUE(records);
    EXPECT_EQ(records->get("RecordCount").toInt(), 80);
}

// A picture laid under the form (option 3) stays under the form: the options' frame is drawn
// in the form's colour over it.
TEST_F(FrmDemoTest, TheOptionsFrameIsOpaqueOverAFormPicture) {
    QImage red(2000, 2000, QImage::Format_RGB32);
    red.fill(Qt::red);
    form().controls().frmDemo->put("Picture",
                                   Variant::object(std::make_shared<PictureObject>(red)));
    auto* frame = find<QGroupBox>("Frame1");
    auto* option = find<QRadioButton>("Option1_0");
    ASSERT_TRUE(frame && option);
    const QImage shown = view->window()->grab().toImage();
    const QPoint inFrame = frame->mapTo(view->window(), QPoint(frame->width() / 2, 4));
    const QPoint besideOption = option->mapTo(view->window(), QPoint(option->width() - 3, 3));
    for (const QPoint& at : {inFrame, besideOption})
        EXPECT_NE(shown.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::red)) << "the picture is under the form";
}

// The link box opens what it holds, and the option buttons choose what FileDialogFuntions runs.
TEST_F(FrmDemoTest, TheLinkBoxOpensItsTextAndOptionsChooseTheFunction) {
    find<QComboBox>("Combo1")->setEditText("https://www.example.net/demo");
    find<QPushButton>("HyperlinkNavigator")->click();
    EXPECT_EQ(form().lastResult(), QVariant(true));
    EXPECT_EQ(opened(), QStringList{"https://www.example.net/demo"});
    find<QRadioButton>("Option1_5")->click();
    EXPECT_EQ(form().selectedOption(), 5);
}

// Without a browser to start, HyperlinkNavigator says what is missing.
TEST_F(FrmDemoTest, TheLinkBoxSaysWhenNoBrowserCouldBeStarted) {
    const ScopedEnv none{"BROWSER", home.filePath("no-such-browser") + " %s"};
    find<QComboBox>("Combo1")->setEditText("https://www.example.net/demo");
    find<QPushButton>("HyperlinkNavigator")->click();
    ASSERT_EQ(form().lastResult(), QVariant(false));
    EXPECT_EQ(messages,
              QStringList{"No web browser could be started for https://www.example.net/demo."});
}

// dbReporter shows the report form on the sample; a report generated there is written beside
// the program. A click on the control then starts the 20-second timer, and its event logs,
// opens the log in a new window, stops the timer and makes the automatic report of the record
// set the reporter received.
TEST_F(FrmDemoTest, ReporterThenTimerEventMakeTheReportsAndTheLog) {
    const auto events = drive(R"([
        {"find":"txtTitle","text":"Catalogue"},
        {"find":"cmdDirection_0","click":true},
        {"find":"cmdSaveAs","click":"nowait"},
        {"dialog":"next"},
        {"find":"txtFileName","text":"catalogue"},
        {"find":"cmdOk","click":true},
        {"find":"cmdGenerate","click":true},
        {"find":"cmdClose","click":true}
    ])",
                              [&] { find<QPushButton>("dbReporter")->click(); });
    EXPECT_TRUE(allDone(events));
    EXPECT_EQ(form().lastResult(), QVariant(true));
    // 80 records at 10 per page: eight volumes, the first shown in the browser.
    const QStringList interactive = reportFiles(app());
    EXPECT_EQ(interactive.size(), 8);
    EXPECT_TRUE(interactive.contains("catalogue1.htm"));
    EXPECT_EQ(opened(),
              QStringList{QUrl::fromLocalFile(app() + "Reports/catalogue1.htm").toString()});

    OleControl& control = view->CvVorlan1();
    form().controlClicked();
    EXPECT_EQ(messages, QStringList{"You clicked Corvane Vorlan ActiveX Control"});
    EXPECT_EQ(control.get("DoTimer"), QVariant(true));
    EXPECT_EQ(control.get("Interval").toInt(), 20);
    form().timerElapsed();

    EXPECT_EQ(control.get("DoTimer"), QVariant(false));
    QFile log(app() + "Reports/Log/CvMessages.htm");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Twenty&nbsp;seconds&nbsp;has&nbsp;elapsed."));
    EXPECT_TRUE(
        find<QTextEdit>("RichTextBox1")->toPlainText().contains("Twenty seconds has elapsed."));
    const QStringList links = opened().mid(1);
    EXPECT_EQ(links,
              (QStringList{QUrl::fromLocalFile(log.fileName()).toString(),
                           QUrl::fromLocalFile(app() + "Reports/autogenrep1.htm").toString()}));
    EXPECT_EQ(reportFiles(app()).size(), 16) << "the automatic report's eight volumes";
    EXPECT_EQ(form().lastResult(), QVariant(true));
}

// Without Check1, or before the reporter ever received a record set, the timer event still
// logs, opens the log and stops the timer, but makes no report.
struct NoReportRow {
    const char* name;
    bool reporterFirst;
    bool check1;
};

void PrintTo(const NoReportRow& row, std::ostream* os) {
    *os << row.name;
}

class FrmDemoNoReport : public FrmDemoTest, public ::testing::WithParamInterface<NoReportRow> {};

TEST_P(FrmDemoNoReport, TheTimerEventLogsAndStopsOnly) {
    if (GetParam().reporterFirst)
        drive(R"([{"find":"cmdClose","click":true}])",
              [&] { find<QPushButton>("dbReporter")->click(); });
    find<QCheckBox>("Check1")->setChecked(GetParam().check1);
    view->CvVorlan1().put("DoTimer", true);
    form().timerElapsed();
    EXPECT_EQ(view->CvVorlan1().get("DoTimer"), QVariant(false));
    EXPECT_TRUE(QFile::exists(app() + "Reports/Log/CvMessages.htm"));
    EXPECT_EQ(opened(),
              QStringList{QUrl::fromLocalFile(app() + "Reports/Log/CvMessages.htm").toString()});
    EXPECT_EQ(reportFiles(app()), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Demo, FrmDemoNoReport,
                         ::testing::Values(NoReportRow{"Check1Unticked", true, false},
                                           NoReportRow{"NoRecordSetYet", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The options that show what a file-name function makes of the name chosen in the dialog.
struct FunctionRow {
    int option;
    const char* caption; // of the dialog
    const char* intro;
    const char* function;
};

void PrintTo(const FunctionRow& row, std::ostream* os) {
    *os << row.function;
}

class FrmDemoFunctions : public FrmDemoTest, public ::testing::WithParamInterface<FunctionRow> {};

TEST_P(FrmDemoFunctions, ShowTheFunctionOfTheChosenName) {
    const FunctionRow& row = GetParam();
    find<QRadioButton>(qPrintable(QStringLiteral("Option1_%1").arg(row.option)))->click();
    const auto events = drive(R"([
        {"find":"txtFileName","text":"Readme.txt"},
        {"find":"cmdOk","click":true}
    ])",
                              [&] { find<QPushButton>("FileDialogFuntions")->click(); });
    ASSERT_TRUE(allDone(events));
    EXPECT_EQ(events.first().value("title"), row.caption);
    const QString name = app() + "Readme.txt";
    const QString result =
        Variant::text(view->CvVorlan1().call(QLatin1String(row.function), {name}));
    EXPECT_EQ(messages, QStringList{row.intro + name + " is\n" + result});
}

INSTANTIATE_TEST_SUITE_P(
    Demo, FrmDemoFunctions,
    ::testing::Values(FunctionRow{4, "Select File", "The justFileName of ", "justFileName"},
                      FunctionRow{5, "Select File", "The FileFolder of ", "FileFolder"},
                      FunctionRow{6, "Select a long_file_name", "The windows short filename of ",
                                  "ShortFileName"},
                      FunctionRow{7, "Select a short_file_name", "The long_filename of ",
                                  "LongFileName"}),
    [](const auto& info) { return std::string(info.param.function); });

// The options that do something with the file: open it in the rich text box, save the box to
// it, embed it in the box, put a picture behind the form. A cancelled dialog does nothing.
TEST_F(FrmDemoTest, FileOptionsUseTheChosenFile) {
    const auto run = [&](int option, const char* actions) {
        find<QRadioButton>(qPrintable(QStringLiteral("Option1_%1").arg(option)))->click();
        return allDone(drive(actions, [&] { find<QPushButton>("FileDialogFuntions")->click(); }));
    };
    auto* text = find<QTextEdit>("RichTextBox1");
    ASSERT_TRUE(run(0, R"([{"find":"cmdCancel","click":true}])"));
    EXPECT_EQ(text->toPlainText(), "");
    ASSERT_TRUE(run(0, R"([{"find":"txtFileName","text":"Readme.txt"},
                           {"find":"cmdOk","click":true}])"));
    EXPECT_TRUE(text->toPlainText().startsWith("CvVorlanDemo"))
        << text->toPlainText().left(80).toStdString();

    ASSERT_TRUE(run(1, R"([{"find":"txtFileName","text":"notes.txt"},
                           {"find":"cmdOk","click":true}])"));
    QFile saved(app() + "notes.txt");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("CvVorlanDemo"));

    ASSERT_TRUE(run(2, R"([{"find":"txtFileName","text":"Readme.txt"},
                           {"find":"cmdInsert_0","click":true},
                           {"find":"cmdCancel","click":true}])"));
    const DispatchPtr embedded =
        Variant::toObject(form().controls().RichTextBox1->get("OLEObjects"));
    EXPECT_EQ(embedded->get("Count"), QVariant(1));

    ASSERT_TRUE(run(3, R"([{"find":"flbPhoto","index":0},
                           {"find":"cmdInsert_1","click":true},
                           {"find":"cmdCancel","click":true}])"));
    const DispatchPtr background = Variant::toObject(form().controls().frmDemo->get("Picture"));
    EXPECT_EQ(background->get("Width"), QVariant(120));
}

TEST_F(FrmDemoTest, AboutShowsTheProgramAndTheDeveloper) {
    find<QPushButton>("cmdAbout")->click();
    const DemoSettings s;
    EXPECT_EQ(messages, QStringList{"Corvane Vorlan ActiveX Control Demo Application\n"
                                    "Version 2.5:" +
                                    s.notice + "\n" + s.webAddress + "   " + s.emailAddress});
}

// The demo from the keyboard alone. The form shown and active, as its user meets it.
class FrmDemoKeysTest : public FrmDemoTest {
protected:
    void SetUp() override {
        FrmDemoTest::SetUp();
        view->show();
        view->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    static bool shown(const QList<QJsonObject>& events, const char* dialog) {
        return std::any_of(events.begin(), events.end(), [dialog](const QJsonObject& e) {
            return e.value("shown") == QJsonValue(QLatin1String(dialog));
        });
    }
};

// Left column first, then the right one from the top; Tab is a character of the document and
// Ctrl+Tab leaves it, both ways.
TEST_F(FrmDemoKeysTest, TabRunsTheLeftColumnFirstAndCtrlTabLeavesTheDocument) {
    find<QRadioButton>("Option1_0")->setFocus(Qt::TabFocusReason);
    const test::TabWalk walk = test::walkTabs();
    EXPECT_EQ(walk.trap, "RichTextBox1") << "Tab stays a character of the document";
    EXPECT_EQ(walk.stops, QStringList({"Option1_0", "FileDialogFuntions", "CvVorlan1", "cmdAbout",
                                       "SetPicture", "HyperlinkNavigator", "dbReporter", "Combo1",
                                       "Check1", "RichTextBox1"}));
    auto* document = find<QTextEdit>("RichTextBox1");
    ASSERT_TRUE(document->hasFocus());
    EXPECT_TRUE(document->toPlainText().contains('\t'));
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(test::focusName(QApplication::focusWidget()), "Option1_0");
    document->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(test::focusName(QApplication::focusWidget()), "Check1");
}

// Enter presses the focused button; only where no control takes it is it the default
// button's (dbReporter). Return in the link box takes the link, nothing more.
TEST_F(FrmDemoKeysTest, EnterPressesTheFocusedButtonAndElsewhereTheDefault) {
    const auto enterOn = [this](QWidget* w) {
        view->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view->window()));
        w->setFocus(Qt::TabFocusReason);
        return drive("[]", [w] { QTest::keyClick(w, Qt::Key_Return); });
    };
    EXPECT_FALSE(shown(enterOn(find("cmdAbout")), "VorlanReportForm"));
    EXPECT_EQ(messages.size(), 1) << "the about message";
    auto* links = find<QComboBox>("Combo1");
    EXPECT_FALSE(shown(enterOn(links->lineEdit()), "VorlanReportForm"));
    EXPECT_TRUE(shown(enterOn(find("Check1")), "VorlanReportForm"));
}

// dbReporter, the form's default button, looks otherwise focused than not.
TEST_F(FrmDemoKeysTest, TheDefaultButtonShowsItsFocus) {
    EXPECT_TRUE(test::focusShowsAtTheEdge(find("dbReporter"), 4));
}

// The control's Click (Space on its face) starts its 20-second timer.
TEST_F(FrmDemoKeysTest, SpaceOnTheControlStartsItsTimer) {
    view->CvVorlan1().put("DoTimer", false);
    view->CvVorlan1().put("Interval", 0);
    find("CvVorlan1")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(test::focusName(QApplication::focusWidget()), "CvVorlan1");
    press(Qt::Key_Space);
    EXPECT_EQ(view->CvVorlan1().get("DoTimer"), QVariant(true));
    EXPECT_EQ(view->CvVorlan1().get("Interval"), QVariant(20));
}

} // namespace
} // namespace CorvaneVorlan

// Started without a registration, the demo says the command that registers the library for it:
// the programs beside it, and the configuration folder it looks in when that is not the default.
TEST(DemoRegistration, TheCommandNamesTheProgramTheLibraryAndTheConfigurationFolder) {
    // The library by the name the linker gives it, beside its versioned file.
    const QString command =
        QStringLiteral(CVREGSVR " ") + QFileInfo(CVLIBRARY).absolutePath() + "/libCorvaneVorlan.so";
    {
        ScopedEnv config{"XDG_CONFIG_HOME", "/tmp/demo's config"};
        EXPECT_EQ(CorvaneVorlan::registrationCommand(CVDEMO_DIR),
                  "XDG_CONFIG_HOME='/tmp/demo'\\''s config' " + command);
    }
    ScopedEnv config{"XDG_CONFIG_HOME", nullptr};
    EXPECT_EQ(CorvaneVorlan::registrationCommand(CVDEMO_DIR), command);
    QTemporaryDir elsewhere;
    EXPECT_EQ(CorvaneVorlan::registrationCommand(elsewhere.path()), "cvregsvr libCorvaneVorlan.so");
}
