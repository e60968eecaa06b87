// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/CupsLibrary.h"

#include <QLibrary>

namespace CorvaneVorlan {

namespace {

template <typename Function> bool resolve(QLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

} // namespace

const CupsLibrary* CupsLibrary::instance() {
    // Loaded once and kept for the life of the process, as a linked library would be.
    static const CupsLibrary* const loaded = []() -> const CupsLibrary* {
        static QLibrary library(QStringLiteral("cups"), 2);
        static CupsLibrary cups;
        const bool complete = library.load() && resolve(library, "cupsSetServer", cups.setServer) &&
                              resolve(library, "cupsGetNamedDest", cups.getNamedDest) &&
                              resolve(library, "cupsPrintFile2", cups.printFile2) &&
                              resolve(library, "cupsFreeDests", cups.freeDests);
        return complete ? &cups : nullptr;
    }();
    return loaded;
}

} // namespace CorvaneVorlan
