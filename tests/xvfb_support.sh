# Shared by the window tests: skipping and failing, a virtual X display of the
# test's own, a watchdog well inside ctest's time-out, and a clean-up that
# always runs. Sourced after `build` is set; sets `work`, `xvfb_pid`, `game_pid`.

skip() { echo "SKIPPED: $*"; exit 77; }
fail() {
    echo "FAILED: $*"
    [ -s "$work/orv.log" ] && { echo "--- the game's output:"; tail -20 "$work/orv.log"; }
    exit 1
}

# The tools a test needs, installed by ./test.sh.
need_tools() {
    command -v Xvfb >/dev/null || skip "Xvfb is not installed, so no X server can be started"
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing (./test.sh installs it)"
    done
    [ -x "$build/orv" ] && [ -x "$build/orv-tool" ] || fail "build orv and orv-tool first"
}

work=$(mktemp -d)
# The game keeps what the player changes (the window's scale, fullscreen) in
# its settings file: a test's changes stay in its own scratch directory.
export XDG_CONFIG_HOME="$work/config"
xvfb_pid=""
game_pid=""
watchdog_pid=""
# The game runs in a process group of its own; a message box it may show
# would hold it, so the whole group goes.
stop_game() {
    [ -n "$game_pid" ] || return 0
    kill -TERM -- "-$game_pid" 2>/dev/null
    for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL -- "-$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
}
cleanup() {
    trap - EXIT INT TERM
    stop_game
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$watchdog_pid" ] && kill "$watchdog_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAILED: interrupted or timed out"; exit 1' INT TERM

# Our own time-out of $1 seconds, well inside ctest's, so that the clean-up
# always runs.
start_watchdog() {
    (
        trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
        sleep "$1" &
        sleeper=$!
        wait "$sleeper"
        kill -TERM $$ 2>/dev/null
    ) &
    watchdog_pid=$!
}

# A 1280 x 1024 display; Xvfb picks a free display number itself and writes
# it to fd 3. Further arguments go to Xvfb (-wr: a white root, which tells
# the window's own black apart from the screen around it).
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp "$@" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$work/display" ] || skip "Xvfb could not start: $(tail -3 "$work/xvfb.log" | tr '\n' ' ')"
    export DISPLAY=":$(head -1 "$work/display")"
    unset WAYLAND_DISPLAY
}

# Ctrl, S and 1 held as a player holds them, then slot 1 waited for in the
# saves folder $1; fails with $2 when it does not come.
save_slot_one() {
  xdotool keydown Control_L keydown s keydown 1
  sleep 1.5
  xdotool keyup 1 keyup s keyup Control_L
  for _ in $(seq 40); do [ -s "$1/1.map" ] && break; sleep 0.25; done
  [ -s "$1/1.map" ] || fail "$2"
}
