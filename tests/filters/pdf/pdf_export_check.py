#!/usr/bin/env python3
"""Holds the PDF export against poppler, qpdf, fontTools and ImageMagick: a document of three pages with a
structure, text in Arial, Times and "Symbol", hatches and a bitmap goes through `probe convert`; qpdf finds no
fault, every font is an embedded subset that fontTools reads table by table, with the subset name in its own
"name" table and a named glyph for every character, the text (Greek letters included) reads back, and page 1
drawn by poppler matches the page drawn by the program's own raster port."""

import io
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

from filter_check import BIN, run

# Root-mean-square difference (0..1) of the blurred pages: structure and text, and the whole page, whose
# hatches are drawn at the pattern's own spacing in the PDF.
DRAWING_LIMIT = 0.03
PAGE_LIMIT = 0.06


def rmse(first, second, crop):
    blurred = []
    for image in (first, second):
        target = image.with_name(image.stem + "_cmp.png")
        run("convert", image, "-crop", crop, "+repage", "-blur", "0x3", "-resize", "25%", target)
        blurred.append(target)
    result = run("compare", "-metric", "RMSE", *blurred, "null:")
    return float(result.stderr.split("(")[1].split(")")[0])


def font_file_faults(pdf):
    """What fontTools finds wrong with each embedded TrueType file."""
    from fontTools.ttLib import TTFont

    faults = []
    objects = json.loads(run("qpdf", "--json", pdf).stdout)["qpdf"][1]
    for entry in objects.values():
        descriptor = entry.get("value")
        if not isinstance(descriptor, dict) or "/FontFile2" not in descriptor:
            continue
        font_name = descriptor["/FontName"].lstrip("/")
        number = descriptor["/FontFile2"].split()[0]
        data = subprocess.run(["qpdf", f"--show-object={number}", "--filtered-stream-data", str(pdf)],
                              capture_output=True).stdout
        try:
            font = TTFont(io.BytesIO(data))
            for tag in font.keys():
                font[tag]
        except Exception as error:  # fontTools raises many kinds on a damaged table
            faults.append(f"{font_name}: fontTools cannot read the file: {error!r}")
            continue
        subset = font["name"].getDebugName(6) or ""
        if subset.split("+")[0] != font_name.split("+")[0] or "+" not in subset:
            faults.append(f"{font_name}: its name table calls it {subset!r}")
        order = font.getGlyphOrder()
        if order[0] != ".notdef":
            faults.append(f"{font_name}: glyph 0 is {order[0]!r}")
        for code, glyph in font.getBestCmap().items():
            if glyph == ".notdef" or glyph.startswith("glyph"):
                faults.append(f"{font_name}: U+{code:04X} has no glyph name of its own ({glyph})")
    return faults


def main():
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        env = dict(os.environ, VENTROLO_PDF_SAMPLE_DIR=str(folder), QT_QPA_PLATFORM="offscreen")
        made = run(BIN / "test_filters_pdf", "--gtest_filter=PdfWriter.SampleDocument*", env=env)
        if made.returncode != 0:
            sys.exit(f"the sample document was not made: {made.stdout[-2000:]}")
        pdf = folder / "sample.pdf"
        converted = run(BIN / "probe", "convert", folder / "sample.vt2", pdf, env=env)
        if converted.returncode != 0:
            sys.exit(f"convert failed: {converted.stderr.strip()}")

        check = run("qpdf", "--check", pdf)
        if check.returncode != 0 or "No syntax or stream encoding errors" not in check.stdout:
            faults.append(f"qpdf --check: {check.stdout.strip()} {check.stderr.strip()}")

        pages = run("pdfinfo", pdf)
        if "Pages:           3" not in pages.stdout:
            faults.append(f"pdfinfo: {pages.stdout}")

        fonts = run("pdffonts", pdf)
        if fonts.stderr.strip():
            faults.append(f"pdffonts complains: {fonts.stderr.strip()}")
        rows = [line.split() for line in fonts.stdout.splitlines()[2:]]
        embedded = [row[0] for row in rows if row[1] == "TrueType"]
        for row in rows:
            if row[1] == "TrueType" and (row[-5:-3] != ["yes", "yes"] or "+" not in row[0]):
                faults.append(f"a font that is no embedded subset: {' '.join(row)}")
        for face in ("Arial", "Symbol", "TimesNewRoman,Bold"):
            if not any(name.endswith("+" + face) for name in embedded):
                faults.append(f"no embedded subset for {face}: {embedded}")

        faults += font_file_faults(pdf)

        text = run("pdftotext", "-enc", "UTF-8", pdf, "-")
        if text.stderr.strip():
            faults.append(f"pdftotext complains: {text.stderr.strip()}")
        for wanted in ("Yield of the α-anomer: 85 % Δ", "H2N", "Second page in Times, bold",
                       "Third page on a coloured sheet"):
            if wanted not in text.stdout:
                faults.append(f"pdftotext lacks {wanted!r}: {text.stdout!r}")

        images = run("pdfimages", "-list", pdf)
        if "40    20  rgb" not in images.stdout:
            faults.append(f"the bitmap is not in page 1: {images.stdout}")

        # The coloured third sheet is filled to its corners; the first stays white.
        for page, wanted in ((1, (255, 255, 255)), (3, (255, 250, 220))):
            run("pdftoppm", "-r", "20", "-f", str(page), "-l", str(page), "-png", "-singlefile", pdf,
                folder / f"sheet{page}")
            corner = run("convert", folder / f"sheet{page}.png", "-format", "%[fx:int(255*p{1,1}.r)],"
                         "%[fx:int(255*p{1,1}.g)],%[fx:int(255*p{1,1}.b)]", "info:").stdout.strip()
            if tuple(int(v) for v in corner.split(",")) != wanted:
                faults.append(f"page {page} corner is {corner}, not {wanted}")

        run("pdftoppm", "-r", "300", "-f", "1", "-l", "1", "-png", pdf, folder / "poppler")
        drawn = folder / "poppler-1.png"
        own = folder / "sample_page1.png"
        drawing = rmse(drawn, own, "1800x700+150+300")
        page = rmse(drawn, own, "2480x3508+0+0")
        if drawing > DRAWING_LIMIT or page > PAGE_LIMIT:
            faults.append(f"page 1 differs from the raster port's: {drawing:.4f} in the drawing, {page:.4f} overall")
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
