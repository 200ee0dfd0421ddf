#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test from two compiles: a g++ Release build
# (-O3: the tests, the benchmarks and the hall program; its tests run) and a clang build under
# AddressSanitizer and UndefinedBehaviorSanitizer that also builds the fuzz targets (its tests run
# under the sanitizers, and each fuzz target runs its share of the fuzz budget).
# IDENTO_FUZZ_BUDGET (seconds, default 300) is shared out equally among the fuzz targets.
# IDENTO_JOBS (default: every core) limits the parallel compiles and tests.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
source scripts/packages.sh
idento_install_packages

jobs=${IDENTO_JOBS:-$(nproc)}
fuzz_budget=${IDENTO_FUZZ_BUDGET:-300}

# ccache keeps a machine's repeated runs short; a fresh machine builds everything once.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Each stage's time is printed when it ends, and all of them again at the end (also on failure).
stage_name=""
stage_started=$SECONDS
times=()
end_stage() {
  if [[ -n $stage_name ]]; then
    local line
    line=$(printf '%6d s  %s' $((SECONDS - stage_started)) "$stage_name")
    times+=("$line")
    echo "== done in $((SECONDS - stage_started)) s: $stage_name"
  fi
  stage_name=""
}
stage() {
  end_stage
  stage_name=$1
  stage_started=$SECONDS
  echo "== $stage_name"
}
summary() {
  local status=$?
  end_stage
  echo "== stage times"
  for line in "${times[@]}"; do echo "$line"; done
  printf '%6d s  in all%s\n' $((SECONDS - started)) "$( ((status == 0)) || echo ", FAILED")"
}
trap summary EXIT

stage "text and format checks"
bash scripts/check-text.sh
bash scripts/check-format.sh

stage "release build (g++ -O3: tests, benchmarks, hall program)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DIDENTO_BUILD_BENCH=ON "${launcher[@]}"
bash scripts/check-layers.sh build/release
cmake --build build/release -j "$jobs"

stage "release tests"
ctest --test-dir build/release --output-on-failure -j "$jobs"

stage "sanitizer and fuzz build (clang, AddressSanitizer and UndefinedBehaviorSanitizer)"
CC=clang CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIDENTO_BUILD_FUZZ=ON \
  "${launcher[@]}"
bash scripts/check-layers.sh build/clang
cmake --build build/clang -j "$jobs"

stage "sanitizer tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/clang --output-on-failure -j "$jobs"

targets=()
for target in build/clang/fuzz/*/fuzz-*; do
  [[ -x $target ]] && targets+=("$target")
done
share=$((fuzz_budget / (${#targets[@]} > 0 ? ${#targets[@]} : 1)))
((share >= 1)) || share=1
stage "fuzzing ${#targets[@]} targets, ${share} s each"
for target in "${targets[@]}"; do
  name=$(basename "$target")
  seeds=fuzz/${name#fuzz-}/corpus
  work=build/clang/corpus/$name
  mkdir -p "$work"
  # A target's own flags file holds libFuzzer options it needs (one per line).
  flags=()
  [[ -f fuzz/${name#fuzz-}/flags ]] && mapfile -t flags <"fuzz/${name#fuzz-}/flags"
  echo "fuzzing $name for ${share}s"
  "$target" "${flags[@]}" -max_total_time="$share" -print_final_stats=1 -artifact_prefix=build/clang/ "$work" "$seeds" 2>&1 | tail -5
done
end_stage
echo "all tests passed"
