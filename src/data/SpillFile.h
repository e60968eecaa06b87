// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <vector>

namespace CorvaneVorlan {

// A temporary file that a large table moves the blocks it has filled into, so that its rows take
// disk rather than memory (a forward-only set of any length is copied for a report). The file
// has no name: it is gone when the process ends, however it ends. It lies in the folder for
// temporary files ($TMPDIR, else /tmp).
//
// Each block is written with one call and read back through a read-only mapping of the file,
// made in extents of ExtentSize. The pages a reader has visited stay the process's until the
// extent is given back (releaseBefore): a reader going through the rows in order keeps about
// two extents. Giving back loses nothing: a page visited again is read from the file.
class SpillFile {
public:
    static constexpr size_t ExtentSize = size_t(16) << 20;

    // Null when no such file can be made: the table then keeps its blocks in memory.
    static std::unique_ptr<SpillFile> create();
    ~SpillFile();
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    // Writes `size` bytes, which hold values of rows up to `lastRow`, and gives where they are
    // read from now on; null when they could not be written (a full disk, a block larger than an
    // extent): the caller keeps them then.
    const char* store(const char* bytes, size_t size, int lastRow);
    // Gives back the pages of the extents, from the first, that hold only rows before `row`, but
    // the last one, which later blocks may still go into.
    // Safe at any time and on any thread: their bytes stay readable.
    void releaseBefore(int row);

private:
    static constexpr off_t BlockAlignment = 64;
    struct Extent {
        const char* base;
        int lastRow;
    };
    explicit SpillFile(int fd) : fd_(fd) {}

    const int fd_;
    std::mutex mutex_;
    off_t end_ = 0; // the bytes written, each block in one extent
    std::vector<Extent> extents_;
    size_t released_ = 0; // extents given back, from the first
};

} // namespace CorvaneVorlan
