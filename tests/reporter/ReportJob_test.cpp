// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/ReportJob.h"

#include "../data/TestDatabase.h"
#include "FakeControl.h"
#include "FileContents.h"
#include "FileSizeLimit.h"
#include "NumberedRecords.h"
#include "QtPrinters.h"
#include "RecordingServices.h"
#include "ScopedReportThreadState.h"
#include "ScopedSettingsStore.h"
#include "automation/CvVorlanTypeLib.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanReportForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <optional>

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// The control as the report form reaches it, with the status relay: every status report is
// recorded and handed to `onStatus`, which may set the cancel and delete arguments.
class StatusControl : public FakeControl {
public:
    // Must differ from SupplyFileNameId, which is 2, since invoke tells the two members apart by
    // number alone.
    static constexpr int RaiseCvReportStatusId = 3;
    std::function<void(QVariantList&)> onStatus;
    QList<QVariantList> reports;

    // Other names go to the base class, which knows SupplyFileName and throws MemberNotFound for
    // the rest.
    int idOfName(const QString& name) const override {
        if (name.compare("RaiseCvReportStatus", Qt::CaseInsensitive) == 0)
            return RaiseCvReportStatusId;
        return FakeControl::idOfName(name);
    }
    QVariant invoke(int dispId, InvokeKind kind, QVariantList& args,
                    QList<NamedArgument>& named) override {
        if (dispId != RaiseCvReportStatusId)
            return FakeControl::invoke(dispId, kind, args, named);
        if (onStatus)
            onStatus(args);
        // Recorded after onStatus has run, so the list holds the arguments as the handler left
        // them, with any cancel it set. The handler works on the caller's own list, which is how
        // its answer gets back to the run.
        reports.append(args);
        return {};
    }
};

// Ticks the form's Cancel box (and, when asked, its delete box) once the run prepares volume
// `volume`, as a user does while the status report lets events through.
class CancelClicker : public QObject {
public:
    // Nothing happens in the constructor itself: the posted event waits until the run lets events
    // through.
    CancelClicker(VorlanReportForm& form, int volume, bool deleteOnCancel)
        : form_(form), volume_(volume), delete_(deleteOnCancel) {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // The status page tells which volume is being prepared. For any other volume the event is
        // posted again, since a single event would be used up on the first one. Once the boxes are
        // ticked no further event is posted.
        if (form_.status().CurPage == volume_) {
            form_.chkCancel = 1;
            form_.chkDeleteOnCancel = delete_ ? 1 : 0;
        } else {
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return true;
    }

private:
    // A reference, so the form must outlive the clicker.
    VorlanReportForm& form_;
    int volume_;
    bool delete_;
};

// The names of the sections in a volume file, in file order.
QStringList sectionNames(const QString& path) {
    // The match is non-greedy, so it ends at the first closing quote and bracket, and several
    // anchors on one line stay separate. A heading keeps its inner markup, as in "Vol 2 of
    // Sales<Br>Sales".
    static const QRegularExpression anchor(QStringLiteral("<A Name='(.*?)'>"));
    QStringList names;
    for (const auto& m : anchor.globalMatch(QString::fromUtf8(readAll(path))))
        names << m.captured(1);
    return names;
}

class ReportJobTest : public ::testing::Test {
protected:
    ReportJobTest() { session().ReporterControl = control; }

    // Records 1..count with an ID and a price, cut into pages of `perPage`; the form outputs
    // both fields to the file "report", titled "Sales", without the date line.
    static std::shared_ptr<Recordset> sales(int count) {
        // Record 11 has the ID 11 and the price 11.5, so a value found in a file tells which
        // record it came from.
        return numberedRecords(
            {{"ID", adInteger, adFldUnspecified, 4}, {"Price", adDouble, adFldUnspecified, 8}},
            count, [](int i) -> QVariantList {
                return {i, i + 0.5};
            });
    }
    // The rows and their total are set before Load(), and the boxes after it, so nothing Load()
    // does can replace them. With the default of 10 per page, 23 records give pages of 10, 10 and
    // 3.
    VorlanReportForm& load(int count, int perPage = 10) {
        VorlanReportForm& form = session().reportForm();
        form.setRows(sales(count), perPage);
        state().CumTotalRecs = count;
        form.Load();
        form.lstOutput.addItem("ID");
        form.lstOutput.addItem("Price");
        form.txtFileName = "report";
        form.txtTitle = "Sales";
        form.chkInsert = 0;
        return form;
    }

    static ReportThreadState& session() { return ReportThreadState::forThread(); }
    static ReportFormState& state() { return session().reportForm().state(); }
    QString reports() const { return store.path() + "/app/Reports"; }
    QString report(const QString& name) const { return reports() + "/" + name; }
    QStringList reportFiles() const { return QDir(reports()).entryList(QDir::Files, QDir::Name); }

    ScopedSettingsStore store;
    ScopedReportThreadState reportSession{store.path() + "/app"};
    RecordingServices services;
    std::shared_ptr<StatusControl> control = std::make_shared<StatusControl>();
};

TEST_F(ReportJobTest, AllPagesWritesOneNumberedVolumePerPage) {
    VorlanReportForm& form = load(23);
    form.cmdGenerate_Click();
    EXPECT_EQ(reportFiles(), QStringList({"report1.htm", "report2.htm", "report3.htm"}));
    // The third volume has three records, which fit into the heading section, so there is no
    // "Section1".
    EXPECT_EQ(sectionNames(report("report3.htm")), QStringList({"Vol 3 of Sales<Br>Sales"}));
    EXPECT_EQ(sectionNames(report("report2.htm")).value(0), "Vol 2 of Sales<Br>Sales");
    EXPECT_EQ(form.GeneratedVolumes,
              QStringList({report("report1.htm"), report("report2.htm"), report("report3.htm")}));
    // The browser box is ticked, the printer box not: the first volume is shown; there is no
    // browser window to reload it in, so no key is typed.
    ASSERT_EQ(services.links.size(), 1);
    EXPECT_EQ(services.links[0].destination, report("report1.htm"));
    EXPECT_FALSE(services.links[0].mail || services.links[0].startNew);
    EXPECT_TRUE(services.keys.isEmpty());
    EXPECT_TRUE(services.prints.isEmpty());
    EXPECT_TRUE(form.FocusRequest.isEmpty());
    EXPECT_TRUE(form.Frame1Visible && form.Frame2Visible);
    EXPECT_FALSE(form.Frame3Visible);
}

// The form only describes a Report: the same report as a value, run on its own with no form
// or session behind it, writes the same bytes and tells its handler of every status report.
TEST_F(ReportJobTest, AReportValueRunsOnItsOwn) {
    load(23).cmdGenerate_Click();
    const QStringList names = reportFiles();
    ASSERT_EQ(names.size(), 3);
    QList<QByteArray> byForm;
    for (const QString& name : names) {
        byForm << readAll(report(name));
        QFile::remove(report(name));
    }
    session().reset();

    Report value;
    value.rows = sales(23);
    value.recordCount = 23;
    value.recordsPerPage = 10;
    value.fieldNames = {"ID", "Price"};
    value.title = "Sales";
    value.insertDate = false;
    value.tableColor = "WHITE";
    value.settings.ReportFontName = "Times New Roman";
    value.fileName = "report";
    value.applicationPath = store.path() + "/app/";
    struct Recorder : ReportJob::Progress {
        QList<int> pages;
        void report(ReportJob::Status& status) override { pages << status.CurPage; }
        void failed(const QString&, ReportJob::Status&) override { pages << -1; }
    } recorder;
    ReportJob job(value, PlatformServices::current());
    ASSERT_TRUE(job.run(recorder));
    EXPECT_EQ(job.volumeFiles(),
              QStringList({report("report1.htm"), report("report2.htm"), report("report3.htm")}));
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(readAll(report(names[i])), byForm[i]) << names[i].toStdString();
    EXPECT_EQ(recorder.pages, QList<int>({1, 1, 1, 2, 2, 2, 3}));
    EXPECT_FALSE(session().hasReportForm());
}

// Rows that cannot be cut into pages (a forward-only set, which the doors copy before a run)
// give volumes without sections: the run still reports each volume and fails nothing.
TEST_F(ReportJobTest, RowsThatCannotBePagedGiveEmptyVolumes) {
    const TestDatabase database("CREATE TABLE t (ID INTEGER); INSERT INTO t VALUES (1), (2);");
    Report value;
    value.rows = Recordset::open(Connection::open(database.connectionText()), "SELECT * FROM t",
                                 adOpenForwardOnly);
    value.recordCount = 2;
    value.fieldNames = {"ID"};
    value.fileName = "report";
    value.applicationPath = store.path() + "/app/";
    struct Recorder : ReportJob::Progress {
        int reports = 0;
        void report(ReportJob::Status&) override { ++reports; }
        void failed(const QString&, ReportJob::Status&) override { ADD_FAILURE(); }
    } recorder;
    ReportJob job(value, PlatformServices::current());
    EXPECT_TRUE(job.run(recorder));
    EXPECT_EQ(recorder.reports, 1);
    EXPECT_TRUE(reportFiles().isEmpty());
}

// Seven records fit on one page of ten, and a single volume is written without a number.
TEST_F(ReportJobTest, OneDataPageKeepsTheNameUnnumbered) {
    load(7).cmdGenerate_Click();
    EXPECT_EQ(reportFiles(), QStringList({"report.htm"}));
}

TEST_F(ReportJobTest, CurrentPageWritesThatPageAloneUnderItsNumberAndRestoresThePages) {
    VorlanReportForm& form = load(23);
    form.cmdPage_Click(VorlanReportForm::Next);
    session().advancedForm().OptPages = 1;
    form.cmdGenerate_Click();
    EXPECT_EQ(reportFiles(), QStringList({"report.htm"}));
    EXPECT_EQ(form.GeneratedVolumes, QStringList({report("report.htm")}));
    const QStringList names = sectionNames(report("report.htm"));
    EXPECT_EQ(names, QStringList({"Vol 2 of Sales<Br>Sales", "Section1"}));
    EXPECT_TRUE(readAll(report("report.htm")).contains(">11</TD>"));
    EXPECT_EQ(state().CurPage, 2);
    EXPECT_EQ(state().TotalPage, 3);
    EXPECT_EQ(form.PageSet(), form.PageSets(2));
    EXPECT_EQ(state().NumRecsOnPage, 10);
}

// One volume size with the section names and the number of links expected for it.
struct SectionRow {
    const char* name;
    int records;
    QStringList sections;
    int sectionLinks; // over the whole volume
};

class SectionsTest : public ReportJobTest, public ::testing::WithParamInterface<SectionRow> {};

// A volume is written five records at a time; the section count the writer gets shows in the
// links between the sections.
TEST_P(SectionsTest, VolumeIsWrittenInSectionsOfFive) {
    // At 20 records per page each row of the table fits into one volume, so only the division into
    // sections varies.
    load(GetParam().records, 20).cmdGenerate_Click();
    const QString path = report("report.htm");
    EXPECT_EQ(sectionNames(path), GetParam().sections);
    EXPECT_EQ(readAll(path).count("<A HRef='#Section"), GetParam().sectionLinks);
    // Each record begins one table row, so this count shows that no record is lost or repeated at
    // a section boundary.
    EXPECT_EQ(readAll(path).count("<TR><TD>"), GetParam().records);
}

const QString Heading = QStringLiteral("Vol 1 of Sales<Br>Sales");

// Twelve records divide into 5, 5 and 2, which gives the heading section and two more. Ten divide
// evenly into two sections without an empty third one, and five or fewer stay in the heading
// section with no links.
INSTANTIATE_TEST_SUITE_P(
    Rows, SectionsTest,
    ::testing::Values(SectionRow{"Twelve", 12, {Heading, "Section1", "Section2"}, 4},
                      SectionRow{"Ten", 10, {Heading, "Section1"}, 1},
                      SectionRow{"Five", 5, {Heading}, 0}, SectionRow{"Four", 4, {Heading}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeadingRow {
    const char* name;
    const char* title;
    bool dateBox;
    bool automatic;
    QString heading; // a regular expression for the whole heading
};

class HeadingTest : public ReportJobTest, public ::testing::WithParamInterface<HeadingRow> {};

TEST_P(HeadingTest, HeadingIsVolumeTitleAndDateLine) {
    VorlanReportForm& form = load(3);
    form.txtTitle = GetParam().title;
    form.chkInsert = GetParam().dateBox ? 1 : 0;
    // A fixed date keeps the expected heading the same on whatever day the test runs.
    form.dtpInsert = QDate(2024, 3, 5);
    state().AutoReport = GetParam().automatic;
    form.cmdGenerate_Click();
    const QStringList names = sectionNames(report("report.htm"));
    ASSERT_EQ(names.size(), 1);
    // Anchored, so the pattern has to cover the whole heading and extra text before or after it
    // fails.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(GetParam().heading));
    EXPECT_TRUE(pattern.match(names[0]).hasMatch()) << names[0].toStdString();
}

// Escaped because a long date may contain characters with a meaning in regular expressions, such
// as the dot in "5. März 2024".
const QString LongDate =
    QRegularExpression::escape(QLocale::system().toString(QDate(2024, 3, 5), QLocale::LongFormat));

// A blank title becomes " Records " with its own blanks, hence the two blanks after "of". In
// automatic use the time of the run stands before the date; it cannot be known beforehand, so only
// its shape is matched.
INSTANTIATE_TEST_SUITE_P(
    Rows, HeadingTest,
    ::testing::Values(HeadingRow{"EmptyTitleIsRecordsWithBlanks", "  ", false, false,
                                 QStringLiteral("Vol 1 of  Records <Br> Records ")},
                      HeadingRow{"NoDateRepeatsTheTitle", "Sales", false, false,
                                 QStringLiteral("Vol 1 of Sales<Br>Sales")},
                      HeadingRow{"DateInInteractiveUse", "Sales", true, false,
                                 "Vol 1 of Sales<Br>" + LongDate + " <Br> "},
                      HeadingRow{"TimeBeforeTheDateInAutomaticUse", "Sales", true, true,
                                 "Vol 1 of Sales<Br>\\d\\d:\\d\\d:\\d\\d \\S+ of " + LongDate +
                                     " <Br> "}),
    [](const auto& info) { return std::string(info.param.name); });

// A typed name, the mode it is used in, and the file name expected from it; an empty result means
// the name cannot be used.
struct FileNameRow {
    const char* name;
    const char* typed;
    bool automatic;
    const char* normalised;
};

class FileNameTest : public ::testing::TestWithParam<FileNameRow> {};

TEST_P(FileNameTest, NormalisesTheTypedName) {
    EXPECT_EQ(ReportJob::normalisedFileName(GetParam().typed, GetParam().automatic),
              QString(GetParam().normalised));
}

// The extension is compared before the name is put in lower case: "Report.HTM" does not match
// ".htm", gets a second extension and ends as "report.htm.htm". A blank inside the name makes it
// unusable, just as an empty name is; interactive use then gets an empty text and automatic use
// the name cvreport.htm.
INSTANTIATE_TEST_SUITE_P(
    Rows, FileNameTest,
    ::testing::Values(
        FileNameRow{"BareNameGetsHtm", " Report ", false, "report.htm"},
        FileNameRow{"HtmlKept", "Sales.html", false, "sales.html"},
        FileNameRow{"AspKept", "Sales.asp", false, "sales.asp"},
        FileNameRow{"ExtensionComparedWithCase", "Report.HTM", false, "report.htm.htm"},
        FileNameRow{"WindowsPathUpperCasedGetsSecondExtension", "C:\\x\\Report.htm", false,
                    "report.htm.htm"},
        FileNameRow{"DriveOnly", "C:Report", false, "report.htm"},
        FileNameRow{"PosixPathCutToItsName", "/tmp/x/Sales", false, "sales.htm"},
        FileNameRow{"BlankInteractiveIsUnusable", "   ", false, ""},
        FileNameRow{"BlankAutomaticIsCvReport", "   ", true, "cvreport.htm"},
        FileNameRow{"UnknownNameWithBlankInteractive", "my report", false, ""},
        FileNameRow{"UnknownNameWithBlankAutomatic", "my report", true, "cvreport.htm"}),
    [](const auto& info) { return std::string(info.param.name); });

struct VolumeNameRow {
    const char* name;
    const char* file;
    int volume;
    const char* volumeFile;
};

class VolumeNameTest : public ::testing::TestWithParam<VolumeNameRow> {};

TEST_P(VolumeNameTest, NumberGoesBeforeTheExtension) {
    EXPECT_EQ(ReportJob::volumeFileName(GetParam().file, GetParam().volume),
              QString(GetParam().volumeFile));
}

// The number goes before each ".htm", so "r.htm.htm" with volume 2 becomes "r2.htm2.htm". A name
// ending in ".html" contains ".htm" as well and gets its number in the same place.
INSTANTIATE_TEST_SUITE_P(Rows, VolumeNameTest,
                         ::testing::Values(VolumeNameRow{"Htm", "sales.htm", 3, "sales3.htm"},
                                           VolumeNameRow{"Html", "sales.html", 3, "sales3.html"},
                                           VolumeNameRow{"Asp", "sales.asp", 12, "sales12.asp"},
                                           VolumeNameRow{"EveryHtm", "r.htm.htm", 2,
                                                         "r2.htm2.htm"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The name is checked before anything is written: even the Reports folder is missing afterwards,
// and the form asks for the focus on the box to correct.
TEST_F(ReportJobTest, BlankFileNameInInteractiveUseFocusesTheBoxAndWritesNothing) {
    VorlanReportForm& form = load(3);
    form.txtFileName = "   ";
    form.cmdGenerate_Click();
    EXPECT_EQ(form.FocusRequest, "txtFileName");
    EXPECT_FALSE(QDir(reports()).exists());
    EXPECT_TRUE(form.GeneratedVolumes.isEmpty());
    EXPECT_TRUE(services.links.isEmpty());
}

// Automatic use has nobody to ask, so the same blank name is replaced by a default and the run
// goes on.
TEST_F(ReportJobTest, BlankFileNameInAutomaticUseWritesCvReport) {
    VorlanReportForm& form = load(3);
    form.txtFileName = "   ";
    state().AutoReport = true;
    form.cmdGenerate_Click();
    EXPECT_EQ(reportFiles(), QStringList({"cvreport.htm"}));
}

TEST_F(ReportJobTest, NoOutputFieldFocusesTheOutputList) {
    VorlanReportForm& form = load(3);
    form.lstOutput.clear();
    form.cmdGenerate_Click();
    EXPECT_EQ(form.FocusRequest, "lstOutput");
    EXPECT_FALSE(QDir(reports()).exists());
}

// The message is the library's, not the host program's: its title is the library's name.
TEST_F(ReportJobTest, TooManyFieldsIsRefusedWithAMessage) {
    VorlanReportForm& form = load(3);
    // load() has already added two fields; the loop goes on until the list is exactly one over the
    // limit.
    while (form.lstOutput.count() <= ReportJob::MaxOutputFields)
        form.lstOutput.addItem("ID");
    form.cmdGenerate_Click();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "Too many fields!");
    EXPECT_EQ(services.messages[0].caption, CvVorlanTypeLib::LibraryName);
    EXPECT_FALSE(QDir(reports()).exists());
    EXPECT_TRUE(form.Frame1Visible);
}

// A volume that cannot be written stops the run: the user is told why, nothing is shown, and
// the form says the generation failed.
TEST_F(ReportJobTest, AVolumeThatCannotBeWrittenStopsTheRun) {
    VorlanReportForm& form = load(23);
    QDir().mkpath(reports());
    ASSERT_TRUE(QDir().mkdir(report("report1.htm"))); // a folder where the first volume goes
    form.cmdGenerate_Click();
    EXPECT_TRUE(form.GenerateFailure.contains("report1.htm")) << form.GenerateFailure.toStdString();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.startsWith("The report could not be written."));
    EXPECT_EQ(services.messages[0].icon, MessagePresenter::Warning);
    // The run ends at the first failure, so the second volume is not attempted even though its
    // name is free.
    EXPECT_FALSE(QFile::exists(report("report2.htm")));
    // No volumes are listed and no link is opened, so the user is not shown a report that is
    // incomplete.
    EXPECT_TRUE(form.GeneratedVolumes.isEmpty());
    EXPECT_TRUE(services.links.isEmpty());
    EXPECT_FALSE(form.Frame3Visible);
}

// A volume that could not be written whole (the disk filled; here a file-size limit) is missing
// afterwards rather than cut: a new file is removed, an earlier report it was appended to is
// cut back to its length before the run.
TEST_F(ReportJobTest, AVolumeNotWrittenWholeIsMissingRatherThanCut) {
    VorlanReportForm& form = load(10);
    form.cmdGenerate_Click();
    // The full size comes from an undisturbed run and is used below to place the limit in the
    // middle of a report.
    const qint64 whole = QFileInfo(report("report.htm")).size();
    ASSERT_GT(whole, 0);
    // The empty text stands for a new file, the other for an earlier report that the run appends
    // to.
    for (const QByteArray& before : {QByteArray(), QByteArray("\"old\"\r\n")}) {
        QFile::remove(report("report.htm"));
        if (!before.isEmpty())
            writeFile(report("report.htm"), before);
        {
            // Leaves room for the earlier content and half of the new report, so writing begins
            // and then fails. The braces end the limit with the run, before the results are looked
            // at.
            const FileSizeLimit limit(before.size() + whole / 2);
            form.cmdGenerate_Click();
        }
        EXPECT_TRUE(form.GenerateFailure.contains("File too large"))
            << form.GenerateFailure.toStdString();
        EXPECT_EQ(QFile::exists(report("report.htm")), !before.isEmpty());
        // In the first round the file is gone and must read as empty; in the second it must hold
        // the earlier bytes unchanged.
        EXPECT_EQ(readAll(report("report.htm")), before);
    }
}

TEST_F(ReportJobTest, GeneratingTwiceAppendsTheSecondReport) {
    VorlanReportForm& form = load(7);
    form.cmdGenerate_Click();
    const QByteArray once = readAll(report("report.htm"));
    form.cmdGenerate_Click();
    // The two copies can be compared byte for byte because load() switches the date line off, so
    // nothing in the report depends on when it was made.
    EXPECT_EQ(readAll(report("report.htm")), once + once);
}

TEST_F(ReportJobTest, ReadOnlyFileIsMadeWritableAndAppendedTo) {
    VorlanReportForm& form = load(3);
    QDir().mkpath(reports());
    writeFile(report("report.htm"), "\"old\"\r\n");
    // Only reading is allowed from here on, so the run has to change the permissions before it can
    // append.
    QFile::setPermissions(report("report.htm"), QFile::ReadOwner);
    form.cmdGenerate_Click();
    // The earlier line is kept, and the new report begins directly after it.
    EXPECT_TRUE(readAll(report("report.htm")).startsWith("\"old\"\r\n\"<HTML>"));
}

TEST_F(ReportJobTest, InteractiveStatusShowsOnTheForm) {
    VorlanReportForm& form = load(23);
    int notified = 0;
    QObject::connect(&form, &VorlanReportForm::statusChanged, [&] { ++notified; });
    form.cmdGenerate_Click();
    EXPECT_EQ(form.status().TotalPage, 3);
    EXPECT_EQ(form.status().CurPage, 3);
    // Once when the panel opens, then each status report: 3, 3 and 1 for 10, 10 and 3 records.
    EXPECT_EQ(notified, 1 + 3 + 3 + 1);
    // In interactive use the form takes the status, so the control hears nothing.
    EXPECT_TRUE(control->reports.isEmpty());
}

TEST_F(ReportJobTest, AutomaticStatusReportsOncePerSectionBeforeWriting) {
    // Twelve records at ten per page give volumes of 10 and 2 records.
    VorlanReportForm& form = load(12, 10);
    state().AutoReport = true;
    control->onStatus = [this](QVariantList& args) {
        // Each volume's status reports come before any of its sections is written.
        const QString volume = report(QStringLiteral("report%1.htm").arg(args[2].toInt()));
        EXPECT_FALSE(QFile::exists(volume));
    };
    form.cmdGenerate_Click();
    // Volume 1: 10 records, SectionCount 2 → 3 reports; volume 2: 2 records → 1 report.
    ASSERT_EQ(control->reports.size(), 4);
    // The third argument is the volume number, and the last two are the cancel and delete flags,
    // which start as false and which a handler may set.
    EXPECT_EQ(control->reports[0].mid(0, 5), QVariantList({2, 0, 1, false, false}));
    EXPECT_EQ(control->reports[3][2], QVariant(2));
}

// Whether the status goes to the control or the form, and whether the files written so far are to
// be deleted on cancel.
struct CancelRow {
    const char* name;
    bool automatic;
    bool deleteOnCancel;
};

class CancelTest : public ReportJobTest, public ::testing::WithParamInterface<CancelRow> {};

// Five volumes; the cancel comes while volume 3 is prepared. report1.htm held an earlier report.
TEST_P(CancelTest, CancelAtVolumeThreeOfFive) {
    const CancelRow& row = GetParam();
    VorlanReportForm& form = load(50);
    QDir().mkpath(reports());
    const QByteArray earlier = "\"earlier report\"\r\n";
    writeFile(report("report1.htm"), earlier);
    state().AutoReport = row.automatic;
    control->onStatus = [&](QVariantList& args) {
        if (args[2].toInt() == 3) {
            args[3] = true;
            args[4] = row.deleteOnCancel;
        }
    };
    std::unique_ptr<CancelClicker> clicker;
    if (!row.automatic)
        clicker = std::make_unique<CancelClicker>(form, 3, row.deleteOnCancel);
    form.cmdGenerate_Click();

    if (row.deleteOnCancel) {
        EXPECT_EQ(reportFiles(), QStringList({"report1.htm"}));
        EXPECT_EQ(readAll(report("report1.htm")), earlier);
        EXPECT_TRUE(form.GeneratedVolumes.isEmpty());
    } else {
        EXPECT_EQ(reportFiles(), QStringList({"report1.htm", "report2.htm"}));
        EXPECT_TRUE(readAll(report("report1.htm")).startsWith(earlier + "\"<HTML>"));
        EXPECT_EQ(sectionNames(report("report2.htm")).size(), 2);
        // What was written, not what was planned: volume 3 was cancelled before its sections.
        EXPECT_EQ(form.GeneratedVolumes,
                  QStringList({report("report1.htm"), report("report2.htm")}));
    }
    EXPECT_EQ(state().CurPage, 1);
    EXPECT_FALSE(form.Frame3Visible);
}

INSTANTIATE_TEST_SUITE_P(Rows, CancelTest,
                         ::testing::Values(CancelRow{"Interactive", false, false},
                                           CancelRow{"InteractiveWithDelete", false, true},
                                           CancelRow{"Automatic", true, false},
                                           CancelRow{"AutomaticWithDelete", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing written, nothing shown or printed, nothing claimed.
TEST_F(ReportJobTest, AutomaticHandlerCancellingOnTheFirstReportLeavesNoFile) {
    VorlanReportForm& form = load(23);
    state().AutoReport = true;
    form.chkBrowser = form.chkPrinter = 1;
    control->onStatus = [](QVariantList& args) { args[3] = true; };
    form.cmdGenerate_Click();
    EXPECT_TRUE(reportFiles().isEmpty());
    EXPECT_EQ(control->reports.size(), 1);
    EXPECT_TRUE(form.GeneratedVolumes.isEmpty());
    EXPECT_TRUE(services.links.isEmpty());
    EXPECT_TRUE(services.prints.isEmpty());
}

// A run that fails part-way (the disk fills while volume 2 is written) is undone whole: the
// volume it appended to the earlier report before is cut back, and no volume is claimed.
TEST_F(ReportJobTest, AFailedRunLeavesNothingOfItself) {
    VorlanReportForm& form = load(23);
    QDir().mkpath(reports());
    const QByteArray earlier = "\"earlier report\"\r\n";
    writeFile(report("report1.htm"), earlier);
    std::optional<FileSizeLimit> full;
    state().AutoReport = true;
    control->onStatus = [&](QVariantList& args) {
        if (args[2].toInt() == 2 && !full)
            full.emplace(1);
    };
    form.cmdGenerate_Click();
    full.reset();
    EXPECT_TRUE(form.GenerateFailure.contains("report2.htm\": File too large"))
        << form.GenerateFailure.toStdString();
    EXPECT_EQ(reportFiles(), QStringList({"report1.htm"}));
    EXPECT_EQ(readAll(report("report1.htm")), earlier);
    EXPECT_TRUE(form.GeneratedVolumes.isEmpty());
    EXPECT_TRUE(services.links.isEmpty());
}

} // namespace
} // namespace CorvaneVorlan
