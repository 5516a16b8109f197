#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in build/test (the sanitizer build that scripts/test.sh uses too; see
# scripts/configure.sh) and runs each one for SECONDS (default 60), JOBS at a time (default 1), starting from
# its committed seeds in fuzz/corpus/NAME. Inputs that find new paths go to build/fuzz/corpus/NAME, a failing
# input to build/fuzz/crashes/NAME/; the replay of the seeds logs to build/fuzz/logs/NAME-seeds.log, the
# fuzzing to build/fuzz/logs/NAME.log.
# Each target first replays its committed seeds four times and judges each seed by its later runs, when
# what the process sets up once is behind it, and names the slowest. Inputs are judged by the CPU time of
# the process (fuzz/InputClock.cpp), which a busy machine hardly changes; only a hang is left to the wall
# clock. A target fails when it crashes, trips a sanitizer, takes over 2 s of CPU time on one input (over
# 50 ms on a committed seed), runs one input for 30 s by the wall clock or allocates over 2 GB. Every
# target runs to its end; the step fails after the last one, naming each failed target with its logs.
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

# The slowest committed seeds take about 10 ms of CPU time: a seed whose work grows tenfold crosses the
# seed limit, while a machine loaded twice over adds little to CPU time. An input of a fuzzing run may be
# far larger than a seed, and a blow-up takes seconds. The wall-clock limit is for a hang alone, far above
# what the input limit takes on a machine shared several times over.
seed_cpu_limit_ms=50
input_cpu_limit_ms=2000
hang_seconds=30

verdicts=build/fuzz/verdicts
rm -rf "$verdicts"
mkdir -p "$verdicts" build/fuzz/logs

# Writes the target's one-line verdict to build/fuzz/verdicts/NAME and to the output, and the log that shows
# a failure to build/fuzz/verdicts/NAME.log.
verdict() {
  echo "$2" >"$verdicts/$1"
  [ $# -lt 3 ] || echo "$3" >"$verdicts/$1.log"
  echo "$1: $2"
}

# The CPU time of each committed seed as "MS SEED" lines: the least of its runs after the first, so that a
# stray interruption of one run does not count as the seed's work. A run's time is the first one after
# libFuzzer's "Running: SEED"; a second one right after is libFuzzer running the input again to look at a
# suspected leak.
seed_times() {
  awk '/^Running: / { seed = substr($0, 10); runs[seed]++; fresh = 1; next }
       fresh && /^CPU time of the input: / {
         fresh = 0
         if (runs[seed] >= 2 && (!(seed in best) || $6 < best[seed])) best[seed] = $6
       }
       END { for (seed in best) print best[seed], seed }' "$1"
}

run_target() {
  local name=$1
  mkdir -p "build/fuzz/corpus/$name" "build/fuzz/crashes/$name"
  local binary="build/test/fuzz/fuzz_$name" seeds=(fuzz/corpus/"$name"/*) runs=()
  for _ in 1 2 3 4; do runs+=("${seeds[@]}"); done
  local seeds_log="build/fuzz/logs/$name-seeds.log" log="build/fuzz/logs/$name.log"
  rm -f "$seeds_log" "$log"
  if ! ZORVY_FUZZ_CPU_REPORT=all "$binary" -timeout="$hang_seconds" -rss_limit_mb=2048 -malloc_limit_mb=2048 \
      -artifact_prefix="build/fuzz/crashes/$name/" "${runs[@]}" >"$seeds_log" 2>&1; then
    local last how=failed
    last=$(sed -n 's/^Running: //p' "$seeds_log" | tail -1)
    grep -q 'ERROR: libFuzzer: timeout' "$seeds_log" && how="timed out"
    verdict "$name" "FAILED: the committed seed $last $how" "$seeds_log"
    return 1
  fi
  local slowest
  slowest=$(seed_times "$seeds_log" | sort -n | tail -1)
  if [ "$(seed_times "$seeds_log" | wc -l)" -ne ${#seeds[@]} ]; then
    verdict "$name" "FAILED: not every committed seed ran four times" "$seeds_log"
    return 1
  fi
  local ms=${slowest%% *} seed=${slowest#* }
  if [ "$ms" -gt "$seed_cpu_limit_ms" ]; then
    verdict "$name" "FAILED: the committed seed $seed takes $ms ms of CPU time (limit $seed_cpu_limit_ms ms)" "$seeds_log"
    return 1
  fi
  # An input of the grid or the editors reaches tens of thousands of coverage features. With libFuzzer's
  # default frequency threshold its list of rare features grows to nearly all of them, and searching it
  # for every feature of every input took nine tenths of such a run: a low threshold keeps it short.
  if ! ZORVY_FUZZ_CPU_REPORT=1 ZORVY_FUZZ_CPU_LIMIT_MS="$input_cpu_limit_ms" "$binary" \
      "build/fuzz/corpus/$name" "fuzz/corpus/$name" -entropic_feature_frequency_threshold=8 \
      -max_total_time="$seconds" -timeout="$hang_seconds" -rss_limit_mb=2048 -malloc_limit_mb=2048 \
      -artifact_prefix="build/fuzz/crashes/$name/" -print_final_stats=1 >"$log" 2>&1; then
    local how=failed
    grep -q 'ERROR: libFuzzer: timeout' "$log" && how="timed out"
    grep -q 'of CPU time, over the limit' "$log" && how="took over $input_cpu_limit_ms ms of CPU time"
    verdict "$name" "FAILED: an input $how while fuzzing (kept in build/fuzz/crashes/$name/)" "$log"
    return 1
  fi
  local executed first
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  first=$(sed -n 's/^CPU time of the input: //p' "$log" | head -1)
  verdict "$name" "clean, $executed runs; slowest seed ${seed##*/} $ms ms of CPU time; first input $first"
}

# At most JOBS targets at a time. A target's failure stops nothing: each writes its verdict and the
# step is judged once all have ended. A target that ended with no verdict failed in the script itself.
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  run_target "$name" &
done
wait || true

failed=()
for name in "${targets[@]}"; do
  if [ ! -s "$verdicts/$name" ]; then
    verdict "$name" "FAILED: its run ended with no verdict" "build/fuzz/logs/$name-seeds.log build/fuzz/logs/$name.log"
  fi
  grep -q '^FAILED' "$verdicts/$name" && failed+=("$name")
done
for name in "${failed[@]}"; do
  echo
  echo "=== $name: $(cat "$verdicts/$name")"
  for log in $(cat "$verdicts/$name.log"); do
    [ -f "$log" ] || continue
    echo "--- $log (last lines)"
    grep -v '^#[0-9]' "$log" | tail -40
  done
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing: ${#failed[@]} of ${#targets[@]} targets failed: ${failed[*]}"
  exit 1
fi
echo "Fuzzing: ${#targets[@]} targets clean"
