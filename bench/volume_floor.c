// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

/* The floor of writing a report's bytes: writes files of the sizes of those in a reference folder
 * (a report's Reports folder) into an output folder, each file with one write() of a buffer made
 * once, the files shared out among THREADS threads. Nothing is formatted: the time is what the
 * kernel takes to take the bytes, which on virtual machines depends on whether fresh page-cache
 * pages are at hand (warm) or must be zeroed and taken from the hypervisor first (cold).
 * Usage: volume_floor REFERENCE_FOLDER OUT_FOLDER THREADS */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static long *sizes;
static int count;
static atomic_int next;
static char *buffer;
static const char *out;

static void *writer(void *unused) {
    (void)unused;
    char path[4096];
    for (int i; (i = atomic_fetch_add(&next, 1)) < count;) {
        snprintf(path, sizeof path, "%s/v%d.htm", out, i);
        int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || write(fd, buffer, (size_t)sizes[i]) != sizes[i]) {
            perror(path);
            exit(1);
        }
        close(fd);
    }
    return NULL;
}

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: volume_floor REFERENCE_FOLDER OUT_FOLDER THREADS\n");
        return 2;
    }
    DIR *dir = opendir(argv[1]);
    if (!dir) {
        perror(argv[1]);
        return 1;
    }
    int capacity = 1024;
    long largest = 0;
    sizes = malloc(sizeof *sizes * (size_t)capacity);
    for (struct dirent *e; (e = readdir(dir));) {
        struct stat st;
        if (e->d_name[0] == '.' || fstatat(dirfd(dir), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (count == capacity)
            sizes = realloc(sizes, sizeof *sizes * (size_t)(capacity *= 2));
        sizes[count++] = st.st_size;
        if (st.st_size > largest)
            largest = st.st_size;
    }
    closedir(dir);
    buffer = malloc((size_t)largest + 1);
    memset(buffer, 'x', (size_t)largest + 1);
    out = argv[2];
    mkdir(out, 0777);
    int threads = atoi(argv[3]);
    if (threads < 1)
        threads = 1;
    pthread_t t[256];
    for (int i = 0; i < threads && i < 256; ++i)
        pthread_create(&t[i], NULL, writer, NULL);
    for (int i = 0; i < threads && i < 256; ++i)
        pthread_join(t[i], NULL);
    return 0;
}
