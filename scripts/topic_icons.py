#!/usr/bin/env python3
"""Draws the icon of a special topic in the topic browser's grid
(site/admin/Images/Folder/Special.gif): a folder holding a star, with the
shapes and the GIF writer of console_icons.py.

Usage: scripts/topic_icons.py [site folder]  (default: site)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from console_icons import RED, folder_shape, save, star  # noqa: E402


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "site"
    images = os.path.join(site, "admin", "Images")
    save(images, "Folder/Special.gif", 32, 32, folder_shape(2, 4, 28, 24) + [star(RED, 16, 17, 7.5)])


if __name__ == "__main__":
    main()
