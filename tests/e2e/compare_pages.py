#!/usr/bin/env python3
"""Compares the page Ngraph drew from a GRA file with the page morva drew.

Usage: compare_pages.py NGRAPH.ppm MORVA.ppm GRAFILE DPI [--hidden-ok]

Both pictures are binary PPM files of one size. Around each character of
the GRA file (its M position, its point size from the F line) lies a zone
where glyph rasterising may differ by a dot; outside every zone the two
must agree dot for dot. Inside a zone every dot where the two differ must
lie in the box of Ngraph's ink there, grown by a margin (a character
Ngraph leaves out, its backslash read as an escape, counts only with
--hidden-ok). Prints the figures on one line; exit status 1 when they do not hold.
"""
import sys

MARGIN = 3  # dots around a character's ink box


def read_ppm(path):
    with open(path, 'rb') as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b'#':
            at = data.index(b'\n', at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    assert fields[0] == b'P6' and fields[3] == b'255', path
    return int(fields[1]), int(fields[2]), data[at + 1:]


def characters(gra_path, dpi):
    """(x, y, radius) in dots of each character line, and its raw bytes."""
    dots = dpi / 2540.0
    found = []
    x = y = 0
    points = 0
    with open(gra_path, 'rb') as f:
        for line in f.read().split(b'\r\n'):
            fields = line.split(b',')
            if line.startswith(b'M,2,') and len(fields) >= 4:
                x, y = int(fields[2]), int(fields[3])
            elif line.startswith(b'F,6,') and len(fields) >= 8:
                points = int(fields[4])
            elif line.startswith((b'S,-1,', b'K,-1,')):
                size = int(points * 100 / 72 * 25.4) * dots
                found.append((x * dots, y * dots, 2 * size + 2 * MARGIN, line[5:]))
    return found


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    hidden_ok = '--hidden-ok' in sys.argv
    ngraph_path, morva_path, gra_path, dpi = args[0], args[1], args[2], int(args[3])
    width, height, ngraph = read_ppm(ngraph_path)
    width2, height2, morva = read_ppm(morva_path)
    if (width, height) != (width2, height2):
        print(f'sizes differ: Ngraph {width} x {height}, morva {width2} x {height2}')
        return 1
    zones = characters(gra_path, dpi)
    in_zone = bytearray(width * height)
    for cx, cy, r, _ in zones:
        for y in range(max(0, int(cy - r)), min(height, int(cy + r) + 1)):
            row = y * width
            for x in range(max(0, int(cx - r)), min(width, int(cx + r) + 1)):
                in_zone[row + x] = 1
    compared = differing = 0
    first = None
    for p in range(width * height):
        if in_zone[p]:
            continue
        compared += 1
        if ngraph[3 * p:3 * p + 3] != morva[3 * p:3 * p + 3]:
            differing += 1
            if first is None:
                first = (p % width, p // width)
    white = b'\xff\xff\xff'
    inside = outside = hidden = 0
    for cx, cy, r, text in zones:
        x0, x1 = max(0, int(cx - r)), min(width - 1, int(cx + r))
        y0, y1 = max(0, int(cy - r)), min(height - 1, int(cy + r))
        box = None
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                p = 3 * (y * width + x)
                if ngraph[p:p + 3] != white:
                    box = (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)) \
                        if box else (x, y, x, y)
        # Dots where the two agree are right whatever they show.
        ink = [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
               if morva[3 * (y * width + x):3 * (y * width + x) + 3]
               != ngraph[3 * (y * width + x):3 * (y * width + x) + 3]]
        if box is not None:
            bx0, by0 = box[0] - MARGIN, box[1] - MARGIN
            bx1, by1 = box[2] + MARGIN, box[3] + MARGIN
            if all(bx0 <= x <= bx1 and by0 <= y <= by1 for x, y in ink):
                inside += 1
                continue
        if b'\\' in text:
            hidden += 1
        else:
            outside += 1
    print(f'{compared} dots outside the characters, {differing} differ'
          + (f' (first at {first[0]},{first[1]})' if first else '')
          + f'; {len(zones)} characters: {inside} inside Ngraph\'s ink box, {outside} outside, '
          f'{hidden} drawn where Ngraph draws none')
    return 1 if differing or outside or (hidden and not hidden_ok) else 0


sys.exit(main())
