// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Variant.h"
#include "reportengine/TableColor.h"
#include "shared/ControlThreadState.h"

#include <QStringList>
#include <QVariantList>
#include <functional>

namespace CorvaneVorlan {

class Recordset;

// The control's reporter members: ShowCvReporter, AutoCvReporter and CurrentRecordset. They
// hand the report form the rows and the caller's records per page, and the form describes the
// Report that is run. The control hands in its own state; the shared forms are the
// thread's (ReportThreadState).
class ReporterEntryPoints {
public:
    struct Caller {
        bool& ReportBusy;
        DispatchPtr& LastRecordset;
        QString ambientDisplayName;
        // The host's view of the calling control, reached by member name during the report.
        DispatchPtr ReporterControl;
        int recordsPerPage;
        // The application folder, ending in "/", which the forms and the report are handed: the
        // thread's, which the control's ApplicationPath sets, unless the door names another.
        QString applicationPath = ControlThreadState::forThread().AppPath;
    };
    // What an automatic report takes beyond AutoCvReporter's arguments: the date line, the
    // table colour (a name of TableColor's list, as Report::tableColor), and whether an earlier
    // report of the name is replaced rather than appended to (Report::Writing).
    struct AutomaticOptions {
        bool insertDate = true;
        QString tableColor = TableColor::listName(TableColor::White);
        bool replace = false;
    };
    struct AutomaticResult {
        bool written = false;
        // The volume files written, in volume order; empty when nothing was written, the
        // report failed or the host cancelled with deletion.
        QStringList volumes;
        // Why the report failed: a volume that could not be written ("Cannot write ...: No
        // space left on device"), a record set that could not be read, or a file name holding
        // a NUL character (refused before anything is touched). Empty after one that wrote all
        // it should, and when there was simply nothing to report.
        QString failure;
    };

    // `params` as the dispatch interface declares them; the record set argument (0) is written
    // back when a forward-only set is replaced by its copy. ShowCvReporter shows the report
    // form through the platform's form presenter and is False when it could not be shown.
    static bool ShowCvReporter(Caller& caller, QVariantList& params);
    static AutomaticResult AutoCvReporter(Caller& caller, QVariantList& params,
                                          const AutomaticOptions& options);
    // With the options a control's report has.
    static AutomaticResult AutoCvReporter(Caller& caller, QVariantList& params);
    static DispatchPtr CurrentRecordset(const DispatchPtr& LastRecordset);

    // The static, unconnected copy of a forward-only record set that the reporter can page
    // through; `yield` runs once per field definition and once per record copied. A set whose
    // provider counts its rows in the same read is copied while the report uses the copy
    // (Recordset::streamedCopy), without `yield`.
    static std::shared_ptr<Recordset> staticCopy(Recordset& source,
                                                 const std::function<void()>& yield);

private:
    class Run;
};

} // namespace CorvaneVorlan
