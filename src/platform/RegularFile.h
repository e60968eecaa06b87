// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// How the library opens a file it reads or appends to by name (report volumes, the message
// log, pictures): without waiting, and only when it is a regular file. A plain open() waits for
// good on a FIFO until another process opens its other end, and a device file may be anything;
// neither is a file the library can read or write as one, so both are refused.
class RegularFile {
public:
    RegularFile() = delete;

    // Opens `path` with `flags` (O_RDONLY, or O_WRONLY with O_APPEND, O_CREAT, O_NOFOLLOW and
    // the like) and returns the descriptor, close-on-exec, in its ordinary blocking mode; or -1
    // with `error` saying why (the system's reason, or that the path is no regular file).
    static int open(const QString& path, int flags, QString& error);
    // The same for `name` in the folder open as `folder` (openat): a name without folders, so
    // that the file is the folder's whatever becomes of the folder's path meanwhile.
    static int openAt(int folder, const QString& name, int flags, QString& error);
    // The reason given for a path that is a FIFO, a device, a socket or a folder.
    static QString notRegular();
};

} // namespace CorvaneVorlan
