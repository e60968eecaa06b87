// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Reports from a server database through ODBC: starts a private PostgreSQL server (as the tests
// do, tests/support/pgserver.sh) with the 1,000,000-row benchmark table, then
// 1. reads every value of 10,000,000 rows through a forward-only record set, printing the peak
//    memory as the rows go by: it must stay flat (the rows stream through psqlODBC's fetch cache,
//    nothing accumulates);
// 2. generates a report of all of the table through AutoCvReporter over ODBC, paired in the
//    same run with `psql -H -c "SELECT * FROM orders"` writing the same rows as one HTML table:
//    both wall times, their ratio, output sizes and our peak memory.
// 3. the same report of a forward-only set, then the reporter's copy of forward-only sets of
//    1,000,000 and 10,000,000 rows and one reading of the copies: time per row and peak memory.
// --quick: 100,000 rows for the reports and 1,000,000 for the scan and the copy. --report-only:
// the report and the client alone, five pairs alternating, the median of their ratios.
// --libpq (PostgreSQL): every part through the PostgreSQL provider ("Provider=PostgreSQL")
// instead of psqlODBC. --forward-only: the paired reports are of a forward-only set, whose rows
// are read while the report is written where the provider counts them in the same read.
// --server mariadb: the same on a private MariaDB server (tests/support/mariadbserver.sh), beside
// `mariadb --html -e`, without the forward-only parts: MariaDB's driver (before Connector/ODBC
// 3.1.17) reads every result whole, so a forward-only scan's memory grows with its rows.
#include "BenchProcess.h"
#include "BenchReport.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "reporter/ReporterEntryPoints.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace CorvaneVorlan;

namespace {

// What differs between the servers: how one is started and filled, the driver, and the server's
// own client writing HTML.
struct ServerKind {
    const char* name;
    const char* script;    // tests/support/...server.sh
    const char* ordersSql; // the benchmark table
    const char* driver;    // as odbcinst.ini names it
    const char* client;
    const char* passwordVariable; // of the client's environment
    bool streams;                 // forward-only record sets stream through the driver
    QStringList (*clientArguments)(const QString& port, const QString& sql);
};

const ServerKind PostgreSql{"PostgreSQL",
                            CV_PGSERVER_SCRIPT,
                            CV_BENCH_ORDERS_SQL,
                            "PostgreSQL Unicode",
                            "psql",
                            "PGPASSWORD",
                            true,
                            [](const QString& port, const QString& sql) {
                                return QStringList{"-X", "-q", "-h",     "127.0.0.1", "-p",
                                                   port, "-U", "cvtest", "-d",        "cvtest",
                                                   "-H", "-c", sql};
                            }};

const ServerKind MariaDb{"MariaDB",
                         CV_MARIADB_SCRIPT,
                         CV_BENCH_MARIADB_ORDERS_SQL,
                         "MariaDB Unicode",
                         "mariadb",
                         "MYSQL_PWD",
                         false,
                         [](const QString& port, const QString& sql) {
                             return QStringList{"--no-defaults",
                                                "--default-character-set=utf8mb4",
                                                "--protocol=tcp",
                                                "-h",
                                                "127.0.0.1",
                                                "-P",
                                                port,
                                                "-u",
                                                "cvtest",
                                                "cvtest",
                                                "--html",
                                                "-e",
                                                sql};
                         }};

// The private server, stopped (and its cluster deleted) when this goes, also on an exception.
class BenchServer {
public:
    explicit BenchServer(const ServerKind& kind) : kind_(kind) {
        if (!script("start", {kind.ordersSql}))
            throw std::runtime_error(std::string("the ") + kind.name + " server did not start");
        QFile env(state_.filePath("server.env"));
        env.open(QIODevice::ReadOnly);
        for (const QString& line : QString::fromUtf8(env.readAll()).split(u'\n')) {
            const QString key = line.section(u'=', 0, 0);
            QString value = line.section(u'=', 1);
            if (value.startsWith(u'\''))
                value = value.mid(1, value.size() - 2);
            values_.insert(key, value);
        }
        qputenv("ODBCSYSINI", state_.path().toUtf8());
        qputenv("ODBCINI", state_.filePath("odbc.ini").toUtf8());
    }
    ~BenchServer() { script("stop", {}); }

    const ServerKind& kind() const { return kind_; }
    // Through the PostgreSQL provider instead of ODBC.
    void useLibpq() { libpq_ = true; }
    const char* reader() const { return libpq_ ? "libpq" : "ODBC"; }
    QString connectionText() const {
        return QStringLiteral("%1;Server=127.0.0.1;Port=%2;Database=cvtest;Uid=cvtest;Pwd={%3}")
            .arg(libpq_ ? QStringLiteral("Provider=PostgreSQL")
                        : QStringLiteral("Driver={%1}").arg(kind_.driver),
                 values_.value("CV_DB_PORT"),
                 QString(values_.value("CV_DB_PASSWORD")).replace("}", "}}"));
    }
    // The server's own client writing the rows of `sql` as HTML into `file`.
    void startClient(QProcess& client, const QString& sql, const QString& file) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kind_.passwordVariable, values_.value("CV_DB_PASSWORD"));
        client.setProcessEnvironment(env);
        client.setStandardOutputFile(file);
        client.start(kind_.client, kind_.clientArguments(values_.value("CV_DB_PORT"), sql));
    }

private:
    bool script(const char* command, const QStringList& more) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start("bash", QStringList{kind_.script, command, state_.path()} + more);
        return process.waitForFinished(-1) && process.exitCode() == 0;
    }

    const ServerKind& kind_;
    bool libpq_ = false;
    QTemporaryDir state_;
    QHash<QString, QString> values_;
};

BenchReport::Run clientHtml(const BenchServer& server, const QString& sql, const QString& folder) {
    const QString out = folder + "/client.html";
    QProcess client;
    QElapsedTimer clock;
    clock.start();
    server.startClient(client, sql, out);
    client.waitForFinished(-1);
    return {clock.nsecsElapsed() / 1e9, QFileInfo(out).size(), 0};
}

// Paired and alternating, `pairs` times: the median of the pair-by-pair ratios.
void compareReports(const BenchServer& server, int rows, int pairs, int cursorType) {
    const QString sql = QStringLiteral("SELECT * FROM orders WHERE Id <= %1 ORDER BY Id").arg(rows);
    std::vector<double> ours, theirs, ratios;
    BenchReport::Run report, client;
    qint64 peakKiB = 0;
    for (int i = 0; i < pairs; ++i) {
        QTemporaryDir mine, other;
        if (i % 2 == 0) {
            client = clientHtml(server, sql, other.path());
            report = BenchReport::run(server.connectionText(), sql, mine.path(), cursorType);
        } else {
            report = BenchReport::run(server.connectionText(), sql, mine.path(), cursorType);
            client = clientHtml(server, sql, other.path());
        }
        ours.push_back(report.seconds);
        theirs.push_back(client.seconds);
        ratios.push_back(report.seconds / client.seconds);
        peakKiB = qMax(peakKiB, report.peakKiB);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("%9d rows, %d pairs: report over %s %.2f s (%lld bytes), %s HTML %.2f s "
                "(%lld bytes), ratio %.2f (median of pairs)\n",
                rows, pairs, server.reader(), median(ours), report.bytes, server.kind().client,
                median(theirs), client.bytes, median(ratios));
    std::printf("%9s        peak memory %.1f MiB\n", "", peakKiB / 1024.0);
}

// The rows of the table, repeated beyond its million.
QString repeatedOrders(int rows) {
    const int table = 1'000'000;
    return rows <= table ? QStringLiteral("SELECT * FROM orders WHERE Id <= %1").arg(rows)
                         : QStringLiteral("SELECT o.* FROM generate_series(1, %1) AS g, "
                                          "orders AS o")
                               .arg(rows / table);
}

// What a report of a forward-only set of `rows` rows costs before its volumes: the reporter's
// copy, which lets pending events run once per record as an automatic report's does and keeps
// the rows it has filled in a temporary file, then one reading of every value in order, giving
// back what it has passed as the report's volumes do. Time per row and peak memory of each: both
// stay as they are at a million rows. (The volumes of a report of ten million rows cannot be
// written here: with more than 100 pages a page takes 200 records, and every volume links every
// volume, so they would be about 108 GB.)
void copyForwardOnly(const BenchServer& server, int rows) {
    auto source = Recordset::open(Connection::open(server.connectionText()), repeatedOrders(rows),
                                  adOpenForwardOnly);
    BenchProcess::resetPeak();
    QElapsedTimer clock;
    clock.start();
    const auto copy =
        ReporterEntryPoints::staticCopy(*source, [] { QCoreApplication::processEvents(); });
    const double copied = clock.nsecsElapsed() / 1e9;
    const qint64 copyKiB = BenchProcess::peakKiB();
    BenchProcess::resetPeak();
    clock.restart();
    qint64 texts = 0;
    int record = 0;
    for (copy->MoveFirst(); !copy->Eof(); copy->MoveNext(), ++record) {
        for (int f = 0; f < copy->fieldCount(); ++f)
            texts += copy->cell(f).utf8.size();
        if (record % 200 == 0)
            copy->releaseRecordsBefore(record);
    }
    const double read = clock.nsecsElapsed() / 1e9;
    // The texts read are counted, and shown, so that reading them is the work measured.
    std::printf("%9d rows forward-only: copied in %.1f s (%.2f us per row, peak memory %.1f "
                "MiB), read again in %.1f s (%.2f us per row, %.1f MiB of text, peak memory "
                "%.1f MiB)\n",
                rows, copied, copied / rows * 1e6, copyKiB / 1024.0, read, read / rows * 1e6,
                texts / 1048576.0, BenchProcess::peakKiB() / 1024.0);
}

// A report of a forward-only set of `rows` rows, beside the report of the same rows static.
void forwardOnlyReport(const BenchServer& server, int rows) {
    const QString sql = repeatedOrders(rows);
    QTemporaryDir ours;
    const BenchReport::Run forward =
        BenchReport::run(server.connectionText(), sql, ours.path(), adOpenForwardOnly);
    std::printf("%9d rows forward-only: report over %s %.2f s (%.2f us per row), peak memory "
                "%.1f MiB\n",
                rows, server.reader(), forward.seconds, forward.seconds / rows * 1e6,
                forward.peakKiB / 1024.0);
}

void scanForwardOnly(const BenchServer& server, qint64 rows) {
    const auto connection = Connection::open(server.connectionText());
    BenchProcess::resetPeak();
    const qint64 startKiB = BenchProcess::residentKiB();
    QElapsedTimer clock;
    clock.start();
    auto rs = connection->Execute(
        QStringLiteral("SELECT i, 'row ' || i AS label, i * 0.5::float8 AS half, "
                       "timestamp '2020-01-01' + i * interval '1 second' AS at "
                       "FROM generate_series(1, %1) AS i")
            .arg(rows));
    qint64 read = 0;
    qint64 values = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        for (int f = 0; f < rs->fieldCount(); ++f)
            values += rs->value(f).isValid();
        if (++read % (rows / 10) == 0)
            std::printf("  forward-only scan: %10lld rows, %6.1f s, peak memory %.1f MiB "
                        "(%.1f MiB at the start)\n",
                        read, clock.nsecsElapsed() / 1e9, BenchProcess::peakKiB() / 1024.0,
                        startKiB / 1024.0);
    }
    std::printf("  %lld rows, %lld values, %.0f rows/s\n", read, values,
                read / (clock.nsecsElapsed() / 1e9));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool quick = arguments.contains("--quick");
    // --report-only: the paired reports alone, without the forward-only parts.
    const bool reportOnly = arguments.contains("--report-only");
    const qsizetype serverAt = arguments.indexOf("--server");
    const QString serverName = serverAt > 0 ? arguments.value(serverAt + 1) : "postgresql";
    const bool libpq = arguments.contains("--libpq");
    const int cursorType =
        arguments.contains("--forward-only") ? int(adOpenForwardOnly) : int(adOpenStatic);
    if ((serverName != "postgresql" && serverName != "mariadb") ||
        (libpq && serverName != "postgresql")) {
        std::fprintf(stderr, "usage: odbc_bench [--quick] [--report-only] [--forward-only] "
                             "[--libpq | --server postgresql|mariadb]\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    BenchServer server(serverName == "mariadb" ? MariaDb : PostgreSql);
    if (libpq)
        server.useLibpq();
    std::printf("%s server with the 1,000,000-row table ready in %.1f s\n", server.kind().name,
                clock.elapsed() / 1000.0);
    // The scan first, so that the memory the report leaves to the process does not hide it.
    if (server.kind().streams && !reportOnly)
        scanForwardOnly(server, quick ? 1'000'000 : 10'000'000);
    compareReports(server, quick ? 100'000 : 1'000'000, reportOnly ? 5 : 1, cursorType);
    if (server.kind().streams && !reportOnly) {
        forwardOnlyReport(server, quick ? 100'000 : 1'000'000);
        for (const int rows : {1'000'000, 10'000'000})
            if (!quick || rows == 1'000'000)
                copyForwardOnly(server, rows);
    }
    return 0;
}
