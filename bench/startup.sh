#!/usr/bin/env bash
# Start-up of the real program on an X server until its main window is
# mapped, and its resident memory once it has started, each against a
# minimal Qt Widgets program built with the same flags; medians of several
# runs.   bash bench/startup.sh <build dir>
#
# Both programs start inside a D-Bus session of their own, as on a desktop,
# where a session bus always runs and Qt's accessibility bridge finds it.
set -euo pipefail
build=$1
if [[ -z "${MERKULON_BENCH_SESSION:-}" ]]; then
  MERKULON_BENCH_SESSION=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
# One start varies by a tenth or more from the next on a machine with two
# processors; the median of 25 starts of each program keeps the ratio
# steadier from one run of this script to the next than 9 did.
runs=${STARTUP_RUNS:-25}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Each program in a folder of its own, the real one with a dictionary to list.
mkdir "$work/merkulon" "$work/minimal"
cp "$build/Merkulon" "$work/merkulon/"
cp "$source_dir/resources/Beispiel.dic" "$work/merkulon/"
cp "$build/bench/minimal_qt" "$work/minimal/"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb

# One run: microseconds from launch until the first top-level window is
# mapped, then the resident kilobytes once the program has settled. xev
# reports the map on the root window through a pipe that this shell waits on,
# so nothing polls beside the program under test (the machine may have only
# two processors) and the clock is read without starting a process.
measure() {
  local program=$1 fifo="$work/events" start="" mapped="" pid rss line
  rm -f "$fifo"
  mkfifo "$fifo"
  stdbuf -oL xev -root -event substructure >"$fifo" 2>/dev/null &
  local xev_pid=$!
  exec {events}<"$fifo"
  sleep 0.3 # xev has selected the root window's events
  while IFS= read -r -t 0.01 line <&"$events"; do :; done
  start=$EPOCHREALTIME
  "$program" </dev/null >/dev/null 2>&1 &
  pid=$!
  while IFS= read -r -t 20 line <&"$events"; do
    if [[ $line == MapNotify* ]]; then
      mapped=$EPOCHREALTIME
      break
    fi
  done
  sleep 1.5 # the start-up timer has run and the list is filled
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid" "$xev_pid" 2>/dev/null || true
  wait "$pid" "$xev_pid" 2>/dev/null || true
  exec {events}<&-
  [[ -n "$mapped" ]] || { echo "no window of $program" >&2; exit 1; }
  echo "$(( ${mapped//[.,]/} - ${start//[.,]/} )) $rss" # both in microseconds
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/merkulon.txt"
: >"$work/minimal.txt"
measure "$work/minimal/minimal_qt" >/dev/null # warms the file cache and fontconfig
measure "$work/merkulon/Merkulon" >/dev/null
for _ in $(seq "$runs"); do
  measure "$work/minimal/minimal_qt" >>"$work/minimal.txt"
  measure "$work/merkulon/Merkulon" >>"$work/merkulon.txt"
done

start_merkulon=$(cut -d' ' -f1 "$work/merkulon.txt" | median)
start_minimal=$(cut -d' ' -f1 "$work/minimal.txt" | median)
rss_merkulon=$(cut -d' ' -f2 "$work/merkulon.txt" | median)
rss_minimal=$(cut -d' ' -f2 "$work/minimal.txt" | median)
echo "start-up until mapped (median of $runs, microseconds): Merkulon $start_merkulon, minimal Qt $start_minimal"
awk -v a="$start_merkulon" -v b="$start_minimal" 'BEGIN { printf "ratio startup_vs_minimal_qt %.2f\n", a / b }'
echo "resident memory after start-up (median, kB): Merkulon $rss_merkulon, minimal Qt $rss_minimal"
awk -v a="$rss_merkulon" -v b="$rss_minimal" 'BEGIN { printf "ratio memory_vs_minimal_qt %.2f\n", a / b }'

