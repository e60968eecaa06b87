// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// A first program from the reference alone: it makes a SQLite file with Qt SQL, opens it as a
// QSqlDatabase, reports the orders above an amount (a bound value) into a folder of its own
// with a job whose signals tell the progress and the result, shows the control's file dialog
// and opens the report's first volume as a link. Typed calls and signals only, built with
// QT_NO_KEYWORDS and QT_NO_CAST_FROM_ASCII.
//
//     first_program <work-folder> [--auto]
//
// With --auto a timer cancels the file dialog once it is open (the example's test runs so,
// with BROWSER=true taking the link).
#include <CorvaneVorlan/CvVorlan.h>
#include <CorvaneVorlan/HtmlReport.h>
#include <CorvaneVorlan/HtmlReportJob.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The orders table: 25 orders of 12.50 to 312.50.
bool makeOrders(QSqlDatabase& db, QTextStream& out) {
    QSqlQuery q(db);
    if (!q.exec(u"CREATE TABLE orders (id INTEGER, customer TEXT, amount REAL, ordered DATE)"_s) ||
        !q.prepare(u"INSERT INTO orders VALUES (?, ?, ?, ?)"_s)) {
        out << q.lastError().text() << "\n";
        return false;
    }
    for (int i = 1; i <= 25; ++i) {
        q.addBindValue(i);
        q.addBindValue(u"Customer %1"_s.arg(i));
        q.addBindValue(i * 12.5);
        q.addBindValue(QDate(2024, 1, i));
        if (!q.exec()) {
            out << q.lastError().text() << "\n";
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: first_program <work-folder> [--auto]\n";
        return 2;
    }
    const QString work = args[1];
    QDir(work).removeRecursively();
    QDir().mkpath(work);

    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s);
    db.setDatabaseName(work + u"/orders.db"_s);
    if (!db.open()) {
        out << db.lastError().text() << "\n";
        return 1;
    }
    if (!makeOrders(db, out))
        return 1;

    CorvaneVorlan::HtmlReport report = CorvaneVorlan::HtmlReport::fromDatabase(
        db, u"SELECT * FROM orders WHERE amount > ? ORDER BY id"_s, {100.0});
    if (report.error() != CorvaneVorlan::HtmlReport::Error::NoError) {
        out << "the query failed: " << report.errorString() << "\n";
        return 1;
    }
    report.setTitle(u"Large orders"_s);
    report.setFileName(u"Large orders"_s);
    report.setOutputFolder(work + u"/My Reports"_s);

    CorvaneVorlan::HtmlReportJob job(report);
    int lastPage = 0;
    QObject::connect(&job, &CorvaneVorlan::HtmlReportJob::progress, &app,
                     [&](int, int current, int) { lastPage = current; });
    auto result = CorvaneVorlan::HtmlReportJob::Result::Failed;
    QObject::connect(&job, &CorvaneVorlan::HtmlReportJob::finished, &app,
                     [&](CorvaneVorlan::HtmlReportJob::Result r) { result = r; });
    job.run();
    if (result != CorvaneVorlan::HtmlReportJob::Result::Written) {
        out << "the report was not written: " << job.errorString() << "\n";
        return 1;
    }
    out << report.rowCount() << " rows in " << lastPage
        << " volumes: " << job.volumeFiles().join(u", "_s) << "\n";

    CvVorlan vorlan;
    vorlan.setApplicationPath(work);
    QTimer cancel;
    if (args.contains(u"--auto"_s)) {
        QObject::connect(&cancel, &QTimer::timeout, &app, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        cancel.start(50);
    }
    const QString chosen = vorlan.supplyFileName(u"Pick a file"_s, work);
    cancel.stop();
    out << "chosen: " << (chosen.isEmpty() ? u"nothing"_s : chosen) << "\n";

    const bool opened = vorlan.openHyperlink(job.volumeFiles().value(0));
    out << (opened ? "link opened" : "no program took the link") << "\n";
    vorlan.logMessage(u"first_program: %1 volumes written"_s.arg(job.volumeFiles().size()));
    return opened ? 0 : 1;
}
