// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/OleControl.h"

#include <span>

namespace CorvaneVorlan {

// Serves the data objects hosts that reach the library only through its registration create by
// the class names scripts use for them: CreateObject("ADODB.Connection") and
// CreateObject("ADODB.Recordset"), each closed until the host calls its Open.
class DataClassFactory : public ClassFactory {
public:
    const char* progId;
    const char* classId;
    const char* description;

    DispatchPtr createInstance(HostSite* site) override;
    // Every class the data layer serves.
    static std::span<DataClassFactory* const> all();

private:
    DataClassFactory(const char* progId, const char* classId, const char* description,
                     DispatchPtr (*create)());
    DispatchPtr (*create_)();
};

} // namespace CorvaneVorlan
