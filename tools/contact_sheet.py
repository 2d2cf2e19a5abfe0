#!/usr/bin/env python3
"""Lays the screen checks' pictures side by side in one PNG, for a person to look at in one glance.

    python3 tools/contact_sheet.py build/release/screens               # writes screens/contact-sheet.png
    python3 tools/contact_sheet.py build/release/screens --out sheet.png --columns 8 --scale 3

Every PNG in the folder (but the sheet itself) becomes a tile, in name order, shrunk by the scale
(every n-th pixel's box average) with its file name under it in a strip of its own. Only the
standard library: the pictures are the game's own RGBA PNGs, which this reads and writes itself.
"""
import argparse
import os
import struct
import sys
import zlib

SHEET = "contact-sheet.png"
BACKGROUND = (24, 24, 28, 255)
LABEL_HEIGHT = 14

# A 3x5 pixel font for the labels: digits, letters, '-', '_' and '.', enough for file names.
GLYPHS = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010", "P": "110101110100100",
    "Q": "010101101110011", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100111101111", "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    "-": "000000111000000", "_": "000000000000111", ".": "000000000000010",
}


def read_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA or RGB, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, width = 8, [], 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or color not in (2, 6) or interlace:
                raise ValueError(path + ": only 8-bit RGB(A), non-interlaced PNGs")
            channels = 4 if color == 6 else 3
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, prev, channels)
        rows.append(line if channels == 4 else with_alpha(line))
        prev = line
    return width, height, rows


def unfilter(kind, line, prev, bpp):
    for i in range(len(line)):
        left = line[i - bpp] if i >= bpp else 0
        up = prev[i]
        if kind == 1:
            line[i] = (line[i] + left) & 255
        elif kind == 2:
            line[i] = (line[i] + up) & 255
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            upleft = prev[i - bpp] if i >= bpp else 0
            p = left + up - upleft
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - upleft)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else upleft)) & 255


def with_alpha(rgb):
    out = bytearray()
    for i in range(0, len(rgb), 3):
        out += rgb[i:i + 3] + b"\xff"
    return out


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def shrink(width, height, rows, scale):
    """Every scale x scale box of pixels averaged into one."""
    w, h = width // scale, height // scale
    out = []
    for y in range(h):
        line = bytearray(w * 4)
        for x in range(w):
            acc = [0, 0, 0, 0]
            for dy in range(scale):
                row = rows[y * scale + dy]
                for dx in range(scale):
                    i = (x * scale + dx) * 4
                    for c in range(4):
                        acc[c] += row[i + c]
            n = scale * scale
            line[x * 4:x * 4 + 4] = bytes(v // n for v in acc)
        out.append(line)
    return w, h, out


def draw_label(canvas, x0, y0, text, max_width):
    x = x0
    for ch in text.upper():
        glyph = GLYPHS.get(ch)
        if x + 3 > x0 + max_width:
            break
        if glyph:
            for gy in range(5):
                for gx in range(3):
                    if glyph[gy * 3 + gx] == "1":
                        for s in range(2):
                            for t in range(2):
                                px, py = x + gx * 2 + s, y0 + gy * 2 + t
                                canvas[py][px * 4:px * 4 + 4] = b"\xe8\xe8\xe8\xff"
        x += 8


def sheet(pictures, columns, scale):
    tiles = []
    for path in pictures:
        w, h, rows = read_png(path)
        tiles.append((os.path.splitext(os.path.basename(path))[0], shrink(w, h, rows, scale)))
    tile_w = max(t[1][0] for t in tiles) + 8
    tile_h = max(t[1][1] for t in tiles) + LABEL_HEIGHT + 8
    cols = min(columns, len(tiles))
    lines = (len(tiles) + cols - 1) // cols
    width, height = cols * tile_w, lines * tile_h
    canvas = [bytearray(bytes(BACKGROUND) * width) for _ in range(height)]
    for i, (name, (w, h, rows)) in enumerate(tiles):
        x0, y0 = (i % cols) * tile_w + 4, (i // cols) * tile_h + 4
        for y in range(h):
            canvas[y0 + y][x0 * 4:(x0 + w) * 4] = rows[y]
        draw_label(canvas, x0, y0 + h + 2, name, w)
    return width, height, canvas


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("folder", help="the folder of screen pictures (build/release/screens)")
    ap.add_argument("--out", help="the sheet to write (default: FOLDER/" + SHEET + ")")
    ap.add_argument("--columns", type=int, default=8)
    ap.add_argument("--scale", type=int, default=3, help="each picture shrunk this many times")
    a = ap.parse_args(argv)
    out = a.out or os.path.join(a.folder, SHEET)
    pictures = sorted(os.path.join(a.folder, f) for f in os.listdir(a.folder)
                      if f.endswith(".png") and f != os.path.basename(out))
    if not pictures:
        print("contact_sheet: no pictures in " + a.folder, file=sys.stderr)
        return 1
    write_png(out, *sheet(pictures, max(1, a.columns), max(1, a.scale)))
    print("contact_sheet: %d screens -> %s" % (len(pictures), out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
