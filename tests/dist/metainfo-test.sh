#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metadata as the build writes it: clean for appstreamcli,
# its newest release this build's version, its launchable the menu entry the
# install carries, and its screenshots the ones in docs/.
# Usage: metainfo-test.sh METAINFO VERSION SOURCE_DIR
set -eu
metainfo=$1
version=$2
source=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v appstreamcli >/dev/null || fail "appstreamcli (package appstream) is needed"
out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
if echo "$out" | grep -Eq '^[EWI]: '; then
    fail "appstreamcli validate is not clean: $out"
fi

newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "the newest release is $newest, the build is $version"

desktop=$(sed -n 's/.*<launchable type="desktop-id">\([^<]*\)<.*/\1/p' "$metainfo")
[ -f "$source/dist/$desktop" ] || fail "no menu entry dist/$desktop for the launchable"

shots=$(sed -n 's/.*<image>[^<]*\/\([^/<]*\)<\/image>.*/\1/p' "$metainfo")
[ -n "$shots" ] || fail "no screenshots"
for shot in $shots; do
    [ -s "$source/docs/$shot" ] || fail "screenshot $shot is not in docs/"
done
echo "metainfo checked"
