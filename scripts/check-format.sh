#!/usr/bin/env bash
# Checks the house format (.clang-format) on the C++ files changed since the format rule came in,
# so that the rule spreads with the changes instead of one commit that touches every line.
# IDENTO_FORMAT_BASE names another commit to compare with; --fix formats the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
base=${IDENTO_FORMAT_BASE:-5ee7eb2}
fix=0
[[ ${1:-} == --fix ]] && fix=1

if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
  echo "check-format: $base is not in this clone; checking the last commit's files"
  base=HEAD~1
  git rev-parse -q --verify "$base^{commit}" >/dev/null || base=$(git hash-object -t tree /dev/null)
fi
mapfile -t files < <({ git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
                       git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
((${#files[@]})) || { echo "check-format: no changed C++ files"; exit 0; }
if ((fix)); then
  clang-format -i "${files[@]}"
  echo "check-format: formatted ${#files[@]} files"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/check-format.$$; then
  grep -E '^[^ ].*: error' /tmp/check-format.$$ | cut -d: -f1 | sort -u | sed 's/^/needs formatting: /'
  rm -f /tmp/check-format.$$
  echo "check-format: run scripts/check-format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/check-format.$$
echo "check-format: ${#files[@]} changed files are formatted"
