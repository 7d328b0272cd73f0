#!/usr/bin/python3
# Pictures of coloured rectangles whose tactile conversion is known by
# construction, and the checks of what the program wrote for them.
#
# A picture is a grid of dots, each `scale` x `scale` pixels of one colour:
# on a paper of W x H dots it is W * scale by H * scale pixels, so the fit is
# the paper itself at that scale and every dot lies wholly in one colour.
#   tactile_reference.py picture LAYOUT OUT.png
#   tactile_reference.py plain LAYOUT FILE.gra       every dot not of the background raised
#   tactile_reference.py outline LAYOUT FILE.gra     the exact one-dot boundaries
#   tactile_reference.py textures LAYOUT FILE.gra OUTLINE.gra KEYLINES
#   tactile_reference.py kept BEFORE.gra AFTER.gra W H MIN  what cleaning must keep and remove
#   tactile_reference.py thin BEFORE.gra AFTER.gra W H   one-dot lines, same pieces and holes
# LAYOUT (JSON): {"paper": [W, H], "scale": k, "background": "#RRGGBB",
#               "rects": [[column, row, width, height, "#RRGGBB"], ...],  (later ones on top)
#               "bottom_up": true for a BMP}
# Each check prints what is wrong and exits 1, or exits 0.
import json
import sys

from PIL import Image


def colour(hex_):
    return tuple(int(hex_[i:i + 2], 16) for i in (1, 3, 5))


def dot_colours(layout):
    w, h = layout["paper"]
    grid = [[layout["background"]] * w for _ in range(h)]
    for c0, r0, cw, rh, hex_ in layout["rects"]:
        for r in range(r0, r0 + rh):
            for c in range(c0, c0 + cw):
                grid[r][c] = hex_
    return grid


def lightness(hex_):
    # CIE L* of an sRGB colour.
    def linear(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(v) for v in colour(hex_))
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    f = y ** (1 / 3) if y > 216 / 24389 else (24389 / 27 * y + 16) / 116
    return 116 * f - 16


def read_gra(path, w, h):
    data = open(path, "rb").read()
    assert data[:5] == b"\x1b\x35\x00\x1b\x07" and data[-3:] == b"\x1b\x06\x1a", path
    dots = [[0] * w for _ in range(h)]
    for k, line in enumerate(data[5:-3].split(b"\r\n")[: (h + 3) // 4]):
        for x, byte in enumerate(line[:w]):
            for j in range(4):
                if 4 * k + j < h and byte != 0x20 and (byte - 0x40) >> j & 1:
                    dots[4 * k + j][x] = 1
    return dots


def show(dots):
    return "\n".join("".join("#" if d else "." for d in row) for row in dots)


def differ(name, want, got):
    bad = [(c + 1, r + 1) for r in range(len(want)) for c in range(len(want[0])) if want[r][c] != got[r][c]]
    if bad:
        print(f"{name}: {len(bad)} dots differ, the first at column, row {bad[:8]}")
        print("wanted:\n" + show(want) + "\ngot:\n" + show(got))
        return True
    return False


def picture(layout, out):
    w, h = layout["paper"]
    k = layout["scale"]
    image = Image.new("RGB", (w * k, h * k), colour(layout["background"]))
    for c0, r0, cw, rh, hex_ in layout["rects"]:
        image.paste(colour(hex_), (c0 * k, r0 * k, (c0 + cw) * k, (r0 + rh) * k))
    image.save(out)  # a BMP by Pillow is stored bottom row first


def decided(layout):
    # The colour of each dot: the conversion decides every one, whichever
    # order the picture's rows are stored in.
    return dot_colours(layout)


def expected_plain(layout):
    return [[int(hex_ != layout["background"]) for hex_ in row] for row in decided(layout)]


def expected_outline(layout):
    # The background never; of two colours that meet, the darker draws the
    # line.
    w, h = layout["paper"]
    grid = decided(layout)
    bg = layout["background"]
    rank = lambda hex_: float("inf") if hex_ == bg else lightness(hex_)
    dots = [[0] * w for _ in range(h)]
    for r in range(h):
        for c in range(w):
            own = grid[r][c]
            if own == bg:
                continue
            for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nc, nr = c + dc, r + dr
                other = grid[nr][nc] if 0 <= nc < w and 0 <= nr < h else bg
                if rank(other) > rank(own):
                    dots[r][c] = 1
    return dots


def texture_raised(t, c, r):
    return [lambda: c % 4 < 2 and r % 4 < 2, lambda: r % 4 == 0, lambda: c % 4 == 0,
            lambda: (c + r) % 6 == 0, lambda: c % 6 < 2 and r % 6 < 2][t]()


def check_textures(layout, path, outline_path, key_lines):
    w, h = layout["paper"]
    got = read_gra(path, w, h)
    outline = read_gra(outline_path, w, h)
    grid = decided(layout)
    bg = layout["background"]
    failed = False
    # The outline is the outline mode's, and every other raised dot lies
    # inside a region, a dot or more from any outline dot.
    texture_of = {}
    for r in range(h):
        for c in range(w):
            if outline[r][c]:
                if not got[r][c]:
                    print(f"outline dot at column {c + 1}, row {r + 1} missing")
                    failed = True
                continue
            if not got[r][c]:
                continue
            if grid[r][c] == bg:
                print(f"a texture dot on the background at column {c + 1}, row {r + 1}")
                failed = True
                continue
            near = [outline[rr][cc] for rr in range(max(r - 1, 0), min(r + 2, h)) for cc in range(max(c - 1, 0), min(c + 2, w))]
            if any(near):
                print(f"texture dot at column {c + 1}, row {r + 1} touches the outline")
                failed = True
            texture_of.setdefault(grid[r][c], []).append((c, r))
    # Each region's dots are all one texture's, darkest region the densest.
    colours = sorted({hex_ for row in grid for hex_ in row if hex_ != bg}, key=lightness)
    wanted = {hex_: i for i, hex_ in enumerate(colours[:5])}
    for hex_, dots in texture_of.items():
        t = wanted.get(hex_)
        if t is None or not all(texture_raised(t, c, r) for c, r in dots):
            print(f"region {hex_}: its dots are not texture {t}'s")
            failed = True
    for hex_ in wanted:
        if hex_ not in texture_of:
            print(f"region {hex_}: no texture")
            failed = True
    if int(key_lines) != len(wanted):
        print(f"key: {key_lines} lines, {len(wanted)} wanted")
        failed = True
    return failed


def groups(dots, value, corners):
    h, w = len(dots), len(dots[0])
    label = [[-1] * w for _ in range(h)]
    found = []
    steps = [(dc, dr) for dc in (-1, 0, 1) for dr in (-1, 0, 1) if (dc or dr) and (corners or not (dc and dr))]
    for r in range(h):
        for c in range(w):
            if dots[r][c] != value or label[r][c] >= 0:
                continue
            label[r][c] = len(found)
            todo, members, edge = [(c, r)], [], False
            while todo:
                x, y = todo.pop()
                members.append((x, y))
                edge |= x in (0, w - 1) or y in (0, h - 1)
                for dc, dr in steps:
                    nx, ny = x + dc, y + dr
                    if 0 <= nx < w and 0 <= ny < h and dots[ny][nx] == value and label[ny][nx] < 0:
                        label[ny][nx] = len(found)
                        todo.append((nx, ny))
            found.append((members, edge))
    return found


def kept(before_path, after_path, w, h, least):
    before, after = read_gra(before_path, w, h), read_gra(after_path, w, h)
    want = [row[:] for row in before]
    for members, _ in groups(before, 1, True):
        if len(members) < least:
            for c, r in members:
                want[r][c] = 0
    for members, edge in groups(want, 0, False):
        if len(members) < least and not edge:
            for c, r in members:
                want[r][c] = 1
    return differ("cleaned", want, after)


def thin(before_path, after_path, w, h):
    before, after = read_gra(before_path, w, h), read_gra(after_path, w, h)
    failed = False
    for r in range(h - 1):
        for c in range(w - 1):
            if after[r][c] and after[r][c + 1] and after[r + 1][c] and after[r + 1][c + 1]:
                print(f"two dots wide at column {c + 1}, row {r + 1}")
                failed = True
    for r in range(h):
        for c in range(w):
            if after[r][c] and not before[r][c]:
                print(f"a dot raised that was not at column {c + 1}, row {r + 1}")
                failed = True
    for value, corners, what in ((1, True, "lines"), (0, False, "holes")):
        n_before, n_after = len(groups(before, value, corners)), len(groups(after, value, corners))
        if n_before != n_after:
            print(f"{what}: {n_before} before, {n_after} after")
            failed = True
    if failed:
        print(show(after))
    return failed


def main(argv):
    what = argv[1]
    if what == "picture":
        picture(json.load(open(argv[2])), argv[3])
        return 0
    if what == "plain":
        layout = json.load(open(argv[2]))
        w, h = layout["paper"]
        return 1 if differ("plain", expected_plain(layout), read_gra(argv[3], w, h)) else 0
    if what == "outline":
        layout = json.load(open(argv[2]))
        w, h = layout["paper"]
        return 1 if differ("outline", expected_outline(layout), read_gra(argv[3], w, h)) else 0
    if what == "textures":
        return 1 if check_textures(json.load(open(argv[2])), argv[3], argv[4], argv[5]) else 0
    if what == "kept":
        return 1 if kept(argv[2], argv[3], int(argv[4]), int(argv[5]), int(argv[6])) else 0
    if what == "thin":
        return 1 if thin(argv[2], argv[3], int(argv[4]), int(argv[5])) else 0
    raise SystemExit("unknown check " + what)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
