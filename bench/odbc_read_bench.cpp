// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The read alone: every row of a query through OdbcProvider (or PostgresProvider, for a
// "Provider=PostgreSQL" text) into a ValueTable, as a report's first phase reads them, timed
// (wall and processor time) with the peak memory. The run to profile the driver's share with
// `perf record -g`.
//   odbc_read_bench CONNECTION-TEXT [SQL] [--native] [--runs N]
// --native reads numbers, dates and times in the driver's C types instead of as text.
#include "BenchProcess.h"
#include "data/ConnectionText.h"
#include "data/Cursor.h"
#include "data/OdbcProvider.h"
#include "data/PostgresProvider.h"
#include "data/ValueTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

using namespace CorvaneVorlan;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool native = arguments.removeAll("--native") > 0;
    int runs = 1;
    if (const qsizetype at = arguments.indexOf("--runs"); at >= 0) {
        runs = arguments.value(at + 1).toInt();
        arguments.remove(at, 2);
    }
    if (arguments.isEmpty()) {
        std::fprintf(stderr,
                     "usage: odbc_read_bench CONNECTION-TEXT [SQL] [--native] [--runs N]\n");
        return 2;
    }
    const QString sql = arguments.value(1, QStringLiteral("SELECT * FROM orders"));
    for (int run = 0; run < runs; ++run) {
        const ConnectionText text(arguments[0]);
        std::shared_ptr<DataProvider> provider;
        if (text.value(QStringLiteral("Provider")).compare(u"PostgreSQL", Qt::CaseInsensitive) ==
            0) {
            provider = PostgresProvider::open(text);
        } else {
            const auto odbc = OdbcProvider::open(text);
            odbc->setValuesAsText(!native);
            provider = odbc;
        }
        QElapsedTimer wall;
        wall.start();
        const std::clock_t cpu = std::clock();
        const auto cursor = provider->execute(sql);
        ValueTable table(cursor->columnCount());
        while (cursor->fetch(table)) {
        }
        std::printf("%s: %lld rows in %.3f s (%.3f s processor), peak %.0f MiB\n",
                    native ? "native" : "text", (long long)table.rowCount(),
                    double(wall.nsecsElapsed()) / 1e9, double(std::clock() - cpu) / CLOCKS_PER_SEC,
                    double(BenchProcess::peakKiB()) / 1024);
    }
    return 0;
}
