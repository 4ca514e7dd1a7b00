#!/usr/bin/env python3
"""Draws the template area's grid icons into site/admin/Images: the folder
of the label and snippet browsers, the four label icons (Label0 to Label3,
by a label's icon code) and the two snippet icons (JS0 system, JS1 free),
all 32 by 32, with the drawing kit of console_icons.py.

Usage: scripts/template_icons.py [output folder]  (default: site/admin/Images)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from console_icons import AMBER, BLUE, DEEP, GOLD, LINE, NAVY, PALE, WHITE, circle, polygon, rect, save  # noqa: E402

GREEN = (0x27, 0xae, 0x60)
ORANGE = (0xe6, 0x7e, 0x22)
PURPLE = (0x8e, 0x44, 0xad)
DARK = {BLUE: DEEP, GREEN: (0x1c, 0x7a, 0x44), ORANGE: (0xa8, 0x5a, 0x16), PURPLE: (0x5e, 0x2d, 0x73)}


def folder():
    return [polygon(AMBER, [(2, 7), (12, 7), (15, 10), (30, 10), (30, 27), (2, 27)]),
            polygon(GOLD, [(3, 12), (29, 12), (29, 26), (3, 26)]),
            rect(AMBER, 3, 12, 29, 13)]


# A tag pointing left, with its eyelet.
def tag(c):
    edge = DARK[c]
    return [polygon(edge, [(1.5, 16), (10, 6), (30.5, 6), (30.5, 26), (10, 26)]),
            polygon(c, [(3.5, 16), (10.7, 7.5), (29, 7.5), (29, 24.5), (10.7, 24.5)]),
            circle(edge, 10, 16, 2.6), circle(WHITE, 10, 16, 1.5),
            rect(WHITE, 15, 12, 26, 13.5), rect(WHITE, 15, 18.5, 23, 20)]


# A script page with a folded corner and a coloured band.
def script(c):
    return [polygon(NAVY, [(5, 2), (21, 2), (28, 9), (28, 30), (5, 30)]),
            polygon(WHITE, [(6.3, 3.3), (20.4, 3.3), (26.7, 9.6), (26.7, 28.7), (6.3, 28.7)]),
            polygon(LINE, [(20, 3), (20, 10), (27, 10)]), polygon(PALE, [(20.8, 4.5), (20.8, 9.2), (25.5, 9.2)]),
            rect(c, 6.3, 19, 26.7, 28.7),
            rect(NAVY, 9, 8, 17, 9.3), rect(NAVY, 9, 12, 23, 13.3), rect(NAVY, 9, 15, 20, 16.3)]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "site", "admin", "Images")
    save(out, "Folder/folder.gif", 32, 32, folder())
    for code, c in enumerate((BLUE, GREEN, ORANGE, PURPLE)):
        save(out, "Label/Label%d.gif" % code, 32, 32, tag(c))
    save(out, "Label/JS0.gif", 32, 32, script(BLUE))
    save(out, "Label/JS1.gif", 32, 32, script(GREEN))


if __name__ == "__main__":
    main()
