#!/bin/sh
# Makes resources/screenshots/learning-progress.png, the README's picture of
# the "Lernstand" window: the window test that lays the window out on a month
# of answers renders it offscreen and saves it there. Builds the window tests
# of the dev preset first.
set -eu
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target windows_tests
MERKULON_SCREENSHOTS="$PWD/resources/screenshots" QT_QPA_PLATFORM=offscreen \
    build/dev/tests/windows/windows_tests --gtest_filter=LearningProgressTest.Layout_CutsNoTextOff
echo "resources/screenshots/learning-progress.png"
