#!/usr/bin/env bash
# Layers only look down: platform <- devices <- document <- image <- editor <- app
# (image/ and editor/ apart: editor/ never includes image/; document/ needs no
# devices and includes only platform/). Lists every include of the program's
# own headers that runs up the layers (or out of the program, into tests/,
# fuzz/ or bench/) and fails when there is one.
#   check_layers.sh ROOT
set -uo pipefail
root=$1
# The folders each layer may include from.
declare -A allowed=(
  [platform]="platform"
  [devices]="platform devices"
  [document]="platform document"
  [app]="platform devices document app image editor"
  [image]="platform devices document image"
  [editor]="platform devices document editor"
)
bad=0
cd "$root" || exit 2
for layer in platform devices document app image editor; do
  [ -d "$layer" ] || continue
  while IFS=: read -r file line text; do
    included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")
    folder=${included%%/*}
    [ "$folder" = "$included" ] && continue  # a header beside the file
    ok=0
    for a in ${allowed[$layer]}; do [ "$folder" = "$a" ] && ok=1; done
    if [ $ok = 0 ]; then
      echo "$file:$line: $layer/ includes $included"
      bad=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$layer" | sort)
done
exit $bad
