#!/usr/bin/env bash
# ./dev.sh run   installs what is missing, builds the two programs, lays out the program folder
#                and starts Qiv (the tests and benchmarks are not built)
# ./dev.sh test  installs what is missing, builds everything and runs every test
# ./dev.sh sanitize  the same with AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/
#                (no benchmarks); every test and build-time tool stops at the first report
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake pkg-config
  qt6-base-dev libqscintilla2-qt6-dev libsqlite3-dev libzip-dev zlib1g-dev zipcmp zipmerge ziptool
  libpugixml-dev libfontconfig-dev qtkeychain-qt6-dev qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  unicode-data xvfb xauth fonts-wqy-microhei
  openjdk-17-jdk-headless aapt zipalign apksigner android-framework-res adb libsmali-java zip unzip
  dbus-daemon openssl curl qt6-translations-l10n)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build FOLDER TARGET [CMAKE OPTION...]: configures FOLDER once, then builds the target ("all":
# everything).
build() {
  local folder=$1 target=$2
  shift 2
  cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$folder" -j"$(nproc)" --target "$target"
}

case "${1:-}" in
  run)
    install_missing
    build build programs
    exec build/Qiv/Qiv "${@:2}"
    ;;
  test)
    install_missing
    build build all
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  sanitize)
    install_missing
    build build-asan all -DQIV_SANITIZE=ON
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: ./dev.sh run | test | sanitize" >&2
    exit 2
    ;;
esac
