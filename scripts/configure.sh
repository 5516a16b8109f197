#!/usr/bin/env bash
# Configures build/test, the one sanitizer build that scripts/test.sh and scripts/fuzz.sh share: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, the libraries instrumented for libFuzzer, so the tests
# and the fuzz targets link the same objects and the libraries are compiled once for both. Benchmarks are
# measured in an optimised build (see README.md) and are left out here.
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build/test -G Ninja -DZORVY_FUZZ=ON -DZORVY_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DZORVY_UNITY=ON >/dev/null
