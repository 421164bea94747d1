#!/usr/bin/env bash
# A real X drag and drop: a drag source (a window offering one file, as a file manager does) is
# dragged with X input onto the viewer's plane; the viewer must take the drop and draw the
# dropped track, and the source hears that the drop was taken. Then a drop of a file that is no
# track file must be refused and leave the track as it is.
#
#   drop.sh PROGRAM DRAG_SOURCE SAMPLES_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=viewer_session.sh
. "$here/viewer_session.sh"

[ $# -eq 3 ] || { echo "usage: $0 PROGRAM DRAG_SOURCE SAMPLES_DIR" >&2; exit 2; }
viewer_on_display "$0" "$@"
program=$1 source_program=$2 samples=$(cd "$3" && pwd)
viewer_work drop

viewer_start "$program"
viewer_window
for _ in $(seq 1 100); do
  viewer_shoot before && [ "$(red_pixels before)" -ge 200 ] && break
  pause
done
[ "$(red_pixels before)" -ge 200 ] || fail "the stored track is not shown at start"

drag() { # drag FILE NAME: drags FILE from a source window right of the viewer onto the plane
  local file=$1 name=$2 spid _
  env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
    QT_QPA_PLATFORM=xcb "$source_program" "$file" 1000 100 >"$work/$name.source" 2>&1 &
  spid=$!
  local swid=""
  for _ in $(seq 1 100); do
    swid=$(xdotool search --onlyvisible --pid "$spid" --name '^drag source$' 2>/dev/null | head -n 1 || true)
    [ -n "$swid" ] && break
    pause
  done
  [ -n "$swid" ] || fail "$name: the drag source window did not appear"
  xdotool mousemove 1080 180 mousedown 1
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((1080 - step * 60)) $((180 + step * 10))
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
  for _ in $(seq 1 100); do
    kill -0 "$spid" 2>/dev/null || break
    pause
  done
  kill -0 "$spid" 2>/dev/null && { kill "$spid"; fail "$name: the drag did not end"; }
  wait "$spid" || true
  sed -n 's/^drop: //p' "$work/$name.source"
}

answer=$(drag "$samples/paseo_corto.gpx" track)
[ "$answer" = copied ] || fail "the viewer did not take the dropped track (the source says '$answer')"
changed=0
# The stored track is cleared as the load starts and the window repaints while the file is
# read, so the screen differs well before the new track is drawn: wait for the line itself.
for _ in $(seq 1 50); do
  viewer_shoot dropped && changed=$(differing_pixels before dropped)
  [ "$changed" -ge 200 ] && [ "$(red_pixels dropped)" -ge 200 ] && break
  pause
done
[ "$(red_pixels dropped)" -ge 200 ] && [ "$changed" -ge 200 ] || fail "the dropped track is not drawn ($changed pixels changed)"
echo "ok   a dropped track is taken and drawn ($changed pixels of the line changed)"

cp "$samples/paseo_corto.gpx" "$work/notes.pdf"
answer=$(drag "$work/notes.pdf" other)
[ "$answer" = refused ] || fail "the viewer took a drop of a file that is no track file (the source says '$answer')"
viewer_shoot refused
[ "$(differing_pixels dropped refused)" -le 20 ] || fail "a refused drop changed the track"
echo "ok   a file that is no track file is refused and changes nothing"

xdotool windowfocus --sync "$wid" key ctrl+q
viewer_end_status || fail "the viewer still runs after Ctrl+Q"
[ "$status" = 0 ] || fail "the viewer ended with status $status"
echo "PASS: a real X drop loads a track file and refuses anything else"
