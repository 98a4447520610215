"""The four suit symbols as cairo paths in a unit box centred on the origin.

Each path spans about -0.5..0.5 in both directions, so a caller scales the
context by the pip height it wants and fills with the suit's colour.
"""

import math

import cairo

SPADES, CLUBS, HEARTS, DIAMONDS = 1, 2, 3, 4

RED = (0.80, 0.05, 0.10)
BLACK = (0.07, 0.07, 0.09)


def colour(suit):
    return RED if suit in (HEARTS, DIAMONDS) else BLACK


def heart(ctx):
    ctx.move_to(0.0, 0.47)
    ctx.curve_to(-0.12, 0.30, -0.50, 0.10, -0.50, -0.17)
    ctx.curve_to(-0.50, -0.37, -0.36, -0.47, -0.25, -0.47)
    ctx.curve_to(-0.12, -0.47, -0.03, -0.39, 0.0, -0.27)
    ctx.curve_to(0.03, -0.39, 0.12, -0.47, 0.25, -0.47)
    ctx.curve_to(0.36, -0.47, 0.50, -0.37, 0.50, -0.17)
    ctx.curve_to(0.50, 0.10, 0.12, 0.30, 0.0, 0.47)
    ctx.close_path()


def diamond(ctx):
    # Slightly concave sides, as on printed cards.
    ctx.move_to(0.0, -0.5)
    ctx.curve_to(0.12, -0.30, 0.26, -0.14, 0.41, 0.0)
    ctx.curve_to(0.26, 0.14, 0.12, 0.30, 0.0, 0.5)
    ctx.curve_to(-0.12, 0.30, -0.26, 0.14, -0.41, 0.0)
    ctx.curve_to(-0.26, -0.14, -0.12, -0.30, 0.0, -0.5)
    ctx.close_path()


def spade(ctx):
    ctx.move_to(0.0, -0.5)
    ctx.curve_to(0.10, -0.32, 0.50, -0.12, 0.50, 0.11)
    ctx.curve_to(0.50, 0.29, 0.37, 0.37, 0.25, 0.37)
    ctx.curve_to(0.15, 0.37, 0.07, 0.32, 0.035, 0.25)
    ctx.curve_to(0.04, 0.36, 0.09, 0.45, 0.19, 0.5)
    ctx.line_to(-0.19, 0.5)
    ctx.curve_to(-0.09, 0.45, -0.04, 0.36, -0.035, 0.25)
    ctx.curve_to(-0.07, 0.32, -0.15, 0.37, -0.25, 0.37)
    ctx.curve_to(-0.37, 0.37, -0.50, 0.29, -0.50, 0.11)
    ctx.curve_to(-0.50, -0.12, -0.10, -0.32, 0.0, -0.5)
    ctx.close_path()


def club(ctx):
    r = 0.215
    # Three leaves drawn in the same direction so that the non-zero fill
    # joins them into one shape with the centre and the stem.
    for cx, cy in ((0.0, -0.265), (-0.265, 0.085), (0.265, 0.085)):
        ctx.new_sub_path()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.close_path()
    ctx.new_sub_path()
    ctx.arc(0.0, 0.02, 0.14, 0, 2 * math.pi)
    ctx.close_path()
    ctx.move_to(0.045, 0.05)
    ctx.curve_to(0.05, 0.30, 0.10, 0.43, 0.19, 0.5)
    ctx.line_to(-0.19, 0.5)
    ctx.curve_to(-0.10, 0.43, -0.05, 0.30, -0.045, 0.05)
    ctx.close_path()


SHAPES = {SPADES: spade, CLUBS: club, HEARTS: heart, DIAMONDS: diamond}


def draw_pip(ctx, suit, cx, cy, size, upside_down=False, fill=None):
    """Fills the suit symbol of the given height centred on (cx, cy)."""
    ctx.save()
    ctx.translate(cx, cy)
    if upside_down:
        ctx.rotate(math.pi)
    ctx.scale(size, size)
    ctx.new_path()
    SHAPES[suit](ctx)
    ctx.restore()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    if fill is None:
        fill = colour(suit)
    ctx.set_source_rgb(*fill[:3])
    ctx.fill()
