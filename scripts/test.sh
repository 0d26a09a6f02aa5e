#!/usr/bin/env bash
# Checks the C++ formatting, builds and runs every test: a normal build (its QML then checked
# by qmllint), then the same tests under AddressSanitizer + UndefinedBehaviorSanitizer, both with
# warnings as errors; then runs each fuzz target briefly. The Release build's tests run a second
# time under a Russian locale and New York time, as users run the app. Each step's time is
# printed at the end, pass or fail; a failing step ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."

step_names=()
step_secs=()
print_times() {
  local status=$?
  if [[ ${#step_names[@]} -gt 0 ]]; then
    echo
    echo "test.sh: step times"
    local i total=0
    for i in "${!step_names[@]}"; do
      printf '  %-28s %4dm%02ds\n' "${step_names[$i]}" $((step_secs[i] / 60)) $((step_secs[i] % 60))
      total=$((total + step_secs[i]))
    done
    printf '  %-28s %4dm%02ds\n' "total" $((total / 60)) $((total % 60))
    [[ $status -ne 0 ]] && echo "  (stopped early: exit status $status)"
  fi
  return "$status"
}
trap print_times EXIT
# step <name> <command...>: runs the command and records its wall time, also when it fails.
step() {
  local name=$1; shift
  local start=$SECONDS status=0
  "$@" || status=$?
  step_names+=("$name")
  step_secs+=($((SECONDS - start)))
  return "$status"
}

# QM_JOBS: how many compiles and tests run at once (default: every core). On a machine shared
# with other work, fewer keep the rest of it responsive.
jobs=${QM_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "test.sh: QM_JOBS must be a whole number above 0, not '$jobs'" >&2
  exit 2
fi

step "setup" bash scripts/setup.sh
step "format check" bash scripts/format-check.sh

# Warm builds on a developer's machine reuse earlier compiles; harmless when ccache is absent.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Clean clones in other folders beside this one share the cache's hits.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
  # Files compiled with a precompiled header are cached only with these two relaxed.
  if ! ccache -k sloppiness 2>/dev/null | grep -q pch_defines; then
    export CCACHE_SLOPPINESS="pch_defines,time_macros"
  fi
fi
# A unity build compiles a target's sources a batch at a time, so each batch parses the Qt and
# project headers once: about half the CPU time of a cold build.
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)
keyring() { bash scripts/with-keyring.sh "$@"; }
run_suite() {
  local tag=$1 dir=$2; shift 2
  step "$tag configure" cmake -S . -B "$dir" -G Ninja ${launcher[@]+"${launcher[@]}"} \
    "${unity[@]}" "$@"
  step "$tag build" cmake --build "$dir" --parallel "$jobs"
  step "$tag tests" keyring ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" \
    -LE ru_RU
}

run_suite release build -DCMAKE_BUILD_TYPE=Release -DQM_WERROR=ON
# The QML against the module that build made.
step "qmllint" bash scripts/qmllint.sh build
# The unit and presenter tests again, as a Russian user in New York runs them.
step "release tests ru_RU" keyring ctest --test-dir build --output-on-failure --parallel "$jobs" \
  -L ru_RU
# Third-party libraries (fontconfig, D-Bus, GLib) keep allocations for the
# process lifetime, so leak reports would only be noise here.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite asan build-asan -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF \
  -DQM_BUILD_APP=OFF -DQM_BUILD_TOOLS=OFF -DQM_LOCALE_TESTS=OFF -DQM_QML_CACHEGEN=OFF -DQM_WERROR=ON

# Every fuzz target for a short, bounded time (about two minutes in all).
step "fuzz" bash scripts/fuzz.sh 10
