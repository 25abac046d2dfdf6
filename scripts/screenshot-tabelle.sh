#!/bin/sh
# Makes resources/screenshots/tabelle.png, the README's picture of the
# "Tabelle" window: the window test that reads the table as a screen reader
# does renders it offscreen and saves it there. Builds the window tests of
# the dev preset first.
set -eu
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target windows_tests
MERKULON_SCREENSHOTS="$PWD/resources/screenshots" QT_QPA_PLATFORM=offscreen \
    build/dev/tests/windows/windows_tests --gtest_filter=TableWindowTest.ScreenReader_ReadsCellsHeadersAndCount
echo "resources/screenshots/tabelle.png"
