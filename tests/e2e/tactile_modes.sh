#!/usr/bin/env bash
# The tactile modes on pictures of coloured rectangles made at test time,
# each dot wholly in one colour (the paper's size at a whole scale), so that
# the right answer is known by construction (tests/reference/
# tactile_reference.py): --outline gives exactly the one-dot boundaries, on
# white and on a coloured background, by colours and by the lightness rule;
# --textures each region its own texture inside its outline with the gap,
# and a key of one line a texture and its page; --clean removes the groups
# and holes under its size and keeps the rest; --thin leaves one-dot lines
# that still connect; --check names exactly the planted places.
source "$(dirname "$0")/e2e_lib.bash" "$1"
py=/usr/bin/python3
"$py" -c 'import PIL' 2>/dev/null || { echo "skip: no python3-pil"; exit 77; }
ref="$py $here/../reference/tactile_reference.py"

red='"#E61919"' blue='"#1932E6"' green='"#19A028"' black='"#000000"' white='"#FFFFFF"'
# Red and blue side by side (blue, the darker, draws the side they share),
# green apart, a red notch in the blue (too narrow for a texture), a dark
# square inside the green; a red and a green corner on the paper's edges,
# its first and last rows among them.
cat >regions.json <<JSON
{"paper": [76, 112], "scale": 2, "background": $white,
 "rects": [[5, 5, 20, 30, $red], [25, 20, 20, 30, $blue], [30, 44, 6, 6, $red],
           [50, 60, 20, 25, $green], [54, 66, 10, 10, "#303030"],
           [0, 100, 14, 12, $red], [64, 0, 12, 10, $green]]}
JSON
$ref picture regions.json regions.png

run_ok() {  # name, command...
  local name=$1
  shift
  run_it "$@"
  [ "$rc" -eq 0 ] || { echo "FAIL $name: exit $rc"; cat "$scratch/err"; fail=1; }
}

run_ok "outline by colours" "$prog" regions.png outline.gra -i --outline --colours 5
expect "outline by colours: the one-dot boundaries" $ref outline regions.json outline.gra
expect "outline: no key" test ! -e outline-key.gra

# The same from a 24-bit BMP, stored bottom row first: its rows turned over,
# the first and the last included.
sed 's/"scale": 2,/"scale": 2, "bottom_up": true,/' regions.json >regions-bmp.json
$ref picture regions-bmp.json regions.bmp
run_ok "outline by colours from a BMP" "$prog" regions.bmp outline-bmp.gra -i --outline --colours 5
expect "outline by colours from a BMP: the boundaries" $ref outline regions-bmp.json outline-bmp.gra
expect "outline by colours from a BMP: its colours read" test ! -s "$scratch/err"
# A PCX gives its dark and light pixels, and says so.
"$py" -c 'from PIL import Image; Image.open("regions.png").convert("P").save("regions.pcx")'
run_ok "colours of a PCX" "$prog" regions.pcx outline-pcx.gra -i --outline --colours 5
expect "colours of a PCX: the note" grep -q 'classes are its dark and light pixels' "$scratch/err"

# A coloured background, with a yellow lighter than it and a dark red.
cat >background.json <<JSON
{"paper": [76, 112], "scale": 2, "background": "#A0C8F0",
 "rects": [[10, 10, 25, 25, "#800000"], [40, 10, 20, 40, "#FFE600"], [0, 80, 30, 20, "#800000"]]}
JSON
$ref picture background.json background.png
run_ok "outline on a coloured background" "$prog" background.png background.gra -i --colours 3
expect "outline on a coloured background: the boundaries" $ref outline background.json background.gra

# The lightness rule's dark and light, from a BMP (stored bottom row first).
cat >dark.json <<JSON
{"paper": [76, 112], "scale": 2, "background": $white, "bottom_up": true,
 "rects": [[4, 4, 30, 20, $black], [34, 10, 10, 10, "#202020"], [10, 60, 40, 40, "#505050"], [20, 70, 10, 10, $white],
           [50, 0, 10, 3, $black], [60, 108, 16, 4, $black]]}
JSON
$ref picture dark.json dark.bmp
run_ok "outline by lightness" "$prog" dark.bmp dark.gra -i --outline
expect "outline by lightness: dark regions' boundaries" $ref outline <(sed 's/"#202020"/"#000000"/; s/"#505050"/"#000000"/' dark.json) dark.gra

# Textures: inside the same outline, a texture a region, the key.
run_ok "textures" "$prog" regions.png textured.gra -i --textures --colours 5
keys=$(grep -c '^Key: ' "$scratch/out" || true)
expect "textures: each region's texture, the gap, the outline" $ref textures regions.json textured.gra outline.gra "$keys"
expect "textures: the key's lines" grep -qx 'Key: dense dots: #313131 dark grey, 1.2 % of the picture' "$scratch/out"
expect "textures: the key page on the same paper" test "$(wc -c <textured-key.gra)" -eq "$(gra_size 76 112)"

# Cleaning: specks of one and two dots, a group of three, a square with a
# pinhole and a larger hole, at darkness 3 each dot wholly dark or light.
cat >specks.json <<JSON
{"paper": [76, 112], "scale": 2, "background": $white,
 "rects": [[5, 5, 1, 1, $black], [10, 5, 2, 1, $black], [15, 5, 1, 1, $black], [16, 6, 1, 1, $black],
           [20, 5, 2, 1, $black], [20, 6, 1, 1, $black], [30, 20, 20, 20, $black], [35, 25, 1, 1, $white],
           [40, 30, 2, 2, $white], [60, 60, 1, 1, $black]]}
JSON
$ref picture specks.json specks.png
run_ok "plain" "$prog" specks.png plain.gra -i
expect "plain: the planted dots" $ref plain specks.json plain.gra
run_ok "clean 3" "$prog" specks.png clean.gra -i --clean 3
expect "clean 3: groups and holes under 3 gone, the rest kept" $ref kept plain.gra clean.gra 76 112 3
run_ok "clean 5" "$prog" specks.png clean5.gra -i --clean=5
expect "clean 5: the larger hole filled too" $ref kept plain.gra clean5.gra 76 112 5

# Thinning thick lines drawn with -d0: a ring, a cross, a staircase.
cat >thick.json <<JSON
{"paper": [76, 112], "scale": 2, "background": $white,
 "rects": [[5, 5, 30, 5, $black], [5, 30, 30, 5, $black], [5, 5, 5, 30, $black], [30, 5, 5, 30, $black],
           [50, 10, 4, 40, $black], [40, 28, 25, 4, $black],
           [10, 60, 6, 6, $black], [14, 64, 6, 6, $black], [18, 68, 6, 6, $black], [22, 72, 6, 6, $black]]}
JSON
$ref picture thick.json thick.png
run_ok "thick lines" "$prog" thick.png thick.gra -i -d0
run_ok "thin" "$prog" thick.png thin.gra -i -d0 --thin
expect "thin: one-dot lines, the same pieces and holes" $ref thin thick.gra thin.gra 76 112

# The check at 2.0 mm (two empty dots needed) and at 2.5 mm (one): two bars
# one empty row apart, a speck of two, bars three dots apart.
cat >close.json <<JSON
{"paper": [95, 140], "scale": 2, "background": $white,
 "rects": [[10, 10, 20, 3, $black], [10, 14, 20, 3, $black], [50, 50, 2, 1, $black],
           [60, 80, 10, 3, $black], [60, 86, 10, 3, $black]]}
JSON
$ref picture close.json close.png
run_it "$prog" close.png close.gra -i -s2 --check
expect "check at 2.0 mm: exit code 0" test "$rc" -eq 0
expect "check at 2.0 mm: the planted places" diff - "$scratch/err" <<'EOF2'
Check: two raised features closer than 3.2 mm at column 11, row 13.
Check: a group of 2 dots at column 51, row 51, too small to feel.
EOF2
sed 's/\[95, 140\]/[76, 112]/' close.json >close1.json
$ref picture close1.json close1.png
run_it "$prog" close1.png close1.gra -i --check
expect "check at 2.5 mm: only the speck" diff - "$scratch/err" <<'EOF2'
Check: a group of 2 dots at column 51, row 51, too small to feel.
EOF2

# Values the options cannot take.
check "colours 9" 10 "${E#"$banner"}Option --colours needs a number of colours from 2 to 8; \"9\" is not.$N" \
  "$prog" regions.png x.gra -i --colours 9
check "clean 0" 10 "${E#"$banner"}Option --clean needs a number of dots from 1 to 9999; \"0\" is not.$N" \
  "$prog" regions.png x.gra -i --clean 0
expect "no file for a refused option" test ! -e x.gra
finish
