#!/usr/bin/python3
"""A picture decoded by Pillow, written as a PAM of 8-bit RGB_ALPHA: the
independent decoding that the program's conversion is compared with.

    pillow_decode.py IN OUT.pam [grey]   grey: decoded to grey by the codec
                                         (a JPEG's own luminance decoding)
"""
import sys

from PIL import Image

im = Image.open(sys.argv[1])
im.seek(0)
if len(sys.argv) > 3 and sys.argv[3] == "grey":
    im.draft("L", im.size)
    im = im.convert("L")
im = im.convert("RGBA")
w, h = im.size
with open(sys.argv[2], "wb") as out:
    out.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h))
    out.write(im.tobytes())
