// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// The folder the demo works in, its application path: the sample database, the pictures, the
// readme and the settings are read there, and the control writes its reports and message log
// there. That is the program's own folder when the demo may write in it (the build tree, an
// installation of the user's own). An installed package's folder is read-only to its users:
// then each user works in `userFolder`, which is given a copy of the sample files the first
// time; what is already there (the user's own reports, an edited settings file) is kept. When
// that copy cannot be made the program's folder is used all the same: the demo runs, only what
// it writes fails, as it did before.
QString demoWorkFolder(const QString& programFolder, const QString& userFolder);

// The folder of the sample files: the program's own folder when they are beside it (the build
// tree), else `installedFolder` (relative to the program's folder, "../share/CvVorlanDemo" for
// an installation) when they are there; the program's folder when neither holds them (the
// demo then starts and says what it lacks).
QString demoSampleFolder(const QString& programFolder, const QString& installedFolder);

} // namespace CorvaneVorlan
