// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/DetachedProgram.h"

#include "platform/ResponsiveWait.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace CorvaneVorlan {

namespace {

QString resolved(const QString& program) {
    if (program.contains(u'/'))
        return QFileInfo(program).isExecutable() ? program : QString();
    return QStandardPaths::findExecutable(program);
}

// The middle process of the double start: it starts the program, watches it for `settle` and
// reports through its own exit status (0 started, 1 failed). Only async-signal-safe calls
// between fork and exec or _exit.
[[noreturn]] void watchProgram(const char* path, char* const* argv, long settleMs) {
    const pid_t program = fork();
    if (program < 0)
        _exit(1);
    if (program == 0) {
        setsid();
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0)
            dup2(null, STDIN_FILENO);
        execv(path, argv);
        _exit(127);
    }
    const timespec step{0, 20L * 1000 * 1000};
    for (long waited = 0; waited < settleMs; waited += 20) {
        int status = 0;
        const pid_t done = waitpid(program, &status, WNOHANG);
        if (done == program)
            _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
        if (done < 0)
            _exit(1);
        nanosleep(&step, nullptr);
    }
    _exit(0); // still running: it is handed to init when this process ends
}

} // namespace

bool DetachedProgram::start(const QString& program, const QStringList& arguments,
                            std::chrono::milliseconds settle) {
    const QString path = resolved(program);
    if (path.isEmpty())
        return false;
    const QByteArray encodedPath = QFile::encodeName(path);
    std::vector<QByteArray> encoded;
    encoded.push_back(QFile::encodeName(program));
    for (const QString& a : arguments)
        encoded.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    argv.reserve(encoded.size() + 1);
    for (QByteArray& a : encoded)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t watcher = fork();
    if (watcher < 0)
        return false;
    if (watcher == 0)
        watchProgram(encodedPath.constData(), argv.data(), long(settle.count()));
    // The watcher ends by itself once `settle` has passed.
    int status = 0;
    pid_t ended = 0;
    ResponsiveWait::until(
        [&] {
            do
                ended = waitpid(watcher, &status, WNOHANG);
            while (ended < 0 && errno == EINTR);
            return ended != 0;
        },
        QDeadlineTimer(QDeadlineTimer::Forever));
    return ended == watcher && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace CorvaneVorlan
