#!/usr/bin/env bash
# Writes host/expected-tour.txt anew from the tour the build plays, after a change to what a player
# sees was made on purpose; review the file's diff with the change. Arguments: the build folder
# (default build/release), configured already.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-6}" --target lumora_host_test lumora-host Idento
IDENTO_UPDATE_EXPECTED_TOUR=1 "$build/host/lumora_host_test" \
  --gtest_filter='LumoraHostTest.TheWholeTourPrintsTheExpectedOutputAndLeavesNoTemporaryHall'
git --no-pager diff --stat -- host/expected-tour.txt
