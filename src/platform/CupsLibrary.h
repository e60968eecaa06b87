// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cups/cups.h>

namespace CorvaneVorlan {

// The print system's client library, loaded when the first document is printed rather than
// linked: libcups brings some thirty libraries with it (TLS, Kerberos, Avahi), whose loading
// cost every program with the control several milliseconds at start-up, and most of them never
// print. Only the calls printing makes are looked up.
struct CupsLibrary {
    decltype(&cupsSetServer) setServer = nullptr;
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsPrintFile2) printFile2 = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;

    // The library of this process, loaded on the first call; null when it is missing (nothing
    // can be printed then).
    static const CupsLibrary* instance();
};

} // namespace CorvaneVorlan
