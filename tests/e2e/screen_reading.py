"""Reads the editor's screen back from a screenshot of its window: the text
of the status panel and of the labels, glyph by glyph in the program's 8 x 8
font, and the Exit button's pixels against how the button is drawn.

Usage: screen_reading.py FONT_CPP SHOT.png SCALE FRAME_RIGHT FRAME_BOTTOM
prints, each field after a bar:
  panel|TEXT|COLOUR   the panel's fourteen lines from the top
  label|TEXT|COLOUR   the tool label, then the cursor-mode label
  exit|N              the number of the Exit button's pixels that are not as drawn
  help|N              the same for the help window's first page, when it is open
  help3|N             ... and for its last page
  frame|N             the number of the matrix frame's pixels, (6, 6) to the corner given, that are not white
  message|TEXT        the lines of the editor's message window, when it is open
The screenshot is read through ImageMagick (convert ... ppm:-)."""
import re
import subprocess
import sys

PALETTE = {(0, 0, 0): 0, (0, 0, 0xAA): 1, (0, 0xAA, 0): 2, (0, 0xAA, 0xAA): 3, (0xAA, 0, 0): 4,
           (0xAA, 0, 0xAA): 5, (0xAA, 0x55, 0): 6, (0xAA, 0xAA, 0xAA): 7, (0x55, 0x55, 0x55): 8,
           (0x55, 0x55, 0xFF): 9, (0x55, 0xFF, 0x55): 10, (0x55, 0xFF, 0xFF): 11, (0xFF, 0x55, 0x55): 12,
           (0xFF, 0x55, 0xFF): 13, (0xFF, 0xFF, 0x55): 14, (0xFF, 0xFF, 0xFF): 15}
PANEL_X = 604
PANEL_Y = [84, 96, 112, 124, 140, 152, 168, 180, 196, 208, 224, 240, 252, 264, 276, 436]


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


def raised_panel_errors(screen, font, left, top, right, bottom, texts):
    """Pixels of a raised panel (light grey face, two-pixel white and dark grey edges, black text at
    size 2 centred on each (x, y, text)) that are not as it is drawn."""
    want = {}
    for x in range(left + 2, right - 1):
        for y in range(top + 2, bottom - 1):
            want[x, y] = 7
    for inset in (0, 1):
        x1, y1, x2, y2 = left + inset, top + inset, right - inset, bottom - inset
        for y in range(y1, y2 + 1):
            want[x1, y] = 15
        for x in range(x1, x2 + 1):
            want[x, y1] = 15
        for y in range(y1, y2 + 1):
            want[x2, y] = 8
        for x in range(x1, x2 + 1):
            want[x, y2] = 8
    for cx, cy, text in texts:
        for k, ch in enumerate(text):
            for y in range(8):
                for x in range(8):
                    if font[ord(ch)][y] >> (7 - x) & 1:
                        for dy in range(2):
                            for dx in range(2):
                                want[cx - 8 * len(text) + 16 * k + 2 * x + dx, cy - 8 + 2 * y + dy] = 0
    return sum(screen.at(x, y) != colour for (x, y), colour in want.items())


# The help window's pages: eleven lines of keys and the page line; code 29 is
# the font's double-headed arrow.
HELP_PAGES = {
    'help': ['F3 - Pencil \x1d Eraser ', 'F4 - Move \x1d Draw     ', 'F5 - Reread & darken ',
             'F6 - Reread & lighten', 'F7 - Reread & resize ', 'F8 - Change color    ',
             '^I - Invert picture  ', 'A-Z - Enter braille  ', 'arrows - Move/Draw   ',
             '^arrows - Shift pic. ', '^X,<Enter> Write+Exit', 'F1 - Next page (1/3)'],
    'help3': ['^Z Undo ^Y,Sh+^Z Redo', 'F2, ^S - Write file  ', 'F10 - Exit, no write ',
              'Alt+X - Write+Exit   ', 'F11 - Full screen    ', 'BkSp - Erase cell    ',
              'Space - Blank cell   ', 'Right button = F3    ', 'F9 - Tactile check   ', 'Sh+F5/F6 - Lightness ',
              'F12 - Send to printer', 'Any key - Close (3/3)'],
}


def message_lines(screen, font):
    """The lines of the message window: black text at size 1 on the grey face left of the panel,
    centred on x 319, 14 pixels apart from 14 below the window's top edge."""
    face = [(x, y) for y in range(480) for x in range(560) if screen.at(x, y) == 7]
    if not face:
        return []
    left, right = min(x for x, _ in face), max(x for x, _ in face)
    top, bottom = min(y for _, y in face) - 2, max(y for _, y in face)
    lines = []
    for cy in range(top + 14, bottom - 3, 14):
        text, colour = read_text(screen, font, 319, cy, left, right, background=7)
        if colour != 0:
            break
        lines.append(text)
    return lines


def main():
    font = load_font(sys.argv[1])
    screen = Screen(sys.argv[2], int(sys.argv[3]))
    right, bottom = int(sys.argv[4]), int(sys.argv[5])
    for y in PANEL_Y:
        print('panel|%s|%d' % read_text(screen, font, PANEL_X, y, 568, 639))
    for y in (40, 60):
        print('label|%s|%d' % read_text(screen, font, 599, y, 559, 639))
    print('exit|%d' % raised_panel_errors(screen, font, 559, 449, 639, 479, [(599, 465, 'Exit')]))
    for kind, lines in HELP_PAGES.items():
        help_lines = [(319, 131 + 22 * i, line) for i, line in enumerate(lines)]
        print('%s|%d' % (kind, raised_panel_errors(screen, font, 138, 109, 500, 395, help_lines)))
    edge = [(x, y) for x in range(6, right + 1) for y in (6, bottom)]
    edge += [(x, y) for y in range(6, bottom + 1) for x in (6, right)]
    print('frame|%d' % sum(screen.at(x, y) != 15 for x, y in edge))
    for line in message_lines(screen, font):
        print('message|%s' % line)


main()
