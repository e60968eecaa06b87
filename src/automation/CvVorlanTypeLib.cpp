// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "automation/CvVorlanTypeLib.h"

#include "automation/Variant.h"

namespace CorvaneVorlan {

namespace {

using K = MemberKind;
using T = VarType;

ParamInfo in(const QString& name, T type, const QString& typeName = {}) {
    return {name, type, typeName};
}
ParamInfo inOut(const QString& name, T type, const QString& typeName = {}) {
    return {name, type, typeName, true};
}
ParamInfo optional(ParamInfo p, const QVariant& defaultValue = {}) {
    p.optional = true;
    p.defaultValue = defaultValue;
    return p;
}

MemberInfo prop(const QString& name, K kind, int id, T type, const QString& help,
                const QString& typeName = {}, bool byRefPut = false) {
    MemberInfo m{name, kind, id};
    if (kind == K::PropertyGet) {
        m.result = type;
        m.resultTypeName = typeName;
    } else {
        m.params = {ParamInfo{"value", type, typeName, byRefPut}};
    }
    m.helpString = help;
    return m;
}

MemberInfo method(const QString& name, int id, QList<ParamInfo> params, T result,
                  const QString& help, const QString& resultTypeName = {}) {
    return {name, K::Method, id, std::move(params), result, resultTypeName, help};
}

QList<ParamInfo> reportStatusParams() {
    return {in("TotalPages", T::Integer),
            in("ElapsedSeconds", T::Long),
            in("CurrentPage", T::Integer),
            inOut("Cancel", T::Boolean),
            inOut("DeleteGeneratedPagesOnCancel", T::Boolean),
            inOut("forFututeUse", T::Variant)};
}

InterfaceInfo buildDispatchInterface() {
    using D = CvVorlanTypeLib;
    const QString tagHelp =
        "Sets\\Returns a text expression that stores any extra data needed for your program";
    const QString companyHelp = "Sets developer company name (i.e. Organization) to be  displayed "
                                "in ReportForm caption to End-User.";
    const QString backHelp = "Returns/sets the background color for the control";
    const QString enabledHelp = "Returns/sets whether control can respond to user generated events";
    const QString timerHelp = "Returns/sets whether control manifest Timer capability";
    const QString intervalHelp = "Returns/sets Timer period in Seconds";
    const QString maxHelp =
        "Sets maximum number of records to display per page in generated reports";
    const QVariant nothing = Variant::object(nullptr);

    InterfaceInfo i{"_CvVorlan", {}, true};
    i.members = {
        prop("Tag", K::PropertyGet, D::DispTag, T::String, tagHelp),
        prop("Tag", K::PropertyPut, D::DispTag, T::String, tagHelp),
        prop("DeveloperCompany", K::PropertyPut, D::DispDeveloperCompany, T::String, companyHelp),
        prop("DeveloperCompany", K::PropertyGet, D::DispDeveloperCompany, T::String, companyHelp),
        prop("BackColor", K::PropertyGet, D::DispBackColor, T::Color, backHelp, "OLE_COLOR"),
        prop("BackColor", K::PropertyPut, D::DispBackColor, T::Color, backHelp, "OLE_COLOR"),
        prop("Enabled", K::PropertyGet, D::DispEnabled, T::Boolean, enabledHelp),
        prop("Enabled", K::PropertyPut, D::DispEnabled, T::Boolean, enabledHelp),
        prop("ApplicationPath", K::PropertyGet, D::DispApplicationPath, T::String, {}),
        prop("ApplicationPath", K::PropertyPut, D::DispApplicationPath, T::String, {}, {}, true),
        prop("DoTimer", K::PropertyGet, D::DispDoTimer, T::Boolean, timerHelp),
        prop("DoTimer", K::PropertyPut, D::DispDoTimer, T::Boolean, timerHelp),
        prop("Interval", K::PropertyGet, D::DispInterval, T::Long, intervalHelp),
        prop("Interval", K::PropertyPut, D::DispInterval, T::Long, intervalHelp),
        prop("MaxRecsPerPage", K::PropertyGet, D::DispMaxRecsPerPage, T::Long, maxHelp,
             "MaxRecsOnPage"),
        prop("MaxRecsPerPage", K::PropertyPut, D::DispMaxRecsPerPage, T::Long, maxHelp,
             "MaxRecsOnPage", true),
        method("SupplyFileName", D::DispSupplyFileName,
               {optional(in("Dialog_Caption", T::String), "Supply Filename"),
                optional(inOut("InitDir", T::String)),
                optional(inOut("FileType", T::Long, "DirFileType"), 0),
                optional(inOut("VerifyFileExistence", T::Boolean), true),
                optional(inOut("GraphicOrEditControl", T::Object), nothing),
                optional(in("ShowInsertButton", T::Long, "InsertButton"), 0)},
               T::String,
               "Returns a filename from end-user as a File Dialogbox. Could also be used to make "
               "an image the picture property of a specified Control or to embed a file in a "
               "textEditing Control that supports the OLEObject property"),
        method("LongFileName", D::DispLongFileName, {in("Short_Name", T::String)}, T::String,
               "Returns the windows long file name for a short file name"),
        method("justFileName", D::DispjustFileName, {in("pathName", T::String)}, T::String,
               "Returns the actual filename from a pathName"),
        method("ShortFileName", D::DispShortFileName, {in("Long_Name", T::String)}, T::String,
               "Returns the windows short file name for a long file name"),
        method("FileFolder", D::DispFileFolder, {in("FullFileName", T::String)}, T::String,
               "Returns the Folder containing a file. NB: FileFolder +justFileName = Pathname = "
               "FullFileName"),
        method("OpenHyperlink", D::DispOpenHyperlink,
               {in("Destination", T::String),
                optional(in("StartNewInstanceOfBrowser", T::Boolean), false)},
               T::Boolean,
               "Returns whether the control succeeded in activating the link (URL, e-mail "
               "address or filename)"),
        method("ShowCvReporter", D::DispShowCvReporter,
               {inOut("repRecordset", T::Object, "Recordset"),
                optional(in("sPicFields", T::String)),
                optional(inOut("theGraphicFolder", T::String)),
                optional(inOut("forFutureUse", T::Variant)),
                optional(inOut("ObjReserved", T::Object))},
               T::Boolean,
               "Returns whether the ReportForm was displayed successfully for user to generate "
               "report."),
        method("AutoCvReporter", D::DispAutoCvReporter,
               {inOut("repRecordset", T::Object, "Recordset"),
                optional(in("sPicFields", T::String)),
                optional(inOut("theGraphicFolder", T::String)), optional(in("fileName", T::String)),
                optional(in("FileTitle", T::String)),
                optional(in("AutoRepAction", T::Long, "repDisplayAndPrint"), 10),
                optional(inOut("forFutureUse", T::Variant)),
                optional(inOut("ObjReserved", T::Object))},
               T::Boolean,
               "Returns whether the ReportForm was processed successfully for automatic "
               "generation of report."),
        method("RaiseCvReportStatus", D::DispRaiseCvReportStatus, reportStatusParams(), T::Void,
               {}),
        method(
            "LogMessage", D::DispLogMessage,
            {in("strMessage", T::Variant), optional(inOut("TextHandlingBox", T::Object), nothing)},
            T::Void,
            "Appends message to CvMessages.htm or date_Stamped file in Reports\\Log subfolder "
            "and optionally to a text editing control"),
        method("AboutBox", D::DispAboutBox, {}, T::Void, "Displays product information box"),
        prop("hWnd", K::PropertyGet, D::DisphWnd, T::Long,
             "returns the window handle of the control instance"),
        prop("CurrentRecordset", K::PropertyGet, D::DispCurrentRecordset, T::Object,
             "Returns a reference to the last received recordset by the control.", "Recordset"),
        method("ProgramDelayNSec", D::DispProgramDelayNSec, {optional(inOut("N", T::Long), 5)},
               T::Void, "Delay program execution for N seconds (0 < N < 86400)"),
        method("AdvancedSettings", D::DispAdvancedSettings,
               {in("Setting", T::Long, "ReportAdvSetttings")}, T::Variant,
               "returns specified user setting of  report customization preferences"),
    };
    i.members[8].hidden = true;  // ApplicationPath get: not shown by property browsers
    i.members[24].hidden = true; // RaiseCvReportStatus: the report form's call-back
    return i;
}

} // namespace

QStringList CvVorlanTypeLib::propertyPages() {
    return {QString::fromLatin1(PropertyPageClass), QStringLiteral("StandardColor")};
}

const InterfaceInfo& CvVorlanTypeLib::dispatchInterface() {
    static const InterfaceInfo info = buildDispatchInterface();
    return info;
}

const InterfaceInfo& CvVorlanTypeLib::eventInterface() {
    static const InterfaceInfo info{
        "__CvVorlan",
        {
            method("CvTimer", EventCvTimer, {}, T::Void,
                   "Timer Event raised at specified Interval"),
            method("Click", EventClick, {}, T::Void,
                   "Event occurs whenever the control receive a single mouse click or "
                   "equivalent action"),
            method("ReportStatus", EventReportStatus, reportStatusParams(), T::Void,
                   "Returns the status of an autoReport being generated."),
        }};
    return info;
}

const QList<EnumInfo>& CvVorlanTypeLib::enumerations() {
    static const QList<EnumInfo> enums{
        {"MaxRecsOnPage",
         {{"Cv_FiveRecs", 5},
          {"Cv_TenRecs", 10},
          {"Cv_TwentyRecs", 20},
          {"Cv_HundredRecs", 100},
          {"Cv_TwoHunRecs", 200},
          {"Cv_FiveHunRecs", 500},
          {"Cv_ThouRecs", LargestMaxRecsPerPage}}},
        {"repDisplayAndPrint", {{"rNoNo", 0}, {"rNoYes", 1}, {"rYesNo", 10}, {"rYesYes", 11}}},
        {"DirFileType",
         {{"Cv_All_Files", 0},
          {"Cv_Document_Files", 1},
          {"Cv_Picture_Files", 2},
          {"Cv_Executable_Files", 3},
          {"Cv_Library_Files", 4},
          {"Cv_Internet_Files", 5},
          {"Cv_Sound_Files", 6},
          {"Cv_Movie_Files", 7}}},
        {"InsertButton", {{"Cv_BDocument", 0}, {"Cv_BBackground", 1}}},
        {"ReportAdvSetttings",
         {{"Tv_Header", Tv_Header},
          {"Tv_Footer", Tv_Footer},
          {"Tv_UseNotes", Tv_UseNotes},
          {"Tv_NotesOnTop", Tv_NotesOnTop},
          {"Tv_Notes", Tv_Notes},
          {"Tv_Logo", Tv_Logo},
          {"Tv_Signature", Tv_Signature},
          {"Tv_Website", Tv_Website},
          {"Tv_Email", Tv_Email},
          {"Tv_AllPages", Tv_AllPages}}},
    };
    return enums;
}

} // namespace CorvaneVorlan
