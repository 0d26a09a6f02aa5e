#!/usr/bin/env bash
# Renders the app's screens in their states to screenshots/<state>.png (offscreen, from the
# tests' fixtures; no dashboard and no display needed). It builds the screenshot command alone,
# nothing else. Arguments go to the command, for example:
#   --only onboarding --only lock-failed     chosen states (--list names every state)
#   --preset small|phone|large|tablet|tablet-landscape, or --size 360x640
#   --dpr 2  --theme day (or --theme all: every state in the four themes)  --text-scale 1.35
#   --out other-folder
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=ON \
    -DQM_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build --parallel "$(nproc)" --target quillowmarsten-screenshots
build/tools/screenshots/quillowmarsten-screenshots --out screenshots "$@"
