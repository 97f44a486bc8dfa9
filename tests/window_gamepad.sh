#!/usr/bin/env bash
# A rebound key and a virtual gamepad play a whole road in the real window
# (tests/sdltest_road.cpp), on a virtual X display of its own.
# Usage: window_gamepad.sh BUILD_DIRECTORY. Exit 77 = skipped (no X server).
set -u
build=$(cd "${1:?usage: window_gamepad.sh BUILD_DIRECTORY}" && pwd)

source "$(dirname "$0")/xvfb_support.sh"
need_tools xdotool
[ -x "$build/orv_sdl_tests" ] || fail "build orv_sdl_tests first"
start_watchdog 120
start_xvfb
export SDL_AUDIODRIVER=dummy
cd "$build" || fail "cannot enter $build"
ORV_ROAD_DISPLAY=1 "$build/orv_sdl_tests" --gtest_filter='GamepadRoad.*' >"$work/orv.log" 2>&1 ||
    fail "the road was not played to its end"
grep -q '\[  PASSED  \] 1 test' "$work/orv.log" || fail "the road test did not run"
echo "gamepad road passed on display $DISPLAY"
