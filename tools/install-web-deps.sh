# Installs what the web page needs to be built and tested, when any is
# missing: Debian's emscripten and chromium, node and npm, and the page
# tests' npm packages (puppeteer-core, pinned in web/package-lock.json; it
# drives Debian's chromium, nothing downloads a browser). Sourced by web.sh
# and test.sh after tools/install-deps.sh. Sets orv_chromium to the browser,
# or to nothing when chromium cannot be installed on this machine.
orv_web_missing=()
dpkg-query -W -f='${Status}' emscripten 2>/dev/null | grep -q 'install ok installed' || orv_web_missing+=(emscripten)
command -v chromium >/dev/null || orv_web_missing+=(chromium)
# Node may come from elsewhere than Debian; Debian's npm would then clash.
command -v node >/dev/null || orv_web_missing+=(nodejs)
command -v npm >/dev/null || orv_web_missing+=(npm)
if [ ${#orv_web_missing[@]} -gt 0 ]; then
  echo "Installing: ${orv_web_missing[*]}"
  orv_sudo=""
  [ "$(id -u)" -ne 0 ] && orv_sudo="sudo"
  $orv_sudo apt-get update -qq
  # Chromium alone may be missing for a machine's architecture; the page is
  # still built then, only not tested.
  for p in "${orv_web_missing[@]}"; do
    DEBIAN_FRONTEND=noninteractive $orv_sudo apt-get install -y -qq --no-install-recommends "$p" ||
      [ "$p" = chromium ] || { echo "Cannot install $p" >&2; exit 1; }
  done
fi
orv_chromium=$(command -v chromium || true)

if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
