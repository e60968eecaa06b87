// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// The table the benchmarks read: 1,000,000 rows of an orders table with the column types the
// reporter meets most (INTEGER, VARCHAR(50), DOUBLE, INTEGER, DATETIME, TEXT), in a SQLite file.
// Building it takes a few seconds, so the file is kept in the build folder and reused; it is
// written under a temporary name and renamed when complete, so an interrupted build is never
// taken for a finished one. Its contents are the same on every build.
class BenchTable {
public:
    BenchTable() = delete;

    static constexpr int RowCount = 1'000'000;
    static constexpr const char* TableName = "orders";

    // The database file with `rows` rows, built when missing.
    static QString file(int rows = RowCount);
    // "Provider=SQLite;Data Source=" and the file.
    static QString connectionText(int rows = RowCount);
};

} // namespace CorvaneVorlan
