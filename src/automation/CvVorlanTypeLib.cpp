// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "automation/CvVorlanTypeLib.h"

#include "automation/Variant.h"

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

using K = MemberKind;
using T = VarType;

// Leaves the fourth ParamInfo field at its default, which marks a parameter the callee does not
// write back; inOut sets that field to true.
ParamInfo in(const QString& name, T type, const QString& typeName = {}) {
    return {name, type, typeName};
}
ParamInfo inOut(const QString& name, T type, const QString& typeName = {}) {
    return {name, type, typeName, true};
}
// Wraps the result of in or inOut, working on its own copy, so the calls nest:
// optional(in("AutoRepAction", T::Long, "repDisplayAndPrint"), 10) is a Long that counts as 10
// when omitted. Without a second argument the default stays an invalid QVariant, so the parameter
// may be omitted but states no value.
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
        m.params = {ParamInfo{u"value"_s, type, typeName, byRefPut}};
    }
    m.helpString = help;
    return m;
}

// Fills MemberInfo by position, so the order here must follow that struct's fields. Methods that
// return nothing pass T::Void.
MemberInfo method(const QString& name, int id, QList<ParamInfo> params, T result,
                  const QString& help, const QString& resultTypeName = {}) {
    return {name, K::Method, id, std::move(params), result, resultTypeName, help};
}

QList<ParamInfo> reportStatusParams() {
    return {in(u"TotalPages"_s, T::Integer),
            in(u"ElapsedSeconds"_s, T::Long),
            in(u"CurrentPage"_s, T::Integer),
            inOut(u"Cancel"_s, T::Boolean),
            inOut(u"DeleteGeneratedPagesOnCancel"_s, T::Boolean),
            inOut(u"forFututeUse"_s, T::Variant)};
}

InterfaceInfo buildDispatchInterface() {
    using D = CvVorlanTypeLib;
    const QString tagHelp =
        u"Sets\\Returns a text expression that stores any extra data needed for your program"_s;
    const QString companyHelp = u"Sets developer company name (i.e. Organization) to be  displayed "
                                "in ReportForm caption to End-User."_s;
    const QString backHelp = u"Returns/sets the background color for the control"_s;
    const QString enabledHelp =
        u"Returns/sets whether control can respond to user generated events"_s;
    const QString timerHelp = u"Returns/sets whether control manifest Timer capability"_s;
    const QString intervalHelp = u"Returns/sets Timer period in Seconds"_s;
    const QString maxHelp =
        u"Sets maximum number of records to display per page in generated reports"_s;
    const QVariant nothing = Variant::object(nullptr);

    InterfaceInfo i{u"_CvVorlan"_s, {}, true};
    i.members = {
        prop(u"Tag"_s, K::PropertyGet, D::DispTag, T::String, tagHelp),
        prop(u"Tag"_s, K::PropertyPut, D::DispTag, T::String, tagHelp),
        prop(u"DeveloperCompany"_s, K::PropertyPut, D::DispDeveloperCompany, T::String,
             companyHelp),
        prop(u"DeveloperCompany"_s, K::PropertyGet, D::DispDeveloperCompany, T::String,
             companyHelp),
        prop(u"BackColor"_s, K::PropertyGet, D::DispBackColor, T::Color, backHelp, u"OLE_COLOR"_s),
        prop(u"BackColor"_s, K::PropertyPut, D::DispBackColor, T::Color, backHelp, u"OLE_COLOR"_s),
        prop(u"Enabled"_s, K::PropertyGet, D::DispEnabled, T::Boolean, enabledHelp),
        prop(u"Enabled"_s, K::PropertyPut, D::DispEnabled, T::Boolean, enabledHelp),
        prop(u"ApplicationPath"_s, K::PropertyGet, D::DispApplicationPath, T::String, {}),
        prop(u"ApplicationPath"_s, K::PropertyPut, D::DispApplicationPath, T::String, {}, {}, true),
        prop(u"DoTimer"_s, K::PropertyGet, D::DispDoTimer, T::Boolean, timerHelp),
        prop(u"DoTimer"_s, K::PropertyPut, D::DispDoTimer, T::Boolean, timerHelp),
        prop(u"Interval"_s, K::PropertyGet, D::DispInterval, T::Long, intervalHelp),
        prop(u"Interval"_s, K::PropertyPut, D::DispInterval, T::Long, intervalHelp),
        prop(u"MaxRecsPerPage"_s, K::PropertyGet, D::DispMaxRecsPerPage, T::Long, maxHelp,
             u"MaxRecsOnPage"_s),
        prop(u"MaxRecsPerPage"_s, K::PropertyPut, D::DispMaxRecsPerPage, T::Long, maxHelp,
             u"MaxRecsOnPage"_s, true),
        method(u"SupplyFileName"_s, D::DispSupplyFileName,
               {optional(in(u"Dialog_Caption"_s, T::String), u"Supply Filename"_s),
                optional(inOut(u"InitDir"_s, T::String)),
                optional(inOut(u"FileType"_s, T::Long, u"DirFileType"_s), 0),
                optional(inOut(u"VerifyFileExistence"_s, T::Boolean), true),
                optional(inOut(u"GraphicOrEditControl"_s, T::Object), nothing),
                optional(in(u"ShowInsertButton"_s, T::Long, u"InsertButton"_s), 0)},
               T::String,
               u"Returns a filename from end-user as a File Dialogbox. Could also be used to make "
               "an image the picture property of a specified Control or to embed a file in a "
               "textEditing Control that supports the OLEObject property"_s),
        method(u"LongFileName"_s, D::DispLongFileName, {in(u"Short_Name"_s, T::String)}, T::String,
               u"Returns the windows long file name for a short file name"_s),
        method(u"justFileName"_s, D::DispjustFileName, {in(u"pathName"_s, T::String)}, T::String,
               u"Returns the actual filename from a pathName"_s),
        method(u"ShortFileName"_s, D::DispShortFileName, {in(u"Long_Name"_s, T::String)}, T::String,
               u"Returns the windows short file name for a long file name"_s),
        method(u"FileFolder"_s, D::DispFileFolder, {in(u"FullFileName"_s, T::String)}, T::String,
               u"Returns the Folder containing a file. NB: FileFolder +justFileName = Pathname = "
               "FullFileName"_s),
        method(u"OpenHyperlink"_s, D::DispOpenHyperlink,
               {in(u"Destination"_s, T::String),
                optional(in(u"StartNewInstanceOfBrowser"_s, T::Boolean), false)},
               T::Boolean,
               u"Returns whether the control succeeded in activating the link (URL, e-mail "
               "address or filename)"_s),
        method(u"ShowCvReporter"_s, D::DispShowCvReporter,
               {inOut(u"repRecordset"_s, T::Object, u"Recordset"_s),
                optional(in(u"sPicFields"_s, T::String)),
                optional(inOut(u"theGraphicFolder"_s, T::String)),
                optional(inOut(u"forFutureUse"_s, T::Variant)),
                optional(inOut(u"ObjReserved"_s, T::Object))},
               T::Boolean,
               u"Returns whether the ReportForm was displayed successfully for user to generate "
               "report."_s),
        method(u"AutoCvReporter"_s, D::DispAutoCvReporter,
               {inOut(u"repRecordset"_s, T::Object, u"Recordset"_s),
                optional(in(u"sPicFields"_s, T::String)),
                optional(inOut(u"theGraphicFolder"_s, T::String)),
                optional(in(u"fileName"_s, T::String)), optional(in(u"FileTitle"_s, T::String)),
                optional(in(u"AutoRepAction"_s, T::Long, u"repDisplayAndPrint"_s), 10),
                optional(inOut(u"forFutureUse"_s, T::Variant)),
                optional(inOut(u"ObjReserved"_s, T::Object))},
               T::Boolean,
               u"Returns whether the ReportForm was processed successfully for automatic "
               "generation of report."_s),
        method(u"RaiseCvReportStatus"_s, D::DispRaiseCvReportStatus, reportStatusParams(), T::Void,
               {}),
        method(u"LogMessage"_s, D::DispLogMessage,
               {in(u"strMessage"_s, T::Variant),
                optional(inOut(u"TextHandlingBox"_s, T::Object), nothing)},
               T::Void,
               u"Appends message to CvMessages.htm or date_Stamped file in Reports\\Log subfolder "
               "and optionally to a text editing control"_s),
        method(u"AboutBox"_s, D::DispAboutBox, {}, T::Void, u"Displays product information box"_s),
        prop(u"hWnd"_s, K::PropertyGet, D::DisphWnd, T::Long,
             u"returns the window handle of the control instance"_s),
        prop(u"CurrentRecordset"_s, K::PropertyGet, D::DispCurrentRecordset, T::Object,
             u"Returns a reference to the last received recordset by the control."_s,
             u"Recordset"_s),
        method(u"ProgramDelayNSec"_s, D::DispProgramDelayNSec,
               {optional(inOut(u"N"_s, T::Long), 5)}, T::Void,
               u"Delay program execution for N seconds (0 < N < 86400)"_s),
        method(u"AdvancedSettings"_s, D::DispAdvancedSettings,
               {in(u"Setting"_s, T::Long, u"ReportAdvSetttings"_s)}, T::Variant,
               u"returns specified user setting of  report customization preferences"_s),
    };
    i.members[8].hidden = true;  // ApplicationPath get: not shown by property browsers
    i.members[24].hidden = true; // RaiseCvReportStatus: the report form's call-back
    return i;
}

} // namespace

// The first name comes from the PropertyPageClass constant, so a renamed page class is changed in
// one place; a new list is returned on each call.
QStringList CvVorlanTypeLib::propertyPages() {
    return {QString::fromLatin1(PropertyPageClass), QStringLiteral("StandardColor")};
}

// Initialisation of a local static is thread-safe in C++, and the reference stays valid until the
// program's static objects are destroyed.
const InterfaceInfo& CvVorlanTypeLib::dispatchInterface() {
    static const InterfaceInfo info = buildDispatchInterface();
    return info;
}

const InterfaceInfo& CvVorlanTypeLib::eventInterface() {
    static const InterfaceInfo info{
        u"__CvVorlan"_s,
        {
            method(u"CvTimer"_s, EventCvTimer, {}, T::Void,
                   u"Timer Event raised at specified Interval"_s),
            method(u"Click"_s, EventClick, {}, T::Void,
                   u"Event occurs whenever the control receive a single mouse click or "
                   "equivalent action"_s),
            method(u"ReportStatus"_s, EventReportStatus, reportStatusParams(), T::Void,
                   u"Returns the status of an autoReport being generated."_s),
        }};
    return info;
}

const QList<EnumInfo>& CvVorlanTypeLib::enumerations() {
    static const QList<EnumInfo> enums{
        {u"MaxRecsOnPage"_s,
         {{u"Cv_FiveRecs"_s, 5},
          {u"Cv_TenRecs"_s, 10},
          {u"Cv_TwentyRecs"_s, 20},
          {u"Cv_HundredRecs"_s, 100},
          {u"Cv_TwoHunRecs"_s, 200},
          {u"Cv_FiveHunRecs"_s, 500},
          {u"Cv_ThouRecs"_s, LargestMaxRecsPerPage}}},
        {u"repDisplayAndPrint"_s,
         {{u"rNoNo"_s, 0}, {u"rNoYes"_s, 1}, {u"rYesNo"_s, 10}, {u"rYesYes"_s, 11}}},
        {u"DirFileType"_s,
         {{u"Cv_All_Files"_s, 0},
          {u"Cv_Document_Files"_s, 1},
          {u"Cv_Picture_Files"_s, 2},
          {u"Cv_Executable_Files"_s, 3},
          {u"Cv_Library_Files"_s, 4},
          {u"Cv_Internet_Files"_s, 5},
          {u"Cv_Sound_Files"_s, 6},
          {u"Cv_Movie_Files"_s, 7}}},
        {u"InsertButton"_s, {{u"Cv_BDocument"_s, 0}, {u"Cv_BBackground"_s, 1}}},
        {u"ReportAdvSetttings"_s,
         {{u"Tv_Header"_s, Tv_Header},
          {u"Tv_Footer"_s, Tv_Footer},
          {u"Tv_UseNotes"_s, Tv_UseNotes},
          {u"Tv_NotesOnTop"_s, Tv_NotesOnTop},
          {u"Tv_Notes"_s, Tv_Notes},
          {u"Tv_Logo"_s, Tv_Logo},
          {u"Tv_Signature"_s, Tv_Signature},
          {u"Tv_Website"_s, Tv_Website},
          {u"Tv_Email"_s, Tv_Email},
          {u"Tv_AllPages"_s, Tv_AllPages}}},
    };
    return enums;
}

} // namespace CorvaneVorlan
