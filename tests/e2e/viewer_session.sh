# Shared pieces of the tests that drive the real viewer on a real X server; sourced, not run.
#
#   viewer_on_display "$0" "$@"    re-runs the calling script under xvfb-run (once)
#   viewer_work NAME               makes the work folder $work and the exit trap (kept on failure)
#   viewer_start PROGRAM ARGS...   starts PROGRAM in a clean session of its own; sets $pid
#   viewer_window                  waits for the main window at 888 x 616; sets $wid
#   viewer_shoot NAME              screenshot of the window and its red track mask
#   viewer_shoot_until NAME LEAST MOST WHAT   shoots until LEAST to MOST red pixels show
#   red_pixels NAME, differing_pixels A B
#   changed_pixels A B GEOMETRY [LEVELS]
#                                  pixels that differ between screenshots A and B within WxH+X+Y
#                                  (by more than LEVELS of 255 in some channel, when given)
#   viewer_open_dialog             clicks "Cargar GPX", waits for the file dialog; sets $dialog
#   viewer_choose NAME             types NAME into the file dialog, Return, waits for it to close
#   viewer_wait_box WHAT           waits for a message box (a dialog but the file dialog); sets $box
#   viewer_answer_box WHAT         presses the message box's OK with Return, waits for it to close
#   viewer_end_status              waits for the viewer to end; sets $status
#
# Waiting is done by polling for a state (a window, a picture, the end of the process); the
# limits only keep a broken program from hanging the test and never decide a pass.

viewer_on_display() {
  local script=$1
  shift
  if [ -z "${E2E_ON_DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is missing (package xvfb)"; exit 1; }
    # -a takes the first free display from -n on; a random start keeps two runs started at the
    # same moment on one machine off each other's server. -noreset: the server would otherwise
    # reset when its last client leaves, and a program started in that moment cannot connect.
    exec xvfb-run -a -n "$((100 + RANDOM % 300))" -s "-screen 0 1280x1024x24 -noreset" env E2E_ON_DISPLAY=1 bash "$script" "$@"
  fi
  for tool in xdotool import convert compare; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (packages xdotool, imagemagick)"; exit 1; }
  done
}

pid=""
keep=0
viewer_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/visorgpx-$1.XXXXXX")
  trap viewer_finish EXIT
}
viewer_finish() {
  viewer_kill
  if [ "$keep" = 1 ]; then
    echo "screenshots and logs kept in $work"
  else
    rm -rf "$work"
  fi
}
viewer_kill() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  pid=""
}
fail() {
  echo "FAIL: $*"
  keep=1
  if [ -s "$work/visorgpx.log" ]; then
    echo "--- output of the viewer ---"
    cat "$work/visorgpx.log"
  fi
  exit 1
}

# A clean session of our own: an empty home and configuration folder ($work/home, $work/config:
# the program writes nothing, so both stay empty), no inherited Qt variables, the X platform.
# Only the sanitizers' settings of a sanitizer build pass through. Extra NAME=VALUE words before
# the program are added to it.
viewer_start() {
  mkdir -p "$work/home" "$work/config" "$work/runtime"
  chmod 700 "$work/runtime"
  local session=(PATH="${VIEWER_PATH:-/usr/local/bin:/usr/bin:/bin}" HOME="$work/home" XDG_CONFIG_HOME="$work/config"
                 XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" LANG=C.UTF-8
                 QT_QPA_PLATFORM=xcb)
  local name
  for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -z "${!name:-}" ] || session+=("$name=${!name}")
  done
  while [[ "${1:-}" == *=* ]]; do session+=("$1"); shift; done
  env -i "${session[@]}" "$@" >"$work/visorgpx.log" 2>&1 &
  pid=$!
}

running() { kill -0 "$pid" 2>/dev/null; }
pause() { sleep 0.1; }

# With VIEWER_ANY_PID set the window is found by its caption alone (the viewer was started
# through another program, xdg-open, whose process is $pid).
viewer_window() {
  wid=""
  WIDTH=0 HEIGHT=0
  local _ by=(--pid "$pid")
  [ -z "${VIEWER_ANY_PID:-}" ] || by=()
  for _ in $(seq 1 300); do
    running || fail "the viewer ended before its window appeared"
    wid=$(xdotool search --onlyvisible "${by[@]}" --name '^Visualizar ficheros GPX$' 2>/dev/null | head -n 1 || true)
    if [ -n "$wid" ]; then
      eval "$(xdotool getwindowgeometry --shell "$wid")"
      [ "$WIDTH" = 888 ] && [ "$HEIGHT" = 616 ] && return 0
    fi
    pause
  done
  [ -n "$wid" ] || fail "no window captioned 'Visualizar ficheros GPX' appeared"
  fail "the window is $WIDTH x $HEIGHT, expected 888 x 616"
}

# Keeps the pixels near pure red (#FF0000) of the plane right of the left panel, above the status
# bar, as white on black: the track line. The panel's hue slider is red too and lies outside.
viewer_shoot() {
  import -window "$wid" "$work/$1.png" 2>>"$work/import.log" || return 1
  convert "$work/$1.png" -crop 688x590+200+0 +repage -alpha off -fuzz 12% \
    -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' "$work/$1-red.png"
}
viewer_shoot_until() {
  local name=$1 least=$2 most=$3 what=$4 _ red=-1
  for _ in $(seq 1 100); do
    running || fail "the viewer ended: $what"
    if viewer_shoot "$name"; then
      red=$(red_pixels "$name")
      [ "$red" -ge "$least" ] && [ "$red" -le "$most" ] && return 0
    fi
    pause
  done
  fail "$what: $red red pixels on the plane"
}
red_pixels() { convert "$work/$1-red.png" -format '%[fx:round(mean*w*h)]' info:; }
differing_pixels() { compare -metric AE "$work/$1-red.png" "$work/$2-red.png" null: 2>&1 || true; }
changed_pixels() {
  convert "$work/$1.png" -crop "$3" +repage "$work/$1-part.png"
  convert "$work/$2.png" -crop "$3" +repage "$work/$2-part.png"
  if [ -z "${4:-}" ]; then
    compare -metric AE "$work/$1-part.png" "$work/$2-part.png" null: 2>&1 || true
    return
  fi
  # The largest difference of each pixel's channels, against LEVELS of 255 (half a level over).
  convert "$work/$1-part.png" "$work/$2-part.png" -alpha off -compose difference -composite \
    -separate -evaluate-sequence max -threshold "$(awk -v l="$4" 'BEGIN { print (l + 0.5) * 100 / 255 }')%" \
    -format '%[fx:round(mean*w*h)]' info:
}

# The viewer's visible dialogs, one per line: the file dialog and the message boxes. Every window
# Qt shows carries a caption, and the file dialog's completion list is a visible window of the
# viewer too, which takes no Return meant for a dialog: only windows that say they are dialogs
# count.
viewer_dialogs() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null || true); do
    [ "$window" != "$wid" ] || continue
    xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && echo "$window"
  done
  return 0
}
viewer_shows() { viewer_dialogs | grep -qx "$1"; }

# The first dialog other than NOT (a window id or nothing) to appear within 30 s, in $other.
viewer_wait_dialog() {
  local _
  other=""
  for _ in $(seq 1 300); do
    running || fail "the viewer ended while waiting for $1"
    other=$(viewer_dialogs | grep -vx "${2:-none}" | head -n 1 || true)
    [ -n "$other" ] && return 0
    pause
  done
  fail "no $1 appeared"
}

viewer_open_dialog() {
  xdotool mousemove --window "$wid" 90 36 click 1
  viewer_wait_dialog "file dialog after the click on 'Cargar GPX' at (90, 36)"
  dialog=$other
  dialog_title=$(xdotool getwindowname "$dialog" 2>/dev/null || true)
  echo "file dialog $dialog: '$dialog_title'"
}

# The name goes into the dialog's name box, which has the focus when the dialog opens. A
# completion list that was still open takes the first Return for itself, so Return is pressed
# again while the dialog stays open.
viewer_choose() {
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 15 -- "$1"
  xdotool key Return
  local try
  for try in $(seq 1 300); do
    running || fail "the viewer ended while its file dialog was open"
    viewer_shows "$dialog" || return 0
    if [ $((try % 20)) = 0 ]; then xdotool windowfocus --sync "$dialog" key Return; fi
    pause
  done
  fail "the file dialog did not close after '$1' and Return"
}

viewer_wait_box() {
  viewer_wait_dialog "message box $1" "${dialog:-}"
  box=$other
}

# Return presses the box's OK button, its default, as it does for a user at the keyboard.
viewer_answer_box() {
  xdotool windowfocus --sync "$box" key Return
  local _
  for _ in $(seq 1 300); do
    running || fail "the viewer ended while its message box $1 was open"
    viewer_shows "$box" || return 0
    pause
  done
  fail "the message box $1 did not close on Return"
}

viewer_end_status() {
  local _
  for _ in $(seq 1 300); do
    running || break
    pause
  done
  running && return 1
  status=0
  wait "$pid" || status=$?
  pid=""
}
