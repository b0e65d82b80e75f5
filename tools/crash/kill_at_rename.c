// A preload for the crash script: counts the renames the process makes (each save is one, the
// last step of its atomic write) and raises SIGKILL right after the one numbered KILL_AT_RENAME,
// so that a run dies with that file just in place. With RENAME_COUNT_FILE set, the number of
// renames made is written there when the process exits normally.
//
//   cc -shared -fPIC -O2 -o kill_at_rename.so kill_at_rename.c -ldl
//   KILL_AT_RENAME=12 LD_PRELOAD=./kill_at_rename.so morvane --headless --auto ...
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>

static atomic_long renames;

int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*);
    if (!real)
        real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    const int result = real(from, to);
    const long made = atomic_fetch_add(&renames, 1) + 1;
    const char* at = getenv("KILL_AT_RENAME");
    if (at && made == atol(at))
        raise(SIGKILL);
    return result;
}

__attribute__((destructor)) static void reportCount(void) {
    const char* file = getenv("RENAME_COUNT_FILE");
    if (!file)
        return;
    FILE* out = fopen(file, "w");
    if (!out)
        return;
    fprintf(out, "%ld\n", atomic_load(&renames));
    fclose(out);
}
