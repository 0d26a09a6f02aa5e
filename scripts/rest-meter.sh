#!/usr/bin/env bash
# Measures the app at rest: offscreen, connected to the demo dashboard at normal speed, on the
# Now tab, for a while (60 s by default), beside an empty Qt Quick Controls window run with the
# same Qt in the same run. Prints frames per second, CPU (percent of one core) and resident
# memory of both. Needs a build with the app and the benchmarks (quillowmarsten,
# quillowmarsten-demo-dashboard, quillowmarsten-emptywindow).
#
#   bash scripts/rest-meter.sh [seconds] [app arguments...]
#
# QM_REST_BEFORE=<app executable> runs a second build of the app beside the first on the same
# dashboard (for a before/after comparison in one run).
# Frames are counted from the scene graph's render-loop timing log: one line per frame drawn.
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
  mkdir -p "$XDG_CONFIG_HOME/Quillowmarsten"
  printf '[General]\nquilmar.baseURL=%s\n' "$address" \
    >"$XDG_CONFIG_HOME/Quillowmarsten/quillowmarsten.conf"

  export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true"
  "$build/src/app/quillowmarsten" --ca-file "$work/ca.pem" "$@" 2>"$work/app.log" &
  local app=$!
  "$build/bench/quillowmarsten-emptywindow" 2>"$work/empty.log" &
  local empty=$!
  local before=""
  if [[ -n "${QM_REST_BEFORE:-}" ]]; then
    "$QM_REST_BEFORE" --ca-file "$work/ca.pem" "$@" 2>"$work/before.log" &
    before=$!
  fi
  # The first seconds load the data and draw the splash: measure after them.
  sleep 15
  local hz start_app start_empty frames_before
  hz=$(getconf CLK_TCK)
  ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
  rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
  start_app=$(ticks "$app")
  start_empty=$(ticks "$empty")
  frames_before=$(grep -ci 'frame rendered' "$work/app.log" || true)
  local start_before=0 frames_before_b=0
  if [[ -n "$before" ]]; then
    start_before=$(ticks "$before")
    frames_before_b=$(grep -ci 'frame rendered' "$work/before.log" || true)
  fi
  sleep "$seconds"
  local end_app end_empty frames_after
  end_app=$(ticks "$app")
  end_empty=$(ticks "$empty")
  frames_after=$(grep -ci 'frame rendered' "$work/app.log" || true)
  if [[ -n "$before" ]]; then
    awk -v f=$(($(grep -ci 'frame rendered' "$work/before.log" || true) - frames_before_b)) \
      -v s="$seconds" -v hz="$hz" -v c=$(($(ticks "$before") - start_before)) \
      -v r="$(rss "$before")" 'BEGIN {
      printf "before:       %.2f frames/s, CPU %.2f %%, RSS %.1f MB\n", f / s, 100 * c / hz / s, r / 1024 }'
  fi
  awk -v f=$((frames_after - frames_before)) -v s="$seconds" -v hz="$hz" \
    -v ca=$((end_app - start_app)) -v ce=$((end_empty - start_empty)) \
    -v ra="$(rss "$app")" -v re="$(rss "$empty")" 'BEGIN {
      printf "app:          %.2f frames/s, CPU %.2f %%, RSS %.1f MB\n", f / s, 100 * ca / hz / s, ra / 1024
      printf "empty window: CPU %.2f %%, RSS %.1f MB\n", 100 * ce / hz / s, re / 1024
      printf "ratio:        %.2f x\n", ra / re }'
  kill "$app" "$empty" $before "$DEMO_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  [[ -n "${QM_REST_LOG:-}" ]] && cp "$work/app.log" "$QM_REST_LOG"
  rm -rf "$work"
}
export -f measure
bash scripts/with-keyring.sh bash -c 'measure "$@"' bash "$seconds" "$build" "$@"
