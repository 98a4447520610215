#!/usr/bin/env bash
# Plays the start of a game in a real window on a virtual X display: waits for
# the menu, clicks the preview picture while it turns, and drags the top card
# of the first column into the first cell. Every step is checked on
# screenshots of the window, which are kept.
#   xvfb_game.sh <marlowick program> <folder for the console and screenshots>
set -euo pipefail
program=$(realpath "$1")
out=$2
mkdir -p "$out"

if [ "${3:-}" != --inside ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$program" "$out" --inside
fi

"$program" >"$out/console.txt" 2>"$out/errors.txt" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marlowick$' | head -n 1)
[ -n "$wid" ] || { echo "no window named Marlowick"; exit 1; }
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$geometry" = 800x600 ] || { echo "window is $geometry, not 800x600"; exit 1; }

fail() {
  echo "$1"
  echo "errors:"; cat "$out/errors.txt"
  exit 1
}
shot() { import -window "$wid" "$out/$1.png"; }
# Red + green + blue of one pixel of a screenshot.
brightness() { convert "$out/$1.png" -format "%[fx:int(255*(p{$2,$3}.r+p{$2,$3}.g+p{$2,$3}.b)+0.5)]" info:; }
# The middle of the bright pixels of the menu's area outside the caption's
# rows: the turning preview picture, shown over the dark shade.
find_picture() {
  convert "$out/$1.png" -crop 800x400+0+0 +repage -colorspace gray -threshold 70% txt:- |
    awk -F'[,: ]+' '/#FFFFFF/ && ($2 < 184 || $2 >= 244) {
        if (n == 0 || $1 < x0) x0 = $1; if ($1 > x1) x1 = $1
        if (n == 0 || $2 < y0) y0 = $2; if ($2 > y1) y1 = $2; n++ }
      END { if (n > 50) print int((x0 + x1) / 2), int((y0 + y1) / 2) }'
}
# Where the picture at x, y will be after the given seconds of idle turning:
# on the ellipse round (400, 200) with half-axes 320 and 100, 0.01 radian per
# 33 ms step at full depth, the picture 18.5 pixels left of its entry's centre.
predict() {
  awk -v x="$1" -v y="$2" -v t="$3" 'BEGIN {
    k = 0.85; p = atan2((y - 200) / 100, (x + 18.5 * k - 400) / 320)
    for (i = 0; i < t / 0.033; i++) p += 0.01 * (sin(p) + 3) / 4
    k = (sin(p) + 3) / 4
    print int(cos(p) * 320 + 400 - 18.5 * k), int(sin(p) * 100 + 200) }'
}
now() { date +%s.%N; }

# The menu slides down in about a second; the shade then lies at half over
# the felt, which below the menu shows at full strength.
sleep 1.5
shot start
idle_shade=$(brightness start 50 100)
felt=$(brightness start 50 480)
echo "start: shade $idle_shade over felt $felt"
[ "$idle_shade" -lt $((felt * 2 / 3)) ] || fail "no shade over the top of the table"

# Rest the pointer on the turning picture: it slows down and the shade
# deepens to 70 %. Then find it again where it has got to, and click it: a
# game is dealt and the menu slides away, showing the felt in full again.
# The picture keeps moving while the screenshots are taken, so a try that
# misses is made again.
chosen=
for attempt in $(seq 10); do
  taken=$(now)
  shot "find-$attempt"
  where=$(find_picture "find-$attempt")
  [ -n "$where" ] || fail "no preview picture on the menu"
  read -r x y <<<"$where"
  read -r x y <<<"$(predict "$x" "$y" "$(awk -v a="$taken" -v b="$(now)" 'BEGIN { print b - a + 0.05 }')")"
  xdotool mousemove --window "$wid" "$x" "$y"
  sleep 0.5
  shot "hover-$attempt"
  hot_shade=$(brightness "hover-$attempt" 50 100)
  echo "attempt $attempt: picture at $x, $y; shade $hot_shade"
  [ "$hot_shade" -lt $((idle_shade * 4 / 5)) ] || continue
  where=$(find_picture "hover-$attempt")
  [ -n "$where" ] || continue
  read -r x y <<<"$where"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep 1.5
  shot dealt
  open_top=$(brightness dealt 50 100)
  echo "clicked at $x, $y; top of the table $open_top"
  if [ "$open_top" -gt $((idle_shade * 3 / 2)) ]; then
    chosen=yes
    break
  fi
done
[ -n "$chosen" ] || fail "no game was dealt from the menu"

# The top card of column 0 lies at 24..96 x 312..408, the first cell at
# 24..96 x 48..144. Carry the card by its middle into the cell.
cell_before=$(brightness dealt 32 96)
column_before=$(brightness dealt 60 400)
xdotool mousemove --window "$wid" 60 360 mousedown 1
for y in 330 290 250 210 170 130 96; do
  sleep 0.05
  xdotool mousemove --window "$wid" 60 "$y"
done
sleep 0.1
xdotool mouseup 1
sleep 0.8
shot moved
import -window root "$out/screen.png"
cell_after=$(brightness moved 32 96)
column_after=$(brightness moved 60 400)
echo "cell: $cell_before before, $cell_after after; end of column 0: $column_before before, $column_after after"
[ "$cell_after" -gt 600 ] && [ "$cell_after" -gt "$cell_before" ] || fail "no card in the first cell"
[ "$column_after" -lt "$column_before" ] || fail "the card is still at the end of the first column"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
trap - EXIT
echo "errors:"; cat "$out/errors.txt"
[ "$status" = 0 ] || { echo "marlowick ended with status $status"; exit 1; }
echo "ok"
