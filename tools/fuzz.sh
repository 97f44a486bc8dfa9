#!/usr/bin/env bash
# tools/fuzz.sh NAME SECONDS [LIBFUZZER OPTIONS...]: builds the libFuzzer
# harnesses with clang in build-fuzz and runs tests/fuzz/fuzz_NAME.cpp for
# SECONDS over a copy of its committed corpus (tests/fuzz/corpus/NAME).
# New inputs found go to build-fuzz/corpus-NAME; crashes to build-fuzz/.
# With ORV_FUZZ_FRESH=1 (the test command) the run starts from the committed
# corpus alone and keeps nothing, so that it takes the same time everywhere.
# ORV_FUZZ_CHECKS picks other sanitizers than address, undefined and
# float-cast-overflow (a long run may leave out address for speed); such a
# build goes to build-fuzz-CHECKS.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: tools/fuzz.sh picture|world|recording SECONDS [options]}
seconds=${2:?usage: tools/fuzz.sh NAME SECONDS [options]}
shift 2
build=build-fuzz
checks=()
if [ -n "${ORV_FUZZ_CHECKS:-}" ]; then
  build=build-fuzz-${ORV_FUZZ_CHECKS//,/-}
  checks=(-DORV_FUZZ_CHECKS="$ORV_FUZZ_CHECKS")
fi
CC=$(command -v clang-14 || command -v clang) CXX=$(command -v clang++-14 || command -v clang++) cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_FUZZ=ON "${checks[@]}" >/dev/null
cmake --build "$build" -j "${ORV_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target "fuzz_$name" >/dev/null
corpus=corpus-$name
if [ -n "${ORV_FUZZ_FRESH:-}" ]; then
  corpus=fresh-corpus-$name
  rm -rf "$build/$corpus"
fi
mkdir -p "$build/$corpus"
cp -n "tests/fuzz/corpus/$name"/* "$build/$corpus/" 2>/dev/null || true
# Without pictures the drawing skips its pixels, which would take most of the
# time; ORV_FUZZ_DATA=build (a normal build's folder) draws them too.
cd "$build"
status=0
"./fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$PWD/crash-$name-" \
  "$@" "$corpus" || status=$?
[ -n "${ORV_FUZZ_FRESH:-}" ] && rm -rf "$corpus"
exit "$status"
