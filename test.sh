#!/usr/bin/env bash
# Builds ORV and runs every test twice: a normal build, and a build with
# AddressSanitizer and UndefinedBehaviorSanitizer that stops at the first report.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON >/dev/null
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_WERROR=ON >/dev/null
# Both builds at once under one limit of jobs: the cores one leaves idle (its
# links, its slowest files) serve the other.
make -s -j "$orv_jobs" -f - <<'BOTH'
.PHONY: all build build-asan
all: build build-asan
build build-asan: ; +@cmake --build $@
BOTH
(cd build && ctest --output-on-failure -j "$orv_jobs")

# The window test runs the real display stack, whose own leaks are not ours.
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j "$orv_jobs" -LE window)
