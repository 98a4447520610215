#!/usr/bin/env bash
# Starts marlowick in a real window on a virtual X display, clicks the second
# card of the demonstration scene and checks that the click reached that card
# and only it: the card says so on the console and turns over on screen.
#   xvfb_smoke.sh <marlowick program> <folder for the console and screenshots>
set -euo pipefail
program=$(realpath "$1")
out=$2
mkdir -p "$out"

if [ "${3:-}" != --inside ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$program" "$out" --inside
fi

# The second card lies at 120..192 x 200..296 in the window.
click_x=156
click_y=248
expected="demo: card 2 clicked"

"$program" >"$out/console.txt" 2>"$out/errors.txt" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marlowick$' | head -n 1)
[ -n "$wid" ] || { echo "no window named Marlowick"; exit 1; }
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$geometry" = 800x600 ] || { echo "window is $geometry, not 800x600"; exit 1; }

# The colour under the click point, from a screenshot of the window.
pixel() { convert "$1" -format "%[pixel:p{$click_x,$click_y}]" info:; }

sleep 0.5
import -window "$wid" "$out/before.png"
xdotool mousemove --window "$wid" "$click_x" "$click_y" click 1
for _ in $(seq 50); do
  grep -q "clicked" "$out/console.txt" && break
  sleep 0.1
done
sleep 0.3
import -window "$wid" "$out/after.png"
import -window root "$out/screen.png"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
trap - EXIT

echo "console:"; cat "$out/console.txt"
echo "errors:"; cat "$out/errors.txt"
clicks=$(grep -c "clicked" "$out/console.txt" || true)
if [ "$(grep -c -x "$expected" "$out/console.txt" || true)" != 1 ] || [ "$clicks" != 1 ]; then
  echo "expected exactly one line \"$expected\""
  exit 1
fi
before=$(pixel "$out/before.png")
after=$(pixel "$out/after.png")
echo "under the pointer: $before before, $after after the click"
[ "$before" != "$after" ] || { echo "the card did not turn over on screen"; exit 1; }
[ "$status" = 0 ] || { echo "marlowick ended with status $status"; exit 1; }
echo "ok"
