"""Card faces, card backs and the empty stack place.

Faces are numbered as the game numbers them: picture (rank code - 1) * 4 +
suit, where rank codes run Ace, King, Queen, Jack, 10 down to 2 and suits run
spades, clubs, hearts, diamonds; 53 and 54 are the two jokers.
"""

import math

import cairo

from . import draw
from .suits import (BLACK, CLUBS, DIAMONDS, HEARTS, RED, SPADES, colour,
                    draw_pip, spade)

FACE_W, FACE_H = 72, 96
BACK_W, BACK_H = 71, 96
CORNER_RADIUS = 4.5

RANK_LABELS = {1: "A", 2: "K", 3: "Q", 4: "J"}


def rank_label(rank_code):
    return RANK_LABELS.get(rank_code, str(15 - rank_code))


def face_number(suit, rank_code):
    return (rank_code - 1) * 4 + suit


def card_outline(ctx, w, h):
    """White rounded card with a thin grey edge, on a transparent picture."""
    draw.rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, CORNER_RADIUS)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    ctx.set_source_rgb(0.42, 0.42, 0.45)
    ctx.stroke()


def half_turn(ctx, w, h):
    ctx.translate(w / 2.0, h / 2.0)
    ctx.rotate(math.pi)
    ctx.translate(-w / 2.0, -h / 2.0)


def corner_index(ctx, suit, rank_code):
    label = rank_label(rank_code)
    ctx.set_source_rgb(*colour(suit))
    if label == "10":
        draw.text_centred(ctx, label, 7.6, 13.0, 12.0, draw.FONT_CONDENSED,
                          x_scale=0.82)
    else:
        draw.text_centred(ctx, label, 7.6, 13.0, 12.5)
    draw_pip(ctx, suit, 7.6, 20.5, 8.0)


# Pip centres for the number cards, as (column, row) with column -1, 0 or 1
# and row from 0 (top) to 1 (bottom); pips below the middle are drawn turned.
PIP_LAYOUTS = {
    2: [(0, 0), (0, 1)],
    3: [(0, 0), (0, 0.5), (0, 1)],
    4: [(-1, 0), (1, 0), (-1, 1), (1, 1)],
    5: [(-1, 0), (1, 0), (0, 0.5), (-1, 1), (1, 1)],
    6: [(-1, 0), (1, 0), (-1, 0.5), (1, 0.5), (-1, 1), (1, 1)],
    7: [(-1, 0), (1, 0), (0, 0.25), (-1, 0.5), (1, 0.5), (-1, 1), (1, 1)],
    8: [(-1, 0), (1, 0), (0, 0.25), (-1, 0.5), (1, 0.5), (0, 0.75),
        (-1, 1), (1, 1)],
    9: [(-1, 0), (1, 0), (-1, 1 / 3), (1, 1 / 3), (0, 0.5), (-1, 2 / 3),
        (1, 2 / 3), (-1, 1), (1, 1)],
    10: [(-1, 0), (1, 0), (0, 1 / 6), (-1, 1 / 3), (1, 1 / 3), (-1, 2 / 3),
         (1, 2 / 3), (0, 5 / 6), (-1, 1), (1, 1)],
}
PIP_CENTRE_X = 36.0
PIP_COLUMN_STEP = 14.0
PIP_TOP, PIP_BOTTOM = 17.0, 79.0
PIP_SIZE = 11.5


def number_pips(ctx, suit, value):
    for column, row in PIP_LAYOUTS[value]:
        x = PIP_CENTRE_X + column * PIP_COLUMN_STEP
        y = PIP_TOP + row * (PIP_BOTTOM - PIP_TOP)
        draw_pip(ctx, suit, x, y, PIP_SIZE, upside_down=row > 0.5 + 1e-9)


def ace_pip(ctx, suit):
    if suit == SPADES:
        # The ace of spades carries the deck's large ornamented pip.
        draw_pip(ctx, suit, 36, 48, 40)
        ctx.save()
        ctx.translate(36, 48)
        ctx.scale(29, 29)
        ctx.new_path()
        spade(ctx)
        ctx.restore()
        ctx.set_source_rgb(1, 1, 1)
        ctx.set_line_width(0.9)
        ctx.stroke()
    else:
        draw_pip(ctx, suit, 36, 48, 30)


# Court figures. Each suit dresses its courts in its own colours; the ranks
# differ in headwear, hair, beard and what the figure holds.
COURT_PALETTES = {
    SPADES: {"robe": "#2b4f9e", "second": "#c62a2f", "trim": "#e8b923"},
    CLUBS: {"robe": "#2e7d3a", "second": "#2b4f9e", "trim": "#e8b923"},
    HEARTS: {"robe": "#c62a2f", "second": "#2b4f9e", "trim": "#e8b923"},
    DIAMONDS: {"robe": "#d9861c", "second": "#7a2e8e", "trim": "#f3e07a"},
}
SKIN = "#f6d3aa"
INK = (0.13, 0.11, 0.10)
GOLD = "#e8b923"
FRAME = (14.5, 5.5, 43.0, 85.0)  # x, y, w, h of the court picture frame


def _fill_stroke(ctx, fill, line=0.6):
    draw.set_colour(ctx, fill)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(line)
    ctx.stroke()


NECK_Y, HEAD_SCALE = -17.0, 1.15


def head_begin(ctx):
    """Saves the context and grows what follows from the neck, so that the
    head and what it wears read at this small size; undone by ctx.restore()."""
    ctx.save()
    ctx.translate(0, NECK_Y)
    ctx.scale(HEAD_SCALE, HEAD_SCALE)
    ctx.translate(0, -NECK_Y)


def _robe(ctx, palette):
    ctx.move_to(-16.5, 0.5)
    ctx.line_to(-16, -10)
    ctx.curve_to(-15, -14, -12, -16, -6, -17.5)
    ctx.line_to(6, -17.5)
    ctx.curve_to(12, -16, 15, -14, 16, -10)
    ctx.line_to(16.5, 0.5)
    ctx.close_path()
    _fill_stroke(ctx, palette["robe"])
    # Sleeves / inner garment in the second colour.
    ctx.move_to(-16, -10)
    ctx.curve_to(-15, -13, -13, -14.5, -10, -15.5)
    ctx.line_to(-8, 0.5)
    ctx.line_to(-16.5, 0.5)
    ctx.close_path()
    _fill_stroke(ctx, palette["second"])
    ctx.move_to(16, -10)
    ctx.curve_to(15, -13, 13, -14.5, 10, -15.5)
    ctx.line_to(8, 0.5)
    ctx.line_to(16.5, 0.5)
    ctx.close_path()
    _fill_stroke(ctx, palette["second"])
    # Centre band with buttons.
    ctx.rectangle(-3, -17.5, 6, 18)
    _fill_stroke(ctx, palette["trim"], 0.5)
    ctx.set_source_rgb(*INK)
    for y in (-13.5, -9, -4.5):
        ctx.arc(0, y, 0.9, 0, 2 * math.pi)
        ctx.fill()
    # Collar.
    ctx.move_to(-7, -17.5)
    ctx.curve_to(-4, -14.5, 4, -14.5, 7, -17.5)
    ctx.curve_to(4, -19, -4, -19, -7, -17.5)
    ctx.close_path()
    _fill_stroke(ctx, "#ffffff", 0.5)


def _face(ctx, smile=False):
    ctx.save()
    ctx.translate(0, -25)
    ctx.scale(5.2, 6.0)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    _fill_stroke(ctx, SKIN)
    ctx.set_source_rgb(*INK)
    for x in (-2.1, 2.1):
        ctx.arc(x, -26.3, 0.65, 0, 2 * math.pi)
        ctx.fill()
    ctx.set_line_width(0.5)
    ctx.move_to(0, -25.8)
    ctx.line_to(-0.6, -23.6)
    ctx.line_to(0.2, -23.4)
    ctx.stroke()
    ctx.set_source_rgb(0.75, 0.15, 0.15)
    ctx.set_line_width(0.7)
    ctx.move_to(-1.6, -21.8)
    ctx.curve_to(-0.6, -21.0, 0.6, -21.0, 1.6, -21.8)
    ctx.stroke()


def _king(ctx, suit, palette):
    # Sceptre on the right shoulder.
    ctx.set_line_width(1.4)
    ctx.set_source_rgb(*INK)
    ctx.move_to(12.5, -1)
    ctx.line_to(12.5, -29)
    ctx.stroke()
    ctx.set_line_width(0.9)
    draw.set_colour(ctx, GOLD)
    ctx.move_to(12.5, -1)
    ctx.line_to(12.5, -29)
    ctx.stroke()
    ctx.arc(12.5, -30.5, 2.2, 0, 2 * math.pi)
    _fill_stroke(ctx, GOLD, 0.5)
    _robe(ctx, palette)
    head_begin(ctx)
    # Hair at the sides of the face.
    ctx.move_to(-6, -29)
    ctx.curve_to(-7.5, -25, -7, -21, -5, -19)
    ctx.line_to(5, -19)
    ctx.curve_to(7, -21, 7.5, -25, 6, -29)
    ctx.close_path()
    _fill_stroke(ctx, "#7a4a22")
    _face(ctx)
    # Full beard round the chin.
    ctx.move_to(-5.2, -24)
    ctx.curve_to(-5.5, -19, -3, -15.5, 0, -15)
    ctx.curve_to(3, -15.5, 5.5, -19, 5.2, -24)
    ctx.curve_to(4, -21.5, 2.5, -20.5, 0, -20.8)
    ctx.curve_to(-2.5, -20.5, -4, -21.5, -5.2, -24)
    ctx.close_path()
    _fill_stroke(ctx, "#9b9b9b" if suit in (SPADES, CLUBS) else "#8a5526")
    # Moustache.
    ctx.move_to(-2.6, -22.4)
    ctx.curve_to(-1.2, -23.2, 1.2, -23.2, 2.6, -22.4)
    ctx.set_line_width(0.9)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    # Crown with three points and jewels.
    ctx.move_to(-6.2, -29.5)
    ctx.line_to(-7, -37)
    ctx.line_to(-3.5, -33)
    ctx.line_to(0, -38.5)
    ctx.line_to(3.5, -33)
    ctx.line_to(7, -37)
    ctx.line_to(6.2, -29.5)
    ctx.close_path()
    _fill_stroke(ctx, GOLD)
    draw.set_colour(ctx, palette["second"])
    for x in (-3.2, 0.0, 3.2):
        ctx.arc(x, -31.2, 0.85, 0, 2 * math.pi)
        ctx.fill()
    ctx.restore()


def _queen(ctx, suit, palette):
    # Long hair falling to the shoulders, behind the face.
    head_begin(ctx)
    ctx.move_to(-6, -30)
    ctx.curve_to(-10, -27, -10, -19, -9.5, -14)
    ctx.line_to(9.5, -14)
    ctx.curve_to(10, -19, 10, -27, 6, -30)
    ctx.close_path()
    hair = "#e2ad2a" if suit in (HEARTS, DIAMONDS) else "#5a3418"
    _fill_stroke(ctx, hair)
    ctx.restore()
    _robe(ctx, palette)
    head_begin(ctx)
    # Hair falls in front of the collar too.
    ctx.move_to(-9.5, -14)
    ctx.curve_to(-9.6, -18, -8, -20, -6, -22)
    ctx.line_to(-5, -18)
    ctx.close_path()
    _fill_stroke(ctx, hair, 0.4)
    ctx.move_to(9.5, -14)
    ctx.curve_to(9.6, -18, 8, -20, 6, -22)
    ctx.line_to(5, -18)
    ctx.close_path()
    _fill_stroke(ctx, hair, 0.4)
    _face(ctx)
    # Fringe.
    ctx.move_to(-5.2, -26.5)
    ctx.curve_to(-4.5, -31, 4.5, -31, 5.2, -26.5)
    ctx.curve_to(3, -29, -3, -29, -5.2, -26.5)
    ctx.close_path()
    _fill_stroke(ctx, hair, 0.4)
    # Red lips instead of the plain mouth line.
    ctx.set_source_rgb(0.85, 0.12, 0.2)
    ctx.arc(0, -21.7, 1.0, 0, 2 * math.pi)
    ctx.fill()
    # Rounded crown (tiara) with pearls.
    ctx.move_to(-5.5, -30)
    for x in (-5.5, -1.8, 1.8):
        ctx.curve_to(x, -35, x + 3.7, -35, x + 3.7, -30)
    ctx.line_to(5.5, -30)
    ctx.line_to(5.5, -29)
    ctx.line_to(-5.5, -29)
    ctx.close_path()
    _fill_stroke(ctx, GOLD, 0.5)
    ctx.set_source_rgb(1, 1, 1)
    for x in (-3.65, 0.0, 3.65):
        ctx.arc(x, -34.2, 0.8, 0, 2 * math.pi)
        ctx.fill()
    ctx.restore()
    # A flower held on the left.
    ctx.set_source_rgb(0.15, 0.45, 0.15)
    ctx.set_line_width(0.8)
    ctx.move_to(-12.5, -2)
    ctx.curve_to(-12, -10, -13.5, -18, -12.5, -24)
    ctx.stroke()
    for angle in range(0, 360, 72):
        a = math.radians(angle)
        ctx.arc(-12.5 + 1.7 * math.cos(a), -25.5 + 1.7 * math.sin(a), 1.3, 0,
                2 * math.pi)
        _fill_stroke(ctx, palette["second"], 0.3)
    ctx.arc(-12.5, -25.5, 0.9, 0, 2 * math.pi)
    draw.set_colour(ctx, GOLD)
    ctx.fill()


def _jack(ctx, suit, palette):
    # Halberd on the left.
    ctx.set_source_rgb(0.45, 0.28, 0.12)
    ctx.set_line_width(1.2)
    ctx.move_to(-12.5, -1)
    ctx.line_to(-12.5, -36)
    ctx.stroke()
    ctx.move_to(-12.5, -33)
    ctx.curve_to(-17, -34, -17.5, -29, -16.5, -27)
    ctx.line_to(-12.5, -29)
    ctx.close_path()
    _fill_stroke(ctx, "#c9cdd3", 0.5)
    ctx.move_to(-13.5, -36)
    ctx.line_to(-12.5, -39)
    ctx.line_to(-11.5, -36)
    ctx.close_path()
    _fill_stroke(ctx, "#c9cdd3", 0.4)
    _robe(ctx, palette)
    head_begin(ctx)
    # Short hair.
    ctx.move_to(-5.8, -23)
    ctx.curve_to(-7, -27, -5, -31, 0, -31)
    ctx.curve_to(5, -31, 7, -27, 5.8, -23)
    ctx.close_path()
    _fill_stroke(ctx, "#6b3d1a")
    _face(ctx)
    # Beret with a broad brim and a feather.
    ctx.move_to(-8.5, -29)
    ctx.curve_to(-8.5, -36, 8.5, -36, 8.5, -29)
    ctx.close_path()
    _fill_stroke(ctx, palette["second"])
    ctx.rectangle(-8.5, -30, 17, 2)
    _fill_stroke(ctx, palette["trim"], 0.5)
    ctx.move_to(5, -32)
    ctx.curve_to(9, -36, 14, -37, 17, -35)
    ctx.curve_to(13, -34, 10, -32.5, 6.5, -30.5)
    ctx.close_path()
    _fill_stroke(ctx, "#ffffff", 0.5)
    ctx.restore()


FIGURES = {2: _king, 3: _queen, 4: _jack}


def court(ctx, suit, rank_code):
    x, y, w, h = FRAME
    palette = COURT_PALETTES[suit]
    # Pale tint inside the frame so the figure reads as a picture.
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(0.99, 0.97, 0.90)
    ctx.fill()
    for turned in (False, True):
        ctx.save()
        if turned:
            half_turn(ctx, FACE_W, FACE_H)
        ctx.rectangle(x, y, w, h / 2.0)
        ctx.clip()
        ctx.translate(FACE_W / 2.0, FACE_H / 2.0)
        FIGURES[rank_code](ctx, suit, palette)
        ctx.restore()
        ctx.save()
        if turned:
            half_turn(ctx, FACE_W, FACE_H)
        draw_pip(ctx, suit, x + 5.5, y + 6.5, 7.5)
        ctx.restore()
    ctx.set_source_rgb(*colour(suit))
    ctx.set_line_width(0.8)
    ctx.move_to(x, FACE_H / 2.0)
    ctx.line_to(x + w, FACE_H / 2.0)
    ctx.stroke()
    ctx.rectangle(x, y, w, h)
    ctx.set_line_width(1.0)
    ctx.stroke()


def joker(ctx, red):
    ink = RED if red else BLACK
    hat = ("#c62a2f", "#2b4f9e", "#e8b923") if red else ("#333333", "#8a8a8a", "#333333")
    for turned in (False, True):
        ctx.save()
        if turned:
            half_turn(ctx, FACE_W, FACE_H)
        ctx.set_source_rgb(*ink)
        for i, letter in enumerate("JOKER"):
            draw.text_centred(ctx, letter, 7.0, 11.0 + i * 8.2, 8.0)
        ctx.restore()
    ctx.save()
    ctx.translate(36, 52)
    # Collar of points.
    for i in range(7):
        a = math.pi * (0.15 + 0.7 * i / 6.0)
        ctx.move_to(0, 8)
        ctx.line_to(14 * math.cos(a - 0.18), 8 + 10 * math.sin(a - 0.18))
        ctx.line_to(16 * math.cos(a), 8 + 12 * math.sin(a))
        ctx.line_to(14 * math.cos(a + 0.18), 8 + 10 * math.sin(a + 0.18))
        ctx.close_path()
        _fill_stroke(ctx, hat[i % 2], 0.5)
    # Face.
    ctx.save()
    ctx.scale(8.5, 9.5)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    _fill_stroke(ctx, SKIN, 0.7)
    ctx.set_source_rgb(*INK)
    for x in (-3.2, 3.2):
        ctx.arc(x, -2, 1.0, 0, 2 * math.pi)
        ctx.fill()
    ctx.set_source_rgb(*ink)
    ctx.arc(0, 1, 1.4, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(1.0)
    ctx.arc(0, 2, 5, math.radians(25), math.radians(155))
    ctx.stroke()
    # Three-pointed cap with bells.
    tips = [(-17, -14), (0, -27), (17, -14)]
    ctx.move_to(-8.5, -4)
    ctx.curve_to(-12, -9, -15, -11, tips[0][0], tips[0][1])
    ctx.curve_to(-9, -12, -5, -16, tips[1][0], tips[1][1])
    ctx.curve_to(5, -16, 9, -12, tips[2][0], tips[2][1])
    ctx.curve_to(15, -11, 12, -9, 8.5, -4)
    ctx.curve_to(4, -8, -4, -8, -8.5, -4)
    ctx.close_path()
    _fill_stroke(ctx, hat[0], 0.7)
    ctx.move_to(-5, -7)
    ctx.curve_to(-4, -14, -1.5, -20, tips[1][0], tips[1][1])
    ctx.curve_to(1.5, -20, 4, -14, 5, -7)
    ctx.curve_to(2, -8, -2, -8, -5, -7)
    ctx.close_path()
    _fill_stroke(ctx, hat[1], 0.5)
    for tx, ty in tips:
        ctx.arc(tx, ty, 2.2, 0, 2 * math.pi)
        _fill_stroke(ctx, hat[2] if red else "#d0d0d0", 0.5)
    ctx.restore()
    # A small star below.
    ctx.save()
    ctx.translate(36, 82)
    ctx.move_to(0, -4)
    for i in range(1, 10):
        r = 4 if i % 2 == 0 else 1.7
        a = -math.pi / 2 + i * math.pi / 5
        ctx.line_to(r * math.cos(a), r * math.sin(a))
    ctx.close_path()
    ctx.set_source_rgb(*ink)
    ctx.fill()
    ctx.restore()


def face(suit, rank_code):
    """Face picture of a card; rank_code 14 is the joker."""
    surf = draw.surface(FACE_W, FACE_H)
    ctx = draw.context(surf)
    card_outline(ctx, FACE_W, FACE_H)
    if rank_code == 14:
        joker(ctx, red=suit == CLUBS)
        return surf
    for turned in (False, True):
        ctx.save()
        if turned:
            half_turn(ctx, FACE_W, FACE_H)
        corner_index(ctx, suit, rank_code)
        ctx.restore()
    if rank_code == 1:
        ace_pip(ctx, suit)
    elif rank_code in FIGURES:
        court(ctx, suit, rank_code)
    else:
        number_pips(ctx, suit, 15 - rank_code)
    return surf


BACK_STYLES = {
    # The second deck's back is the dark one.
    "b1fv": {"base": "#1d3f7a", "line": "#4f78c0", "emblem": "#e8e2c8"},
    "b2fv": {"base": "#a3161d", "line": "#d4555a", "emblem": "#f3e6c8"},
}


def back(name):
    style = BACK_STYLES[name]
    surf = draw.surface(BACK_W, BACK_H)
    ctx = draw.context(surf)
    card_outline(ctx, BACK_W, BACK_H)
    inset = 4.0
    iw, ih = BACK_W - 2 * inset, BACK_H - 2 * inset
    draw.rounded_rect(ctx, inset, inset, iw, ih, 2.5)
    draw.set_colour(ctx, style["base"])
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    # Diagonal lattice.
    draw.set_colour(ctx, style["line"])
    ctx.set_line_width(1.0)
    step = 6.0
    for i in range(-20, 30):
        x0 = inset + i * step
        ctx.move_to(x0, inset)
        ctx.line_to(x0 + ih, inset + ih)
        ctx.move_to(x0, inset + ih)
        ctx.line_to(x0 + ih, inset)
    ctx.stroke()
    ctx.restore()
    # Inner border line.
    draw.rounded_rect(ctx, inset + 2.5, inset + 2.5, iw - 5, ih - 5, 1.5)
    draw.set_colour(ctx, style["emblem"])
    ctx.set_line_width(1.0)
    ctx.stroke()
    # Central oval emblem with the four suits.
    cx, cy = BACK_W / 2.0, BACK_H / 2.0
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(17, 23)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    draw.set_colour(ctx, style["base"])
    ctx.fill_preserve()
    draw.set_colour(ctx, style["emblem"])
    ctx.set_line_width(1.2)
    ctx.stroke()
    emblem = draw.rgb(style["emblem"])[:3]
    for suit, dx, dy in ((SPADES, 0, -10), (HEARTS, 8, 0), (CLUBS, 0, 10),
                         (DIAMONDS, -8, 0)):
        draw_pip(ctx, suit, cx + dx, cy + dy, 8.5, fill=emblem)
    return surf


def empty_place():
    """The place of an empty stack: a faint outline that lets the felt show."""
    surf = draw.surface(BACK_W, BACK_H)
    ctx = draw.context(surf)
    draw.rounded_rect(ctx, 1.0, 1.0, BACK_W - 2, BACK_H - 2, CORNER_RADIUS)
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(2.0)
    ctx.stroke()
    draw.rounded_rect(ctx, 5.5, 5.5, BACK_W - 11, BACK_H - 11, 2.5)
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.set_line_width(1.0)
    ctx.stroke()
    return surf


def all_faces():
    """(picture number, surface) for 1 to 54 in picture-number order."""
    result = []
    for rank_code in range(1, 14):
        for suit in (SPADES, CLUBS, HEARTS, DIAMONDS):
            result.append((face_number(suit, rank_code), face(suit, rank_code)))
    result.append((53, face(SPADES, 14)))
    result.append((54, face(CLUBS, 14)))
    return result
