#!/usr/bin/env bash
# Sets up the machine, builds Zorvy with clang, AddressSanitizer and UndefinedBehaviorSanitizer into build/test
# (the build scripts/fuzz.sh uses too), and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/configure.sh
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
# No test may pass by skipping: scripts/setup.sh installs every server and tool the tests use.
if skipped=$(grep -o '^\[  SKIPPED \] [A-Za-z_][A-Za-z0-9_/.]*' build/test/Testing/Temporary/LastTest.log | sort -u | grep .); then
  echo "These tests skipped, which hides what they test:" >&2
  echo "$skipped" >&2
  exit 1
fi
