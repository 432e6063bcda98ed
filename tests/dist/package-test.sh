#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of a build tree, unpacks it into a temporary
# folder (nothing is installed on the machine) and checks what it holds:
# the files of the install, the dependencies from the shared libraries, the
# menu entry and file type, and pellorin-cli running from the unpacked tree.
# Usage: package-test.sh BUILD_DIR TRACKFILE
set -eu
build=$1
track=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/pellorin-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
set -- "$work"/out/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "no single package in $work/out"
deb=$1

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libqt6svg6 libgif7 libc6 \
           fonts-liberation2 fonts-dejavu-core; do
    echo "$depends" | grep -q "\b$lib\b" || fail "Depends lacks $lib: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
for f in bin/pellorin bin/pellorin-cli \
         share/applications/pellorin.desktop \
         share/metainfo/org.pellorin.Pellorin.metainfo.xml \
         share/icons/hicolor/scalable/apps/pellorin.svg \
         share/icons/hicolor/48x48/apps/pellorin.png \
         share/icons/hicolor/256x256/apps/pellorin.png \
         share/mime/packages/pellorin.xml \
         share/man/man1/pellorin.1.gz share/man/man1/pellorin-cli.1.gz \
         share/doc/pellorin/copyright \
         share/pellorin/manual/help.html \
         share/pellorin/systems/scalextric.toml share/pellorin/systems/scalextric-sport.toml; do
    [ -s "$usr/$f" ] || fail "missing or empty: /usr/$f"
done
[ -x "$usr/bin/pellorin-cli" ] || fail "pellorin-cli is not executable"
for page in pellorin pellorin-cli; do
    gzip -t "$usr/share/man/man1/$page.1.gz" || fail "$page.1.gz is not gzipped"
    [ ! -e "$usr/share/man/man1/$page.1" ] || fail "$page.1 is installed uncompressed as well"
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$usr/share/applications/pellorin.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    # The metadata with the menu entry and the icons it names, as installed.
    appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log" >&2; fail "appstreamcli validate-tree"; }
fi
grep -q '^MimeType=application/x-pellorin-track;application/x-pellorin-circuit;$' \
    "$usr/share/applications/pellorin.desktop" ||
    fail "the menu entry does not open track and circuit files"
if command -v update-mime-database >/dev/null; then
    update-mime-database "$usr/share/mime" || fail "update-mime-database"
    grep -q 'application/x-pellorin-track' "$usr/share/mime/globs2" || fail "no glob for .trk"
    grep -q 'application/x-pellorin-circuit:\*\.pellorin' "$usr/share/mime/globs2" ||
        fail "no glob for .pellorin"
    grep -q 'application/x-pellorin-circuit' "$usr/share/mime/magic" ||
        fail "no magic for circuit files"
fi

version=$(dpkg-deb -f "$deb" Version)
out=$(QT_QPA_PLATFORM=offscreen "$usr/bin/pellorin-cli" --version)
echo "$out" | grep -q "$version" || fail "pellorin-cli --version says: $out"
QT_QPA_PLATFORM=offscreen "$usr/bin/pellorin-cli" render "$track" --out "$work/plan.png" --size 64 ||
    fail "render"
[ "$(head -c 8 "$work/plan.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "render wrote no PNG"
# The unpacked program finds the track systems installed beside it.
systems=$(QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$work/none" \
    "$usr/bin/pellorin-cli" systems) || fail "systems"
echo "$systems" | grep -q "$usr/share/pellorin/systems/scalextric-sport.toml" ||
    fail "pellorin-cli systems does not list the installed files: $systems"
echo "package $(basename "$deb") checked"
