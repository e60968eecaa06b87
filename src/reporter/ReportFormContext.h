// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Variant.h"
#include "reportengine/AdvancedSettingsRecord.h"

namespace CorvaneVorlan {

// The part of the thread's ReportThreadState that the reporter's two forms are handed: the end
// user's settings record and the control whose report runs, reached by member name
// ("SupplyFileName", "RaiseCvReportStatus"). The forms see no more of the thread than this.
struct ReportFormContext {
    AdvancedSettingsRecord settings;
    DispatchPtr ReporterControl;
    // The application folder (ending in "/"): reports go into its "Reports", pictures are looked
    // for in its "Pictures". The door that opens a form hands it in (the control's
    // ApplicationPath), as the control's AdvancedSettings does before it shows that form.
    QString applicationPath;
};

} // namespace CorvaneVorlan
