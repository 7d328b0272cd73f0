#!/usr/bin/env bash
# The program's own help against what it reads, and the manual and the README
# against the help: every switch letter the command line takes is on the -?
# screen, every long option of its table in --help and accepted, every
# picture ending listed is read; the banner names every format or none; no
# line is wider than an 80-column terminal takes, and -? fits one 80 x 25
# screen with its question. The manual's OPTIONS and the README's switch
# table name every switch and long option of the help and no other, the
# manual's PICTURES and the README's table of pictures every ending. The same
# for dudivizi-proof: its options and its kinds of proof.
set -uo pipefail
prog=$(readlink -f "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
readme=$root/README.md
manual=$root/doc/dudivizi.1
proof_manual=$root/doc/dudivizi-proof.1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail=0
say() { echo "FAIL $*"; fail=1; }
# Fails for each of the words that is not a line of the list, the message
# naming it in place of WORD.
each_in() {  # words, list, message
  local word
  for word in $1; do grep -qxF -- "$word" <<<"$2" || say "${3//WORD/$word}"; done
}

help=$("$prog" --help </dev/null)
asked=$("$prog" -? </dev/null)
[ -n "$help" ] && [ -n "$asked" ] || say "no usage from --help or -?"

# The usage's columns: a switch or an option begins in column 20.
letters_shown=$(sed -nE 's/^.{19}-([a-z?])[^-].*/\1/p' <<<"$asked" | sort -u)
options_shown=$(sed -nE 's/^.{19}(--[a-z][a-z-]*).*/\1/p' <<<"$help" | sort -u)
endings_shown=$(sed -n '/^<input filename>/,/^<output filename>/p' <<<"$help" | grep -oE '\*\.[A-Z]+' |
  cut -c3- | tr '[:upper:]' '[:lower:]' | sort -u)
[ -n "$letters_shown" ] && [ -n "$options_shown" ] && [ -n "$endings_shown" ] ||
  say "the usage lists no switch, option or ending: $help"
# The endings of pictures; .gra, a braille graphic to edit, is told of apart.
pictures=$(grep -vx gra <<<"$endings_shown")

# --- The help against the program ---------------------------------------

# The letters the command line knows (the switch groups are read in
# document/paper_switches.cpp), and the long options of its table.
known=$(grep -oE 'kKnownLetters = "[^"]+"' "$root/document/paper_switches.cpp" | cut -d'"' -f2)
[ -n "$known" ] || say "no switch letters found in document/paper_switches.cpp"
for letter in $(grep -o . <<<"$known"); do
  letter=$(tr '[:upper:]' '[:lower:]' <<<"$letter")
  grep -qxF -- "$letter" <<<"$letters_shown" || say "-? does not show the switch -$letter"
done
for letter in $letters_shown; do
  grep -qiF -- "$letter" <<<"$known" || say "-? shows -$letter, which the command line does not read"
done
table=$(grep -oE '\{"--[a-z-]+"' "$root/app/long_options.cpp" | tr -d '{"' | sort -u)
[ -n "$table" ] || say "no long options found in app/long_options.cpp"
each_in "$table" "$options_shown" "--help does not list WORD"
for option in $options_shown; do
  out=$("$prog" "$option" -i </dev/null 2>&1)
  grep -q "Unknown option" <<<"$out" && say "--help lists $option, which the program refuses"
done

# Every ending listed is read, in either case; another is refused as unknown.
for ending in $endings_shown unknownending; do
  for name in "probe.$ending" "probe.$(tr '[:lower:]' '[:upper:]' <<<"$ending")"; do
    : >"$name"
    out=$("$prog" "$name" out.gra -i </dev/null 2>&1)
    if [ "$ending" = unknownending ]; then
      grep -q "Unable detect input file" <<<"$out" || say "an unknown ending is not refused: $out"
    else
      grep -q "Unable detect input file" <<<"$out" && say "the usage lists .$ending, but $name is refused: $out"
    fi
    rm -f "$name"
  done
done

# The banner names the formats the program reads all, or none of them.
banner=$(head -n 1 <<<"$help")
named=0
for ending in $pictures; do grep -qiw -- "$ending" <<<"$banner" && named=$((named + 1)); done
[ "$named" -eq 0 ] || [ "$named" -eq "$(wc -w <<<"$pictures")" ] ||
  say "the banner names $named of the $(wc -w <<<"$pictures") formats read: $banner"

# An 80-column terminal: no line of 80 or more; -? with its question on 25 rows.
wide() { awk -v what="$1" 'length($0) > 79 { print "FAIL " what " has a line of " length($0) ": " $0; bad = 1 }
  END { exit bad }'; }
wide "dudivizi --help" <<<"$help" || fail=1
rows=$(printf '%s\n' "$asked" | wc -l)
[ "$rows" -le 25 ] || say "-? takes $rows rows with its question; a screen has 25"
tail -n 1 <<<"$asked" | grep -q '^Press Y to run Dudivizi' || say "-? does not end with its question"

# --- The manual and the README against the help -------------------------

# A manual's option tags (the line after .TP) with the roff escapes taken out.
tags() {  # manual, section
  sed -n "/^\\.SH $2/,/^\\.SH /p" "$1" | awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' |
    sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g'
}
manual_options=$(tags "$manual" OPTIONS)
readme_switches=$(grep -E '^\| `-' "$readme")
for letter in $letters_shown; do
  grep -qE -- "(^|[ \"])-$(sed 's/[?]/[?]/' <<<"$letter")" <<<"$manual_options" ||
    say "the manual's OPTIONS lack -$letter"
  grep -qF -- "\`-$letter" <<<"$readme_switches" || say "README's switch table lacks -$letter"
done
for option in $options_shown; do
  grep -qE -- "(^|[ \"])$option([ \"]|$)" <<<"$manual_options" || say "the manual's OPTIONS lack $option"
  grep -qE -- "\`$option( [^\`]*)?\`" <<<"$readme_switches" || say "README's switch table lacks $option"
done
each_in "$(grep -oE -- '--[a-z][a-z-]*' <<<"$manual_options")" "$options_shown" \
  "the manual's OPTIONS tell of WORD, which --help does not list"
each_in "$(grep -oE -- '`--[a-z][a-z-]*' <<<"$readme_switches" | tr -d '`')" "$options_shown" \
  "README's switch table tells of WORD, which --help does not list"

# Every ending in the manual's PICTURES and the README's table of pictures,
# and no other there.
manual_endings=$(tags "$manual" PICTURES | grep -oE '(^|[ ,])\.[a-z]+' | tr -d ' ,.' | sort -u)
readme_endings=$(sed -n '/^### Pictures it reads/,/^#/p' "$readme" | grep -E '^\| `\.' | cut -d'|' -f2 |
  grep -oE '`\.[a-z]+`' | tr -d '`.' | sort -u)
[ -n "$manual_endings" ] || say "the manual has no PICTURES section listing the endings"
[ -n "$readme_endings" ] || say "README has no table of the pictures it reads"
each_in "$pictures" "$manual_endings" "the manual's PICTURES lack .WORD"
each_in "$pictures" "$readme_endings" "README's table of pictures lacks .WORD"
each_in "$manual_endings $readme_endings" "$pictures" "the manual or README tells of .WORD, which the usage does not list"

# The README's usage line is the program's.
usage_line=$(grep -m1 '^USAGE: ' <<<"$help" | sed 's/^USAGE: Dudivizi/dudivizi/')
grep -qxF "    $usage_line" "$readme" || say "README does not show the usage line \"$usage_line\""

# --- dudivizi-proof ------------------------------------------------------
proof=$(dirname "$prog")/dudivizi-proof
if [ -x "$proof" ]; then
  proof_help=$("$proof" --help </dev/null)
  wide "dudivizi-proof --help" <<<"$proof_help" || fail=1
  proof_options=$(grep -oE -- '--[a-z][a-z-]*' <<<"$proof_help" | sort -u)
  proof_tags=$(tags "$proof_manual" OPTIONS)
  proof_readme=$(sed -n '/^## Proofs, swell paper/,/^## /p' "$readme")
  for option in $proof_options; do
    out=$("$proof" "$option" 1 </dev/null 2>&1)
    grep -q "Unknown option" <<<"$out" && say "dudivizi-proof --help lists $option, which it refuses"
    grep -qE -- "(^|[ \"])$option([ \"]|$)" <<<"$proof_tags" || say "dudivizi-proof's manual lacks $option"
    grep -qF -- "$option" <<<"$proof_readme" || say "README's section on proofs lacks $option"
  done
  each_in "$(grep -oE -- '--[a-z][a-z-]*' <<<"$proof_tags")" "$proof_options" \
    "dudivizi-proof's manual tells of WORD, which its --help does not"
  # The kinds of proof, by the output's ending.
  for ending in $(grep -oE '\.[a-z]{3,4}\b' <<<"$proof_help" | grep -v '^\.gra$' | sort -u); do
    grep -qF -- "$ending" <<<"$(tags "$proof_manual" DESCRIPTION)" || say "dudivizi-proof's manual lacks the $ending proof"
    grep -qF -- "\`NAME$ending\`" <<<"$proof_readme" || say "README's table of proofs lacks $ending"
  done
else
  echo "note: no dudivizi-proof beside the program; its help not checked"
fi

[ "$fail" -eq 0 ] && echo "the help, the manual and the README tell the same program"
exit "$fail"
