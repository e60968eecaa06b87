// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// The record form in which the library appends to its text files (report volumes, the message
// log): a double quotation mark, the text, a double quotation mark, CR LF. Quotation marks inside
// the text are written as they are, not doubled, so a browser reading the file sees the markup
// unchanged. Files are UTF-8.
class QuotedRecord {
public:
    QuotedRecord() = delete;

    // What stands before and after a record's text.
    static constexpr char Start[] = "\"";
    static constexpr char End[] = "\"\r\n";

    // Appends `text` as one record to `path`, creating the file when missing; the file is opened
    // and closed within the call. False when the file cannot be opened or the record cannot be
    // written whole (nothing of it is then written), with `error` saying why.
    static bool append(const QString& path, const QString& text, QString& error);
};

} // namespace CorvaneVorlan
