#!/usr/bin/env bash
# The real executable's command line, row by row: --help, -h and --version answer without any
# display; an unknown option and two files are refused with status 2; a file name, a text track
# file, a file:// address and a missing name are loaded on a real X server, checked by the red
# track on the plane against the bare start, and every window ends through Ctrl+Q with status 0.
#
#   command_line.sh PROGRAM VERSION SAMPLES_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=viewer_session.sh
. "$here/viewer_session.sh"

[ $# -eq 3 ] || { echo "usage: $0 PROGRAM VERSION SAMPLES_DIR" >&2; exit 2; }
viewer_on_display "$0" "$@"
program=$1 version=$2 samples=$3
viewer_work command-line

# Rows that end at once: the status, what stdout and stderr must hold (a grep pattern, or
# "empty"). Help and version run without DISPLAY and without a Qt platform.
answer() { # answer NAME STATUS STDOUT STDERR -- ARGS...
  local name=$1 want=$2 out=$3 err=$4
  shift 5
  local got=0
  env -i PATH=/usr/bin:/bin HOME="$work" LANG=C.UTF-8 ${NEEDS_PLATFORM:+QT_QPA_PLATFORM=offscreen} \
    "$program" "$@" >"$work/$name.out" 2>"$work/$name.err" || got=$?
  [ "$got" = "$want" ] || fail "$name: status $got, expected $want; stderr: $(cat "$work/$name.err")"
  for stream in out err; do
    local pattern=$out file="$work/$name.out"
    [ "$stream" = err ] && pattern=$err file="$work/$name.err"
    if [ "$pattern" = empty ]; then
      [ ! -s "$file" ] || fail "$name: std$stream is not empty: $(cat "$file")"
    else
      grep -Eq -- "$pattern" "$file" || fail "$name: std$stream does not match '$pattern': $(cat "$file")"
    fi
  done
  echo "ok   $name"
}
answer long_help 0 '^Uso: visorgpx \[OPCIÓN\]\.\.\. \[FICHERO\]$' empty -- --help
answer short_help 0 '^Uso: visorgpx' empty -- -h
answer version 0 "^visorgpx ${version//./\\.}\$" empty -- --version
NEEDS_PLATFORM=1 answer unknown_option 2 empty '^visorgpx: opción desconocida «--bogus»$' -- --bogus
NEEDS_PLATFORM=1 answer usage_after_unknown_option 2 empty '^Uso: visorgpx' -- --bogus
NEEDS_PLATFORM=1 answer two_files 2 empty 'un solo fichero' -- a.gpx b.gpx

# Rows that open the window. A sample copied under a name with a space and an accent, handed
# over as an address with escapes as a desktop's %U gives it.
cp "$samples/paseo_corto.gpx" "$work/mi ruta ñ.gpx"
url="file://$work/mi%20ruta%20%C3%B1.gpx"

opened() { # opened NAME ARGS...: starts the window, waits for its track to settle, shoots it
  local name=$1
  shift
  viewer_start "$program" "$@"
  viewer_window
  # The picture settles when two shots a moment apart agree (the load has been drawn).
  local _ last=-1
  for _ in $(seq 1 100); do
    running || fail "$name: the viewer ended"
    if viewer_shoot "$name"; then
      local now
      now=$(red_pixels "$name")
      [ "$now" = "$last" ] && [ "$(differing_pixels "$name" "$name-last")" = 0 ] && break
      last=$now
      cp "$work/$name-red.png" "$work/$name-last-red.png"
    fi
    sleep 0.2
  done
  # Ctrl+Q presses "Salir": the program ends with status 0.
  xdotool windowfocus --sync "$wid" key ctrl+q
  viewer_end_status || fail "$name: the viewer still runs after Ctrl+Q"
  [ "$status" = 0 ] || fail "$name: the viewer ended with status $status after Ctrl+Q, expected 0"
  echo "ok   $name: $(red_pixels "$name") red pixels, ended by Ctrl+Q with status 0"
}

opened bare
[ "$(red_pixels bare)" -ge 200 ] || fail "bare: the stored track is not shown"
opened gpx_file "$samples/paseo_corto.gpx"
[ "$(red_pixels gpx_file)" -ge 200 ] || fail "gpx_file: no track after loading the file"
[ "$(differing_pixels bare gpx_file)" -ge 200 ] || fail "gpx_file: the track did not change from the stored one"
opened text_track_file "$samples/trazado.txt"
[ "$(red_pixels text_track_file)" -ge 200 ] || fail "text_track_file: no track after loading the file"
[ "$(differing_pixels gpx_file text_track_file)" -ge 200 ] || fail "text_track_file: the same track as the GPX file"
opened file_address "$url"
[ "$(differing_pixels gpx_file file_address)" -le 20 ] || fail "file_address: not the track of the same file by name"
opened missing_file "$work/missing.gpx"
[ "$(red_pixels missing_file)" -le 20 ] || fail "missing_file: a track is shown, the load should end as a cancelled one"
echo "PASS: help, version and misuse answer; a name, a text file and an address load; a missing name shows nothing"
