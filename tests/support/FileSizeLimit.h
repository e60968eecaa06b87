// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <csignal>
#include <sys/resource.h>

// For one scope, no file of this process may grow past `bytes`: a write beyond fails with
// EFBIG ("File too large") as one on a full disk fails with ENOSPC, writing what fits first.
// SIGXFSZ, which would end the process, is ignored meanwhile. Both are restored afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &signalBefore_);
        getrlimit(RLIMIT_FSIZE, &limitBefore_);
        const rlimit small{bytes, limitBefore_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &limitBefore_);
        sigaction(SIGXFSZ, &signalBefore_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct sigaction signalBefore_ {};
    rlimit limitBefore_{};
};
