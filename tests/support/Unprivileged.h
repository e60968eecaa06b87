// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace CorvaneVorlan {

// Runs `body` in a child process that has no right to write where its owner has not allowed it:
// as root (which writes anywhere) the child becomes "nobody" first. The result is the child's
// exit code.
inline int runUnprivileged(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace CorvaneVorlan
