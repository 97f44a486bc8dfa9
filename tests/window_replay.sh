#!/usr/bin/env bash
# Plays the real game on a virtual X display of its own with held keys and
# clicks, saves to slot 3 and quits; then the session's recording, replayed
# by orv-tool up to the turn of the save, must end in the bytes of that save,
# and the whole replay must meet every world hash the game recorded. The game
# runs from a copy beside its pictures, so its saves and recordings stay there.
# Usage: window_replay.sh BUILD_DIRECTORY. Exit 77 = skipped (no X server).
set -u
build=$(cd "${1:?usage: window_replay.sh BUILD_DIRECTORY}" && pwd)

source "$(dirname "$0")/xvfb_support.sh"
need_tools xdotool
start_xvfb

mkdir -p "$work/game/map"
cp "$build/orv" "$work/game/"
for data in "$build"/bmp_* "$build/sound" "$build/font_sheet.bmp"; do ln -s "$data" "$work/game/"; done
setsid "$work/game/orv" >"$work/orv.log" 2>&1 </dev/null &
game_pid=$!
window=$(timeout 15 xdotool search --sync --name '^ORV$' 2>/dev/null | head -1)
[ -n "$window" ] || fail "no window titled ORV appeared"
xdotool mousemove 480 360

hold() {
    for key in "$@"; do xdotool keydown "$key"; done
    sleep 0.25
    for key in "$@"; do xdotool keyup "$key"; done
    sleep 0.2
}
click() {
    xdotool mousemove "$1" "$2" mousedown "$3"
    sleep 0.2
    xdotool mouseup "$3"
    sleep 0.3
}

# A new game, orders with both buttons, the inventory, the spell list, the view.
hold Return
sleep 2
click 480 360 1
click 600 300 3
click 300 420 1
click 700 250 3
hold i
click 650 150 1
hold i
hold c
hold 1
hold c
hold Right
hold Up
hold BackSpace 0
sleep 1
# Ctrl+S with 3: the slot key first, so the chord is whole when S comes down.
xdotool keydown 3
sleep 0.1
xdotool keydown Control_L
sleep 0.1
xdotool keydown s
sleep 0.3
xdotool keyup s Control_L 3
sleep 4
# Quit from the title menu.
hold Escape
for _ in 1 2 3 4; do hold Down; done
hold Return
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit from its menu"
game_pid=""

[ -s "$work/game/map/3.map" ] || fail "the game saved nothing to slot 3"
recording=$(ls "$work"/game/record/*.orvrec 2>/dev/null | head -1)
[ -n "$recording" ] || fail "the session left no recording in record/"
"$build/orv-tool" replay "$recording" --script >"$work/script.txt" 2>"$work/script.err" || fail "cannot read the recording: $(cat "$work/script.err")"
save_turn=$(grep -E '^[0-9.]+ down( [A-Za-z0-9]+)* S( |$)' "$work/script.txt" | tail -1 | cut -d' ' -f1 | cut -d. -f1)
[ -n "$save_turn" ] || fail "the recording holds no Ctrl+S"
"$build/orv-tool" replay "$recording" --to "$save_turn" --save-world "$work/replayed.map" 2>"$work/replay.err" ||
    fail "the replay up to turn $save_turn failed: $(cat "$work/replay.err")"
cmp -s "$work/replayed.map" "$work/game/map/3.map" ||
    fail "the replay up to turn $save_turn does not end in the world the game saved then"
"$build/orv-tool" replay "$recording" 2>"$work/replay.err" || fail "the whole replay failed: $(cat "$work/replay.err")"
echo "replayed to the save at turn $save_turn: same bytes; $(tail -1 "$work/replay.err" | sed 's/^orv-tool: //')"
