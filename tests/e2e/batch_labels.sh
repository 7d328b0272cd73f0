#!/usr/bin/env bash
# Braille labels and the title on the batch path: the written file byte for
# byte against the same conversion without them plus liblouis' own
# translation (python3-louis, tests/reference/labelled_gra.py); the table of
# the user's language; the refusals, with nothing written; and the braille
# module loaded only by a run that translates.
source "$(dirname "$0")/e2e_lib.bash" "$1"
py=/usr/bin/python3
"$py" -c 'import louis' 2>/dev/null || { echo "skip: no python3-louis"; exit 77; }
labelled="$py $here/../reference/labelled_gra.py"
cp "$here/../../samples/house.bmp" pic.bmp

# One run without labels and one with them, of the same picture and paper;
# the second must be the first with the cells raised.
labels_case() {  # name, paper switch, width, height, gap, table or "", JSON labels, label options...
  local name=$1 paper=$2 w=$3 h=$4 gap=$5 table=$6 json=$7
  shift 7
  local tables=()
  [ -n "$table" ] && tables=(--braille-table "$table")
  "$prog" pic.bmp base.gra -i "$paper" >/dev/null
  check_wrote "$name" out.gra "$w" "$h" "$prog" pic.bmp out.gra -i "$paper" "${tables[@]}" "$@"
  $labelled base.gra "$w" "$h" "$gap" "$json" >want.gra
  expect "$name: the file byte for byte" cmp want.gra out.gra
  rm -f base.gra out.gra want.gra
}

# en-ueb-g1 by the "C" locale (LC_ALL wins over LANG): capitals, a word in
# capitals, digits with the number sign, and a title, at g = 1.
export LC_ALL=C LANG=de_DE.UTF-8
labels_case "capitals, digits and the title at 2.0 mm" -s2 95 140 1 "" \
  '[[5,100,"en-ueb-g1.ctb","Room 12"],[20,60,"en-ueb-g1.ctb","THE OLD HALL 1920"],[1,1,"en-ueb-g1.ctb","House plan"]]' \
  --label "5,100:Room 12" --label "20,60:THE OLD HALL 1920" --title "House plan"
# Grade 2 contractions at 1.6 mm (g = 2), a label over the drawing.
labels_case "grade 2 over the drawing at 1.6 mm" -s3 118 176 2 en-ueb-g2.ctb \
  '[[10,150,"en-ueb-g2.ctb","the knowledge"],[30,80,"en-ueb-g2.ctb","children"],[1,1,"en-ueb-g2.ctb","Plan of the house"]]' \
  --label "10,150:the knowledge" --label=30,80:children --title "Plan of the house"
labels_case "German with umlauts and sharp s" -s1 76 112 1 de-g2.ctb \
  '[[3,90,"de-g2.ctb","Große Straße"],[3,100,"de-g2.ctb","Küche: 3,5 m"]]' \
  --label "3,90:Große Straße" --label "3,100:Küche: 3,5 m"
labels_case "Slovenian with its accented letters" -s1 76 112 1 sl-si-g1.utb \
  '[[3,95,"sl-si-g1.utb","Čaša in žaba"]]' --label "3,95:Čaša in žaba"
# The last column and row that hold a cell: dot 6 of the last cell on the edge.
labels_case "a label at the paper's corner" -s1 76 112 1 en-ueb-g1.ctb \
  '[[73,110,"en-ueb-g1.ctb","z"]]' --label 73,110:z

# Without a table named, the user's language chooses one: LANG when LC_ALL
# is not set, and the file is that table's translation.
unset LC_ALL
"$prog" pic.bmp de.gra -i --braille-table de-g1.ctb --label "3,90:Größe" >/dev/null
LANG=de_DE.UTF-8 "$prog" pic.bmp lang.gra -i --label "3,90:Größe" >/dev/null
LANG=C "$prog" pic.bmp c.gra -i --braille-table en-ueb-g1.ctb --label "3,90:Größe" >/dev/null
expect "LANG=de_DE.UTF-8 takes a German table" bash -c 'cmp -s de.gra lang.gra && ! cmp -s de.gra c.gra'
rm -f de.gra lang.gra c.gra
export LC_ALL=C

# A picture with one dark pixel at column 5, row 3 (counted from 1), read
# one pixel a dot (-r).
dot_picture() {  # name, column, row
  "$py" - "$1.pbm" "$2" "$3" <<'PY'
import sys
name, col, row = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(name, "w") as f:
    f.write("P1\n76 112\n")
    for r in range(112):
        f.write(" ".join("1" if (r, c) == (row - 1, col - 1) else "0" for c in range(76)) + "\n")
PY
  convert "$1.pbm" "$1.bmp"
}
dot_picture cells 5 3
dot_picture below 14 4
dot_picture clear 1 5
# "Plan": the capital sign and four letters, columns 1 to 14, rows 1 to 3,
# and the empty row 4 below them.
check "title over a dot of the drawing" 10 \
  "${E}Title \"Plan\" would touch the drawing: a raised dot at column 5, row 3 lies within its cells or the empty row below them.$N" \
  "$prog" cells.bmp out.gra -i -r --title Plan
expect "the reason on standard error" grep -qx "dudivizi: --title: would touch the drawing: .*" "$scratch/err"
check "title over the empty row below it" 10 \
  "${E}Title \"Plan\" would touch the drawing: a raised dot at column 14, row 4 lies within its cells or the empty row below them.$N" \
  "$prog" below.bmp out.gra -i -r --title Plan
"$prog" clear.bmp base.gra -i -r >/dev/null
check_wrote "a title above a dot in row 5" out.gra 76 112 "$prog" clear.bmp out.gra -i -r --title Plan
$labelled base.gra 76 112 1 '[[1,1,"en-ueb-g1.ctb","Plan"]]' >want.gra
expect "the titled file byte for byte" cmp want.gra out.gra
rm -f out.gra

check "a label off the paper" 10 \
  "${E}Label \"Kitchen\" does not fit on the paper of 76 x 112 dots: its 8 cells need columns 70 to 92, rows 3 to 5.$N" \
  "$prog" pic.bmp out.gra -i --label 70,3:Kitchen
check "a label below the paper" 10 \
  "${E}Label \"x\" does not fit on the paper of 76 x 112 dots: its 1 cell needs columns 1 to 2, rows 111 to 113.$N" \
  "$prog" pic.bmp out.gra -i --label 1,111:x
check "a table that cannot be found" 10 \
  "${E}Braille table \"en-ueb-g1.ctb,nope.ctb\" cannot be used: Cannot resolve table 'nope.ctb'.$N" \
  "$prog" pic.bmp out.gra -i --braille-table en-ueb-g1.ctb,nope.ctb
check "an eight-dot table" 10 \
  "${E}Label \"A\" needs dots 7 or 8, which six-dot cells do not have: choose a six-dot braille table.$N" \
  "$prog" pic.bmp out.gra -i --braille-table en-us-comp8.ctb --label 3,3:A
# liblouis writes a character its table lacks as an escape of its code
# (six-dot cells that read as letters and digits, or eight-dot ones).
while IFS='|' read -r table text char code; do
  check "a character $table has no braille for" 10 \
    "${E}Label \"$text\" holds \"$char\" ($code), which braille table \"$table\" has no braille for.$N" \
    "$prog" pic.bmp out.gra -i --braille-table "$table" --label "3,3:$text"
done <<'EOF2'
en-ueb-g1.ctb|„Haus“|„|U+201E
it-it-comp6.utb|Nord-est|-|U+002D
es-g1.ctb|25 °C|°|U+00B0
EOF2
for bad in 0,5:x 5:x 5,5: ,5:x 5,5x:y "5,5:  "; do
  check "--label $bad" 10 \
    "${E#"$banner"}Option --label needs COL,ROW:TEXT (the column and row of the first cell's dot 1, counted from 1), as in --label 12,30:Kitchen; \"$bad\" is not.$N" \
    "$prog" pic.bmp out.gra -i --label "$bad"
done
for blank in "" "  "; do
  check "--title \"$blank\"" 10 "${E#"$banner"}Option --title needs a text.$N" "$prog" pic.bmp out.gra -i --title "$blank"
done
check "--label without its value" 10 "${E#"$banner"}Option --label needs a value. Try dudivizi --help.$N" \
  "$prog" pic.bmp out.gra -i --label
check "--help=x" 10 "${E#"$banner"}Unknown option \"--help=x\". Try dudivizi --help.$N" "$prog" pic.bmp -i --help=x
expect "refused work writes nothing" only_files . pic.bmp base.gra want.gra cells.pbm cells.bmp below.pbm below.bmp clear.pbm clear.bmp

# liblouis is loaded by a run that translates, and by no other.
LD_DEBUG=files "$prog" pic.bmp plain.gra -i >/dev/null 2>"$scratch/ld"
expect "a plain conversion loads no braille module" bash -c '! grep -q "dudivizi-braille.so\|liblouis" "$1"' _ "$scratch/ld"
LD_DEBUG=files "$prog" pic.bmp label.gra -i --label 3,3:a >/dev/null 2>"$scratch/ld"
expect "a labelled one loads it" grep -q "dudivizi-braille.so" "$scratch/ld"
finish
