// Preloaded into the game or the bare window (LD_PRELOAD) to count what a real window costs:
// frames presented, clock reads, and when the first frame was shown. It writes one line to
// stderr (or to $PRESENT_SHIM_OUT) when the process ends.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

static atomic_long g_presents, g_clockReads, g_clockReadsMain;
static double g_firstPresentMs = -1, g_lastPresentMs = -1, g_startMs;
static int (*g_realClock)(clockid_t, struct timespec*);
static _Thread_local int t_isMain;

static double monoMs(void) {
    struct timespec ts;
    g_realClock(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static void report(void);
static void onSignal(int sig) {
    (void)sig;
    report();
}

static void report(void) {
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    double cpuMs = ru.ru_utime.tv_sec * 1000.0 + ru.ru_utime.tv_usec / 1000.0 +
                   ru.ru_stime.tv_sec * 1000.0 + ru.ru_stime.tv_usec / 1000.0;
    double end = monoMs();
    const char* path = getenv("PRESENT_SHIM_OUT");
    FILE* out = path ? fopen(path, "a") : stderr;
    if (!out) out = stderr;
    // first_present is CLOCK_MONOTONIC in ms, so a launcher can subtract its own start time.
    fprintf(out,
            "present-shim: presents %ld, clock reads %ld (main thread %ld), run %.0f ms, "
            "cpu %.0f ms (%.1f %%), first_present %.3f, peak_rss %ld kB\n",
            atomic_load(&g_presents), atomic_load(&g_clockReads), atomic_load(&g_clockReadsMain),
            end - g_startMs, cpuMs, 100.0 * cpuMs / (end - g_startMs), g_firstPresentMs,
            ru.ru_maxrss);
    if (out != stderr) fclose(out);
}

__attribute__((constructor)) static void init(void) {
    g_realClock = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
    t_isMain = 1;
    g_startMs = monoMs();
    atexit(report);
    // A snapshot on demand, so a launcher can measure a stretch of the run.
    signal(SIGUSR1, onSignal);
}

int clock_gettime(clockid_t id, struct timespec* ts) {
    if (!g_realClock)
        g_realClock = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
    atomic_fetch_add(&g_clockReads, 1);
    if (t_isMain) atomic_fetch_add(&g_clockReadsMain, 1);
    return g_realClock(id, ts);
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    double now = monoMs();
    if (g_firstPresentMs < 0) {
        g_firstPresentMs = now;
        // For profiling start-up alone: end the run at its first frame.
        if (getenv("PRESENT_SHIM_EXIT_AT_FIRST")) exit(0);
    }
    g_lastPresentMs = now;
    atomic_fetch_add(&g_presents, 1);
}
