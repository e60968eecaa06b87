// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ScopedEnv.h"

#include <QTemporaryDir>

namespace CorvaneVorlan {

// Points both registry hives at an empty temporary folder for the life of a test and puts
// the environment back afterwards.
class ScopedSettingsStore {
public:
    ScopedSettingsStore() = default;
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    ScopedEnv machine_{"XDG_CONFIG_DIRS", dir_.filePath("machine")};
    ScopedEnv user_{"XDG_CONFIG_HOME", dir_.filePath("user")};
};

} // namespace CorvaneVorlan
