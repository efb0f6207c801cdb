#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing 喜辰通 needs.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  liberfa-dev                                   # the IAU's standard astronomy library
  libopencc-dev                                 # Simplified → Traditional Chinese
  libsqlite3-dev nlohmann-json3-dev             # the case book: its database and its JSON Lines
  libgtest-dev libgmock-dev libbenchmark-dev    # tests and benchmarks
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6-dev  # the window
  qt6-translations-l10n                         # Qt's own dialogs (files, printing) in Chinese
  fonts-noto-cjk fonts-dejavu-core xvfb xauth   # Chinese and Latin type, and a screen for window tests
  clang libclang-rt-14-dev                      # the settings-file fuzzer
  clang-format                                  # the layout check
  lintian appstream desktop-file-utils          # checks of the Debian package
  python3-icalendar                             # an independent reader of our calendar files (tests)
  libacl1-dev                                   # ACLs set by the tests of the saves of files
  poppler-utils                                 # pdffonts, pdftotext, pdftoppm: checking the exported PDF
  emscripten                                    # the web page's WebAssembly module (scripts/web)
  chromium chromium-driver python3-selenium     # the web page's tests in a real browser
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
