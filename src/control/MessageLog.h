// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace CorvaneVorlan {

// The host's running message log: "Reports/Log/CvMessages.htm" below the application folder,
// one quoted record per message, each record a complete HTML document, rolled over to a dated
// archive once it has grown past RollOverSize. Keeps no state: every call opens, appends to and
// closes the file.
class MessageLog {
public:
    MessageLog() = delete;

    // A log longer than this many bytes is archived by the next call before it writes.
    static constexpr qint64 RollOverSize = 1380000;

    // Appends `strMessage` (through its text form) to the log below `applicationPath` (which
    // ends in "/"), and, when `TextHandlingBox` is an object, adds it as a new line at the end of
    // that text control. The control is reached by member name only: Locked, Enabled, Visible,
    // SetFocus and SelText as a host's text box or rich-text box offers them, and Text and
    // SelStart to move the caret to the end (setting SelStart to the text's length leaves an
    // empty selection there). Every member access that fails is skipped; nothing reaches the
    // caller.
    static void LogMessage(const QString& applicationPath, const QVariant& strMessage,
                           const DispatchPtr& TextHandlingBox);

    // The file half of LogMessage, for callers that must know how it went (cvreport --log):
    // appends the entry for `message` to the log below `applicationPath`, rolling the log over
    // first when due. False when the entry could not be written whole (nothing of it is then
    // written), with `error` saying why.
    static bool writeEntry(const QString& applicationPath, const QString& message, QString& error);
    // The current log file below `applicationPath` (which ends in "/").
    static QString logFile(const QString& applicationPath);

    // "CvMessages_Of_M_D_Y.htm" for the log's last-modified date, numbers without leading zeros.
    static QString archiveName(const QDate& modified);

    // The record text for one message: a whole HTML document titled with the company name, with
    // the time in the general date-and-time form that report cells use (the short date with a
    // four-digit year, the time with seconds) and the message through TextToHtml.
    static QString entryText(const QString& companyName, const QDateTime& now,
                             const QString& message);
};

} // namespace CorvaneVorlan
