#!/usr/bin/env bash
# Pictures of the kinds other projects keep to test their readers, made with
# Debian's tools: the quick table of tests/reference/peer_like_pictures.py
# (the cases that found faults and one or two of each kind), each converted
# under three switch sets and --page N and compared byte for byte with the
# reference conversion of an independent decoding; none of these small files
# may take more than 64 MiB. The whole matrix (about 300 files) runs with
#   tests/reference/peer_like_pictures.py build/dudivizi
set -euo pipefail
exec /usr/bin/python3 "$(dirname "$0")/../reference/peer_like_pictures.py" "$1" --quick
