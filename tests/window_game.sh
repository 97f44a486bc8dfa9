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

source "$(dirname "$0")/xvfb_support.sh"
need_tools xdotool xwd
[ -x "$convert" ] && [ -x "$compare" ] || fail "ImageMagick is missing (./test.sh installs it)"
start_watchdog 50
start_xvfb -wr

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

# The window's close request (what a desktop's close button sends) opens the
# title menu over the running game and does not end it. No tool at hand sends
# it, so a few lines speak the X protocol: WM_DELETE_WINDOW to the window.
close_request() {
    cat >"$work/close_request.py" <<'PYTHON'
import os, socket, struct, sys
window = int(sys.argv[1], 0)
display = os.environ["DISPLAY"].split(":")[1].split(".")[0]
x = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
x.connect("/tmp/.X11-unix/X" + display)
def read(n):
    data = b""
    while len(data) < n:
        chunk = x.recv(n - len(data))
        if not chunk:
            sys.exit("the X server hung up")
        data += chunk
    return data
x.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
head = read(8)
if head[0] != 1:
    sys.exit("the X server refused the connection")
read(struct.unpack("<H", head[6:8])[0] * 4)
def atom(name):
    name = name.encode()
    padded = name + b"\0" * (-len(name) % 4)
    x.sendall(struct.pack("<BBHHxx", 16, 0, 2 + len(padded) // 4, len(name)) + padded)
    reply = read(32)
    if reply[0] != 1:
        sys.exit("InternAtom failed")
    return struct.unpack("<I", reply[8:12])[0]
protocols, delete = atom("WM_PROTOCOLS"), atom("WM_DELETE_WINDOW")
event = struct.pack("<BBHII5I", 33, 32, 0, window, protocols, delete, 0, 0, 0, 0)
x.sendall(struct.pack("<BBHII", 25, 0, 11, window, 0) + event)
x.sendall(struct.pack("<BxH", 43, 1))  # GetInputFocus: its reply means the event is out
reply = read(32)
if reply[0] != 1:
    sys.exit("the X server reported an error")
PYTHON
    python3 "$work/close_request.py" "$1"
}
if command -v python3 >/dev/null; then
    close_request "$(xdotool search --name '^ORV$' | head -1)" || fail "could not send the close request"
    menu=""
    for _ in $(seq 20); do
        sleep 0.25
        shot closed
        # The highlighted first item, frame pixel (71, 130), over the game.
        [ "$(pixel closed 214 328)" = "#FFFF00" ] && { menu=yes; break; }
    done
    [ -n "$menu" ] || fail "the close request did not open the title menu"
    kill -0 "$game_pid" 2>/dev/null || fail "the close request ended the game"
    xdotool search --name '^ORV$' >/dev/null || fail "the close request took the window away"
else
    echo "note: python3 is missing; the close request is not checked"
fi

# The platform's quit (SIGTERM) ends the game cleanly.
kill -TERM "$game_pid"
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on SIGTERM"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" = 0 ] || fail "the game ended with status $status"
echo "window test passed on display $DISPLAY"
