#!/usr/bin/env bash
# Builds ORV and runs every test twice: a normal build, and a build with
# AddressSanitizer and UndefinedBehaviorSanitizer that stops at the first
# report; then each fuzzer for a minute.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON >/dev/null
cmake --build build -j "$orv_jobs"
(cd build && ctest --output-on-failure -j "$orv_jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_WERROR=ON >/dev/null
cmake --build build-asan -j "$orv_jobs"
# The window test runs the real display stack, whose own leaks are not ours.
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j "$orv_jobs" -LE window)

# The libFuzzer harnesses (clang, a small build of their own), a minute each
# under the address, undefined-behaviour and float-cast checks.
for harness in picture world; do
  ORV_FUZZ_FRESH=1 ORV_FUZZ_JOBS=$orv_jobs tools/fuzz.sh "$harness" 60
done
