// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// The state every control instance on one thread shares. There is one copy per thread that
// uses the library; everything runs on that thread, so there is no lock.
struct ControlThreadState {
    // Application folder, always ending in "/": the library's own folder until a run-mode
    // assignment of ApplicationPath replaces it. Reports and logs live below it.
    QString AppPath;
    // Company name for report form captions and log titles; follows DeveloperCompany on
    // ReadProperties only.
    QString DeveloperCompanyName;

    // This thread's copy, made at the first use on the thread (library start-up).
    static ControlThreadState& forThread();
    // The library file this code was loaded from, as an absolute path.
    static QString libraryFile();
    // The folder that holds the library file, with a trailing "/".
    static QString libraryFolder();
};

} // namespace CorvaneVorlan
