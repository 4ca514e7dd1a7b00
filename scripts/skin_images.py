#!/usr/bin/env python3
"""Draws the pictures of the public site's default skin into site/Skin/Default:
the picture player's buttons (bt_u_* up, bt_d_* pressed) and tool bar
(img_tool1-3.jpg), the row mark Navi.Gif, the box-head backgrounds
MenuBg1.Gif-MenuBg10.Gif (one per number of boxes in a row), the missing
picture nopic.gif and the friend-link invitation nologo.gif (88 x 31).

Shapes and rendering are those of console_icons.py; JPEGs are written by
libvips' jpegsave, GIFs by gifsave.

Usage: scripts/skin_images.py [output folder]  (default: site/Skin/Default)
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from console_icons import circle, png, polygon, rect, render  # noqa: E402

NAVY = (0x2f, 0x4f, 0x72)
BLUE = (0x2e, 0x86, 0xde)
SKY = (0xc9, 0xdd, 0xf2)
PALE = (0xed, 0xf0, 0xf5)
GREY = (0x9a, 0xa7, 0xb4)
WHITE = (0xff, 0xff, 0xff)
GOLD = (0xe8, 0xb2, 0x3a)


def save(out, name, w, h, shapes):
    path = os.path.join(out, name)
    with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
        f.write(png(w, h, render(w, h, shapes, samples=2)))
    try:
        saver = "jpegsave" if name.lower().endswith(".jpg") else "gifsave"
        subprocess.run(["vips", saver, f.name, path], check=True)
    finally:
        os.unlink(f.name)


def bar(w, h):
    # A tool-bar strip: light top, darker bottom edge.
    return [rect(PALE, 0, 0, w, h), rect(SKY, 0, h * 0.55, w, h), rect(GREY, 0, h - 1, w, h)]


def button(pressed, glyph):
    face = BLUE if pressed else (0xb8, 0xc4, 0xd0)
    shapes = [rect(PALE, 0, 0, 30, 26), rect(face, 2, 3, 28, 23)]
    ink = WHITE if pressed else NAVY
    if glyph == "play":
        shapes.append(polygon(ink, [(11, 7), (21, 13), (11, 19)]))
    elif glyph == "stop":
        shapes.append(rect(ink, 10, 8, 20, 18))
    elif glyph == "rwd":
        shapes += [polygon(ink, [(15, 7), (7, 13), (15, 19)]), polygon(ink, [(23, 7), (15, 13), (23, 19)])]
    else:
        shapes += [polygon(ink, [(7, 7), (15, 13), (7, 19)]), polygon(ink, [(15, 7), (23, 13), (15, 19)])]
    return shapes


def picture(x0, y0, w, h):
    # A framed landscape: sky, a sun and two hills.
    return [rect(GREY, x0, y0, x0 + w, y0 + h), rect(SKY, x0 + 1, y0 + 1, x0 + w - 1, y0 + h - 1),
            circle(GOLD, x0 + w * 0.72, y0 + h * 0.3, h * 0.12),
            polygon(BLUE, [(x0 + 1, y0 + h - 1), (x0 + w * 0.35, y0 + h * 0.45), (x0 + w * 0.7, y0 + h - 1)]),
            polygon(NAVY, [(x0 + w * 0.4, y0 + h - 1), (x0 + w * 0.7, y0 + h * 0.6), (x0 + w - 1, y0 + h - 1)])]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "site", "Skin",
                                                              "Default")
    os.makedirs(out, exist_ok=True)
    for glyph in ("play", "stop", "rwd", "fwd"):
        save(out, f"bt_d_{glyph}.jpg", 30, 26, button(True, glyph))
        save(out, f"bt_u_{glyph}.jpg", 30, 26, button(False, glyph))
    save(out, "img_tool1.jpg", 450, 39, bar(450, 39))
    save(out, "img_tool2.jpg", 62, 39, bar(62, 39) + [polygon(BLUE, [(18, 12), (44, 19.5), (18, 27)])])
    save(out, "img_tool3.jpg", 270, 39, bar(270, 39))
    save(out, "Navi.Gif", 9, 9, [polygon(BLUE, [(2, 1), (7, 4.5), (2, 8)])])
    for n in range(1, 11):
        w = max(760 // n, 60)
        save(out, f"MenuBg{n}.Gif", w, 29, [rect(SKY, 0, 0, w, 29), rect(PALE, 0, 0, w, 12), rect(BLUE, 0, 0, 5, 29),
                                            rect(GREY, 0, 28, w, 29)])
    save(out, "nopic.gif", 120, 90, [rect(PALE, 0, 0, 120, 90)] + picture(30, 20, 60, 45))
    save(out, "nologo.gif", 88, 31, [rect(GREY, 0, 0, 88, 31), rect(WHITE, 1, 1, 87, 30)] + picture(6, 5, 28, 21) +
         [rect(BLUE, 40, 9, 80, 12), rect(SKY, 40, 15, 72, 18), rect(SKY, 40, 21, 76, 24)])


if __name__ == "__main__":
    main()
