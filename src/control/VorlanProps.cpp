// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/VorlanProps.h"

#include "automation/Dispatch.h"
#include "control/VorlanAbout.h"
#include "shared/NumberText.h"

#include <cmath>
#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// Every step of loading and applying goes on when one fails: a control that lacks a member or
// refuses a value leaves that one field alone.
void attempt(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The interval box as the control takes it: the number at the start of the text, the same on
// every system ("12abc" is 12, "abc" is 0).
double intervalOf(const QString& text) {
    return NumberText::read(text);
}

} // namespace

const QStringList VorlanProps::SelectAllOnFocus = {u"txtInterval"_s, u"txtTag"_s,
                                                   u"txtDeveloperCompany"_s};

const QList<VorlanProps::MaxRecsEntry>& VorlanProps::MaxRecsEntries() {
    static const QList<MaxRecsEntry> entries{
        {u"5 - Cv_FiveRecs"_s, 5},       {u"10 - Cv_TenRecs"_s, 10},
        {u"20 - Cv_TwentyRecs"_s, 20},   {u"100 - Cv_HundredRecs"_s, 100},
        {u"200 - Cv_TwoHunRecs"_s, 200}, {u"500 - Cv_FiveHunRecs"_s, 500},
        {u"1000 - Cv_ThouRecs"_s, 1000},
    };
    return entries;
}

VorlanProps::VorlanProps() {
    Caption = QStringLiteral("CvVorlanProps");
    lblCompany = VorlanAbout::tr(VorlanAbout::MakerNotice.toUtf8().constData());
    for (const MaxRecsEntry& entry : MaxRecsEntries())
        cmbMaxRecsPerPage << entry.text;
}

// A value outside the enumeration shows as 10.
int VorlanProps::indexOfMaxRecs(int value) {
    switch (value) {
    case 1000:
        return 6;
    case 500:
        return 5;
    case 200:
        return 4;
    case 100:
        return 3;
    case 20:
        return 2;
    case 5:
        return 0;
    default:
        return 1;
    }
}

void VorlanProps::SelectionChanged() {
    if (SelectedControls.isEmpty() || !SelectedControls.first())
        return;
    Dispatch& control = *SelectedControls.first();
    attempt([&] { txtInterval = QString::number(control.get(u"Interval"_s).toInt()); });
    attempt([&] { chkDoTimer = control.get(u"DoTimer"_s).toBool() ? 1 : 0; });
    attempt([&] { chkEnabled = control.get(u"Enabled"_s).toBool() ? 1 : 0; });
    attempt([&] { txtTag = Variant::text(control.get(u"Tag"_s)); });
    attempt([&] { txtDeveloperCompany = Variant::text(control.get(u"DeveloperCompany"_s)); });
    attempt(
        [&] { cmbMaxRecsPerPageIndex = indexOfMaxRecs(control.get(u"MaxRecsPerPage"_s).toInt()); });
    Q_EMIT changed();
}

// In the order the control expects them; it rounds the interval and refuses a negative one,
// and trims and upper-cases the company name.
void VorlanProps::ApplyChanges() {
    if (SelectedControls.isEmpty() || !SelectedControls.first())
        return;
    Dispatch& control = *SelectedControls.first();
    attempt([&] { control.put(u"Interval"_s, intervalOf(txtInterval)); });
    attempt([&] { control.put(u"DoTimer"_s, chkDoTimer == 1); });
    attempt([&] { control.put(u"Enabled"_s, chkEnabled == 1); });
    attempt([&] { control.put(u"Tag"_s, txtTag); });
    attempt([&] {
        if (cmbMaxRecsPerPageIndex >= 0 && cmbMaxRecsPerPageIndex < MaxRecsEntries().size())
            control.put(u"MaxRecsPerPage"_s, MaxRecsEntries().at(cmbMaxRecsPerPageIndex).value);
    });
    attempt([&] { control.put(u"DeveloperCompany"_s, txtDeveloperCompany); });
    setChanged(false);
}

void VorlanProps::edited() {
    setChanged(true);
    Q_EMIT changed();
}

void VorlanProps::txtInterval_Change(const QString& text) {
    txtInterval = text;
    edited();
}

void VorlanProps::txtTag_Change(const QString& text) {
    txtTag = text;
    edited();
}

void VorlanProps::txtDeveloperCompany_Change(const QString& text) {
    txtDeveloperCompany = text;
    edited();
}

void VorlanProps::chkDoTimer_Click(int value) {
    chkDoTimer = value;
    edited();
}

void VorlanProps::chkEnabled_Click(int value) {
    chkEnabled = value;
    edited();
}

void VorlanProps::cmbMaxRecsPerPage_Click(int index) {
    cmbMaxRecsPerPageIndex = index;
    edited();
}

void VorlanProps::cmbMaxRecsPerPage_GotFocus() {
    focusIndex_ = qint16(cmbMaxRecsPerPageIndex);
}

void VorlanProps::cmbMaxRecsPerPage_LostFocus() {
    if (cmbMaxRecsPerPageIndex != focusIndex_)
        setChanged(true);
}

// Rounded the way the control rounds it (half to even), so -0.4 may leave the box.
QString VorlanProps::refusal() const {
    return txtInterval_Validate() ? tr("The interval cannot be negative.") : QString();
}

bool VorlanProps::txtInterval_Validate() const {
    return std::nearbyint(intervalOf(txtInterval)) < 0;
}

} // namespace CorvaneVorlan
