#!/bin/sh
# Makes resources/screenshots/overview.png, the README's picture of the
# "Übersicht" window: the window test that fills the window from a folder of
# five dictionaries renders it offscreen and saves it there. Builds the window
# tests of the dev preset first.
set -eu
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target windows_tests
MERKULON_SCREENSHOTS="$PWD/resources/screenshots" QT_QPA_PLATFORM=offscreen \
    build/dev/tests/windows/windows_tests --gtest_filter=OverviewWindowTest.ShowsEveryDictionarysFiguresAndTheLastLine
echo "resources/screenshots/overview.png"
