#!/usr/bin/env bash
# Renders the app's screens in their states to screenshots/<state>.png (offscreen, from the
# tests' fixtures; no dashboard and no display needed). Arguments go to the command, e.g.
# --only onboarding --only theme-day; --list names every state.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=ON >/dev/null
cmake --build build --parallel "$(nproc)" --target quillowmarsten-screenshots
build/tools/screenshots/quillowmarsten-screenshots --out screenshots "$@"
