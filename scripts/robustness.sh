#!/usr/bin/env bash
# Robustness checks, run by CI after scripts/setup.sh:
#   1. the whole test suite built with address and undefined behaviour sanitizers (build-asan/),
#      run by ctest with leak checking, each test executable in one process (a sanitizer run
#      spends most of its time starting processes otherwise); the e2e tests that need an X server
#      run over the Release build (test.sh);
#   2. the real viewer of that build through a whole session on a virtual X server (a hostile
#      file and a sample loaded through the dialog, both data views, the plane spinning,
#      "Salir"), failing on any sanitizer report: tests/e2e/sanitized_session.sh;
#   3. the graphics and style tests built with the thread sanitizer (build-tsan/): a long
#      track's stroke is worked out on several threads, and those tests stroke every fixture so;
#      the window's style sheets are read ahead on a thread at start, and those tests read one
#      while the sheet is asked for; the rest of the toolkit is not built there;
#   4. the fuzz targets built with clang and libFuzzer (build-fuzz/), compiled while the suite
#      runs, then all run at once for a bounded time by scripts/fuzz.sh.
# Any failing test, sanitizer report, fuzz crash, hang or leak fails the script.
# FUZZ_MINUTES (default 1) sets how long the fuzz targets run, together.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
fuzz_minutes="${FUZZ_MINUTES:-1}"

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
bash "$root/tests/e2e/sanitized_session.sh" "$asan" || status=1
if ! wait "$fuzz_build"; then
  cat "$fuzz_build_log" >&2
  echo "the fuzz targets did not build" >&2
  exit 1
fi
rm -f "$fuzz_build_log"

# 3. Thread sanitizer build of the graphics and style tests. Qt itself is not built with the sanitizer,
# so what Qt's own threads hand over is not seen: the suppressions leave out races within Qt.
tsan="$root/build-tsan"
if [ ! -f "$tsan/build.ninja" ]; then
  cmake -S "$root" -B "$tsan" -G Ninja -DVISORGPX_SANITIZE_THREAD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DVISORGPX_BENCH=OFF \
    -DVISORGPX_TEST_PER_CASE=OFF
fi
cmake --build "$tsan" -j"$jobs" --target test_graphics test_styles
for suite in test_graphics test_styles; do
  QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="halt_on_error=1:suppressions=$root/tests/thread-sanitizer.supp" \
    "$tsan/tests/$suite" --gtest_brief=1 || status=1
done

# 4. Fuzzing: every target at once on all cores, briefly, from the corpus kept in fuzz/corpus/.
"$root/scripts/fuzz.sh" "$fuzz_minutes" || status=1
exit $status
