#!/usr/bin/env bash
# Robustness checks, run by CI after scripts/setup.sh:
#   1. the test suite built with address and undefined behaviour sanitizers (build-asan/), run
#      by ctest with leak checking; the e2e test that needs an X server is left out;
#   2. the fuzz targets built with clang and libFuzzer (build-fuzz/), each run for a bounded
#      time on a copy of its seeds.
# Any failing test, sanitizer report, fuzz crash, hang or leak fails the script.
# FUZZ_SECONDS (default 60) sets the time per fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
fuzz_seconds="${FUZZ_SECONDS:-60}"

# 1. Sanitizer build and test run.
asan="$root/build-asan"
if [ ! -f "$asan/build.ninja" ]; then
  cmake -S "$root" -B "$asan" -G Ninja -DVISORGPX_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVISORGPX_BENCH=OFF
fi
cmake --build "$asan" -j"$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$asan" --output-on-failure -j"$jobs" -E '^e2e_'

# 2. Fuzzing. The targets are built alone: they need only the readers and the toolkit below them.
fuzz="$root/build-fuzz"
if [ ! -f "$fuzz/build.ninja" ]; then
  cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVISORGPX_FUZZ=ON -DVISORGPX_BENCH=OFF
fi
cmake --build "$fuzz" -j"$jobs" --target fuzz_targets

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
status=0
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
