#!/usr/bin/env python3
"""Writes the story bench's pictures as PNG files into the folder given:
bg001.png .. bg100.png (800x600 RGB, a vertical gradient with 4 bits of
noise per byte, so each compresses to about 0.8 MB and no two are alike),
end.png, window.png (800x150, translucent body, opaque frame) and
nameplate.png. The top-left 32x32 square of a background is its marker:
pure red for bg001, pure green for end.png, never either for the others.
Only the standard library is used; files that exist are kept."""
import os
import random
import struct
import sys
import zlib


def png(path, width, height, rows, alpha):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path + ".part", "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
                + chunk(b"IEND", b""))
    os.replace(path + ".part", path)


def background(path, seed, marker):
    rng = random.Random(seed)
    top, bottom = rng.randrange(0, 120), rng.randrange(100, 240)
    noise = rng.randbytes(800 * 600 * 3)
    rows = []
    for y in range(600):
        base = top + (bottom - top) * y // 599
        table = bytes((base + (v & 15)) & 255 for v in range(256))
        row = noise[y * 2400:(y + 1) * 2400].translate(table)
        if y < 32:
            row = bytes(marker) * 32 + row[96:]
        rows.append(row)
    png(path, 800, 600, rows, False)


def solid(path, width, height, rgba, frame=None):
    rows = []
    for y in range(height):
        row = bytearray(bytes(rgba) * width)
        if frame and (y < 4 or y >= height - 4):
            row = bytearray(bytes(frame) * width)
        elif frame:
            row[0:16] = bytes(frame) * 4
            row[-16:] = bytes(frame) * 4
        rows.append(bytes(row))
    png(path, width, height, rows, True)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for n in range(1, 101):
        path = os.path.join(folder, "bg%03d.png" % n)
        if os.path.exists(path):
            continue
        marker = (255, 0, 0) if n == 1 else (n * 2 + 20, n + 40, 200 - n)
        background(path, n, marker)
    end = os.path.join(folder, "end.png")
    if not os.path.exists(end):
        rows = [(bytes((0, 255, 0)) * 32 + bytes((32, 64, 96)) * 768) if y < 32 else bytes((32, 64, 96)) * 800
                for y in range(600)]
        png(end, 800, 600, rows, False)
    window = os.path.join(folder, "window.png")
    if not os.path.exists(window):
        solid(window, 800, 150, (20, 30, 60, 150), frame=(224, 224, 255, 255))
    plate = os.path.join(folder, "nameplate.png")
    if not os.path.exists(plate):
        solid(plate, 240, 44, (60, 30, 20, 200))


if __name__ == "__main__":
    main(sys.argv[1])
