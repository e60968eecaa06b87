// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/AdoTypes.h"

#include <QString>
#include <QtGlobal>

namespace CorvaneVorlan {

// One automatic report through the control's AutoCvReporter, as a scheduled job makes it:
// a record set of `sql` on `connectionText` (static unless a cursor type is given), 200 records
// per page, all fields, none of the user's settings, written into `folder`/Reports.
class BenchReport {
public:
    BenchReport() = delete;

    struct Run {
        double seconds = 0; // opening the set and writing every volume
        qint64 bytes = 0;   // of all the files written
        qint64 peakKiB = 0; // peak resident memory during the run
    };

    static Run run(const QString& connectionText, const QString& sql, const QString& folder,
                   int cursorType = adOpenStatic);
    // The bytes of all files under `folder`.
    static qint64 folderBytes(const QString& folder);
};

} // namespace CorvaneVorlan
