// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Variant.h"
#include "reportengine/AdvancedSettingsRecord.h"

namespace cv {

// What the reporter's two forms share on a thread: the end user's settings record and the
// control whose report runs, reached by member name ("SupplyFileName", "RaiseCvReportStatus").
// The thread's ReportSession is one.
struct ReportShared {
    AdvancedSettingsRecord settings;
    DispatchPtr ReporterControl;
};

} // namespace cv
