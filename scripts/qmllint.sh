#!/usr/bin/env bash
# Lints the app's QML against the module a build made (default: build/) and fails on a theme
# rule read as a variant property rather than called as a function, which the code keeps at zero.
# Names looked up outside their component are counted without failing the step. Files whose
# delegates read the file's ids say `pragma ComponentBehavior: Bound` (Qt 6.4 has it) and their
# delegates name what they read as required properties; what is left is `MainTab`'s values,
# which the tool cannot see (the store library's types reach the module without their
# descriptions), and files whose components are built where Qt 6.4 refuses a bound one.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# Debian keeps Qt 6's qmllint out of PATH.
qmllint=/usr/lib/qt6/bin/qmllint
mapfile -t files < <(git ls-files 'src/*.qml')
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$qmllint" -I "$build/src/app" "${files[@]}" >"$out" 2>&1 || true
status=0
check() {
  local kind=$1 pattern=$2 fails=$3 count
  count=$(grep -c -- "$pattern" "$out" || true)
  echo "qmllint.sh: $count $kind"
  if [[ $count -gt 0 && $fails == fail ]]; then
    grep -A2 -- "$pattern" "$out" | head -n 60 || true
    status=1
  fi
}
check "theme rules read as variant properties" "may or may not be a method" fail
check "unqualified accesses (not failing)" "Unqualified access" count
exit "$status"
