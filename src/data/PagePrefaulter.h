// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

namespace CorvaneVorlan {

// Makes the pages of memory a table is about to fill, on a thread of its own, while the table's
// thread goes on filling the pages made before. On virtual machines the first access to a new
// page costs some microseconds (the host maps it too), and a large table fills thousands: made
// here they cost the filling thread nothing, on a second core that a read leaves idle.
//
// A filler asks for its next window of pages while it fills the current one, and waits for that
// window before it writes into it: the pages are the maker's until then, so the two threads never
// touch the same memory at once. Pending windows must stay allocated until they are made or the
// maker is destroyed (which waits for the window being made and drops the rest).
//
// The thread ends when no window has been asked for in IdleTime, and the next request starts
// another: a table that is kept after it was filled (a host's copy of a record set) leaves no
// thread behind.
class PagePrefaulter {
public:
    using Ticket = unsigned long long;

    PagePrefaulter();
    ~PagePrefaulter();
    PagePrefaulter(const PagePrefaulter&) = delete;
    PagePrefaulter& operator=(const PagePrefaulter&) = delete;

    // Asks for the pages of `bytes` bytes from `from` to be made; the ticket to wait for.
    Ticket request(char* from, size_t bytes);
    // Returns once the pages of `ticket` (and of every ticket before it) are made.
    void await(Ticket ticket);

    // Makes the pages of `bytes` bytes from `from` on the calling thread.
    static void makePages(char* from, size_t bytes);

private:
    static constexpr std::chrono::milliseconds IdleTime{50};
    struct Window {
        char* from;
        size_t bytes;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Window> windows_;
    Ticket requested_ = 0;
    std::atomic<Ticket> made_ = 0;
    bool stopping_ = false;
    bool running_ = false;
    std::thread thread_;
};

} // namespace CorvaneVorlan
