#!/usr/bin/env bash
# The real program's window on a virtual X display carries the program's icon:
# the window manager's icon property holds the 128-pixel picture, pixel for
# pixel, as ARGB words after its width and height.
#   xvfb_icon.sh <marlowick program> <icon picture> <folder for the console>
set -euo pipefail
program=$(realpath "$1")
icon=$(realpath "$2")
out=$3
mkdir -p "$out"

# Displays from 140 up, so as not to race the other window test for one.
if [ "${4:-}" != --inside ]; then
  exec xvfb-run -a -n 140 -s "-screen 0 1024x768x24" bash "$0" "$program" "$icon" "$out" --inside
fi

"$program" >"$out/console.txt" 2>"$out/errors.txt" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marlowick$' | head -n 1)
[ -n "$wid" ] || { echo "no window named Marlowick"; exit 1; }

# One number a line: width, height, then each pixel as alpha, red, green, blue.
xprop -id "$wid" -notype -f _NET_WM_ICON 32c ' $0+\n' _NET_WM_ICON |
  sed 's/^_NET_WM_ICON//' | tr ',' '\n' | tr -d ' ' | sed '/^$/d' >"$out/shown.txt"
{
  identify -format '%w\n%h\n' "$icon"
  convert "$icon" -depth 8 RGBA:- | od -An -v -tu1 -w4 |
    awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }'
} >"$out/drawn.txt"

read -r w h < <(head -n 2 "$out/shown.txt" | paste -sd ' ')
echo "the window's icon: ${w:-none} x ${h:-none}"
[ "$w" = 128 ] && [ "$h" = 128 ] || { echo "the window shows no 128-pixel icon"; exit 1; }
cmp -s "$out/shown.txt" "$out/drawn.txt" || { echo "the window's icon differs from $icon"; exit 1; }
echo "ok"
