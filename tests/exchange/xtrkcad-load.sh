#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens a layout in XTrackCAD under a virtual display, as a user would, and
# keeps what XTrackCAD makes of it in OUTDIR:
#   loaded.windows  the windows shown once the layout is loaded, one a line
#   parts.txt       XTrackCAD's parts list (Manage > Parts List, Save As)
#   resave.xtc      XTrackCAD's own save of the layout (File > Save As)
#   final.windows   the windows shown after both
#   audit           a copy of XTrackCAD's audit file, when it wrote one
# Exit status 77 when XTrackCAD or the display cannot be run here at all;
# 0 when every step was done, 1 otherwise (the step is named on stderr).
# Usage: xtrkcad-load.sh LAYOUT.xtc OUTDIR
set -u
plan=$(readlink -f "$1")
out=$(readlink -f "$2")
for program in xtrkcad Xvfb xdotool openbox; do
    command -v "$program" >/dev/null 2>&1 || { echo "$program is not installed" >&2; exit 77; }
done
# wait_for SECONDS COMMAND...: runs the command every tenth of a second until it succeeds.
wait_for() {
    limit=$(($1 * 10))
    shift
    while ! "$@" >/dev/null 2>&1; do
        limit=$((limit - 1))
        [ "$limit" -gt 0 ] || return 1
        sleep 0.1
    done
}
shown() { xdotool search --onlyvisible --name "$1"; }
count_shown() { [ "$(shown "$1" | wc -l)" -ge "$2" ]; }
saved() { grep -q "$2" "$1"; }
# try TIMES WINDOW KEY WAIT...: gives WINDOW the focus and presses KEY until
# the WAIT command succeeds within five seconds; a window just mapped may not
# take the focus at once.
try() {
    times=$1 window=$2 key=$3
    shift 3
    while [ "$times" -gt 0 ]; do
        xdotool windowactivate --sync "$window" >/dev/null 2>&1 ||
            xdotool windowfocus --sync "$window" >/dev/null 2>&1
        xdotool key "$key" >/dev/null 2>&1
        wait_for 5 "$@" && return 0
        times=$((times - 1))
    done
    return 1
}
fail() {
    echo "$1" >&2
    echo "windows shown: $(shown '.' | while read -r w; do xdotool getwindowname "$w"; done | tr '\n' '|')" >&2
    exit 1
}

mkdir -p "$out"
work=$(mktemp -d)
pids=""
finish() {
    for pid in $pids; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
# A private home, without the tip window of the first start.
mkdir -p "$work/home/.xtrkcad"
echo 'DialogItem.tip-showatstart: 0' >"$work/home/.xtrkcad/xtrkcad.rc"
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DATA_DIRS XDG_RUNTIME_DIR WAYLAND_DISPLAY
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
pids="$!"
wait_for 20 test -s "$work/display" || { echo "Xvfb does not start here" >&2; exit 77; }
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids="$! $pids"
cd "$(dirname "$plan")" || exit 1
# A machine under load may keep XTrackCAD from coming up: it is started
# afresh, three times at most.
name="^$(basename "$plan") - XTrackCAD"
for attempt in 1 2 3; do
    xtrkcad "$plan" >"$out/xtrkcad.log" 2>&1 &
    xt=$!
    pids="$xt $pids"
    wait_for 40 shown "$name" && break
    kill "$xt" 2>/dev/null
    wait "$xt" 2>/dev/null
    [ "$attempt" -lt 3 ] || fail "XTrackCAD showed no window for $plan: $(tail -3 "$out/xtrkcad.log")"
done
win=$(shown "$name" | head -1)
# The pointer to a corner that no window covers, so that no balloon help opens.
xdotool mousemove 0 1023
# The map opens with the main window; a notice would open as soon.
wait_for 10 shown '^Map$'
sleep 0.5
shown '.' | while read -r w; do xdotool getwindowname "$w"; done | sort >"$out/loaded.windows"
# Manage > Parts List opens with Save As... focused, which asks for a file.
try 5 "$win" ctrl+alt+l shown '^Parts List' || fail "the parts list did not open"
list=$(shown '^Parts List' | head -1)
try 5 "$list" Return count_shown '^Parts List' 2 || fail "the parts list's file dialog did not open"
xdotool type --delay 5 "$out/parts.txt"
xdotool key Return
wait_for 20 saved "$out/parts.txt" 'Count' || fail "the parts list was not saved"
# File > Save As.
try 5 "$win" ctrl+a shown '^Save Tracks As' || fail "Save As did not open"
xdotool type --delay 5 "$out/resave.xtc"
xdotool key Return
wait_for 60 saved "$out/resave.xtc" 'END\$TRACKS' || fail "the layout was not saved again"
sleep 0.3
shown '.' | while read -r w; do xdotool getwindowname "$w"; done | sort >"$out/final.windows"
if [ -e "$HOME/.xtrkcad/xtrkcad.aud" ]; then cp "$HOME/.xtrkcad/xtrkcad.aud" "$out/audit"; fi
exit 0
