#!/usr/bin/env bash
# The game never traps the player: without its pictures it says once where it
# looked and ends with a failure; SIGTERM ends it at once even while a message
# box waits, with the session's recording closed.
# Usage: window_never_trapped.sh BUILD_DIRECTORY. Exit 77 = skipped (no X server).
set -u
build=$(cd "${1:?usage: window_never_trapped.sh BUILD_DIRECTORY}" && pwd)

source "$(dirname "$0")/xvfb_support.sh"
need_tools xdotool
start_watchdog 60
start_xvfb
unset SDL_AUDIODRIVER
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"

# Starts $1 in a process group of its own and waits until it has been
# running for a second and a half, long enough to show its box.
start_game() {
    setsid "$1" >"$work/orv.log" 2>&1 </dev/null &
    game_pid=$!
    sleep 1.5
    kill -0 "$game_pid" 2>/dev/null || fail "$1 ended without waiting for its box to be answered"
}
# True once the game has ended, within $1 tenths of a second; its exit
# status is then in $status.
ended_within() {
    for _ in $(seq "$1"); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game_pid" 2>/dev/null && return 1
    wait "$game_pid"
    status=$?
    game_pid=""
}

# --- No pictures anywhere: one box names both places, OK ends with a failure.
mkdir -p "$work/bare"
cp "$build/orv" "$work/bare/"
start_game "$work/bare/orv"
grep -q "It looked in $work/bare and $work/share/orv" "$work/orv.log" || fail "the game does not say where it looked"
xdotool mousemove 638 380 click 1  # the box's one button, a third of the way down
ended_within 30 || fail "the game without pictures did not end when its box was answered"
[ "$status" != 0 ] || fail "the game without pictures ended with status 0"
[ "$(grep -c 'not found' "$work/orv.log")" = 1 ] || fail "the missing pictures were reported more than once"

# --- The same box, and SIGTERM.
start_game "$work/bare/orv"
kill -TERM "$game_pid"
ended_within 10 || fail "SIGTERM did not end the game while its box showed"

# --- One picture missing in a portable copy: the game's own box, while the
# session is recorded; SIGTERM and SIGINT end it with the recording closed.
for signal in TERM INT; do
    rm -rf "$work/one"
    mkdir -p "$work/one/map"
    cp -r "$build/orv" "$build"/bmp_* "$build/sound" "$work/one/"
    rm "$work/one/bmp_unit/unit_dog.bmp"
    start_game "$work/one/orv"
    kill "-$signal" "$game_pid"
    ended_within 10 || fail "SIG$signal did not end the game while the Missing box showed"
    [ "$status" = 0 ] || fail "SIG$signal ended the game with status $status"
    recording=$(ls "$work"/one/record/*.orvrec 2>/dev/null | head -1)
    [ -n "$recording" ] || fail "the session left no recording"
    "$build/orv-tool" replay "$recording" >"$work/replay.log" 2>&1
    grep -q 'replaying up to turn' "$work/replay.log" && { cat "$work/replay.log"; fail "SIG$signal left the recording open"; }
done
echo "never-trapped test passed on display $DISPLAY"
