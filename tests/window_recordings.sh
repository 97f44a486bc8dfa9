#!/usr/bin/env bash
# Recordings made on a small screen replay anywhere. On a virtual 800 x 600
# X display a session started with --scale 4 gets 2x, F5 gets 2x, F1 1x,
# and F11 goes fullscreen and back; orv-tool replays it exactly, and so does
# the window at two other scales of its own (3 is lowered to 2 here too).
# Steered with the playback keys it goes to its end, holds there, goes back
# to its start and on, and stays exact.
# A window closed from outside ends its session with the recording closed.
# Usage: window_recordings.sh BUILD_DIRECTORY. Exit 77 = skipped (no X server).
set -u
build=$(cd "${1:?usage: window_recordings.sh BUILD_DIRECTORY}" && pwd)

source "$(dirname "$0")/xvfb_support.sh"
need_tools xdotool
start_watchdog 200
start_xvfb -screen 0 800x600x24

mkdir -p "$work/game/map"
cp "$build/orv" "$work/game/"
for data in "$build"/bmp_* "$build/sound" "$build/font_sheet.bmp"; do ln -s "$data" "$work/game/"; done

start_game() {
    setsid "$work/game/orv" "$@" >"$work/orv.log" 2>&1 </dev/null &
    game_pid=$!
    [ -n "$(timeout 15 xdotool search --sync --name '^ORV$' 2>/dev/null | head -1)" ] || fail "no window titled ORV appeared"
}
window() { xdotool search --name '^ORV$' 2>/dev/null | head -1; }
expect_size() {
    for _ in $(seq 40); do
        xdotool getwindowgeometry "$(window)" 2>/dev/null | grep -q "Geometry: $1\$" && return 0
        sleep 0.1
    done
    fail "$2: wanted a $1 window, got $(xdotool getwindowgeometry "$(window)" 2>/dev/null | tr '\n' ' ')"
}
hold() {
    for key in "$@"; do xdotool keydown "$key"; done
    sleep 0.25
    for key in "$@"; do xdotool keyup "$key"; done
    sleep 0.3
}
wait_for_end() {
    for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$game_pid" 2>/dev/null && fail "$1"
    wait "$game_pid"
    status=$?
    game_pid=""
}
newest_recording() { ls -t "$work"/game/record/*.orvrec 2>/dev/null | head -1; }

start_game --scale 4
expect_size 640x480 "--scale 4 on 800 x 600"
hold Return
sleep 1
xdotool mousemove 300 200 click 1
sleep 0.3
hold F5
expect_size 640x480 "F5 on 800 x 600"
xdotool mousemove 200 150 click 3
hold F1
expect_size 320x240 "F1"
hold Up
hold F11
expect_size 800x600 "F11"
hold Right
hold F11
expect_size 320x240 "F11 again"
hold F2
expect_size 640x480 "F2"
hold Escape
for _ in 1 2 3 4; do hold Down; done
hold Return
wait_for_end "the game did not quit from its menu"
[ "$status" = 0 ] || fail "the game ended with status $status"
recording=$(newest_recording)
[ -n "$recording" ] || fail "the session left no recording"
"$build/orv-tool" replay "$recording" --script >"$work/script.txt" 2>/dev/null
grep -q "started with scale 4" "$work/script.txt" && grep -q "given scale 1" "$work/script.txt" &&
    ! grep -q "given scale [345]" "$work/script.txt" || fail "the window answers were not recorded: $(grep '# [0-9]*: the window' "$work/script.txt" | sort -u | tr '\n' ' ')"
"$build/orv-tool" replay "$recording" 2>"$work/replay.err" || fail "orv-tool replay failed: $(cat "$work/replay.err")"
echo "$(tail -1 "$work/replay.err" | sed 's/^orv-tool: //')"

for scale in 1 3; do
    start_game --replay "$recording" --scale "$scale" --speed 2
    expect_size "$((320 * (scale > 2 ? 2 : scale)))x$((240 * (scale > 2 ? 2 : scale)))" "the replay at --scale $scale"
    wait_for_end "the replay at --scale $scale did not end"
    [ "$status" = 0 ] || fail "the replay at --scale $scale ended with status $status: $(cat "$work/orv.log")"
    grep -q "differs\|holds no" "$work/orv.log" && fail "the replay at --scale $scale: $(cat "$work/orv.log")"
    echo "--scale $scale: $(tail -1 "$work/orv.log" | sed 's/^orv: //')"
done

# Steered: to the end, where it holds paused, back to the start, a step,
# then faster to the end. The turns played again are checked again.
start_game --replay "$recording" --speed 1
sleep 1
hold End
sleep 1.5
kill -0 "$game_pid" 2>/dev/null || fail "the replay did not hold at its end: $(cat "$work/orv.log")"
hold Home
hold period
hold space
for _ in 1 2 3 4 5 6; do hold equal; done
wait_for_end "the steered replay did not end"
[ "$status" = 0 ] || fail "the steered replay ended with status $status: $(cat "$work/orv.log")"
grep -q "differs\|holds no" "$work/orv.log" && fail "the steered replay: $(cat "$work/orv.log")"
checked=$(sed -n 's/.* \([0-9]*\) world hashes checked.*/\1/p' "$work/orv.log")
once=$(sed -n 's/.*replayed [0-9]* turns of .*, \([0-9]*\) world hashes checked.*/\1/p' "$work/replay.err")
[ -n "$checked" ] && [ "$checked" -gt "$once" ] || fail "the steered replay checked $checked hashes, one pass $once"
echo "steered: $(tail -1 "$work/orv.log" | sed 's/^orv: //')"

# Closed from outside by another X client (the window destroyed), or its
# connection killed: the same ending as a quit, the recording closed.
for how in windowclose windowkill; do
    start_game
    sleep 1.5
    xdotool "$how" "$(window)"
    wait_for_end "the game went on without its window ($how)"
    [ "$status" = 0 ] || fail "the game ended by $how with status $status: $(cat "$work/orv.log")"
    "$build/orv-tool" replay "$(newest_recording)" 2>"$work/replay.err" || fail "the recording after $how does not replay: $(cat "$work/replay.err")"
    grep -q "without its closing block" "$work/replay.err" && fail "the recording after $how was not closed"
    echo "$how: $(tail -1 "$work/replay.err" | sed 's/^orv-tool: //')"
done
