#!/usr/bin/env bash
# dudivizi-proof for tactile displays, read back independently: the .dtms
# parsed as JSON, every page's graphic decoded by the DotPad's cell layout and
# found as a window of the drawing on a grid of whole pages in reading order,
# no page empty and every raised dot on one; each page's line "NAME, page I of
# N" and its braille as liblouis (python3-louis) gives it; --display WxH as
# text paragraphs and as one PNG a page; the refusals.
source "$(dirname "$0")/e2e_lib.bash" "$1"
proof=$(dirname "$prog")/dudivizi-proof
[ -x "$proof" ] || { echo "skip: no dudivizi-proof (DUDIVIZI_PROOF off)"; exit 77; }
py=/usr/bin/python3  # the system's, which has python3-louis
"$py" -c 'import louis' 2>/dev/null || { echo "skip: no python3-louis"; exit 77; }
export LC_ALL=C LANG=C  # the braille table of no language: en-ueb-g1.ctb

# A drawing on A4 across at 2.5 mm (101 x 80 dots): a filled square, a long
# line below it and a lone dot in the top-right corner, spread over four
# DotPad pages. Its raised dots, "column row" a line, in dots.txt.
python3 - <<'PY'
dots = set()
for c in range(5, 25):
    for r in range(3, 20):
        dots.add((c, r))
for c in range(30, 95):
    dots.add((c, 70))
dots.add((100, 0))
width, height = 101, 80
out = bytearray(b'\x1b\x35\x00\x1b\x07')
for top in range(0, height, 4):
    for c in range(width):
        v = sum(1 << j for j in range(4) if (c, top + j) in dots)
        out.append(0x20 if v == 0 else 0x40 + v)
    out += b'\r\n'
out += b'\x1b\x06\x1a'
open('plan.gra', 'wb').write(out)
open('dots.txt', 'w').write(''.join('%d %d\n' % d for d in sorted(dots)))
PY

run_it "$proof" plan.gra plan.dtms
expect "a .dtms: exit 0 ($rc, $(cat "$scratch/err"))" [ $rc -eq 0 ]
expect "the .dtms read back" "$py" - plan.dtms dots.txt 60 40 <<'PY'
import json, sys, louis
doc = json.load(open(sys.argv[1]))
dots = {tuple(map(int, l.split())) for l in open(sys.argv[2])}
W, H = int(sys.argv[3]), int(sys.argv[4])
problems = []
def check(ok, what):
    if not ok: problems.append(what)
check(doc['title'] == 'plan.dtms' and doc['device'] == 'dotpad320' and doc['lang'] == 'english', 'header %r' % {k: doc[k] for k in doc if k != 'items'})
items = doc['items']
n = len(items)
places = []
seen = set()
for i, item in enumerate(items, 1):
    check(item['page'] == i and item['title'] == 'plan', 'page %d numbered %r, titled %r' % (i, item['page'], item['title']))
    check(item['graphic']['name'] == '%d.dtm' % i and item['text']['name'] == '%d.txt' % i, 'page %d names' % i)
    cells = bytes.fromhex(item['graphic']['data'])
    check(len(cells) == W // 2 * H // 4, 'page %d has %d cells' % (i, len(cells)))
    page = set()
    for k, v in enumerate(cells):
        row, col = divmod(k, W // 2)
        for bit in range(8):
            if v >> bit & 1:
                page.add((2 * col + bit // 4, 4 * row + bit % 4))
    check(page, 'page %d is empty' % i)
    # The window of the drawing this page shows: the offset that maps it.
    found = None
    for ox in range(-W, 101 + 1):
        for oy in range(-H, 80 + 1):
            window = {(c - ox, r - oy) for c, r in dots if ox <= c < ox + W and oy <= r < oy + H}
            if window == page and page:
                found = (ox, oy)
                break
        if found: break
    check(found is not None, 'page %d is no window of the drawing' % i)
    if found:
        places.append(found)
        seen |= {(c + found[0], r + found[1]) for c, r in page}
    plain = 'plan, page %d of %d' % (i, n)
    check(item['text']['plain'] == plain, 'page %d says %r' % (i, item['text']['plain']))
    want = bytes(ord(ch) & 0xFF for ch in louis.translateString(['en-ueb-g1.ctb'], plain, mode=louis.dotsIO))
    check(bytes.fromhex(item['text']['data']) == want, 'page %d braille %s, liblouis %s' % (i, item['text']['data'], want.hex()))
check(seen == dots, 'the pages hold %d of the %d raised dots' % (len(seen & dots), len(dots)))
# One grid: offsets a whole page apart, rows top to bottom, left to right in each.
if places:
    x0, y0 = places[0]
    check(all((x - x0) % W == 0 and (y - y0) % H == 0 for x, y in places), 'not one grid: %r' % places)
    check(places == sorted(places, key=lambda p: (p[1], p[0])), 'not in reading order: %r' % places)
check(n == 4, '%d pages, 4 expected (96 x 71 dots need 2 x 2, the line reaching both lower ones)' % n)
print('\n'.join(problems), file=sys.stderr)
sys.exit(1 if problems else 0)
PY

# A Monarch's 96 x 40: the text proof's paragraphs, and one PNG a page.
run_it "$proof" plan.gra --display 96x40
expect "--display text: exit 0 ($rc)" [ $rc -eq 0 ]
expect "--display text: pages of 48 x 10 cells holding every dot" python3 - "$scratch/out" dots.txt <<'PY'
import sys
text = open(sys.argv[1], encoding='utf-8').read()
dots = {tuple(map(int, l.split())) for l in open(sys.argv[2])}
pages = text.split('\n\n')
raised = 0
for page in pages:
    lines = page.rstrip('\n').split('\n')
    assert len(lines) == 10 and all(len(l) == 48 for l in lines), [len(l) for l in lines]
    raised += sum(bin(ord(ch) - 0x2800).count('1') for l in lines for ch in l)
assert raised == len(dots), (raised, len(dots))
PY
pages=$(python3 -c 'import sys; print(len(open(sys.argv[1], encoding="utf-8").read().split("\n\n")))' "$scratch/out")
run_it "$proof" plan.gra sheet.png --display 96x40
expect "--display PNG: exit 0 ($rc)" [ $rc -eq 0 ]
expect "one PNG a page ($pages pages: $(ls sheet*))" [ "$(ls sheet-*.png | wc -l)" -eq "$pages" ] && [ ! -e sheet.png ]
expect "each a PNG" bash -c 'for f in sheet-*.png; do file "$f" | grep -q "PNG image data" || exit 1; done'

check_refusal() {  # name, message, words...
  local name=$1 message=$2
  shift 2
  run_it "$proof" "$@"
  expect "$name: exit 2 ($rc)" [ $rc -eq 2 ]
  expect "... says so" grep -qF "$message" "$scratch/err"
}
check_refusal "--display with a PDF" 'makes pages of PNG and text proofs, not of a PDF or SVG sheet' plan.gra p.pdf --display 60x40
check_refusal "a .dtms of another size" "A .dtms file holds the DotPad's 60 x 40 dots" plan.gra p.dtms --display 96x40
check_refusal "a size of no whole cells" 'needs WIDTHxHEIGHT in dots, whole braille cells' plan.gra --display 61x40
finish
