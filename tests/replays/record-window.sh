#!/bin/sh
# Records the keyboard-only menu walk in a window on a virtual X display: xkeys presses real keys
# once the main menu has opened (Tab to LEVELS, Return into level selection, Tab, Escape out of
# the region page), while menu_walk_keys.scenario waits. Prints the final state hash the recording
# run ended on. Tab rather than the arrows: a scenario's window runs its 1/60 s frames faster than
# the wall clock, so an arrow held for one of xkeys' taps lasts long enough in game time to repeat.
#
#   tests/replays/record-window.sh DIRTBIKE XKEYS OUT.replay
#
# Exits 77 when there is no virtual display or no XTest to press keys with.
set -eu
dirtbike=$1 xkeys=$2 out=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
command -v xvfb-run >/dev/null || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/game.log
: >"$log"
cd "$root"
status=0
xvfb-run -a sh -c '
  "$1" until "$2" UI_MainMenu_Opened wait 1 tap Tab \
       wait 0.4 tap Return wait 1.5 tap Tab wait 0.4 tap Escape &
  keys=$!
  "$3" --scenario tests/replays/menu_walk_keys.scenario --record-input "$4" --log "$2" \
       >/dev/null 2>"$5"
  game=$?
  wait $keys || exit $?
  exit $game' sh "$xkeys" "$log" "$dirtbike" "$out" "$work/err" || status=$?
[ "$status" -eq 0 ] || { cat "$work/err" >&2; exit "$status"; }
sed -n 's/.*(final state \([0-9a-f]*\)).*/\1/p' "$work/err"
