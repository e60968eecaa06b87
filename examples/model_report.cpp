// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// A report of a program's own table, written in a worker thread while a progress bar follows
// it: a QStandardItemModel of orders becomes linked HTML volumes in <folder>/model/Reports.
//
//     model_report <folder> [rows] [sqlite-file]
//
// With a SQLite file holding the same rows (table orders), the same report is also made from
// the query into <folder>/sqlite/Reports and the two are compared byte for byte: the model's
// column types give the same fields as the table's declared types. The longest pause of a 10 ms
// timer in this program's event loop during the run is printed.
#include <CorvaneVorlan/HtmlReport.h>
#include <CorvaneVorlan/HtmlReportJob.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTextStream>
#include <QTimer>

namespace {

// Row i of the orders: the same formula as the SQLite table the test makes.
QList<QStandardItem*> order(int i) {
    auto* id = new QStandardItem;
    id->setData(i, Qt::EditRole);
    auto* customer = new QStandardItem(QStringLiteral("Customer %1").arg(i % 37));
    auto* amount = new QStandardItem;
    amount->setData(i * 1.25, Qt::EditRole);
    auto* ordered = new QStandardItem;
    ordered->setData(QDate(2024, 1, 1).addDays(i % 365), Qt::EditRole);
    return {id, customer, amount, ordered};
}

QStandardItemModel* orders(int rows, QObject* parent) {
    auto* model = new QStandardItemModel(0, 4, parent);
    model->setHorizontalHeaderLabels({"ID", "Customer", "Amount", "Ordered"});
    for (int i = 1; i <= rows; ++i)
        model->appendRow(order(i));
    return model;
}

void configure(CorvaneVorlan::HtmlReport& report, const QString& folder) {
    report.setTitle(QStringLiteral("Orders"));
    report.setFileName(QStringLiteral("orders"));
    report.setDateLine(true, QDate(2026, 12, 1));
    report.setRecordsPerPage(50);
    CorvaneVorlan::HtmlReport::AdvancedSettings settings;
    settings.header = QStringLiteral("Orders of the year");
    report.setAdvancedSettings(settings);
    report.setSummedFields({QStringLiteral("Amount")});
    report.setApplicationPath(folder);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: model_report <folder> [rows] [sqlite-file]\n";
        return 2;
    }
    const QString folder = args[1];
    const int rows = args.size() > 2 ? args[2].toInt() : 1000;

    CorvaneVorlan::HtmlReport report = CorvaneVorlan::HtmlReport::fromModel(*orders(rows, &app));
    if (!report.hasRows()) {
        out << "cannot read the model: " << report.errorString() << "\n";
        return 1;
    }
    configure(report, folder + QStringLiteral("/model"));

    QProgressBar bar;
    bar.show();
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = qMax(longestGap, sinceTick.restart()); });
    int reports = 0;
    CorvaneVorlan::HtmlReportJob job(report);
    QObject::connect(&job, &CorvaneVorlan::HtmlReportJob::progress, &bar,
                     [&](int total, int current, int) {
                         bar.setMaximum(total);
                         bar.setValue(current);
                         ++reports;
                     });
    bool written = false;
    QObject::connect(&job, &CorvaneVorlan::HtmlReportJob::finished, &app,
                     [&](CorvaneVorlan::HtmlReportJob::Result r) {
                         written = r == CorvaneVorlan::HtmlReportJob::Result::Written;
                         app.quit();
                     });
    sinceTick.start();
    ticker.start(10);
    job.start();
    app.exec();

    out << job.volumeFiles().size() << " volumes, " << reports << " progress reports, longest "
        << "pause of the event loop " << longestGap << " ms\n";
    if (!written || job.volumeFiles().isEmpty() || reports == 0) {
        out << "the report was not written: " << job.errorString() << "\n";
        return 1;
    }
    if (args.size() < 4)
        return 0;

    CorvaneVorlan::HtmlReport fromTable = CorvaneVorlan::HtmlReport::fromQuery(
        QStringLiteral("Provider=SQLite;Data Source=") + args[3],
        QStringLiteral("SELECT ID, Customer, Amount, Ordered FROM orders ORDER BY ID"));
    configure(fromTable, folder + QStringLiteral("/sqlite"));
    if (!fromTable.write()) {
        out << "the table's report failed: " << fromTable.errorString() << "\n";
        return 1;
    }
    const QStringList modelVolumes = job.volumeFiles();
    const QStringList tableVolumes = fromTable.volumeFiles();
    if (modelVolumes.size() != tableVolumes.size()) {
        out << "volume counts differ\n";
        return 1;
    }
    for (int i = 0; i < modelVolumes.size(); ++i) {
        if (contents(modelVolumes[i]) != contents(tableVolumes[i])) {
            out << "differs: " << QFileInfo(modelVolumes[i]).fileName() << "\n";
            return 1;
        }
    }
    out << "the model's volumes equal the table's\n";
    return 0;
}
