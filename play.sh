#!/usr/bin/env bash
# Builds ORV and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$orv_jobs" --target orv
exec ./build/orv
