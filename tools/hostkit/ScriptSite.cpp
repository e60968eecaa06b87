// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/ScriptSite.h"

namespace CorvaneVorlan {

// Answers the control's ambient queries from values fixed at construction, and forwards its change
// notices to an optional callback.
ScriptSite::ScriptSite(QString displayName, bool designMode, QWidget* container)
    : displayName_(std::move(displayName)), designMode_(designMode), container_(container) {}

void ScriptSite::propertyChanged(const QString& propertyName) {
    if (onPropertyChanged)
        onPropertyChanged(propertyName);
}

// An unknown name gives a default-constructed DispatchPtr.
DispatchPtr ScriptSite::controlByName(const QString& name) const {
    return controls_.value(name.toLower());
}

// Adding a name again, even in different case, replaces the earlier control.
void ScriptSite::addControl(const QString& name, DispatchPtr control) {
    controls_.insert(name.toLower(), std::move(control));
}

} // namespace CorvaneVorlan
