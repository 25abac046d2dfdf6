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

script_name=smoke
# shellcheck source=../support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"

# The program folder is the executable's folder.
mkdir "$work/program"
cp "$exe" "$work/program/Merkulon"
cp "$dictionary" "$work/program/"

start_xvfb
start_session_bus
start_program "$work/program"

window=$(window_named "$caption")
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

end_program
echo "smoke: program ended"
