// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "reporter/ReportThreadState.h"
#include "shared/ControlThreadState.h"

#include <QDir>

namespace CorvaneVorlan {

// This thread's report session as a thread that has not used the reporter, for the life of a
// test, with reports going below `appFolder`.
class ScopedReportThreadState {
public:
    explicit ScopedReportThreadState(const QString& appFolder) {
        session().reset();
        ControlThreadState::forThread().AppPath = appFolder + "/";
        session().applicationPath = appFolder + "/";
        QDir().mkpath(appFolder);
    }
    ~ScopedReportThreadState() { session().reset(); }
    ScopedReportThreadState(const ScopedReportThreadState&) = delete;
    ScopedReportThreadState& operator=(const ScopedReportThreadState&) = delete;

    static ReportThreadState& session() { return ReportThreadState::forThread(); }
};

} // namespace CorvaneVorlan
