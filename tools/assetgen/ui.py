"""Toolkit pictures: the navigation bar, image button sheets, the carousel's
selection and shadow, and the small logo, spinner and cursor pictures."""

import math

import cairo
import numpy as np

from . import draw

TILE = 27
LOOKS = ("disabled", "enabled", "hot", "pressed")

# Ball colours per look: (top of the gradient, bottom, rim, glyph).
BALL_STYLES = {
    "disabled": ("#e4e4e4", "#b4b4b4", "#8c8c8c", "#9a9a9a"),
    "enabled": ("#6aa8ec", "#1d5aa8", "#143f78", "#ffffff"),
    "hot": ("#9fd0ff", "#2d7cd6", "#1a5298", "#ffffff"),
    "pressed": ("#2f609c", "#15375f", "#0d2442", "#dfe9f5"),
}


def _ball(ctx, look):
    top, bottom, rim, _ = BALL_STYLES[look]
    cx = cy = TILE / 2.0
    r = 11.5
    if look == "hot":
        glow = cairo.RadialGradient(cx, cy, r - 1, cx, cy, r + 2.5)
        glow.add_color_stop_rgba(0, 0.55, 0.85, 1.0, 0.8)
        glow.add_color_stop_rgba(1, 0.55, 0.85, 1.0, 0.0)
        ctx.set_source(glow)
        ctx.arc(cx, cy, r + 2.5, 0, 2 * math.pi)
        ctx.fill()
    gradient = cairo.LinearGradient(0, cy - r, 0, cy + r)
    gradient.add_color_stop_rgba(0, *draw.rgb(top))
    gradient.add_color_stop_rgba(1, *draw.rgb(bottom))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(gradient)
    ctx.fill_preserve()
    draw.set_colour(ctx, rim)
    ctx.set_line_width(1.0)
    ctx.stroke()
    # Glassy highlight across the upper half.
    shine = cairo.LinearGradient(0, cy - r, 0, cy)
    shine.add_color_stop_rgba(0, 1, 1, 1, 0.65 if look != "pressed" else 0.25)
    shine.add_color_stop_rgba(1, 1, 1, 1, 0.05)
    ctx.save()
    ctx.translate(cx, cy - r * 0.45)
    ctx.scale(r * 0.78, r * 0.5)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(shine)
    ctx.fill()


def _arrow(ctx, look, pointing_left):
    colour = BALL_STYLES[look][3]
    ctx.save()
    ctx.translate(TILE / 2.0, TILE / 2.0)
    if look == "pressed":
        ctx.translate(0.5, 0.8)
    if not pointing_left:
        ctx.scale(-1, 1)
    ctx.move_to(-6.5, 0)
    ctx.line_to(-0.5, -6)
    ctx.line_to(-0.5, -2.6)
    ctx.line_to(6.5, -2.6)
    ctx.line_to(6.5, 2.6)
    ctx.line_to(-0.5, 2.6)
    ctx.line_to(-0.5, 6)
    ctx.close_path()
    ctx.restore()
    draw.set_colour(ctx, colour)
    ctx.fill_preserve()
    ctx.set_source_rgba(0, 0, 0, 0.25 if look != "disabled" else 0.1)
    ctx.set_line_width(0.6)
    ctx.stroke()


def _glyph_fullscreen(ctx, colour):
    draw.set_colour(ctx, colour)
    ctx.set_line_width(1.8)
    c = TILE / 2.0
    for sx in (-1, 1):
        for sy in (-1, 1):
            ctx.move_to(c + sx * 6, c + sy * 2.5)
            ctx.line_to(c + sx * 6, c + sy * 6)
            ctx.line_to(c + sx * 2.5, c + sy * 6)
            ctx.stroke()


def _glyph_help(ctx, colour):
    draw.set_colour(ctx, colour)
    draw.text_centred(ctx, "?", TILE / 2.0, TILE / 2.0 + 5.5, 16.0)


def _glyph_console(ctx, colour):
    draw.set_colour(ctx, colour)
    c = TILE / 2.0
    ctx.set_line_width(1.8)
    ctx.move_to(c - 6, c - 4)
    ctx.line_to(c - 1.5, c)
    ctx.line_to(c - 6, c + 4)
    ctx.stroke()
    ctx.move_to(c, c + 4.5)
    ctx.line_to(c + 6, c + 4.5)
    ctx.stroke()


def _draw_tile(ctx, column, row, look, glyph):
    ctx.save()
    ctx.translate(column * TILE, row * TILE)
    ctx.rectangle(0, 0, TILE, TILE)
    ctx.clip()
    _ball(ctx, look)
    if look == "pressed":
        ctx.translate(0.5, 0.8)
    glyph(ctx, look)
    ctx.restore()


def back_forward_sheet():
    """Column 0 the back arrow, column 1 the forward arrow; one row per look."""
    surf = draw.surface(2 * TILE, 4 * TILE)
    ctx = draw.context(surf)
    for row, look in enumerate(LOOKS):
        for column in (0, 1):
            ctx.save()
            ctx.translate(column * TILE, row * TILE)
            ctx.rectangle(0, 0, TILE, TILE)
            ctx.clip()
            _ball(ctx, look)
            _arrow(ctx, look, pointing_left=column == 0)
            ctx.restore()
    return surf


GLYPHS = {"fullscreen": _glyph_fullscreen, "help": _glyph_help,
          "console": _glyph_console}


def single_button_sheet(name):
    """A one-column sheet of the same four looks for a single button."""
    surf = draw.surface(TILE, 4 * TILE)
    ctx = draw.context(surf)
    for row, look in enumerate(LOOKS):
        _draw_tile(ctx, 0, row, look,
                   lambda c, l: GLYPHS[name](c, BALL_STYLES[l][3]))
    return surf


NAV_BG_W, NAV_BG_H = 60, 31


def navigation_background():
    """The glassy strip behind the back and forward buttons."""
    surf = draw.surface(NAV_BG_W, NAV_BG_H)
    ctx = draw.context(surf)
    draw.rounded_rect(ctx, 0.5, 0.5, NAV_BG_W - 1, NAV_BG_H - 1, 13.5)
    gradient = cairo.LinearGradient(0, 0, 0, NAV_BG_H)
    gradient.add_color_stop_rgba(0, 0.92, 0.95, 1.0, 0.85)
    gradient.add_color_stop_rgba(0.5, 0.70, 0.78, 0.88, 0.80)
    gradient.add_color_stop_rgba(1, 0.50, 0.58, 0.70, 0.85)
    ctx.set_source(gradient)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.2, 0.27, 0.38, 0.9)
    ctx.set_line_width(1.0)
    ctx.stroke()
    draw.rounded_rect(ctx, 1.5, 1.5, NAV_BG_W - 3, NAV_BG_H / 2.0 - 1, 6)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    return surf


SELECTION_W, SELECTION_H = 138, 108
SHADOW_W, SHADOW_H = 166, 90


def _blur(alpha, radius):
    """Gaussian blur of a 2-D array, with the array padded so nothing wraps."""
    pad = int(radius * 3) + 1
    padded = np.pad(alpha, pad)
    h, w = padded.shape
    fy = np.fft.fftfreq(h)[:, None]
    fx = np.fft.fftfreq(w)[None, :]
    gain = np.exp(-2 * (math.pi * radius) ** 2 * (fx ** 2 + fy ** 2))
    result = np.real(np.fft.ifft2(np.fft.fft2(padded) * gain))
    return np.clip(result[pad:-pad, pad:-pad], 0, 1)


def carousel_selection():
    """A soft light frame that shows 9 pixels round the hovered picture."""
    w, h = SELECTION_W, SELECTION_H
    yy, xx = np.mgrid[0:h, 0:w]
    inside = ((xx >= 5) & (xx < w - 5) & (yy >= 5) & (yy < h - 5)).astype(float)
    glow = _blur(inside, 2.5)
    pixels = np.zeros((h, w, 4))
    pixels[:, :, 0] = 0.72
    pixels[:, :, 1] = 0.88
    pixels[:, :, 2] = 1.0
    pixels[:, :, 3] = 0.9 * glow
    surf = draw.surface_from_rgba(pixels)
    ctx = draw.context(surf)
    draw.rounded_rect(ctx, 6.5, 6.5, w - 13, h - 13, 3)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.set_line_width(1.5)
    ctx.stroke()
    return surf


def carousel_shadow():
    """A soft shadow that falls from the picture towards the lower right."""
    w, h = SHADOW_W, SHADOW_H
    yy, xx = np.mgrid[0:h, 0:w].astype(float)
    # The shadow of the 120 by 90 picture, offset and stretched to the right,
    # fading as it falls away.
    body = ((xx >= 6) & (xx < 150) & (yy >= 8) & (yy < h - 4)).astype(float)
    soft = _blur(body, 3.0)
    fade = np.clip(1.0 - (xx - 100) / 66.0, 0.0, 1.0)
    pixels = np.zeros((h, w, 4))
    pixels[:, :, 3] = 0.55 * soft * np.where(xx < 100, 1.0, fade)
    return draw.surface_from_rgba(pixels)


def logo(size):
    """The small round emblem used for the icon and the logo picture."""
    surf = draw.surface(size, size)
    ctx = draw.context(surf)
    ctx.scale(size / 64.0, size / 64.0)
    draw.rounded_rect(ctx, 2, 2, 60, 60, 14)
    gradient = cairo.LinearGradient(0, 0, 0, 64)
    gradient.add_color_stop_rgb(0, 0.36, 0.52, 0.95)
    gradient.add_color_stop_rgb(1, 0.20, 0.16, 0.55)
    ctx.set_source(gradient)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.12, 0.10, 0.35)
    ctx.set_line_width(2.0)
    ctx.stroke()
    draw.rounded_rect(ctx, 5, 4, 54, 26, 11)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.fill()
    ctx.set_source_rgb(1, 1, 1)
    draw.text_centred(ctx, "ziv", 32, 42, 26)
    return surf


SPINNER_SIZE = 32
SPINNER_FRAMES = 12


def spinner_frame(index):
    """One frame of the loading animation, on white, the dots fading behind
    the leading one."""
    surf = draw.surface(SPINNER_SIZE, SPINNER_SIZE)
    ctx = draw.context(surf)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    c = SPINNER_SIZE / 2.0
    for dot in range(SPINNER_FRAMES):
        age = (index - dot) % SPINNER_FRAMES
        a = 2 * math.pi * dot / SPINNER_FRAMES - math.pi / 2
        shade = 0.25 + 0.75 * age / (SPINNER_FRAMES - 1)
        ctx.set_source_rgb(shade * 0.9, shade * 0.92, shade)
        ctx.arc(c + 11 * math.cos(a), c + 11 * math.sin(a), 2.6, 0, 2 * math.pi)
        ctx.fill()
    return surf


CURSOR_SIZE = 32


def transparent_cursor():
    return draw.surface(CURSOR_SIZE, CURSOR_SIZE)
