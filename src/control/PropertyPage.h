// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Variant.h"

#include <QList>
#include <QObject>
#include <QString>

namespace CorvaneVorlan {

// One page of a property sheet without its widgets, in the protocol a design host speaks with
// its pages: the host hands the page the selected controls and tells it (SelectionChanged), the
// page marks itself Changed when the user edits a field (the host then offers Apply), and the
// host asks it to write its fields (ApplyChanges), after which the page is unchanged again.
class PropertyPage : public QObject {
    Q_OBJECT
public:
    QString Caption;
    QList<DispatchPtr> SelectedControls;

    bool Changed() const { return changed_; }
    void setChanged(bool changed);

    virtual void SelectionChanged() = 0;
    virtual void ApplyChanges() = 0;
    // Why the fields cannot be applied as they are (the page's view shows it beside the field),
    // or empty. The sheet neither applies nor closes while a page refuses.
    virtual QString refusal() const { return {}; }

Q_SIGNALS:
    // A field a view shows has changed.
    void changed();
    // The page was marked changed, or unchanged.
    void changedMarked(bool Changed);

private:
    bool changed_ = false;
};

} // namespace CorvaneVorlan
