// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QTemporaryDir>

namespace CorvaneVorlan {

// A SQLite database file in a temporary folder, written with SQLite's own API so that tests of
// the data layer do not set up their data through the code they test.
class TestDatabase {
public:
    // Creates the file and runs `script` (any number of statements) on it.
    explicit TestDatabase(const char* script = "");

    // Runs more statements on the file.
    void run(const char* script) const;
    const QString& path() const { return path_; }
    // "Provider=SQLite;Data Source=<path>".
    QString connectionText() const;

private:
    QTemporaryDir dir_;
    QString path_;
};

} // namespace CorvaneVorlan
