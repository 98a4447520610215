"""The felt, the kings' pictures and the menu's preview of a dealt game."""

import math
import random

import cairo
import numpy as np

from . import cards, draw

FELT_SIZE = 64
KING_SIZE = 32
PREVIEW_W, PREVIEW_H = 120, 90


def _periodic_noise(rng, size, cutoff):
    """Smooth noise that wraps at the edges: white noise low-passed through
    the FFT, whose circular convolution makes the tile seamless."""
    white = rng.standard_normal((size, size))
    fy = np.fft.fftfreq(size)[:, None]
    fx = np.fft.fftfreq(size)[None, :]
    gain = np.exp(-(fx ** 2 + fy ** 2) / (2 * cutoff ** 2))
    smooth = np.real(np.fft.ifft2(np.fft.fft2(white) * gain))
    return smooth / (np.abs(smooth).max() + 1e-12)


def felt():
    rng = np.random.default_rng(1729)
    size = FELT_SIZE
    clouds = _periodic_noise(rng, size, 0.05)
    grain = _periodic_noise(rng, size, 0.35)
    # Fibres: noise stretched along a slight diagonal, also wrapped.
    fibres = _periodic_noise(rng, size, 0.25)
    fibres = 0.5 * (fibres + np.roll(np.roll(fibres, 1, axis=0), 2, axis=1))
    shade = 1.0 + 0.07 * clouds + 0.05 * grain + 0.04 * fibres
    base = np.array([0.13, 0.47, 0.23])
    pixels = np.ones((size, size, 4))
    for i in range(3):
        pixels[:, :, i] = base[i] * shade
    return draw.surface_from_rgba(pixels)


def _king_head(ctx, look):
    """A king's head filling a 32 by 32 picture; look is 'left', 'right' or 'smile'."""
    ink = (0.16, 0.10, 0.06)
    shift = {"left": -1.0, "right": 1.0, "smile": 0.0}[look]
    cx = 16.0 + shift * 0.6

    def outline(fill, width=0.9):
        draw.set_colour(ctx, fill)
        ctx.fill_preserve()
        ctx.set_source_rgb(*ink)
        ctx.set_line_width(width)
        ctx.stroke()

    # Hair behind the face.
    ctx.save()
    ctx.translate(cx, 17.5)
    ctx.scale(9.5, 9.0)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    outline("#7a4a22")
    # Face.
    ctx.save()
    ctx.translate(cx + shift * 1.4, 18.0)
    ctx.scale(7.6, 8.4)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    outline("#f6d3aa")
    # Beard.
    fx = cx + shift * 1.4
    ctx.move_to(fx - 7.4, 18.5)
    ctx.curve_to(fx - 7.2, 26.5, fx - 3.5, 30.5, fx, 30.8)
    ctx.curve_to(fx + 3.5, 30.5, fx + 7.2, 26.5, fx + 7.4, 18.5)
    ctx.curve_to(fx + 5.5, 22.5, fx + 3.0, 23.0, fx, 23.0)
    ctx.curve_to(fx - 3.0, 23.0, fx - 5.5, 22.5, fx - 7.4, 18.5)
    ctx.close_path()
    outline("#8a5526")
    # Mouth.
    ctx.set_source_rgb(*ink)
    if look == "smile":
        ctx.move_to(fx - 4.2, 23.3)
        ctx.curve_to(fx - 2.0, 27.8, fx + 2.0, 27.8, fx + 4.2, 23.3)
        ctx.curve_to(fx + 2.0, 24.6, fx - 2.0, 24.6, fx - 4.2, 23.3)
        ctx.close_path()
        ctx.set_source_rgb(0.55, 0.08, 0.08)
        ctx.fill_preserve()
        ctx.set_source_rgb(*ink)
        ctx.set_line_width(0.7)
        ctx.stroke()
        ctx.set_source_rgba(0.95, 0.45, 0.45, 0.55)
        for side in (-1, 1):
            ctx.arc(fx + side * 5.0, 20.6, 1.6, 0, 2 * math.pi)
            ctx.fill()
    else:
        ctx.set_line_width(0.9)
        ctx.move_to(fx - 2.4 + shift * 0.5, 24.6)
        ctx.line_to(fx + 2.4 + shift * 0.5, 24.6)
        ctx.stroke()
    # Moustache.
    ctx.set_source_rgb(0.45, 0.26, 0.10)
    ctx.move_to(fx - 4.6, 23.0)
    ctx.curve_to(fx - 2.5, 20.8, fx - 0.6, 21.2, fx, 22.0)
    ctx.curve_to(fx + 0.6, 21.2, fx + 2.5, 20.8, fx + 4.6, 23.0)
    ctx.curve_to(fx + 2.5, 22.4, fx + 0.8, 22.8, fx, 23.2)
    ctx.curve_to(fx - 0.8, 22.8, fx - 2.5, 22.4, fx - 4.6, 23.0)
    ctx.close_path()
    ctx.fill()
    # Nose, turned towards where the king looks.
    ctx.set_source_rgb(*ink)
    ctx.set_line_width(0.8)
    ctx.move_to(fx + shift * 0.3, 16.8)
    ctx.line_to(fx + shift * 1.8, 20.2)
    ctx.line_to(fx - shift * 0.6, 20.6)
    ctx.stroke()
    # Eyes.
    for side in (-1, 1):
        ex = fx + side * 3.1
        if look == "smile":
            ctx.set_line_width(1.0)
            ctx.arc(ex, 17.4, 1.5, math.pi * 1.1, math.pi * 1.9)
            ctx.stroke()
        else:
            ctx.set_source_rgb(1, 1, 1)
            ctx.save()
            ctx.translate(ex, 16.6)
            ctx.scale(1.8, 1.4)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            ctx.fill()
            ctx.set_source_rgb(*ink)
            ctx.arc(ex + shift * 1.0, 16.7, 1.0, 0, 2 * math.pi)
            ctx.fill()
    # Crown.
    ctx.move_to(cx - 8.0, 11.5)
    ctx.line_to(cx - 9.0, 2.5)
    ctx.line_to(cx - 4.5, 7.0)
    ctx.line_to(cx, 1.0)
    ctx.line_to(cx + 4.5, 7.0)
    ctx.line_to(cx + 9.0, 2.5)
    ctx.line_to(cx + 8.0, 11.5)
    ctx.close_path()
    outline("#f0c02a")
    ctx.rectangle(cx - 8.0, 9.5, 16.0, 2.4)
    outline("#d9a514", 0.6)
    for x, colour in ((-4.6, "#c62a2f"), (0.0, "#2b4f9e"), (4.6, "#c62a2f")):
        ctx.arc(cx + x, 10.7, 1.0, 0, 2 * math.pi)
        draw.set_colour(ctx, colour)
        ctx.fill()
    for x in (-9.0, 0.0, 9.0):
        ctx.arc(cx + x, 2.2 if x else 1.0, 1.1, 0, 2 * math.pi)
        draw.set_colour(ctx, "#fff4c0")
        ctx.fill_preserve()
        ctx.set_source_rgb(*ink)
        ctx.set_line_width(0.5)
        ctx.stroke()


def king(look):
    surf = draw.surface(KING_SIZE, KING_SIZE)
    _king_head(draw.context(surf), look)
    return surf


# The game's layout, as the preview shows it.
TABLE_W, TABLE_H = 800, 600
MARGIN = (TABLE_W - 8 * cards.FACE_W) // 9
TOP_ROW_Y = 2 * MARGIN
CELL_X = [MARGIN + i * (cards.FACE_W + MARGIN // 2) for i in range(4)]
FOUNDATION_X = [TABLE_W - MARGIN // 2 - 4 * (cards.FACE_W + MARGIN // 2)
                + i * (cards.FACE_W + MARGIN // 2) for i in range(4)]
COLUMN_X = [MARGIN + i * (cards.FACE_W + MARGIN) for i in range(8)]
COLUMN_Y = 4 * MARGIN + cards.FACE_H
COLUMN_STEP = 20
BORDER = 40


def _table_scene(faces):
    surf = draw.surface(TABLE_W, TABLE_H)
    ctx = draw.context(surf)
    tile = felt()
    pattern = cairo.SurfacePattern(tile)
    pattern.set_extend(cairo.EXTEND_REPEAT)
    ctx.set_source(pattern)
    ctx.paint()
    # The darkened bands at the top and the bottom edge.
    for top in (True, False):
        y0 = 0 if top else TABLE_H
        y1 = BORDER if top else TABLE_H - BORDER
        gradient = cairo.LinearGradient(0, y0, 0, y1)
        gradient.add_color_stop_rgba(0, 0, 0, 0, 0.45)
        gradient.add_color_stop_rgba(1, 0, 0, 0, 0.0)
        ctx.set_source(gradient)
        ctx.rectangle(0, min(y0, y1), TABLE_W, BORDER)
        ctx.fill()
    empty = cards.empty_place()
    for x in CELL_X + FOUNDATION_X:
        ctx.set_source_surface(empty, x, TOP_ROW_Y)
        ctx.paint()
    ctx.set_source_surface(king("left"), 384, TOP_ROW_Y + (cards.FACE_H - KING_SIZE) // 2)
    ctx.paint()
    numbers = list(range(1, 53))
    random.Random(52).shuffle(numbers)
    index = 0
    for column, x in enumerate(COLUMN_X):
        for row in range(7 if column < 4 else 6):
            ctx.set_source_surface(faces[numbers[index]], x, COLUMN_Y + row * COLUMN_STEP)
            ctx.paint()
            index += 1
    return surf


def preview(faces):
    """A small picture of a freshly dealt game, for the menu's carousel."""
    scene = _table_scene(faces)
    surf = draw.surface(PREVIEW_W, PREVIEW_H)
    ctx = draw.context(surf)
    ctx.scale(PREVIEW_W / TABLE_W, PREVIEW_H / TABLE_H)
    pattern = cairo.SurfacePattern(scene)
    pattern.set_filter(cairo.FILTER_BEST)
    ctx.set_source(pattern)
    ctx.paint()
    ctx.identity_matrix()
    ctx.rectangle(0.5, 0.5, PREVIEW_W - 1, PREVIEW_H - 1)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(1.0)
    ctx.stroke()
    return surf
