#!/usr/bin/env bash
# Sets everything up (packages, build) and starts the viewer.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" viewer
exec "${VISORGPX_BUILD_DIR:-$root/build}/bin/visorgpx" "$@"
