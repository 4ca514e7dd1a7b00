#!/usr/bin/env python3
"""Draws the console's small GIF icons (people, groups, home, tree junctions,
usage bars, the publishing progress bar, the spacer, the file picker's tool bar and file-type icons)
into site/admin/Images.

Each icon is a list of flat-coloured shapes painted in order. A pixel is
sampled 4x4 times: it is opaque when most samples hit a shape, and takes the
mean colour of the samples that did, so inner edges are smooth while the outer
edge stays hard (GIF has only on/off transparency). The picture goes out as a
PNG and libvips' command-line tool turns it into the GIF.

Usage: scripts/console_icons.py [output folder]  (default: site/admin/Images)
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

# The console palette (see site/admin/Inc/*.css).
NAVY = (0x2f, 0x4f, 0x72)
DEEP = (0x1f, 0x4e, 0x8c)
BLUE = (0x2e, 0x86, 0xde)
SKY = (0x8f, 0xbd, 0xec)
PALE = (0xee, 0xf2, 0xf6)
WHITE = (0xff, 0xff, 0xff)
LINE = (0x9a, 0xa7, 0xb4)  # the tree lines of Node.gif / lastnode.gif
GOLD = (0xe8, 0xb2, 0x3a)  # the folder of folderclosed.gif
AMBER = (0xb7, 0x85, 0x2a)
RED = (0xc0, 0x39, 0x2b)


# Shapes: (colour, inside(x, y)) with x, y in pixel units, (0, 0) the top left corner.
def rect(c, x0, y0, x1, y1):
    return (c, lambda x, y: x0 <= x < x1 and y0 <= y < y1)


def circle(c, cx, cy, r):
    return (c, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r)


def shoulders(c, cx, cy, rx, ry, bottom):
    """The upper half of an ellipse, cut flat at `bottom`."""
    return (c, lambda x, y: y < bottom and ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1)


def polygon(c, pts):
    def inside(x, y):
        hit = False
        for i in range(len(pts)):
            (ax, ay), (bx, by) = pts[i], pts[i - 1]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return (c, inside)


def star(c, cx, cy, r):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(c, pts)


def render(w, h, shapes, samples=4):
    px = []
    for y in range(h):
        for x in range(w):
            hits = []
            for sy in range(samples):
                for sx in range(samples):
                    fx, fy = x + (sx + 0.5) / samples, y + (sy + 0.5) / samples
                    colour = None
                    for c, inside in shapes:
                        if inside(fx, fy):
                            colour = c
                    if colour:
                        hits.append(colour)
            if len(hits) * 2 < samples * samples:
                px.append((0, 0, 0, 0))
            else:
                px.append(tuple(round(sum(c[i] for c in hits) / len(hits)) for i in range(3)) + (255,))
    return px


def png(w, h, px):
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in px[y * w:(y + 1) * w]) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def save(out, name, w, h, shapes):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
        f.write(png(w, h, render(w, h, shapes)))
    try:
        subprocess.run(["vips", "gifsave", f.name, path], check=True)
    finally:
        os.unlink(f.name)


# A person: outlined head and shoulders; `s` scales from the 16-pixel drawing.
def person(cx, top, s, fill, edge):
    return [circle(edge, cx, top + 3.2 * s, 3.4 * s), circle(fill, cx, top + 3.2 * s, 2.5 * s),
            shoulders(edge, cx, top + 13.5 * s, 6.4 * s, 6.6 * s, top + 14 * s),
            shoulders(fill, cx, top + 13.5 * s, 5.5 * s, 5.7 * s, top + 13.2 * s),
            rect(edge, cx - 6.4 * s, top + 13.2 * s, cx + 6.4 * s, top + 14 * s)]


def admin(superuser):
    shapes = person(7.5, 1, 1, BLUE, DEEP)
    if superuser:  # the super administrator wears a gold star
        shapes += [star(AMBER, 12, 11, 4.4), star(GOLD, 12, 11.2, 3.2)]
    return shapes


def group(superuser):
    back = person(19.5, 2, 1.45, SKY, BLUE)
    front = person(12.5, 7, 1.55, BLUE, DEEP)
    shapes = back + front
    if superuser:  # the default group, the one of the super administrator
        shapes += [star(AMBER, 25, 23, 6.5), star(GOLD, 25, 23.3, 4.8)]
    return shapes


def home():
    return [polygon(NAVY, [(8, 0.5), (15.5, 8), (13.5, 8), (8, 2.8), (2.5, 8), (0.5, 8)]),
            rect(NAVY, 11, 2, 13, 5.5),
            polygon(NAVY, [(8, 2.8), (13.5, 8.3), (13.5, 15), (2.5, 15), (2.5, 8.3)]),
            polygon(WHITE, [(8, 4.2), (12.5, 8.7), (12.5, 14), (3.5, 14), (3.5, 8.7)]),
            rect(BLUE, 6.5, 9, 9.5, 14)]


# Tree junctions: a box with a minus (open) or a plus (closed) on the line of Node.gif.
def junction(last, opened):
    shapes = [rect(LINE, 8, 0, 9, 4), rect(LINE, 13, 8, 16, 9)]
    if not last:
        shapes.append(rect(LINE, 8, 13, 9, 16))
    shapes += [rect(LINE, 4, 4, 13, 13), rect(WHITE, 5, 5, 12, 12), rect(NAVY, 6, 8, 11, 9)]
    if not opened:
        shapes.append(rect(NAVY, 8, 6, 9, 11))
    return shapes


# An open folder (the menu group that shows its entries), a page (a menu
# entry) and a page laid out in blocks (a template in the template list).
def folder_open():
    return [polygon(AMBER, [(1, 3), (6, 3), (7.5, 5), (13, 5), (13, 7), (1, 7)]),
            rect(AMBER, 1, 5, 13, 14),
            polygon(GOLD, [(3.5, 7.5), (15.5, 7.5), (13, 14), (1, 14)])]


def page(lines):
    shapes = [polygon(NAVY, [(2.5, 0.5), (10, 0.5), (13.5, 4), (13.5, 15.5), (2.5, 15.5)]),
              polygon(WHITE, [(3.5, 1.5), (9.5, 1.5), (12.5, 4.5), (12.5, 14.5), (3.5, 14.5)]),
              polygon(SKY, [(9.5, 1.5), (12.5, 4.5), (9.5, 4.5)])]
    return shapes + lines


def doc():
    return page([rect(BLUE, 5, y, 11, y + 1) for y in (6, 8, 10, 12)])


def template():
    return page([rect(BLUE, 5, 6, 11, 8), rect(SKY, 5, 9, 7, 13), rect(BLUE, 8, 9, 11, 10), rect(BLUE, 8, 11, 11, 12)])


# Usage bars of the disk usage page: a segment lit from above, one hue per folder.
BAR_COLOURS = [(0x2e, 0x86, 0xde), (0x27, 0xae, 0x60), (0xe6, 0x7e, 0x22), (0x8e, 0x44, 0xad), (0xc0, 0x39, 0x2b),
               (0x16, 0xa0, 0x85), (0xd4, 0xac, 0x0d), (0x2f, 0x4f, 0x72), (0xd3, 0x54, 0x9a), (0x7f, 0x8c, 0x8d)]


def bar(c):
    light = tuple(min(255, v + (255 - v) // 2) for v in c)
    dark = tuple(v * 3 // 4 for v in c)
    return [rect(dark, 0, 0, 4, 10), rect(c, 0, 1, 4, 9), rect(light, 0, 2, 4, 4)]


def progress_bar():
    """The publishing runs' progress bar: a strip lit from above, stretched to the share done."""
    light = tuple(min(255, v + (255 - v) // 2) for v in BLUE)
    dark = tuple(v * 3 // 4 for v in BLUE)
    return [rect(dark, 0, 0, 4, 16), rect(BLUE, 0, 1, 4, 15), rect(light, 0, 2, 4, 6)]


# The file picker: tool-bar icons and the file-type icons of its preview.
GREEN = (0x27, 0xae, 0x60)
ORANGE = (0xe6, 0x7e, 0x22)
PURPLE = (0x8e, 0x44, 0xad)
GREY = (0x7f, 0x8c, 0x8d)


def arrow_left(c, x0, y0, w, h):
    """A solid arrow pointing left inside the box (x0, y0, w, h)."""
    my = y0 + h / 2
    return [polygon(c, [(x0, my), (x0 + w * 0.5, y0), (x0 + w * 0.5, y0 + h * 0.3), (x0 + w, y0 + h * 0.3),
                        (x0 + w, y0 + h * 0.7), (x0 + w * 0.5, y0 + h * 0.7), (x0 + w * 0.5, y0 + h)])]


def arrow_right(c, x0, y0, w, h):
    return [polygon(c, [(x0 + w, y0 + h / 2), (x0 + w * 0.5, y0), (x0 + w * 0.5, y0 + h * 0.3), (x0, y0 + h * 0.3),
                        (x0, y0 + h * 0.7), (x0 + w * 0.5, y0 + h * 0.7), (x0 + w * 0.5, y0 + h)])]


def arrow_up(c, cx, y0, w, h):
    return [polygon(c, [(cx, y0), (cx + w / 2, y0 + h * 0.5), (cx + w * 0.2, y0 + h * 0.5), (cx + w * 0.2, y0 + h),
                        (cx - w * 0.2, y0 + h), (cx - w * 0.2, y0 + h * 0.5), (cx - w / 2, y0 + h * 0.5)])]


def folder_shape(x0, y0, w, h):
    return [polygon(AMBER, [(x0, y0 + 2), (x0 + w * 0.4, y0 + 2), (x0 + w * 0.5, y0 + 4), (x0 + w, y0 + 4),
                            (x0 + w, y0 + h), (x0, y0 + h)]),
            rect(GOLD, x0 + 1, y0 + 5, x0 + w - 1, y0 + h - 1)]


def page(band):
    """A sheet with a folded corner and a coloured band, 30 by 30."""
    return [polygon(LINE, [(6, 1), (20, 1), (26, 7), (26, 29), (6, 29)]),
            polygon(WHITE, [(7, 2), (19.5, 2), (25, 7.5), (25, 28), (7, 28)]),
            polygon(LINE, [(19, 1.5), (19, 8), (25.5, 8)]), polygon(PALE, [(20, 3), (20, 7), (24, 7)]),
            rect(band, 3, 17, 23, 26)]


def lines(c):
    return [rect(c, 10, 6 + 3 * i, 22 if i % 2 else 18, 7 + 3 * i) for i in range(3)]


def brackets(c):
    return [polygon(WHITE, [(8, 21.5), (12, 18.5), (12, 20), (10, 21.5), (12, 23), (12, 24.5)]),
            polygon(WHITE, [(18, 21.5), (14, 18.5), (14, 20), (16, 21.5), (14, 23), (14, 24.5)])]


def picture_glyph(x0, y0, w, h):
    return [rect(SKY, x0, y0, x0 + w, y0 + h), circle(GOLD, x0 + w * 0.75, y0 + h * 0.3, h * 0.15),
            polygon(GREEN, [(x0, y0 + h), (x0 + w * 0.35, y0 + h * 0.4), (x0 + w * 0.6, y0 + h * 0.75),
                            (x0 + w * 0.75, y0 + h * 0.6), (x0 + w, y0 + h)])]


FILE_ICONS = {
    "txt": page(GREY) + lines(LINE),
    "gif": page(GREEN) + picture_glyph(10, 5, 12, 9),
    "jpg": page(BLUE) + picture_glyph(10, 5, 12, 9),
    "exe": page(NAVY) + [rect(NAVY, 9, 5, 23, 15), rect(WHITE, 10, 7, 22, 14)],
    "asp": page(RED) + lines(LINE) + brackets(RED),
    "html": page(ORANGE) + lines(LINE) + brackets(ORANGE),
    "perl": page(PURPLE) + lines(LINE) + brackets(PURPLE),
    "xml": page(GREEN) + lines(LINE) + brackets(GREEN),
    "vbs": page(DEEP) + lines(LINE) + brackets(DEEP),
    "script": page(GREY) + lines(LINE) + brackets(GREY),
    "zip": page(GOLD) + [rect(AMBER, 15, 2 + 3 * i, 17, 3.5 + 3 * i) for i in range(5)],
    "doc": page(DEEP) + lines(BLUE),
    "mail": page(SKY) + [rect(DEEP, 9, 6, 23, 15), rect(WHITE, 10, 7, 22, 14),
                         polygon(DEEP, [(10, 7), (16, 11.5), (22, 7), (22, 8.2), (16, 12.8), (10, 8.2)])],
    "flash": page(RED) + [polygon(RED, [(17, 4), (11, 11), (15, 11), (13, 16), (20, 9), (16, 9)])],
    "unknown": page(LINE) + [circle(GREY, 16, 10, 4), circle(WHITE, 16, 10, 2.4), rect(WHITE, 12, 10, 16, 15),
                             rect(GREY, 15, 11, 17, 13.5)],
}


def dialog_icons(out):
    save(out, "Folder/R.gif", 16, 16, [rect(LINE, 1, 2, 15, 14), rect(WHITE, 2, 3, 14, 13), rect(SKY, 9, 3, 14, 13)]
         + arrow_right(DEEP, 3, 5, 5, 6))
    save(out, "Folder/L.gif", 16, 16, [rect(LINE, 1, 2, 15, 14), rect(WHITE, 2, 3, 14, 13), rect(SKY, 9, 3, 14, 13)]
         + arrow_left(DEEP, 3, 5, 5, 6))
    save(out, "Folder/Back.gif", 21, 22, folder_shape(2, 5, 17, 14) + arrow_up(DEEP, 10.5, 7, 9, 10))
    save(out, "Folder/AddFolder.gif", 19, 17, folder_shape(1, 2, 15, 13)
         + [rect(GREEN, 12, 0, 15, 9), rect(GREEN, 9, 3, 18, 6), rect(WHITE, 13, 1, 14, 8), rect(WHITE, 10, 4, 17, 5)])
    save(out, "Folder/Upfiles.gif", 21, 22, [polygon(LINE, [(4, 8), (13, 8), (17, 12), (17, 21), (4, 21)]),
                                              polygon(WHITE, [(5, 9), (12.5, 9), (16, 12.5), (16, 20), (5, 20)])]
         + arrow_up(GREEN, 10.5, 1, 10, 13))
    save(out, "arrow.gif", 24, 22, folder_shape(3, 4, 18, 15) + arrow_up(DEEP, 12, 5, 10, 12))
    for name, shapes in FILE_ICONS.items():
        save(out, "FileIcon/%s.gif" % name, 30, 30, shapes)
    save(out, "FileIcon/DefaultPreview.gif", 96, 72, [rect(LINE, 0, 0, 96, 72), rect(PALE, 1, 1, 95, 71)]
         + picture_glyph(24, 16, 48, 36))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "site", "admin", "Images")
    save(out, "Space.gif", 1, 1, [])
    save(out, "home.gif", 16, 16, home())
    for flag in (0, 1):
        save(out, "Folder/Admin%d.gif" % flag, 16, 16, admin(flag == 1))
        save(out, "Folder/AdminGroup%d.gif" % flag, 32, 32, group(flag == 1))
    for last in (False, True):
        for opened in (True, False):
            save(out, "Folder/%s%s.gif" % ("End" if last else "", "Open" if opened else "Close"), 16, 16,
                 junction(last, opened))
    save(out, "Folder/HR.gif", 16, 16, [rect(LINE, 8, 0, 9, 16)])
    save(out, "Folder/folderopen.gif", 16, 16, folder_open())
    save(out, "Folder/doc.gif", 16, 16, doc())
    save(out, "Template.gif", 16, 16, template())
    for i, c in enumerate(BAR_COLOURS, 1):
        save(out, "pic/bar%d.gif" % i, 4, 10, bar(c))
    save(out, "bar9.gif", 4, 16, progress_bar())
    dialog_icons(out)


if __name__ == "__main__":
    main()
