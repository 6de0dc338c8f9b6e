/* Preloaded into the game by the kill test: counts every fsync and fdatasync of the saved-state
 * store (the file named by RR_KILL_DB and the files SQLite keeps beside it) and, when the count
 * reaches RR_KILL_AT_SYNC, lets the sync finish and kills the game with SIGKILL at once. That
 * is the moment right after a write was acknowledged as safe on storage and before the game
 * could do anything more. RR_SYNC_COUNT names a file that holds the count so far (for the run
 * that finds out how many syncs a whole scenario makes). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static long syncs;

static int ours(int fd) {
    const char* db = getenv("RR_KILL_DB");
    if (!db || !*db) return 0;
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 0) return 0;
    path[n] = '\0';
    return strncmp(path, db, strlen(db)) == 0;
}

static int after(int fd, int rc) {
    if (!ours(fd)) return rc;
    ++syncs;
    const char* countFile = getenv("RR_SYNC_COUNT");
    if (countFile && *countFile) {
        int out = open(countFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out >= 0) {
            dprintf(out, "%ld\n", syncs);
            close(out);
        }
    }
    const char* at = getenv("RR_KILL_AT_SYNC");
    if (at && *at && syncs == atol(at)) raise(SIGKILL);
    return rc;
}

int fsync(int fd) {
    static int (*real)(int);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "fsync");  /* the POSIX way to a function pointer */
    return after(fd, real(fd));
}

int fdatasync(int fd) {
    static int (*real)(int);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "fdatasync");
    return after(fd, real(fd));
}
