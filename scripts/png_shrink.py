#!/usr/bin/env python3
"""Rewrites a PNG that the game wrote (8-bit RGB or RGBA, stored deflate blocks) compressed, and
optionally halved in size: `png_shrink.py IN.png OUT.png [--half]`.

The game's own writer stores its pixels uncompressed so that it needs no compression library; the
pictures committed to the repository (the README's, the package's screenshots) are made small here
with Python's zlib, each row filtered with the PNG filter that compresses it best.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"png_shrink: {path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"png_shrink: {path}: only 8-bit RGB or RGBA without interlacing is read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def halve(width, height, channels, rows):
    out = []
    for y in range(0, height - 1, 2):
        r0, r1 = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, width - 1, 2):
            for ch in range(channels):
                i, j = x * channels + ch, (x + 1) * channels + ch
                line.append((r0[i] + r0[j] + r1[i] + r1[j] + 2) // 4)
        out.append(bytes(line))
    return width // 2, height // 2, channels, out


def write_png(path, width, height, channels, rows):
    stride = width * channels
    raw, prev = bytearray(), bytes(stride)
    for line in rows:
        # Up and Sub are cheap to compute in Python and win on most rows of a rendered picture.
        up = bytes((line[x] - prev[x]) & 255 for x in range(stride))
        sub = bytes((line[x] - (line[x - channels] if x >= channels else 0)) & 255 for x in range(stride))
        best = min(((0, line), (1, sub), (2, up)), key=lambda c: len(zlib.compress(c[1], 1)))
        raw.append(best[0])
        raw += best[1]
        prev = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    colour = 2 if channels == 3 else 6
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    args = [a for a in sys.argv[1:] if a != "--half"]
    if len(args) != 2:
        sys.exit("usage: png_shrink.py IN.png OUT.png [--half]")
    image = read_png(args[0])
    if "--half" in sys.argv:
        image = halve(*image)
    write_png(args[1], *image)


if __name__ == "__main__":
    main()
