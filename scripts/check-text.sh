#!/usr/bin/env bash
# Text is UTF-16 as on Windows: wchar_t is 4 bytes here, so it must not appear in our code.
set -euo pipefail
cd "$(dirname "$0")/.."
dirs=()
for d in platform core ownplayer social profilepanels socialui sysmsg family mission settings createrole module host bench fuzz; do
  [[ -d $d ]] && dirs+=("$d")
done
pattern='\bwchar_t\b|std::wstring|\bwstring\b|(^|[^A-Za-z0-9_"'"'"'])LR?["'"'"']'
if grep -rnE --include='*.h' --include='*.cpp' "$pattern" "${dirs[@]}"; then
  echo "error: wchar_t, std::wstring or an L\"\", L'' or LR\"\" literal found above; use char16_t, std::u16string and u\"\"" >&2
  exit 1
fi
# What a Finalize, Uninitialize or release function takes down is one holder whose members go in
# reverse declaration order; a run of more than three resets in a row is a list that has to say
# why its order is the one it is (a comment in it or in the three lines above).
if ! find "${dirs[@]}" \( -name '*.h' -o -name '*.cpp' \) ! -name '*_test.cpp' -print0 | xargs -0 awk '
  function flush() {
    if (n > 3 && !commented) { printf "%s:%d: %d resets in a row\n", FILENAME, start, n; bad = 1 }
    n = 0; commented = 0
  }
  FNR == 1 { flush(); c1 = c2 = c3 = 0 }
  /^[ \t]*[A-Za-z_][A-Za-z0-9_.>()\[\]-]*(\.|->)(Reset|reset)\(\);[ \t]*(\/\/.*)?$/ {
    if (n == 0) { start = FNR; commented = c1 || c2 || c3 }
    if ($0 ~ /\/\//) commented = 1
    n++; c3 = c2; c2 = c1; c1 = 0; next
  }
  { flush(); c3 = c2; c2 = c1; c1 = ($0 ~ /^[ \t]*\/\//) }
  END { flush(); exit bad }'; then
  echo "error: resets listed one by one above; make what the step takes down one holder group (core/framework/HolderGroup.h) or say why the order is fixed" >&2
  exit 1
fi
echo "text check: no wchar_t, std::wstring or L\"\""
