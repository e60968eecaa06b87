// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Automatic reports as a host runs them: through the control's dispatch interface by member
// name, with the ReportStatus event arriving at the host's sink.
#include "NumberedRecords.h"
#include "RecordingServices.h"
#include "automation/EventSink.h"
#include "automation/OleControl.h"
#include "control/CvVorlanFactory.h"
#include "data/Recordset.h"
#include "hostkit/ScriptSite.h"
#include "reporter/ReportThreadState.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace CorvaneVorlan;

namespace {

// The DispID of ReportStatus in the control's event interface; the timer and Click have other ids.
constexpr int ReportStatusEvent = 2;

// The handler runs before the arguments are stored, so reports holds them as the handler left
// them. The list is passed by reference, and that is how a handler's Cancel gets back to the
// control.
class StatusSink : public EventSink {
public:
    QList<QVariantList> reports;
    std::function<void(QVariantList&)> onReportStatus;
    void invokeEvent(int dispId, QVariantList& args) override {
        if (dispId != ReportStatusEvent)
            return;
        if (onReportStatus)
            onReportStatus(args);
        reports << args;
    }
};

// Records 1..count of one number field.
std::shared_ptr<Recordset> records(int count) {
    // Each record holds its own number, counted from 1.
    return numberedRecords({{"Qty", adInteger, adFldUnspecified, 4}}, count,
                           [](int i) -> QVariantList { return {i}; });
}

class CvVorlanReportsTest : public ::testing::Test {
protected:
    // Runs the steps a host takes: create on a site, set defaults, connect the sink, then set
    // properties. The path points into the temporary folder, so the files land in its Reports
    // folder. Five records per page is the number the tests count with: 12 records make volumes of
    // 5, 5 and 2.
    void SetUp() override {
        control = std::dynamic_pointer_cast<OleControl>(
            CvVorlanFactory::instance().createInstance(&site));
        control->initProperties();
        control->advise(sink);
        control->put("ApplicationPath", dir.path());
        control->put("MaxRecsPerPage", 5);
    }
    void TearDown() override {
        // One test releases the control itself, so the pointer may be null here.
        if (control)
            control->terminate();
    }

    // Takes the list by reference because the method has by-reference parameters that can write
    // into it.
    QVariant autoReport(QVariantList& args) { return control->call("AutoCvReporter", args); }
    QStringList reportFiles() const {
        // Sorted by name, so lists can be compared directly. A folder that does not exist gives an
        // empty list, which the cancelling test also accepts.
        return QDir(dir.path() + "/Reports").entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
    // The false selects run mode; in design mode setting ApplicationPath would only show a
    // message. The site is declared before the control so that it is destroyed after it, since the
    // control was created with a pointer to it.
    ScriptSite site{"CvVorlan1", false};
    std::shared_ptr<OleControl> control;
    std::shared_ptr<StatusSink> sink = std::make_shared<StatusSink>();
    RecordingServices services;
};

TEST_F(CvVorlanReportsTest, CurrentRecordsetIsNothingBeforeAnyReport) {
    // The property can be read before any report and then gives an empty object, not an error.
    EXPECT_FALSE(Variant::toObject(control->get("CurrentRecordset")));
}

TEST_F(CvVorlanReportsTest, AutomaticReportWritesVolumesAndRaisesReportStatus) {
    const auto set = records(12);
    // In order: recordset, picture fields, picture folder, file name, title. "Stock" appears in
    // lower case in the file names, followed by the volume number.
    QVariantList args{Variant::object(set), QString(), QString(), "Stock", "Stock"};
    EXPECT_TRUE(autoReport(args).toBool());
    EXPECT_EQ(reportFiles(), QStringList({"stock1.htm", "stock2.htm", "stock3.htm"}));
    // One report per section: 5 records give two, the last volume's 2 records one.
    ASSERT_EQ(sink->reports.size(), 5);
    // Index 0 is TotalPages and index 2 CurrentPage. The five events are two for volume 1, two for
    // volume 2 and one for volume 3, so the first shows page 1 of 3 and the last page 3.
    EXPECT_EQ(sink->reports[0][0], QVariant(3));
    EXPECT_EQ(sink->reports[0][2], QVariant(1));
    EXPECT_EQ(sink->reports[4][2], QVariant(3));
    // AutoRepAction defaults to showing the first volume in the browser without printing.
    ASSERT_EQ(services.links.size(), 1);
    EXPECT_EQ(services.links[0].destination, dir.path() + "/Reports/stock1.htm");
    EXPECT_TRUE(services.prints.isEmpty());
    // Still the very object that was passed in, after the report has ended.
    EXPECT_EQ(Variant::toObject(control->get("CurrentRecordset")), set);
}

TEST_F(CvVorlanReportsTest, HandlerCancellingOnTheFirstReportLeavesNoFile) {
    // Index 3 is Cancel. It takes effect at once: the first event is also the last, and the volume
    // in progress is not written.
    sink->onReportStatus = [](QVariantList& args) { args[3] = true; };
    QVariantList args{Variant::object(records(12))};
    autoReport(args);
    EXPECT_TRUE(reportFiles().isEmpty());
    EXPECT_EQ(sink->reports.size(), 1);
}

TEST_F(CvVorlanReportsTest, SecondReportFromAnEventHandlerIsRefused) {
    QVariant nested;
    sink->onReportStatus = [&](QVariantList&) {
        // Becomes valid when the inner call returns, so only the first event tries a second
        // report.
        if (nested.isValid())
            return;
        QVariantList again{Variant::object(records(3)), QString(), QString(), "other"};
        nested = autoReport(again);
    };
    QVariantList args{Variant::object(records(3)), QString(), QString(), "first"};
    EXPECT_TRUE(autoReport(args).toBool());
    // The refusal comes back as False and not as an error, so the handler and the outer report
    // carry on.
    EXPECT_FALSE(nested.toBool());
    // Three records fit in one volume, and a single volume gets no number: first.htm, not
    // first1.htm.
    EXPECT_EQ(reportFiles(), QStringList({"first.htm"}));
    // The busy flag is cleared afterwards: the next report runs.
    QVariantList later{Variant::object(records(3)), QString(), QString(), "later"};
    EXPECT_TRUE(autoReport(later).toBool());
}

// Ending another control while a report runs inside a ReportStatus handler must not pull the
// shared forms from under that report: they are released once it has ended.
TEST_F(CvVorlanReportsTest, ReleasingAnotherControlDuringAReportLetsTheReportFinish) {
    ScriptSite otherSite{"CvVorlan2", false};
    auto other = std::dynamic_pointer_cast<OleControl>(
        CvVorlanFactory::instance().createInstance(&otherSite));
    other->initProperties();
    sink->onReportStatus = [&](QVariantList&) {
        if (!other)
            return;
        other->terminate();
        other.reset();
    };
    QVariantList args{Variant::object(records(12)), QString(), QString(), "Stock", "Stock"};
    EXPECT_TRUE(autoReport(args).toBool());
    EXPECT_EQ(reportFiles(), QStringList({"stock1.htm", "stock2.htm", "stock3.htm"}));
    EXPECT_EQ(sink->reports.size(), 5);
    // Released now that the report has ended.
    EXPECT_FALSE(ReportThreadState::forThread().hasReportForm());
    EXPECT_FALSE(ReportThreadState::forThread().ReporterControl);
}

TEST_F(CvVorlanReportsTest, TerminatedControlIsNotKeptAliveByTheReporter) {
    QVariantList args{Variant::object(records(3))};
    EXPECT_TRUE(autoReport(args).toBool());
    // Watches without owning. After the reset below, a reference kept elsewhere, such as in the
    // report session, would stop it from expiring.
    const std::weak_ptr<OleControl> watched = control;
    control->terminate();
    control.reset();
    EXPECT_TRUE(watched.expired());
}

TEST_F(CvVorlanReportsTest, BlankFileNameGivesAutoGenRep) {
    // The fourth argument is the file name. Two blanks count as no name, so the default name is
    // used.
    QVariantList args{Variant::object(records(3)), QString(), QString(), "  "};
    EXPECT_TRUE(autoReport(args).toBool());
    EXPECT_EQ(reportFiles(), QStringList({"autogenrep.htm"}));
}

} // namespace
