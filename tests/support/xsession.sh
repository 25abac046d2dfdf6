# Sourced by the scripts that run the real program on an X server of its own.
# Provides: $work (a temporary folder without "." in its path, removed at
# exit), fail, start_xvfb (sets DISPLAY), start_session_bus (sets
# DBUS_SESSION_BUS_ADDRESS), start_program FOLDER (sets app_pid),
# window_named CAPTION and end_program. The caller sets $script_name first.

: "${script_name:?the sourcing script names itself in script_name}"

# The program's folder is the one each test gives it, never the folder the
# person running the tests named for their own dictionaries.
unset MERKULON_HOME

# No "." in the path: the picture folder is named with every "." made "_".
base=${TMPDIR:-/tmp}
[[ $base == *.* ]] && base=/tmp
work=$(mktemp -d "$base/merkulon-${script_name}-XXXXXX")

# A desktop without a speech service, where "vorlesen" is greyed out: the
# speech tests start a service of their own (tests/speech). Without this the
# client library would start the machine's speech-dispatcher, which as root
# and without a desktop session takes seconds.
mkdir -p "$work/config/speech-dispatcher"
echo DisableAutoSpawn >"$work/config/speech-dispatcher/speechd.conf"
export XDG_CONFIG_HOME="$work/config"
export SPEECHD_ADDRESS="unix_socket:$work/no-speech-service"
xvfb_pid=""
bus_pid=""
app_pid=""
launcher_pid=""
failure_shot=""
cleanup() {
  local pid
  for pid in "$app_pid" "$launcher_pid" "$xvfb_pid" "$bus_pid"; do
    if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Says what went wrong, with the screen (where $failure_shot names a file)
# and the program's output, and ends the script.
fail() {
  echo "$script_name: $*" >&2
  if [[ -n "$failure_shot" && -n "${DISPLAY:-}" ]] && import -window root "$failure_shot" 2>/dev/null; then
    echo "$script_name: screen at failure: $failure_shot" >&2
  fi
  [[ -f "$work/app.log" ]] && sed 's/^/  program: /' "$work/app.log" >&2
  [[ -s "$work/xvfb.log" ]] && tail -n 20 "$work/xvfb.log" | sed 's/^/  Xvfb: /' >&2
  exit 1
}

# A display number of its own: Xvfb picks a free one and writes it to fd 3.
# Without -noreset the server starts afresh whenever its last client leaves,
# and a client that connects just then is turned away.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
  done
  [[ -s "$work/display" ]] || fail "Xvfb gave no display number"
  DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  export DISPLAY
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "no client can connect to Xvfb on $DISPLAY"
}

# A session bus of its own, as every desktop has. Without one, where
# dbus-launch is installed, D-Bus forks to try to start a bus while the
# program's other threads are busy, and a child forked under
# AddressSanitizer can wait forever on a lock inside its runtime that another
# thread held at the fork.
start_session_bus() {
  local out
  out=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>"$work/bus.log") ||
    fail "no session bus: $(cat "$work/bus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
  bus_pid=$(sed -n 2p <<<"$out")
  export DBUS_SESSION_BUS_ADDRESS
}

# Starts the Merkulon executable inside FOLDER (its program folder). Leak
# reports of the libraries below Qt are no findings of ours.
start_program() {
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} QT_QPA_PLATFORM=xcb \
    "$1/Merkulon" </dev/null >"$work/app.log" 2>&1 &
  app_pid=$!
}

# Waits up to 30 s for a visible window whose caption is exactly $1 and
# prints its id; fails when the program ends first.
window_named() {
  local id=""
  for _ in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before the window \"$1\" appeared"
    # Every match, then the first: `| head -n1` would end xdotool early.
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
    if [[ -n "$id" ]]; then
      echo "${id%%$'\n'*}"
      return 0
    fi
    sleep 0.1
  done
  fail "no window \"$1\" appeared"
}

# Ends the program as a window manager's close would and waits until it is
# gone: it keeps nothing between runs, so it must end at once.
end_program() {
  kill -TERM "$app_pid"
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

# Starts the accessibility bus on the session bus, as a desktop does, and
# waits until it runs: $1 is a python with pyatspi, $2 a reading script whose
# "wait-for-bus" waits for it. The launcher ends the bus when it ends itself.
start_accessibility_bus() {
  local launcher=/usr/libexec/at-spi-bus-launcher
  [[ -x "$launcher" ]] || fail "no $launcher: scripts/deps.sh installs at-spi2-core"
  unset AT_SPI_BUS_ADDRESS # a desktop's own accessibility bus is not ours
  "$launcher" --launch-immediately </dev/null >"$work/launcher.log" 2>&1 &
  launcher_pid=$!
  timeout 20 "$1" "$2" wait-for-bus || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"
}

end_accessibility_bus() {
  if [[ -n "$launcher_pid" ]]; then
    kill "$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
  fi
  launcher_pid=""
}
