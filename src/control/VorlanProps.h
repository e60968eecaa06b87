// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "control/PropertyPage.h"

#include <QStringList>

namespace CorvaneVorlan {

// The control's own property page without its widgets: six design properties of the first
// selected control (MaxRecsPerPage, DeveloperCompany, Enabled, DoTimer, Interval, Tag), read
// and written through the control's dispatch interface by member name. Only the first selected
// control is read and written, also when several are selected.
class VorlanProps : public PropertyPage {
    Q_OBJECT
public:
    struct MaxRecsEntry {
        QString text; // the value and the enumeration member, "5 - Cv_FiveRecs"
        int value;
    };
    static const QList<MaxRecsEntry>& MaxRecsEntries();
    // Text boxes whose whole text the view selects when they get the focus.
    static const QStringList SelectAllOnFocus;

    // Initialize: the page with its list filled.
    VorlanProps();

    void SelectionChanged() override;
    void ApplyChanges() override;

    void txtInterval_Change(const QString& text);
    void txtTag_Change(const QString& text);
    void txtDeveloperCompany_Change(const QString& text);
    void chkDoTimer_Click(int value);
    void chkEnabled_Click(int value);
    void cmbMaxRecsPerPage_Click(int index);
    void cmbMaxRecsPerPage_GotFocus();
    void cmbMaxRecsPerPage_LostFocus();
    // True (Cancel) when the focus must stay in the box: its text reads as a negative number.
    bool txtInterval_Validate() const;
    QString refusal() const override;

    QStringList cmbMaxRecsPerPage; // the entries' texts
    int cmbMaxRecsPerPageIndex = -1;
    QString txtDeveloperCompany;
    int chkEnabled = 0;
    int chkDoTimer = 0;
    QString txtInterval;
    QString txtTag;
    QString lblCompany;

private:
    static int indexOfMaxRecs(int value);
    void edited();

    qint16 focusIndex_ = -1; // the list's index when it got the focus
};

} // namespace CorvaneVorlan
