#!/usr/bin/env bash
# Robustness checks, run by CI after scripts/setup.sh:
#   1. the whole test suite built with address and undefined behaviour sanitizers (build-asan/),
#      run by ctest with leak checking, each test executable in one process (a sanitizer run
#      spends most of its time starting processes otherwise); the e2e tests that need an X server
#      run over the Release build (test.sh);
#   2. the fuzz targets built with clang and libFuzzer (build-fuzz/), compiled while the suite
#      runs, then each run for a bounded time on a copy of its seeds.
# Any failing test, sanitizer report, fuzz crash, hang or leak fails the script.
# FUZZ_SECONDS (default 60) sets the time per fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
fuzz_seconds="${FUZZ_SECONDS:-60}"

# 1. Sanitizer build and test run. Optimised lightly and with line tables only: the reports
# still name file and line, and the build takes half the time of -O2 -g.
asan="$root/build-asan"
if [ ! -f "$asan/build.ninja" ]; then
  cmake -S "$root" -B "$asan" -G Ninja -DVISORGPX_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DVISORGPX_BENCH=OFF \
    -DVISORGPX_TEST_PER_CASE=OFF
fi
cmake --build "$asan" -j"$jobs"

fuzz="$root/build-fuzz"
if [ ! -f "$fuzz/build.ninja" ]; then
  cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVISORGPX_FUZZ=ON \
    -DVISORGPX_BENCH=OFF -DVISORGPX_SUITE=OFF
fi
# The fuzz targets compile while the suite runs: the suite's tests often wait on timers.
fuzz_build_log=$(mktemp)
cmake --build "$fuzz" -j"$jobs" --target fuzz_targets >"$fuzz_build_log" 2>&1 &
fuzz_build=$!

status=0
(
  export QT_QPA_PLATFORM=offscreen
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir "$asan" --output-on-failure -j"$jobs" -E '^e2e_'
) || status=1
if ! wait "$fuzz_build"; then
  cat "$fuzz_build_log" >&2
  echo "the fuzz targets did not build" >&2
  exit 1
fi
rm -f "$fuzz_build_log"

# 2. Fuzzing. The targets are built alone: they need only the readers and the toolkit below them.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seeds="$root/fuzz/seeds"
mkdir -p "$work/import" "$work/path_text" "$work/object_text" "$work/number_text" "$work/artifacts"
cp "$root"/Samples/*.gpx "$root"/Samples/*.txt "$work/import/"
if [ -d "$root/../shared/realgpx" ]; then
  cp "$root"/../shared/realgpx/*.gpx "$work/import/"
fi
cp "$root"/tests/fixtures/bad/* "$root"/tests/fixtures/import/*.gpx "$work/import/"
cp "$seeds"/path_text/* "$work/path_text/"
cp "$seeds"/number_text/* "$work/number_text/"
cp "$seeds"/object_text/* "$root"/resources/*.objtext "$root"/resources/*.style "$work/object_text/"

# name, then extra libFuzzer options. Import inputs are cut at 64 KB: longer ones add no
# branches, only time (the big real files still seed the structure of their first 64 KB).
targets=("import -max_len=65536" "path_text" "object_text" "number_text")
pids=()
names=()
run_target() {
  local name=$1
  shift
  "$fuzz/fuzz/fuzz_$name" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/$name-" "$@" "$work/$name" \
    >"$work/$name.log" 2>&1
}
# Two targets at a time, so that two cores are enough.
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  pids=()
  names=()
  for entry in "${targets[@]:i:2}"; do
    read -r name options <<<"$entry"
    # shellcheck disable=SC2086
    run_target "$name" $options &
    pids+=($!)
    names+=("$name")
  done
  for j in "${!pids[@]}"; do
    name=${names[$j]}
    if wait "${pids[$j]}"; then
      line=$(grep -E '^#[0-9]+.*(cov|DONE)' "$work/$name.log" | tail -n 1 || true)
      runs=$(grep -E '^stat::number_of_executed_units' "$work/$name.log" | awk '{print $2}' || true)
      echo "fuzz_$name: ok, ${runs:-?} runs; ${line}"
    else
      echo "fuzz_$name: FAILED" >&2
      tail -n 60 "$work/$name.log" >&2
      status=1
    fi
  done
done
if compgen -G "$work/artifacts/*" >/dev/null; then
  echo "Inputs that failed (add them to tests/fixtures/fuzz-regressions/):" >&2
  mkdir -p "$root/build-fuzz/artifacts"
  cp "$work"/artifacts/* "$root/build-fuzz/artifacts/"
  ls -l "$root/build-fuzz/artifacts" >&2
  status=1
fi
exit $status
