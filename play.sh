#!/usr/bin/env bash
# Builds ORV and orv-tool and starts the game; arguments go to the game
# (./play.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
# Warnings never stop a player's build (the test command makes them errors).
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORV_WERROR=OFF >/dev/null
cmake --build build -j "$orv_jobs" --target orv orv-tool
exec ./build/orv "$@"
