#!/usr/bin/env bash
# A round of six entries on a real X server: three answers given and their
# solution windows closed, a fourth answer given, and while its solution
# window is up the program is killed with SIGKILL. The journal then holds its
# header and exactly three whole lines, one per closed solution window.
#   run-kill.sh <Merkulon executable>
set -euo pipefail
exe=$1
caption='Merkulon 1.02a - 04.06.2005'

script_name=journalkill
# shellcheck source=../support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"

focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

click_at() {
  xdotool mousemove --sync --window "$1" "$2" "$3" click 1
  sleep 0.2
}

gone() {
  for _ in $(seq 200); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended unexpectedly"
    [[ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ]] && return 0
    sleep 0.1
  done
  fail "the window \"$1\" did not close"
}

mkdir "$work/program"
cp "$exe" "$work/program/Merkulon"
program="$work/program"
printf '[Deutsch]\t[Englisch]\t[Beschreibung]\n\neins\tone\t\nzwei\ttwo\t\ndrei\tthree\t\nvier\tfour\t\nfünf\tfive\t\nsechs\tsix\t\n' \
  >"$program/zahlen.dic"

start_xvfb
start_session_bus
start_program "$program"

main=$(window_named "$caption")
focus "$main"
sleep 0.5
# The only dictionary in the list, then "starten".
click_at "$main" 240 40
xdotool key Return
sleep 0.5
click_at "$main" 580 188

for answer in 1 2 3 4; do
  focus "$main"
  xdotool type --delay 20 "nein"
  xdotool key Return
  solution=$(window_named "leider falsch")
  if [[ $answer -eq 4 ]]; then
    kill -KILL "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    break
  fi
  focus "$solution"
  xdotool key Return
  gone "leider falsch"
done

journal="$program/zahlen.lernstand"
[[ -f "$journal" ]] || fail "no journal zahlen.lernstand"
[[ "$(tail -c 1 "$journal" | od -An -c | tr -d ' ')" == '\n' ]] || fail "the journal does not end with a line break"
header=$(head -n 1 "$journal")
[[ "$header" == $'[Zeit]\t[Richtung]\t[Ergebnis]\t[Begriff 1]\t[Begriff 2]' ]] || fail "header: $header"
lines=$(tail -n +2 "$journal")
[[ $(wc -l <<<"$lines") -eq 3 ]] || fail "expected 3 answers, found: $lines"
terms=$'eins\tone\nzwei\ttwo\ndrei\tthree\nvier\tfour\nfünf\tfive\nsechs\tsix'
while IFS= read -r line; do
  [[ "$line" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}$'\t'1$'\t'falsch$'\t'(.*)$ ]] ||
    fail "not a whole answer: $line"
  grep -qxF -- "${BASH_REMATCH[1]}" <<<"$terms" || fail "no entry of the dictionary: $line"
done <<<"$lines"
[[ $(cut -f 4,5 <<<"$lines" | sort -u | wc -l) -eq 3 ]] || fail "three different entries expected: $lines"
echo "journalkill: three whole lines after SIGKILL"
