"""The program's icon, which the desktop shows in its menus and on the window:
two cards fanned on a tile of the table's felt, the ace of spades in front."""

import math

import cairo

from . import draw
from .suits import HEARTS, SPADES, colour, draw_pip

# Drawn in a 256-unit box and scaled to each size.
BOX = 256.0
SIZES = (48, 128, 256)
CARD_W, CARD_H = 112.0, 150.0


def _card(ctx, angle, suit, label):
    """A card turned about the middle of its foot, with one index and a large pip."""
    ctx.save()
    ctx.translate(BOX / 2, 214)
    ctx.rotate(angle)
    ctx.translate(-CARD_W / 2, -CARD_H)
    draw.rounded_rect(ctx, 0, 0, CARD_W, CARD_H, 11)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.save()
    ctx.translate(3, 4)
    ctx.fill()
    ctx.restore()
    draw.rounded_rect(ctx, 0, 0, CARD_W, CARD_H, 11)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill_preserve()
    ctx.set_line_width(2.5)
    ctx.set_source_rgb(0.42, 0.42, 0.45)
    ctx.stroke()
    ctx.set_source_rgb(*colour(suit))
    draw.text_centred(ctx, label, 20, 34, 30)
    draw_pip(ctx, suit, 20, 52, 20)
    draw_pip(ctx, suit, CARD_W / 2 + 4, CARD_H / 2 + 10, 62)
    ctx.restore()


def icon(size):
    surf = draw.surface(size, size)
    ctx = draw.context(surf)
    ctx.scale(size / BOX, size / BOX)
    draw.rounded_rect(ctx, 8, 8, 240, 240, 44)
    felt = cairo.RadialGradient(128, 110, 20, 128, 128, 180)
    felt.add_color_stop_rgb(0, 0.16, 0.55, 0.27)
    felt.add_color_stop_rgb(1, 0.06, 0.30, 0.14)
    ctx.set_source(felt)
    ctx.fill_preserve()
    ctx.set_line_width(5)
    ctx.set_source_rgb(0.04, 0.20, 0.09)
    ctx.stroke()
    _card(ctx, -math.radians(16), HEARTS, "K")
    _card(ctx, math.radians(10), SPADES, "A")
    return surf
