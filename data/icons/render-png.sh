#!/usr/bin/env bash
# Renders the program icon's PNG sizes from org.lodera.Lodera.svg into
# png/<N>.png. The PNGs are kept in the source tree, so the build needs no SVG
# renderer; run this again (it needs rsvg-convert, Debian package
# librsvg2-bin) after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p png
for n in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$n" -h "$n" -o "png/$n.png" org.lodera.Lodera.svg
done
