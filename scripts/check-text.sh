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

# Each constant once, the boilerplate in the templates: no class of the module sets its logger by
# hand, declares its own sink template, or writes the module's name or a hall global id as a literal.
module_dirs=()
for d in core ownplayer social profilepanels socialui sysmsg family mission settings createrole module; do
  [[ -d $d ]] && module_dirs+=("$d")
done
module_sources() { find "${module_dirs[@]}" \( -name '*.h' -o -name '*.cpp' \) "$@" | sort; }
# Code without its // comments, as file:line:text.
code_lines() { perl -ne 's{//.*$}{}; print "$ARGV:$.:$_" if /\S/; close ARGV if eof' "$@"; }
failed=0
report() {
  [[ -z $1 ]] && return 0
  printf '%s\n' "$1"
  echo "error: $2" >&2
  failed=1
}
mapfile -t sources < <(module_sources)
# The tour runs are being moved out of the subsystem folders; until then they keep their own name.
mapfile -t production < <(module_sources -not -name '*_test.cpp' -not -path '*/testing/*' -not -name '*HostRun*')

report "$(code_lines "${sources[@]}" | grep -E '(m_log|GetLogHelper\(\))\.(Initialize|SetCategory)\(' || true)" \
  "a logger set by hand above; declare kLogSwitch and kLogCategory and let ILogicObjectImpl apply them"

# A sink template over TSinkPart; the framework's own and the shared panel sinks aside. The web
# dialogs' shared template owns its sinks itself, since they run before the leaf class exists.
report "$(perl -0ne 'while (/template <class (\w+)>\s*(?:class\s+\w+(?:\s+final)?\s*:\s*public|using\s+\w+\s*=)\s*TSinkPart<[^;{]*?\b\1\b/g) { print "$ARGV\n" } close ARGV' \
  $(printf '%s\n' "${sources[@]}" | grep -vE '^core/framework/|^core/ui/PanelWindowSinks\.h$|^ownplayer/webdialog/TWebDialogImpl\.h$') || true)" \
  "a sink template of its own above; use Sink<E> or DefaultSink<E> of ILogicObjectImpl"

report "$(code_lines $(printf '%s\n' "${sources[@]}" | grep -v -e '^core/framework/ModuleName\.h$' -e 'HostRun') |
  grep -E 'u"Idento\.dll"|kLog(Switch|Category) = u"Idento"' || true)" \
  "the module's name written out above; use kModuleName or kModuleLogSwitch of core/framework/ModuleName.h"

# A hall global id is declared beside its interface in platform/sdk (the module's own beside theirs,
# in an I*.h) and written nowhere else.
hall_ids=$(grep -rhoE 'k\w*GlobalId\s*=\s*0x[0-9A-Fa-f]+' platform/sdk | sed 's/.*= *0x//' | sort -u | paste -sd'|')
report "$(code_lines "${production[@]}" | grep -iE "\b0x0*($hall_ids)\b" || true)" \
  "a hall global id written as a literal above; use its constant from platform/sdk"
report "$(code_lines $(printf '%s\n' "${production[@]}" | grep -vE '/I[A-Z][A-Za-z0-9]*\.h$') |
  grep -E 'constexpr uint32_t k\w*Global(Id)?\s*=\s*0x' || true)" \
  "a global id declared above outside an interface header; declare it once beside its interface"
[[ $failed == 0 ]] || exit 1
echo "text check: loggers, sink templates, the module's name and hall global ids come from one place each"
