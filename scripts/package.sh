#!/usr/bin/env bash
# Builds Lodera's Debian package: installs what building and checking a
# package needs, configures a release build in build-package/ with Debian's
# hardening flags, builds it and lets CPack make
# build-package/lodera_<version>_<arch>.deb, then runs lintian on it.
#   bash scripts/package.sh
#   sudo apt-get install ./build-package/lodera_*.deb
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build="${LODERA_PACKAGE_BUILD:-$src/build-package}"

"$src/scripts/setup-deps.sh" --package

# The package is built without the tests: they are not part of it and the
# release build stays short.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLODERA_TESTS=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" --target Lodera lodera-tool lodera_data
rm -f "$build"/lodera_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/lodera_*.deb)
echo "Paket: $deb ($(du -k "$deb" | cut -f1) kB)"
dpkg-deb -f "$deb" Depends
lintian --tag-display-limit 0 "$deb"
