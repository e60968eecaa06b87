#pragma once

#include "automation/Variant.h"
#include "reporter/AdvancedSettingsRecord.h"
#include "reporter/ReportRunState.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace cv {

class VorlanAdvancedSet;
class VorlanReportForm;

// Everything the reporter shares between the controls of one thread: the run state, the end
// user's settings record, the record set last handed to an entry point and the two forms,
// created on first use. One session per thread, owned here; `reset` gives a thread's fresh
// state.
class ReportSession {
public:
    // The report form's options that an automatic report cannot set through AutoCvReporter's
    // arguments: the date line and the table colour (an index of VorlanReportForm::TableColors).
    struct AutomaticFormOptions {
        bool insertDate = true;
        int colorIndex = 0;
    };
    // Told the full paths of the volumes a generation named (an entry may be empty), once the
    // generation has ended and before the report is shown; not told of a run cancelled with
    // deletion.
    using VolumesObserver = std::function<void(const QStringList& VolumeFiles)>;

    ReportSession();
    ~ReportSession();
    ReportSession(const ReportSession&) = delete;
    ReportSession& operator=(const ReportSession&) = delete;

    static ReportSession& forThread();

    ReportRunState run;
    AdvancedSettingsRecord settings;
    // The record set last handed to a reporter entry point.
    DispatchPtr ReportRecordset;
    // Applied to the report form by every automatic report once its form is loaded.
    AutomaticFormOptions automaticFormOptions;
    VolumesObserver volumesObserver;
    // Why the last automatic report failed: a volume that could not be written ("Cannot write
    // ...: No space left on device") or a record set that could not be read. Empty after one
    // that wrote all it should, and when there was simply nothing to report.
    QString lastFailure;

    VorlanReportForm& reportForm();
    bool hasReportForm() const { return reportForm_ != nullptr; }
    VorlanAdvancedSet& advancedForm();
    bool hasAdvancedForm() const { return advancedForm_ != nullptr; }

    // A control ended: the record set, the forms and the control they call back are released.
    // While an entry point runs (a report being generated, the report form shown) the release
    // waits until the last one returns, so that no form is pulled from under it.
    void releaseShared();

    // True while an entry point's call runs on this thread (a report generated, the report form
    // shown), whichever control made it.
    bool busy() const { return activeCalls_ > 0; }

    // Marks an entry point's call for as long as it lives.
    class ActiveCall {
    public:
        explicit ActiveCall(ReportSession& session);
        ~ActiveCall();
        ActiveCall(const ActiveCall&) = delete;
        ActiveCall& operator=(const ActiveCall&) = delete;

    private:
        ReportSession& session_;
    };

    // Back to the state of a thread that has not used the reporter (tests start from it).
    void reset();

private:
    void releaseNow();

    std::unique_ptr<VorlanReportForm> reportForm_;
    std::unique_ptr<VorlanAdvancedSet> advancedForm_;
    int activeCalls_ = 0;
    bool releasePending_ = false;
};

} // namespace cv
