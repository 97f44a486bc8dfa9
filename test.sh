#!/usr/bin/env bash
# Builds ORV and runs every test twice: a normal build, and a build with
# AddressSanitizer and UndefinedBehaviorSanitizer that stops at the first report;
# between the two, the web page's tests in chromium; then each fuzzer for a minute.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh all
source tools/install-web-deps.sh

orv_configure_tests
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_WERROR=ON >/dev/null
# Both builds at once under one limit of jobs: the cores one leaves idle (its
# links, its slowest files) serve the other.
make -s -j "$orv_jobs" -f - <<'BOTH'
.PHONY: all build build-asan
all: build build-asan
build build-asan: ; +@cmake --build $@
BOTH
(cd build && ctest --output-on-failure -j "$orv_jobs")

# The web page, built with emscripten and run in Debian's chromium against
# the headless backend of the build above.
./web.sh --build
if [ -n "$orv_chromium" ]; then
  ORV_CHROMIUM="$orv_chromium" node web/tests/page_test.mjs build build-web
  ORV_CHROMIUM="$orv_chromium" node web/tests/player_test.mjs build build-web
  ORV_CHROMIUM="$orv_chromium" node web/tests/settings_test.mjs build build-web
else
  echo "Web page tests SKIPPED: chromium cannot be installed on this machine"
fi

# The libFuzzer harnesses (clang, a small build of their own), a minute each
# under the address, undefined-behaviour and float-cast checks.
for harness in picture world recording; do
  ORV_FUZZ_FRESH=1 ORV_FUZZ_JOBS=$orv_jobs tools/fuzz.sh "$harness" 60
done

# The window test runs the real display stack, whose own leaks are not ours.
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j "$orv_jobs" -LE window)
