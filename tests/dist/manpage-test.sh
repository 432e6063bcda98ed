#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the man page of pellorin-cli names every subcommand its --help
# lists and every option each subcommand's --help lists, so the two cannot
# drift apart.
# Usage: manpage-test.sh PELLORIN_CLI MANPAGE_SOURCE
set -eu
cli=$1
page=$2
fail=0
# In troff source a hyphen is written \-; compare with the plain text.
text=$(sed 's/\\-/-/g' "$page")

subcommands=$("$cli" --help | sed -n '/^Subcommands:/,/^$/p' | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$subcommands" ] || { echo "FAIL: no subcommands in pellorin-cli --help" >&2; exit 1; }
for sub in $subcommands; do
    if ! printf '%s\n' "$text" | grep -q "^\.BI\? \"\?$sub\b"; then
        echo "FAIL: the man page has no entry for the subcommand $sub" >&2
        fail=1
    fi
    options=$("$cli" "$sub" --help | sed -n '/^Options:/,/^$/p' | sed -n 's/^  \(--[a-z][a-z-]*\).*/\1/p')
    for option in $options; do
        [ "$option" = --help ] && continue
        if ! printf '%s\n' "$text" | grep -q -- "$option\b"; then
            echo "FAIL: the man page does not name $option of $sub" >&2
            fail=1
        fi
    done
done
exit "$fail"
