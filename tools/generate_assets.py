#!/usr/bin/python3
"""Draws every picture and synthesises every sound that the game embeds,
writing them under assets/ at the paths the game looks them up by, draws
the program's icon at the sizes the desktop installs (platform/sdl/icons/),
and cuts the font that both builds draw text with down to what they draw.

Run from anywhere:  /usr/bin/python3 tools/generate_assets.py [--out DIR] [--icons DIR]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import cards, desktop, draw, files, font, sounds, table, ui  # noqa: E402

CARDS = "Orrendale.Lumivex.Cards"
BUTTONS = "Vantorix.Lumivex.TiledImageButton"
CAROUSEL = "Vantorix.Lumivex.Carousel"
GAME = "Quorvane.Marlowick"
BASE = "Vantorix"
TOOLKIT = "Vantorix.Lumivex"
# The advertising stand-in's folder; nothing in the game reads its archive.
ADVERTISING = "Marlowick.Advertising"

ADVERTISING_NOTE = (
    "Placeholder for the advertising package's library archive.\n"
    "The game registers this file so that the asset table is complete;\n"
    "nothing reads it. The web build's advertising stand-in is code.\n")


def build(out):
    written = []

    def target(folder, name):
        path = os.path.join(out, folder, name)
        written.append(os.path.relpath(path, os.path.dirname(out)))
        return path

    faces = dict(cards.all_faces())
    for number in range(1, 55):
        draw.write_png(faces[number], target(CARDS, "_%d.png" % number))
    for name in ("b1fv", "b2fv"):
        draw.write_png(cards.back(name), target(CARDS, name + ".png"))
    draw.write_png(cards.empty_place(), target(CARDS, "wendrel_empty.png"))
    draw.write_png(table.felt(), target(CARDS, "felt.png"))
    for name, make in (("deal", sounds.deal), ("click", sounds.click),
                       ("drag", sounds.drag), ("win", sounds.win)):
        sounds.write_mp3(target(CARDS, name + ".mp3"), make())

    draw.write_png(table.preview(faces), target(GAME, "Preview.png"))
    draw.write_png(table.king("smile"), target(GAME, "kingsmil.png"))
    draw.write_png(table.king("left"), target(GAME, "kingleft.png"))
    draw.write_png(table.king("right"), target(GAME, "kingbitm.png"))

    draw.write_png(ui.back_forward_sheet(), target(BUTTONS, "back-forward-large.png"))
    draw.write_png(ui.navigation_background(), target(BUTTONS, "backMenuPic.png"))
    for name in ("fullscreen", "help", "console"):
        draw.write_png(ui.single_button_sheet(name), target(BUTTONS, name + ".png"))

    draw.write_png(ui.carousel_selection(), target(CAROUSEL, "PreviewSelection.png"))
    draw.write_png(ui.carousel_shadow(), target(CAROUSEL, "PreviewShadow.png"))

    sounds.write_small_wav(target(BASE, "Windows Ding.wav"), sounds.ding())
    files.write_ico(target(BASE, "ziv.ico"), [ui.logo(16), ui.logo(32), ui.logo(48)])
    files.write_gif(target(BASE, "loading.gif"),
                    [ui.spinner_frame(i) for i in range(ui.SPINNER_FRAMES)], 8)
    draw.write_png(ui.logo(64), target(BASE, "ziv.png"))

    files.write_cur(target(TOOLKIT, "transparent.cur"), ui.transparent_cursor())

    files.write_placeholder_zip(target(ADVERTISING, "library.zip"), ADVERTISING_NOTE)
    return written


def build_icons(folder):
    for size in desktop.SIZES:
        draw.write_png(desktop.icon(size), os.path.join(folder, "marlowick-%d.png" % size))
    return len(desktop.SIZES)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets"),
                        help="folder to write into (default: the repository's assets/)")
    parser.add_argument("--icons", default=os.path.join(root, "platform", "sdl", "icons"),
                        help="folder for the program's icons (default: the repository's platform/sdl/icons/)")
    parser.add_argument("--font", default=os.path.join(root, "platform", "fonts", "DejaVuSans.ttf"),
                        help="where to write the font both builds draw text with")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    written = build(out)
    assert len(written) == len(set(written)) == 79, len(written)
    expected = {os.path.normpath(os.path.join(os.path.dirname(out), p)) for p in written}
    for folder, _, names in os.walk(out):
        for name in names:
            path = os.path.join(folder, name)
            if path not in expected:
                print("note: %s is not one of the generated assets" % path,
                      file=sys.stderr)
    print("wrote %d assets under %s" % (len(written), out))
    icons = os.path.abspath(args.icons)
    print("wrote %d icons under %s" % (build_icons(icons), icons))
    font.write_subset(os.path.abspath(args.font))
    print("wrote the font %s" % args.font)


if __name__ == "__main__":
    main()
