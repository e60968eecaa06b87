// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO at a path, for tests of code that must never wait on one. Code that opens it to read
// would wait for a writer for good; should it still wait after a grace period far longer than
// an open takes, the watch becomes that writer for a moment (the reader then reads nothing) and
// released() says so. The test fails instead of hanging. The watch ends with the object.
class FifoWatch {
public:
    explicit FifoWatch(const QString& path) : path_(QFile::encodeName(path)) {
        created_ = ::mkfifo(path_.constData(), 0666) == 0;
        thread_ = std::thread([this] { watch(); });
    }
    ~FifoWatch() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool created() const { return created_; }
    // Whether a reader had to be released.
    bool released() const { return released_; }

private:
    void watch() {
        using namespace std::chrono_literals;
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, 5s, [this] { return stopped_; }))
            return;
        while (!wake_.wait_for(lock, 10ms, [this] { return stopped_; })) {
            // Opening the write end without waiting succeeds only while someone reads.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                released_ = true;
            }
        }
    }

    QByteArray path_;
    bool created_ = false;
    std::atomic<bool> released_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    std::thread thread_;
};
