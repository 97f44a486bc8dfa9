# Installs the Debian packages ORV needs to build, test and play, when any
# is missing. Sourced by play.sh and test.sh.
orv_packages=(cmake make g++ pkg-config libgtest-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libx11-dev libgl1-mesa-dev libglu1-mesa-dev zlib1g-dev
  xvfb xauth xfonts-base xdotool imagemagick x11-utils x11-apps
  desktop-file-utils appstream lintian clang-14 libclang-rt-14-dev
  tiled)  # tiled: the level exchange test saves a map with Tiled itself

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
