// cvreport: runs an automatic report from the shell, for scheduled jobs. See --help.
#include "cvreport/CvReportJob.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Scheduled jobs have no display: the control's window is then an offscreen one.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName("cvreport");

    const auto parsed = cv::CvReportOptions::parse(app.arguments());
    if (parsed.help) {
        std::fputs(qPrintable(cv::CvReportOptions::usage()), stdout);
        return cv::CvReportJob::Written;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "cvreport: %s\nTry 'cvreport --help'.\n", qPrintable(parsed.error));
        return cv::CvReportJob::Failed;
    }
    return cv::CvReportJob(*parsed.options).run(stdout, stderr);
}
