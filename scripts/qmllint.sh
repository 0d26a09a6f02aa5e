#!/usr/bin/env bash
# Lints the app's QML against the module a build made (default: build/) and fails on a theme
# rule read as a variant property rather than called as a function, and on a name looked up
# outside its component, both of which the code keeps at zero. Files whose delegates read the
# file's ids say `pragma ComponentBehavior: Bound` and their delegates name what they read as
# required properties. Qt 6.4's Loader refuses a component of such a file: those files build
# on demand with a Repeater of one, or `createObject` (the kit's sheet loader), and a file that
# keeps a Loader gives its component nothing from outside and handles its signals beside it.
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
  local kind=$1 pattern=$2 count
  count=$(grep -c -- "$pattern" "$out" || true)
  echo "qmllint.sh: $count $kind"
  if [[ $count -gt 0 ]]; then
    grep -A2 -- "$pattern" "$out" | head -n 60 || true
    status=1
  fi
}
check "theme rules read as variant properties" "may or may not be a method"
check "unqualified accesses" "Unqualified access"
exit "$status"
