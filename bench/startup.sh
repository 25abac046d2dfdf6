#!/usr/bin/env bash
# Start-up of the real program on an X server until its main window is
# mapped, and its resident memory once it has started, each against a
# minimal Qt Widgets program built with the same flags; medians of several
# runs.   bash bench/startup.sh <build dir>
set -euo pipefail
build=$1
runs=${STARTUP_RUNS:-9}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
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
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export QT_QPA_PLATFORM=xcb

# One run: milliseconds from launch until the first top-level window is
# mapped (seen by xev on the root window), then the resident kilobytes once
# the program has settled.
measure() {
  local program=$1 events="$work/events" start mapped pid rss
  : >"$events"
  stdbuf -oL xev -root -event substructure >"$events" 2>/dev/null &
  local xev_pid=$!
  sleep 0.3
  start=$(date +%s%N)
  "$program" </dev/null >/dev/null 2>&1 &
  pid=$!
  mapped=""
  for _ in $(seq 20000); do
    if grep -q '^MapNotify' "$events"; then
      mapped=$(date +%s%N)
      break
    fi
    sleep 0.001
  done
  sleep 1.5 # the start-up timer has run and the list is filled
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid" "$xev_pid" 2>/dev/null || true
  wait "$pid" "$xev_pid" 2>/dev/null || true
  [[ -n "$mapped" ]] || { echo "no window of $program" >&2; exit 1; }
  echo "$(( (mapped - start) / 1000 )) $rss"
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
echo "resident memory after start-up (median, kB): Merkulon $rss_merkulon, minimal Qt $rss_minimal"
awk -v a="$start_merkulon" -v b="$start_minimal" 'BEGIN { printf "ratio startup_vs_minimal_qt %.2f\n", a / b }'
awk -v a="$rss_merkulon" -v b="$rss_minimal" 'BEGIN { printf "ratio memory_vs_minimal_qt %.2f\n", a / b }'
