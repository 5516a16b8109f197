// A fuzz target for the test of scripts/fuzz.sh, run under three names; one input of each costs CPU time:
//   fuzz_interrupted  "once 300" takes 300 ms at its second run in the process only (a run interrupted
//                     once, as on a busy machine), and returns at once otherwise;
//   fuzz_slow_seed    "steady 200" takes 200 ms at every run;
//   fuzz_blow_up      "steady 3000" takes 3 s at every run.
// Every other input returns at once. The costly input is chosen by the name, since the fuzzing soon
// makes any input the code compares with: under another name it would cost what it costs there.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

namespace {

enum class TRole { None, Interrupted, SlowSeed, BlowUp };
TRole role = TRole::None;

long long CpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000 + t.tv_nsec / 1'000;
}

void Burn(long long ms) {
    const long long until = CpuMicroseconds() + ms * 1'000;
    volatile unsigned spin = 0;
    while (CpuMicroseconds() < until)
        for (int i = 0; i < 1000; ++i) spin = spin + 1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (*argc < 1) return 0;
    const std::string_view program = (*argv)[0];
    const std::string_view name = program.substr(program.rfind('/') + 1);
    if (name == "fuzz_interrupted") role = TRole::Interrupted;
    if (name == "fuzz_slow_seed") role = TRole::SlowSeed;
    if (name == "fuzz_blow_up") role = TRole::BlowUp;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Nothing is allocated: libFuzzer runs an input again when a run allocates more than it frees, and
    // that second run is not one the test means.
    static int onceRuns = 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (role == TRole::Interrupted && input == "once 300" && ++onceRuns == 2) Burn(300);
    if (role == TRole::SlowSeed && input == "steady 200") Burn(200);
    if (role == TRole::BlowUp && input == "steady 3000") Burn(3000);
    return 0;
}
