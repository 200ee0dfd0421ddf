#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: a normal build, a build under
# AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for a short run.
# IDENTO_FUZZ_BUDGET (seconds, default 300) is shared out equally among the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
source scripts/packages.sh
idento_install_packages

jobs=$(nproc)
fuzz_budget=${IDENTO_FUZZ_BUDGET:-300}

# ccache keeps a machine's repeated runs short; a fresh machine builds everything once.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

stage() { echo "== $1 ($((SECONDS - started)) s so far)"; }

stage "text, format and layer checks"
bash scripts/check-text.sh
bash scripts/check-format.sh

stage "release build and tests"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIDENTO_BUILD_BENCH=ON "${launcher[@]}"
bash scripts/check-layers.sh build/release
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

stage "sanitizer build and tests"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DIDENTO_SANITIZE=ON "${launcher[@]}"
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

stage "fuzz build"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DIDENTO_BUILD_FUZZ=ON -DIDENTO_BUILD_TESTS=OFF "${launcher[@]}"
bash scripts/check-layers.sh build/fuzz
cmake --build build/fuzz -j "$jobs"
targets=()
for target in build/fuzz/fuzz/*/fuzz-*; do
  [[ -x $target ]] && targets+=("$target")
done
share=$((fuzz_budget / (${#targets[@]} > 0 ? ${#targets[@]} : 1)))
((share >= 1)) || share=1
stage "fuzzing ${#targets[@]} targets, ${share} s each"
for target in "${targets[@]}"; do
  name=$(basename "$target")
  seeds=fuzz/${name#fuzz-}/corpus
  work=build/fuzz/corpus/$name
  mkdir -p "$work"
  echo "fuzzing $name for ${share}s"
  "$target" -max_total_time="$share" -print_final_stats=1 -artifact_prefix=build/fuzz/ "$work" "$seeds" 2>&1 | tail -5
done
echo "all tests passed in $((SECONDS - started)) s"
