#!/usr/bin/env bash
# Starts the program of a Debian package unpacked into ROOT the way a user
# starts an installed program: as "merkulon" from the PATH, on an X server
# with a session bus and an accessibility bus of the user's own, as a user
# who may not write into the program's folder, with an empty home.
#  - It makes ~/Merkulon with the package's sample and lists the sample.
#  - Under a home whose path holds a ".", it warns once after the main
#    window is up, with the text `./run` gives in English, and goes on.
# Leaves the main window's screenshot in SHOTS/main-window.png.
#   start-installed.sh <root> <shots folder>
set -euo pipefail
root=$1
shots=$2
caption='Merkulon 1.02a - 04.06.2005'
# Debian's python has pyatspi; another python first on PATH may not.
python=/usr/bin/python3
reader=$(dirname "$0")/read-program.py

script_name=package
# shellcheck source=../support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"

[[ ! -w $root/usr/lib/merkulon ]] || fail "this user may write into the installed program's folder $root/usr/lib/merkulon"


start_xvfb
start_session_bus
start_accessibility_bus "$python" "$reader"

# Starts the installed program for a user whose home is $1, as the menu
# entry's "Exec=merkulon" does. Qt offers its accessibility tree only when
# asked to or when the desktop says a screen reader runs.
start_installed() {
  mkdir -p "$1"
  env -u MERKULON_HOME HOME="$1" PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=xcb \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 merkulon </dev/null >"$work/app.log" 2>&1 &
  app_pid=$!
}

read_program() {
  timeout 30 "$python" "$reader" "$1" || fail "could not read the program's $1"
}

no_warning() {
  [[ -z "$(xdotool search --onlyvisible --name '^Warnung$' 2>/dev/null || true)" ]]
}

# --- The first start with an empty home.
home=$work/home
start_installed "$home"
window=$(window_named "$caption")
[[ -d $home/Merkulon ]] || fail "the first start made no ~/Merkulon: $(ls -A "$home")"
cmp -s "$home/Merkulon/Beispiel.dic" "$root/usr/share/merkulon/Beispiel.dic" ||
  fail "~/Merkulon holds no copy of the package's sample: $(ls -A "$home/Merkulon")"
listed=$(read_program dictionaries)
[[ $listed == Beispiel.dic ]] || fail "the dictionary list holds \"$listed\", not Beispiel.dic"
no_warning || fail "the first start under a home without \".\" warned"
echo "package: the first start made ~/Merkulon with the sample and lists $listed"

# The sample picked, for the software centre's screenshot.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Down 2>/dev/null || true
sleep 1
import -window "$window" "$shots/main-window.png" || fail "no screenshot of the main window"
end_program

# --- A home whose path holds a ".".
home=$work/j.smith
start_installed "$home"
window_named "$caption" >/dev/null
box=$(window_named Warnung)
text=$(read_program warning)
expected="Bilder können im Programmordner \"$home/Merkulon\" nicht funktionieren"
[[ $text == *"$expected"* ]] || fail "the warning reads \"$text\", not \"$expected ...\""
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
for _ in $(seq 50); do
  no_warning && break
  sleep 0.1
done
no_warning || fail "the warning did not close"
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the warning"
no_warning || fail "the warning came again"
xdotool search --onlyvisible --name "^${caption}\$" >/dev/null || fail "the main window went away after the warning"
[[ $(read_program dictionaries) == Beispiel.dic ]] || fail "after the warning the list does not hold the sample"
echo "package: a home with \".\" was warned about once, and the program went on"
end_program
end_accessibility_bus
