// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "BenchReport.h"

#include "BenchProcess.h"
#include "automation/OleControl.h"
#include "control/CvVorlanFactory.h"
#include "data/AdoTypes.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "hostkit/ScriptSite.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace CorvaneVorlan {

// Runs one report through the control and measures it. The time covers opening the record set and
// the AutoCvReporter call, but not creating or terminating the control. The output size is then
// summed over the files under Reports, subfolders included, and the peak is read last.
qint64 BenchReport::folderBytes(const QString& folder) {
    qint64 total = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        total += QFileInfo(it.next()).size();
    return total;
}

BenchReport::Run BenchReport::run(const QString& connectionText, const QString& sql,
                                  const QString& folder, int cursorType) {
    ScriptSite site("CvVorlan1", false);
    auto control =
        std::dynamic_pointer_cast<OleControl>(CvVorlanFactory::instance().createInstance(&site));
    control->initProperties();
    control->put("ApplicationPath", folder);
    control->put("MaxRecsPerPage", 200);
    BenchProcess::resetPeak();
    QElapsedTimer clock;
    clock.start();
    // The set is read as cvreport reads one: on a read-only connection, and a static set while
    // the report is written, where the provider counts its rows.
    const auto connection = Connection::open(connectionText, Connection::Access::ReadOnly);
    // Only a forward-only request passes its cursor type on; any other value takes the second
    // path, whatever type was named.
    auto records = cursorType == adOpenForwardOnly ? Recordset::open(connection, sql, cursorType)
                                                   : Recordset::openReadWhileUsed(connection, sql);
    QVariantList args{Variant::object(records), QString(), QString(), "bench", "Benchmark", 0};
    const bool ok = control->call("AutoCvReporter", args).toBool();
    // Braced initialisers are evaluated left to right, so the clock is read before the folder is
    // walked and the walk is not timed.
    Run run{clock.nsecsElapsed() / 1e9, folderBytes(folder + "/Reports"), BenchProcess::peakKiB()};
    // A refused report still returns its figures; only this message tells them from those of a
    // complete one.
    if (!ok)
        std::fprintf(stderr, "AutoCvReporter returned False\n");
    control->terminate();
    return run;
}

} // namespace CorvaneVorlan
