#!/usr/bin/env bash
# Starts the real viewer on a real X server, finds its window by its caption and checks that
# the window shows its stored client size of 888 x 616.
set -euo pipefail
bin="$1"
run() {
  "$bin" >/tmp/visorgpx-e2e.log 2>&1 &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --name '^Visualizar ficheros GPX$' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "no window captioned 'Visualizar ficheros GPX' appeared"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  echo "window $wid: ${WIDTH} x ${HEIGHT}"
  [ "$WIDTH" = 888 ] && [ "$HEIGHT" = 616 ] || { echo "expected 888 x 616"; exit 1; }
  kill -0 "$pid" || { echo "the viewer ended early"; exit 1; }
}
export -f run
export bin
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c run
