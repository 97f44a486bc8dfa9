#!/usr/bin/env bash
# Builds ORV and orv-tool in build-play/ and starts the game; arguments go to
# the game (./play.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh play
# Games saved while the player's build shared build/ with the tests stay
# the player's: copied over once, the old files left where they were.
if [ ! -e build-play/map ] && compgen -G 'build/map/[1-9].map' >/dev/null; then
  mkdir -p build-play/map
  cp -p build/map/[1-9].map build-play/map/
  echo "Your saved games in build/map are now also in build-play/map, where the game keeps them."
fi
# Warnings never stop a player's build (the test command makes them errors).
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DORV_WERROR=OFF -DORV_TESTS=OFF >/dev/null
cmake --build build-play -j "$orv_jobs" --target orv orv-tool
exec ./build-play/orv "$@"
