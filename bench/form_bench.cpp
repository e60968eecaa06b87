// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The report form over the 1,000,000-row benchmark table, as an end user meets it: from the
// control's ShowCvReporter to the first page painted in the form's grid, paging to the last
// page (the click until the grid has painted it), and the peak memory of the whole run, beside
// the targets: first page under 2 s, paging under 50 ms, peak memory under twice the database
// file. Runs offscreen when there is no display.
#include "BenchProcess.h"
#include "BenchTable.h"
#include "automation/OleControl.h"
#include "automation/Variant.h"
#include "control/CvVorlanFactory.h"
#include "data/AdoTypes.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "hostkit/ScriptSite.h"
#include "reporter/ReportThreadState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace CorvaneVorlan;

namespace {

void report(const char* step, qint64 nsecs) {
    std::printf("%-44s %10.3f ms\n", step, nsecs / 1e6);
}

// Watches the report form: when it shows, when its grid first paints, then pages to the last
// page and waits for the grid to paint that, then closes the form.
class FormWatch : public QObject {
public:
    explicit FormWatch(QElapsedTimer& clock) : clock_(clock) { qApp->installEventFilter(this); }
    ~FormWatch() override { qApp->removeEventFilter(this); }

    qint64 shown = -1;
    qint64 firstPaint = -1;
    qint64 lastPage = -1;
    QString lastPageLabel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (event->type() == QEvent::Show && widget->objectName() == "VorlanReportForm") {
            shown = clock_.nsecsElapsed();
            form_ = static_cast<QDialog*>(widget);
        } else if (event->type() == QEvent::Paint && form_ && isGrid(widget)) {
            if (firstPaint < 0) {
                firstPaint = clock_.nsecsElapsed();
                QTimer::singleShot(0, this, &FormWatch::pageToLast);
            } else if (paging_.isValid() && lastPage < 0) {
                lastPage = paging_.nsecsElapsed();
                lastPageLabel = form_->findChild<QLabel*>("lblPage")->text();
                QTimer::singleShot(0, form_, &QDialog::reject);
            }
        }
        return false;
    }

private:
    static bool isGrid(const QWidget* w) {
        return w->parentWidget() && w->parentWidget()->objectName() == "MSHFlexGrid1";
    }
    void pageToLast() {
        paging_.start();
        form_->findChild<QAbstractButton*>("cmdPage_3")->click();
    }

    QElapsedTimer& clock_;
    QDialog* form_ = nullptr;
    QElapsedTimer paging_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The form reads (and on close may store) the end user's report settings: keep our own.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path() + "/user"));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(settings.path() + "/machine"));
    QApplication app(argc, argv);
    const QString file = BenchTable::file();
    const qint64 fileSize = QFileInfo(file).size();
    BenchProcess::resetPeak();

    ScriptSite site(QStringLiteral("CvVorlan1"), false);
    const auto control =
        std::dynamic_pointer_cast<OleControl>(CvVorlanFactory::instance().createInstance(&site));
    control->initProperties();
    control->put("ApplicationPath", settings.path());

    QElapsedTimer clock;
    clock.start();
    auto set = Recordset::open(Connection::open(BenchTable::connectionText()),
                               QStringLiteral("SELECT * FROM %1").arg(BenchTable::TableName),
                               adOpenStatic);
    const int count = set->RecordCount();
    report("open static and count", clock.nsecsElapsed());

    clock.restart();
    FormWatch watch(clock);
    const bool shown = control->call("ShowCvReporter", {Variant::object(set)}).toBool();
    const qint64 closed = clock.nsecsElapsed();
    control->terminate();
    if (!shown || watch.firstPaint < 0 || watch.lastPage < 0) {
        std::fprintf(stderr, "form_bench: the report form did not show and page\n");
        return 1;
    }
    report("ShowCvReporter to form shown", watch.shown);
    report("ShowCvReporter to first page painted", watch.firstPaint);
    report("paging to the last page (click to painted)", watch.lastPage);
    report("ShowCvReporter returned (form closed)", closed);

    const qint64 peak = BenchProcess::peakKiB() * 1024;
    std::printf("records %d; last page: %s\n", count, qPrintable(watch.lastPageLabel));
    std::printf("database file %.1f MB; peak memory %.1f MB (%.2fx the file)\n", fileSize / 1e6,
                peak / 1e6, double(peak) / double(fileSize));
    std::printf("targets: first page < 2000 ms -> %s; last page < 50 ms -> %s; peak < 2x file -> "
                "%s\n",
                watch.firstPaint < 2'000'000'000 ? "met" : "MISSED",
                watch.lastPage < 50'000'000 ? "met" : "MISSED",
                peak < 2 * fileSize ? "met" : "MISSED");
    return 0;
}
