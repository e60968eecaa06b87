#pragma once

#include "automation/Variant.h"

#include <QVariantList>
#include <functional>

namespace cv {

class Recordset;

// The control's reporter members: ShowCvReporter, AutoCvReporter and CurrentRecordset. The
// control hands in its own state; everything else is the thread's report session.
class ReporterEntryPoints {
public:
    struct Caller {
        bool& ReportBusy;
        DispatchPtr& LastRecordset;
        QString ambientDisplayName;
        // The host's view of the calling control, reached by member name during the report.
        DispatchPtr ReporterControl;
    };

    // `params` as the dispatch interface declares them; the record set argument (0) is written
    // back when a forward-only set is replaced by its copy. ShowCvReporter shows the report
    // form through the platform's form presenter and is False when it could not be shown.
    static bool ShowCvReporter(Caller& caller, QVariantList& params);
    static bool AutoCvReporter(Caller& caller, QVariantList& params);
    static DispatchPtr CurrentRecordset(const DispatchPtr& LastRecordset);

    // The static, unconnected copy of a forward-only record set that the reporter can page
    // through; `yield` runs once per field definition and once per record copied.
    static std::shared_ptr<Recordset> staticCopy(Recordset& source,
                                                 const std::function<void()>& yield);

private:
    class Run;
};

} // namespace cv
