#!/usr/bin/env bash
# Installs the build into a fresh folder and drives the installed viewer on a real X server (no
# window manager) with real X input: it clicks "Cargar GPX", types a sample's name into the file
# dialog, checks by pixels that the red track line on the plane changed and that the window kept
# its client size of 888 x 616, then clicks "Salir" and checks that the program ends with status 0.
#
#   load_and_exit.sh BUILD_DIR
#       installs BUILD_DIR with `cmake --install` and types the full path of an installed sample;
#   load_and_exit.sh --installed PROGRAM NAME
#       drives PROGRAM as installed elsewhere and types NAME as it is given (package.sh types a
#       bare file name, which only loads when the dialog opened in the Samples folder).
#
# Waiting is done by polling for a state (a window, a picture, the end of the process); the
# limits only keep a broken program from hanging the test and never decide a pass.
set -euo pipefail

usage() { echo "usage: $0 BUILD_DIR | $0 --installed PROGRAM NAME" >&2; exit 2; }
[ $# -ge 1 ] || usage

if [ -z "${E2E_ON_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is missing (package xvfb)"; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env E2E_ON_DISPLAY=1 bash "$0" "$@"
fi

for tool in xdotool import convert compare; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (packages xdotool, imagemagick)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/visorgpx-e2e.XXXXXX")
pid=""
keep=0
finish() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
  fi
  if [ "$keep" = 1 ]; then
    echo "screenshots and logs kept in $work"
  else
    rm -rf "$work"
  fi
}
trap finish EXIT
fail() {
  echo "FAIL: $*"
  keep=1
  if [ -s "$work/visorgpx.log" ]; then
    echo "--- output of the viewer ---"
    cat "$work/visorgpx.log"
  fi
  exit 1
}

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

# A clean session of our own: no settings of the developer's (the file dialog keeps its history
# under HOME), no inherited Qt variables, the X platform. Only the sanitizers' settings of a
# sanitizer build pass through.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
session=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
         DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb)
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [ -z "${!name:-}" ] || session+=("$name=${!name}")
done
env -i "${session[@]}" "$program" >"$work/visorgpx.log" 2>&1 &
pid=$!

running() { kill -0 "$pid" 2>/dev/null; }
pause() { sleep 0.1; }

# The viewer's visible windows with a caption, other than the main window, one per line (the
# file dialog; an open completion list has no caption).
other_windows() {
  xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null | grep -vx "$wid" || true
}

# Keeps the pixels near pure red (#FF0000) of the plane right of the left panel, above the status
# bar, as white on black: the track line. The panel's hue slider is red too and lies outside.
shoot() { # shoot NAME
  import -window "$wid" "$work/$1.png" 2>>"$work/import.log" || return 1
  convert "$work/$1.png" -crop 688x590+200+0 +repage -alpha off -fuzz 12% \
    -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' "$work/$1-red.png"
}
red_pixels() { convert "$work/$1-red.png" -format '%[fx:round(mean*w*h)]' info:; }
differing_pixels() { compare -metric AE "$work/$1-red.png" "$work/$2-red.png" null: 2>&1 || true; }

# 1. The window appears, captioned as it should be, with its client size.
wid=""
WIDTH=0 HEIGHT=0
for _ in $(seq 1 300); do
  running || fail "the viewer ended before its window appeared"
  wid=$(xdotool search --onlyvisible --pid "$pid" --name '^Visualizar ficheros GPX$' 2>/dev/null | head -n 1 || true)
  if [ -n "$wid" ]; then
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" = 888 ] && [ "$HEIGHT" = 616 ] && break
  fi
  pause
done
[ -n "$wid" ] || fail "no window captioned 'Visualizar ficheros GPX' appeared"
[ "$WIDTH" = 888 ] && [ "$HEIGHT" = 616 ] || fail "the window is $WIDTH x $HEIGHT, expected 888 x 616"
echo "window $wid: $WIDTH x $HEIGHT"

# 2. It shows the track stored with the window in red.
before=0
for _ in $(seq 1 100); do
  if shoot before; then
    before=$(red_pixels before)
    [ "$before" -ge 200 ] && break
  fi
  pause
done
[ "$before" -ge 200 ] || fail "the plane shows no red track line at start ($before red pixels)"
echo "red pixels of the track at start: $before"

# 3. "Cargar GPX" opens the file dialog.
xdotool mousemove --window "$wid" 90 36 click 1
dialog=""
for _ in $(seq 1 300); do
  running || fail "the viewer ended after the click on 'Cargar GPX'"
  dialog=$(other_windows | head -n 1)
  [ -n "$dialog" ] && break
  pause
done
[ -n "$dialog" ] || fail "no file dialog appeared after the click on 'Cargar GPX' at (90, 36)"
echo "file dialog $dialog: '$(xdotool getwindowname "$dialog" 2>/dev/null || true)'"

# 4. The name typed into its name box and Return choose the file.
xdotool windowfocus --sync "$dialog"
xdotool type --delay 15 -- "$typed"
xdotool key Return
for try in $(seq 1 300); do
  running || fail "the viewer ended while its file dialog was open"
  [ -z "$(other_windows)" ] && break
  # A completion list that was still open takes the first Return for itself.
  if [ $((try % 20)) = 0 ]; then xdotool key Return; fi
  pause
done
[ -z "$(other_windows)" ] || fail "the file dialog did not close after '$typed' and Return"

# 5. The plane shows another track in red: the loaded one. While the load runs the track is
# empty, so only a picture with a line that differs from the first counts.
after=0 changed=0
for _ in $(seq 1 100); do
  running || fail "the viewer ended while loading '$typed'"
  if shoot after; then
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
for _ in $(seq 1 300); do
  running || break
  pause
done
running && fail "the viewer still runs after the click on 'Salir' at (90, $((HEIGHT - 83)))"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" = 0 ] || fail "the viewer ended with status $status after 'Salir', expected 0"
echo "PASS: loaded '$typed', the track changed, 'Salir' ended the viewer with status 0"
