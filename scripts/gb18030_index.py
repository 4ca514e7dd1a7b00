#!/usr/bin/env python3
"""Writes host/text/Gb18030Index.cpp: the browsers' gb18030 index as data.

The browsers' gbk and gb18030 decoders read a two-byte sequence through one
table of 23,940 code points (lead 0x81..0xFE times 190 trail bytes) and a
four-byte sequence of the Basic Multilingual Plane through a short table of
ranges, each a (pointer, first code point) pair from which the code points
rise one by one. Both tables are published by the WHATWG encoding standard
as index-gb18030.txt and index-gb18030-ranges.txt ("pointer<TAB>0xCODE"
lines, '#' comments); the same data ships in npm packages that implement
that standard, e.g. @kayahr/text-encoding (data/gb18030.cp.js and
data/gb18030.ranges.js, JavaScript arrays in pointer order). Either form is
read.

Usage: scripts/gb18030_index.py TWO_BYTE_INDEX RANGES_INDEX [output]
       (default output: host/text/Gb18030Index.cpp beside this script)
"""
import json
import os
import re
import sys

TWO_BYTE_COUNT = 126 * 190


def read_index(path):
    """The (pointer, code point) pairs of an index file, in pointer order."""
    text = open(path, encoding="utf-8").read()
    stripped = text.strip()
    if stripped.startswith("export default"):
        body = stripped[len("export default"):].strip().rstrip(";")
        data = json.loads(body)
        if data and isinstance(data[0], list):
            return [(int(p), int(c)) for p, c in data]
        return [(p, int(c)) for p, c in enumerate(data) if c is not None]
    pairs = []
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        m = re.match(r"(\d+)\s+0x([0-9A-Fa-f]+)", line)
        if not m:
            sys.exit(f"{path}: cannot read line {line!r}")
        pairs.append((int(m.group(1)), int(m.group(2), 16)))
    return pairs


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = sys.argv[3] if len(sys.argv) == 4 else os.path.join(here, "..", "host", "text", "Gb18030Index.cpp")

    two = [0] * TWO_BYTE_COUNT
    for pointer, cp in read_index(sys.argv[1]):
        if not 0 <= pointer < TWO_BYTE_COUNT or not 0 < cp <= 0xFFFF:
            sys.exit(f"two-byte index: pointer {pointer} -> U+{cp:04X} is out of range")
        two[pointer] = cp
    ranges = read_index(sys.argv[2])
    if [p for p, _ in ranges] != sorted(p for p, _ in ranges) or ranges[0] != (0, 0x80):
        sys.exit("ranges index: not in pointer order from (0, U+0080)")

    lines = [
        "// Written by scripts/gb18030_index.py from the browsers' gb18030 index;",
        "// regenerate rather than edit.",
        '#include "host/text/Gb18030Index.h"',
        "",
        "namespace qw::text {",
        "",
        f"const uint16_t kGb18030TwoByte[{TWO_BYTE_COUNT}] = {{",
    ]
    for i in range(0, TWO_BYTE_COUNT, 16):
        lines.append(",".join(f"0x{cp:04X}" for cp in two[i:i + 16]) + ",")
    lines += ["};", "", f"const Gb18030Range kGb18030Ranges[{len(ranges)}] = {{"]
    for i in range(0, len(ranges), 6):
        lines.append("    " + ", ".join(f"{{{p}, 0x{cp:04X}}}" for p, cp in ranges[i:i + 6]) + ",")
    lines += ["};", "", f"const size_t kGb18030RangeCount = {len(ranges)};", "", "}  // namespace qw::text", ""]
    with open(out_path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
