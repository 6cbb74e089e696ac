#!/usr/bin/env bash
# Korvane setup and run script.
#   ./korvane.sh run    install what is missing, build, run the desktop program (or korvane-cli
#                       on the default sail into out/ when there is no display)
#   ./korvane.sh test   install what is missing, build the test build, run every test; then the same
#                       on the optimised build the programs ship as (release-tests)
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages the build, the tests and the file checks use.
PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-dejavu-core python3 python3-ezdxf poppler-utils view3dscene xvfb xauth
  clang clang-format libclang-rt-14-dev libcli11-dev libpolyclipping-dev libboost-dev dpkg-dev file
  desktop-file-utils appstream shared-mime-info man-db qpdf)
# The glTF scene: its writer's library, and the readers its tests open it with (assimp, and the
# Khronos validator, which npm installs into the build tree).
PACKAGES+=(libtinygltf-dev assimp-utils nodejs)
# korvane-cli's JSON report.
PACKAGES+=(nlohmann-json3-dev)
# The shaded 3D view of the drawing window: Qt's OpenGL widget.
PACKAGES+=(libqt6opengl6-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # A Node.js from outside Debian brings its own npm and refuses Debian's: npm only where missing.
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

case "${1:-run}" in
  run)
    install_missing
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs"
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec build/release/korvane
    else
      QT_QPA_PLATFORM=offscreen exec build/release/korvane-cli --out out
    fi
    ;;
  test)
    install_missing
    cmake --preset test >/dev/null
    cmake --build --preset test -j "$jobs"
    ctest --preset test -j "$jobs"
    # The optimiser can break what the Debug build shows working: the tests also run on the
    # release flags.
    cmake --preset release-tests >/dev/null
    cmake --build --preset release-tests -j "$jobs"
    ctest --preset release-tests -j "$jobs"
    ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
