#!/usr/bin/env bash
# tools/fuzz.sh NAME SECONDS [LIBFUZZER OPTIONS...]: builds the libFuzzer
# harnesses with clang in build-fuzz and runs tests/fuzz/fuzz_NAME.cpp for
# SECONDS over a copy of its committed corpus (tests/fuzz/corpus/NAME).
# New inputs found go to build-fuzz/corpus-NAME; crashes to build-fuzz/.
# With ORV_FUZZ_FRESH=1 (the test command) the run starts from the committed
# corpus alone and keeps nothing, so that it takes the same time everywhere.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: tools/fuzz.sh picture|world SECONDS [options]}
seconds=${2:?usage: tools/fuzz.sh NAME SECONDS [options]}
shift 2
CC=$(command -v clang-14 || command -v clang) CXX=$(command -v clang++-14 || command -v clang++) cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "${ORV_FUZZ_JOBS:-4}" --target "fuzz_$name" >/dev/null
corpus=corpus-$name
if [ -n "${ORV_FUZZ_FRESH:-}" ]; then
  corpus=fresh-corpus-$name
  rm -rf "build-fuzz/$corpus"
fi
mkdir -p "build-fuzz/$corpus"
cp -n "tests/fuzz/corpus/$name"/* "build-fuzz/$corpus/" 2>/dev/null || true
# Without pictures the drawing skips its pixels, which would take most of the
# time; ORV_FUZZ_DATA=build (a normal build's folder) draws them too.
cd build-fuzz
status=0
"./fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$PWD/crash-$name-" \
  "$@" "$corpus" || status=$?
[ -n "${ORV_FUZZ_FRESH:-}" ] && rm -rf "$corpus"
exit "$status"
