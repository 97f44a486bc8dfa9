#!/usr/bin/env bash
# tools/monkey.sh TURNS [SEED]: a long monkey run (random play with saves and
# loads, every turn checked) in the normal build, with as many build jobs as
# the machine has cores.
set -euo pipefail
cd "$(dirname "$0")/.."
turns=${1:?usage: tools/monkey.sh TURNS [SEED]}
seed=${2:-1}
source tools/install-deps.sh all
orv_configure_tests
cmake --build build -j "$orv_jobs" --target orv_tests >/dev/null
cd build
ORV_MONKEY_TURNS=$turns ORV_MONKEY_SEED=$seed ./orv_tests --gtest_filter='Monkey.*' --gtest_brief=1
