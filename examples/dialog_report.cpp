// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The report dialog over a SQLite table: the user picks fields and options and generates the
// report, as in the control's ShowCvReporter.
//
//     dialog_report <sqlite-file> <folder> [--generate]
//
// With --generate the dialog generates the report with its defaults and closes itself, as a
// user pressing Generate and Close would (the example's test runs so).
#include <CorvaneVorlan/HtmlReport.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

// Presses the dialog's buttons once it is open.
void pressGenerateAndClose() {
    QTimer::singleShot(100, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            pressGenerateAndClose();
            return;
        }
        for (const char* name : {"cmdGenerate", "cmdClose"})
            if (auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name)))
                button->click();
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        out << "usage: dialog_report <sqlite-file> <folder> [--generate]\n";
        return 2;
    }
    CorvaneVorlan::HtmlReport report = CorvaneVorlan::HtmlReport::fromQuery(
        QStringLiteral("Provider=SQLite;Data Source=") + args[1],
        QStringLiteral("SELECT * FROM orders"));
    if (!report.hasRows()) {
        out << "cannot read the table: " << report.errorString() << "\n";
        return 1;
    }
    report.setApplicationPath(args[2]);
    if (args.contains(QStringLiteral("--generate")))
        pressGenerateAndClose();
    if (!report.showDialog()) {
        out << "the dialog could not be shown\n";
        return 1;
    }
    for (const QString& file : report.volumeFiles())
        out << file << "\n";
    return report.volumeFiles().isEmpty() && args.contains(QStringLiteral("--generate")) ? 1 : 0;
}
