#!/usr/bin/env bash
# The viewer under Wayland, on a headless weston of its own: the real executable starts there
# and shows its window (its Wayland requests name the toplevel and attach a buffer), and the
# real window made by the probe ends through Ctrl+Q, that is "Salir", with status 0. Headless
# weston has no input devices, so the key goes in through Qt's own input path in the probe.
# Skips (status 77) when weston or Qt's Wayland plugin is missing or the compositor cannot start.
#
#   wayland.sh PROGRAM PROBE
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PROGRAM PROBE" >&2; exit 2; }
program=$1 probe=$2
skip() { echo "SKIP: $*"; exit 77; }

command -v weston >/dev/null || skip "weston is not installed (package weston)"
work=$(mktemp -d "${TMPDIR:-/tmp}/visorgpx-wayland.XXXXXX")
weston_pid="" viewer_pid=""
keep=0
finish() {
  for p in $viewer_pid $weston_pid; do
    if kill -0 "$p" 2>/dev/null; then kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; fi
  done
  if [ "$keep" = 1 ]; then echo "logs kept in $work"; else rm -rf "$work"; fi
}
trap finish EXIT
fail() { echo "FAIL: $*"; keep=1; exit 1; }

runtime="$work/runtime"
mkdir -m 700 "$runtime"
socket=visorgpx-test
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  --width=1280 --height=1024 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.05
done
[ -S "$runtime/$socket" ] || { cat "$work/weston.log"; skip "headless weston did not start"; }

session=(PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket"
         LANG=C.UTF-8 QT_QPA_PLATFORM=wayland)
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [ -z "${!name:-}" ] || session+=("$name=${!name}")
done

# 1. The real executable. Without Qt's Wayland plugin Qt stops at once and names the platform.
env -i "${session[@]}" WAYLAND_DEBUG=client "$program" >"$work/viewer.log" 2>&1 &
viewer_pid=$!
shown=0
for _ in $(seq 1 200); do
  kill -0 "$viewer_pid" 2>/dev/null || break
  if grep -q 'xdg_toplevel@[0-9]*\.set_title("Visualizar ficheros GPX")' "$work/viewer.log" &&
     grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/viewer.log"; then
    shown=1
    break
  fi
  sleep 0.05
done
if [ "$shown" = 0 ]; then
  if grep -q 'Could not find the Qt platform plugin "wayland"' "$work/viewer.log"; then
    skip "Qt's Wayland plugin is not installed (package qt6-wayland)"
  fi
  tail -n 20 "$work/viewer.log"
  fail "the viewer showed no window under Wayland"
fi
kill -0 "$viewer_pid" 2>/dev/null || fail "the viewer ended after showing its window"
echo "ok   the viewer's window is up under Wayland"
kill "$viewer_pid"
wait "$viewer_pid" 2>/dev/null || true
viewer_pid=""

# 2. The real window in the probe: Ctrl+Q closes it, and the probe ends with status 0.
status=0
# The limit only keeps a hang at exit from holding the test for its whole time.
timeout 30 env -i "${session[@]}" "$probe" --dump --key Ctrl+Q --dump >"$work/probe.out" 2>"$work/probe.err" || status=$?
[ "$status" != 124 ] || { cat "$work/probe.err"; fail "the probe did not end within 30 s after Ctrl+Q"; }
[ "$status" = 0 ] || { cat "$work/probe.err"; fail "the probe ended with status $status"; }
[ "$(wc -l <"$work/probe.out")" = 2 ] || { cat "$work/probe.out" "$work/probe.err"; fail "the probe did not dump twice"; }
head -n 1 "$work/probe.out" | grep -q '"platform":"wayland","shown":true' ||
  fail "the window was not shown on the wayland platform: $(head -c 200 "$work/probe.out")"
head -n 1 "$work/probe.out" | grep -q '"ended":false' || fail "the run had ended before Ctrl+Q"
tail -n 1 "$work/probe.out" | grep -q '"ended":true' || fail "Ctrl+Q did not close the window and end the run"
echo "PASS: the viewer starts under Wayland and Ctrl+Q ends it with status 0"
