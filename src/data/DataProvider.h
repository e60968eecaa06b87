// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <memory>

namespace cv {

class Cursor;

// One open data source behind a Connection. SQLite is the embedded default; server databases
// come in through further providers of this interface.
class DataProvider {
public:
    virtual ~DataProvider() = default;

    // Runs one command; a command that gives no rows gives a cursor of no columns. Throws
    // AutomationError with the provider's message when the command fails.
    virtual std::unique_ptr<Cursor> execute(const QString& command) = 0;
};

} // namespace cv
