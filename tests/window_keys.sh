#!/usr/bin/env bash
# The keys screen in the real game: F9 opens it, the player picks the menu's
# choice, binds K to it and closes it; none of those presses reaches the
# game, K then starts a game, the settings file holds the new line beside the
# player's own, Backspace there gives the usual keys back, and the session
# replays headless with every world hash equal.
# Usage: window_keys.sh BUILD_DIRECTORY. Exit 77 = skipped (no X server).
set -u
build=$(cd "${1:?usage: window_keys.sh BUILD_DIRECTORY}" && pwd)

source "$(dirname "$0")/xvfb_support.sh"
need_tools xdotool
start_watchdog 90
start_xvfb
export SDL_AUDIODRIVER=dummy
conf="$XDG_CONFIG_HOME/orv/orv.conf"
mkdir -p "$(dirname "$conf")"
printf '# my keys\nkey.I = T   # T opens the inventory\n' >"$conf"
cd "$work" || fail "cannot enter $work"

# Held long enough for the game's polling, then let go.
tap() {
    xdotool keydown "$1"
    sleep 0.25
    xdotool keyup "$1"
    sleep 0.25
}
wait_for_line() {
    for _ in $(seq 20); do grep -qx "$1" "$conf" && return 0; sleep 0.25; done
    fail "$2: the settings file has no line '$1': $(cat "$conf")"
}

setsid "$build/orv" --save-dir "$work/saves" >"$work/orv.log" 2>&1 </dev/null &
game_pid=$!
[ -n "$(timeout 15 xdotool search --sync --name '^ORV$' 2>/dev/null | head -1)" ] || fail "no window titled ORV appeared"
xdotool mousemove 10 10
sleep 1
# The menu's choice is the second line. Return and Escape here would start a
# game and open the menu, were they the game's.
tap F9
tap Down
tap Return
tap k
tap Escape
wait_for_line 'key.Return = K' "K bound to the menu's choice"
grep -qx 'key.I = T   # T opens the inventory' "$conf" || fail "the player's own line was not kept: $(cat "$conf")"
# Return now answers nothing; K starts a game, which Ctrl S 1 saves.
tap Return
sleep 1
tap k
sleep 1
save_slot_one "$work/saves" "K, bound on the keys screen, did not start a game that could be saved"
# The line picked is kept while the screen is closed: Backspace gives the
# menu's choice its usual keys back.
tap F9
tap BackSpace
tap Escape
wait_for_line 'key.Return = usual' "Backspace on the menu's choice"
kill -TERM "$game_pid"
wait "$game_pid"
game_pid=""

recording=$(ls "$work"/record/*.orvrec 2>/dev/null | head -1)
[ -n "$recording" ] || fail "the session left no recording"
"$build/orv-tool" replay "$recording" --script >"$work/script.txt" 2>&1 || fail "the recording could not be printed"
[ "$(grep -c ' down Return' "$work/script.txt")" = 1 ] ||
    fail "the game saw Return other than once, from K: $(grep ' down ' "$work/script.txt" | tr '\n' ' ')"
! grep -qE ' down (Down|Escape|Backspace|K)$' "$work/script.txt" ||
    fail "a key pressed on the keys screen reached the game: $(grep ' down ' "$work/script.txt" | tr '\n' ' ')"
"$build/orv-tool" replay "$recording" >"$work/replay.log" 2>&1 || { cat "$work/replay.log"; fail "the replay failed"; }
grep -q 'all equal' "$work/replay.log" || { cat "$work/replay.log"; fail "the replay of a session with the keys screen differs"; }
echo "keys screen test passed on display $DISPLAY"
