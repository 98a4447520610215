"""Cairo helpers shared by every picture: surfaces, shapes, text and PNG output."""

import math
import os
import subprocess

import cairo

from . import programs

FONT = "DejaVu Sans"
FONT_CONDENSED = "DejaVu Sans Condensed"


def surface(width, height):
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)


def context(surf):
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return ctx


def rgb(hex_text, alpha=1.0):
    """'#rrggbb' to an (r, g, b, a) tuple of cairo floats."""
    value = hex_text.lstrip("#")
    return (int(value[0:2], 16) / 255.0, int(value[2:4], 16) / 255.0,
            int(value[4:6], 16) / 255.0, alpha)


def set_colour(ctx, colour):
    if isinstance(colour, str):
        colour = rgb(colour)
    if len(colour) == 3:
        ctx.set_source_rgb(*colour)
    else:
        ctx.set_source_rgba(*colour)


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def text_centred(ctx, text, cx, baseline, size, family=FONT, bold=True,
                 x_scale=1.0):
    """Draws text centred on cx with its baseline at baseline.

    x_scale narrows wide labels ("10") so that they fit the same column as
    the one-letter ranks.
    """
    ctx.save()
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    extents = ctx.text_extents(text)
    ctx.translate(cx, baseline)
    ctx.scale(x_scale, 1.0)
    ctx.move_to(-(extents.x_bearing + extents.width / 2.0), 0)
    ctx.show_text(text)
    ctx.restore()


def write_png(surf, path):
    """Writes the surface as PNG, then packs it tighter with optipng: the same
    pixels in the same colour type (so every decoder reads them as before),
    only better filtered and deflated, which the page's weight feels."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surf.write_to_png(path)
    subprocess.run([programs.find("optipng", "optipng"), "-quiet", "-o7", "-nc", "-nb", "-np", "-nx",
                    "-strip", "all", path], check=True)


def surface_from_rgba(pixels):
    """Builds an ARGB32 surface from an (h, w, 4) float array of straight RGBA in 0..1."""
    import numpy as np

    h, w, _ = pixels.shape
    surf = surface(w, h)
    stride = surf.get_stride()
    alpha = np.clip(pixels[:, :, 3], 0.0, 1.0)
    out = np.zeros((h, stride // 4, 4), dtype=np.uint8)
    # Cairo wants premultiplied BGRA in native (little-endian) order.
    for channel, index in ((2, 0), (1, 1), (0, 2)):
        out[:, :w, channel] = np.round(np.clip(pixels[:, :, index], 0, 1) * alpha * 255)
    out[:, :w, 3] = np.round(alpha * 255)
    surf.flush()
    buffer = surf.get_data()
    buffer[:] = out.tobytes()
    surf.mark_dirty()
    return surf


def rgba_from_surface(surf):
    """The surface's pixels as an (h, w, 4) uint8 array of straight RGBA."""
    import numpy as np

    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    data = np.frombuffer(bytes(surf.get_data()), dtype=np.uint8).reshape(h, stride // 4, 4)[:, :w]
    bgra = data.astype(np.float64)
    alpha = bgra[:, :, 3]
    safe = np.where(alpha > 0, alpha, 1.0)
    result = np.zeros((h, w, 4), dtype=np.uint8)
    for index, channel in ((0, 2), (1, 1), (2, 0)):
        result[:, :, index] = np.clip(np.round(bgra[:, :, channel] * 255.0 / safe), 0, 255)
    result[:, :, 3] = data[:, :, 3]
    return result
