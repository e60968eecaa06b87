// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "reporter/ReportFormContext.h"

#include <memory>

namespace CorvaneVorlan {

class VorlanAdvancedSet;
class VorlanReportForm;

// What the reporter really shares between the controls of one thread: the busy count, the end
// user's settings record, the control whose report runs (its status events and file dialogs)
// and the two forms, created on first use. One per thread, owned here; `reset` gives a
// thread's fresh state.
class ReportThreadState : public ReportFormContext {
public:
    ReportThreadState();
    ~ReportThreadState();
    ReportThreadState(const ReportThreadState&) = delete;
    ReportThreadState& operator=(const ReportThreadState&) = delete;

    static ReportThreadState& forThread();

    VorlanReportForm& reportForm();
    bool hasReportForm() const { return reportForm_ != nullptr; }
    VorlanAdvancedSet& advancedForm();
    bool hasAdvancedForm() const { return advancedForm_ != nullptr; }

    // A control ended: the record set, the forms and the control they call back are released.
    // While an entry point runs (a report being generated, the report form shown) the release
    // waits until the last one returns, so that no form is pulled from under it.
    void releaseShared();

    // True while an entry point's call runs on this thread (a report generated, the report form
    // shown), whichever control made it.
    bool busy() const { return activeCalls_ > 0; }

    // Marks an entry point's call for as long as it lives.
    class ActiveCall {
    public:
        explicit ActiveCall(ReportThreadState& session);
        ~ActiveCall();
        ActiveCall(const ActiveCall&) = delete;
        ActiveCall& operator=(const ActiveCall&) = delete;

    private:
        ReportThreadState& session_;
    };

    // Back to the state of a thread that has not used the reporter (tests start from it).
    void reset();

private:
    void releaseNow();

    std::unique_ptr<VorlanReportForm> reportForm_;
    std::unique_ptr<VorlanAdvancedSet> advancedForm_;
    int activeCalls_ = 0;
    bool releasePending_ = false;
};

} // namespace CorvaneVorlan
