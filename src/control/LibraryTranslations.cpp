// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/LibraryTranslations.h"

#include "platform/UiTranslations.h"

#include <QCoreApplication>

#include <mutex>

// The catalogues are a resource of the static archive (the rcc output of src/CMakeLists.txt);
// naming its initializer keeps it in every program and library that links this file.
static void initLibraryTranslationResource() {
    Q_INIT_RESOURCE(cvcore_translations);
}

namespace CorvaneVorlan {

void installLibraryTranslations() {
    static std::mutex mutex;
    static bool done = false;
    const std::lock_guard lock(mutex);
    if (done || !QCoreApplication::instance())
        return;
    done = true;
    initLibraryTranslationResource();
    installUiTranslations(QStringLiteral("corvanevorlan"),
                          QStringLiteral(":/CorvaneVorlan/translations"));
}

// Runs when the application object is made, or at once when the library is loaded later.
Q_COREAPP_STARTUP_FUNCTION(installLibraryTranslations)

} // namespace CorvaneVorlan
