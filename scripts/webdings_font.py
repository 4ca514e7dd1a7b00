#!/usr/bin/python3
"""Draws the small web font "webdings" that the list pagers need
(site/Skin/webdings.woff). The pagers write their arrows as symbol-font
characters, <font face='webdings'>9</font> and so on, and no current browser
on Linux or macOS has a font of that name; the console's and the public
pages' style sheets declare this one under it, with the four arrows at the
characters the pagers write:

    9  first page   |<<  (a bar and two left triangles)
    3  previous     <    (a left triangle)
    4  next         >    (a right triangle)
    :  last page    >>|  (two right triangles and a bar)

Every other character falls back to the page's own fonts.

The font file is committed: a fresh installation needs nothing of this
script. Running it again writes the same bytes (fixed time stamps).
It needs fontTools (Debian: python3-fonttools).

Usage: scripts/webdings_font.py [site folder]  (default: site)
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EM = 1000
ASCENT, DESCENT = 800, -200
# The arrows stand on the base line and reach the height of a capital.
LOW, HIGH = 20, 600
MID = (LOW + HIGH) // 2
# 2026-01-01 00:00 UTC in seconds since 1904-01-01, the font's time base.
STAMP = 3849984000


def polygon(pen, points):
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def left(x_tip, x_base):
    """A triangle pointing left, its points in clockwise order."""
    return [(x_base, HIGH), (x_base, LOW), (x_tip, MID)]


def bar(x0, x1):
    return [(x0, LOW), (x0, HIGH), (x1, HIGH), (x1, LOW)]


def mirrored(shapes, width):
    """The shapes mirrored about the middle of `width`, still clockwise."""
    return [[(width - x, y) for x, y in reversed(s)] for s in shapes]


SINGLE, DOUBLE = 700, 1000
SHAPES = {
    "prev": (SINGLE, [left(120, 580)]),
    "first": (DOUBLE, [bar(80, 180), left(180, 540), left(540, 900)]),
}
SHAPES["next"] = (SINGLE, mirrored(SHAPES["prev"][1], SINGLE))
SHAPES["last"] = (DOUBLE, mirrored(SHAPES["first"][1], DOUBLE))
CHARACTERS = {ord("9"): "first", ord("3"): "prev", ord("4"): "next", ord(":"): "last", 0x20: "space"}


def build():
    order = [".notdef", "space", "first", "prev", "next", "last"]
    fb = FontBuilder(EM, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(CHARACTERS)
    glyphs, widths = {}, {".notdef": 500, "space": 300}
    for name in (".notdef", "space"):
        glyphs[name] = TTGlyphPen(None).glyph()
    for name, (width, shapes) in SHAPES.items():
        pen = TTGlyphPen(None)
        for s in shapes:
            polygon(pen, s)
        glyphs[name] = pen.glyph()
        widths[name] = width
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    fb.setupHorizontalMetrics({n: (widths[n], getattr(glyf[n], "xMin", 0)) for n in order})
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    fb.setupNameTable({"familyName": "webdings", "styleName": "Regular", "uniqueFontIdentifier": "qwcms webdings arrows",
                       "fullName": "webdings", "psName": "webdings-Regular", "version": "Version 1.0"})
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, usWinAscent=ASCENT, usWinDescent=-DESCENT)
    fb.setupPost()
    fb.setupHead(created=STAMP, modified=STAMP)
    return fb.font


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "site")
    font = build()
    font.flavor = "woff"
    font.save(os.path.join(site, "Skin", "webdings.woff"))


if __name__ == "__main__":
    main()
