// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/ReportSession.h"

#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanReportForm.h"

namespace cv {

ReportSession::ReportSession() = default;

ReportSession::~ReportSession() {
    // The forms' destructors may still read the session: destroy them first.
    reportForm_.reset();
    // Goes second because the report form was built with a reference to it.
    advancedForm_.reset();
}

ReportSession& ReportSession::forThread() {
    thread_local ReportSession session;
    return session;
}

VorlanReportForm& ReportSession::reportForm() {
    // advancedForm() creates the settings form first if need be; after a release both are built
    // anew, and references taken earlier dangle.
    if (!reportForm_)
        reportForm_ = std::make_unique<VorlanReportForm>(*this, advancedForm());
    return *reportForm_;
}

VorlanAdvancedSet& ReportSession::advancedForm() {
    if (!advancedForm_)
        advancedForm_ = std::make_unique<VorlanAdvancedSet>(*this);
    return *advancedForm_;
}

void ReportSession::releaseShared() {
    if (activeCalls_ > 0) {
        // Only noted here; the ActiveCall that brings the count to 0 carries it out.
        releasePending_ = true;
        return;
    }
    releaseNow();
}

void ReportSession::releaseNow() {
    releasePending_ = false;
    reportForm_.reset();
    advancedForm_.reset();
    ReporterControl.reset();
}

ReportSession::ActiveCall::ActiveCall(ReportSession& session) : session_(session) {
    ++session_.activeCalls_;
}

ReportSession::ActiveCall::~ActiveCall() {
    // With two nested calls the count goes 2, 1, 0, and a pending release runs only at 0.
    if (--session_.activeCalls_ == 0 && session_.releasePending_)
        session_.releaseNow();
}

void ReportSession::reset() {
    releaseNow();
    settings = {};
    activeCalls_ = 0;
}

} // namespace cv
