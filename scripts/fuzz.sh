#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in build/test (the sanitizer build that scripts/test.sh uses too; see
# scripts/configure.sh) and runs each one for SECONDS (default 60), JOBS at a time (default 1), starting from
# its committed seeds in fuzz/corpus/NAME. Inputs that find new paths go to build/fuzz/corpus/NAME, a failing
# input to build/fuzz/crashes/NAME/, the output to build/fuzz/logs/NAME.log. Each target first replays its
# committed seeds one by one and names the slowest. Fails when any target crashes, trips a sanitizer, takes
# over 2 s on one input (over 0.5 s on a committed seed) or allocates over 2 GB.
#   scripts/fuzz.sh [-j JOBS] [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh -j 2 600 image format
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=1
if [ "${1:-}" = "-j" ]; then
  jobs=$2
  shift 2
fi
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^zorvy_fuzz_target(\([a-z0-9_]*\) .*/\1/p' fuzz/CMakeLists.txt)
fi

bash scripts/configure.sh
cmake --build build/test --target "${targets[@]/#/fuzz_}"

# A committed seed runs far below this on an idle core; the margin absorbs a loaded machine.
seed_limit_ms=500

run_target() {
  local name=$1 seconds=$2 seed_limit_ms=$3
  mkdir -p "build/fuzz/corpus/$name" "build/fuzz/crashes/$name" build/fuzz/logs
  local log="build/fuzz/logs/$name.log" binary="build/test/fuzz/fuzz_$name"
  # Given files, libFuzzer runs each once and says how long it took. The first seed runs twice and its
  # first time is left out: it carries what the process sets up once (fonts, a display, caches).
  local seeds=(fuzz/corpus/"$name"/*)
  if ! "$binary" "${seeds[0]}" "${seeds[@]}" >"$log" 2>&1; then
    echo "$name: FAILED replaying its committed seeds (log below)"
    tail -40 "$log"
    return 1
  fi
  local slowest
  slowest=$(sed -n 's/^Executed \(.*\) in \([0-9]*\) ms$/\2 \1/p' "$log" | tail -n +2 | sort -n | tail -1)
  if [ -z "$slowest" ]; then
    echo "$name: FAILED: no committed seed ran (log: $log)"
    return 1
  fi
  local ms=${slowest%% *} seed=${slowest#* }
  if [ "$ms" -gt "$seed_limit_ms" ]; then
    echo "$name: FAILED: the committed seed $seed takes $ms ms (limit $seed_limit_ms ms)"
    return 1
  fi
  # An input of the grid or the editors reaches tens of thousands of coverage features. With libFuzzer's
  # default frequency threshold its list of rare features grows to nearly all of them, and searching it
  # for every feature of every input took nine tenths of such a run: a low threshold keeps it short.
  if "$binary" "build/fuzz/corpus/$name" "fuzz/corpus/$name" -entropic_feature_frequency_threshold=8 \
      -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
      -artifact_prefix="build/fuzz/crashes/$name/" -print_final_stats=1 >"$log" 2>&1; then
    echo "$name: clean, $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") runs; slowest seed ${seed##*/} $ms ms"
  else
    echo "$name: FAILED (build/fuzz/crashes/$name/, log below)"
    grep -v '^#[0-9]' "$log" | tail -40
    return 1
  fi
}
export -f run_target

if printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$1" "$2" "$3"' _ {} "$seconds" "$seed_limit_ms"; then
  echo "Fuzzing: ${#targets[@]} targets clean"
else
  echo "Fuzzing: a target failed"
  exit 1
fi
