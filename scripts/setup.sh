#!/usr/bin/env bash
# Installs what the project needs (Debian packages) when it is missing, then configures and
# builds the project in Release into build/. Quick when nothing changed.
#   setup.sh             builds everything: the program, the probe, the test suites, the benchmarks
#   setup.sh TARGET...   builds only those targets (the viewer alone, as installed, with the probe: viewer)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev libfontconfig-dev
          libbenchmark-dev xvfb xauth xdotool x11-apps imagemagick fonts-dejavu-core python3
          clang libclang-rt-14-dev xdg-utils dpkg-dev librsvg2-bin qt6-translations-l10n qt6-wayland
          file weston x11-utils desktop-file-utils shared-mime-info libfile-mimeinfo-perl appstream lintian
          util-linux openbox)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

build="${VISORGPX_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
