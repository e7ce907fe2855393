#!/usr/bin/env python3
"""Draws Embrel's icons and toolbar bitmap and writes them into res/.

The pictures are pixel art kept here as text, one character a pixel, so a
change to them is a reviewable diff. Run it from anywhere:

    python3 tools/draw-art.py

It writes res/embrel.ico (the frame's icon, 32x32 and 16x16), res/embreldoc.ico
(the document icon, 32x32) and res/toolbar.bmp (eight 16x15 buttons), all with
the sixteen standard colours at 4 bits a pixel.
"""

import os
import struct

# The sixteen standard colours, in the system palette's order, as (R, G, B).
PALETTE = [
    (0x00, 0x00, 0x00),  # black
    (0x80, 0x00, 0x00),  # dark red
    (0x00, 0x80, 0x00),  # dark green
    (0x80, 0x80, 0x00),  # dark yellow
    (0x00, 0x00, 0x80),  # dark blue
    (0x80, 0x00, 0x80),  # dark magenta
    (0x00, 0x80, 0x80),  # dark cyan
    (0xC0, 0xC0, 0xC0),  # light grey
    (0x80, 0x80, 0x80),  # dark grey
    (0xFF, 0x00, 0x00),  # red
    (0x00, 0xFF, 0x00),  # green
    (0xFF, 0xFF, 0x00),  # yellow
    (0x00, 0x00, 0xFF),  # blue
    (0xFF, 0x00, 0xFF),  # magenta
    (0x00, 0xFF, 0xFF),  # cyan
    (0xFF, 0xFF, 0xFF),  # white
]

# One character per pixel: upper case the dark colours, lower case the
# bright ones; a space is transparent (icons only).
KEY = {
    "K": 0, "R": 1, "G": 2, "Y": 3, "B": 4, "M": 5, "C": 6, ".": 7,
    "D": 8, "r": 9, "g": 10, "y": 11, "b": 12, "m": 13, "c": 14, "W": 15,
}
TRANSPARENT = " "

# Toolbar buttons, 16x15 each, in toolbar order, on the light-grey ground.
BUTTONS = {
    "new": """
................
..KKKKKKKK......
..KWWWWWWKK.....
..KWWWWWWKWK....
..KWWWWWWKKKK...
..KWWWWWWWWWK...
..KWWWWWWWWWK...
..KWWWWWWWWWK...
..KWWWWWWWWWK...
..KWWWWWWWWWK...
..KWWWWWWWWWK...
..KWWWWWWWWWK...
..KWWWWWWWWWK...
..KKKKKKKKKKK...
................
""",
    "open": """
................
..........KKK...
.........K...K.K
..............KK
.KKK.........KKK
KyWyKKKKKKK.....
KWyWyWyWyWK.....
KyWyWyWyWyK.....
KWyWyKKKKKKKKKKK
KyWyKYYYYYYYYYK.
KWyKYYYYYYYYYK..
KyKYYYYYYYYYK...
KKYYYYYYYYYK....
KKKKKKKKKKK.....
................
""",
    "save": """
................
.KKKKKKKKKKKKKK.
.KYKWWWWWWWWKYK.
.KYKWWWWWWWWKKK.
.KYKWWWWWWWWKYK.
.KYKWWWWWWWWKYK.
.KYYKKKKKKKKYYK.
.KYYYYYYYYYYYYK.
.KYYKKKKKKKKYYK.
.KYYKDDKWWWKYYK.
.KYYKDDKWWWKYYK.
.KYYKDDKWWWKYYK.
..KKKKKKKKKKKKK.
................
................
""",
    "cut": """
................
....K.....K.....
....K.....K.....
....K.....K.....
....KK...KK.....
.....K...K......
.....KK.KK......
......KKK.......
.......K........
......BKB.......
....BBB.BBB.....
...B..B.B..B....
...B..B.B..B....
...B..B.B..B....
....BB...BB.....
""",
    "copy": """
................
KKKKKK..........
KWWWWKK.........
KWWWWKWK........
KWBBBKKKKKK.....
KWWWKWWWWWKK....
KWBBKWWWWWKWK...
KWWWKWBBBWKKKK..
KWBBKWWWWWWWWK..
KWWWKWBBBBBBWK..
KKKKKWWWWWWWWK..
....KWBBBBBBWK..
....KWWWWWWWWK..
....KKKKKKKKKK..
................
""",
    "paste": """
................
.....KKKK.......
.KKKKDWWDKKKK...
.KYYKKKKKKYYK...
.KYYYYYYYYYYK...
.KYYYYYKKKKKKK..
.KYYYYYKWWWWKWK.
.KYYYYYKWWWWKKKK
.KYYYYYKWWWWWWWK
.KYYYYYKWBBBBWWK
.KYYYYYKWWWWWWWK
.KYYYYYKWBBBBBWK
.KKKKKKKWWWWWWWK
.......KKKKKKKKK
................
""",
    "print": """
................
....KKKKKKKK....
....KWWWWWWK....
....KWKKKKWK....
....KWWWWWWK....
..KKKKKKKKKKKK..
.KDDDDDDDDDDDDK.
.KWWWWWWWWWWWWK.
.KWWWWWWWWWgWWK.
.KDDDDDDDDDDDDK.
.KKKKKKKKKKKKKK.
..KWWWWWWWWWWK..
..KWKKKKKKKKWK..
..KWWWWWWWWWWK..
..KKKKKKKKKKKK..
""",
    "about": """
................
.....BBBBBB.....
....BBBBBBBB....
...BBB....BBB...
...BBB....BBB...
..........BBB...
.........BBB....
........BBB.....
.......BBB......
.......BBB......
.......BBB......
................
.......BBB......
.......BBB......
................
""",
}

# The frame's icon: three stacked toy blocks bearing M, F and C.
FRAME_ICON_32 = """
                                
        KKKKKKKKKKKKKKKK        
        KbbbbbbbbbbbbbbKK       
        KbWWbbbbbbbbWWbKBK      
        KbWWWbbbbbbWWWbKBK      
        KbWWWWbbbbWWWWbKBK      
        KbWWbWWbbWWbWWbKBK      
        KbWWbbWWWWbbWWbKBK      
        KbWWbbbWWbbbWWbKBK      
        KbWWbbbbbbbbWWbKBK      
        KbbbbbbbbbbbbbbKBK      
    KKKKKKKKKKKKKKKKKKKKKK      
    KrrrrrrrrrrrrrrKK           
    KrrWWWWWWWWWrrrKRK          
    KrrWWWWWWWWWrrrKRK          
    KrrWWrrrrrrrrrrKRK          
    KrrWWWWWWWrrrrrKRK          
    KrrWWWWWWWrrrrrKRK          
    KrrWWrrrrrrrrrrKRK          
    KrrWWrrrrrrrrrrKRK          
    KrrrrrrrrrrrrrrKRK          
  KKKKKKKKKKKKKKKKKKKK          
  KggggggggggggggKK             
  KgggWWWWWWWWgggKGK            
  KggWWWWWWWWWWggKGK            
  KggWWggggggggggKGK            
  KggWWggggggggggKGK            
  KggWWggggggggggKGK            
  KggWWWWWWWWWWggKGK            
  KgggWWWWWWWWgggKGK            
  KggggggggggggggKK             
  KKKKKKKKKKKKKKKK              
"""

FRAME_ICON_16 = """
    KKKKKKKKK   
    KbWbbbWbKK  
    KbWWbWWbKBK 
    KbWbWbWbKBK 
    KbbbbbbbKBK 
  KKKKKKKKKKKK  
  KrWWWWrrKRK   
  KrWWrrrrKRK   
  KrWWWWrrKRK   
  KrWWrrrrKRK   
 KKKKKKKKKKK    
 KgWWWWWgKGK    
 KgWWggggKGK    
 KgWWggggKGK    
 KgWWWWWgKK     
 KKKKKKKKK      
"""

# The document icon: a page with DOC1 across its head and lines of text.
DOC_ICON_32 = """
                                
   KKKKKKKKKKKKKKKKKKKKK        
   KBBBBBBBBBBBBBBBBBBBKK       
   KBWWBBBWWBBBWWBBWBBBKWK      
   KBWBWBWBBWBWBBBWWBBBKWWK     
   KBWBWBWBBWBWBBBBWBBBKWWWK    
   KBWBWBWBBWBWBBBBWBBBKKKKKK   
   KBWWBBBWWBBBWWBWWWBBBBBBBK   
   KBBBBBBBBBBBBBBBBBBBBBBBBK   
   KWWWWWWWWWWWWWWWWWWWWWWWWK   
   KWWWWWWWWWWWWWWWWWWWWWWWWK   
   KWWDDDDDDDDDDDDDDDDDDDWWWK   
   KWWWWWWWWWWWWWWWWWWWWWWWWK   
   KWWDDDDDDDDDDDDDDDDDWWWWWK   
   KWWWWWWWWWWWWWWWWWWWWWWWWK   
   KWWDDDDDDDDDDDDDDDDDDDDWWK   
   KWWWWWWWWWWWWWWWWWWWWWWWWK   
   KWWDDDDDDDDDDDDDDWWWWWWWWK   
   KWWWWWWWWWWWWWWWWWWWWWWWWK   
   KWWDDDDDDDDDDDDDDDDDDDWWWK   
   KWWWWWWWWWWWWWWWWWWWWWWWWK   
   KWWDDDDDDDDDDDDDDDDDDWWWWK   
   KWWWWWWWWWWWWWWWWWWWWWWWWK   
   KWWDDDDDDDDDDDDDDDDDDDDWWK   
   KWWWWWWWWWWWWWWWWWWWWWWWWK   
   KWWDDDDDDDDDDDWWWWWWWWWWWK   
   KWWWWWWWWWWWWWWWWWWWWWWWWK   
   KWWWWWWWWWWWWWWWWWWWWWWWWK   
   KWWWWWWWWWWWWWWWWWWWWWWWWK   
   KKKKKKKKKKKKKKKKKKKKKKKKKK   
                                
                                
"""


def rows(picture, width, height, transparent_ok):
    """Turns a picture's text into rows of (colour index, transparent)."""
    lines = picture.split("\n")[1:-1]
    assert len(lines) == height, f"picture has {len(lines)} rows, wants {height}"
    out = []
    for line in lines:
        # Trailing transparency may be left off a row (editors trim it).
        assert len(line) <= width, f"row {line!r} is {len(line)} wide, wants {width}"
        if transparent_ok:
            line = line.ljust(width, TRANSPARENT)
        assert len(line) == width, f"row {line!r} is {len(line)} wide, wants {width}"
        row = []
        for ch in line:
            if ch == TRANSPARENT:
                assert transparent_ok, "transparent pixel in an opaque picture"
                row.append((0, True))
            else:
                row.append((KEY[ch], False))
        out.append(row)
    return out


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def pack_4bpp(row):
    """One row of colour indices at 4 bits a pixel, padded to 32 bits."""
    data = bytearray()
    for i in range(0, len(row), 2):
        hi = row[i]
        lo = row[i + 1] if i + 1 < len(row) else 0
        data.append((hi << 4) | lo)
    while len(data) % 4:
        data.append(0)
    return bytes(data)


def pack_mask(row):
    """One row of the AND mask, 1 bit a pixel (set = transparent)."""
    data = bytearray((len(row) + 7) // 8)
    for x, transparent in enumerate(row):
        if transparent:
            data[x // 8] |= 0x80 >> (x % 8)
    while len(data) % 4:
        data.append(0)
    return bytes(data)


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size, 0, 0, 0, 0)


def icon_image(picture, size):
    """An icon image: header (height doubled), colours, XOR bits, AND mask."""
    pixels = rows(picture, size, size, True)
    xor = b"".join(pack_4bpp([c for c, _ in row]) for row in reversed(pixels))
    mask = b"".join(pack_mask([t for _, t in row]) for row in reversed(pixels))
    return info_header(size, size * 2, len(xor) + len(mask)) + palette_bytes() + xor + mask


def ico_file(images):
    """An .ico file from (size, image bytes) pairs."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


def toolbar_bmp():
    """The eight buttons side by side in one 4-bit bottom-up DIB file."""
    width, height = 16 * len(BUTTONS), 15
    strips = [rows(p, 16, height, False) for p in BUTTONS.values()]
    lines = []
    for y in range(height):
        lines.append([c for strip in strips for c, _ in strip[y]])
    bits = b"".join(pack_4bpp(line) for line in reversed(lines))
    header = info_header(width, height, len(bits)) + palette_bytes()
    offset = 14 + len(header)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return file_header + header + bits


def main():
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    outputs = {
        "embrel.ico": ico_file(
            [(32, icon_image(FRAME_ICON_32, 32)), (16, icon_image(FRAME_ICON_16, 16))]
        ),
        "embreldoc.ico": ico_file([(32, icon_image(DOC_ICON_32, 32))]),
        "toolbar.bmp": toolbar_bmp(),
    }
    for name, data in outputs.items():
        with open(os.path.join(res, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
