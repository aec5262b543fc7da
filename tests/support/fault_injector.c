// A file-system fault injector, loaded with LD_PRELOAD in front of the game: it makes the Nth call of one
// kind on a chosen file fail, once or from then on, with EIO or ENOSPC, so tests can show what a failing
// disk at each moment of a write does to the store on disk and to the run's exit status and message.
//
//   TRACKBED_FAULT=KIND:N[:once|:on][:EIO|:ENOSPC]   (defaults: once, EIO)
//     KIND: open, write (write, pwrite, pwrite64), fsync, fdatasync, rename, ftruncate
//   TRACKBED_FAULT_PATH=TEXT   only calls on paths containing TEXT count (default "prefs.sqlite3");
//                              for calls on a descriptor, the path it was opened with
//   TRACKBED_FAULT_LOG=FILE    a line is appended to FILE for each failed call, so a test knows the fault
//                              happened
//
// Calls that do not match pass straight through; without TRACKBED_FAULT nothing changes.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

enum kind { K_OPEN, K_WRITE, K_FSYNC, K_FDATASYNC, K_RENAME, K_FTRUNCATE, K_COUNT, K_NONE = -1 };
static const char* const kind_names[K_COUNT] = {"open", "write", "fsync", "fdatasync", "rename", "ftruncate"};

static int configured = 0;
static int target = K_NONE;
static long nth = 0;
static int from_then_on = 0;
static int fault_errno = EIO;
static const char* path_text = "prefs.sqlite3";
static long calls[K_COUNT];

static void configure(void) {
    if (configured) return;
    configured = 1;
    const char* wanted = getenv("TRACKBED_FAULT");
    if (!wanted || !*wanted) return;
    char buf[128];
    snprintf(buf, sizeof buf, "%s", wanted);
    char* save = NULL;
    const char* name = strtok_r(buf, ":", &save);
    const char* n = strtok_r(NULL, ":", &save);
    for (const char* opt = strtok_r(NULL, ":", &save); opt; opt = strtok_r(NULL, ":", &save)) {
        if (strcmp(opt, "on") == 0) from_then_on = 1;
        if (strcmp(opt, "ENOSPC") == 0) fault_errno = ENOSPC;
    }
    for (int k = 0; name && k < K_COUNT; ++k)
        if (strcmp(name, kind_names[k]) == 0) target = k;
    nth = n ? atol(n) : 0;
    if (target == K_NONE || nth < 1) {
        fprintf(stderr, "fault injector: cannot read TRACKBED_FAULT=%s (KIND:N[:once|:on][:EIO|:ENOSPC])\n",
                wanted);
        target = K_NONE;
    }
    const char* p = getenv("TRACKBED_FAULT_PATH");
    if (p && *p) path_text = p;
}

static int path_matches(const char* path) {
    return path && strstr(path, path_text) != NULL;
}

static int fd_matches(int fd) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t len = readlink(link, path, sizeof path - 1);
    if (len <= 0) return 0;
    path[len] = '\0';
    return path_matches(path);
}

// True when this call is to fail; sets errno.
static int should_fail(int kind, int matches) {
    configure();
    if (kind != target || !matches) return 0;
    const long count = ++calls[kind];
    if (count != nth && !(from_then_on && count > nth)) return 0;
    const char* log = getenv("TRACKBED_FAULT_LOG");
    if (log && *log) {
        FILE* f = fopen(log, "a");
        if (f) {
            fprintf(f, "failed %s #%ld with %s\n", kind_names[kind], count,
                    fault_errno == EIO ? "EIO" : "ENOSPC");
            fclose(f);
        }
    }
    errno = fault_errno;
    return 1;
}

#define NEXT(name, type) ((type)dlsym(RTLD_NEXT, name))

// open()'s third argument is there only with O_CREAT or O_TMPFILE.
#define MODE_ARG(mode, flags)                                        \
    do {                                                             \
        if (((flags)&O_CREAT) || ((flags)&O_TMPFILE) == O_TMPFILE) { \
            va_list ap;                                              \
            va_start(ap, flags);                                     \
            mode = va_arg(ap, mode_t);                               \
            va_end(ap);                                              \
        }                                                            \
    } while (0)

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    MODE_ARG(mode, flags);
    if (should_fail(K_OPEN, path_matches(path))) return -1;
    return NEXT("open", int (*)(const char*, int, ...))(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    MODE_ARG(mode, flags);
    if (should_fail(K_OPEN, path_matches(path))) return -1;
    return NEXT("open64", int (*)(const char*, int, ...))(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    mode_t mode = 0;
    MODE_ARG(mode, flags);
    if (should_fail(K_OPEN, path_matches(path))) return -1;
    return NEXT("openat", int (*)(int, const char*, int, ...))(dir, path, flags, mode);
}

ssize_t write(int fd, const void* buf, size_t n) {
    if (fd > 2 && should_fail(K_WRITE, fd_matches(fd))) return -1;
    return NEXT("write", ssize_t(*)(int, const void*, size_t))(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) {
    if (should_fail(K_WRITE, fd_matches(fd))) return -1;
    return NEXT("pwrite", ssize_t(*)(int, const void*, size_t, off_t))(fd, buf, n, off);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t off) {
    if (should_fail(K_WRITE, fd_matches(fd))) return -1;
    return NEXT("pwrite64", ssize_t(*)(int, const void*, size_t, off_t))(fd, buf, n, off);
}

int fsync(int fd) {
    if (should_fail(K_FSYNC, fd_matches(fd))) return -1;
    return NEXT("fsync", int (*)(int))(fd);
}

int fdatasync(int fd) {
    if (should_fail(K_FDATASYNC, fd_matches(fd))) return -1;
    return NEXT("fdatasync", int (*)(int))(fd);
}

int ftruncate(int fd, off_t len) {
    if (should_fail(K_FTRUNCATE, fd_matches(fd))) return -1;
    return NEXT("ftruncate", int (*)(int, off_t))(fd, len);
}

int ftruncate64(int fd, off_t len) {
    if (should_fail(K_FTRUNCATE, fd_matches(fd))) return -1;
    return NEXT("ftruncate64", int (*)(int, off_t))(fd, len);
}

int rename(const char* from, const char* to) {
    if (should_fail(K_RENAME, path_matches(from) || path_matches(to))) return -1;
    return NEXT("rename", int (*)(const char*, const char*))(from, to);
}

int renameat(int fromdir, const char* from, int todir, const char* to) {
    if (should_fail(K_RENAME, path_matches(from) || path_matches(to))) return -1;
    return NEXT("renameat", int (*)(int, const char*, int, const char*))(fromdir, from, todir, to);
}
