#!/usr/bin/env bash
# The window against the screen, on a virtual 1280 x 1024 X display: a
# starting scale or a window key larger than the screen gives the largest
# scale that fits (4 here); F11 goes fullscreen, the frame at the largest
# whole scale centred on black, and back to the window it left; F1 to F5
# leave fullscreen for a window of their size; --fullscreen starts there.
# Usage: window_screen.sh BUILD_DIRECTORY. Exit 77 = skipped (no X server).
set -u
build=$(cd "${1:?usage: window_screen.sh BUILD_DIRECTORY}" && pwd)
convert=/usr/bin/convert
compare=/usr/bin/compare

source "$(dirname "$0")/xvfb_support.sh"
need_tools xdotool xwd
[ -x "$convert" ] && [ -x "$compare" ] || fail "ImageMagick is missing (./test.sh installs it)"
start_watchdog 60
start_xvfb -wr

"$build/orv-tool" run --frames 2 --shot "1:$work/frame.bmp" >/dev/null || fail "orv-tool could not draw the first frame"

start_game() {
    setsid "$build/orv" "$@" >"$work/orv.log" 2>&1 </dev/null &
    game_pid=$!
    [ -n "$(timeout 15 xdotool search --sync --name '^ORV$' 2>/dev/null | head -1)" ] || fail "no window titled ORV appeared"
}
shot() { xwd -root -silent | "$convert" xwd:- "png:$work/$1.png"; }
geometry() { xdotool getwindowgeometry "$(xdotool search --name '^ORV$' | head -1)" 2>/dev/null | tr '\n' ' '; }
# The pixels inside the WxH block at X,Y of shot NAME that differ from the frame enlarged S times.
differing() {
    "$convert" "$work/frame.bmp" -scale "$(($6 * 100))%" "$work/expected$6.png"
    "$convert" "$work/$1.png" -crop "$2x$3+$4+$5" +repage "$work/$1-inside.png"
    "$compare" -metric AE "$work/$1-inside.png" "$work/expected$6.png" null: 2>&1
}
# The distinct colours of the WxH block at X,Y of shot NAME.
colours() { "$convert" "$work/$1.png" -crop "$2x$3+$4+$5" +repage -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' '; }
# Waits until the window is WxH at the top-left, showing the frame at scale S
# with its bottom-left corner at (FX, FY) inside the window's top-left.
expect_screen() {
    local w=$1 h=$2 s=$3 fx=$4 fy=$5 name=$6 diff=""
    for _ in $(seq 40); do
        if geometry | grep -q "Position: 0,0 .*Geometry: ${w}x$h"; then
            shot "$name"
            diff=$(differing "$name" $((320 * s)) $((240 * s)) "$fx" "$fy" "$s")
            [ "$diff" = "0" ] && return 0
        fi
        sleep 0.25
    done
    fail "$name: wanted a ${w}x$h window showing the frame at scale $s from ($fx, $fy); window: $(geometry); differing pixels: ${diff:-none compared}"
}
press() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
}

# 5 x 320 x 240 is larger than the screen: the start takes scale 4.
start_game --scale 5
expect_screen 1280 960 4 0 0 start5
[ "$(colours start5 1280 64 0 960)" = "#FFFFFF " ] || fail "the window reaches below 1280 x 960"
xdotool mousemove 10 10
press F2
expect_screen 640 480 2 0 0 f2
press F5
expect_screen 1280 960 4 0 0 f5

# F11: the whole screen, the frame four times over, 32 rows of black above and below.
press F11
expect_screen 1280 1024 4 0 32 fullscreen
[ "$(colours fullscreen 1280 32 0 0)" = "#000000 " ] && [ "$(colours fullscreen 1280 32 0 992)" = "#000000 " ] ||
    fail "the fullscreen frame is not on black: above $(colours fullscreen 1280 32 0 0), below $(colours fullscreen 1280 32 0 992)"
# M does not move a fullscreen window.
xdotool mousemove 100 80
press m
sleep 0.3
expect_screen 1280 1024 4 0 32 fullscreen-m
# F11 again: back to the window it left.
press F11
expect_screen 1280 960 4 0 0 back
# F1 from fullscreen gives the smallest window.
press F11
expect_screen 1280 1024 4 0 32 fullscreen-again
xdotool mousemove 10 10
press F1
expect_screen 320 240 1 0 0 f1
stop_game

# --fullscreen starts there; --scale 2 is the window F11 then leads back to.
start_game --fullscreen --scale 2
expect_screen 1280 1024 4 0 32 started-fullscreen
xdotool mousemove 10 10
press F11
expect_screen 640 480 2 0 0 left-fullscreen
stop_game
echo "screen test passed on display $DISPLAY"
