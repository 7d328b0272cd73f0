#!/usr/bin/python3
"""A picture decoded by Pillow, written as a PAM of 8-bit RGB_ALPHA: the
independent decoding that the program's conversion is compared with.

    pillow_decode.py IN OUT.pam [grey] [upright]
        grey: decoded to grey by the codec (a JPEG's own luminance decoding)
        upright: turned as its EXIF or TIFF orientation says, as viewers do
"""
import sys

from PIL import Image, ImageOps

im = Image.open(sys.argv[1])
im.seek(0)
if "grey" in sys.argv[3:]:
    im.draft("L", im.size)
if "upright" in sys.argv[3:]:
    # Pillow turns a TIFF upright by its tag as it loads it.
    if im.format == "TIFF":
        im.load()
    else:
        im = ImageOps.exif_transpose(im)
if "grey" in sys.argv[3:]:
    im = im.convert("L")
im = im.convert("RGBA")
w, h = im.size
with open(sys.argv[2], "wb") as out:
    out.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h))
    out.write(im.tobytes())
