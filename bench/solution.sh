#!/usr/bin/env bash
# How soon the solution window follows Enter in a quiz of the real program:
# from the key press in the answer field until the solution window is
# mapped, for entries with a 6000x4000 JPEG picture against the same entries
# without pictures; medians of several questions.
#   bash bench/solution.sh <build dir>
#
# The quiz has shown the entry's picture in its 160 box before the answer is
# typed, and the solution window shows the same file in the same box: it
# should cost no second decoding, so both kinds of entry should be alike.
# The program runs inside a D-Bus session of its own, as on a desktop.
set -euo pipefail
build=$1
if [[ -z "${MERKULON_BENCH_SESSION:-}" ]]; then
  MERKULON_BENCH_SESSION=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
# Every round asks each dictionary's entries once; 4 rounds of 5 entries
# give 20 questions of each kind.
rounds=${SOLUTION_ROUNDS:-4}
entries=(haus baum hund katze vogel)
caption='Merkulon 1.02a - 04.06.2005'

# No "." in the path: the picture folder is named after the dictionary's
# path with every "." made "_".
work=$(mktemp -d /tmp/merkulon-solution-XXXXXX)
[[ $work != *.* ]] || { echo "temporary folder $work holds a \".\"" >&2; exit 1; }
xvfb_pid=""
xev_pid=""
app_pid=""
cleanup() {
  local pid
  for pid in "$app_pid" "$xev_pid" "$xvfb_pid"; do
    if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "solution.sh: $*" >&2
  [[ -s "$work/app.log" ]] && sed 's/^/  program: /' "$work/app.log" >&2
  exit 1
}

# The program folder: one dictionary whose entries each have a picture of
# their own, a photograph's size and detail (a fractal landscape, in the
# chroma subsampling of cameras and phones), and one of the same entries
# without pictures.
program="$work/program"
mkdir -p "$program/bilder_dic"
cp "$build/Merkulon" "$program/"
convert -seed 16 -size 6000x4000 plasma:fractal -sampling-factor 2x2 -quality 90 "$work/photo.jpg"
header=$'[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\r\n\r\n'
printf '%s' "$header" >"$program/bilder.dic"
printf '%s' "$header" >"$program/ohne.dic"
for e in "${entries[@]}"; do
  cp "$work/photo.jpg" "$program/bilder_dic/$e.jpg"
  printf '%s\t%s\tein Wort\t%s\t\r\n' "$e" "${e}_en" "$e.jpg" >>"$program/bilder.dic"
  printf '%s\t%s\tein Wort\t\t\r\n' "$e" "${e}_en" >>"$program/ohne.dic"
done
photo_bytes=$(stat -c %s "$work/photo.jpg")

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb gave no display number"
DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb

# xev reports every window mapped or unmapped on the root window through a
# pipe that this shell waits on, so nothing polls the X server beside the
# program under test and the clock is read without starting a process.
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
xev_pid=$!
exec {events}<"$work/events"
sleep 0.3 # xev has selected the root window's events

drain() {
  local line
  while IFS= read -r -t 0.01 line <&"$events"; do :; done
}

# Waits up to 20 s for the next window mapped (or, with $1 = Unmap,
# unmapped) and prints its id. xev names the window on the line after the
# event's name.
next_window() {
  local kind=${1:-Map} line
  while IFS= read -r -t 20 line <&"$events"; do
    if [[ $line == "${kind}Notify"* ]]; then
      IFS= read -r -t 1 line <&"$events" || break
      [[ $line =~ window\ (0x[0-9a-f]+) ]] && { echo "${BASH_REMATCH[1]}"; return 0; }
    fi
  done
  fail "no ${kind}Notify"
}

# Waits until the program has used no processor time for 0.1 s: the quiz
# picture of the next question is shown and nothing is left to do. Reading
# /proc starts no process.
settled() {
  local before=-1 now stat
  for _ in $(seq 100); do
    read -r -a stat <"/proc/$app_pid/stat" || fail "the program ended"
    now=$((stat[13] + stat[14]))
    [[ $now -eq $before ]] && return 0
    before=$now
    sleep 0.1
  done
  fail "the program does not settle"
}

focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }
click_at() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; }

"$program/Merkulon" </dev/null >"$work/app.log" 2>&1 &
app_pid=$!
main=$(next_window)
[[ $(xdotool getwindowname "$main") == "$caption" ]] || fail "the first window is not the main window"
sleep 0.3 # the start-up timer has filled the dictionary list
settled
focus "$main"

# One quiz of the dictionary whose name begins with $1: picked in the list
# (opened by a click, the name's first letter, Enter), "starten", then every
# question answered wrongly. Appends the microseconds from Enter until the
# solution window is mapped to the file $2.
quiz() {
  local letter=$1 out=$2 start mapped solution
  click_at "$main" 240 40 # dicwahl
  next_window >/dev/null  # its list
  xdotool key "$letter" Return
  next_window Unmap >/dev/null
  settled
  click_at "$main" 580 188 # starten; the answer field takes the focus
  for _ in "${entries[@]}"; do
    settled
    xdotool type --delay 10 "falsch"
    settled
    drain
    # xdotool sends the press about 2 ms after it starts.
    start=$EPOCHREALTIME
    xdotool key Return
    solution=$(next_window)
    mapped=$EPOCHREALTIME
    echo "$((${mapped//[.,]/} - ${start//[.,]/}))" >>"$out"
    [[ $(xdotool getwindowname "$solution") == "leider falsch" ]] || fail "the window after Enter is not the solution window"
    settled
    focus "$solution"
    xdotool key Return # ok
    next_window Unmap >/dev/null
    focus "$main"
  done
  # "Test beendet!"
  local notice
  notice=$(next_window)
  [[ $(xdotool getwindowname "$notice") == "Information" ]] || fail "the quiz did not end"
  focus "$notice"
  xdotool key Return
  next_window Unmap >/dev/null
  focus "$main"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo "-" hi }'; }

: >"$work/with.txt"
: >"$work/without.txt"
quiz o "$work/warm.txt" # the solution window and its faces are made once
for _ in $(seq "$rounds"); do
  quiz b "$work/with.txt"
  quiz o "$work/without.txt"
done

with=$(median <"$work/with.txt")
without=$(median <"$work/without.txt")
n=$(wc -l <"$work/with.txt")
echo "Enter until the solution window is mapped (median of $n questions, microseconds):" \
  "with a 6000x4000 JPEG of $((photo_bytes / 1024)) kB $with ($(spread <"$work/with.txt")), without a picture $without ($(spread <"$work/without.txt"))"
awk -v a="$with" -v b="$without" 'BEGIN { printf "ratio solution_with_picture_vs_without %.2f\n", a / b }'
