#!/usr/bin/env bash
# The viewer's own CPU use on a real X server (Xvfb), as a share of one core: first idle (only
# the progress bar's shine band runs), then with "Animación" checked and the plane spinning.
# Alongside, in the same run, the floor any program pays for showing a window of the same size
# that repaints all of it on every tick of a 30 ms timer (build/bench/frame_floor).
#
#   bench_spinning.sh [BUILD_DIR] [SECONDS]
#
# Run it pinned to one core (taskset -c N) for figures that read as "a share of one core".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-10}

work=$(mktemp -d "${TMPDIR:-/tmp}/visorgpx-spin.XXXXXX")
pids=()
# An X server of our own, on a display number far from those xvfb-run picks, so that runs
# beside other X servers on the machine never share one; it keeps running between its clients.
for n in $(shuf -i 417-899); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -noreset -nolisten tcp -screen 0 2000x1200x24 >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  export DISPLAY=":$n"
  break
done
export XAUTHORITY=""
for _ in $(seq 1 100); do
  kill -0 "${pids[0]}" 2>/dev/null || { echo "the X server did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
finish() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  [ -n "${SPIN_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap finish EXIT
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
session=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
         DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb)

ticks_per_second=$(getconf CLK_TCK)
# CPU time (user and system) of a process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The share of one core a process uses over the next $seconds seconds, in per cent.
share_of_core() {
  local before after
  before=$(cpu_ticks "$1")
  sleep "$seconds"
  after=$(cpu_ticks "$1")
  awk -v d=$((after - before)) -v s="$seconds" -v t="$ticks_per_second" 'BEGIN { printf "%.1f", 100 * d / t / s }'
}
window_of() { # window_of PID CAPTION LOG
  local wid=""
  for _ in $(seq 1 300); do
    kill -0 "$1" 2>/dev/null || { echo "the program ended before its window appeared:" >&2; cat "$3" >&2; exit 1; }
    wid=$(xdotool search --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "no window '$2' appeared" >&2; exit 1; }
  echo "$wid"
}

env -i "${session[@]}" "$build/bench/frame_floor" >"$work/floor.log" 2>&1 &
pids+=($!)
floor_pid=$!
window_of "$floor_pid" '^frame floor$' "$work/floor.log" >/dev/null
sleep 1
floor=$(share_of_core "$floor_pid")
kill "$floor_pid"

env -i "${session[@]}" "$build/bin/visorgpx" >"$work/viewer.log" 2>&1 &
pids+=($!)
pid=$!
wid=$(window_of "$pid" '^Visualizar ficheros GPX$' "$work/viewer.log")
sleep 2
idle=$(share_of_core "$pid")
# "Animación" lies at (24, 80), 120 x 19; the tilt and the push-back take 1.2 s.
xdotool mousemove --window "$wid" 40 89 click 1
sleep 2
spinning=$(share_of_core "$pid")
kill "$pid"

echo "window 888 x 616, $seconds s each, share of one core:"
echo "  floor (a window repainted whole every 30 ms): $floor %"
echo "  viewer idle (shine band only):               $idle %"
echo "  viewer spinning:                             $spinning %"
