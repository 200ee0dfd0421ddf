#!/usr/bin/env bash
# Installs what is missing, builds the module and runs the stand-in hall program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
idento_install_packages
# The Release build of the test command, so that the two share one build.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target lumora-host Idento
# The hall writes per-user files into its folder: run it on a copy of the sample hall.
rm -rf build/release/hall && cp -r host/sample-hall build/release/hall
exec build/release/host/lumora-host --module build/release/module/libIdento.so --hall build/release/hall "$@"
