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

script_name=screenreader
# shellcheck source=../support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"

"$python" -c 'import pyatspi' 2>/dev/null || fail "$python has no pyatspi: scripts/deps.sh installs python3-pyatspi"


mkdir "$work/program"
cp "$exe" "$work/program/Merkulon"
cp "$dictionary" "$work/program/"

start_xvfb
start_session_bus
start_accessibility_bus "$python" "$(dirname "$0")/read-main-window.py"

# Qt offers its accessibility tree only when asked to or when the desktop
# says a screen reader runs.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$work/program"
timeout 60 "$python" "$(dirname "$0")/read-main-window.py" check || fail "the main window does not read as it should"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended while it was being read"

end_program
end_accessibility_bus
echo "screenreader: program ended"
