#!/usr/bin/env bash
# Lodera's Debian package, looked at from outside as apt and the desktop see
# it: the files it places, its control fields, the desktop entry and metainfo
# through their validators, the manual pages through man, and lintian.
#
#   package_test.sh --build BUILD_DIR   make the package from an already built
#                                       tree with CPack, then check it
#   package_test.sh --deb FILE.deb      check a package made by package.sh
#
# CTest uses --build on its own tree: a second, release build of the whole
# program would double the time of a CI run.
set -euo pipefail

fail=0
problem() { echo "FEHLER: $*" >&2; fail=1; }

for t in dpkg-deb lintian desktop-file-validate appstreamcli man; do
  if ! command -v "$t" >/dev/null; then
    echo "$t yok: bash scripts/setup-deps.sh --package kurar" >&2
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case "${1:-}" in
  --build)
    build=$(cd "$2" && pwd)
    (cd "$work" && cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1) \
      || { cat "$work/cpack.log" >&2; exit 1; }
    deb=$(ls "$work"/out/lodera_*.deb)
    ;;
  --deb)
    deb=$2
    ;;
  *)
    echo "kullanım: $0 --build BUILD_DIR | --deb FILE.deb" >&2
    exit 2
    ;;
esac
echo "Paket: $(basename "$deb"), $(du -k "$deb" | cut -f1) kB"

id=org.lodera.Lodera

# The files, each with the owner and mode apt gives it.
dpkg-deb -c "$deb" | awk '{print $1, $2, $6}' | sed 's|^\(.*\) \./|\1 /|' >"$work/contents"
expect_file() { # MODE PATH
  grep -qxF -- "$1 root/root $2" "$work/contents" || problem "pakette yok ya da kipi yanlış: $1 $2"
}
expect_file -rwxr-xr-x /usr/bin/Lodera
expect_file -rwxr-xr-x /usr/bin/lodera-tool
expect_file -rw-r--r-- /usr/share/applications/$id.desktop
expect_file -rw-r--r-- /usr/share/metainfo/$id.metainfo.xml
expect_file -rw-r--r-- /usr/share/icons/hicolor/scalable/apps/$id.svg
for n in 16 22 24 32 48 64 128 256; do
  expect_file -rw-r--r-- "/usr/share/icons/hicolor/${n}x${n}/apps/$id.png"
done
expect_file -rw-r--r-- /usr/share/man/man1/Lodera.1.gz
expect_file -rw-r--r-- /usr/share/man/man1/lodera-tool.1.gz
expect_file -rw-r--r-- /usr/share/doc/lodera/copyright
expect_file -rw-r--r-- /usr/share/doc/lodera/changelog.gz
# Nothing outside /usr: the package never places anything in a home folder
# or in /etc, so removing it leaves the user's settings and register alone.
if grep -v ' /usr/' "$work/contents" | grep -v ' /$' | grep -q .; then
  problem "/usr dışında dosya: $(grep -v ' /usr/' "$work/contents" | grep -v ' /$' | tr '\n' ' ')"
fi

# Control fields: Depends computed from the executables' libraries.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6printsupport6 libsqlcipher0 libcups2 libc6; do
  grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || problem "Depends içinde $lib yok"
done
for field in Package Version Architecture Maintainer Section Priority Homepage Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || problem "denetim alanı boş: $field"
done
[ "$(dpkg-deb -f "$deb" Package)" = lodera ] || problem "paket adı lodera değil"
dpkg-deb -f "$deb" Description | grep -q 'sevk formlarını' || problem "Türkçe açıklama yok"
# Only the control and md5sums files: no maintainer scripts.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort >"$work/control-files"
extra=$(grep -vxE 'control|md5sums' "$work/control-files" || true)
[ -z "$extra" ] || problem "beklenmeyen denetim dosyaları: $extra"

# The installed files through the desktop's own validators.
root="$work/root"
dpkg-deb -x "$deb" "$root"
out=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1) || true
[ -z "$out" ] || problem "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" 2>&1) \
  || problem "appstreamcli validate: $out"
grep -E '^[EWI]: ' <<<"$out" && problem "appstreamcli validate bir şey buldu"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || problem "masaüstü girdisinin simgesi $id değil"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/usr/share/metainfo/$id.metainfo.xml" \
  || problem "metainfo masaüstü girdisini göstermiyor"
for n in 16 22 24 32 48 64 128 256; do
  size=$(file -b "$root/usr/share/icons/hicolor/${n}x${n}/apps/$id.png" | grep -o '[0-9]* x [0-9]*' || true)
  [ "$size" = "$n x $n" ] || problem "${n}x${n} simgesi $size boyutunda"
done

# The manual pages read without a warning from man.
for page in Lodera lodera-tool; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null) || true
  [ -z "$out" ] || problem "man $page: $out"
done

# The packaged (stripped) tool runs and answers --help.
if ! env -u DISPLAY QT_QPA_PLATFORM=offscreen "$root/usr/bin/lodera-tool" --help >"$work/help" 2>"$work/help.err"; then
  problem "paketteki lodera-tool --help başarısız: $(cat "$work/help.err")"
fi
grep -q 'kullanım: lodera-tool' "$work/help" || problem "paketteki lodera-tool --help kullanımı yazmadı"

# lintian: no error. Warnings are printed for the reader.
lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
grep -q '^E: ' "$work/lintian" && problem "lintian hata buldu"

[ "$fail" -eq 0 ] && echo "Paket denetimi tamam."
exit "$fail"
