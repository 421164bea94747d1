#!/usr/bin/env bash
# Installs the build into a fresh folder and drives the installed viewer on a real X server (no
# window manager) with real X input: it clicks "Cargar GPX", types a sample's name into the file
# dialog, checks by pixels that the red track line on the plane changed and that the window kept
# its client size of 888 x 616, then clicks "Salir" and checks that the program ends with status 0
# and that the empty HOME and XDG_CONFIG_HOME it was given are still empty.
#
#   load_and_exit.sh BUILD_DIR
#       installs BUILD_DIR with `cmake --install` and types the full path of an installed sample;
#   load_and_exit.sh --installed PROGRAM NAME
#       drives PROGRAM as installed elsewhere and types NAME as it is given (package.sh types a
#       bare file name, which only loads when the dialog opened in the Samples folder).
# It also checks that the window carries the program's icon and that the dialog speaks Spanish.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=viewer_session.sh
. "$here/viewer_session.sh"

usage() { echo "usage: $0 BUILD_DIR | $0 --installed PROGRAM NAME" >&2; exit 2; }
[ $# -ge 1 ] || usage
viewer_on_display "$0" "$@"
viewer_work e2e

if [ "$1" = --installed ]; then
  [ $# -eq 3 ] || usage
  program=$2
  typed=$3
else
  [ $# -eq 1 ] || usage
  build=$(cd "$1" && pwd)
  prefix="$work/prefix"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install $build failed"; }
  program="$prefix/bin/visorgpx"
  [ -L "$program" ] || fail "$program is not a symbolic link to the program"
  [ -x "$prefix/lib/visorgpx/visorgpx" ] || fail "the program is not installed as lib/visorgpx/visorgpx"
  samples="$prefix/lib/visorgpx/Samples"
  [ -d "$samples" ] && [ ! -L "$samples" ] || fail "lib/visorgpx/Samples is not a folder of its own"
  typed="$samples/ruta_bici_larga.gpx"
  [ -f "$typed" ] && [ ! -L "$typed" ] || fail "the sample $typed is not installed as a file"
fi
[ -x "$program" ] || fail "$program is not an executable"

viewer_start "$program"

# 1. The window appears, captioned as it should be, with its client size and the program's icon
# in every size Qt hands the window manager (xprop draws each of _NET_WM_ICON's pictures).
viewer_window
echo "window $wid: $WIDTH x $HEIGHT"
icons=$(xprop -len 4000000 -id "$wid" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ' || true)
[[ "$icons" == *"Icon (16 x 16)"* && "$icons" == *"Icon (256 x 256)"* ]] ||
  fail "the window does not carry the program's icon at 16 and 256 pixels (_NET_WM_ICON: '$icons')"
echo "window icons: $icons"

# 2. It shows the track stored with the window in red.
viewer_shoot_until before 200 1000000 "the plane shows no red track line at start"
echo "red pixels of the track at start: $(red_pixels before)"

# 3. "Cargar GPX" opens the file dialog; Qt's own dialog speaks Spanish with Qt's translations,
# as the window does.
viewer_open_dialog
[[ "$dialog_title" == "Abrir — "* ]] || fail "the file dialog is captioned '$dialog_title', not 'Abrir — ...'"

# 4. The name typed into its name box and Return choose the file.
viewer_choose "$typed"

# 5. The plane shows another track in red: the loaded one. While the load runs the track is
# empty, so only a picture with a line that differs from the first counts.
after=0 changed=0
for _ in $(seq 1 100); do
  running || fail "the viewer ended while loading '$typed'"
  if viewer_shoot after; then
    after=$(red_pixels after)
    changed=$(differing_pixels before after)
    [ "$after" -ge 200 ] && [ "$changed" -ge 200 ] && break
  fi
  pause
done
echo "red pixels after the load: $after, pixels of the line that changed: $changed"
[ "$after" -ge 200 ] || fail "no red track line on the plane after loading '$typed'"
[ "$changed" -ge 200 ] || fail "the track line did not change after loading '$typed'"

eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 888 ] && [ "$HEIGHT" = 616 ] || fail "after the load the window is $WIDTH x $HEIGHT, expected 888 x 616"

# 6. "Salir" ends the program with status 0. Without a window manager the outer height is the
# client height, and the button lies at outer height - 95 to outer height - 70.
xdotool mousemove --window "$wid" 90 $((HEIGHT - 83)) click 1
viewer_end_status || fail "the viewer still runs after the click on 'Salir' at (90, $((HEIGHT - 83)))"
[ "$status" = 0 ] || fail "the viewer ended with status $status after 'Salir', expected 0"

# 7. It wrote nothing: the file dialog's history stayed in memory.
written=$(cd "$work" && find home config -mindepth 1 | head -n 20)
[ -z "$written" ] || fail "the viewer wrote under HOME or XDG_CONFIG_HOME:
$written"
echo "PASS: loaded '$typed', the track changed, 'Salir' ended the viewer with status 0, nothing written"
