#!/usr/bin/env bash
# Where pkg-config finds no SDL2, configuring the desktop build stops with an
# error that names it, instead of leaving the program and its tests out of a
# build that then reports success; asking for no desktop configures.
#   without_sdl2.sh <cmake> <source folder> <scratch folder>
set -uo pipefail
cmake=$1 source=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/empty-pkgconfig"
export PKG_CONFIG_LIBDIR="$scratch/empty-pkgconfig" PKG_CONFIG_PATH=
fail() {
  echo "$1"
  cat "$scratch/out"
  exit 1
}

"$cmake" -S "$source" -B "$scratch/desktop" >"$scratch/out" 2>&1 && fail "configured without SDL2"
grep -q "Package 'sdl2'.*not found" "$scratch/out" || fail "the error does not name SDL2"
grep -q "A required package was not found" "$scratch/out" || fail "no required package reported missing"

"$cmake" -S "$source" -B "$scratch/no-desktop" -DMARLOWICK_DESKTOP=OFF >"$scratch/out" 2>&1 ||
  fail "did not configure with the desktop turned off"
echo "stops without SDL2; configures with MARLOWICK_DESKTOP=OFF"
rm -rf "$scratch"
