#!/usr/bin/env bash
# Sets everything up (packages, builds) and runs every test headless:
#   - the end-to-end tests of the real executable, the installed program and the package, over
#     the Release build in build/ (which builds just the program and the probe for them);
#   - the whole unit and behaviour suite built with address and undefined behaviour sanitizers
#     (build-asan/), and a bounded run of every fuzz target (build-fuzz/): scripts/robustness.sh.
# The end-to-end tests mostly wait on a virtual X server, so they run while the sanitizer build
# compiles. Every source is compiled once per build kind, and the suite only in the sanitizer build.
#
# VISORGPX_QUICK=1 instead builds everything in build/ and runs the suite and the end-to-end tests
# there: the quick check while working.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build="${VISORGPX_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

if [ "${VISORGPX_QUICK:-0}" = 1 ]; then
  "$root/scripts/setup.sh"
  exec ctest --test-dir "$build" --output-on-failure -j"$jobs"
fi

"$root/scripts/setup.sh" e2e_programs
e2e_log=$(mktemp)
trap 'rm -f "$e2e_log"' EXIT
ctest --test-dir "$build" --output-on-failure -R '^e2e_' >"$e2e_log" 2>&1 &
e2e=$!

status=0
"$root/scripts/robustness.sh" || status=1
if ! wait "$e2e"; then
  status=1
fi
echo "End-to-end tests (build/):"
cat "$e2e_log"
exit $status
