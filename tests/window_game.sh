#!/usr/bin/env bash
# Plays the real game on a virtual X display of its own: checks the window's
# size and place, that it shows the frame buffer enlarged with row 0 at the
# bottom, and that the window keys resize and move it. The frame the window
# must show is drawn by orv-tool over the headless backend.
# Usage: window_game.sh BUILD_DIRECTORY. Exit 77 = skipped (no X server).
set -u
build=$(cd "${1:?usage: window_game.sh BUILD_DIRECTORY}" && pwd)
convert=/usr/bin/convert
compare=/usr/bin/compare

skip() { echo "SKIPPED: $*"; exit 77; }
fail() {
    echo "FAILED: $*"
    [ -s "$work/orv.log" ] && { echo "--- the game's output:"; grep -v '^ALSA lib' "$work/orv.log" | tail -20; }
    exit 1
}

command -v Xvfb >/dev/null || skip "Xvfb is not installed, so no X server can be started"
for tool in xdotool xwd; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./test.sh installs it)"
done
[ -x "$convert" ] && [ -x "$compare" ] || fail "ImageMagick is missing (./test.sh installs it)"
[ -x "$build/orv" ] && [ -x "$build/orv-tool" ] || fail "build orv and orv-tool first"

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
watchdog_pid=""
cleanup() {
    trap - EXIT INT TERM
    # The game runs in a process group of its own; a message box it may show
    # would hold it, so the whole group goes.
    if [ -n "$game_pid" ]; then
        kill -TERM -- "-$game_pid" 2>/dev/null
        for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL -- "-$game_pid" 2>/dev/null
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$watchdog_pid" ] && kill "$watchdog_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAILED: interrupted or timed out"; exit 1' INT TERM
# Our own time-out, well inside ctest's, so that the clean-up always runs.
(
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep 50 &
    sleeper=$!
    wait "$sleeper"
    kill -TERM $$ 2>/dev/null
) &
watchdog_pid=$!

# Xvfb picks a free display number itself and writes it to fd 3. A white
# root tells the window's edges apart from its black.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp -wr 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || skip "Xvfb could not start: $(tail -3 "$work/xvfb.log" | tr '\n' ' ')"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY

# What the first frames must show, as drawn without a window.
"$build/orv-tool" run --frames 2 --shot "1:$work/frame.bmp" >/dev/null || fail "orv-tool could not draw the first frame"

# Started from elsewhere, the game must still find its pictures, sounds and
# saves beside its executable. setsid from a background job keeps the pid:
# the game leads its own process group.
cd "$work" || fail "cannot enter $work"
setsid "$build/orv" >"$work/orv.log" 2>&1 </dev/null &
game_pid=$!

window=$(timeout 15 xdotool search --sync --name '^ORV$' 2>/dev/null | head -1)
[ -n "$window" ] || fail "no window titled ORV appeared"

shot() { xwd -root -silent | "$convert" xwd:- "png:$work/$1.png"; }
pixel() { "$convert" "$work/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1; }
# The pixels of the screen inside WxH at the top-left that differ from the frame enlarged by S.
differing() {
    "$convert" "$work/frame.bmp" -scale "$(($4 * 100))%" "$work/expected$4.png"
    "$convert" "$work/$1.png" -crop "$2x$3+0+0" +repage "$work/$1-inside.png"
    "$compare" -metric AE "$work/$1-inside.png" "$work/expected$4.png" null: 2>&1
}
geometry() { xdotool getwindowgeometry "$(xdotool search --name '^ORV$' | head -1)" 2>/dev/null | tr '\n' ' '; }
# Waits until the window is WxH at X,Y and shows the frame at scale S.
expect_window() {
    local w=$1 h=$2 x=$3 y=$4 s=$5 name=$6 diff=""
    for _ in $(seq 40); do
        if geometry | grep -q "Position: $x,$y .*Geometry: ${w}x$h"; then
            [ "$x,$y" = "0,0" ] || return 0
            shot "$name"
            diff=$(differing "$name" "$w" "$h" "$s")
            [ "$diff" = "0" ] && return 0
        fi
        sleep 0.25
    done
    fail "$name: wanted a ${w}x$h window at $x,$y showing the frame at scale $s; window: $(geometry); differing pixels: ${diff:-none compared}"
}
# Holds a key long enough for a frame or two to see it.
press() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
}

# Start: 960 x 720 at the top-left, the frame enlarged three times.
expect_window 960 720 0 0 3 start
[ "$(pixel start 960 0)" = "#FFFFFF" ] && [ "$(pixel start 0 720)" = "#FFFFFF" ] ||
    fail "the window reaches beyond 960 x 720"
# The title screen: frame-buffer pixel (fx, fy) is the 3 x 3 block from
# screen (3fx, 717 - 3fy) rightward and downward. Grey background at the
# corners, the W of "Welcome to VARNOTHR017" in white, the highlighted first
# item in yellow.
for spot in "0 0 #808080" "319 239 #808080" "319 0 #808080" "40 144 #FFFFFF" "71 130 #FFFF00"; do
    set -- $spot
    for dx in 0 1 2; do
        for dy in 0 1 2; do
            got=$(pixel start $((3 * $1 + dx)) $((717 - 3 * $2 + dy)))
            [ "$got" = "$3" ] || fail "frame pixel ($1, $2) should cover screen ($((3 * $1 + dx)), $((717 - 3 * $2 + dy))) with $3, found $got"
        done
    done
done

# The keys go to the window under the pointer.
xdotool mousemove 10 10
press F2
expect_window 640 480 0 0 2 scale2
[ "$(pixel scale2 640 0)" = "#FFFFFF" ] && [ "$(pixel scale2 0 480)" = "#FFFFFF" ] ||
    fail "after F2 the window reaches beyond 640 x 480"
press F3
expect_window 960 720 0 0 3 scale3

# M puts the window's top-left corner at the pointer; F3 rebuilds it at the top-left.
xdotool mousemove 100 80
press m
expect_window 960 720 100 80 3 moved
xdotool mousemove 120 100
press F3
expect_window 960 720 0 0 3 back

# Return on the title menu's first item starts a game: the grey title gives
# way to the map.
grey_share() { "$convert" "$work/$1.png" -crop 960x720+0+0 +repage -fill white -opaque '#808080' -fill black +opaque white -format '%[fx:mean]' info:; }
awk "BEGIN { exit !($(grey_share back) > 0.5) }" || fail "the title screen is not mostly grey"
press Return
started=""
for _ in $(seq 60); do
    sleep 0.25
    shot started
    awk "BEGIN { exit !($(grey_share started) < 0.2) }" && { started=yes; break; }
done
[ -n "$started" ] || fail "Return on the title menu did not start a game (grey share $(grey_share started))"

# The platform's quit (SIGTERM) ends the game cleanly.
kill -TERM "$game_pid"
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on SIGTERM"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" = 0 ] || fail "the game ended with status $status"
echo "window test passed on display $DISPLAY"
