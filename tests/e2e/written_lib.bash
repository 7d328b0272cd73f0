# Shared by the end-to-end tests (sourced): the line a successful run ends
# its output with, its count of raised dots read back from the written file.

# Raised dots of a .gra file: the bits of its dot bytes "A" to "O" (the
# opening and closing bytes hold none of them).
raised_dots() {  # file
  od -An -v -tu1 "$1" | tr -s ' ' '\n' |
    awk '$1 >= 65 && $1 <= 79 { v = $1 - 64; while (v) { n += v % 2; v = int(v / 2) } } END { print n + 0 }'
}

wrote_line() {  # output name as given, width, height[, file to count in]
  printf 'Wrote %s: %s x %s dots, %s raised.\n' "$1" "$2" "$3" "$(raised_dots "${4:-$1}")"
}
