#!/usr/bin/env bash
# Builds the project and starts the demo dashboard on https://127.0.0.1:8443,
# printing its address, read-only token and certificate file.
# Extra arguments go to the demo dashboard (e.g. --scenario empty).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target quillowmarsten-demo-dashboard

state_dir="${XDG_STATE_HOME:-$HOME/.local/state}/quillowmarsten-demo"
mkdir -p -m 0700 "$state_dir"
exec build/tools/demo-dashboard/quillowmarsten-demo-dashboard \
  --port 8443 --cert-out "$state_dir/demo-ca.pem" "$@"
