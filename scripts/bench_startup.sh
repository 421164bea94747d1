#!/usr/bin/env bash
# Start-up on a real X server (Xvfb): from process start to the first frame of the viewer's
# window, against the least Qt program that shows one window (build/bench/first_frame_minimal),
# and the same with one line of text in it (it loads the font database, as the viewer's first
# frame must), side by side with hyperfine. Both are ended after their first frame by the same library loaded
# ahead of them (build/bench/libfirst_frame_quit.so), so the viewer runs unchanged.
#
#   bench_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-30}

work=$(mktemp -d "${TMPDIR:-/tmp}/visorgpx-startup.XXXXXX")
xvfb=""
finish() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT
# An X server of our own, on a display number far from those xvfb-run picks; it keeps running
# between its clients.
for n in $(shuf -i 417-899); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -noreset -nolisten tcp -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  display=":$n"
  break
done
for _ in $(seq 1 100); do
  DISPLAY="$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
session="env -i PATH=/usr/bin:/bin HOME=$work/home XDG_RUNTIME_DIR=$work/runtime DISPLAY=$display LANG=C.UTF-8"
session="$session QT_QPA_PLATFORM=xcb LD_PRELOAD=$build/bench/libfirst_frame_quit.so"
hyperfine --warmup 3 --runs "$runs" -N \
  --command-name "minimal Qt window" "$session $build/bench/first_frame_minimal" \
  --command-name "minimal Qt window with a line of text" "$session $build/bench/first_frame_minimal --text" \
  --command-name "viewer" "$session $build/bin/visorgpx"
