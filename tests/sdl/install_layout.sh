#!/usr/bin/env bash
# cmake --install lays the program out for a desktop: bin/marlowick, a valid
# desktop entry whose program and icon are the ones installed beside it, and
# the icon in the icon theme at sizes that match their folders.
#   install_layout.sh <build tree> <scratch folder>
set -euo pipefail
build=$1
out=$2
fail() { echo "install_layout: $*" >&2; exit 1; }

rm -rf "$out"
DESTDIR="$out" cmake --install "$build" --prefix /usr >/dev/null
root=$out/usr

[ -x "$root/bin/marlowick" ] || fail "no executable bin/marlowick"
entry=$root/share/applications/marlowick.desktop
[ -f "$entry" ] || fail "no share/applications/marlowick.desktop"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
program=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$root/bin/$program" ] || fail "the entry runs $program, which is not in bin/"

icon=$(sed -n 's/^Icon=//p' "$entry")
icons=("$root"/share/icons/hicolor/*/apps/"$icon".png)
[ -f "${icons[0]}" ] || fail "no icon $icon.png in share/icons/hicolor"
for file in "${icons[@]}"; do
  folder=$(basename "$(dirname "$(dirname "$file")")")
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$file")
  [ "${w}x${h}" = "$folder" ] || fail "$file is ${w}x${h}, not $folder"
done
echo "installed: bin/$program, share/applications/marlowick.desktop, ${#icons[@]} icons"
