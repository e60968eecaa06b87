// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "cvreport/CvReportOptions.h"

#include <cstdio>

namespace CorvaneVorlan {

// One run of cvreport: opens the query, creates a control in this process and has its
// AutoCvReporter write the report.
class CvReportJob {
public:
    // The exit statuses of the command.
    enum Status { Written = 0, NotWritten = 1, Failed = 2 };

    explicit CvReportJob(CvReportOptions options) : options_(std::move(options)) {}

    // Writes the volume paths to `out` and messages and the progress bar to `err`.
    Status run(std::FILE* out, std::FILE* err);

private:
    CvReportOptions options_;
};

} // namespace CorvaneVorlan
