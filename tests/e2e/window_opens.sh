#!/usr/bin/env bash
# Starts the real viewer on a real X server, finds its window by its caption and checks that
# the window shows its stored client size of 888 x 616. Then starts it again with Qt's
# "-reverse" option, which asks for mirrored layouts: the stored layout must not mirror, so the
# window must look the same pixel for pixel (the status bar, whose link pulses, left out).
set -euo pipefail
bin="$1"
if [ -z "${E2E_ON_DISPLAY:-}" ]; then
  exec xvfb-run -a -n "$((100 + RANDOM % 300))" -s "-screen 0 1280x1024x24 -noreset" env E2E_ON_DISPLAY=1 bash "$0" "$@"
fi
# The viewer's output and pictures go to a folder of this run's own, so runs side by side never
# share them.
work=$(mktemp -d "${TMPDIR:-/tmp}/visorgpx-e2e.XXXXXX")
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# open_window NAME [OPTION...]: starts the viewer, waits for its window at its stored size,
# saves a picture of it as NAME.png and ends it.
open_window() {
  local name=$1
  shift
  "$bin" "$@" >"$work/$name.log" 2>&1 &
  pid=$!
  local wid=""
  WIDTH=0 HEIGHT=0
  # The window is found once it is mapped; its size may settle a moment later.
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --pid "$pid" --name '^Visualizar ficheros GPX$' 2>/dev/null | head -n 1 || true)
    if [ -n "$wid" ]; then
      eval "$(xdotool getwindowgeometry --shell "$wid")"
      [ "$WIDTH" = 888 ] && [ "$HEIGHT" = 616 ] && break
    fi
    sleep 0.1
  done
  fail() { echo "$1"; echo "the viewer's output:"; cat "$work/$name.log"; exit 1; }
  [ -n "$wid" ] || fail "no window captioned 'Visualizar ficheros GPX' appeared"
  echo "$name: window $wid: ${WIDTH} x ${HEIGHT}"
  [ "$WIDTH" = 888 ] && [ "$HEIGHT" = 616 ] || fail "expected 888 x 616"
  kill -0 "$pid" || fail "the viewer ended early"
  # The first frames may still be on their way: the picture counts once two in a row agree.
  local previous=""
  for try in $(seq 1 50); do
    sleep 0.2
    import -window "$wid" -crop 888x580+0+0 +repage "$work/$name.png" 2>/dev/null || continue
    if [ -n "$previous" ] && [ "$(compare -metric AE "$work/$name.png" "$previous" null: 2>&1 || true)" = 0 ]; then
      break
    fi
    cp "$work/$name.png" "$work/$name-previous.png"
    previous="$work/$name-previous.png"
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

open_window plain
open_window reverse -reverse
differing=$(compare -metric AE "$work/plain.png" "$work/reverse.png" null: 2>&1 || true)
echo "pixels that differ with -reverse: $differing"
[ "$differing" = 0 ] || { echo "the window mirrors its layout under -reverse"; exit 1; }
