#!/usr/bin/env python3
"""Draws the program's pictures as 16-colour files in resources/.

The pictures are drawn here as text grids, one character a pixel, so that they can
be read and changed in a diff. Run it after changing a grid; the files it writes are
committed.
"""
import struct
import sys
from pathlib import Path

# The 16-colour palette the pictures use (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (127, 127, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
# One character per palette entry, in palette order: black, maroon, green, olive, navy,
# purple, teal, silver, grey, red, lime, yellow, blue, magenta, cyan, white.
KEYS = "0rgonmtsGRLYbMcW"


def pixels(grid):
    rows = [line for line in grid.strip("\n").split("\n")]
    width = len(rows[0])
    assert all(len(r) == width for r in rows), "ragged picture"
    return width, len(rows), [[KEYS.index(ch) for ch in r] for r in rows]


def dib_4bit(width, height, rows, with_mask):
    """A bottom-up 4-bit DIB: header, palette, colour bits and (for icons) a mask."""
    stride = ((width * 4 + 31) // 32) * 4
    bits = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, index in enumerate(row):
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        bits += line
    mask = bytearray()
    if with_mask:
        mask_stride = ((width + 31) // 32) * 4
        mask = bytearray(mask_stride * height)  # all opaque
    header_height = height * 2 if with_mask else height
    header = struct.pack("<IiiHHIIiiII", 40, width, header_height, 1, 4, 0, len(bits) + len(mask), 2835, 2835, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    return header + palette + bits + mask


def write_bmp(path, grid):
    width, height, rows = pixels(grid)
    dib = dib_4bit(width, height, rows, with_mask=False)
    offset = 14 + 40 + 16 * 4
    path.write_bytes(b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, offset) + dib)


def write_ico(path, grid):
    width, height, rows = pixels(grid)
    dib = dib_4bit(width, height, rows, with_mask=True)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(dib), 22)
    path.write_bytes(directory + dib)


# The main icon: a few points of the cloud on black, joined by lines, one of them white.
MAINICON = """
00000000000000000000000000000000
00000000000000000000000000000000
0000000000000000000000YY00000000
0000000000000000000000YY00000000
000000000000000000000Y0000000000
0000000000000000000YY00000000000
00000000cc0000000YY0000000000000
00000000cc00000YY000000000000000
000000000cc00YY00000000000000000
0000000000ccYY000000000000000000
00000000000cYY000000000000000000
00000000000c00000000000000000000
0000000000c000000000000000000000
0000000000c0000000000MM000000000
000000000c00000000MMMMM000000000
000000000c00000MMM00000000000000
00000000c000MMM00000000000000000
00000000cMMM00000000000000000000
0000000MMM0000000000000000000000
0000000MM0L000000000000000000000
0000000000L000000000000000000000
00000000000L00000000000000000000
00000000000L00000000000WW0000000
000000000000L0000000LLLWW0000000
000000000000L00LLLLL000000000000
0000000000000LLL0000000000000000
0000000000000LL00000000000000000
00RR000000000000000000000000bb00
00RR000000000000000000000000bb00
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
"""

# Button pictures. The bottom-left pixel's colour is shown as transparent.
# Check mark, 18 x 18: a green tick with a darker green body and a dark blue lower
# edge, on olive.
GLYPH_CHECK = """
oooooooooooooooooo
oooooooooooooooooo
ooooooooooooooLooo
oooooooooooooLLgoo
ooooooooooooLLggoo
oooooooooooLLggnoo
ooooooooooLLggnooo
oooooooooLLggnoooo
ooLooooooLggnooooo
oLLgooooLLgnoooooo
oLLggooLLggnoooooo
ooLLggLLggnooooooo
oooLLgLggnoooooooo
ooooLLggnooooooooo
oooooLgnoooooooooo
oooooonooooooooooo
oooooooooooooooooo
oooooooooooooooooo
"""

# Cross, 15 x 16: dark red, bright red upper-left edges, grey lower-right edges, on olive.
GLYPH_CROSS = """
ooooooooooooooo
ooooooooooooooo
ooRRoooooooRRoo
oRrrGoooooRrrGo
oRrrrGoooRrrrGo
ooGrrrGoRrrrGoo
oooGrrrRrrrGooo
ooooGrrrrrGoooo
ooooRrrrrrGoooo
oooRrrrGrrrGooo
ooRrrrGoGrrrGoo
oRrrrGoooGrrrGo
oRrrGoooooGrrGo
ooGGoooooooGGoo
ooooooooooooooo
ooooooooooooooo
"""

# Return arrow, 16 x 16: bright green outlined in black, pointing left along the top
# and curving back on the right to the lower left, on light grey.
GLYPH_RETURN = """
ssssssssssssssss
ssss0sssssssssss
sss0L0ssssssssss
ss0LL00000000sss
s0LLLLLLLLLLL0ss
ss0LL0000000LL0s
sss0L0sssssss0L0
ssss0ssssssss0L0
sssssssssssss0L0
ssssssssssss0LL0
sss0000000000LL0
ss0LLLLLLLLLLL0s
sss0000000000L0s
ssssssssssss00ss
ssssssssssssssss
ssssssssssssssss
"""

# The online button's picture, 15 x 18: a globe, blue seas and green land outlined in
# black with a white gleam on the left, on olive.
ONLINEBTN = """
ooooooooooooooo
ooooo00000ooooo
ooo00bbLLb00ooo
oo0bbbLLLLbb0oo
oo0bbLLLLbbb0oo
o0bbbbLLbbbLg0o
o0WbbbbLbbLLg0o
o0WbbbbbbbLgg0o
o0bbLLbbbbbgb0o
o0bLLLLbbbbbb0o
o0bLLLLLbbbbb0o
o0bbLLLgbbLbb0o
oo0bbLgbbbLg0oo
oo0bbbgbbbbb0oo
ooo00bbbbb00ooo
ooooo00000ooooo
ooooooooooooooo
ooooooooooooooo
"""


def greyed(grid):
    """The disabled form of a button picture: its shape in grey, engraved with a white
    copy one pixel down and to the right, on the same background."""
    rows = [list(r) for r in grid.strip("\n").split("\n")]
    background = rows[-1][0]
    out = [[background] * len(r) for r in rows]
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == background:
                continue
            if y + 1 < len(rows) and x + 1 < len(row) and rows[y + 1][x + 1] == background:
                out[y + 1][x + 1] = "W"
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != background:
                out[y][x] = "G"
    return "\n".join("".join(r) for r in out)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "resources"
    write_ico(out / "MAINICON.ico", MAINICON)
    write_bmp(out / "GLYPH_CHECK.bmp", GLYPH_CHECK)
    write_bmp(out / "GLYPH_CHECK_GREY.bmp", greyed(GLYPH_CHECK))
    write_bmp(out / "GLYPH_CROSS.bmp", GLYPH_CROSS)
    write_bmp(out / "GLYPH_RETURN.bmp", GLYPH_RETURN)
    write_bmp(out / "ONLINEBTN.bmp", ONLINEBTN)


if __name__ == "__main__":
    main()
