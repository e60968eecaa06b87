// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "automation/CvVorlanTypeLib.h"
#include "automation/Variant.h"

#include <gtest/gtest.h>

using namespace CorvaneVorlan;
using K = MemberKind;

namespace {
// Compares the dispatch and event interfaces that the type library describes with expected values
// written out by hand. The slot test walks the members by position, while the other tests mostly
// look them up by DispID together with the kind, because a property's getter and setter share one
// DispID. Parameters are turned into one line of text by signature(), and enumerations into
// "name.member=value" strings, so that a mismatch can be read at once.
const InterfaceInfo& vorlan() {
    return CvVorlanTypeLib::dispatchInterface();
}

// Each parameter becomes its name with marks around it: & before it for by reference, ? after it
// for optional, then = and the default. A by-reference optional N with default 5 gives "&N?=5". A
// default that is an object has no useful text and is left out. The four texts go into one arg()
// call, which fills all places at once, so a percent sign in a default is not taken for another
// place.
QString signature(const MemberInfo& m) {
    QStringList parts;
    for (const ParamInfo& p : m.params)
        parts << QStringLiteral("%1%2%3%4")
                     .arg(p.byRef ? "&" : "", p.name, p.optional ? "?" : "",
                          p.defaultValue.isValid() && !Variant::isObject(p.defaultValue)
                              ? "=" + p.defaultValue.toString()
                              : QString());
    return parts.join(',');
}
} // namespace

// Hosts bind to slots, DispIDs and parameter names: the whole interface is checked here.
TEST(CvVorlanTypeLib, SlotsInOrderWithKindsAndDispIds) {
    // The order of the rows is itself under test. A getter and a setter take a slot each, and
    // DeveloperCompany has its setter first, unlike the other properties with both, so the rows
    // must not be sorted or paired up.
    const struct {
        const char* name;
        K kind;
        int dispId;
    } table[] = {
        {"Tag", K::PropertyGet, 1745027080},
        {"Tag", K::PropertyPut, 1745027080},
        {"DeveloperCompany", K::PropertyPut, 1745027079},
        {"DeveloperCompany", K::PropertyGet, 1745027079},
        {"BackColor", K::PropertyGet, -501},
        {"BackColor", K::PropertyPut, -501},
        {"Enabled", K::PropertyGet, -514},
        {"Enabled", K::PropertyPut, -514},
        {"ApplicationPath", K::PropertyGet, 1745027078},
        {"ApplicationPath", K::PropertyPut, 1745027078},
        {"DoTimer", K::PropertyGet, 1745027077},
        {"DoTimer", K::PropertyPut, 1745027077},
        {"Interval", K::PropertyGet, 1745027076},
        {"Interval", K::PropertyPut, 1745027076},
        {"MaxRecsPerPage", K::PropertyGet, 1745027075},
        {"MaxRecsPerPage", K::PropertyPut, 1745027075},
        {"SupplyFileName", K::Method, 1610809353},
        {"LongFileName", K::Method, 1610809354},
        {"justFileName", K::Method, 1610809355},
        {"ShortFileName", K::Method, 1610809356},
        {"FileFolder", K::Method, 1610809357},
        {"OpenHyperlink", K::Method, 1610809358},
        {"ShowCvReporter", K::Method, 0},
        {"AutoCvReporter", K::Method, 1610809359},
        {"RaiseCvReportStatus", K::Method, 1610809360},
        {"LogMessage", K::Method, 1610809361},
        {"AboutBox", K::Method, -552},
        {"hWnd", K::PropertyGet, 1745027074},
        {"CurrentRecordset", K::PropertyGet, 1745027073},
        {"ProgramDelayNSec", K::Method, 1610809373},
        {"AdvancedSettings", K::Method, 1610809375},
    };
    // Fatal on purpose: the loop below indexes the members up to 30 and must not run on a shorter
    // list.
    ASSERT_EQ(vorlan().members.size(), 31);
    for (int i = 0; i < 31; ++i) {
        const MemberInfo& m = vorlan().members[i];
        EXPECT_EQ(m.name, table[i].name) << "slot " << i + 1;
        EXPECT_EQ(m.kind, table[i].kind) << "slot " << i + 1;
        EXPECT_EQ(m.dispId, table[i].dispId) << "slot " << i + 1;
    }
}

TEST(CvVorlanTypeLib, ParameterNamesByReferenceMarksAndDefaults) {
    // The names are compared letter for letter, including spellings such as forFututeUse, because
    // callers that pass named arguments find a parameter by its name.
    const struct {
        int dispId;
        const char* signature;
    } rows[] = {
        {1610809353, "Dialog_Caption?=Supply Filename,&InitDir?,&FileType?=0,"
                     "&VerifyFileExistence?=true,&GraphicOrEditControl?,ShowInsertButton?=0"},
        {1610809358, "Destination,StartNewInstanceOfBrowser?=false"},
        {0, "&repRecordset,sPicFields?,&theGraphicFolder?,&forFutureUse?,&ObjReserved?"},
        {1610809359, "&repRecordset,sPicFields?,&theGraphicFolder?,fileName?,FileTitle?,"
                     "AutoRepAction?=10,&forFutureUse?,&ObjReserved?"},
        {1610809360, "TotalPages,ElapsedSeconds,CurrentPage,&Cancel,"
                     "&DeleteGeneratedPagesOnCancel,&forFututeUse"},
        {1610809361, "strMessage,&TextHandlingBox?"},
        {1610809373, "&N?=5"},
        {1610809375, "Setting"},
    };
    // The result of member() is dereferenced directly, so each DispID in the table has to belong
    // to a method.
    for (auto row : rows)
        EXPECT_EQ(signature(*vorlan().member(row.dispId, K::Method)), row.signature);
    // For these two setters the assigned value itself is passed by reference, which the slot table
    // does not show.
    EXPECT_TRUE(vorlan().member(1745027078, K::PropertyPut)->params[0].byRef);
    EXPECT_TRUE(vorlan().member(1745027075, K::PropertyPut)->params[0].byRef);
    EXPECT_EQ(vorlan().member(1745027075, K::PropertyGet)->resultTypeName, "MaxRecsOnPage");
}

TEST(CvVorlanTypeLib, HelpStringsAndHiddenMembers) {
    // Help texts are compared exactly, double spaces included, so tidying the wording in the
    // library breaks this test. In the text for slot 1 the doubled backslash is C++ escaping for a
    // single one.
    EXPECT_EQ(vorlan().member(1745027079, K::PropertyPut)->helpString,
              "Sets developer company name (i.e. Organization) to be  displayed in ReportForm "
              "caption to End-User.");
    EXPECT_EQ(vorlan().member(1610809375, K::Method)->helpString,
              "returns specified user setting of  report customization preferences");
    EXPECT_EQ(vorlan().members[0].helpString,
              "Sets\\Returns a text expression that stores any extra data needed for your program");
    EXPECT_TRUE(vorlan().member(1745027078, K::PropertyGet)->hidden);
    EXPECT_TRUE(vorlan().member(1610809360, K::Method)->hidden);
    // DispID 0 marks the default member of an automation interface, here ShowCvReporter. It stays
    // visible although the interface as a whole is hidden.
    EXPECT_FALSE(vorlan().member(0, K::Method)->hidden);
    EXPECT_TRUE(vorlan().hidden);
}

TEST(CvVorlanTypeLib, EventsAndEnumerations) {
    const InterfaceInfo& events = CvVorlanTypeLib::eventInterface();
    ASSERT_EQ(events.members.size(), 3);
    EXPECT_EQ(events.idOfName("cvtimer"), 1);
    EXPECT_EQ(events.idOfName("Click"), -600);
    EXPECT_EQ(events.idOfName("ReportStatus"), 2);
    // Index 5 is the sixth parameter, spelled like the last one of RaiseCvReportStatus.
    EXPECT_EQ(events.member(2, K::Method)->params[5].name, "forFututeUse");
    // The default event is given by its DispID, the same -600 that the name Click gives above.
    EXPECT_EQ(CvVorlanTypeLib::defaultEvent(), -600);

    QStringList all;
    for (const EnumInfo& e : CvVorlanTypeLib::enumerations())
        for (const auto& [name, value] : e.members)
            all << QStringLiteral("%1.%2=%3").arg(e.name, name).arg(value);
    // One term for each of the five enumerations, 31 members together. Only the total is checked,
    // so the list below also samples one member of each with its value.
    EXPECT_EQ(all.size(), 7 + 4 + 8 + 2 + 10);
    for (const char* expected : {"MaxRecsOnPage.Cv_ThouRecs=1000", "repDisplayAndPrint.rYesNo=10",
                                 "DirFileType.Cv_Movie_Files=7", "InsertButton.Cv_BBackground=1",
                                 "ReportAdvSetttings.Tv_AllPages=9"})
        EXPECT_TRUE(all.contains(expected)) << expected;
    EXPECT_EQ(CvVorlanTypeLib::propertyPages().first(), "VorlanProps");
}
