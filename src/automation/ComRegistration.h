// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/OleControl.h"

#include <QString>
#include <optional>

namespace CorvaneVorlan {

// Class registrations in the registry store, laid out as COM lays them out below
// "Software\Classes": the ProgID key names the class id, and the class id's InprocServer32
// key names the library file. Registrations are written for the current user and looked up
// for the current user first, then machine-wide.
class ComRegistration {
public:
    struct Server {
        QString classId;
        QString libraryPath;
    };

    static bool registerServer(const QString& classId, const QString& progId,
                               const QString& description, const QString& libraryPath);
    static bool unregisterServer(const QString& classId, const QString& progId);
    static std::optional<Server> findServer(const QString& progId);
};

// Success and failure codes of the library's exported functions.
enum : int {
    S_OK_ = 0,
    S_FALSE_ = 1,
    CLASS_E_CLASSNOTAVAILABLE_ = int(0x80040111),
    SELFREG_E_CLASS_ = int(0x80040201),
};

// The exported entry points of a control library, resolved by name at run time.
using DllGetClassObjectFn = int (*)(const char* classId, ClassFactory** factory);
using DllRegistrationFn = int (*)();
using DllShowPropertySheetFn = int (*)(const DispatchPtr* controls, int count);

// Creates a control of the class registered under `progId`: finds its library through the
// registration, loads it, and asks its class factory for an instance sited in `site`; the host
// then calls initProperties or readProperties. Throws AutomationError 429 when the class is
// not registered or cannot be created.
OleControlPtr CreateControl(const QString& progId, HostSite& site);
// The script hosts' CreateObject: an object of the class registered under `progId`; a control
// comes free-standing, in run mode, with its properties initialised.
DispatchPtr CreateObject(const QString& progId);
// What a design host does when the developer opens the properties of selected controls: shows
// the property sheet of the library registered for `progId` (its pages, OK, Cancel, Apply) for
// `controls`, modally, and returns once it has been closed. Throws AutomationError 429 when the
// class is not registered or its library shows no property sheet.
void ShowPropertySheet(const QString& progId, const QList<DispatchPtr>& controls);

} // namespace CorvaneVorlan
