#!/usr/bin/python3
"""Pictures of the kinds that other projects keep to test their readers (every
PNG colour type and bit depth, interlaced or not, with transparency chunks;
JPEGs progressive, arithmetic, CMYK, with restart markers and odd sampling;
GIFs interlaced, animated, with local palettes and transparency; TIFFs of
every compression, planar configuration, tiles, depth, fill order,
photometric and orientation; WebP lossy, lossless, with alpha, animated;
PNM P1 to P6 with odd maximum values; SVGs with and without a size; PDF
pages), made with Debian's tools, each converted by the program and compared
byte for byte with the reference conversion of an independent decoding
(Pillow; rsvg-convert for SVG; pdftocairo for PDF). A file that the
independent decoding refuses must be refused by the program too. Every run's
peak memory is measured; a file under 100 KB must take at most 64 MiB.

    peer_like_pictures.py PROGRAM [--quick] [--keep DIR] [--only TEXT]
        --quick   the small table kept in the end-to-end tests
        --keep    make the pictures in DIR and leave them there
        --only    the cases whose name holds TEXT

Prints one line a mismatch and a summary; exits 1 when any run differs.
"""
import concurrent.futures
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dudivizi_reference as reference  # noqa: E402

from PIL import Image, ImageDraw, ImageOps  # noqa: E402

IM = "/usr/bin/convert"
MEMORY_LIMIT_KB = 64 * 1024
SMALL_FILE = 100 * 1000
SWITCH_SETS = [["-s1"], ["-r", "-t5"], ["-w40h30", "-d0", "-t3"]]


def run(*command, stdin=None):
    subprocess.run(command, check=True, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# --- The pictures drawn for every format -------------------------------------

def base_picture(w=61, h=47):
    """Every grey level across a band (so that every threshold falls inside
    it), colours, an asymmetric black bar and thin lines (so that a turn, a
    lost row or a shifted column shows), on white."""
    im = Image.new("RGB", (w, h), "white")
    draw = ImageDraw.Draw(im)
    for x in range(w):
        v = round(255 * x / (w - 1))
        draw.line((x, 14, x, 25), fill=(v, v, v))
    draw.rectangle((0, 0, w - 1, 3), fill="black")
    draw.rectangle((0, 0, 3, h - 1), fill="black")
    for i, colour in enumerate(["red", "lime", "blue", "yellow", "magenta", "cyan", (128, 64, 0)]):
        draw.rectangle((6 + 7 * i, 28, 11 + 7 * i, 35), fill=colour)
    draw.ellipse((w - 20, h - 12, w - 8, h - 2), outline="black")
    draw.line((5, h - 1, w - 1, 5), fill=(60, 60, 60))
    draw.point((w - 1, h - 1), fill="black")
    return im


def alpha_picture(w=61, h=47):
    """The picture with an alpha ramp across its lower half (fully
    transparent at the left, opaque at the right) and a transparent hole."""
    im = base_picture(w, h).convert("RGBA")
    alpha = Image.new("L", (w, h), 255)
    draw = ImageDraw.Draw(alpha)
    for x in range(w):
        draw.line((x, h // 2, x, h - 1), fill=round(255 * x / (w - 1)))
    draw.rectangle((20, 2, 30, 12), fill=0)
    im.putalpha(alpha)
    return im


def frames(n=3, w=40, h=30):
    """Frames that differ in place and colour: frame i has a dark block at
    column 10 i, and its own colours."""
    out = []
    for i in range(n):
        im = Image.new("RGB", (w, h), "white")
        draw = ImageDraw.Draw(im)
        draw.rectangle((10 * i, 5, 10 * i + 12, 20), fill=[(0, 0, 0), (200, 0, 0), (0, 0, 160), (90, 90, 90)][i % 4])
        draw.line((0, h - 1 - i, w - 1, h - 1 - i), fill="black")
        out.append(im)
    return out


# --- The matrix ---------------------------------------------------------------

class Case:
    """A picture file, how it is decoded apart from the program, and its pages."""

    def __init__(self, name, decoder="pillow", pages=1, size=None):
        self.name, self.decoder, self.pages, self.size = name, decoder, pages, size


def make_png(d, cases):
    base, alpha = base_picture(), alpha_picture()
    base.save(f"{d}/src.png")
    alpha.save(f"{d}/src_alpha.png")
    # Every colour type and bit depth ImageMagick writes, plain and Adam7.
    kinds = [(0, 1), (0, 2), (0, 4), (0, 8), (0, 16), (2, 8), (2, 16), (3, 1), (3, 2), (3, 4), (3, 8),
             (4, 8), (4, 16), (6, 8), (6, 16)]
    for colour, depth in kinds:
        source = "src_alpha.png" if colour in (4, 6) else "src.png"
        extra = []
        if colour == 0:
            extra = ["-colorspace", "gray"] + (["-threshold", "50%"] if depth == 1 else ["-depth", str(depth)])
        if colour == 3:
            extra = ["-colors", str(1 << depth)]
        if colour == 4:
            extra = ["-colorspace", "gray"]
        for interlace in ("None", "PNG"):
            name = f"png_c{colour}_b{depth}_{'adam7' if interlace == 'PNG' else 'plain'}.png"
            run(IM, f"{d}/{source}", *extra, "-interlace", interlace, "-define", f"png:bit-depth={depth}",
                "-define", f"png:color-type={colour}", f"PNG:{d}/{name}")
            cases.append(Case(name))
    # Transparency chunks: a grey, an RGB and palettes of 1 to 8 bits with
    # tRNS (a palette's entries partly transparent), at both interlacings.
    grey = base.convert("L")
    for interlace in (0, 1):
        suffix = "adam7" if interlace else "plain"
        grey.save(f"{d}/png_trns_grey_{suffix}.png", transparency=255, interlace=interlace)
        base.save(f"{d}/png_trns_rgb_{suffix}.png", transparency=(255, 255, 255), interlace=interlace)
        for bits in (1, 2, 4, 8):
            pal = base.quantize(1 << bits)
            trns = bytes([0 if i == 0 else 100 if i == 1 else 255 for i in range(1 << bits)])
            pal.save(f"{d}/png_trns_p{bits}_{suffix}.png", transparency=trns, bits=bits, interlace=interlace)
            cases.append(Case(f"png_trns_p{bits}_{suffix}.png"))
        cases += [Case(f"png_trns_grey_{suffix}.png"), Case(f"png_trns_rgb_{suffix}.png")]
    # 16-bit grey from Pillow, a 16-bit tRNS grey, gamma, background and
    # text chunks (pnmtopng), a 1 x 1 and a one-row picture.
    ImageOps.grayscale(base).point(lambda v: v * 257).convert("I").save(f"{d}/png_pillow_i16.png")
    cases.append(Case("png_pillow_i16.png"))
    run(IM, f"{d}/src.png", "-depth", "8", f"{d}/src.ppm")
    with open(f"{d}/src.ppm", "rb") as src, open(f"{d}/png_gamma_bkgd_text.png", "wb") as out:
        subprocess.run(["pnmtopng", "-gamma", "0.45", "-background", "black", "-text", "/dev/null",
                        "-chroma", "0.3127 0.329 0.64 0.33 0.3 0.6 0.15 0.06"], stdin=src, stdout=out,
                       stderr=subprocess.DEVNULL, check=False)
    cases.append(Case("png_gamma_bkgd_text.png"))
    run(IM, f"{d}/src.png", "-colorspace", "gray", "-depth", "16", "-transparent", "white",
        "-define", "png:color-type=0", f"PNG:{d}/png_trns_grey16.png")
    cases.append(Case("png_trns_grey16.png"))
    Image.new("L", (1, 1), 0).save(f"{d}/png_1x1.png")
    base.crop((0, 20, 61, 21)).save(f"{d}/png_one_row.png")
    cases += [Case("png_1x1.png"), Case("png_one_row.png")]


def make_jpeg(d, cases):
    base = base_picture()
    base.save(f"{d}/src.ppm")
    options = {
        "baseline": [], "progressive": ["-progressive"], "arithmetic": ["-arithmetic"],
        "arith_progressive": ["-arithmetic", "-progressive"], "restart_row": ["-restart", "1"],
        "restart_3blocks": ["-restart", "3B"], "s444": ["-sample", "1x1"], "s422": ["-sample", "2x1"],
        "s440": ["-sample", "1x2"], "s411": ["-sample", "4x1"], "s420_q10": ["-sample", "2x2", "-quality", "10"],
        "s42": ["-sample", "4x2"], "grey": ["-grayscale"], "grey_progressive": ["-grayscale", "-progressive"],
        "optimize_float": ["-optimize", "-dct", "float"], "smooth": ["-smooth", "30"],
        "odd_sampling": ["-sample", "1x2,2x1,1x1"], "s31": ["-sample", "3x1"],
    }
    for name, opts in options.items():
        with open(f"{d}/src.ppm", "rb") as src, open(f"{d}/jpeg_{name}.jpg", "wb") as out:
            r = subprocess.run(["cjpeg", *opts], stdin=src, stdout=out, stderr=subprocess.DEVNULL)
        if r.returncode == 0:
            cases.append(Case(f"jpeg_{name}.jpg", "pillow-jpeg"))
    # CMYK as Adobe's programs write it (inverted, APP14), and YCCK.
    run(IM, f"{d}/src.png", "-colorspace", "CMYK", f"{d}/jpeg_cmyk.jpg")
    cases.append(Case("jpeg_cmyk.jpg", "pillow-jpeg"))
    # EXIF orientations written by exiftool.
    for n in (2, 3, 5, 6, 8):
        shutil.copy(f"{d}/jpeg_baseline.jpg", f"{d}/jpeg_exif{n}.jpg")
        run("exiftool", "-q", "-overwrite_original", f"-Orientation#={n}", f"{d}/jpeg_exif{n}.jpg")
        cases.append(Case(f"jpeg_exif{n}.jpg", "pillow-jpeg"))
    # Cut short in its entropy data: refused by both.
    data = open(f"{d}/jpeg_baseline.jpg", "rb").read()
    open(f"{d}/jpeg_truncated.jpg", "wb").write(data[:len(data) * 2 // 3])
    cases.append(Case("jpeg_truncated.jpg", "pillow-jpeg"))


def make_gif(d, cases):
    base = base_picture()
    for interlace in (0, 1):
        base.quantize(16).save(f"{d}/gif_p16_{'interlaced' if interlace else 'plain'}.gif", interlace=interlace)
        cases.append(Case(f"gif_p16_{'interlaced' if interlace else 'plain'}.gif"))
    run(IM, f"{d}/src.png", "-colors", "2", "-interlace", "None", f"GIF87:{d}/gif87_bilevel.gif")
    run(IM, f"{d}/src_alpha.png", "-interlace", "GIF", f"{d}/gif_im_transparent_interlaced.gif")
    cases += [Case("gif87_bilevel.gif"), Case("gif_im_transparent_interlaced.gif")]
    # Animations: Pillow's (a local palette a frame), gifsicle's optimized
    # (later frames only the part that changed, offset, with transparency),
    # each disposal method, and an interlaced one with local colour tables.
    fr = frames()
    fr[0].save(f"{d}/gif_anim.gif", save_all=True, append_images=fr[1:], duration=100, interlace=False)
    cases.append(Case("gif_anim.gif", pages=3))
    for disposal in (0, 1, 2, 3):
        fr[0].save(f"{d}/gif_dispose{disposal}.gif", save_all=True, append_images=fr[1:], duration=100,
                   disposal=disposal, interlace=False)
        cases.append(Case(f"gif_dispose{disposal}.gif", pages=3))
    run("gifsicle", "-O2", f"{d}/gif_anim.gif", "-o", f"{d}/gif_optimized.gif")
    run("gifsicle", "-i", "--colors", "8", f"{d}/gif_anim.gif", "-o", f"{d}/gif_anim_interlaced.gif")
    cases += [Case("gif_optimized.gif", pages=3), Case("gif_anim_interlaced.gif", pages=3)]
    # A first frame smaller than the screen, placed away from its corner.
    im = Image.new("P", (20, 12), 0)
    im.putpalette([0, 0, 0, 255, 255, 255] + [0] * 762)
    ImageDraw.Draw(im).rectangle((2, 2, 17, 9), fill=1)
    im.save(f"{d}/frame_small.gif")
    run("gifsicle", "--position", "10,8", "--logical-screen", "40x30", f"{d}/frame_small.gif",
        "-o", f"{d}/gif_offset_frame.gif")
    cases.append(Case("gif_offset_frame.gif"))


def make_tiff(d, cases):
    base, alpha = base_picture(70, 50), alpha_picture(70, 50)
    base.save(f"{d}/t_rgb.tif")
    alpha.save(f"{d}/t_rgba.tif")
    base.convert("L").save(f"{d}/t_grey.tif")
    base.convert("L").point(lambda v: 255 if v > 140 else 0).convert("1").save(f"{d}/t_bilevel.tif")
    base.quantize(16).save(f"{d}/t_palette.tif")
    compressions = ["none", "lzw", "lzw:2", "zip", "zip:2", "packbits", "lzma", "zstd", "jpeg"]
    for src in ("rgb", "grey", "palette", "rgba"):
        for c in compressions:
            if c == "jpeg" and src in ("palette", "rgba"):
                continue
            for layout in (["-s", "-r", "7"], ["-t", "-w", "16", "-l", "32"]):
                for planar in (["-p", "contig"], ["-p", "separate"]):
                    if planar[1] == "separate" and src in ("grey", "palette"):
                        continue
                    tag = f"tiff_{src}_{c.replace(':', '_p')}_{'tiles' if layout[0] == '-t' else 'strips'}_{planar[1]}"
                    r = subprocess.run(["tiffcp", "-c", c, *planar, *layout, f"{d}/t_{src}.tif", f"{d}/{tag}.tif"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    if r.returncode == 0:
                        cases.append(Case(f"{tag}.tif"))
    for c in ("none", "g3", "g3:2d", "g3:2d:fill", "g4", "packbits", "lzw", "zip"):
        tag = f"tiff_bilevel_{c.replace(':', '_')}"
        run("tiffcp", "-c", c, "-r", "9", f"{d}/t_bilevel.tif", f"{d}/{tag}.tif")
        cases.append(Case(f"{tag}.tif"))
    # Fill order: bits stored lowest first, in bilevel, grey and colour.
    for src, c in (("bilevel", "none"), ("bilevel", "g4"), ("grey", "none"), ("rgb", "lzw"), ("palette", "packbits")):
        run("tiffcp", "-c", c, "-f", "lsb2msb", f"{d}/t_{src}.tif", f"{d}/tiff_{src}_lsb2msb_{c}.tif")
        cases.append(Case(f"tiff_{src}_lsb2msb_{c}.tif"))
    # Depths 2, 4 and 16, white-is-zero, CMYK, CIELab, YCbCr (JPEG and
    # plain subsampled), alpha stored associated, an extra sample that is no
    # alpha, 16-bit colour with alpha.
    im_tiffs = {
        "tiff_grey2.tif": ["-colorspace", "gray", "-depth", "2"],
        "tiff_grey4.tif": ["-colorspace", "gray", "-depth", "4"],
        "tiff_grey16.tif": ["-colorspace", "gray", "-depth", "16"],
        "tiff_rgb16.tif": ["-depth", "16"],
        "tiff_palette4.tif": ["-colors", "16", "-type", "Palette", "-depth", "4"],
        "tiff_palette2.tif": ["-colors", "4", "-type", "Palette", "-depth", "2"],
        "tiff_cmyk.tif": ["-colorspace", "CMYK"],
        "tiff_cmyk_alpha.tif": ["-colorspace", "CMYK", "-alpha", "set"],
        "tiff_lab.tif": ["-colorspace", "Lab"],
        "tiff_ycbcr_jpeg.tif": ["-compress", "JPEG"],
        "tiff_assoc16.tif": ["-depth", "16", "-alpha", "set", "-define", "tiff:alpha=associated"],
        "tiff_unspecified_extra.tif": ["-alpha", "set", "-define", "tiff:alpha=unspecified"],
        "tiff_grey_alpha_assoc.tif": ["-colorspace", "gray", "-define", "tiff:alpha=associated"],
        "tiff_bottom_right.tif": ["-orient", "BottomRight"],
        "tiff_grey12.tif": ["-colorspace", "gray", "-depth", "12"],
        "tiff_grey12_tiles.tif": ["-colorspace", "gray", "-depth", "12", "-define", "tiff:tile-geometry=16x16"],
        "tiff_rgba12.tif": ["-depth", "12", "-alpha", "set"],
        "tiff_rgb12.tif": ["-depth", "12"],
        "tiff_grey2_miniswhite.tif": ["-colorspace", "gray", "-depth", "2", "-define", "tiff:photometric=min-is-white"],
        "tiff_grey16_zip_predictor.tif": ["-colorspace", "gray", "-depth", "16", "-compress", "Zip",
                                          "-define", "tiff:predictor=2"],
        "tiff_rgb16_tiles.tif": ["-depth", "16", "-define", "tiff:tile-geometry=16x16"],
        "tiff_lab_alpha.tif": ["-colorspace", "Lab", "-alpha", "set"],
        "tiff_lab_lzw_tiles.tif": ["-colorspace", "Lab", "-compress", "LZW", "-define", "tiff:tile-geometry=32x32"],
        "tiff_rgba_unassoc_planar.tif": ["-alpha", "set", "-interlace", "Plane"],
    }
    for name, opts in im_tiffs.items():
        src = f"{d}/t_rgba.tif" if "alpha" in name or "assoc" in name else f"{d}/t_rgb.tif"
        run(IM, src, *opts, f"{d}/{name}")
        cases.append(Case(name))
    base.convert("L").save(f"{d}/t_grey.pgm")
    with open(f"{d}/t_grey.pgm", "rb") as src, open(f"{d}/tiff_miniswhite.tif", "wb") as out:
        subprocess.run(["pnmtotiff", "-miniswhite", "-lzw"], stdin=src, stdout=out, stderr=subprocess.DEVNULL)
    cases.append(Case("tiff_miniswhite.tif"))
    # Orientations 2 to 8 on strips and tiles.
    for n in (2, 5, 6, 7, 8):
        for kind in ("rgb_lzw_strips_contig", "grey_none_tiles_contig", "bilevel_g4"):
            name = f"tiff_{kind}.tif"
            out = f"tiff_orient{n}_{kind}.tif"
            shutil.copy(f"{d}/{name}", f"{d}/{out}")
            run("tiffset", "-s", "274", str(n), f"{d}/{out}")
            cases.append(Case(out))
    # Pages of different kinds.
    subprocess.run(["tiffcp", f"{d}/t_rgb.tif", f"{d}/t_bilevel.tif", f"{d}/t_palette.tif",
                    f"{d}/tiff_pages.tif"], check=True, stderr=subprocess.DEVNULL)
    cases.append(Case("tiff_pages.tif", pages=3))


def make_webp(d, cases):
    base, alpha = base_picture(), alpha_picture()
    base.save(f"{d}/w.png")
    alpha.save(f"{d}/w_alpha.png")
    variants = {
        "webp_lossy.webp": ["-q", "80", "w.png"], "webp_lossy_q5.webp": ["-q", "5", "w.png"],
        "webp_lossless.webp": ["-lossless", "w.png"], "webp_lossless_alpha.webp": ["-lossless", "-exact", "w_alpha.png"],
        "webp_lossy_alpha.webp": ["-q", "70", "w_alpha.png"],
        "webp_lossy_alpha_q.webp": ["-q", "70", "-alpha_q", "30", "-alpha_filter", "best", "w_alpha.png"],
        "webp_sharp_yuv.webp": ["-sharp_yuv", "-q", "90", "w.png"], "webp_near_lossless.webp": ["-near_lossless", "40", "w.png"],
        "webp_sns_filter.webp": ["-sns", "100", "-f", "100", "-sharpness", "7", "-segments", "1", "w.png"],
    }
    for name, opts in variants.items():
        run("cwebp", "-quiet", *opts[:-1], f"{d}/{opts[-1]}", "-o", f"{d}/{name}")
        cases.append(Case(name))
    # EXIF orientation set with webpmux, from exiftool's block.
    run("exiftool", "-q", "-o", f"{d}/o6.exif", "-Orientation#=6", f"{d}/jpeg_baseline.jpg")
    run("webpmux", "-set", "exif", f"{d}/o6.exif", f"{d}/webp_lossy.webp", "-o", f"{d}/webp_exif6.webp")
    cases.append(Case("webp_exif6.webp"))
    # Animations: img2webp lossy and lossless, gif2webp of an optimized GIF.
    fr = frames()
    for i, f in enumerate(fr):
        f.save(f"{d}/f{i}.png")
    names = [f"{d}/f{i}.png" for i in range(len(fr))]
    run("img2webp", "-lossless", *names, "-o", f"{d}/webp_anim_lossless.webp")
    run("img2webp", "-lossy", "-q", "60", *names, "-o", f"{d}/webp_anim_lossy.webp")
    run("img2webp", "-mixed", *names, "-o", f"{d}/webp_anim_mixed.webp")
    run("gif2webp", "-quiet", f"{d}/gif_optimized.gif", "-o", f"{d}/webp_from_gif.webp")
    cases += [Case(n, pages=3) for n in ("webp_anim_lossless.webp", "webp_anim_lossy.webp",
                                         "webp_anim_mixed.webp", "webp_from_gif.webp")]


def make_pnm(d, cases):
    base = base_picture()
    base.save(f"{d}/p.ppm")
    base.convert("L").save(f"{d}/p.pgm")
    base.convert("L").point(lambda v: 255 if v > 128 else 0).convert("1").save(f"{d}/p.pbm")
    shutil.copy(f"{d}/p.pbm", f"{d}/pnm_p4.pbm")
    with open(f"{d}/p.pbm", "rb") as src, open(f"{d}/pnm_p1.pbm", "wb") as out:
        subprocess.run(["pnmtoplainpnm"], stdin=src, stdout=out, check=True)
    cases += [Case("pnm_p1.pbm"), Case("pnm_p4.pbm")]
    for maxval in (1, 2, 3, 7, 15, 100, 254, 255, 256, 1000, 4095, 32768, 65535):
        for kind in ("pgm", "ppm"):
            for plain in (False, True):
                name = f"pnm_{kind}_{maxval}{'_plain' if plain else ''}.{kind}"
                pipe = subprocess.run(["pamdepth", str(maxval), f"{d}/p.{kind}"], capture_output=True, check=True).stdout
                if plain:
                    pipe = subprocess.run(["pnmtoplainpnm"], input=pipe, capture_output=True, check=True).stdout
                open(f"{d}/{name}", "wb").write(pipe)
                cases.append(Case(name, "pillow" if maxval == 255 else "netpbm"))
    # Samples of exactly 3 and 5 tenths of the maximum: light at -t3 and -t5.
    for maxval in (10, 100, 1000, 65535):
        values = " ".join(str(maxval * k // 10) for k in (2, 3, 4, 5, 6)) + "\n"
        open(f"{d}/pnm_tenths_{maxval}.pgm", "w").write(f"P2\n5 2\n{maxval}\n{values}{values}")
        cases.append(Case(f"pnm_tenths_{maxval}.pgm", "netpbm"))
    # Comments and odd white space in the header, as the format allows.
    open(f"{d}/pnm_comments.pgm", "wb").write(b"P2\n# a comment\n3 # width\n2\n# max\n9\n0 3 6\n9 5 4\n")
    cases.append(Case("pnm_comments.pgm"))


def make_svg(d, cases):
    # Filled shapes within the 60 x 40 page (so that the drawing's extent is
    # the page), and a stroked line for those that state their size.
    shapes = ('<rect x="0" y="0" width="60" height="4"/><rect x="0" y="0" width="4" height="40"/>'
              '<circle cx="40" cy="20" r="10" fill="#777"/><rect x="56" y="36" width="4" height="4" fill="#444"/>')
    line = '<path d="M5 40 L60 5" stroke="#333" fill="none"/>'
    # name: the root's attributes, the page's sides as its size gives them
    variants = {
        "svg_px.svg": ('width="60" height="40"', (60, 40)),
        "svg_mm.svg": ('width="30mm" height="20mm" viewBox="0 0 60 40"', (30, 20)),
        "svg_viewbox_only.svg": ('viewBox="0 0 60 40"', (60, 40)),
        "svg_no_size.svg": ("", (60, 40)),
        "svg_aspect_slice.svg": ('width="60" height="60" viewBox="0 0 60 40" preserveAspectRatio="xMidYMid slice"', (60, 60)),
        "svg_percent.svg": ('width="100%" height="100%" viewBox="0 0 60 40"', (60, 40)),
    }
    for name, (attrs, size) in variants.items():
        body = shapes + (line if attrs else "")
        open(f"{d}/{name}", "w").write(f'<svg xmlns="http://www.w3.org/2000/svg" {attrs}>{body}</svg>\n')
        cases.append(Case(name, "rsvg", size=size))
    # Compressed, half-transparent shapes.
    with open(f"{d}/svg_px.svg", "rb") as src, open(f"{d}/svg_compressed.svgz", "wb") as out:
        out.write(zlib.compress(src.read(), wbits=31))
    open(f"{d}/svg_opacity.svg", "w").write(
        '<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40">' + shapes.replace("<circle", '<circle opacity="0.6"')
        + '<rect x="10" y="20" width="20" height="10" fill="black" fill-opacity="0.4"/></svg>\n')
    cases += [Case("svg_compressed.svgz", "rsvg", size=(60, 40)), Case("svg_opacity.svg", "rsvg", size=(60, 40))]


def pdf_bytes(pages):
    """A PDF of pages (width, height, rotate, content) with its cross-reference
    table right."""
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", None]
    kids = []
    for w, h, rotate, content in pages:
        page = 3 + len(objects) - 2
        kids.append(f"{page} 0 R")
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {w} {h}] /Rotate {rotate} "
                       f"/Contents {page + 1} 0 R >>")
        objects.append(f"<< /Length {len(content)} >>\nstream\n{content}\nendstream")
    objects[1] = f"<< /Type /Pages /Kids [{' '.join(kids)}] /Count {len(kids)} >>"
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for i, body in enumerate(objects):
        offsets.append(len(out))
        out += f"{i + 1} 0 obj\n{body}\nendobj\n".encode()
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    for o in offsets:
        out += f"{o:010d} 00000 n \n".encode()
    out += f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    return bytes(out)


def make_pdf(d, cases):
    draw = "0 g 0 {h4} {w} 4 re f 0 0 4 {h} re f 0.5 g {x} 10 12 12 re f 0.2 G 2 w 5 5 m {w} {h} l S"
    pages = [(w, h, r, draw.format(w=w, h=h, h4=h - 4, x=w * 2 // 3)) for w, h, r in
             ((60, 40, 0), (40, 60, 0), (60, 40, 90), (50, 50, 270), (60, 40, 180))]
    open(f"{d}/pdf_pages.pdf", "wb").write(pdf_bytes(pages))
    open(f"{d}/pdf_rotated.pdf", "wb").write(pdf_bytes(pages[2:3]))
    cropped = pdf_bytes(pages[:1]).replace(b"/MediaBox [0 0 60 40]", b"/MediaBox [0 0 60 40] /CropBox [10 5 50 40]")
    open(f"{d}/pdf_cropbox.pdf", "wb").write(cropped)
    cases.append(Case("pdf_cropbox.pdf", "pdftocairo"))
    cases += [Case("pdf_pages.pdf", "pdftocairo", pages=5), Case("pdf_rotated.pdf", "pdftocairo")]
    # cairo's (through rsvg-convert), Pillow's and ImageMagick's.
    run("rsvg-convert", "-f", "pdf", "-o", f"{d}/pdf_cairo.pdf", f"{d}/svg_px.svg")
    base_picture().save(f"{d}/pdf_pillow.pdf")
    fr = frames()
    fr[0].save(f"{d}/pdf_pillow_pages.pdf", save_all=True, append_images=fr[1:])
    cases += [Case("pdf_cairo.pdf", "pdftocairo"), Case("pdf_pillow.pdf", "pdftocairo"),
              Case("pdf_pillow_pages.pdf", "pdftocairo", pages=3)]


def make_bombs(d, cases):
    """Small files of large pictures (6000 x 6000, mostly white): only their
    memory is judged (the reference conversion would take minutes)."""
    im = Image.new("L", (6000, 6000), 255)
    ImageDraw.Draw(im).rectangle((0, 0, 5999, 40), fill=0)
    im.save(f"{d}/bomb.png")
    run(IM, f"{d}/bomb.png", "-interlace", "PNG", f"{d}/bomb_adam7.png")
    im.save(f"{d}/bomb.gif", interlace=0)
    im.save(f"{d}/bomb_interlaced.gif", interlace=1)
    im.save(f"{d}/bomb_deflate.tif", compression="tiff_adobe_deflate")
    im.convert("1").save(f"{d}/bomb_g4.tif", compression="group4")
    im.convert("RGB").save(f"{d}/bomb_lossy.webp", quality=10)
    im.convert("RGB").save(f"{d}/bomb_lossless.webp", lossless=True)
    for name in ("bomb.png", "bomb_adam7.png", "bomb.gif", "bomb_interlaced.gif", "bomb_deflate.tif", "bomb_g4.tif",
                 "bomb_lossy.webp", "bomb_lossless.webp"):
        cases.append(Case(name, "memory"))


MAKERS = [make_png, make_jpeg, make_gif, make_tiff, make_webp, make_pnm, make_svg, make_pdf, make_bombs]

# Differences known and not mended, with the reason; told, not counted.
KNOWN = {
    "bomb_lossless.webp": "libwebp's lossless decoder holds every pixel's colour, 4 bytes a pixel",
}

# The cases kept in the end-to-end tests: those that found faults, and one
# or two of each kind.
QUICK = [
    "png_c0_b16_plain.png", "png_c3_b2_adam7.png", "png_trns_p4_plain.png", "png_c6_b16_adam7.png",
    "jpeg_arith_progressive.jpg", "jpeg_cmyk.jpg", "jpeg_s411.jpg", "jpeg_truncated.jpg",
    "gif_optimized.gif", "gif_offset_frame.gif", "gif_dispose2.gif",
    "tiff_rgba_zip_p2_tiles_separate.tif", "tiff_bilevel_lsb2msb_none.tif", "tiff_grey16.tif",
    "tiff_lab.tif", "tiff_lab_alpha.tif", "tiff_grey12_tiles.tif", "tiff_rgb12.tif", "tiff_cmyk_alpha.tif", "tiff_palette2.tif", "tiff_orient7_bilevel_g4.tif", "tiff_pages.tif",
    "webp_lossy_alpha.webp", "webp_from_gif.webp", "webp_exif6.webp",
    "pnm_ppm_100.ppm", "pnm_pgm_3_plain.pgm", "pnm_pgm_65535.pgm", "pnm_tenths_1000.pgm",
    "svg_no_size.svg", "svg_mm.svg", "svg_px.svg", "pdf_pages.pdf", "pdf_cropbox.pdf", "gif_dispose3.gif",
]


# --- The independent decodings -------------------------------------------------

def pam(im):
    im = im.convert("RGBA")
    w, h = im.size
    return b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h) + im.tobytes()


def pillow(path, page):
    im = Image.open(path)
    im.seek(page - 1)
    if im.format == "JPEG" and im.mode in ("L", "RGB", "YCbCr"):
        # The codec's own luminance, as the program decodes a JPEG.
        im.draft("L", im.size)
    if im.format == "TIFF":
        im.load()  # turned upright by its tag as it loads
    else:
        im = ImageOps.exif_transpose(im)
    if im.mode in ("I", "I;16", "I;16B", "I;16L"):
        # Pillow turns 32-bit grey into 8 bits by clipping at 255: 16-bit
        # samples are taken by their high byte, as libpng and netpbm scale.
        im = im.point(lambda v: v / 256).convert("L") if im.mode == "I" else im.convert("I").point(lambda v: v / 256).convert("L")
    return pam(im)


def gif(path, page):
    """Pillow's first frame; a later one composed by ImageMagick, since Pillow
    keeps a first frame whose disposal is to restore what was before it (the
    empty canvas)."""
    if page == 1:
        return pillow(path, page)
    return subprocess.run([IM, f"{path}[0-{page - 1}]", "-coalesce", "-delete", f"0-{page - 2}", "PAM:-"],
                          capture_output=True, check=True).stdout


def tiff(path, page):
    """Pillow's decoding, or for a TIFF that Pillow has no mode for (CMYK
    with alpha, grey with associated alpha), libtiff's own tiff2rgba's, or
    for one that neither reads (CIELab with alpha), ImageMagick's."""
    try:
        im = Image.open(path)
        im.seek(page - 1)
        if im.tag_v2.get(258, (8,))[0] == 12 and im.mode.startswith("I"):
            # Pillow gives 12-bit grey samples unscaled, as 16-bit ones.
            im.load()
            grey = Image.new("L", im.size)
            grey.putdata([round(v * 255 / 4095) for v in im.getdata()])
            return pam(grey)
        return pillow(path, page)
    except Exception:  # noqa: BLE001 - Pillow refuses it: libtiff's turn
        with tempfile.TemporaryDirectory() as work:
            if subprocess.run(["tiff2rgba", path, f"{work}/rgba.tif"], capture_output=True).returncode == 0:
                return pillow(f"{work}/rgba.tif", 1)
            subprocess.run([IM, f"{path}[{page - 1}]", f"PNG32:{work}/rgba.png"], check=True, capture_output=True)
            return pillow(f"{work}/rgba.png", 1)


def netpbm(path, page):
    return subprocess.run(["pamdepth", "255", path], capture_output=True, check=True).stdout


def pages_of_pdf(path):
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", "999", path], capture_output=True, text=True, check=True).stdout
    sizes, rotations = {}, {}
    for line in info.splitlines():
        words = line.split()
        if len(words) >= 6 and words[0] == "Page" and words[2] == "size:":
            sizes[int(words[1])] = (float(words[3]), float(words[5]))
        if len(words) >= 4 and words[0] == "Page" and words[2] == "rot:":
            rotations[int(words[1])] = int(words[3])
    return sizes, rotations


def vector(path, page, size, switches, how, work):
    s = reference.parse_switches(switches)
    out = f"{work}/render"
    if how == "rsvg":
        rw, rh = render_size(*size, s)
        subprocess.run(["rsvg-convert", "-w", str(rw), "-h", str(rh), "-o", f"{out}.png", path], check=True)
    else:
        sizes, rotations = pages_of_pdf(path)
        w, h = sizes[page]
        if rotations.get(page, 0) % 180 == 90:
            w, h = h, w
        rw, rh = render_size(w, h, s)
        # The crop box, the page as viewers show it (pdftocairo's default
        # is the media box).
        subprocess.run(["pdftocairo", "-png", "-singlefile", "-cropbox", "-f", str(page), "-l", str(page),
                        "-scale-to-x", str(rw), "-scale-to-y", str(rh), path, out], check=True)
    return pam(Image.open(f"{out}.png"))


def render_size(w, h, s):
    import math
    per = 8 / max(w / max(s["width"], 1), h / max(s["height"], 1))
    return min(max(math.ceil(w * per), 1), 6000), min(max(math.ceil(h * per), 1), 6000)


def expected(case, path, page, switches, work):
    """The .gra of the independent decoding, or None when it refuses the file."""
    try:
        if case.decoder in ("rsvg", "pdftocairo"):
            decoded = vector(path, page, case.size, switches, case.decoder, work)
        elif case.decoder == "netpbm":
            decoded = netpbm(path, page)
        elif case.name.endswith(".gif"):
            decoded = gif(path, page)
        elif case.name.endswith(".tif"):
            decoded = tiff(path, page)
        else:
            decoded = pillow(path, page)
    except Exception:  # noqa: BLE001 - any refusal of the independent decoder
        return None
    s = reference.parse_switches(switches)
    m, w, h = reference.convert(reference.Decoded(decoded, "picture", s), s)
    return reference.gra(m, w, h)


def check(job):
    prog, d, case, switches, page, memory = job
    work = tempfile.mkdtemp(dir=d)
    try:
        path = f"{d}/{case.name}"
        args = list(switches) + (["--page", str(page)] if page > 1 else [])
        want = None if case.decoder == "memory" else expected(case, path, page, args, work)
        r = subprocess.run(["/usr/bin/time", "-f", "%M", prog, path, f"{work}/got.gra", "-i", *args],
                           capture_output=True, text=True, stdin=subprocess.DEVNULL, cwd=work)
        peak = int(r.stderr.strip().splitlines()[-1])
        got = open(f"{work}/got.gra", "rb").read() if os.path.exists(f"{work}/got.gra") else None
        problems = []
        if case.decoder == "memory":
            if r.returncode not in (0, 6):
                problems.append(f"exit {r.returncode}")
        elif want is None and r.returncode == 0:
            problems.append("converted, but the independent decoding refuses it")
        elif want is not None and r.returncode != 0:
            problems.append(f"refused (exit {r.returncode}: {r.stdout.strip().splitlines()[-1] if r.stdout.strip() else ''})")
        elif want is not None and got != want:
            problems.append("dots differ from the independent decoding")
        if memory and peak > MEMORY_LIMIT_KB and os.path.getsize(path) < SMALL_FILE:
            problems.append(f"took {peak // 1024} MiB")
        return case.name, " ".join(args), problems, peak
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main(argv):
    prog = os.path.abspath(argv[1])
    quick = "--quick" in argv
    keep = argv[argv.index("--keep") + 1] if "--keep" in argv else None
    only = argv[argv.index("--only") + 1] if "--only" in argv else ""
    d = os.path.abspath(keep) if keep else tempfile.mkdtemp()
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    try:
        cases = []
        for make in MAKERS:
            if not (quick and make is make_bombs):
                make(d, cases)
        if quick:
            cases = [c for c in cases if c.name in QUICK]
            missing = set(QUICK) - {c.name for c in cases}
            if missing:
                print("not made:", " ".join(sorted(missing)))
                return 1
        cases = [c for c in cases if only in c.name]
        # A sanitizer build reserves shadow memory: its peaks say nothing.
        memory = "libasan" not in subprocess.run(["ldd", prog], capture_output=True, text=True).stdout
        if not memory:
            print("note: a sanitizer build; memory not judged")
        jobs = [(prog, d, c, s, 1, memory) for c in cases for s in (SWITCH_SETS if c.decoder != "memory" else [["-s1"]])]
        jobs += [(prog, d, c, ["-s1"], p, memory) for c in cases for p in range(2, c.pages + 1)]
        failures, most = 0, (0, "")
        with concurrent.futures.ProcessPoolExecutor(max_workers=int(os.environ.get("JOBS", "6"))) as pool:
            for name, args, problems, peak in pool.map(check, jobs):
                most = max(most, (peak, f"{name} {args}"))
                for p in problems:
                    if name in KNOWN:
                        print(f"KNOWN {name} {args}: {p} ({KNOWN[name]})")
                        continue
                    print(f"MISMATCH {name} {args}: {p}")
                    failures += 1
        print(f"{len(cases)} pictures, {len(jobs)} runs, {failures} mismatches; "
              f"the most memory {most[0] // 1024} MiB ({most[1]})")
        return 1 if failures else 0
    finally:
        if not keep:
            shutil.rmtree(d, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
