#!/usr/bin/env bash
# The layer check itself: on a small tree with includes that run up the
# layers it must name each of them, and only them, and fail.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(bash "$here/check_layers.sh" "$here/upward")
rc=$?
want="platform/window/keys.cpp:1: platform/ includes devices/keyboard.h
devices/raised.cpp:3: devices/ includes app/app.h
devices/raised.cpp:4: devices/ includes tests/support/app_harness.h
document/reaches_up.cpp:3: document/ includes devices/mouse.h
document/reaches_up.cpp:4: document/ includes image/strip_bits.h
image/up.cpp:2: image/ includes editor/editor.h
image/up.cpp:3: image/ includes app/app.h
editor/up.cpp:2: editor/ includes image/line_source.h
editor/up.cpp:3: editor/ includes app/app.h"
if [ "$rc" != 1 ] || [ "$out" != "$want" ]; then
  echo "exit code $rc, output:"
  echo "$out"
  echo "expected exit code 1, output:"
  echo "$want"
  exit 1
fi
