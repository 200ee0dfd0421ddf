#!/usr/bin/env bash
# Fails on an include of a folder whose library the including target does not link in CMake.
# Arguments: configured build folders (default build/release).
set -euo pipefail
cd "$(dirname "$0")/.."
(($#)) || set -- build/release
python3 scripts/check-layers.py --self-test
exec python3 scripts/check-layers.py "$@"
