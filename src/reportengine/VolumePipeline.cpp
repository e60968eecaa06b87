// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/VolumePipeline.h"

#include <exception>

namespace CorvaneVorlan {

// One thread formats volumes in index order into a ring of buffers while the caller takes them one
// by one with next(). The two sides share the counters formatted_ and taken_ under one mutex, and
// each wakes the other after moving its own. A failure or the destructor ends the thread early.
VolumePipeline::VolumePipeline(const Report& report, int count, Source source)
    : formatter_(report), source_(std::move(source)), count_(count) {
    if (count_ > 0)
        thread_ = std::thread(&VolumePipeline::formatAll, this);
}

VolumePipeline::~VolumePipeline() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

// Volume i goes into the buffer that volume i - Depth used, once that one has been written: the
// run has taken the volume after it.
void VolumePipeline::formatAll() {
    for (int i = 0; i < count_; ++i) {
        {
            std::unique_lock lock(mutex_);
            // With Depth 3 and taken_ at 1, volume 2 may start but volume 3 waits: its buffer is
            // that of volume 0, which the caller may still be reading.
            changed_.wait(lock, [&] { return stopping_ || i - taken_ < Depth - 1; });
            if (stopping_)
                return;
        }
        Utf8Buffer& out = buffers_[i % Depth];
        out.clear();
        try {
            formatter_.format(source_(i), out);
        } catch (const std::exception& e) {
            const std::lock_guard lock(mutex_);
            failure_ = QStringLiteral("Cannot make volume %1: %2")
                           .arg(i + 1)
                           .arg(QString::fromUtf8(e.what()));
            failed_ = true;
            changed_.notify_all();
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            formatted_ = i + 1;
        }
        changed_.notify_all();
    }
}

bool VolumePipeline::next(QByteArrayView& sections) {
    std::unique_lock lock(mutex_);
    // Volumes formatted before a failure are still handed out first. A call after the last volume
    // returns false at once, with no failure text.
    changed_.wait(lock, [&] { return formatted_ > taken_ || failed_ || taken_ >= count_; });
    if (formatted_ <= taken_)
        return false;
    sections = buffers_[taken_ % Depth].view();
    ++taken_;
    lock.unlock();
    changed_.notify_all();
    return true;
}

} // namespace CorvaneVorlan
