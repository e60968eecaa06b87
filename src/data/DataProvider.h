// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QVariantList>
#include <memory>

namespace CorvaneVorlan {

class Cursor;

// One open data source behind a Connection. SQLite is the embedded default; server databases
// come in through further providers of this interface.
class DataProvider {
public:
    virtual ~DataProvider() = default;

    // Runs one command, with `values` bound to its placeholders ("?", and the named forms the
    // data source has) in order: Null for an invalid or null QVariant, numbers and booleans as
    // such, dates and times as the source takes them, anything else as text. A command that
    // gives no rows gives a cursor of no columns. Throws AutomationError with the provider's
    // message when the command fails, and adErrCommand when the values do not match the
    // placeholders in number.
    virtual std::unique_ptr<Cursor> execute(const QString& command,
                                            const QVariantList& values = {}) = 0;
};

} // namespace CorvaneVorlan
