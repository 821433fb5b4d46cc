#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Lodera need.
# Safe to run again: it asks apt only for what is missing. With --package also
# what making the Debian package needs.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev
  libsqlcipher-dev sqlcipher sqlite3
  libssl-dev
  libxlsxwriter-dev libminizip-dev
  libgtest-dev python3-openpyxl unzip
  fonts-liberation2 fonts-dejavu-core fonts-urw-base35
  cups cups-client cups-filters printer-driver-cups-pdf poppler-utils qpdf libcups2-dev
  postgresql-15 libpq-dev
  libharfbuzz-dev zlib1g-dev
  locales
  xvfb xauth xdotool imagemagick openbox
  clang-14 libclang-rt-14-dev
)
# Making and checking the Debian package (scripts/package.sh and its test):
# dpkg-shlibdeps computes Depends, the others check the package and the
# desktop entry and metainfo it installs. Asked for with --package.
if [ "${1:-}" = "--package" ]; then
  packages+=(dpkg-dev file lintian desktop-file-utils appstream)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Kuruluyor: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run the date, number and sorting paths under these languages as
# well as under C.UTF-8, which is built in. Generated only when missing.
for loc in tr_TR en_US de_DE; do
  locale -a 2>/dev/null | grep -qix "${loc}.utf-\?8" && continue
  echo "Dil ortamı oluşturuluyor: ${loc}.UTF-8"
  "${sudo[@]}" localedef -i "$loc" -f UTF-8 "${loc}.UTF-8"
done
