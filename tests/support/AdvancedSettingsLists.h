// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/CvVorlanTypeLib.h"
#include "reporter/VorlanAdvancedSet.h"

#include <QVariantList>

namespace CorvaneVorlan {

// The ten settings hosts reach by number, in ReportAdvSetttings order, compared as one list:
// header, footer, include notes, notes on top, notes, logo, signature, website, e-mail address,
// totals over all pages. Texts are texts; the check box and the options are flags.

inline QVariantList tenSettings(const VorlanAdvancedSet& form,
                                QVariant (VorlanAdvancedSet::*setting)(int) const) {
    QVariantList values;
    for (int i = 0; i < CvVorlanTypeLib::ReportAdvSettingCount; ++i)
        values << (form.*setting)(i);
    return values;
}

// The session's settings record, as AdvancedSettings gives it to hosts.
inline QVariantList recordedSettings(const VorlanAdvancedSet& form) {
    return tenSettings(form, &VorlanAdvancedSet::AdvancedSettings);
}

// The form's entries, which Apply takes into the record.
inline QVariantList settingEntries(const VorlanAdvancedSet& form) {
    return tenSettings(form, &VorlanAdvancedSet::settingEntry);
}

} // namespace CorvaneVorlan
