#!/usr/bin/env bash
# Measures the app at rest: offscreen, connected to the demo dashboard at normal speed, on each
# tab in turn, for a while (60 s a tab by default), beside an empty Qt Quick Controls window run
# with the same Qt at the same time. Prints, for each tab and each process: frames a second,
# CPU (percent of one core), wake-ups a second (voluntary context switches of all its threads;
# "main" counts the main thread alone), disk syncs a second (fsync and fdatasync calls), files
# renamed a second (the disk cache's writes: the position answers, when every answer is fresh,
# and a day-data answer every 10 s) and resident memory. Needs a build with the app and the
# benchmarks (quillowmarsten, quillowmarsten-demo-dashboard, quillowmarsten-emptywindow), and
# perf with the syscall tracepoints for the syncs and renames.
#
#   bash scripts/rest-meter.sh [seconds] [app arguments...]
#
# QM_REST_TABS="now trades ..." measures only those tabs (now trades signals market journal
# settings; all six by default); the app starts on the tab QM_START_TAB names by number.
# QM_REST_BEFORE=<app executable> runs a second build of the app beside the first on the same
# dashboard (for a before/after comparison in one run); a build that does not know
# QM_START_TAB stays on the Now tab.
# Frames are counted from the scene graph's render-loop timing log: one line per frame drawn.
# Syncs and renames are counted by perf on the kernel's tracepoints: nothing stops the process
# (a tracer such as strace would, and its stops show up as wake-ups).
# QM_REST_PLATFORM=xcb runs both windows on an X server instead of offscreen (for instance
# `xvfb-run -a env QM_REST_PLATFORM=xcb bash scripts/rest-meter.sh`): offscreen, Qt Quick paints in
# software, and Qt's raster engine splits tall translucent fills over a thread pool; on a phone
# the GPU draws the frames.
# QM_REST_THREADS=1 also prints, per tab, the wake-ups a second of each of the app's threads by
# thread name (threads of one name summed), to tell what wakes.
# The whole run happens in a private keyring and a throw-away HOME (scripts/with-keyring.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${QM_BUILD_DIR:-build}
for exe in src/app/quillowmarsten tools/demo-dashboard/quillowmarsten-demo-dashboard \
  bench/quillowmarsten-emptywindow; do
  [[ -x "$build/$exe" ]] || { echo "rest-meter: $build/$exe is not built" >&2; exit 2; }
done
export QM_REST_TABS=${QM_REST_TABS:-now trades signals market journal settings}

measure() { # <seconds> <build> <app arguments...>; runs inside the private keyring session
  local seconds=$1 build=$2
  shift 2
  local work
  work=$(mktemp -d)
  coproc DEMO { exec "$build/tools/demo-dashboard/quillowmarsten-demo-dashboard" --port 0 \
    --cert-out "$work/ca.pem" --always-open; }
  local ready address token
  IFS= read -r -t 60 ready <&"${DEMO[0]}"
  read -r _ address token _ <<<"$ready"
  token=${token#token=}
  local app_id
  app_id=$(sed -n 's/^QM_APP_ID:[A-Z]*=//p' "$build/CMakeCache.txt")
  printf '%s' "$token" | base64 -w0 |
    secret-tool store --label="$app_id" user quilmar.api.token server "$app_id" type base64
  export QT_QPA_PLATFORM=${QM_REST_PLATFORM:-offscreen} QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true"
  local events=syscalls:sys_enter_fsync,syscalls:sys_enter_fdatasync
  events+=,syscalls:sys_enter_rename,syscalls:sys_enter_renameat,syscalls:sys_enter_renameat2
  local counting=1
  if ! perf stat -e "$events" -x, true >/dev/null 2>&1; then
    echo "rest-meter: perf cannot count syscalls here, syncs and renames are not counted" >&2
    counting=""
  fi

  # Starts <name> as `<command...>`; sets pid_<name>.
  start() {
    local name=$1
    shift
    "$@" 2>"$work/$name.log" &
    printf -v "pid_$name" '%s' "$!"
  }
  ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
  rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
  wakes() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt/ {n += $2} END {print n + 0}'; }
  # "<name> <voluntary switches>" per thread, threads of one name summed.
  thread_wakes() {
    local t
    for t in /proc/"$1"/task/*; do
      printf '%s %s\n' "$(tr ' ' _ <"$t/comm" 2>/dev/null)" \
        "$(awk '/^voluntary_ctxt/ {print $2}' "$t/status" 2>/dev/null)"
    done | awk 'NF == 2 {n[$1] += $2} END {for (k in n) print k, n[k]}'
  }
  main_wakes() { awk '/^voluntary_ctxt/ {print $2}' "/proc/$1/task/$1/status"; }
  frames() { grep -ci 'frame rendered' "$work/$1.log" || true; }
  # Syncs and renames of <name> over the window, from its perf count.
  syncs() { awk -F, '$3 ~ /sync$/ {n += $1} END {print n + 0}' "$work/$1.perf" 2>/dev/null; }
  renames() { awk -F, '$3 ~ /rename/ {n += $1} END {print n + 0}' "$work/$1.perf" 2>/dev/null; }
  snapshot() { # <name>: the counters now, in the order the report reads them
    local pid
    pid=$(eval echo "\$pid_$1")
    echo "$(frames "$1") $(ticks "$pid") $(wakes "$pid") $(main_wakes "$pid")"
  }

  printf '%-9s %-7s %9s %7s %11s %6s %8s %9s %7s\n' tab process frames/s "CPU %" wake-ups/s main \
    syncs/s renames/s "RSS MB"
  local tab index=0 names=(now trades signals market journal settings)
  for tab in $QM_REST_TABS; do
    for index in "${!names[@]}"; do [[ ${names[$index]} == "$tab" ]] && break; done
    [[ ${names[$index]} == "$tab" ]] || { echo "rest-meter: no tab $tab" >&2; continue; }
    # A fresh profile for every tab: the same first start each time, with the guided tour
    # already seen so that it does not take over the screen.
    rm -rf "$XDG_CONFIG_HOME/Quillowmarsten" "${XDG_CACHE_HOME:-$HOME/.cache}/Quillowmarsten"
    mkdir -p "$XDG_CONFIG_HOME/Quillowmarsten"
    printf '[General]\nquilmar.baseURL=%s\n%s\n' "$address" \
      'tutorial.progress.v1="@ByteArray({\"autoShown\":true,\"completed\":[],\"position\":[]})"' \
      >"$XDG_CONFIG_HOME/Quillowmarsten/quillowmarsten.conf"
    rm -f "$work"/*.log "$work"/*.perf
    local procs=(app empty)
    QM_START_TAB=$index start app "$build/src/app/quillowmarsten" --ca-file "$work/ca.pem" "$@"
    start empty "$build/bench/quillowmarsten-emptywindow"
    if [[ -n "${QM_REST_BEFORE:-}" ]]; then
      QM_START_TAB=$index start before "$QM_REST_BEFORE" --ca-file "$work/ca.pem" "$@"
      procs=(app before empty)
    fi
    # The first seconds load the data and draw the splash: measure after them.
    sleep 15
    local name
    declare -A first
    [[ -n "${QM_REST_THREADS:-}" ]] && thread_wakes "$pid_app" >"$work/threads.first"
    for name in "${procs[@]}"; do
      first[$name]=$(snapshot "$name")
      [[ -n "$counting" ]] && perf stat -e "$events" -x, -o "$work/$name.perf" \
        -p "$(eval echo "\$pid_$name")" -- sleep "$seconds" >/dev/null 2>&1 &
    done
    sleep "$seconds"
    sleep 0.5 # the counts are written when perf's own sleep ends
    for name in "${procs[@]}"; do
      local pid
      pid=$(eval echo "\$pid_$name")
      awk -v tab="$tab" -v name="$name" -v s="$seconds" -v hz="$(getconf CLK_TCK)" \
        -v a="${first[$name]}" -v b="$(snapshot "$name") $(syncs "$name") $(renames "$name")" \
        -v r="$(rss "$pid")" 'BEGIN {
        split(a, x, " "); split(b, y, " ")
        printf "%-9s %-7s %9.2f %7.2f %11.1f %6.1f %8.3f %9.2f %7.1f\n", tab, name,
          (y[1] - x[1]) / s, 100 * (y[2] - x[2]) / hz / s, (y[3] - x[3]) / s, (y[4] - x[4]) / s,
          y[5] / s, y[6] / s, r / 1024 }'
    done
    if [[ -n "${QM_REST_THREADS:-}" ]]; then
      thread_wakes "$pid_app" | awk -v s="$seconds" -v tab="$tab" '
        NR == FNR {a[$1] = $2; next}
        {d = ($2 - a[$1]) / s; if (d >= 0.05) printf "  %-9s thread %-22s %6.1f wake-ups/s\n", tab, $1, d}' \
        "$work/threads.first" - | sort -k4 -nr
    fi
    for name in "${procs[@]}"; do kill "$(eval echo "\$pid_$name")" 2>/dev/null || true; done
    wait $(jobs -p | grep -vx "$DEMO_PID") 2>/dev/null || true
    [[ -n "${QM_REST_LOG:-}" ]] && cp "$work/app.log" "$QM_REST_LOG.$tab"
  done
  kill "$DEMO_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
export -f measure
bash scripts/with-keyring.sh bash -c 'measure "$@"' bash "$seconds" "$build" "$@"
