#!/usr/bin/env bash
# Configures build/test, the one sanitizer build that scripts/test.sh and scripts/fuzz.sh share: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, the libraries instrumented for libFuzzer, so the tests
# and the fuzz targets link the same objects and the libraries are compiled once for both. Benchmarks are
# measured in an optimised build (see README.md) and are left out here.
set -euo pipefail
cd "$(dirname "$0")/.."
# CMake keeps the compiler a build folder was first configured with: a build/test made with GCC before is
# configured anew (its objects are rebuilt).
if [ -f build/test/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' build/test/CMakeCache.txt; then
  echo "build/test was configured with another compiler than clang: configuring it anew" >&2
  rm -rf build/test/CMakeCache.txt build/test/CMakeFiles
fi
CC=clang CXX=clang++ cmake -S . -B build/test -G Ninja -DZORVY_FUZZ=ON -DZORVY_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DZORVY_UNITY=ON >/dev/null
