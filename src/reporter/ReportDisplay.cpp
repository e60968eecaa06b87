#include "reporter/ReportDisplay.h"

namespace cv {

namespace {
thread_local ReportDisplay::Step step;
}

void ReportDisplay::DisplayAndPrint(const QStringList& VolumeFiles, bool browser, bool printer) {
    if (step)
        step(VolumeFiles, browser, printer);
}

void ReportDisplay::setStep(Step s) {
    step = std::move(s);
}

} // namespace cv
