#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, clang under AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time, seeded from tests/data/ and
# fuzz/seeds/. Each target's corpus grows in build-fuzz/corpus/<target>/ from run to run. A crash
# or a broken property stops the run with the input saved as build-fuzz/findings/<target>-*.
#
#   bash scripts/fuzz.sh [seconds per target, default 15] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

seconds=${1:-15}
[[ $# -gt 0 ]] && shift
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
fi
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 ${launcher[@]+"${launcher[@]}"} \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
cmake --build build-fuzz --parallel "${QM_JOBS:-$(nproc)}"

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  mapfile -t targets < <(find build-fuzz -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sort)
fi

# Qt keeps some allocations for the process lifetime: leak reports would only be noise.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/findings
# fuzz_one <target>: runs it, its whole report in build-fuzz/<target>.out, printed when it ends.
fuzz_one() {
  local target=$1 corpus="build-fuzz/corpus/$1" out="build-fuzz/$1.out"
  mkdir -p "$corpus"
  echo "fuzz: $target for ${seconds}s" >"$out"
  # The first folder takes what the run finds; the others only seed it.
  if "build-fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
    -artifact_prefix="build-fuzz/findings/$target-" -print_final_stats=1 \
    "$corpus" tests/data/model tests/data/tutorial fuzz/seeds 2>"build-fuzz/$target.log"; then
    grep -E '^stat::number_of_executed_units' "build-fuzz/$target.log" | sed "s/^/  /" >>"$out" || true
    return 0
  fi
  { tail -n 60 "build-fuzz/$target.log"; echo "fuzz: $target found a fault"; } >>"$out"
  return 1
}
# Two targets at a time, one per core of a small CI machine; each report is printed whole.
parallel=${QM_FUZZ_JOBS:-2}
declare -A running=()
failed=0
finish_one() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  local target=${running[$pid]}
  unset "running[$pid]"
  if [[ $status -eq 0 ]]; then
    cat "build-fuzz/$target.out"
  else
    cat "build-fuzz/$target.out" >&2
    failed=1
  fi
}
for target in "${targets[@]}"; do
  while [[ ${#running[@]} -ge $parallel ]]; do finish_one; done
  [[ $failed -ne 0 ]] && break
  fuzz_one "$target" &
  running[$!]=$target
done
while [[ ${#running[@]} -gt 0 ]]; do finish_one; done
exit "$failed"
