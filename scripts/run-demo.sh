#!/usr/bin/env bash
# Builds the demo dashboard and the app, starts the dashboard on https://127.0.0.1:8443 (the
# app's default address), prints the read-only token to paste on the first start, then runs the
# app trusting the dashboard's own certificate. Closing the app stops the dashboard.
# Extra arguments go to the demo dashboard (e.g. --scenario empty).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target quillowmarsten-demo-dashboard quillowmarsten

state_dir="${XDG_STATE_HOME:-$HOME/.local/state}/quillowmarsten-demo"
mkdir -p -m 0700 "$state_dir"
ca="$state_dir/demo-ca.pem"
token_file="$state_dir/demo-token"

# The dashboard's first line tells its address and token; the rest is for people running it
# by hand and is dropped here.
coproc DEMO { exec build/tools/demo-dashboard/quillowmarsten-demo-dashboard \
  --port 8443 --cert-out "$ca" --token-file "$token_file" "$@"; }
demo_pid=$DEMO_PID
stop_demo() {
  kill -TERM "$demo_pid" 2>/dev/null || true
  wait "$demo_pid" 2>/dev/null || true
}
trap stop_demo EXIT
trap 'exit 130' INT TERM

ready=""
if ! IFS= read -r -t 60 ready <&"${DEMO[0]}" || [[ "$ready" != READY\ * ]]; then
  echo "run-demo: the demo dashboard did not start" >&2
  exit 1
fi
read -r _ address token_field _ <<<"$ready"
token="${token_field#token=}"
exec {demo_out}<&"${DEMO[0]}"
cat <&"$demo_out" >/dev/null &

cat <<MSG

  Demo dashboard: $address (the app's default address)

  On the first start the app asks for a read-only token. Paste this one:

      $token

  The token is kept in $token_file, so later runs accept the token the
  app has stored. Delete that file for a new one; the app then shows "Доступ не
  разрешён": choose "Ввести новый токен" and paste the new token.

MSG

build/src/app/quillowmarsten --ca-file "$ca"
