#!/bin/sh
# Records the keyboard menu walk in a window (record-window.sh: real keys on a virtual display),
# then plays the recording headless: both runs must end on the same final state hash.
#
#   tests/replays/window-replay.sh DIRTBIKE XKEYS OUT.replay      (exit 77: no display or XTest)
set -u
dirtbike=$1 xkeys=$2 out=$3
here=$(dirname "$0")
window=$(sh "$here/record-window.sh" "$dirtbike" "$xkeys" "$out") || exit $?
[ -n "$window" ] || { echo "the window's run printed no final state hash" >&2; exit 1; }
keys=$(grep -c ' key \[' "$out")
if [ "$keys" -lt 6 ]; then
  echo "the window recorded $keys key changes; the walk presses and lets go of 3 keys" >&2
  exit 1
fi
replay=$("$dirtbike" --replay "$out" --log /dev/null) || {
  echo "the window's recording did not replay" >&2
  exit 1
}
if [ "$replay" != "$window" ]; then
  echo "the window's run ended on $window, its replay headless on $replay" >&2
  exit 1
fi
echo "window and headless replay end on $window ($keys key changes)"
