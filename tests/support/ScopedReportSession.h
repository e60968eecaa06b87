// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "reporter/ReportSession.h"
#include "shared/ControlShared.h"

#include <QDir>

namespace cv {

// This thread's report session as a thread that has not used the reporter, for the life of a
// test, with reports going below `appFolder`.
class ScopedReportSession {
public:
    explicit ScopedReportSession(const QString& appFolder) {
        session().reset();
        ControlShared::forThread().AppPath = appFolder + "/";
        QDir().mkpath(appFolder);
    }
    ~ScopedReportSession() { session().reset(); }
    ScopedReportSession(const ScopedReportSession&) = delete;
    ScopedReportSession& operator=(const ScopedReportSession&) = delete;

    static ReportSession& session() { return ReportSession::forThread(); }
};

} // namespace cv
