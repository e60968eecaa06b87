// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "reportengine/AdvancedSettingsRecord.h"
#include "reporter/CheckedList.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace CorvaneVorlan {

struct ReportFormContext;

// The advanced report settings form without its widgets: the state of its controls and its
// handlers over the session's AdvancedSettingsRecord. A view shows these members, listens to
// `changed` and forwards its events; Apply and Cancel hide the form, they never unload it. One
// form per thread (ReportThreadState), created on first use (which loads the stored settings) and
// discarded when a control ends.
class VorlanAdvancedSet : public QObject {
    Q_OBJECT
public:
    static constexpr int F3Key = 114;
    // Text boxes whose whole text the view selects when they get the focus.
    static const QStringList SelectAllOnFocus;

    // Loading: the font box, the stored setting "PwInf", the controls.
    explicit VorlanAdvancedSet(ReportFormContext& shared);
    ~VorlanAdvancedSet() override;

    // The system's font families in the order the system reports them, each once by its own
    // name (without the foundry some are listed with), at most 513; empty
    // when the process has no GUI application object (no font database to ask).
    static QStringList FontNames();
    // The control method: one setting of the record by its ReportAdvSetttings number (0 header
    // to 9 all pages); an empty variant for any other. The caller loads the form first.
    QVariant AdvancedSettings(int Setting) const;
    // The form's entry for a setting, as AdvancedSettings gives the record's; and the entry
    // set from a host's value (a text, or a flag). Throws AutomationError when the value does
    // not convert; any other number is ignored.
    QVariant settingEntry(int Setting) const;
    void setSettingEntry(int Setting, const QVariant& value);

    bool AdvSettings() const;
    void RevertToRealAdvSettings(bool fromDeveloperChanges);
    void cmdApply_Click();
    // Apply without hiding the form: an automatic report applies the host's entries so.
    void applySettings();
    void CancelButton_Click();
    void SaveUserSettings();
    void cmdLogo_Click(int Index);
    void txtLink_KeyDown(int Index, int KeyCode, int Shift);
    void cboFontName_LostFocus();

    // Shows the form modally through the platform's form presenter; returns when it is hidden.
    void ShowModal();

    // The text of the font box: its chosen entry, or empty when none is chosen.
    QString cboFontNameText() const;

    QStringList cboFontName;
    int cboFontNameIndex = -1;
    QString lblFontNameFont; // the font the "Font" label is drawn in
    std::array<QString, 2> txtHeaderFooter;
    int chkNotes = 0;
    int OptNotesPosition = 0; // the selected option: 0 on top, 1 at the bottom
    QString txtNotes;
    std::array<QString, 2> lblLogo; // 0 logo, 1 signature
    std::array<QString, 2> txtLink; // 0 website, 1 e-mail
    int OptPages = 0;               // the selected option: 0 all pages, 1 current page
    int chkSave = 0;
    CheckedList lstFields; // the numeric fields; ticked ones are summed
    bool Visible = false;

Q_SIGNALS:
    // Any member a view shows has changed.
    void changed();

private:
    void loadFontBox();
    void loadStoredSettings();
    void selectFont(const QString& name);
    void hide();
    AdvancedSettingsRecord& record() const;

    ReportFormContext& shared_;
};

} // namespace CorvaneVorlan
