// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/PagePrefaulter.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace CorvaneVorlan {

PagePrefaulter::PagePrefaulter() = default;

PagePrefaulter::~PagePrefaulter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

PagePrefaulter::Ticket PagePrefaulter::request(char* from, size_t bytes) {
    std::unique_lock lock(mutex_);
    windows_.push_back({from, bytes});
    const Ticket ticket = ++requested_;
    if (running_) {
        lock.unlock();
        changed_.notify_all();
        return ticket;
    }
    // The thread that ended when it was idle has returned or is about to: it is joined first.
    running_ = true;
    lock.unlock();
    if (thread_.joinable())
        thread_.join();
    thread_ = std::thread([this] { run(); });
    return ticket;
}

void PagePrefaulter::await(Ticket ticket) {
    if (made_.load(std::memory_order_acquire) >= ticket)
        return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return made_.load(std::memory_order_acquire) >= ticket; });
}

// The kernel makes the pages in one call (older kernels refuse the advice; the read below then
// makes them); reading a byte of each has the processor map them, which is what costs on a
// virtual machine. Only whole pages inside the window are touched.
void PagePrefaulter::makePages(char* from, size_t bytes) {
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(from) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(from) + bytes) & ~(page - 1);
    if (end <= first)
        return;
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    for (uintptr_t at = first; at < end; at += page)
        static_cast<void>(*reinterpret_cast<volatile const char*>(at));
}

void PagePrefaulter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const bool asked =
            changed_.wait_for(lock, IdleTime, [&] { return stopping_ || !windows_.empty(); });
        if (!asked || stopping_) {
            running_ = false;
            return;
        }
        const Window window = windows_.front();
        windows_.pop_front();
        lock.unlock();
        makePages(window.from, window.bytes);
        lock.lock();
        made_.fetch_add(1, std::memory_order_release);
        changed_.notify_all();
    }
}

} // namespace CorvaneVorlan
