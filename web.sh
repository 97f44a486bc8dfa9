#!/usr/bin/env bash
# Builds ORV's web page and serves it on http://localhost:8080.
#   ./web.sh           build and serve
#   ./web.sh --build   build only
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh all
source tools/install-web-deps.sh

# The pictures and sounds are drawn by the native asset generator, then
# packed into the page's data file.
orv_configure_tests
cmake --build build -j "$orv_jobs" --target orv_data
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DORV_WERROR=ON -DORV_ASSET_DIR="$PWD/build" >/dev/null
cmake --build build-web -j "$orv_jobs"
[ "${1:-}" = "--build" ] && exit 0

echo "ORV is on http://localhost:8080/ (Ctrl+C stops the server)"
exec node build-web/serve.mjs build-web 8080
