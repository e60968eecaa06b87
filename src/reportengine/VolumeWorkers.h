// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "reportengine/VolumeFormatter.h"
#include "reportengine/VolumePipeline.h"

#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace CorvaneVorlan {

class VolumeWriter;

// Formats and writes a run's volumes on several threads, each worker writing the volumes it
// formats, while the run's thread gives the status reports in order and commits each volume
// after its reports: what the host sees (its status events, their order and number, a cancel,
// the files on disk between two events) is what it sees when one thread formats and writes
// the volumes in turn (VolumePipeline), and so are the bytes.
//
// What carries from volume to volume is the section writer's run figures (totals, minimums,
// maximums, records counted). A volume whose sections show no grand totals does not read them:
// its worker starts it from figures of its own (totals 0, extremes empty, the records counted
// before it, which the page sizes give) and the parts are folded in volume order. A volume that
// shows grand totals waits until every volume before it has been folded and starts from the
// run's figures as they stand then. Folding is exact: totals add the volumes' sums in the same
// order, and an extreme is replaced only by a strictly smaller (larger) one, as it is cell by
// cell.
//
// Writing: when replacing, volumes go into hidden files that no reader looks at until the run
// is finished, so workers write them as soon as they are formatted, on every core; a cancel
// removes those of the volume it stopped at and after. When appending, a volume is written only
// after its status reports and after the volume before it, and the run's thread waits for it,
// so a reader never sees volume k+1 before volume k, nor a volume its run was cancelled
// before.
class VolumeWorkers {
public:
    // The processors this process may run on (sched_getaffinity: taskset and containers are
    // respected); at least 1.
    static int availableCores();

    // Starts `threads` workers on the `count` volumes of `report` (which must outlive them),
    // made by `source` and written by `writer` (every volume opened before it is written: when
    // replacing, all of them before the workers start). `recordsOnPage` gives each volume's
    // records, as the volumes will have them.
    VolumeWorkers(const Report& report, std::vector<int> recordsOnPage, int threads,
                  VolumePipeline::Source source, VolumeWriter& writer);
    // Stops the workers; what they wrote of volumes not committed is undone.
    ~VolumeWorkers();
    VolumeWorkers(const VolumeWorkers&) = delete;
    VolumeWorkers& operator=(const VolumeWorkers&) = delete;

    // Volume `index` (0 for the first) has had its status reports: returns once it is written.
    // False when it could not be made or written (failure() says why).
    bool commit(int index);
    // Ends the run after the volumes committed: waits for the workers and undoes what they
    // wrote of the volumes after.
    void stop();
    const QString& failure() const { return failure_; }

private:
    struct Slot {
        bool formatted = false;
        bool done = false; // written, or failed
        QString failure;
        SectionWriter::RunFigures figures;
        // Wakes the worker of this volume when the volumes before it are folded (or written,
        // when appending) and when its status reports have passed: no other worker wakes.
        std::condition_variable wake;
    };

    void work(VolumeFormatter& formatter);
    void fold();
    SectionWriter::RunFigures partialStart(int index) const;

    const Report& report_;
    const int count_;
    const VolumePipeline::Source source_;
    VolumeWriter& writer_;
    const bool writeAhead_;
    const int window_;
    // Per volume: the records counted before it, and whether its bytes read the run figures.
    std::vector<int> countedBefore_;
    std::vector<bool> readsFigures_;
    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<VolumeFormatter>> formatters_;

    // Workers wait for a place in the window (woken one at a time, as places open) or for the
    // volumes before theirs (each on its volume's slot).
    std::mutex mutex_;
    std::condition_variable windowWake_;
    std::condition_variable runWake_;
    int waitingForWindow_ = 0;
    int awaited_ = -1;  // the volume the run's thread waits for
    int next_ = 0;      // the next volume a worker takes
    int released_ = 0;  // volumes whose status reports have passed
    int committed_ = 0; // volumes committed
    int folded_ = 0;    // volumes whose figures are in figures_
    SectionWriter::RunFigures figures_;
    bool stopping_ = false;
    bool stopped_ = false;
    QString failure_;
    std::vector<std::thread> threads_;
};

} // namespace CorvaneVorlan
