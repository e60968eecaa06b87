// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The control's property page over real controls in a designer: loading, marking changed,
// the interval rules and Apply, which writes the first selected control only.
#include "automation/OleControl.h"
#include "control/CvVorlanFactory.h"
#include "control/VorlanProps.h"
#include "hostkit/ScriptSite.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace CorvaneVorlan;

namespace {

// A control that only records the order in which its properties are written.
class RecordingControl : public TypedDispatch {
public:
    // Names of the properties in the order they were put; repeats would show up as extra entries.
    QStringList written;
    const InterfaceInfo& typeInfo() const override {
        // Built on the first call and shared by later ones, so the returned reference stays valid.
        static const InterfaceInfo info = [] {
            InterfaceInfo i{"Recording", {}};
            int id = 1;
            for (const char* name :
                 {"Interval", "DoTimer", "Enabled", "Tag", "MaxRecsPerPage", "DeveloperCompany"}) {
                i.members.append({name, MemberKind::PropertyGet, id, {}, VarType::Variant});
                // The getter and the setter of a property share one id, so the counter moves on
                // only here: Interval has 1 for both, DoTimer has 2.
                i.members.append({name, MemberKind::PropertyPut, id++, {{"v", VarType::Variant}}});
            }
            return i;
        }();
        return info;
    }

protected:
    // Reads answer 0 and leave no trace, so a page can load from this control and the list still
    // holds nothing but writes.
    QVariant invokeMember(const MemberInfo& m, QVariantList&) override {
        if (m.kind == MemberKind::PropertyPut)
            written << m.name;
        return 0;
    }
};

// Places real controls and hands them to a page without any widgets: the tests call the page's
// handlers directly, as its view would.
class VorlanPropsTest : public ::testing::Test {
protected:
    // The site is kept in the fixture because createInstance receives only a raw pointer to it.
    OleControlPtr place() {
        sites.push_back(std::make_unique<ScriptSite>("CvVorlan1", true));
        auto control = std::dynamic_pointer_cast<OleControl>(
            CvVorlanFactory::instance().createInstance(sites.back().get()));
        control->initProperties();
        controls.append(control);
        return control;
    }
    void TearDown() override {
        for (const OleControlPtr& c : controls)
            c->terminate();
    }
    void select(VorlanProps& page, QList<DispatchPtr> selected) {
        // The selection has to be in place before SelectionChanged, which loads the page's fields
        // from it.
        page.SelectedControls = std::move(selected);
        page.SelectionChanged();
    }

    // Declared before the controls so that it is destroyed after them.
    std::vector<std::unique_ptr<ScriptSite>> sites;
    QList<OleControlPtr> controls;
};

TEST_F(VorlanPropsTest, LoadsTheFirstControlWithoutMarkingThePageChanged) {
    OleControlPtr control = place();
    control->put("Interval", 15);
    control->put("DoTimer", true);
    control->put("Tag", "kept");
    control->put("DeveloperCompany", "acme");
    control->put("MaxRecsPerPage", 200);
    VorlanProps page;
    // The list is already filled before a control is selected.
    EXPECT_EQ(page.cmbMaxRecsPerPage.first(), "5 - Cv_FiveRecs");
    EXPECT_EQ(page.cmbMaxRecsPerPage.last(), "1000 - Cv_ThouRecs");
    select(page, {control});
    EXPECT_EQ(page.txtInterval, "15");
    EXPECT_EQ(page.chkDoTimer, 1);
    EXPECT_EQ(page.chkEnabled, 1);
    EXPECT_EQ(page.txtTag, "kept");
    // The control was given "acme", so the capitals show that the page displays what the control
    // reports.
    EXPECT_EQ(page.txtDeveloperCompany, "ACME");
    EXPECT_EQ(page.cmbMaxRecsPerPageIndex, 4);
    EXPECT_FALSE(page.Changed());
}

TEST_F(VorlanPropsTest, AValueOutsideTheListShowsAndAppliesAsTen) {
    OleControlPtr control = place();
    control->put("MaxRecsPerPage", 7);
    VorlanProps page;
    select(page, {control});
    // 7 is not in the list, so the page falls back to index 1, the entry for 10.
    EXPECT_EQ(page.cmbMaxRecsPerPageIndex, 1);
    // No field was edited, yet 10 replaces 7: Apply writes the shown values whether or not the
    // page is marked changed.
    page.ApplyChanges();
    EXPECT_EQ(control->get("MaxRecsPerPage"), QVariant(10));
}

TEST_F(VorlanPropsTest, TheIntervalBoxReadsTheNumberAtItsStartAndKeepsTheFocusWhenNegative) {
    OleControlPtr control = place();
    control->put("Interval", 30);
    // The number at the start counts and the rest is dropped: "12abc" gives 12, " 2.5" gives 2,
    // and "abc" gives 0. "-0.4" becomes 0, which is not negative, so the focus may leave. "-4" is
    // refused and the control keeps its 30.
    const struct {
        QString text;
        int applied;
        bool keepsFocus;
    } rows[] = {{"12abc", 12, false},
                {"abc", 0, false},
                {" 2.5", 2, false},
                {"-0.4", 0, false},
                {"-4", 30, true}};
    for (const auto& row : rows) {
        // Set back before the page loads, since the row before may have applied another value.
        control->put("Interval", 30);
        VorlanProps page;
        select(page, {control});
        page.txtInterval_Change(row.text);
        EXPECT_EQ(page.txtInterval_Validate(), row.keepsFocus) << row.text.toStdString();
        // Apply is called even after a refusal, so the page itself has to hold back a negative
        // interval.
        page.ApplyChanges();
        EXPECT_EQ(control->get("Interval"), QVariant(row.applied)) << row.text.toStdString();
    }
}

TEST_F(VorlanPropsTest, TheCompanyComesBackUpperCaseAndOnlyTheFirstControlChanges) {
    OleControlPtr first = place();
    OleControlPtr second = place();
    VorlanProps page;
    select(page, {first, second});
    page.txtDeveloperCompany_Change("acme");
    page.txtTag_Change("first only");
    page.chkDoTimer_Click(1);
    page.cmbMaxRecsPerPage_Click(6);
    page.ApplyChanges();
    EXPECT_FALSE(page.Changed());

    // A second page reads the values afresh from the control, so text left in the first page's
    // fields cannot satisfy the checks.
    VorlanProps again;
    select(again, {first});
    EXPECT_EQ(again.txtDeveloperCompany, "ACME");
    EXPECT_EQ(again.txtTag, "first only");
    EXPECT_EQ(again.chkDoTimer, 1);
    EXPECT_EQ(first->get("MaxRecsPerPage"), QVariant(1000));
    EXPECT_EQ(second->get("Tag"), QVariant(""));
    EXPECT_EQ(second->get("DeveloperCompany"), QVariant(""));
    // 10 is the value a newly placed control starts with; the entry picked above, index 6, stands
    // for 1000.
    EXPECT_EQ(second->get("MaxRecsPerPage"), QVariant(10));
}

TEST_F(VorlanPropsTest, EveryEditMarksThePageAndSoDoesTheListLeftWithAnotherEntry) {
    const std::pair<const char*, std::function<void(VorlanProps&)>> edits[] = {
        {"interval", [](VorlanProps& p) { p.txtInterval_Change("5"); }},
        {"tag", [](VorlanProps& p) { p.txtTag_Change("t"); }},
        {"company", [](VorlanProps& p) { p.txtDeveloperCompany_Change("c"); }},
        {"timer", [](VorlanProps& p) { p.chkDoTimer_Click(1); }},
        {"enabled", [](VorlanProps& p) { p.chkEnabled_Click(0); }},
        {"list click", [](VorlanProps& p) { p.cmbMaxRecsPerPage_Click(3); }},
        {"list left changed",
         [](VorlanProps& p) {
             // The index changes without a click, so the page can notice it only by comparing on
             // leaving: it loaded index 1 for the default 10 and is left at 5.
             p.cmbMaxRecsPerPage_GotFocus();
             p.cmbMaxRecsPerPageIndex = 5;
             p.cmbMaxRecsPerPage_LostFocus();
         }},
    };
    OleControlPtr control = place();
    for (const auto& [name, edit] : edits) {
        // A fresh page for each edit, because a mark left by the edit before would hide one that
        // fails to set it.
        VorlanProps page;
        select(page, {control});
        // Attached after the selection, so the count of exactly one covers the edit alone.
        QSignalSpy marked(&page, &PropertyPage::changedMarked);
        edit(page);
        EXPECT_TRUE(page.Changed()) << name;
        EXPECT_EQ(marked.count(), 1) << name;
    }
    VorlanProps page;
    select(page, {control});
    page.cmbMaxRecsPerPage_GotFocus();
    page.cmbMaxRecsPerPage_LostFocus();
    EXPECT_FALSE(page.Changed()) << "focus in and out of the list alone changes nothing";
}

TEST_F(VorlanPropsTest, ApplyWritesInTheControlsOrder) {
    auto recording = std::make_shared<RecordingControl>();
    VorlanProps page;
    select(page, {recording});
    page.ApplyChanges();
    // The comparison covers order and number: each of the six properties is written once, although
    // nothing was edited.
    EXPECT_EQ(recording->written, QStringList({"Interval", "DoTimer", "Enabled", "Tag",
                                               "MaxRecsPerPage", "DeveloperCompany"}));
}

} // namespace
