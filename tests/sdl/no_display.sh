#!/usr/bin/env bash
# Started with no display and no video driver asked for, the program says so
# in one line on standard error and stops at once with a failure status; with
# a driver asked for by name it runs.
#   no_display.sh <marlowick program>
set -uo pipefail
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# A login session without a display: no DISPLAY, no Wayland socket in the
# session's own runtime folder, no driver named.
timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$out" \
  "$program" >"$out/stdout" 2>"$out/stderr" </dev/null
status=$?
fail() {
  echo "$1"
  echo "stdout:"; cat "$out/stdout"
  echo "stderr:"; cat "$out/stderr"
  exit 1
}
[ "$status" -ne 124 ] || fail "still running after 20 s"
[ "$status" -ne 0 ] || fail "exit status 0"
[ "$(wc -l <"$out/stderr")" -eq 1 ] || fail "not exactly one line on standard error"
grep -q '^marlowick: no display' "$out/stderr" || fail "the line does not say there is no display"
echo "exit status $status: $(cat "$out/stderr")"

# A driver asked for by name is taken, display or none: the program runs on
# until it is stopped.
timeout 3 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$out" \
  "$program" >"$out/stdout" 2>"$out/stderr" </dev/null
status=$?
[ "$status" -eq 124 ] || fail "with SDL_VIDEODRIVER=offscreen it stopped with status $status"
echo "with SDL_VIDEODRIVER=offscreen it ran until stopped"
