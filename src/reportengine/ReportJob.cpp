// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/ReportJob.h"

#include "automation/AutomationError.h"
#include "data/Recordset.h"
#include "reportengine/ReportDisplay.h"
#include "reportengine/VolumePipeline.h"
#include "reportengine/VolumeWorkers.h"
#include "reportengine/VolumeWriter.h"
#include "shared/Blanks.h"
#include "shared/FileNames.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTime>
#include <cmath>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

ReportJob::ReportJob(Report report, PlatformServices services)
    : report_(std::move(report)), services_(std::move(services)) {}

ReportJob::~ReportJob() = default;

QString ReportJob::fileNameOf(const Report& report) {
    const bool own = !report.outputFolder.isEmpty();
    return normalisedFileName(report.fileName, report.automatic, report.keepBlanksInFileName || own,
                              own);
}

QString ReportJob::normalisedFileName(const QString& typed, bool automatic, bool keepBlanks,
                                      bool keepCase) {
    QString name = Blanks::trimmed(typed);
    // A typed path is cut to its name: volumes are always written into the Reports folder.
    // A name kept as given is a Linux file name: only "/" separates, and ":" and "\\" are its
    // own characters.
    if (keepCase)
        name = name.mid(name.lastIndexOf(u'/') + 1);
    else if (name.contains(u':') || name.contains(u'\\') || name.contains(u'/'))
        name = FileNames::justFileName(name);
    if (name.contains(u' ') && !keepBlanks)
        name = FileNames::ShortFileName(name);
    // Case-sensitive on purpose: a name upper-cased above gets a second ".htm", as it always has.
    if (!name.contains(".htm"_L1) && !name.contains(".asp"_L1))
        name += u".htm"_s;
    if (name.isEmpty() || name == ".htm"_L1) {
        if (!automatic)
            return {};
        name = u"CvReport.htm"_s;
    }
    return keepCase ? name : name.toLower();
}

QString ReportJob::volumeFileName(const QString& name, int volume) {
    QString result = name;
    const QString number = QString::number(volume);
    if (name.contains(".htm"_L1))
        return result.replace(u".htm"_s, number + u".htm"_s);
    if (name.contains(".asp"_L1))
        return result.replace(u".asp"_s, number + u".asp"_s);
    return result;
}

ReportJob::Refusal ReportJob::refusal(const Report& report) {
    if (report.fieldNames.isEmpty())
        return Refusal::NoOutputFields;
    if (fileNameOf(report).isEmpty())
        return Refusal::NoFileName;
    if (report.fieldNames.count() > MaxOutputFields)
        return Refusal::TooManyFields;
    return Refusal::None;
}

// The date line under a volume's heading: the report date in the system's long form, after
// the time of an automatic run; the title again when no date is wanted.
QString ReportJob::dateLine(const QString& title) const {
    if (!report_.insertDate)
        return title;
    QString line = QLocale::system().toString(report_.date, QLocale::LongFormat) + u" <Br> "_s;
    if (report_.automatic)
        line =
            QLocale::system().toString(QTime::currentTime(), u"hh:mm:ss AP"_s) + u" of "_s + line;
    return line;
}

QString ReportJob::heading(int volume, const QString& title, const QString& date) const {
    return QStringLiteral("Vol %1 of %2<Br>%3").arg(volume).arg(title, date);
}

bool ReportJob::run(Progress& progress) {
    failure_.clear();
    volumeFiles_.clear();
    cancelled_ = false;
    if (refusal(report_) != Refusal::None)
        return true;
    progress_ = &progress;
    title_ = Blanks::trimmed(report_.title);
    if (title_.isEmpty())
        title_ = u" Records "_s;
    name_ = fileNameOf(report_);
    clock_.start();
    eventsClock_.invalidate();
    status_ = {};

    pages_ = paginate(report_);
    date_ = dateLine(title_);
    // The page alone is a report of one volume under the page's own number.
    const int volumes = report_.pages == Report::Pages::All ? pages_.pageCount : 1;
    const bool deleted = writeVolumes(volumes);
    cancelled_ = status_.CancelReport && failure_.isEmpty();
    if (!failure_.isEmpty()) {
        status_.ElapsedSeconds = int(std::lround(clock_.elapsed() / 1000.0));
        progress.failed(failure_, status_);
    } else if (!deleted && !volumeFiles_.isEmpty()) {
        // Only volumes on disk are shown or printed: a cancel before the first shows nothing.
        ReportDisplay::DisplayAndPrint(services_, volumeFiles_, report_.showInBrowser,
                                       report_.print);
    }
    progress_ = nullptr;
    return failure_.isEmpty();
}

// Writes the run's volumes and ends or undoes their writing; whether they were deleted. The
// report's name is free again (the writer's lock released) before any host code is told of the
// end or the report shown.
bool ReportJob::writeVolumes(int volumes) {
    VolumeWriter writer(report_.applicationPath, name_, report_.writing, report_.outputFolder);
    const int threads = threads_ > 0 ? threads_ : VolumeWorkers::availableCores();
    {
        // The pipeline's thread reads the rows through a set of its own, so that a host moving
        // about the set it handed in (in a status event) never races with it.
        const std::shared_ptr<Recordset> rows = ownRows();
        if (threads > 1 && rows && volumes > 1) {
            writeVolumesInParallel(writer, rows, volumes, threads);
        } else {
            // Rows before a volume's are not read again: a set that keeps them in a file gives
            // back their memory.
            VolumePipeline pipeline(report_, volumes, [this, rows](int index) {
                VolumeFormatter::Volume v = volume(rows.get(), index + 1);
                if (v.page)
                    v.page->releaseRecordsBefore(0);
                return v;
            });
            for (int i = 1; i <= volumes && !status_.CancelReport; ++i)
                writeVolume(writer, pipeline, volume(report_.rows.get(), i));
        }
    } // the formatting threads stop before anything is cut back or shown
    // Rows read while their volumes are written (Recordset::streamedCopy): a read that failed, or
    // gave other rows than were counted, fails the run even when the volumes it made are whole.
    // A cancel does not cut the read short: the rows are the host's record set (the copy of its
    // forward-only set, LastRecordset), which it may read after the report as before.
    if (report_.rows && !status_.CancelReport)
        if (const QString why = report_.rows->awaitRecords(); !why.isEmpty())
            failure_ = u"The records could not be read: "_s + why;

    // A failed run is undone like a cancel with deletion: the report that was there before
    // stays whole, and nothing is claimed that is not on disk.
    const bool deleted = status_.CancelReport && status_.DeletePagesOnCancel;
    if (deleted || !failure_.isEmpty())
        writer.removeWritten();
    else if (!writer.finish(threads))
        failure_ = writer.failure();
    if (failure_.isEmpty() && !deleted)
        volumeFiles_ = writer.volumeFiles();
    return deleted;
}

// The same run with the volumes formatted and written by VolumeWorkers: the run's thread opens
// each volume (when replacing, all of them once the first is open: that takes the folder and the
// lock, the others only name their files), gives its status reports and commits it.
void ReportJob::writeVolumesInParallel(VolumeWriter& writer, const std::shared_ptr<Recordset>& rows,
                                       int volumes, int threads) {
    if (!writer.open(1, volumeName(1))) {
        failure_ = writer.failure();
        status_.CancelReport = true;
        return;
    }
    const bool replacing = report_.writing == Report::Writing::Replace;
    for (int i = 2; replacing && i <= volumes; ++i)
        writer.open(i, volumeName(i));
    // The records of each page as pageRows cuts them; a set that cannot be read gives none.
    std::vector<int> recordsOnPage(size_t(volumes), 0);
    try {
        const qint64 available = rows->RecordCount();
        for (int i = 0; i < volumes; ++i)
            recordsOnPage[size_t(i)] = int(qBound<qint64>(
                0, available - qint64(i) * pages_.recordsPerPage, qint64(pages_.recordsPerPage)));
    } catch (const std::exception&) {
    }
    VolumeWorkers workers(
        report_, std::move(recordsOnPage), threads,
        [this, rows](int index) {
            VolumeFormatter::Volume v = volume(rows.get(), index + 1);
            if (v.page)
                v.page->releaseRecordsBefore(0);
            return v;
        },
        writer);
    for (int i = 1; i <= volumes && !status_.CancelReport; ++i) {
        place_ = volume(report_.rows.get(), i).place;
        if (i > 1 && !replacing && !writer.open(i, volumeName(i))) {
            failure_ = writer.failure();
            status_.CancelReport = true;
            break;
        }
        const int reports = place_.NumRecsOnPage / VolumeFormatter::SectionSize + 1;
        for (int p = 0; p < reports; ++p) {
            statusReport(p == 0 || p == reports - 1);
            if (status_.CancelReport)
                break;
        }
        if (status_.CancelReport)
            break;
        if (!workers.commit(i - 1)) {
            failure_ = workers.failure();
            status_.CancelReport = true;
        }
    }
    workers.stop();
}

QString ReportJob::volumeName(int i) const {
    return pages_.pageCount > 1 ? volumeFileName(name_, i) : name_;
}

// A clone of the report's rows; none for rows that cannot be cut into pages (a forward-only set),
// whose volumes then get no pages, as pageRows gives them none.
std::shared_ptr<Recordset> ReportJob::ownRows() const {
    try {
        return report_.rows ? report_.rows->Clone() : nullptr;
    } catch (const AutomationError&) {
        return nullptr;
    }
}

// Volume `i` of the run (1 for the first) with its page of `rows`. Called on both threads: it
// reads only what run() set before the pipeline started.
VolumeFormatter::Volume ReportJob::volume(const Recordset* rows, int i) const {
    const bool all = report_.pages == Report::Pages::All;
    const int page = all ? i : report_.currentPage;
    VolumeFormatter::Volume v;
    v.page = rows ? pageRows(*rows, pages_, page) : nullptr;
    v.place.CumTotalRecs = report_.recordCount;
    v.place.TotalPage = all ? pages_.pageCount : 1;
    v.place.CurPage = all ? i : 1;
    v.place.NumRecsOnPage = v.page ? v.page->RecordCount() : 0;
    v.fileName = all && pages_.pageCount > 1 ? volumeFileName(name_, i) : name_;
    v.heading = heading(page, title_, date_);
    return v;
}

// One volume: status reports while its sections are prepared (a cancel there abandons the
// volume before anything of it is written), then its sections.
void ReportJob::writeVolume(VolumeWriter& writer, VolumePipeline& pipeline,
                            const VolumeFormatter::Volume& volume) {
    place_ = volume.place;
    if (!writer.open(place_.CurPage, volume.fileName)) {
        failure_ = writer.failure();
        status_.CancelReport = true;
        return;
    }
    const int reports = place_.NumRecsOnPage / VolumeFormatter::SectionSize + 1;
    for (int p = 0; p < reports; ++p) {
        statusReport(p == 0 || p == reports - 1);
        if (status_.CancelReport)
            return;
    }
    QByteArrayView sections;
    if (!pipeline.next(sections))
        failure_ = pipeline.failure();
    else if (!writer.write(place_.CurPage, sections))
        failure_ = writer.failure();
    if (!failure_.isEmpty())
        status_.CancelReport = true;
}

// Posted events (a host's queued calls, a form's cancel) are delivered before every report; the
// rest of the event loop (window-system input, timers, sockets), whose look costs a system call,
// runs before the first and the last report of each volume and otherwise once a millisecond: a
// report of a million records makes 205,000 reports, all on the run's thread. So whatever the
// user does while a volume is prepared is seen before it is written, as a cancel must be.
void ReportJob::statusReport(bool runEvents) {
    if (runEvents || !eventsClock_.isValid() || eventsClock_.nsecsElapsed() >= 1'000'000) {
        QCoreApplication::processEvents();
        eventsClock_.start();
    } else {
        QCoreApplication::sendPostedEvents();
    }
    status_.TotalPage = place_.TotalPage;
    status_.CurPage = place_.CurPage;
    status_.ElapsedSeconds = int(std::lround(clock_.elapsed() / 1000.0));
    progress_->report(status_);
}

} // namespace CorvaneVorlan
