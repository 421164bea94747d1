#!/usr/bin/env bash
# Sets everything up (packages, build) and runs every test headless: the unit, behaviour and
# end-to-end tests, then the same suite under address and undefined behaviour sanitizers and a
# bounded run of every fuzz target (scripts/robustness.sh). VISORGPX_QUICK=1 skips the second.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
build="${VISORGPX_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
if [ "${VISORGPX_QUICK:-0}" != 1 ]; then
  "$root/scripts/robustness.sh"
fi
