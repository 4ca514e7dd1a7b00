#!/usr/bin/env python3
"""Draws the icons of the friend-link, announcement, inner-link and login-log
pages into site/admin/Images (the link folder and link icons of the browser,
the list icons) and the placeholder logo of text links into site/Skin/Default,
with the shapes and the GIF writer of console_icons.py.

Usage: scripts/link_icons.py [site folder]  (default: site)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from console_icons import (AMBER, BLUE, DEEP, GOLD, LINE, NAVY, PALE, RED, SKY, WHITE,  # noqa: E402
                           circle, folder_shape, polygon, rect, save)


def ring(c, cx, cy, r, width):
    return (c, lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r)


def chain(x, y, s):
    """Two interlocked rings; `s` scales from the 16-pixel drawing."""
    return [ring(DEEP, x + 5 * s, y + 8 * s, 4.2 * s, 1.6 * s), ring(BLUE, x + 11 * s, y + 8 * s, 4.2 * s, 1.6 * s)]


def sheet(extra):
    return [polygon(NAVY, [(2.5, 0.5), (10, 0.5), (13.5, 4), (13.5, 15.5), (2.5, 15.5)]),
            polygon(WHITE, [(3.5, 1.5), (9.5, 1.5), (12.5, 4.5), (12.5, 14.5), (3.5, 14.5)])] + extra


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "site"
    images = os.path.join(site, "admin", "Images")
    save(images, "Folder/LinkFolder.gif", 32, 32, folder_shape(2, 4, 28, 24) + chain(8, 12, 1))
    save(images, "Folder/Link.gif", 16, 16, chain(0, 0, 1))
    save(images, "Announce.gif", 16, 16,
         [polygon(RED, [(1.5, 6), (5, 6), (12.5, 2), (12.5, 14), (5, 10), (1.5, 10)]), rect(AMBER, 13.5, 7, 15.5, 9),
          rect(NAVY, 3.5, 10, 5.5, 14.5)])
    save(images, "Inner.gif", 16, 16, sheet([rect(BLUE, 5, y, 11, y + 1) for y in (4, 6)]
                                            + [ring(DEEP, 7, 11, 2.4, 1), ring(BLUE, 10, 11, 2.4, 1)]))
    save(images, "Log.gif", 16, 16, sheet([rect(LINE, 5, y, 11, y + 1) for y in (4, 6, 8)]
                                          + [circle(GOLD, 10, 11.5, 2.6), rect(NAVY, 9.5, 10, 10.5, 12)]))
    save(os.path.join(site, "Skin", "Default"), "NoLinkLogo.gif", 88, 31,
         [rect(LINE, 0, 0, 88, 31), rect(PALE, 1, 1, 87, 30)] + chain(36, 7.5, 1) + [rect(SKY, 6, 26, 82, 27)])


if __name__ == "__main__":
    main()
