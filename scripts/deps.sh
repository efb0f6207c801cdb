#!/usr/bin/env bash
# Installs the Debian packages 喜辰通 needs, by group:
#   build   building and running the program (the window and the xichen tool)
#   test    the tests, benchmarks, fuzzers and the layout check
#   web     the web page (emscripten, npm for OpenCC's source, a browser for its tests) and the Debian package's checks
# With no group named, all three. scripts/run installs the first only, scripts/test all of them.
set -euo pipefail

build=(
  build-essential cmake ninja-build pkg-config ccache
  liberfa-dev                                   # the IAU's standard astronomy library
  libopencc-dev                                 # Simplified → Traditional Chinese
  libsqlite3-dev nlohmann-json3-dev             # the case book: its database and its JSON Lines
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6-dev  # the window
  qt6-translations-l10n                         # Qt's own dialogs (files, printing) in Chinese
  fonts-noto-cjk fonts-dejavu-core              # Chinese and Latin type
)
test=(
  libgtest-dev libgmock-dev libbenchmark-dev    # tests and benchmarks
  xvfb xauth                                    # a screen for window tests
  clang libclang-rt-14-dev                      # the settings-file fuzzer
  clang-format                                  # the layout check
  python3-icalendar                             # an independent reader of our calendar files (tests)
  libacl1-dev                                   # ACLs set by the tests of the saves of files
  poppler-utils                                 # pdffonts, pdftotext, pdftoppm: checking the exported PDF
)
web=(
  emscripten                                    # the web page's WebAssembly module (scripts/web)
  chromium chromium-driver python3-selenium     # the web page's tests in a real browser
  lintian appstream desktop-file-utils          # checks of the Debian package
)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(build test web)
packages=()
for group in "${groups[@]}"; do
  case $group in
    build) packages+=("${build[@]}") ;;
    test) packages+=("${test[@]}") ;;
    web)
      packages+=("${web[@]}")
      # npm fetches OpenCC's source for the page; a Node.js from elsewhere may bring its own npm.
      command -v npm >/dev/null || packages+=(npm)
      ;;
    *) echo "deps.sh: no group “$group” (build, test or web)" >&2; exit 2 ;;
  esac
done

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
