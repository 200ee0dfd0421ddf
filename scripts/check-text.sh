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
echo "text check: no wchar_t, std::wstring or L\"\""
