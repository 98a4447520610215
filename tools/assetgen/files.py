"""Writers for the container formats that cairo does not write: Windows
icons and cursors, animated GIF (through ImageMagick) and the placeholder
archive."""

import os
import shutil
import struct
import subprocess
import tempfile
import zipfile

import numpy as np

from . import draw, programs


def _dib(surf):
    """A 32-bit BITMAPINFOHEADER image with its AND mask, as icons carry it."""
    rgba = draw.rgba_from_surface(surf)
    h, w, _ = rgba.shape
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, 0, 0, 0, 0, 0)
    bgra = rgba[::-1, :, [2, 1, 0, 3]]  # rows bottom-up
    pixels = bgra.astype(np.uint8).tobytes()
    row_bytes = ((w + 31) // 32) * 4
    mask = bytearray()
    for row in rgba[::-1]:
        bits = np.packbits((row[:, 3] == 0).astype(np.uint8))
        line = bits.tobytes().ljust(row_bytes, b"\0")
        mask += line
    return header + pixels + bytes(mask), w, h


def _icon_file(path, surfaces, kind, hotspot=(0, 0)):
    entries, images = [], []
    offset = 6 + 16 * len(surfaces)
    for surf in surfaces:
        data, w, h = _dib(surf)
        if kind == 1:
            field1, field2 = 1, 32  # planes, bits per pixel
        else:
            field1, field2 = hotspot  # a cursor keeps its hot spot here
        entries.append(struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0,
                                   field1, field2, len(data), offset))
        images.append(data)
        offset += len(data)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(struct.pack("<HHH", 0, kind, len(surfaces)))
        out.write(b"".join(entries))
        out.write(b"".join(images))


def write_ico(path, surfaces):
    _icon_file(path, surfaces, 1)


def write_cur(path, surf, hotspot=(0, 0)):
    _icon_file(path, [surf], 2, hotspot)


def write_gif(path, frames, delay_centiseconds):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    work = tempfile.mkdtemp(prefix="marlowick-gif-")
    try:
        names = []
        for i, frame in enumerate(frames):
            name = os.path.join(work, "frame%02d.png" % i)
            frame.write_to_png(name)
            names.append(name)
        subprocess.run([programs.find("convert", "imagemagick"), "-delay", str(delay_centiseconds),
                        "-loop", "0", *names, path], check=True)
    finally:
        shutil.rmtree(work)


def write_placeholder_zip(path, note):
    """A small valid archive with fixed dates, so regenerating changes nothing."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        info = zipfile.ZipInfo("README.txt", date_time=(1980, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        archive.writestr(info, note)
