#!/usr/bin/env bash
# A person's way through the program, by mouse and keyboard on its own X
# server: "neu anl." with the name "reise", the two labels and three entries
# typed in the editor with "neu" between them, "speichern", the dictionary
# picked in the list, a quiz answered "wieder" three times (right for
# "aufwiedersehen" and "wiederholen", wrong for "Hund", in whatever order the
# quiz asks them), finished. Then the file and the backup are compared byte
# for byte.
#   run-journey.sh <Merkulon executable> <editor.png> <quiz.png>
set -euo pipefail
exe=$1
editor_shot=$2
quiz_shot=$3
caption='Merkulon 1.02a - 04.06.2005'

script_name=journey
# shellcheck source=../support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"
failure_shot="$(dirname "$quiz_shot")/journey-failure.png"

alive() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended unexpectedly"; }

# Waits up to 20 s until no visible window has the caption $1.
gone() {
  for _ in $(seq 200); do
    alive
    [[ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ]] && return 0
    sleep 0.1
  done
  fail "the window \"$1\" did not close"
}

focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

# A click at a point of a window's client area.
click_at() {
  xdotool mousemove --sync --window "$1" "$2" "$3" click 1
  sleep 0.2
}

# Clicks into a text field, empties it and types.
type_into() {
  click_at "$1" "$2" "$3"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 20 "$4"
}

mkdir "$work/program"
cp "$exe" "$work/program/Merkulon"
program="$work/program"

start_xvfb
start_session_bus
start_program "$program"

main=$(window_named "$caption")
focus "$main"
# The start-up timer fills the list 100 ms after the start.
sleep 0.5

# "neu anl." (in the settings panel at 8, 0: the button at 528, 64, 89 x 25)
click_at "$main" 580 76
prompt=$(window_named "neues Dic anlegen")
focus "$prompt"
# The preset is selected, so typing replaces it.
xdotool type --delay 20 "reise"
xdotool key Return
gone "neues Dic anlegen"

# The new picture folder is announced.
notice=$(window_named "Information")
focus "$notice"
xdotool key Return
gone "Information"

editor=$(window_named "DIC-Editor")
focus "$editor"
entries=("aufwiedersehen" "goodbye" "wiederholen" "repeat" "Hund" "dog")
for i in 0 2 4; do
  if [[ $i -gt 0 ]]; then
    click_at "$editor" 533 212 # "neu"
  fi
  type_into "$editor" 480 34 "${entries[$i]}" # s1_eingabe
  xdotool key Tab                              # on to s2_eingabe
  xdotool type --delay 20 "${entries[$((i + 1))]}"
done
type_into "$editor" 172 266 "[Deutsch]"  # sprachbez1_eingabe
type_into "$editor" 404 266 "[Englisch]" # sprachbez2_eingabe
sleep 0.3
import -window root "$editor_shot"
echo "journey: editor screenshot $editor_shot"
click_at "$editor" 749 268 # "speichern"
gone "DIC-Editor"

# Pick it in the list (at 136, 28 in the settings panel): open, take the
# highlighted only entry.
focus "$main"
click_at "$main" 240 40
xdotool key Return
sleep 0.5

# "starten" at 528, 176; the answer field has the focus during the quiz.
click_at "$main" 580 188
right=0
wrong=0
for _ in 1 2 3; do
  focus "$main"
  xdotool type --delay 20 "wieder"
  xdotool key Return
  verdict=""
  for _ in $(seq 200); do
    alive
    if [[ -n "$(xdotool search --onlyvisible --name '^richtig$' 2>/dev/null || true)" ]]; then
      verdict=richtig
      break
    fi
    if [[ -n "$(xdotool search --onlyvisible --name '^leider falsch$' 2>/dev/null || true)" ]]; then
      verdict="leider falsch"
      break
    fi
    sleep 0.1
  done
  [[ -n "$verdict" ]] || fail "no solution window after an answer"
  if [[ $verdict == richtig ]]; then right=$((right + 1)); else wrong=$((wrong + 1)); fi
  solution=$(window_named "$verdict")
  focus "$solution"
  xdotool key Return
  gone "$verdict"
done
[[ $right -eq 2 && $wrong -eq 1 ]] || fail "expected 2 right and 1 wrong, got $right and $wrong"

finished=$(window_named "Information")
focus "$finished"
xdotool key Return
gone "Information"
sleep 0.3
import -window root "$quiz_shot"
echo "journey: quiz screenshot $quiz_shot"

printf '[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\r\n\r\naufwiedersehen\tgoodbye\t\t\t\r\nwiederholen\trepeat\t\t\t\r\nHund\tdog\t\t\t\r\n' \
  >"$work/expected.dic"
printf '[]\t[]\t[Beschreibung]\t[Bild]\t\r\n\r\n' >"$work/expected.bak"
cmp "$work/expected.dic" "$program/reise.dic" || fail "reise.dic differs: $(od -c -N 320 "$program/reise.dic")"
cmp "$work/expected.bak" "$program/dic.bak" || fail "dic.bak differs: $(od -c -N 320 "$program/dic.bak")"
[[ -d "$program/reise_dic" ]] || fail "no picture folder reise_dic"
echo "journey: reise.dic and dic.bak as expected; 2 right, 1 wrong"

end_program
