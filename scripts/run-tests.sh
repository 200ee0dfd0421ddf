#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: a normal build, a build under
# AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for a short run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
idento_install_packages

jobs=$(nproc)
fuzz_seconds=${IDENTO_FUZZ_SECONDS:-30}

bash scripts/check-text.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIDENTO_BUILD_BENCH=ON
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DIDENTO_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DIDENTO_BUILD_FUZZ=ON -DIDENTO_BUILD_TESTS=OFF
cmake --build build/fuzz -j "$jobs"
for target in build/fuzz/fuzz/*/fuzz-*; do
  [[ -x $target ]] || continue
  name=$(basename "$target")
  seeds=fuzz/${name#fuzz-}/corpus
  work=build/fuzz/corpus/$name
  mkdir -p "$work"
  echo "fuzzing $name for ${fuzz_seconds}s"
  "$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 -artifact_prefix=build/fuzz/ "$work" "$seeds" 2>&1 | tail -5
done
echo "all tests passed"
