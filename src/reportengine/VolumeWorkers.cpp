// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/VolumeWorkers.h"

#include "reportengine/VolumeWriter.h"

#include <exception>
#include <limits>
#include <sched.h>

namespace CorvaneVorlan {

// Spreads volumes over worker threads and folds their figures into one running set in volume
// order. The constructor walks the page sizes to decide which volumes need the run's figures, then
// starts the workers. Each worker takes the next index, sets starting figures, formats, folds and
// writes, while the caller's commit() releases volumes in order and moves the window that limits
// how far workers run ahead. One mutex guards the counters and slots; formatting and writing
// happen outside it.
int VolumeWorkers::availableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return qMax(1, CPU_COUNT(&set));
}

// Which volumes show grand totals, and the records counted before each, worked out from the page
// sizes as the section writer counts them: a summary block ends each volume (and the report
// when the count reaches the last volume's records), and grand totals follow it on the last
// volume or when the count reaches the report's records, which starts the count again.
VolumeWorkers::VolumeWorkers(const Report& report, std::vector<int> recordsOnPage, int threads,
                             VolumePipeline::Source source, VolumeWriter& writer)
    : report_(report), count_(int(recordsOnPage.size())), source_(std::move(source)),
      writer_(writer), writeAhead_(report.writing == Report::Writing::Replace),
      window_(4 * qMax(1, threads)), countedBefore_(recordsOnPage.size()),
      readsFigures_(recordsOnPage.size()), slots_(recordsOnPage.size()) {
    constexpr int SectionSize = VolumeFormatter::SectionSize;
    int counted = 0;
    for (int k = 0; k < count_; ++k) {
        countedBefore_[k] = counted;
        const int records = recordsOnPage[k];
        const int last = SectionWriter::lastSectionNumber(records, records / SectionSize);
        const bool lastVolume = k == count_ - 1;
        bool grandTotals = k == 0; // the first volume starts from the run's figures anyway
        for (int p = 0; p * SectionSize < records; ++p) {
            counted += qMin(SectionSize, records - p * SectionSize);
            // With AdvSettings off this skips every section, so the count only grows and no volume
            // after the first has to wait for the run's figures.
            if (!report.settings.AdvSettings || !(p == last || (lastVolume && counted == records)))
                continue;
            if (lastVolume || counted == report.recordCount) {
                grandTotals = true;
                counted = 0;
            }
        }
        readsFigures_[k] = grandTotals;
    }
    const int workers = qMax(1, qMin(threads, count_));
    for (int i = 0; i < workers; ++i)
        formatters_.push_back(std::make_unique<VolumeFormatter>(report_));
    // The workers start last, once the slots, flags and formatters they use are filled in. They
    // call source_ without the lock, so it must allow concurrent calls.
    for (int i = 0; i < workers; ++i)
        threads_.emplace_back(&VolumeWorkers::work, this, std::ref(*formatters_[i]));
}

VolumeWorkers::~VolumeWorkers() {
    stop();
}

SectionWriter::RunFigures VolumeWorkers::partialStart(int index) const {
    const qsizetype n = report_.fieldNames.size();
    SectionWriter::RunFigures figures;
    figures.totals.fill(0, n);
    // A field whose extremes are still infinite at the end leaves the run's unchanged, as fold()
    // compares strictly. recordsCounted below is a position in the running count, not a part to be
    // added.
    figures.minimums.fill(std::numeric_limits<double>::infinity(), n);
    figures.maximums.fill(-std::numeric_limits<double>::infinity(), n);
    figures.recordsCounted = countedBefore_[index];
    return figures;
}

void VolumeWorkers::work(VolumeFormatter& formatter) {
    Utf8Buffer out;
    for (;;) {
        int i = 0;
        {
            std::unique_lock lock(mutex_);
            ++waitingForWindow_;
            // With 4 threads the window is 16: until volume 0 is committed, only volumes 0 to 15
            // can be taken.
            windowWake_.wait(
                lock, [&] { return stopping_ || next_ >= count_ || next_ < committed_ + window_; });
            --waitingForWindow_;
            if (stopping_ || next_ >= count_)
                return;
            i = next_++;
            if (readsFigures_[i]) {
                // This wait ends because indexes are handed out in order: the earlier volumes are
                // already with other workers, which fold theirs before they wait to write.
                slots_[i].wake.wait(lock, [&] { return stopping_ || folded_ == i; });
                if (stopping_)
                    return;
                formatter.sections().setRunFigures(figures_);
            }
        }
        if (!readsFigures_[i])
            formatter.sections().setRunFigures(partialStart(i));
        Slot& slot = slots_[i];
        QString failure;
        out.clear();
        try {
            formatter.format(source_(i), out);
        } catch (const std::exception& e) {
            failure = QStringLiteral("Cannot make volume %1: %2")
                          .arg(i + 1)
                          .arg(QString::fromUtf8(e.what()));
        }
        {
            std::unique_lock lock(mutex_);
            // A failed volume is marked formatted and folded too; otherwise folded_ would stop
            // there, and later volumes that read the figures would wait until stop().
            slot.figures = formatter.sections().runFigures();
            slot.failure = failure;
            slot.formatted = true;
            fold();
        }
        if (!writeAhead_) {
            std::unique_lock lock(mutex_);
            slot.wake.wait(lock, [&] {
                return stopping_ || (released_ > i && (i == 0 || slots_[i - 1].done));
            });
            if (stopping_)
                return;
        }
        // A volume that could not be formatted is not written, but is still marked done below so
        // that commit() returns its failure. The writer numbers volumes from 1, the slots from 0.
        if (failure.isEmpty() && !writer_.write(i + 1, out.view(), &failure) && failure.isEmpty())
            failure = QStringLiteral("Cannot write volume %1").arg(i + 1);
        {
            std::unique_lock lock(mutex_);
            slot.failure = failure;
            slot.done = true;
            const bool awaited = awaited_ == i;
            if (i + 1 < count_)
                slots_[i + 1].wake.notify_one(); // appending: the next volume may be written
            lock.unlock();
            if (awaited)
                runWake_.notify_one();
        }
    }
}

// Under the lock: takes in the figures of the volumes formatted, in volume order.
void VolumeWorkers::fold() {
    const qsizetype n = report_.fieldNames.size();
    while (folded_ < count_ && slots_[folded_].formatted) {
        Slot& slot = slots_[folded_];
        if (readsFigures_[folded_]) {
            // This volume started from the run's figures, so its result carries on from the
            // volumes before it and replaces them; adding it would count those twice. A part
            // started from zero is added instead: a run total of 100 and a part of 40 give 140.
            figures_ = std::move(slot.figures);
        } else {
            // Lists not yet sized (no volume with sections before) hold zeros, as the writer's.
            for (QList<double>* list : {&figures_.totals, &figures_.minimums, &figures_.maximums})
                if (list->size() < n)
                    list->resize(n);
            const SectionWriter::RunFigures& part = slot.figures;
            for (qsizetype f = 0; f < n; ++f) {
                figures_.totals[f] += part.totals[f];
                if (part.minimums[f] < figures_.minimums[f])
                    figures_.minimums[f] = part.minimums[f];
                if (part.maximums[f] > figures_.maximums[f])
                    figures_.maximums[f] = part.maximums[f];
            }
            figures_.recordsCounted = part.recordsCounted;
        }
        slot.figures = {};
        ++folded_;
    }
    if (folded_ < count_ && readsFigures_[folded_])
        slots_[folded_].wake.notify_one();
}

bool VolumeWorkers::commit(int index) {
    std::unique_lock lock(mutex_);
    // Calls must come in index order from 0: released_ is set from the index, so a jump would
    // release earlier volumes that have not had their reports.
    released_ = index + 1;
    if (!slots_[index].done) {
        awaited_ = index;
        slots_[index].wake.notify_one();
        runWake_.wait(lock, [&] { return slots_[index].done; });
        awaited_ = -1;
    }
    committed_ = index + 1;
    failure_ = slots_[index].failure;
    const bool waiting = waitingForWindow_ > 0;
    lock.unlock();
    if (waiting)
        windowWake_.notify_one(); // one more volume may be taken
    return failure_.isEmpty();
}

void VolumeWorkers::stop() {
    if (stopped_)
        return;
    stopped_ = true;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    windowWake_.notify_all();
    for (Slot& slot : slots_)
        slot.wake.notify_all();
    // A worker in the middle of a write completes it, so the removal has to follow the joins. With
    // 3 volumes committed it starts at the writer's volume 4.
    for (std::thread& t : threads_)
        t.join();
    writer_.removeWrittenFrom(committed_ + 1);
}

} // namespace CorvaneVorlan
