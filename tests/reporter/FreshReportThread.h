#pragma once

#include "control/ControlShared.h"
#include "reporter/AdvancedSettingsRecord.h"
#include "reporter/ReportRunState.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanReportForm.h"

#include <QDir>

namespace cv {

// Starts a test with none of the reporter's per-thread state left over from the one before:
// no report form or settings form, empty records, and reports going below `appFolder`.
inline void freshReportThread(const QString& appFolder) {
    VorlanReportForm::discard();
    VorlanAdvancedSet::discard();
    AdvancedSettingsRecord::forThread() = {};
    ReportRunState::forThread() = {};
    ControlShared::forThread().AppPath = appFolder + "/";
    QDir().mkpath(appFolder);
}

} // namespace cv
