// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvreport: runs an automatic report from the shell, for scheduled jobs. See --help.
#include "cvreport/CvReportJob.h"
#include "hostkit/ToolStart.h"
#include "platform/UiTranslations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    // Scheduled jobs have no display: the control's window is then an offscreen one.
    CorvaneVorlan::prepareToolStart();
    // A report runs pending events at every section (thousands a report); Qt's own event loop
    // does that in about half the time of the GLib one, which a job without a desktop session
    // has no use for. A QT_NO_GLIB set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    app.setApplicationName(u"cvreport"_s);
    // Help, usage errors and the progress bar in the user's language, Qt's parser errors too.
    // What scripts and readers rely on stays: the options, the exit status, the volume paths on
    // standard output, the reports and the log.
    CorvaneVorlan::installUiTranslations(QStringLiteral("qtbase"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    CorvaneVorlan::installUiTranslations(QStringLiteral("cvtools"),
                                         QStringLiteral(":/cvtools/translations"));

    const auto parsed = CorvaneVorlan::CvReportOptions::parse(app.arguments());
    if (parsed.help) {
        std::fputs(qPrintable(CorvaneVorlan::CvReportOptions::usage()), stdout);
        return CorvaneVorlan::CvReportJob::Written;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "cvreport: %s\n%s\n", qPrintable(parsed.error),
                     qPrintable(QCoreApplication::translate("cvreport", "Try 'cvreport --help'.")));
        return CorvaneVorlan::CvReportJob::Failed;
    }
    return CorvaneVorlan::CvReportJob(*parsed.options).run(stdout, stderr);
}
