// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

/* The floor of writing a report's bytes: writes files of the sizes of those in a reference folder
 * (a report's Reports folder) into an output folder, the files shared out among THREADS threads.
 * Nothing is formatted: the time is what the kernel takes to take the bytes, which on virtual
 * machines depends on whether fresh page-cache pages are at hand (warm) or must be zeroed and
 * taken from the hypervisor first (cold).
 *
 * How each file is written (--mode, default write):
 *   write      one write() of a buffer made once;
 *   copy       the file is first put together in a buffer of the thread's own, as the report
 *              engine does (27 % of it formatted rows, 73 % copies of the link blocks of its
 *              sections), then one write();
 *   writev     the same pieces handed to writev() without the copy: 40 sections of a volume,
 *              each its rows and the link block around its own place (121 pieces);
 *   direct     O_DIRECT from a page-aligned buffer, the last part of a page written after
 *              O_DIRECT is cleared again (a direct write must be a whole number of blocks);
 *   fallocate  fallocate() of the whole size, then one write().
 * A failed write names the file and the system's reason, or that the file was cut short.
 * Usage: volume_floor [--mode MODE] REFERENCE_FOLDER OUT_FOLDER THREADS */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

enum Mode { Write, Copy, Writev, Direct, Fallocate };

// The shape of a report volume of 200 records: sections of five records, each written with the
// links to the volume's other sections; the links are 73 % of the bytes.
enum { Sections = 40, Pieces = 3 * Sections + 1 };
#define LinkShare 0.73

static enum Mode mode = Write;
static long* sizes;
static int count;
static atomic_int next;
static char* buffer; // the file's bytes (rows); page-aligned
static char* links;  // a section's link block, made once
static const char* out;
static long largest;

static void fail(const char* path, const char* what, int error) {
    if (error)
        fprintf(stderr, "%s: %s: %s\n", path, what, strerror(error));
    else
        fprintf(stderr, "%s: %s\n", path, what);
    exit(1);
}

// Writes all `size` bytes at `data`, going on after a partial write (the kernel writes what
// fits and then reports why not on the next call). The errno of a failure, or -1 when the
// file took no further byte without saying why.
static int writeAll(int fd, const char* data, long size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, (size_t)size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return -1;
        data += n;
        size -= n;
    }
    return 0;
}

static int writevAll(int fd, struct iovec* v, int pieces) {
    for (;;) {
        while (pieces > 0 && v->iov_len == 0) {
            ++v;
            --pieces;
        }
        if (pieces == 0)
            return 0;
        ssize_t n = writev(fd, v, pieces < IOV_MAX ? pieces : IOV_MAX);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return -1;
        for (; n > 0 && (size_t)n >= v->iov_len; ++v, --pieces)
            n -= (ssize_t)v->iov_len;
        if (n > 0) {
            v->iov_base = (char*)v->iov_base + n;
            v->iov_len -= (size_t)n;
        }
    }
}

// The pieces of a volume of `size` bytes: per section its rows, the links before its own place
// and those after it; then the volume's end.
static int volumePieces(long size, struct iovec* v) {
    const long linkBytes = (long)((double)size * LinkShare) / Sections;
    const long rowBytes = size / Sections - linkBytes;
    int n = 0;
    for (int s = 0; s < Sections; ++s) {
        const long before = linkBytes * s / Sections;
        v[n++] = (struct iovec){buffer, (size_t)rowBytes};
        v[n++] = (struct iovec){links, (size_t)before};
        v[n++] = (struct iovec){links + before, (size_t)(linkBytes - before)};
    }
    v[n++] = (struct iovec){buffer, (size_t)(size - (rowBytes + linkBytes) * Sections)};
    return n;
}

static void writeFile(const char* path, long size, char* own) {
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    if (mode == Direct)
        flags |= O_DIRECT;
    const int fd = open(path, flags, 0644);
    if (fd < 0)
        fail(path, "cannot open", errno);
    int error = 0;
    struct iovec v[Pieces];
    switch (mode) {
    case Write:
        error = writeAll(fd, buffer, size);
        break;
    case Fallocate:
        if (size > 0 && fallocate(fd, 0, 0, size) != 0)
            fail(path, "cannot allocate", errno);
        error = writeAll(fd, buffer, size);
        break;
    case Copy: {
        const int n = volumePieces(size, v);
        char* at = own;
        for (int i = 0; i < n; ++i) {
            memcpy(at, v[i].iov_base, v[i].iov_len);
            at += v[i].iov_len;
        }
        error = writeAll(fd, own, size);
        break;
    }
    case Writev:
        error = writevAll(fd, v, volumePieces(size, v));
        break;
    case Direct: {
        // The whole pages directly; what a short write left, and the last part of a page,
        // through the page cache (a direct write must start and end on a block).
        long done = 0;
        const long whole = size & ~4095L;
        while (done < whole) {
            const ssize_t n = write(fd, buffer + done, (size_t)(whole - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                fail(path, "cannot write", errno);
            if (n == 0 || (n & 4095) != 0) {
                done += n;
                break;
            }
            done += n;
        }
        if (done < size) {
            if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_DIRECT) != 0)
                fail(path, "cannot end direct writing", errno);
            error = writeAll(fd, buffer + done, size - done);
        }
        break;
    }
    }
    if (error > 0)
        fail(path, "cannot write", error);
    if (error < 0)
        fail(path, "cut short: the file took no more bytes", 0);
    if (close(fd) != 0)
        fail(path, "cannot write", errno);
}

static void* writer(void* unused) {
    (void)unused;
    char path[4096];
    char* own = mode == Copy ? malloc((size_t)largest + 1) : NULL;
    if (mode == Copy && !own)
        fail("volume_floor", "out of memory", ENOMEM);
    for (int i; (i = atomic_fetch_add(&next, 1)) < count;) {
        snprintf(path, sizeof path, "%s/v%d.htm", out, i);
        writeFile(path, sizes[i], own);
    }
    free(own);
    return NULL;
}

static int usage(void) {
    fprintf(stderr, "usage: volume_floor [--mode write|copy|writev|direct|fallocate] "
                    "REFERENCE_FOLDER OUT_FOLDER THREADS\n");
    return 2;
}

int main(int argc, char** argv) {
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "--mode") == 0) {
        static const char* const names[] = {"write", "copy", "writev", "direct", "fallocate"};
        int found = -1;
        for (int m = 0; m < 5; ++m)
            if (strcmp(argv[2], names[m]) == 0)
                found = m;
        if (found < 0)
            return usage();
        mode = (enum Mode)found;
        first = 3;
    }
    if (argc - first != 3)
        return usage();
    DIR* dir = opendir(argv[first]);
    if (!dir) {
        perror(argv[first]);
        return 1;
    }
    int capacity = 1024;
    sizes = malloc(sizeof *sizes * (size_t)capacity);
    for (struct dirent* e; (e = readdir(dir));) {
        struct stat st;
        if (e->d_name[0] == '.' || fstatat(dirfd(dir), e->d_name, &st, 0) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        if (count == capacity)
            sizes = realloc(sizes, sizeof *sizes * (size_t)(capacity *= 2));
        sizes[count++] = st.st_size;
        if (st.st_size > largest)
            largest = st.st_size;
    }
    closedir(dir);
    if (posix_memalign((void**)&buffer, 4096, (size_t)largest + 4096) != 0 ||
        !(links = malloc((size_t)largest + 1)))
        fail("volume_floor", "out of memory", ENOMEM);
    memset(buffer, 'x', (size_t)largest + 4096);
    memset(links, 'l', (size_t)largest + 1);
    out = argv[first + 1];
    mkdir(out, 0777);
    int threads = atoi(argv[first + 2]);
    if (threads < 1)
        threads = 1;
    if (threads > 256)
        threads = 256;
    pthread_t t[256];
    for (int i = 0; i < threads; ++i)
        pthread_create(&t[i], NULL, writer, NULL);
    for (int i = 0; i < threads; ++i)
        pthread_join(t[i], NULL);
    return 0;
}
