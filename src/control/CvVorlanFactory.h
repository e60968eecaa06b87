// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/OleControl.h"

namespace CorvaneVorlan {

// Creates CvVorlan controls for hosts; counts the live ones for DllCanUnloadNow. The static
// functions are what the library's exported entry points do (LibraryEntryPoints.cpp).
class CvVorlanFactory : public ClassFactory {
public:
    DispatchPtr createInstance(HostSite* site) override;
    static int liveObjects();
    static CvVorlanFactory& instance();

    // DllGetClassObject: the factory of the control or of a data class by class id.
    static int getClassObject(const char* classId, ClassFactory** factory);
    // DllRegisterServer / DllUnregisterServer: the classes of the library file this code is in,
    // registered for the current user.
    static int registerServer();
    static int unregisterServer();
};

} // namespace CorvaneVorlan
