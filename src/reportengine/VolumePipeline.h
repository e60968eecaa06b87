// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "reportengine/VolumeFormatter.h"
#include "shared/Utf8Buffer.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace CorvaneVorlan {

// Formats a run's volumes ahead of their writing, in order, on a thread of its own, while the
// run's thread gives its status reports and writes the volumes before: on a machine with two
// cores the two overlap. The thread only makes bytes: it runs no host code and writes no file,
// so hosts see the same events in the same order as when the run formatted each volume itself.
// At most Depth volumes are held: the one being written and those formatted ahead of it.
class VolumePipeline {
public:
    static constexpr int Depth = 3;
    // The volume of a given index (0 for the first), called on the pipeline's thread.
    using Source = std::function<VolumeFormatter::Volume(int index)>;

    // Starts formatting `count` volumes of `report`, which must outlive the pipeline.
    VolumePipeline(const Report& report, int count, Source source);
    // Stops formatting (a run cancelled or failed leaves volumes unwritten) and waits for the
    // thread.
    ~VolumePipeline();
    VolumePipeline(const VolumePipeline&) = delete;
    VolumePipeline& operator=(const VolumePipeline&) = delete;

    // Waits for the bytes of the next volume in order and gives them in `sections`, valid until
    // the next call. False when they could not be made (failure() says why).
    bool next(QByteArrayView& sections);
    const QString& failure() const { return failure_; }

private:
    void formatAll();

    VolumeFormatter formatter_;
    const Source source_;
    const int count_;
    std::array<Utf8Buffer, Depth> buffers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int formatted_ = 0; // volumes whose bytes are ready
    int taken_ = 0;     // volumes handed out by next(); the last of them may be in use still
    bool stopping_ = false;
    bool failed_ = false;
    QString failure_;
    std::thread thread_;
};

} // namespace CorvaneVorlan
