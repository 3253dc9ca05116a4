#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
pkgs=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev python3-jsonschema
      nlohmann-json3-dev libsndfile1-dev libsamplerate0-dev libsdl2-dev libsdl2-image-dev libexpat1-dev libimgui-dev
      graphviz xvfb xauth   # dot draws the chapter maps; Xvfb for the window tests, xvfb-run to run the player by hand
      libwebkit2gtk-4.1-dev libsoup-3.0-dev libxtst-dev  # the desktop's web view, and its window test
      desktop-file-utils appstream  # validating the desktop entry and the metainfo
      dpkg-dev file  # `make package`: the .deb's library dependencies
      emscripten chromium)  # make web builds the book for the browser; the browser test reads it in Chromium
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node.js and npm run the browser test (playwright-core, from tests/browser's
# lockfile); any Node.js 18 or later will do, so Debian's comes only when there is none.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${missing[*]} (run as root, or install them with apt-get)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
