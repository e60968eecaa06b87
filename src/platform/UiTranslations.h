// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// Installs the catalogue `name`_<language>.qm from `folder` (a resource path or a directory) for
// the first of the user's interface languages (QLocale().uiLanguages(): LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) that has one, and returns whether one was installed. The texts in the
// sources are English: a user who puts English (or C) before any translated language gets them
// as they are, and so does one whose languages have no catalogue. Needs a QCoreApplication.
bool installUiTranslations(const QString& name, const QString& folder);

} // namespace CorvaneVorlan
