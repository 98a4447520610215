"""The one font file both builds carry: DejaVu Sans, cut down with fonttools to
the characters the game and its stand-in panels can draw.

Every text on the table, in the menu, the status line and the advertising and
probe panels is made of fixed English texts and decimal numbers, so printable
ASCII is the whole set. What is kept draws exactly as in the full face (the
screenshots come out the same to the pixel): the hinting instructions and the layout features
that text shaping applies by default, kerning among them, stay. The glyphs for
other characters go, and so do the table of mathematical layout and the font
editor's time stamps, which nothing reads, and the old-style kerning table: the
full face's kerning comes from its layout tables, while a cut face that kept
the old table too would have it applied to some pairs, a pixel apart.
"""

import os

from fontTools import subset

SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CHARACTERS = range(0x20, 0x7F)


def write_subset(path, source=SYSTEM_FONT):
    if not os.path.exists(source):
        raise SystemExit("generate_assets: %s is missing (Debian package fonts-dejavu-core)" % source)
    options = subset.Options()
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.drop_tables += ["MATH", "FFTM"]
    options.recalc_timestamp = False
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CHARACTERS)
    subsetter.subset(font)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subset.save_font(font, path, options)
