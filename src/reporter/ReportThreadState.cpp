// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/ReportThreadState.h"

#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanReportForm.h"

namespace CorvaneVorlan {

ReportThreadState::ReportThreadState() = default;

ReportThreadState::~ReportThreadState() {
    // The forms' destructors may still read the session: destroy them first.
    reportForm_.reset();
    advancedForm_.reset();
}

ReportThreadState& ReportThreadState::forThread() {
    // Built on a thread's first call and destroyed when that thread ends, so the reference must
    // not outlive the thread.
    thread_local ReportThreadState session;
    return session;
}

VorlanReportForm& ReportThreadState::reportForm() {
    if (!reportForm_)
        reportForm_ = std::make_unique<VorlanReportForm>(*this, advancedForm());
    return *reportForm_;
}

VorlanAdvancedSet& ReportThreadState::advancedForm() {
    if (!advancedForm_)
        advancedForm_ = std::make_unique<VorlanAdvancedSet>(*this);
    return *advancedForm_;
}

void ReportThreadState::releaseShared() {
    if (activeCalls_ > 0) {
        releasePending_ = true;
        return;
    }
    releaseNow();
}

void ReportThreadState::releaseNow() {
    // Cleared here so that the end of a later call does not release forms created since.
    releasePending_ = false;
    reportForm_.reset();
    advancedForm_.reset();
    ReporterControl.reset();
}

ReportThreadState::ActiveCall::ActiveCall(ReportThreadState& session) : session_(session) {
    ++session_.activeCalls_;
}

ReportThreadState::ActiveCall::~ActiveCall() {
    // The inner of two nested calls leaves the count at 1 and the forms alive; the outer one
    // carries out the waiting release.
    if (--session_.activeCalls_ == 0 && session_.releasePending_)
        session_.releaseNow();
}

void ReportThreadState::reset() {
    // Releases without looking at the count, so no ActiveCall may be alive: its destructor would
    // take the zeroed count to -1.
    releaseNow();
    settings = {};
    applicationPath.clear();
    activeCalls_ = 0;
}

} // namespace CorvaneVorlan
