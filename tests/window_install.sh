#!/usr/bin/env bash
# Installs the game into a scratch prefix and plays it from there, as a
# player of an installed copy would: orv-tool finds the pictures and sounds in
# share/orv, the saves land in $XDG_DATA_HOME/orv/map (or ~/.local/share/orv/map),
# --save-dir chooses another place, a copy with its data beside it keeps its
# saves beside it; the installed orv shows the title menu on a virtual X
# display, says nothing on the terminal, and saves there too. Then the Debian
# package is built and unpacked into a scratch root, and both programs run from it.
# Usage: window_install.sh BUILD_DIRECTORY. Exit 77 = skipped (no X server).
set -u
build=$(cd "${1:?usage: window_install.sh BUILD_DIRECTORY}" && pwd)
convert=/usr/bin/convert
slot_size=30279451

source "$(dirname "$0")/xvfb_support.sh"
need_tools xdotool xwd xprop desktop-file-validate appstreamcli lintian cpack dpkg-deb objdump
[ -x "$convert" ] || fail "ImageMagick is missing (./test.sh installs it)"
start_watchdog 100

# A slot file of the right length at $1.
expect_slot() {
    [ -f "$1" ] || fail "$2: no save at $1"
    [ "$(stat -c %s "$1")" = "$slot_size" ] || fail "$2: $1 is $(stat -c %s "$1") bytes, not $slot_size"
}

# --- The files, where a desktop looks for them.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
for file in games/orv games/orv-tool share/orv/bmp_scr/intro1.bmp share/orv/sound/level.wav \
    share/applications/org.orv.orv.desktop share/metainfo/org.orv.orv.metainfo.xml \
    share/man/man6/orv.6.gz share/man/man6/orv-tool.6.gz share/doc/orv/README.md \
    share/doc/orv/copyright share/doc/orv/changelog.gz; do
    [ -e "$prefix/$file" ] || fail "the install has no $file"
done
[ -e "$prefix/share/orv/map" ] && fail "the build directory's map folder was installed"
desktop-file-validate "$prefix/share/applications/org.orv.orv.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/org.orv.orv.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "the AppStream file is not valid"; }
grep -qx "Exec=$prefix/games/orv" "$prefix/share/applications/org.orv.orv.desktop" ||
    fail "the desktop entry does not run the installed game"
grep -q 'example' "$prefix/share/metainfo/org.orv.orv.metainfo.xml" "$prefix/share/applications/org.orv.orv.desktop" &&
    fail "a placeholder address is left in the desktop files"
gzip -t "$prefix/share/man/man6/orv.6.gz" "$prefix/share/man/man6/orv-tool.6.gz" || fail "a manual page is not gzipped"

# --- orv-tool from the prefix: its data from share/orv, its saves in the player's home.
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"
cd "$work" || fail "cannot enter $work"
"$build/orv-tool" run --frames 2 --shot "1:$work/frame.bmp" >/dev/null || fail "the build's orv-tool could not draw the first frame"
"$prefix/games/orv-tool" run --frames 100 --shot "1:$work/installed.bmp" >/dev/null || fail "the installed orv-tool run --frames 100 failed"
cmp -s "$work/frame.bmp" "$work/installed.bmp" || fail "the installed orv-tool draws another title screen than the build's"
# The world commands draw with the installed pictures too.
"$build/orv-tool" new-game --seed 136 --clock 1766380000 --out "$work/w.map" >/dev/null || fail "new-game failed"
"$build/orv-tool" render "$work/w.map" --level 1 --view 22,25 --out "$work/render.bmp" >/dev/null || fail "the build's render failed"
"$prefix/games/orv-tool" render "$work/w.map" --level 1 --view 22,25 --out "$work/installed-render.bmp" >/dev/null ||
    fail "the installed orv-tool render failed"
cmp -s "$work/render.bmp" "$work/installed-render.bmp" || fail "the installed orv-tool render draws another screen than the build's"
# Icons, once the asset generator draws them, land in the theme.
for icon in "$build"/icons/*/orv.png; do
    [ -e "$icon" ] || continue
    size=$(basename "$(dirname "$icon")")
    cmp -s "$icon" "$prefix/share/icons/hicolor/$size/apps/orv.png" || fail "the $size icon is not installed"
done
rm -f "$work/w.map"
# Return starts a game; Control, S and 1 held save it in slot 1.
printf '1 down Return\n4 up Return\n10 down Control S 1\n12 up Control S 1\n' >"$work/save.txt"
"$prefix/games/orv-tool" run --frames 20 --input "$work/save.txt" >/dev/null || fail "the saving run failed"
expect_slot "$XDG_DATA_HOME/orv/map/1.map" "with XDG_DATA_HOME set"
[ -e "$HOME/.local" ] && fail "saved under ~/.local although XDG_DATA_HOME is set"
[ "$(stat -c %a "$XDG_DATA_HOME/orv/map")" = 700 ] || fail "the save directory made for the player is not private to them"
env -u XDG_DATA_HOME "$prefix/games/orv-tool" run --frames 20 --input "$work/save.txt" >/dev/null || fail "the run without XDG_DATA_HOME failed"
expect_slot "$HOME/.local/share/orv/map/1.map" "without XDG_DATA_HOME"
"$prefix/games/orv-tool" run --frames 20 --input "$work/save.txt" --save-dir "$work/chosen" >/dev/null || fail "the --save-dir run failed"
expect_slot "$work/chosen/1.map" "with --save-dir"
# A portable copy: the programs with their data beside them save beside them.
mkdir -p "$work/portable/map"
cp "$prefix/games/orv-tool" "$work/portable/"
cp -r "$prefix/share/orv/." "$work/portable/"
rm -rf "$XDG_DATA_HOME"
"$work/portable/orv-tool" run --frames 20 --input "$work/save.txt" >/dev/null || fail "the portable copy's run failed"
expect_slot "$work/portable/map/1.map" "a portable copy"
[ -e "$XDG_DATA_HOME" ] && fail "a portable copy saved in the player's data directory"

"$prefix/games/orv" --help >"$work/help.txt" || fail "orv --help failed"
grep -q 'orv/map' "$work/help.txt" || fail "orv --help does not say where the saves go"
"$prefix/games/orv" --version | grep -q '^orv [0-9]' || fail "orv --version does not print a version"
"$prefix/games/orv" --scale 9 >/dev/null 2>&1 && fail "orv --scale 9 was accepted"

# --- The installed game in a window.
start_xvfb
unset SDL_AUDIODRIVER

shot() { xwd -root -silent | "$convert" xwd:- "png:$work/$1.png"; }
"$convert" "$work/frame.bmp" -scale 300% "$work/expected.png"
# Starts the game at $1 and waits for its title menu, the frame enlarged
# three times at the top-left.
start_and_expect_title() {
    setsid "$1" >"$work/orv.log" 2>&1 </dev/null &
    game_pid=$!
    local window
    window=$(timeout 15 xdotool search --sync --name '^ORV$' 2>/dev/null | head -1)
    [ -n "$window" ] || fail "$1: no window titled ORV appeared"
    # The desktop finds the window's entry by its class.
    xprop -id "$window" WM_CLASS | grep -q '"org.orv.orv"' || fail "$1: the window's class is $(xprop -id "$window" WM_CLASS)"
    xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (48 x 48)' || fail "$1: the window has not the game's icon"
    local differing=""
    for _ in $(seq 40); do
        shot title
        "$convert" "$work/title.png" -crop 960x720+0+0 +repage "$work/title-inside.png"
        differing=$(compare -metric AE "$work/title-inside.png" "$work/expected.png" null: 2>&1)
        [ "$differing" = 0 ] && return 0
        sleep 0.25
    done
    fail "$1 does not show the title menu ($differing pixels differ)"
}
# Ends the game as the platform's quit does; it must end cleanly and silently.
end_game() {
    kill -TERM "$game_pid"
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on SIGTERM"
    wait "$game_pid"
    local status=$?
    game_pid=""
    [ "$status" = 0 ] || fail "the game ended with status $status"
    # No sound device here: the game must be silent on the terminal too.
    [ -s "$work/orv.log" ] && fail "the game wrote to the terminal without --verbose"
    return 0
}

start_and_expect_title "$prefix/games/orv"

# Keys are read as they are held: Return starts a game, and the save chord
# is held through the pause that S starts.
xdotool mousemove 10 10
xdotool keydown Return; sleep 0.3; xdotool keyup Return
sleep 1
xdotool keydown Control_L keydown s keydown 2; sleep 1.5; xdotool keyup 2 keyup s keyup Control_L
for _ in $(seq 40); do
    [ "$(stat -c %s "$XDG_DATA_HOME/orv/map/2.map" 2>/dev/null)" = "$slot_size" ] && break
    sleep 0.25
done
expect_slot "$XDG_DATA_HOME/orv/map/2.map" "the installed game's save chord"

end_game

# --- The Debian package, unpacked into a scratch root and run from there.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/package/orv_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no .deb"
depends=$(dpkg-deb -f "$deb" Depends)
# Every library the programs link comes from a package the .deb depends on.
for program in orv orv-tool; do
    for library in $(objdump -p "$build/$program" | awk '$1 == "NEEDED" { print $2 }'); do
        path=$(ldd "$build/$program" | awk -v l="$library" '$1 == l { print $3 }')
        owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -1 | cut -d: -f1)
        [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1)
        [ -n "$owner" ] || fail "no Debian package owns $library ($path)"
        echo "$depends" | tr ',|' '\n\n' | sed 's/ *(.*//; s/^ *//; s/ *$//' | grep -qx "$owner" ||
            fail "$program links $library from $owner, which the package does not depend on ($depends)"
    done
done
for wanted in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libgl1-mesa-dri; do
    echo "$depends" | grep -q "$wanted" || fail "the package does not depend on $wanted"
done
root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "the package could not be unpacked"
# Debian's own checks: no error, no warning, and no note left unexplained.
lintian --info --pedantic "$deb" >"$work/lintian.log" 2>&1
grep -q '^[EWIP]:' "$work/lintian.log" && { cat "$work/lintian.log"; fail "lintian finds fault with the package"; }
for file in usr/games/orv usr/games/orv-tool usr/share/orv/bmp_scr/intro1.bmp usr/share/applications/org.orv.orv.desktop; do
    [ -e "$root/$file" ] || fail "the package has no /$file"
done
"$root/usr/games/orv-tool" run --frames 100 --shot "1:$work/packaged.bmp" >/dev/null || fail "the packaged orv-tool run --frames 100 failed"
cmp -s "$work/frame.bmp" "$work/packaged.bmp" || fail "the packaged orv-tool draws another title screen"
"$root/usr/games/orv-tool" run --frames 20 --input "$work/save.txt" >/dev/null || fail "the packaged orv-tool's saving run failed"
expect_slot "$XDG_DATA_HOME/orv/map/1.map" "the packaged orv-tool"
start_and_expect_title "$root/usr/games/orv"
end_game
echo "install test passed on display $DISPLAY"
