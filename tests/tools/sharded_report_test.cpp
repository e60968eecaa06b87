// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvreport on a table sharded by MariaDB's Spider engine over three servers, read through
// ODBC from the Spider head (tests/support/spiderserver.sh): the report is the one SQLite
// makes of the same rows, volume for volume and byte for byte.
#include "TestDatabase.h"
#include "TestServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace CorvaneVorlan;

namespace {

QByteArray testData(const QString& name) {
    QFile file(qEnvironmentVariable("CV_TEST_DATA") + "/odbc/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

struct ShardedRow {
    const char* name;
    QStringList more; // cvreport's further arguments, for both reports
    int volumes;
};

void PrintTo(const ShardedRow& row, std::ostream* os) {
    *os << row.name;
}

class ShardedReport : public ::testing::TestWithParam<ShardedRow> {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // Every file of the report of `sql` on `connect`, by its name under Reports/.
    QMap<QString, QByteArray> report(const QString& connect, const QString& folder,
                                     const QStringList& more) {
        const QString appPath = home.filePath(folder);
        QDir().mkpath(appPath);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CONFIG_DIRS", home.filePath("machine"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
        process.start(CVREPORT,
                      QStringList{"--connect", connect, "--sql",
                                  "SELECT id, customer, note, amount, price, ordered, shipped, "
                                  "weight, slot FROM orders ORDER BY id",
                                  "--app-path", appPath, "--file", "orders", "--title", "Orders",
                                  "--no-date", "--per-page", "100", "--quiet"} +
                          more);
        EXPECT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QMap<QString, QByteArray> files;
        const QDir reports(appPath + "/Reports");
        for (QDirIterator it(reports.path(), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile file(it.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            files.insert(reports.relativeFilePath(file.fileName()), file.readAll());
        }
        return files;
    }

    QTemporaryDir home;
};

// 4,000 rows in 40 volumes (or only the current one), with the totals of the number columns:
// the rows come from three servers, merged into order by the head, as one forward-only stream.
TEST_P(ShardedReport, IsTheReportOfSqlite) {
    const TestServer head(TestServer::SpiderHead);
    ASSERT_EQ(head.query("SELECT COUNT(*) FROM orders"), "4000");
    // The rows are on the shards, by id modulo 3; the head keeps none of its own.
    ASSERT_EQ(head.query("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_NAME = "
                         "'orders'"),
              "SPIDER");
    QStringList partitions;
    for (const char* p : {"p1", "p2", "p3"})
        partitions
            << QString(
                   "SELECT COUNT(*), MIN(MOD(id, 3)), MAX(MOD(id, 3)) FROM orders PARTITION (%1)")
                   .arg(p);
    ASSERT_EQ(head.query(partitions.join(" UNION ALL ")), "1333\t0\t0\n1334\t1\t1\n1333\t2\t2");
    const TestDatabase sqlite(
        (testData("sharded_orders.sql") + testData("sharded_orders_rows.sql")).constData());

    const QMap<QString, QByteArray> fromSqlite =
        report(sqlite.connectionText(), "sqlite", GetParam().more);
    ASSERT_EQ(fromSqlite.size(), GetParam().volumes) << fromSqlite.keys().join(' ').toStdString();
    const QByteArray& last = fromSqlite.last();
    EXPECT_TRUE(last.contains("Ärzte&nbsp;&amp;&nbsp;Söhne")) << last.toStdString();
    const QMap<QString, QByteArray> fromHead =
        report(head.driverText(), "head", QStringList{"--forward-only"} + GetParam().more);
    ASSERT_EQ(fromHead.keys(), fromSqlite.keys());
    for (auto it = fromSqlite.cbegin(); it != fromSqlite.cend(); ++it)
        EXPECT_TRUE(fromHead.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
}

INSTANTIATE_TEST_SUITE_P(Totals, ShardedReport,
                         ::testing::Values(ShardedRow{"OfAllVolumes", {}, 40},
                                           ShardedRow{"OfTheCurrentVolume", {"--current-page"}, 1},
                                           ShardedRow{"OfTwoColumns",
                                                      {"--field", "amount=2", "--field", "price=2",
                                                       "--field", "weight=1", "--field", "id=1"},
                                                      40}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
