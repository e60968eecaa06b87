// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// A report of a query on a QSqlDatabase the program has open, with a bound value, into a
// folder of the program's choosing, under a name written as given.
//
//     sql_report <folder> <sqlite-file>          QSQLITE: the orders table of the file
//     sql_report <folder> --postgresql           QPSQL: the orders table of the server that
//                                                libpq's PGHOST, PGPORT, PGUSER, PGPASSWORD
//                                                and PGDATABASE name
//
// Built with QT_NO_KEYWORDS and QT_NO_CAST_FROM_ASCII, as strict Qt programs are.
#include <CorvaneVorlan/HtmlReport.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        out << "usage: sql_report <folder> <sqlite-file> | --postgresql\n";
        return 2;
    }
    const bool postgres = args[2] == QLatin1String("--postgresql");
    QSqlDatabase db =
        QSqlDatabase::addDatabase(postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"));
    if (postgres) {
        // Empty settings leave libpq to its environment.
        db.setHostName(qEnvironmentVariable("PGHOST"));
        db.setPort(qEnvironmentVariableIntValue("PGPORT"));
    } else {
        db.setDatabaseName(args[2]);
    }
    if (!db.open()) {
        out << "cannot open the database: " << db.lastError().text() << "\n";
        return 1;
    }

    // The value is bound, never pasted into the statement.
    const QString sql = postgres
                            ? QStringLiteral("SELECT id, customer, amount, ordered FROM orders "
                                             "WHERE id >= :first ORDER BY id")
                            : QStringLiteral("SELECT ID, Customer, Amount, Ordered FROM orders "
                                             "WHERE ID >= :first ORDER BY ID");
    CorvaneVorlan::HtmlReport report =
        CorvaneVorlan::HtmlReport::fromDatabaseNamed(db, sql, {{QStringLiteral("first"), 2}});
    if (report.error() != CorvaneVorlan::HtmlReport::Error::NoError) {
        out << "the query failed: " << report.errorString() << "\n";
        return 1;
    }
    report.setTitle(QStringLiteral("Orders"));
    report.setOutputFolder(args[1]);
    report.setFileName(QString::fromUtf8("Übersicht der Aufträge"));
    if (!report.write()) {
        out << "the report was not written: " << report.errorString() << "\n";
        return 1;
    }
    out << report.rowCount() << " rows in " << report.volumeFiles().size()
        << " volumes: " << report.volumeFiles().join(QLatin1String(", ")) << "\n";
    return report.volumeFiles().first().startsWith(args[1]) ? 0 : 1;
}
