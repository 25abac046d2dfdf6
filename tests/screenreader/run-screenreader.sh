#!/usr/bin/env bash
# Starts the real program on its own X server with a session bus and an
# accessibility bus of its own, as a desktop with a screen reader has them,
# and reads and uses its main window through the accessibility bus.
#   run-screenreader.sh <Merkulon executable> <dictionary>
set -euo pipefail
exe=$1
dictionary=$2
# Debian's python has pyatspi; another python first on PATH may not.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher

script_name=screenreader
# shellcheck source=../support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"

[[ -x "$launcher" ]] || fail "no $launcher: scripts/deps.sh installs at-spi2-core"
"$python" -c 'import pyatspi' 2>/dev/null || fail "$python has no pyatspi: scripts/deps.sh installs python3-pyatspi"

# The launcher starts the accessibility bus and ends it when it ends itself.
launcher_pid=""
end_accessibility_bus() {
  if [[ -n "$launcher_pid" ]]; then
    kill "$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
  fi
  launcher_pid=""
}
trap 'end_accessibility_bus; cleanup' EXIT

mkdir "$work/program"
cp "$exe" "$work/program/Merkulon"
cp "$dictionary" "$work/program/"

start_xvfb
start_session_bus
unset AT_SPI_BUS_ADDRESS # a desktop's own accessibility bus is not ours
"$launcher" --launch-immediately </dev/null >"$work/launcher.log" 2>&1 &
launcher_pid=$!
timeout 20 "$python" "$(dirname "$0")/read-main-window.py" wait-for-bus ||
  fail "the accessibility bus did not start: $(cat "$work/launcher.log")"

# Qt offers its accessibility tree only when asked to or when the desktop
# says a screen reader runs.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$work/program"
timeout 60 "$python" "$(dirname "$0")/read-main-window.py" check || fail "the main window does not read as it should"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended while it was being read"

end_program
end_accessibility_bus
echo "screenreader: program ended"
