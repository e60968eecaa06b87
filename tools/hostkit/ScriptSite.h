// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/OleControl.h"

#include <QMap>
#include <functional>

namespace CorvaneVorlan {

// A host site whose ambient properties are set by the host program: the display name, design
// or run mode, the form's controls by name and the widget the control sits in.
class ScriptSite : public HostSite {
public:
    ScriptSite(QString displayName, bool designMode, QWidget* container = nullptr);

    bool ambientUserMode() const override { return !designMode_; }
    QString ambientDisplayName() const override { return displayName_; }
    void propertyChanged(const QString& propertyName) override;
    DispatchPtr controlByName(const QString& name) const override;
    QWidget* containerWidget() const override { return container_; }

    void addControl(const QString& name, DispatchPtr control);
    // Called for every property-changed notification (a designer marks its form modified).
    std::function<void(const QString&)> onPropertyChanged;

private:
    QString displayName_;
    bool designMode_;
    QWidget* container_;
    QMap<QString, DispatchPtr> controls_; // keys in lower case: names compare case-insensitively
};

} // namespace CorvaneVorlan
