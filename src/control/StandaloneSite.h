// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/OleControl.h"

#include <QString>

namespace CorvaneVorlan {

// A site with no host form: fixed ambient values, no container, no controls by name, nobody
// told of property changes. A control created without a host (CreateObject) stands in one; a
// terminated control keeps one with the ambient values its host's site had, because the host
// may destroy its site once it has released the control while others still hold it.
class StandaloneSite : public HostSite {
public:
    StandaloneSite(QString displayName, bool userMode)
        : displayName_(std::move(displayName)), userMode_(userMode) {}

    bool ambientUserMode() const override { return userMode_; }
    QString ambientDisplayName() const override { return displayName_; }
    void propertyChanged(const QString&) override {}
    DispatchPtr controlByName(const QString&) const override { return nullptr; }
    QWidget* containerWidget() const override { return nullptr; }

private:
    QString displayName_;
    bool userMode_;
};

} // namespace CorvaneVorlan
