# Installs the Debian packages ORV needs, when any is missing. Sourced with
# `play` by play.sh: what a player needs to build and run the game; with
# `all` by test.sh and web.sh: also the tests, benchmarks, fuzzers, window
# tests and packaging checks. Sets orv_jobs to the machine's cores.
orv_packages=(cmake make g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libx11-dev libgl1-mesa-dev libglu1-mesa-dev zlib1g-dev)
if [ "${1:-}" != play ]; then
  orv_packages+=(libgtest-dev libbenchmark-dev
    xvfb xauth xfonts-base xdotool imagemagick x11-utils x11-apps
    desktop-file-utils appstream lintian clang-14 libclang-rt-14-dev
    tiled)  # tiled: the level exchange test saves a map with Tiled itself
fi

orv_missing=()
for p in "${orv_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || orv_missing+=("$p")
done
if [ ${#orv_missing[@]} -gt 0 ]; then
  echo "Installing: ${orv_missing[*]}"
  orv_sudo=""
  [ "$(id -u)" -ne 0 ] && orv_sudo="sudo"
  $orv_sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $orv_sudo apt-get install -y -qq --no-install-recommends "${orv_missing[@]}"
fi
orv_jobs=$(nproc 2>/dev/null || echo 2)

# One build folder per purpose, so that none rebuilds another's files:
# build/ for the tests (test.sh, the pictures web.sh packs, tools/monkey.sh),
# build-asan/ for the sanitizer's tests, build-play/ for play.sh (Release,
# without the tests), build-web/ for the page, build-fuzz*/ for the fuzzers.
orv_configure_tests() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON >/dev/null
}
