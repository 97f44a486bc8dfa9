#!/usr/bin/env bash
# The player's settings file in the real game: read at the start with a
# damaged line told once by its number, a window key's change written back
# with the rest of the file kept, and the command line winning for one run.
# Usage: window_settings.sh BUILD_DIRECTORY. Exit 77 = skipped (no X server).
set -u
build=$(cd "${1:?usage: window_settings.sh BUILD_DIRECTORY}" && pwd)

source "$(dirname "$0")/xvfb_support.sh"
need_tools xdotool
start_watchdog 60
start_xvfb
unset SDL_AUDIODRIVER
conf="$XDG_CONFIG_HOME/orv/orv.conf"
mkdir -p "$(dirname "$conf")"
printf '# my settings\nscale = 2\nthis is not a setting\n' >"$conf"
cd "$work" || fail "cannot enter $work"

start_game() {
    setsid "$build/orv" "$@" >"$work/orv.log" 2>&1 </dev/null &
    game_pid=$!
    [ -n "$(timeout 15 xdotool search --sync --name '^ORV$' 2>/dev/null | head -1)" ] || fail "no window titled ORV appeared"
}
expect_size() {
    for _ in $(seq 40); do
        xdotool getwindowgeometry "$(xdotool search --name '^ORV$' | head -1)" 2>/dev/null | grep -q "Geometry: $1" && return 0
        sleep 0.25
    done
    fail "$2: the window is not $1: $(xdotool getwindowgeometry "$(xdotool search --name '^ORV$' | head -1)" | tr '\n' ' ')"
}
end_game() {
    kill -TERM "$game_pid"
    wait "$game_pid"
    game_pid=""
}

start_game --no-record
expect_size 640x480 "scale = 2 in the file"
xdotool mousemove 10 10 keydown F4
sleep 0.3
xdotool keyup F4
expect_size 1280x960 "F4"
end_game
[ "$(grep -c 'orv.conf:3: not a .key = value. line' "$work/orv.log")" = 1 ] || fail "the damaged line 3 was not told once"
[ "$(cat "$conf")" = "$(printf '# my settings\nscale = 4\nthis is not a setting')" ] ||
    fail "F4 was not written back in place: $(cat "$conf")"

# --scale wins for its run, and is not kept.
start_game --no-record --scale 1
expect_size 320x240 "--scale 1 over scale = 4"
end_game
grep -qx 'scale = 4' "$conf" || fail "the command line's scale was written into the file"

# A bound key is recorded as the game's own key: K, bound to Return, starts
# a game, and the headless replay, which knows no bindings, plays the same world.
printf 'key.Return = K\n' >"$conf"
start_game --save-dir "$work/saves"
xdotool mousemove 10 10 keydown k
sleep 0.3
xdotool keyup k
sleep 1
save_slot_one "$work/saves" "K, bound to Return, did not start a game that could be saved"
end_game
recording=$(ls "$work"/record/*.orvrec 2>/dev/null | head -1)
[ -n "$recording" ] || fail "the session left no recording"
"$build/orv-tool" replay "$recording" >"$work/replay.log" 2>&1 || { cat "$work/replay.log"; fail "the replay failed"; }
grep -q 'all equal' "$work/replay.log" || { cat "$work/replay.log"; fail "the replay of a session with a bound key differs"; }
echo "settings test passed on display $DISPLAY"
