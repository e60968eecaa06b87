// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/TypeInfo.h"

namespace CorvaneVorlan {

// The type description of the control library: the dispatch interface `_CvVorlan` in slot
// order, the event interface `__CvVorlan`, the enumerations and the class names. Hosts pass
// arguments by the parameter names given here, so they are part of the interface.
class CvVorlanTypeLib {
public:
    enum DispId : int {
        DispTag = 1745027080,
        DispDeveloperCompany = 1745027079,
        DispBackColor = -501,
        DispEnabled = -514,
        DispApplicationPath = 1745027078,
        DispDoTimer = 1745027077,
        DispInterval = 1745027076,
        DispMaxRecsPerPage = 1745027075,
        DispSupplyFileName = 1610809353,
        DispLongFileName = 1610809354,
        DispjustFileName = 1610809355,
        DispShortFileName = 1610809356,
        DispFileFolder = 1610809357,
        DispOpenHyperlink = 1610809358,
        DispShowCvReporter = 0,
        DispAutoCvReporter = 1610809359,
        DispRaiseCvReportStatus = 1610809360,
        DispLogMessage = 1610809361,
        DispAboutBox = -552,
        DisphWnd = 1745027074,
        DispCurrentRecordset = 1745027073,
        DispProgramDelayNSec = 1610809373,
        DispAdvancedSettings = 1610809375,
    };
    enum EventId : int { EventCvTimer = 1, EventClick = -600, EventReportStatus = 2 };
    // The advanced report settings by number, as AdvancedSettings and AutoCvReporter's
    // forFutureUse array order them.
    enum ReportAdvSetttings : int {
        Tv_Header,
        Tv_Footer,
        Tv_UseNotes,
        Tv_NotesOnTop,
        Tv_Notes,
        Tv_Logo,
        Tv_Signature,
        Tv_Website,
        Tv_Email,
        Tv_AllPages,
    };
    static constexpr int ReportAdvSettingCount = Tv_AllPages + 1;
    // MaxRecsPerPage of a new control, and the page size the reporter falls back on.
    static constexpr int DefaultMaxRecsPerPage = 10;
    // The largest MaxRecsPerPage the control offers (Cv_ThouRecs).
    static constexpr int LargestMaxRecsPerPage = 1000;

    static constexpr const char* LibraryName = "CorvaneVorlan";
    static constexpr const char* LibraryHelpString = "Corvane Vorlan ActiveX Control";
    static constexpr const char* ClassName = "CvVorlan";
    static constexpr const char* ProgId = "CorvaneVorlan.CvVorlan";
    static constexpr const char* ClassId = "{6C0B3A52-8E47-4D1F-9A3C-2F5E7B10C4D1}";
    static constexpr const char* PropertyPageClass = "VorlanProps";
    // The property pages the control lists: its own and the host's standard colour page.
    static QStringList propertyPages();

    static const InterfaceInfo& dispatchInterface(); // _CvVorlan
    static const InterfaceInfo& eventInterface();    // __CvVorlan
    static int defaultEvent() { return EventClick; }
    static const QList<EnumInfo>& enumerations();
};

} // namespace CorvaneVorlan
