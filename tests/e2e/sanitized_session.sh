#!/usr/bin/env bash
# Drives the real viewer of a sanitizer build (address, leak and undefined behaviour sanitizers)
# through a whole session on a virtual X server with real X input, and fails on any report:
#   1. a hostile file (a number the table refuses) chosen in the file dialog: its message box is
#      answered with Return and the views are left reset, with no track on the plane;
#   2. a sample chosen in the file dialog: its track appears;
#   3. "Ver Datos" and "Ver path (SVG)" show the grid and the path view and hide them again;
#   4. "Animación" moves the plane for two seconds;
#   5. "Salir" ends the program with status 0, and the leak check at exit finds nothing.
#
#   sanitized_session.sh BUILD_DIR      (a build configured with -DVISORGPX_SANITIZE=ON)
#
# Reports that lie wholly inside the system's libraries are suppressed by name, each with its
# reason, in lsan.supp beside this script.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=viewer_session.sh
. "$here/viewer_session.sh"

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
viewer_on_display "$0" "$@"
viewer_work sanitized-session
build=$(cd "$1" && pwd)
program="$build/bin/visorgpx"
source_dir=$(cd "$here/../.." && pwd)
sample="$source_dir/Samples/ruta_bici_larga.gpx"
hostile="$source_dir/tests/fixtures/bad/exponent_too_large.gpx"
[ -x "$program" ] || fail "$program is not an executable"
[ -f "$sample" ] && [ -f "$hostile" ] || fail "no $sample or $hostile"
# A build without the sanitizers would pass without checking anything.
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
[[ "$needed" == *libasan* && "$needed" == *libubsan* ]] ||
  fail "$program is not built with the address and undefined behaviour sanitizers (it needs: $needed)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
reports='ERROR: (AddressSanitizer|LeakSanitizer)|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:'
no_report_yet() {
  if grep -qE "$reports" "$work/visorgpx.log"; then fail "a sanitizer reported a fault $1"; fi
}

plane=688x590+200+0        # the 3D view right of the control panel, above the status bar
grid=672x577+201+16        # where the point grid lies when shown
memo=153x249+24+288        # where the path view lies when shown

viewer_start "$program"
viewer_window
viewer_shoot_until start 200 1000000 "the plane shows no red track line at start"
echo "red pixels of the stored track at start: $(red_pixels start)"

# 1. The hostile file: the load fails at its second point, the message box says so and closes
# on Return, and the views stay reset.
viewer_open_dialog
viewer_choose "$hostile"
viewer_wait_box "after loading $hostile"
echo "message box $box: '$(xdotool getwindowname "$box" 2>/dev/null || true)'"
viewer_answer_box "after loading $hostile"
viewer_shoot_until hostile 0 20 "the track did not go after the failed load"
no_report_yet "while loading $hostile"
echo "ok   hostile file: message box answered, $(red_pixels hostile) red pixels left"

# 2. The sample.
viewer_open_dialog
viewer_choose "$sample"
viewer_shoot_until sample 200 1000000 "no track on the plane after loading $sample"
[ -z "$(viewer_dialogs)" ] || fail "a dialog is open after loading $sample"
no_report_yet "while loading $sample"
echo "ok   sample: $(red_pixels sample) red pixels"

# 3. The data views: each box shows its view where it lies and hides it again, leaving its place
# as it was (the focus glow moves to the box clicked last). The plane stands still until the
# animation starts.
window=888x580+0+0         # the window above the status bar, whose link pulses
# settle NAME [BEFORE]: NAME is the window once it stood still for a moment (and differs from
# BEFORE). The mouse is parked over the plane first, away from the glow a control under it shows.
settle() {
  xdotool mousemove --window "$wid" 600 300
  local _ last=""
  for _ in $(seq 1 100); do
    running || fail "the viewer ended while waiting for the window to settle ($1)"
    if viewer_shoot "$1" && { [ -z "${2:-}" ] || [ "$(changed_pixels "$2" "$1" "$window")" != 0 ]; }; then
      [ -n "$last" ] && [ "$(changed_pixels "$1" "$1-last" "$window")" = 0 ] && return 0
      cp "$work/$1.png" "$work/$1-last.png"
      last=1
    fi
    sleep 0.2
  done
  fail "the window did not ${2:+change and }settle ($1)"
}
toggle() { # toggle Y BEFORE NAME: clicks the check box at (48, Y)
  xdotool mousemove --window "$wid" 48 "$1" click 1
  settle "$3" "$2"
}
settle rest
toggle 231 rest grid_shown
toggle 255 grid_shown memo_shown
toggle 231 memo_shown grid_hidden
toggle 255 grid_hidden memo_hidden
shown_grid=$(changed_pixels sample grid_shown "$grid")
shown_memo=$(changed_pixels grid_shown memo_shown "$memo")
# Each frame shows the window within one level of painting every control anew (the controls over
# the plane are composed from kept pictures, or painted straight while their pictures wait), so two
# frames of the same state differ by at most two levels.
hidden=$(($(changed_pixels rest memo_hidden "$grid" 2) + $(changed_pixels rest memo_hidden "$memo" 2)))
echo "pixels changed: $shown_grid by the grid, $shown_memo by the path view, $hidden (by more than two levels) where they lie once both are hidden"
[ "$shown_grid" -ge 1000 ] || fail "'Ver Datos' did not show the grid"
[ "$shown_memo" -ge 1000 ] || fail "'Ver path (SVG)' did not show the path view"
[ "$hidden" = 0 ] || fail "hiding both views did not give their places back as they were"
no_report_yet "while showing the data views"

# 4. Two seconds of animation.
viewer_shoot still || fail "no picture of the window"
xdotool mousemove --window "$wid" 40 89 click 1
sleep 2
viewer_shoot spun || fail "no picture of the window"
moved=$(changed_pixels still spun "$plane")
echo "pixels of the plane that changed in two seconds of 'Animación': $moved"
[ "$moved" -ge 1000 ] || fail "the plane did not move in two seconds of 'Animación'"
no_report_yet "while the plane moved"

# 5. "Salir" (no window manager: the outer height is the client height).
xdotool mousemove --window "$wid" 90 $((HEIGHT - 83)) click 1
viewer_end_status || fail "the viewer still runs after the click on 'Salir'"
no_report_yet "at the end of the session"
[ "$status" = 0 ] || fail "the viewer ended with status $status after 'Salir', expected 0"
echo "PASS: a whole session of the sanitizer build without a report; 'Salir' ended it with status 0"
