#!/usr/bin/env bash
# Starts the real program on its own X server in a temporary program folder
# that holds a dictionary, waits for the main window, picks the dictionary
# with the keyboard, saves a screenshot and ends the program.
#   run-smoke.sh <Merkulon executable> <dictionary> <screenshot.png>
set -euo pipefail
exe=$1
dictionary=$2
screenshot=$3
caption='Merkulon 1.02a - 04.06.2005'

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "smoke: $*" >&2
  [[ -f "$work/app.log" ]] && sed 's/^/  program: /' "$work/app.log" >&2
  exit 1
}

# The program folder is the executable's folder.
mkdir "$work/program"
cp "$exe" "$work/program/Merkulon"
cp "$dictionary" "$work/program/"

# A display number of its own: Xvfb picks a free one and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb gave no display number"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

# Leak reports of the libraries below Qt are no findings of ours.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} QT_QPA_PLATFORM=xcb \
  "$work/program/Merkulon" </dev/null >"$work/app.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 300); do
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its window appeared"
  window=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n1 || true)
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || fail "no window with the caption \"$caption\""
echo "smoke: window $window \"$(xdotool getwindowname "$window")\" on $DISPLAY"

# After the start-up timer the list is filled; the list has the focus, and
# Down picks its first dictionary.
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Down 2>/dev/null || true
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended while it was being used"
import -window root "$screenshot"
echo "smoke: screenshot $screenshot"

# The program keeps nothing between runs, so ending it is all there is to
# closing; it must be gone at once.
kill -TERM "$app_pid"
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  fail "the program did not end"
fi
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "smoke: program ended"
