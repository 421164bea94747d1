#!/usr/bin/env bash
# Drags the viewer's frame by its bottom-right corner under a real window manager (openbox on a
# virtual X server) with real mouse input, towards three outer sizes: two below the smallest
# size of 750 x 525, which the drag must stop at, and one above it, which it must reach. After
# each drag the client size must be the outer size less the frame the window manager reports,
# and the status bar along the bottom of the client area must show the pixels the headless probe
# renders for a window opened at that client size (so nothing of it lies below the visible area).
#
#   frame_drag.sh BUILD_DIR
#
# Waiting is done by polling for a state; the limits only keep a broken program from hanging.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }

if [ -z "${E2E_ON_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is missing (package xvfb)"; exit 1; }
  exec xvfb-run -a -n "$((100 + RANDOM % 300))" -s "-screen 0 1280x1024x24 -noreset" env E2E_ON_DISPLAY=1 bash "$0" "$@"
fi
for tool in openbox xdotool xprop xwininfo import convert compare identify; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (packages openbox, xdotool, x11-utils, imagemagick)"; exit 1; }
done

build=$(cd "$1" && pwd)
program="$build/bin/visorgpx"
probe="$build/bin/trackprobe"
[ -x "$program" ] && [ -x "$probe" ] || { echo "FAIL: $program or $probe is missing"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/visorgpx-drag.XXXXXX")
pid="" wm="" keep=0
finish() {
  for p in $pid $wm; do kill "$p" 2>/dev/null || true; done
  if [ "$keep" = 1 ]; then echo "screenshots and logs kept in $work"; else rm -rf "$work"; fi
}
trap finish EXIT
fail() { echo "FAIL: $*"; keep=1; exit 1; }

mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
session=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
         DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" LANG=C.UTF-8)

env -i "${session[@]}" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

env -i "${session[@]}" QT_QPA_PLATFORM=xcb "$program" >"$work/visorgpx.log" 2>&1 &
pid=$!

# The window, once the window manager has framed it (it then reports the frame's extents).
wid="" frame=""
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || fail "the viewer ended before its window appeared"
  wid=$(xdotool search --onlyvisible --pid "$pid" --name '^Visualizar ficheros GPX$' 2>/dev/null | head -n 1 || true)
  if [ -n "$wid" ]; then
    frame=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$frame" ] && break
  fi
  sleep 0.1
done
[ -n "$frame" ] || fail "no framed window captioned 'Visualizar ficheros GPX' appeared"
IFS=, read -r fl fr ft fb <<<"$frame"
echo "window $wid, frame left $fl right $fr top $ft bottom $fb"

# The client area's place on the screen and its size (xwininfo's absolute place: xdotool's adds
# the frame's offset once more for a framed window).
geometry() {
  local info
  info=$(xwininfo -id "$wid")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# drag OUTER_WIDTH OUTER_HEIGHT: the grip at the right end of the frame's bottom edge is
# pressed, moved in a few steps to where it would lie at that outer size and released there.
drag() {
  geometry
  local left=$((X - fl)) top=$((Y - ft))
  local fromX=$((X + WIDTH + fr - 3)) fromY=$((Y + HEIGHT + fb - 2))
  local toX=$((left + $1 - 3)) toY=$((top + $2 - 2))
  xdotool mousemove "$fromX" "$fromY"
  sleep 0.2
  xdotool mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove $((fromX + (toX - fromX) * step / 4)) $((fromY + (toY - fromY) * step / 4))
    sleep 0.1
  done
  xdotool mouseup 1
}

# Client size the window ends at, once it stays put.
settle() {
  local last="" now=""
  for _ in $(seq 1 50); do
    sleep 0.1
    geometry
    now="${WIDTH}x${HEIGHT}"
    [ "$now" = "$last" ] && return 0
    last=$now
  done
}

check() { # check NAME OUTER_WIDTH OUTER_HEIGHT EXPECTED_OUTER_WIDTH EXPECTED_OUTER_HEIGHT
  local name=$1 wantW=$(( $4 - fl - fr )) wantH=$(( $5 - ft - fb ))
  drag "$2" "$3"
  settle
  echo "$name: dragged towards ${2}x${3}, client ${WIDTH}x${HEIGHT}"
  [ "$WIDTH" = "$wantW" ] && [ "$HEIGHT" = "$wantH" ] ||
    fail "$name: the client is ${WIDTH}x${HEIGHT}, expected ${wantW}x${wantH} (outer $4 x $5)"
  # The status bar: the bottom 22 rows of the client area, as the window shows them and as the
  # probe renders a window opened at that client size. The bar and its panels depend on the
  # width alone, and the probe's own frame may raise its height to the minimum, so each picture
  # gives its own bottom rows.
  sleep 0.3
  import -window "$wid" "$work/$name.png" 2>>"$work/import.log" || fail "$name: no screenshot"
  env -i "${session[@]}" QT_QPA_PLATFORM=offscreen "$probe" --size "${WIDTH}x${HEIGHT}" --png "$work/$name-probe.png" \
    >"$work/$name-probe.log" 2>&1 || fail "$name: the probe failed ($(cat "$work/$name-probe.log"))"
  convert "$work/$name.png" -gravity south -crop "${WIDTH}x22+0+0" +repage -alpha off "$work/$name-bar.png"
  convert "$work/$name-probe.png" -gravity south -crop "${WIDTH}x22+0+0" +repage -alpha off "$work/$name-probe-bar.png"
  [ "$(identify -format %w "$work/$name-probe.png")" = "$WIDTH" ] || fail "$name: the probe did not render $WIDTH wide"
  local differing
  differing=$(compare -metric AE -fuzz 6% "$work/$name-bar.png" "$work/$name-probe-bar.png" null: 2>&1 || true)
  echo "$name: $differing of $((WIDTH * 22)) status bar pixels differ from the probe's"
  [[ "$differing" =~ ^[0-9]+$ ]] || fail "$name: cannot compare the status bar ($differing)"
  [ "$differing" -le $((WIDTH * 22 / 100)) ] || fail "$name: the status bar is not where a window of that size shows it"
}

check below_the_minimum 700 500 750 525
check far_below_the_minimum 300 300 750 525
check above_the_minimum 1000 700 1000 700

kill -0 "$pid" 2>/dev/null || fail "the viewer ended during the drags"
echo "PASS"
