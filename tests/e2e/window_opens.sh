#!/usr/bin/env bash
# Starts the real viewer on a real X server, finds its window by its caption and checks that
# the window shows its stored client size of 888 x 616.
set -euo pipefail
bin="$1"
if [ -z "${E2E_ON_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env E2E_ON_DISPLAY=1 bash "$0" "$@"
fi
{
  # The viewer's output goes to a folder of this run's own, so runs side by side never share it.
  logdir=$(mktemp -d)
  pid=""
  trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$logdir"' EXIT
  "$bin" >"$logdir/viewer.log" 2>&1 &
  pid=$!
  fail() { echo "$1"; echo "the viewer's output:"; cat "$logdir/viewer.log"; exit 1; }
  wid=""
  WIDTH=0 HEIGHT=0
  # The window is found once it is mapped; its size may settle a moment later.
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --name '^Visualizar ficheros GPX$' 2>/dev/null | head -n 1 || true)
    if [ -n "$wid" ]; then
      eval "$(xdotool getwindowgeometry --shell "$wid")"
      [ "$WIDTH" = 888 ] && [ "$HEIGHT" = 616 ] && break
    fi
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window captioned 'Visualizar ficheros GPX' appeared"
  echo "window $wid: ${WIDTH} x ${HEIGHT}"
  [ "$WIDTH" = 888 ] && [ "$HEIGHT" = 616 ] || fail "expected 888 x 616"
  kill -0 "$pid" || fail "the viewer ended early"
}
