#!/usr/bin/env bash
# tools/fuzz.sh NAME SECONDS [LIBFUZZER OPTIONS...]: builds the libFuzzer
# harnesses with clang in build-fuzz and runs tests/fuzz/fuzz_NAME.cpp for
# SECONDS over a copy of its committed corpus (tests/fuzz/corpus/NAME).
# New inputs found go to build-fuzz/corpus-NAME; crashes to build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: tools/fuzz.sh picture|world SECONDS [options]}
seconds=${2:?usage: tools/fuzz.sh NAME SECONDS [options]}
shift 2
CC=$(command -v clang-14 || command -v clang) CXX=$(command -v clang++-14 || command -v clang++) cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "${ORV_FUZZ_JOBS:-4}" --target "fuzz_$name" >/dev/null
mkdir -p "build-fuzz/corpus-$name"
cp -n "tests/fuzz/corpus/$name"/* "build-fuzz/corpus-$name/" 2>/dev/null || true
# Without pictures the drawing skips its pixels, which would take most of the
# time; ORV_FUZZ_DATA=build (a normal build's folder) draws them too.
cd build-fuzz
exec "./fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$PWD/crash-$name-" \
  "$@" "corpus-$name"
