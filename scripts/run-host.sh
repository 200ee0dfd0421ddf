#!/usr/bin/env bash
# Installs what is missing, builds the module and runs the stand-in hall program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
idento_install_packages
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc)" --target lumora-host Idento
exec build/release/host/lumora-host --module build/release/core/entry/libIdento.so "$@"
