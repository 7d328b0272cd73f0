#!/usr/bin/env bash
# The manual page and the README tell the same program: every switch letter
# the command line reads and every long option, and every exit code that
# either document lists or the program's sources end with, appear in both.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
readme=$root/README.md
manual=$root/doc/dudivizi.1
fail=0
say() { echo "FAIL $*"; fail=1; }

# The README's switch table rows, and the manual's option tags with the
# roff escapes taken out ("\-d0" reads "-d0").
readme_switches=$(grep -E '^\| `-' "$readme")
manual_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$manual" | grep -E '^\.(B|BR|BI) ' | sed 's/\\-/-/g')

letters=$(sed -n '/::ReadCommandLine/,/^}/p' "$root/app/command_line.cpp" | grep -oE "case '.'" | cut -d"'" -f2)
[ -n "$letters" ] || say "no switch letters found in app/command_line.cpp"
for letter in $letters; do
  sw="-$(tr '[:upper:]' '[:lower:]' <<<"$letter")"
  grep -qF -- "\`$sw" <<<"$readme_switches" || say "README's switch table lacks $sw"
  grep -qE -- "(^|[ \"])$(sed 's/[?]/[?]/' <<<"$sw")" <<<"$manual_options" || say "the manual's OPTIONS lack $sw"
done
longs=$(grep -oE '\{"--[a-z-]+"' "$root/app/long_options.cpp" | tr -d '{"' | sort -u)
[ -n "$longs" ] || say "no long options found in app/long_options.cpp"
for long in $longs; do
  grep -qE -- "\`$long( [^\`]*)?\`" <<<"$readme_switches" || say "README's switch table lacks $long"
  grep -qF -- "$long" <<<"$manual_options" || say "the manual's OPTIONS lack $long"
done

# Exit codes: the README's tables of messages, the manual's EXIT STATUS, and
# the codes the program's sources end with.
readme_codes=$(sed -n '/^## Messages and exit codes/,/^## /p' "$readme" | grep -E '^\| [0-9]' |
  cut -d'|' -f2 | grep -oE '[0-9]+' | sort -un)
manual_codes=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$manual" | grep -E '^\.BR? ' | grep -oE '[0-9]+' | sort -un)
source_codes=$(grep -ohE '(ReportError|ReportMessage)\([0-9]+|ProgramEnd\{[0-9]+' \
  "$root"/app/*.cpp "$root"/image/*.cpp "$root"/editor/*.cpp "$root"/devices/*.cpp | grep -oE '[0-9]+$' | sort -un)
[ -n "$readme_codes" ] && [ -n "$manual_codes" ] || say "no exit codes found in the README or the manual"
for code in $(printf '%s\n' $readme_codes $manual_codes $source_codes | sort -un); do
  grep -qx "$code" <<<"$readme_codes" || say "README's message table lacks exit code $code"
  grep -qx "$code" <<<"$manual_codes" || say "the manual's EXIT STATUS lacks exit code $code"
done
[ "$fail" -eq 0 ] && echo "the manual and the README agree"
exit "$fail"
