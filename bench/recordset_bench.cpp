// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Opens the 1,000,000-row benchmark table as a static record set and counts it, then does what
// the report form does with it on load (clone, cut into pages of 200 sharing the rows, read the
// first page), and reads every value once through a static and a forward-only set. Prints rows
// per second and peak memory (VmHWM) beside the size of the database file.
#include "BenchProcess.h"
#include "BenchTable.h"
#include "data/Connection.h"
#include "data/Recordset.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <vector>

using namespace CorvaneVorlan;

namespace {

constexpr int PageSize = 200;

void report(const char* step, int rows, const QElapsedTimer& timer) {
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%-44s %8.3f s %12.0f rows/s   peak %7.1f MiB\n", step, seconds, rows / seconds,
                double(BenchProcess::peakKiB()) / 1024);
}

// Reads every value of every record from the current one to the end.
qint64 readAll(Recordset& rs) {
    qint64 values = 0;
    for (; !rs.Eof(); rs.MoveNext())
        for (int f = 0; f < rs.fieldCount(); ++f)
            values += rs.value(f).isValid();
    return values;
}

} // namespace

int main() {
    QElapsedTimer timer;
    timer.start();
    const QString file = BenchTable::file();
    std::printf("benchmark table %s ready in %.1f s\n", qPrintable(file),
                double(timer.elapsed()) / 1000);
    const double fileMiB = double(QFileInfo(file).size()) / (1024 * 1024);
    BenchProcess::resetPeak();
    std::printf("file %.1f MiB, resident before opening %.1f MiB\n\n", fileMiB,
                double(BenchProcess::residentKiB()) / 1024);

    timer.restart();
    auto connection = Connection::open(BenchTable::connectionText());
    auto rs = Recordset::open(connection, "SELECT * FROM orders", adOpenStatic);
    const int count = rs->RecordCount();
    report("open static record set and count", count, timer);

    timer.restart();
    auto clone = rs->Clone();
    std::vector<std::shared_ptr<Recordset>> pages;
    for (int first = 0; first < count; first += PageSize)
        pages.push_back(clone->copyRecords(first, std::min(PageSize, count - first)));
    clone.reset();
    pages.front()->MoveFirst();
    readAll(*pages.front());
    report("clone, cut into pages of 200, read page 1", count, timer);
    const double formPeakMiB = double(BenchProcess::peakKiB()) / 1024;

    timer.restart();
    rs->MoveFirst();
    readAll(*rs);
    report("read every value (static)", count, timer);

    pages.clear();
    rs.reset();
    timer.restart();
    auto forward = connection->Execute("SELECT * FROM orders");
    readAll(*forward);
    report("read every value (forward-only)", count, timer);

    std::printf("\npeak memory over open and page split: %.1f MiB = %.2f x the file (target < 2)\n",
                formPeakMiB, formPeakMiB / fileMiB);
    return 0;
}
