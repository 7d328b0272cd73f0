#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack from this build, its
# files in their places and its shared-library dependencies declared (and
# satisfiable, as apt-get would install it), unpacked into a scratch root
# (never into the system), and the unpacked program converting from another
# folder exactly as the build's program does. Lintian, Debian's own check of
# a package, finds no error in it.
source "$(dirname "$0")/e2e_lib.bash" "$1"
fixtures=$2
build=$(dirname "$prog")
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skip: no $tool"; exit 77; }
done

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; echo "FAIL cpack"; exit 1; }
debs=("$work"/pkg/dudivizi_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL no single package: ${debs[*]}"; exit 1; }
deb=${debs[0]}

version=$("$prog" --version | sed -n 1p)  # sed reads to the end: no SIGPIPE under pipefail
expect "package version is the program's" [ "dudivizi $(dpkg-deb -f "$deb" Version)" = "$version" ]
depends=$(dpkg-deb -f "$deb" Depends)
# Found by dpkg-shlibdeps in the program, its modules and the CUPS filter: the
# C library, the window's and the pictures' libraries, liblouis (which brings
# its tables) and the print server's library.
for lib in libc6 libsdl2-2.0-0 libpng16-16 libjpeg62-turbo librsvg2-2 libpoppler-glib8 liblouis20 libcups2; do
  expect "Depends names $lib ($depends)" grep -q "\b$lib\b" <<<"$depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/bin/dudivizi ./usr/bin/dudivizi-proof ./usr/lib/dudivizi/dudivizi-window.so \
  ./usr/lib/dudivizi/dudivizi-pictures.so ./usr/lib/dudivizi/dudivizi-vector.so ./usr/lib/dudivizi/dudivizi-braille.so \
  ./usr/share/dudivizi/raradezi.zaz ./usr/share/man/man1/dudivizi.1.gz ./usr/lib/cups/filter/dudivizi-filter \
  ./usr/share/cups/model/dudivizi.ppd ./usr/share/cups/mime/dudivizi.types ./usr/share/cups/mime/dudivizi.convs \
  ./usr/lib/dudivizi/dudivizi-print.so ./usr/share/man/man1/dudivizi-proof.1.gz \
  ./usr/share/doc/dudivizi/copyright ./usr/share/doc/dudivizi/changelog.gz ./usr/share/doc/dudivizi/README.md.gz; do
  expect "package holds $file" grep -qx -- "$file" <<<"$contents"
done
maintainer=$(dpkg-deb -f "$deb" Maintainer)
expect "the Maintainer field has an e-mail address ($maintainer)" grep -qE '^[^<>]+ <[^@<> ]+@[^@<> ]+>$' <<<"$maintainer"
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 ||
    { grep -v 'root privileges' "$scratch/lintian.log"; echo "FAIL lintian finds errors"; fail=1; }
else
  echo "FAIL no lintian (scripts/setup installs it)"
  fail=1
fi
# What apt-get install ./dudivizi_*.deb would do here, without doing it.
if command -v apt-get >/dev/null; then
  expect "apt-get can install it" apt-get install -s -q "$deb" >"$scratch/apt.log" 2>&1
fi

# Its files unpacked into a root of their own, as dpkg places them (its
# maintainer scripts only run ldconfig, which a scratch root does not need).
root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$work/control"
expect "maintainer scripts do no more than ldconfig" \
  bash -c '! cat "$1"/post* 2>/dev/null | grep -vE "^\s*(#|$|set -e|if |fi|ldconfig$)"' _ "$work/control"
installed=$root/usr/bin/dudivizi

# From any folder, with the letter table and the modules where the package put them.
mkdir elsewhere mine
cd elsewhere
cp "$here/../../samples/house.bmp" pic.bmp
cp "$fixtures/png_rgb.png" chart.png
cp pic.bmp chart.png ../mine/
check "--version" 0 "${version}${N}letter table: $root/usr/share/dudivizi/raradezi.zaz$N" "$installed" --version
check_wrote "installed program converts a BMP" pic.gra 95 140 "$installed" pic.bmp -s2 -i
check_wrote "installed program converts a PNG" chart.gra 76 112 "$installed" chart.png -i
(cd ../mine && "$prog" pic.bmp -s2 -i >/dev/null && "$prog" chart.png -i >/dev/null)
expect "the same BMP conversion as the build's" cmp -s pic.gra ../mine/pic.gra
expect "the same PNG conversion as the build's" cmp -s chart.gra ../mine/chart.gra
# The unpacked CUPS filter converts with the unpacked program, as CUPS runs it.
CONTENT_TYPE=image/png "$root/usr/lib/cups/filter/dudivizi-filter" 1 user title 1 "" chart.png \
  >filtered.gra 2>"$scratch/filter.err" || cat "$scratch/filter.err"
expect "the packaged filter sends the PNG's conversion" cmp -s filtered.gra ../mine/chart.gra
# The window module is found (what stops the editor is the missing display, not the module).
run_it env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$installed" pic.bmp -g -i
expect "installed window module loads" grep -q "^dudivizi: DISPLAY: not set" "$scratch/err"
if command -v man >/dev/null; then
  for page in dudivizi dudivizi-proof; do
    expect "manual page $page(1) renders without warnings" \
      bash -c '[ -z "$(MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)" ]' _ "$root/usr/share/man/man1/$page.1.gz"
  done
  expect "the changelog names the package's version" \
    bash -c 'zcat "$1" | head -1 | grep -q "^dudivizi (1.0) "' _ "$root/usr/share/doc/dudivizi/changelog.gz"
fi
finish
