// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/QuotedRecord.h"

#include "shared/QuotedRecordFile.h"

namespace CorvaneVorlan {

bool QuotedRecord::append(const QString& path, const QString& text, QString& error) {
    QuotedRecordFile file;
    if (file.open(path) && file.append(text))
        return true;
    error = file.errorString();
    return false;
}

} // namespace CorvaneVorlan
