#!/usr/bin/env python3
"""Draws the article and picture browsers' icons and the calendar button as GIF files.

site/admin/Images/Folder/: for each of the three sizes (32 icons, 48 tiles,
16 lists) a top folder, a folder, word and picture articles and picture
groups verified (1) and not (0); site/admin/Images/date.gif (20x20). Run from
the repository root.
"""
import os
import struct

PALETTE = [(255, 255, 255), (0, 0, 0), (240, 200, 80), (200, 150, 40), (60, 120, 220), (30, 70, 160),
           (250, 250, 250), (120, 120, 120), (60, 170, 80), (210, 50, 50), (200, 200, 200), (255, 255, 255),
           (230, 240, 255), (90, 90, 90), (255, 230, 150), (0, 0, 0)]
TRANSPARENT = 11


def gif(path, w, h, px):
    out = bytearray(b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF3, 0, 0))
    for r, g, b in PALETTE:
        out += bytes((r, g, b))
    out += bytes((0x21, 0xF9, 4, 1, 0, 0, TRANSPARENT, 0))
    out += b"\x2c" + struct.pack("<HHHHB", 0, 0, w, h, 0)
    # LZW with a clear code before every few pixels: codes stay 5 bits wide.
    min_size = 4
    clear, end = 1 << min_size, (1 << min_size) + 1
    codes = []
    flat = [px[y][x] for y in range(h) for x in range(w)]
    for i, p in enumerate(flat):
        if i % 12 == 0:
            codes.append(clear)
        codes.append(p)
    codes.append(end)
    bits, nbits, data = 0, 0, bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += 5
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    out.append(min_size)
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out += b"\x00\x3b"
    with open(path, "wb") as f:
        f.write(out)


def canvas(n):
    return [[TRANSPARENT] * n for _ in range(n)]


def rect(px, x0, y0, x1, y1, c, edge=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            on_edge = edge is not None and (x in (x0, x1) or y in (y0, y1))
            px[y][x] = edge if on_edge else c


def folder(n):
    px = canvas(n)
    s = n / 16
    rect(px, int(1 * s), int(3 * s), int(6 * s), int(5 * s), 2, 3)
    rect(px, int(1 * s), int(5 * s), int(14 * s), int(13 * s), 2, 3)
    return px


def domain(n):
    px = canvas(n)
    c, r = (n - 1) / 2, n / 2 - 1
    for y in range(n):
        for x in range(n):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if d <= r:
                px[y][x] = 5 if d > r - max(1, n // 16) else 4
    for x in range(n):
        if px[int(c)][x] == 4:
            px[int(c)][x] = 12
    return px


def page(n, picture, verified):
    px = canvas(n)
    s = n / 16
    rect(px, int(3 * s), int(1 * s), int(12 * s), int(14 * s), 6, 13)
    if picture:
        rect(px, int(5 * s), int(4 * s), int(10 * s), int(8 * s), 8)
    else:
        for k in range(3):
            y = int((4 + 2 * k) * s)
            rect(px, int(5 * s), y, int(10 * s), y, 7)
    y = int(11 * s)
    rect(px, int(5 * s), y, int(10 * s), y, 7)
    if not verified:
        rect(px, int(10 * s), int(10 * s), int(14 * s), int(14 * s), 9)
    return px


def calendar():
    px = canvas(20)
    rect(px, 1, 2, 18, 18, 0, 13)
    rect(px, 1, 2, 18, 6, 9)
    for y in (9, 12, 15):
        for x in (4, 8, 12, 16):
            rect(px, x - 1, y, x, y + 1, 13)
    return px


def main():
    folder_dir = "site/admin/Images/Folder"
    for n, (top, sub, pic, word, group) in {
        32: ("bigdomain", None, "ThePicNews", "TheWordNews", "Picture"),
        48: ("Superdomain", "TheSuperFolder", "TheSuperPicNews", "TheSuperWordNews", "TheSuperPicture"),
        16: ("domain", "SmallFolder", "TheSmallPicNews", "TheSmallWordNews", "TheSmallPicture"),
    }.items():
        gif(os.path.join(folder_dir, top + ".gif"), n, n, domain(n))
        if sub:
            gif(os.path.join(folder_dir, sub + ".gif"), n, n, folder(n))
        for v in (0, 1):
            gif(os.path.join(folder_dir, "%s%d.gif" % (pic, v)), n, n, page(n, True, v))
            gif(os.path.join(folder_dir, "%s%d.gif" % (word, v)), n, n, page(n, False, v))
            gif(os.path.join(folder_dir, "%s%d.gif" % (group, v)), n, n, page(n, True, v))
    gif("site/admin/Images/date.gif", 20, 20, calendar())


if __name__ == "__main__":
    main()
