"""Reads the editor's screen back from a screenshot of its window: the text
of the status panel and of the labels, glyph by glyph in the program's 8 x 8
font, and the Exit button's pixels against how the button is drawn.

Usage: screen_reading.py FONT_CPP SHOT.png SCALE FRAME_RIGHT FRAME_BOTTOM
prints, each field after a bar:
  panel|TEXT|COLOUR   the panel's fourteen lines from the top
  label|TEXT|COLOUR   the tool label, then the cursor-mode label
  exit|N              the number of the Exit button's pixels that are not as drawn
  frame|N             the number of the matrix frame's pixels, (6, 6) to the corner given, that are not white
The screenshot is read through ImageMagick (convert ... ppm:-)."""
import re
import subprocess
import sys

PALETTE = {(0, 0, 0): 0, (0, 0, 0xAA): 1, (0, 0xAA, 0): 2, (0, 0xAA, 0xAA): 3, (0xAA, 0, 0): 4,
           (0xAA, 0, 0xAA): 5, (0xAA, 0x55, 0): 6, (0xAA, 0xAA, 0xAA): 7, (0x55, 0x55, 0x55): 8,
           (0x55, 0x55, 0xFF): 9, (0x55, 0xFF, 0x55): 10, (0x55, 0xFF, 0xFF): 11, (0xFF, 0x55, 0x55): 12,
           (0xFF, 0x55, 0xFF): 13, (0xFF, 0xFF, 0x55): 14, (0xFF, 0xFF, 0xFF): 15}
PANEL_X = 604
PANEL_Y = [84, 96, 116, 128, 148, 160, 180, 192, 212, 240, 252, 264, 276, 436]


def load_font(path):
    rows = re.findall(r'\{\{((?:0x[0-9A-Fa-f]{2}, ){7}0x[0-9A-Fa-f]{2})\}\}', open(path).read())
    assert len(rows) == 256, path
    return [tuple(int(v, 16) for v in row.split(', ')) for row in rows]


class Screen:
    def __init__(self, shot, scale):
        data = subprocess.run(['convert', shot, 'ppm:-'], check=True, capture_output=True).stdout
        magic, width, height, depth, self.pixels = data.split(maxsplit=4)
        assert magic == b'P6' and depth == b'255', shot
        self.width, self.scale = int(width), scale

    def at(self, x, y):
        """Palette index of screen pixel (x, y), read at the middle of its scaled block."""
        px, py = x * self.scale + self.scale // 2, y * self.scale + self.scale // 2
        i = 3 * (py * self.width + px)
        return PALETTE.get(tuple(self.pixels[i:i + 3]), -1)


def read_text(screen, font, cx, cy, band_left, band_right, background=0, size=1):
    """The text centred on (cx, cy) in the band, its colour; ('?', -1) when the band holds no such text."""
    top = cy - 4 * size
    colours = {screen.at(x, y) for y in range(top, top + 8 * size) for x in range(band_left, band_right + 1)}
    colours.discard(background)
    if not colours:
        return '', background
    if len(colours) > 1:
        return '?', -1
    colour = colours.pop()
    for n in range(1, (band_right - band_left + 1) // (8 * size) + 1):
        left = cx - 4 * size * n
        if left < band_left:
            break
        text = ''
        for k in range(n):
            glyph = tuple(sum((screen.at(left + 8 * size * k + size * x, top + size * y) == colour) << (7 - x)
                              for x in range(8)) for y in range(8))
            text += ' ' if glyph == (0,) * 8 else next((chr(c) for c in range(33, 127) if font[c] == glyph), '\0')
        outside = any(screen.at(x, y) == colour for y in range(top, top + 8 * size)
                      for x in range(band_left, band_right + 1) if x < left or x >= left + 8 * size * n)
        if '\0' not in text and not outside:
            return text, colour
    return '?', -1


def exit_button_errors(screen, font):
    """Pixels of the Exit button (559..639 x 449..479) that are not as the button is drawn."""
    want = {}
    for x in range(561, 638):
        for y in range(451, 478):
            want[x, y] = 7
    for inset in (0, 1):
        x1, y1, x2, y2 = 559 + inset, 449 + inset, 639 - inset, 479 - inset
        for y in range(y1, y2 + 1):
            want[x1, y] = 15
        for x in range(x1, x2 + 1):
            want[x, y1] = 15
        for y in range(y1, y2 + 1):
            want[x2, y] = 8
        for x in range(x1, x2 + 1):
            want[x, y2] = 8
    # "Exit" at size 2, black, centred on (599, 465).
    for k, ch in enumerate('Exit'):
        for y in range(8):
            for x in range(8):
                if font[ord(ch)][y] >> (7 - x) & 1:
                    for dy in range(2):
                        for dx in range(2):
                            want[567 + 16 * k + 2 * x + dx, 457 + 2 * y + dy] = 0
    return sum(screen.at(x, y) != colour for (x, y), colour in want.items())


def main():
    font = load_font(sys.argv[1])
    screen = Screen(sys.argv[2], int(sys.argv[3]))
    right, bottom = int(sys.argv[4]), int(sys.argv[5])
    for y in PANEL_Y:
        print('panel|%s|%d' % read_text(screen, font, PANEL_X, y, 568, 639))
    for y in (40, 60):
        print('label|%s|%d' % read_text(screen, font, 599, y, 559, 639))
    print('exit|%d' % exit_button_errors(screen, font))
    edge = [(x, y) for x in range(6, right + 1) for y in (6, bottom)]
    edge += [(x, y) for y in range(6, bottom + 1) for x in (6, right)]
    print('frame|%d' % sum(screen.at(x, y) != 15 for x, y in edge))


main()
