// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Reports over a table sharded by MariaDB's Spider engine: starts three private MariaDB shards
// and their Spider head (tests/support/spiderserver.sh) with the benchmark table's columns
// (spider_orders.sql), fills the shards with 1,000,000 and then 10,000,000 rows, and measures
// at each size, through ODBC from the head:
// (a) the forward-only read: every value of `SELECT * FROM orders` through a forward-only
//     record set, as a report's rows come;
// (b) the reporter's copy of a forward-only set (ReporterEntryPoints::staticCopy, which keeps
//     the rows it has filled in a temporary file), with pending events run once per record as
//     an automatic report's copy does.
// Wall time, time per row and the peak memory of this process, and the peak memory of the head
// server during the read; then how each grew from the first size to the last. The volumes
// themselves are not written: at 10,000,000 rows they would not fit the disk (see odbc_bench).
//
// The rows are loaded on each shard directly, not through the head: INSERT ... SELECT from
// MariaDB's sequence engine, the three shards at once, each taking the ids the head's HASH
// partitioning gives it (Id modulo 3). Their values are BenchTable's.
//   spider_bench [--rows N[,N...]] [--sql QUERY]
// --rows: the sizes, in increasing order (default 1000000,10000000); --sql: the query read and
// copied (default SELECT * FROM orders; with ORDER BY the head sorts the shards' rows).
#include "BenchProcess.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "reporter/ReporterEntryPoints.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace CorvaneVorlan;

namespace {

constexpr int ShardCount = 3;

// One server of the set: what its state folder's server.env says.
struct ServerEnv {
    QString port;
    QString password;
    QString cluster;

    static ServerEnv read(const QString& state) {
        QFile env(QDir(state).filePath(QStringLiteral("server.env")));
        if (!env.open(QIODevice::ReadOnly))
            throw std::runtime_error("no server.env in " + state.toStdString());
        QHash<QString, QString> values;
        for (const QString& line : QString::fromUtf8(env.readAll()).split(u'\n')) {
            QString value = line.section(u'=', 1);
            if (value.startsWith(u'\''))
                value = value.mid(1, value.size() - 2);
            values.insert(line.section(u'=', 0, 0), value);
        }
        return {values.value(QStringLiteral("CV_DB_PORT")),
                values.value(QStringLiteral("CV_DB_PASSWORD")),
                values.value(QStringLiteral("CV_DB_CLUSTER"))};
    }

    // `sql` through the mariadb client as the user cvtest, started (not waited for).
    void startClient(QProcess& client, const QString& sql) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MYSQL_PWD"), password);
        client.setProcessEnvironment(env);
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start(QStringLiteral("mariadb"),
                     {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=tcp"),
                      QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-P"), port,
                      QStringLiteral("-u"), QStringLiteral("cvtest"), QStringLiteral("-N"),
                      QStringLiteral("-B"), QStringLiteral("cvtest"), QStringLiteral("-e"), sql});
    }

    QString query(const QString& sql) const {
        QProcess client;
        startClient(client, sql);
        if (!client.waitForFinished(-1) || client.exitCode() != 0)
            throw std::runtime_error("the query failed: " + sql.toStdString());
        return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
    }

    // The server's process, as its pid file names it (0 when it cannot be read).
    qint64 pid() const {
        QFile pidFile(cluster + QStringLiteral("/mariadbd.pid"));
        return pidFile.open(QIODevice::ReadOnly) ? pidFile.readAll().trimmed().toLongLong() : 0;
    }
};

// The head and its shards, stopped (and deleted) when this goes, also on an exception.
class ShardedServers {
public:
    ShardedServers() {
        if (!script("start", {QStringLiteral(CV_BENCH_SPIDER_ORDERS_SQL)}))
            throw std::runtime_error("the sharded servers did not start");
        head = ServerEnv::read(state_.path());
        for (int n = 1; n <= ShardCount; ++n)
            shards.push_back(ServerEnv::read(state_.filePath(QStringLiteral("shard%1").arg(n))));
        qputenv("ODBCSYSINI", state_.path().toUtf8());
    }
    ~ShardedServers() { script("stop", {}); }
    ShardedServers(const ShardedServers&) = delete;
    ShardedServers& operator=(const ShardedServers&) = delete;

    QString connectionText() const {
        return QStringLiteral("Driver={MariaDB Unicode};Server=127.0.0.1;Port=%1;Database=cvtest;"
                              "Uid=cvtest;Pwd={%2}")
            .arg(head.port, QString(head.password).replace(u'}', QStringLiteral("}}")));
    }

    // Adds the rows with ids from `from` to `to` on the shards that the head's partitioning
    // gives them, all three at once.
    void load(qint64 from, qint64 to) const {
        std::vector<std::unique_ptr<QProcess>> clients;
        for (int n = 0; n < ShardCount; ++n) {
            // Partition n (on shard n + 1) holds the ids that are n modulo 3.
            qint64 first = from + ((n - from % ShardCount) + ShardCount) % ShardCount;
            if (first > to)
                continue;
            const QString sql =
                QStringLiteral(
                    "INSERT INTO orders SELECT seq, CONCAT('Customer ', seq * 7919 % 100000), "
                    "(seq % 10000) / 100.0 + 0.25, seq % 100, "
                    "TIMESTAMP '2020-01-01 00:00:00' + INTERVAL seq MINUTE, "
                    "CONCAT('Order ', seq, ' delivered to warehouse ', seq % 17) "
                    "FROM seq_%1_to_%2_step_%3")
                    .arg(first)
                    .arg(to)
                    .arg(ShardCount);
            clients.push_back(std::make_unique<QProcess>());
            shards[n].startClient(*clients.back(), sql);
        }
        for (const auto& client : clients)
            if (!client->waitForFinished(-1) || client->exitCode() != 0)
                throw std::runtime_error("a shard did not take its rows");
    }

    ServerEnv head;
    std::vector<ServerEnv> shards;

private:
    bool script(const char* command, const QStringList& more) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral("bash"),
                      QStringList{QStringLiteral(CV_SPIDER_SCRIPT), QString::fromLatin1(command),
                                  state_.path()} +
                          more);
        return process.waitForFinished(-1) && process.exitCode() == 0;
    }

    QTemporaryDir state_;
};

struct Figures {
    qint64 rows = 0;
    double seconds = 0;
    double peakMiB = 0;
    double headPeakMiB = 0; // the read only
};

// (a): every value of every row, through a forward-only record set from the head.
Figures readForwardOnly(const ShardedServers& servers, const QString& sql) {
    const auto connection = Connection::open(servers.connectionText());
    BenchProcess::resetPeak(servers.head.pid());
    BenchProcess::resetPeak();
    QElapsedTimer clock;
    clock.start();
    const auto rows = Recordset::open(connection, sql, adOpenForwardOnly);
    // What the driver holds once the statement has run, before the first row is read.
    const double opened = clock.nsecsElapsed() / 1e9;
    const double openedMiB = BenchProcess::residentKiB() / 1024.0;
    Figures f;
    qint64 bytes = 0;
    for (; !rows->Eof(); rows->MoveNext(), ++f.rows)
        for (int i = 0; i < rows->fieldCount(); ++i)
            bytes += rows->cell(i).utf8.size() + 1;
    f.seconds = clock.nsecsElapsed() / 1e9;
    f.peakMiB = BenchProcess::peakKiB() / 1024.0;
    f.headPeakMiB = BenchProcess::peakKiB(servers.head.pid()) / 1024.0;
    // The values' texts are counted and shown, so that reading them is the work measured.
    std::printf("  (a) forward-only read: %lld rows in %.2f s (%.3f us per row, %.0f MiB of "
                "text), peak memory %.1f MiB; the head's peak %.1f MiB\n"
                "      the statement ran in %.2f s, after which %.1f MiB were resident\n",
                f.rows, f.seconds, f.seconds / f.rows * 1e6, bytes / 1048576.0, f.peakMiB,
                f.headPeakMiB, opened, openedMiB);
    return f;
}

// (b): the reporter's copy of a forward-only set of the rows from the head.
Figures copyForwardOnly(const ShardedServers& servers, const QString& sql) {
    const auto connection = Connection::open(servers.connectionText());
    BenchProcess::resetPeak();
    QElapsedTimer clock;
    clock.start();
    const auto source = Recordset::open(connection, sql, adOpenForwardOnly);
    const auto copy =
        ReporterEntryPoints::staticCopy(*source, [] { QCoreApplication::processEvents(); });
    Figures f;
    f.rows = copy->RecordCount();
    f.seconds = clock.nsecsElapsed() / 1e9;
    f.peakMiB = BenchProcess::peakKiB() / 1024.0;
    std::printf("  (b) reporter's copy:   %lld rows in %.2f s (%.3f us per row), peak memory "
                "%.1f MiB\n",
                f.rows, f.seconds, f.seconds / f.rows * 1e6, f.peakMiB);
    return f;
}

void printGrowth(const char* what, const Figures& small, const Figures& large) {
    const double perRowSmall = small.seconds / small.rows;
    const double perRowLarge = large.seconds / large.rows;
    std::printf("%s, %lld to %lld rows: time x%.2f (per row x%.2f), peak memory x%.2f "
                "(%.1f to %.1f MiB)",
                what, small.rows, large.rows, large.seconds / small.seconds,
                perRowLarge / perRowSmall, large.peakMiB / small.peakMiB, small.peakMiB,
                large.peakMiB);
    if (large.headPeakMiB > 0)
        std::printf(", the head's peak x%.2f", large.headPeakMiB / small.headPeakMiB);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    std::vector<qint64> sizes{1'000'000, 10'000'000};
    QString sql = QStringLiteral("SELECT * FROM orders");
    if (const qsizetype at = arguments.indexOf(QLatin1String("--sql"));
        at >= 0 && at + 1 < arguments.size()) {
        sql = arguments[at + 1];
        arguments.remove(at, 2);
    }
    if (const qsizetype at = arguments.indexOf(QLatin1String("--rows"));
        at >= 0 && at + 1 < arguments.size()) {
        sizes.clear();
        for (const QString& size : arguments[at + 1].split(u','))
            sizes.push_back(size.toLongLong());
        arguments.remove(at, 2);
    }
    bool increasing = true;
    for (size_t i = 0; i < sizes.size(); ++i)
        increasing = increasing && sizes[i] > (i == 0 ? 0 : sizes[i - 1]);
    if (!arguments.isEmpty() || sizes.empty() || !increasing) {
        std::fprintf(stderr,
                     "usage: spider_bench [--rows N[,N...]] [--sql QUERY] (increasing sizes)\n");
        return 2;
    }
    try {
        QElapsedTimer clock;
        clock.start();
        const ShardedServers servers;
        std::printf("three shards and the Spider head ready in %.1f s; reading %s\n",
                    clock.elapsed() / 1000.0, qPrintable(sql));
        std::vector<Figures> reads, copies;
        qint64 loaded = 0;
        for (const qint64 rows : sizes) {
            clock.restart();
            servers.load(loaded + 1, rows);
            loaded = rows;
            const QString count = servers.head.query(QStringLiteral("SELECT COUNT(*) FROM orders"));
            std::printf(
                "%lld rows on the shards (loaded per shard in %.1f s; the head counts %s)\n", rows,
                clock.elapsed() / 1000.0, qPrintable(count));
            reads.push_back(readForwardOnly(servers, sql));
            copies.push_back(copyForwardOnly(servers, sql));
        }
        if (sizes.size() > 1) {
            printGrowth("(a) read", reads.front(), reads.back());
            printGrowth("(b) copy", copies.front(), copies.back());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spider_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
