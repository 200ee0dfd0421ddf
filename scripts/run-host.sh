#!/usr/bin/env bash
# Installs what is missing, builds the module and plays the tour of the stand-in hall program on
# it: on the manual clock, in a temporary copy of the sample hall (removed at exit). Options go to
# lumora-host (--verbose, --real-time, --keep-hall, --hall <folder>, ...; see --help).
# CMAKE_BUILD_PARALLEL_LEVEL sets the build's jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
idento_install_packages
# The Release build of the test command, so that the two share one build.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target lumora-host Idento
exec build/release/host/lumora-host --module build/release/module/libIdento.so "$@"
