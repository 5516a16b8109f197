#pragma once
// Shared by the fuzz targets: a parser may refuse its input only with the runtime's own errors; any
// other exception escapes to libFuzzer, which reports it as a crash with the input that caused it.
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace zorvy::fuzz {

template <typename Parse> void Try(Parse parse) {
    try {
        parse();
    } catch (const Exception&) {
    }
}

// Stops the run on a broken promise that is not a crash: two paths that must agree did not.
inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// Writes the input to this target's file and answers its path. The file sits alone in a folder of its
// own, in memory where the machine offers it: a save walks its folder for abandoned temporary files and
// flushes to disk, and neither may cost more as the machine's /tmp fills up. One folder per process, so
// parallel fuzzing jobs do not share it; removed with everything in it when the run ends.
inline const std::string& WriteScratchFile(const uint8_t* data, size_t size) {
    static const struct TScratchFile {
        std::string folder = MakeFolder();
        std::string path = folder + "/input.ini";
        ~TScratchFile() { std::filesystem::remove_all(folder); }
        static std::string MakeFolder() {
            for (const char* parent : {"/dev/shm", "/tmp"}) {
                std::string name = std::string(parent) + "/zorvy-fuzz-XXXXXX";
                if (::mkdtemp(name.data())) return name;
            }
            std::perror("fuzz: no scratch folder");
            std::abort();
        }
    } scratch;
    std::ofstream(scratch.path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                          static_cast<std::streamsize>(size));
    return scratch.path;
}

} // namespace zorvy::fuzz
