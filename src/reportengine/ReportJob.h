// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/PlatformServices.h"
#include "reportengine/Report.h"
#include "reportengine/VolumeFormatter.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace CorvaneVorlan {

class VolumePipeline;
class VolumeWriter;

// Runs a Report: each page becomes one volume file in the Reports folder below the report's
// application folder (the page alone when the report asks for the current page only), with a
// status report before each volume's sections, a cancel that can delete what the run wrote,
// and at the end the report shown in the browser and printed as it asks. The report's Writing
// says whether an earlier report of the name is appended to or replaced; one run at a time
// writes a name (see VolumeWriter).
class ReportJob {
public:
    // More output fields than this are refused.
    static constexpr int MaxOutputFields = 32000;

    // The figures of a status report and the answer to it: a cancel, with or without deleting
    // what was written. StatusExtra carries why a run failed to a host (see Progress::failed).
    struct Status {
        int TotalPage = 0;
        int CurPage = 0;
        int ElapsedSeconds = 0;
        bool CancelReport = false;
        bool DeletePagesOnCancel = false;
        QVariant StatusExtra;
    };
    // Told of the run as it goes; the job delivers posted events before each report and runs the
    // event loop before the first and the last report of each volume (see statusReport).
    class Progress {
    public:
        virtual ~Progress() = default;
        // A status report: the handler may set CancelReport and DeletePagesOnCancel.
        virtual void report(Status& status) = 0;
        // A volume could not be written (or a replacement put in place): the run ends like a
        // cancel with deletion, nothing of it stays, nothing is shown or printed.
        virtual void failed(const QString& reason, Status& status) = 0;
    };
    enum class Refusal { None, NoOutputFields, NoFileName, TooManyFields };

    // `services` show and print the volumes the report asks to (the job reads no thread's
    // services of its own: a job may run on a thread that has none).
    ReportJob(Report report, PlatformServices services);
    ~ReportJob();
    ReportJob(const ReportJob&) = delete;
    ReportJob& operator=(const ReportJob&) = delete;

    // Why the report cannot be run at all; checked before anything else is done.
    static Refusal refusal(const Report& report);
    // Runs the report (refused ones write nothing). True unless a volume failed.
    bool run(Progress& progress);
    // The threads that format and write the volumes: 0 (the default) as many as the processors
    // the process may run on (VolumeWorkers); 1 formats them on one thread beside the run's,
    // which writes them in turn (VolumePipeline). Both give the same bytes and status events.
    void setThreads(int threads) { threads_ = threads; }

    // The full paths of the volume files the run left on disk, in volume order: all of them
    // when it wrote all it should, those written before a cancel without deletion (none when
    // it was cancelled before the first). Empty after a failure or a cancel with deletion. Only
    // these are shown and printed.
    const QStringList& volumeFiles() const { return volumeFiles_; }
    // Why the run stopped short of writing everything; empty when nothing failed.
    const QString& failure() const { return failure_; }
    // Whether the run was cancelled (and did not fail).
    bool cancelled() const { return cancelled_; }

    // The report file name as typed, made into the name of the volume files: the bare name
    // without folders, ".htm" added unless it names .htm or .asp, in lower case; empty when no
    // usable name remains (automatic reports then use "CvReport.htm"). A name with a blank is
    // looked up as a short name (empty when no such file exists) unless `keepBlanks`; the
    // letter case is kept with `keepCase`.
    static QString normalisedFileName(const QString& typed, bool automatic, bool keepBlanks = false,
                                      bool keepCase = false);
    // The name of `report`'s volume files: normalisedFileName with the report's choices (an
    // output folder of its own keeps the name's blanks and letter case).
    static QString fileNameOf(const Report& report);
    // Volume `volume`'s file name when the report has several: the number goes before every
    // ".htm" (or, without one, every ".asp").
    static QString volumeFileName(const QString& name, int volume);

private:
    QString dateLine(const QString& title) const;
    QString heading(int volume, const QString& title, const QString& date) const;
    bool writeVolumes(int volumes);
    std::shared_ptr<Recordset> ownRows() const;
    VolumeFormatter::Volume volume(const Recordset* rows, int i) const;
    void writeVolume(VolumeWriter& writer, VolumePipeline& pipeline,
                     const VolumeFormatter::Volume& volume);
    void writeVolumesInParallel(VolumeWriter& writer, const std::shared_ptr<Recordset>& rows,
                                int volumes, int threads);
    QString volumeName(int i) const;
    void statusReport(bool runEvents);

    Report report_;
    PlatformServices services_;
    Progress* progress_ = nullptr;
    // Set when a run starts, read by both of its threads.
    Pagination pages_;
    QString name_;
    QString title_;
    QString date_;
    VolumePlace place_;
    Status status_;
    QElapsedTimer clock_;
    QElapsedTimer eventsClock_; // since the event loop last ran
    QStringList volumeFiles_;
    QString failure_;
    bool cancelled_ = false;
    int threads_ = 0;
};

} // namespace CorvaneVorlan
