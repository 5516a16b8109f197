// Times every input of a fuzz target by the CPU time of its process, not by the wall clock: on a busy
// machine an input also waits for a core, and that wait says nothing about the code under test. The link
// puts this entry in front of each target's own LLVMFuzzerTestOneInput (see CMakeLists.txt), so every
// target is timed alike and a new one needs nothing for it. Two settings, read once:
//   ZORVY_FUZZ_CPU_REPORT=N    the first N inputs of the process (every one with "all") write their times to
//                              stderr, after libFuzzer's "Running: FILE" where it names one; scripts/fuzz.sh
//                              judges the committed seeds by them and reports a fuzzing run's first input;
//   ZORVY_FUZZ_CPU_LIMIT_MS=N  an input that takes over N ms of CPU time stops the run as a crash, so that
//                              libFuzzer keeps it as an artifact: a blow-up, told apart from a slow machine.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

extern "C" int __real_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

struct TClockSettings {
    long long reports = 0; // inputs left to report
    long long limitMs = 0; // 0: no limit
};

TClockSettings& Settings() {
    static TClockSettings settings = [] {
        TClockSettings s;
        if (const char* report = std::getenv("ZORVY_FUZZ_CPU_REPORT"))
            s.reports = std::string_view(report) == "all" ? LLONG_MAX : std::atoll(report);
        if (const char* limit = std::getenv("ZORVY_FUZZ_CPU_LIMIT_MS")) s.limitMs = std::atoll(limit);
        return s;
    }();
    return settings;
}

// The process clock counts every thread, user and system time: work a target hands to a library's
// thread counts too.
long long Microseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000 + t.tv_nsec / 1'000;
}

} // namespace

extern "C" int __wrap_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TClockSettings& settings = Settings();
    const long long cpuStart = Microseconds(CLOCK_PROCESS_CPUTIME_ID);
    const long long wallStart = Microseconds(CLOCK_MONOTONIC);
    const int result = __real_LLVMFuzzerTestOneInput(data, size);
    const long long ms = (Microseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / 1'000;
    if (settings.reports > 0) {
        --settings.reports;
        std::fprintf(stderr, "CPU time of the input: %lld ms (%lld ms by the wall clock)\n", ms,
                     (Microseconds(CLOCK_MONOTONIC) - wallStart) / 1'000);
    }
    if (settings.limitMs > 0 && ms > settings.limitMs) {
        std::fprintf(stderr, "fuzz: the input took %lld ms of CPU time, over the limit of %lld ms\n", ms,
                     settings.limitMs);
        std::abort();
    }
    return result;
}
