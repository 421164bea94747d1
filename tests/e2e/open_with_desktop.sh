#!/usr/bin/env bash
# A GPX file opened the way a file manager opens it: xdg-open, with the desktop entries and MIME
# data of an unpacked package root in front of the system's, finds our entry for
# application/gpx+xml and starts the viewer with the file. The window must then show what the
# probe shows after loading the same file: the same track on the plane and the same point count
# label, compared by pixels; Ctrl+Q ends the viewer and xdg-open with status 0.
#
#   open_with_desktop.sh ROOT PROBE FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=viewer_session.sh
. "$here/viewer_session.sh"

[ $# -eq 3 ] || { echo "usage: $0 ROOT PROBE FILE" >&2; exit 2; }
viewer_on_display "$0" "$@"
root=$1 probe=$2 file=$3
viewer_work open
command -v xdg-open >/dev/null || fail "xdg-open is missing (package xdg-utils)"

# What the window must show: the probe loads the file in the real window offscreen.
env -i PATH=/usr/bin:/bin HOME="$work" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
  "$probe" --load "$file" --dump --png "$work/expected.png" >"$work/probe.json" 2>"$work/probe.err" ||
  { cat "$work/probe.err"; fail "the probe could not load $file"; }
label=$(sed -n 's/.*"label":"\([^"]*\)".*/\1/p' "$work/probe.json")
[[ "$label" =~ ^[1-9][0-9]*\ puntos\.$ ]] || fail "the probe shows the label '$label' after loading $file"
convert "$work/expected.png" -crop 688x590+200+0 +repage -alpha off -fuzz 12% \
  -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' "$work/expected-red.png"
# The label lies at (26, 56), 120 x 15.
convert "$work/expected.png" -crop 120x15+26+56 +repage -alpha off "$work/expected-label.png"

VIEWER_PATH="$root/usr/bin:/usr/bin:/bin" VIEWER_ANY_PID=1 \
  viewer_start XDG_DATA_DIRS="$root/usr/share:/usr/share" xdg-open "$file"
VIEWER_ANY_PID=1 viewer_window
echo "window $wid opened by xdg-open"

track=-1 labelled=-1
for _ in $(seq 1 100); do
  running || fail "xdg-open ended while the viewer should be showing the file"
  if viewer_shoot opened; then
    track=$(differing_pixels expected opened)
    convert "$work/opened.png" -crop 120x15+26+56 +repage -alpha off "$work/opened-label.png"
    # The window composes its frames from kept pictures of the controls over the plane, within 1
    # per channel of painting every control again as the probe does: 0.4 % of 255 allows that 1.
    labelled=$(compare -metric AE -fuzz 0.4% "$work/expected-label.png" "$work/opened-label.png" null: 2>&1 || true)
    [ "$track" -le 20 ] && [ "$labelled" = 0 ] && break
  fi
  pause
done
[ "$(red_pixels opened)" -ge 200 ] || fail "no track is drawn after xdg-open $file"
[ "$track" -le 20 ] || fail "the track drawn differs from the probe's in $track pixels"
[ "$labelled" = 0 ] || fail "the point count label differs from the probe's '$label' in $labelled pixels"
echo "the window shows the track of $(basename "$file") and the label '$label'"

xdotool windowfocus --sync "$wid" key ctrl+q
viewer_end_status || fail "the viewer still runs after Ctrl+Q"
[ "$status" = 0 ] || fail "xdg-open ended with status $status after Ctrl+Q, expected 0"
echo "PASS: xdg-open opened $(basename "$file") in the viewer: the track is drawn, the label reads '$label'"
