// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QVariantList>

namespace CorvaneVorlan {

// The end user's report preferences, one record per report session shared by every form of
// the library. Stored as the setting "PwInf": the twelve fields in declaration order joined by
// "**_**" (numbers in plain decimal; an empty text field is stored as one space).
struct AdvancedSettingsRecord {
    QString ReportFontName;
    QString HeaderText;
    QString FooterText;
    int UseNotes = 0;      // 1: include the notes
    int NotesPosition = 0; // 0: on top of the first volume; 1: at the bottom of the last
    QString NotesText;
    QString LogoFile;
    QString SignatureFile;
    QString WebsiteAddress;
    QString EmailAddress;
    int TotalsScope = 0;  // 0: grand totals over all pages; 1: the current volume only
    int SaveSettings = 0; // 1: store the record when the report form closes

    // True once the user applied the settings in this form instance: the section writer writes
    // the header, summary, notes, signature and footer only then.
    bool AdvSettings = false;
    // The stored text last read from the settings store.
    QString SavedSettingsText;
    // The dialog's entries kept by the automatic reporter while it shows the host's values,
    // indexed by ReportAdvSetttings.
    QVariantList UserSettingsSnapshot;
};

} // namespace CorvaneVorlan
