#!/usr/bin/python3
"""Writes one cut list with every producer that Debian packages, in every
format each of them writes, and LibreOffice's CSV export of each file.

Run once by hand: /usr/bin/python3 make_producer_fixtures.py (needs
python3-xlsxwriter, python3-openpyxl, python3-xlwt, gnumeric and
libreoffice-calc-nogui). The tests read the files it leaves in producers/
and never run a producer themselves.

Every file holds the sheet "Formatki": sizes given as formulas with number
results, formulas with text and error results, shared strings, booleans,
dates shown as yyyy-mm-dd and a merged cell; and the sheet "Drugi", with a
link into the workbook (xlsxwriter's file and those made from it also name
a range). openpyxl
and xlwt store no results of formulas, so theirs hold the values instead.
LibreOffice writes no Excel 5/95 files any more; gnumeric writes those.
"""
import datetime
import glob
import os
import re
import shutil
import subprocess
import tempfile
import zipfile

import openpyxl
import xlsxwriter
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "producers")
DATE = datetime.datetime(2024, 3, 15)
TIME = datetime.datetime(2024, 3, 16, 12, 30, 0)

# (cell, value or ("=formula", result)); dates as datetime.
CELLS = [
    ("A1", "Nazwa"), ("B1", "Długość"), ("C1", "Szerokość"), ("D1", "Ilość"),
    ("E1", "Materiał"), ("F1", "Okleina"), ("G1", "Data"), ("H1", "Uwagi"),
    ("A2", "Bok"), ("B2", 720), ("C2", 560), ("D2", 2), ("E2", "Dąb 18"),
    ("F2", True), ("G2", DATE), ("H2", ("=A2&\" \"&E2", "Bok Dąb 18")),
    ("A3", "Półka"), ("B3", ("=B2-120", 600)), ("C3", ("=C2/2", 280)), ("D3", ("=D2*2", 4)),
    ("E3", "Dąb 18"), ("F3", False), ("G3", TIME), ("H3", ("=IF(B3>500,\"duża\",\"mała\")", "duża")),
    ("A4", "Cokół"), ("B4", ("=ROUND(B2*1.25,1)", 900)), ("C4", 100.5), ("D4", 1), ("E4", "Buk"),
    ("H4", ("=1/0", "#DIV/0!")),
    ("D5", ("=SUM(D2:D4)", 7)),
]
MERGED_TEXT = "Razem"  # A5:C5
SECOND = [("A1", "Zażółć gęślą jaźń"), ("B1", 3.25), ("A2", "Bok")]


def rc(cell):
    m = re.match(r"([A-Z]+)(\d+)$", cell)
    col = 0
    for ch in m.group(1):
        col = col * 26 + ord(ch) - 64
    return int(m.group(2)) - 1, col - 1


def out(name):
    return os.path.join(OUT, name)


def with_xlsxwriter(name):
    book = xlsxwriter.Workbook(out(name))
    dates = book.add_format({"num_format": "yyyy-mm-dd"})
    times = book.add_format({"num_format": "yyyy-mm-dd hh:mm:ss"})
    sheet = book.add_worksheet("Formatki")
    for cell, value in CELLS:
        if isinstance(value, tuple):
            sheet.write_formula(cell, value[0], None, value[1])
        elif isinstance(value, datetime.datetime):
            sheet.write_datetime(cell, value, times if value.hour else dates)
        else:
            sheet.write(cell, value)
    sheet.merge_range("A5:C5", MERGED_TEXT)
    second = book.add_worksheet("Drugi")
    for cell, value in SECOND:
        second.write(cell, value)
    # A named range and a link inside the workbook.
    book.define_name("Boki", "=Formatki!$B$2:$B$4")
    second.write_url("C1", "internal:Formatki!A1", string="Do listy")
    book.close()


def with_openpyxl(name):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Formatki"
    for cell, value in CELLS:
        sheet[cell] = value[1] if isinstance(value, tuple) else value
        if isinstance(value, datetime.datetime):
            sheet[cell].number_format = "yyyy-mm-dd hh:mm:ss" if value.hour else "yyyy-mm-dd"
    sheet["A5"] = MERGED_TEXT
    sheet.merge_cells("A5:C5")
    second = book.create_sheet("Drugi")
    for cell, value in SECOND:
        second[cell] = value
    book.save(out(name))


def with_xlwt(name):
    book = xlwt.Workbook(encoding="utf-8")
    dates = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    times = xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss")
    sheet = book.add_sheet("Formatki")
    for cell, value in CELLS:
        r, c = rc(cell)
        value = value[1] if isinstance(value, tuple) else value
        if isinstance(value, datetime.datetime):
            sheet.write(r, c, value, times if value.hour else dates)
        elif value == "#DIV/0!":
            sheet.write(r, c, xlwt.Formula("1/0"))
        else:
            sheet.write(r, c, value)
    sheet.write_merge(4, 4, 0, 2, MERGED_TEXT)
    second = book.add_sheet("Drugi")
    for cell, value in SECOND:
        second.write(*rc(cell), value)
    book.save(out(name))


def soffice(source, filter_name, target):
    with tempfile.TemporaryDirectory() as work:
        run = subprocess.run(["soffice", "--headless", "--convert-to", filter_name, "--outdir", work, source],
                             check=True, capture_output=True, text=True)
        made = glob.glob(os.path.join(work, "*"))
        assert len(made) == 1, run.stdout + run.stderr
        shutil.move(made[0], out(target))


def ssconvert(source, exporter, target):
    subprocess.run(["ssconvert", "-T", exporter, source, out(target)], check=True, capture_output=True)


def rewrite_zip(source, target, change):
    """change(name, bytes) -> list of (name, bytes) for the new file."""
    with zipfile.ZipFile(out(source)) as old, zipfile.ZipFile(out(target), "w", zipfile.ZIP_DEFLATED) as new:
        for info in old.infolist():
            for name, data in change(info.filename, old.read(info.filename)):
                z = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
                z.compress_type = zipfile.ZIP_DEFLATED
                new.writestr(z, data)


STRICT = [
    (b"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
     b"http://purl.oclc.org/ooxml/spreadsheetml/main"),
    (b"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
     b"http://purl.oclc.org/ooxml/officeDocument/relationships"),
    (b"http://schemas.openxmlformats.org/drawingml/2006/main", b"http://purl.oclc.org/ooxml/drawingml/main"),
]


def strict(source, target):
    """As Excel saves "Strict Open XML": the same parts in the ISO namespaces."""
    def change(name, data):
        for old, new in STRICT:
            data = data.replace(old, new)
        return [(name, data)]
    rewrite_zip(source, target, change)


def unusual_parts(source, target):
    """The workbook outside xl/ under other names, content types by Default
    entries, inline strings instead of shared ones, and phonetic runs."""
    strings = []

    def change(name, data):
        if name == "[Content_Types].xml":
            data = re.sub(rb"<Override [^>]*/>", b"", data)
            data = data.replace(b'<Default Extension="xml" ContentType="application/xml"/>',
                                b'<Default Extension="xml" ContentType="application/vnd.openxmlformats-'
                                b'officedocument.spreadsheetml.sheet.main+xml"/>')
            return [(name, data)]
        if name == "xl/sharedStrings.xml":
            if strings:
                return []
            for si in re.findall(rb"<si>(.*?)</si>", data, re.S):
                strings.append(si)
            # A phonetic reading, as Japanese Excel writes it, is no part of
            # the text.
            strings[0] = strings[0] + b"<rPh sb=\"0\" eb=\"1\"><t>\xe3\x81\xaa</t></rPh>" \
                b"<phoneticPr fontId=\"1\"/>"
            return []
        if name == "_rels/.rels":
            return [(name, data.replace(b"xl/workbook.xml", b"ksiega/zeszyt.xml"))]
        if name == "xl/_rels/workbook.xml.rels":
            data = re.sub(rb"<Relationship [^>]*sharedStrings[^>]*/>", b"", data)
            return [("ksiega/_rels/zeszyt.xml.rels", data.replace(b"worksheets/", b"arkusze/"))]
        if name.startswith("xl/worksheets/_rels/"):
            return [(name.replace("xl/worksheets/", "ksiega/arkusze/"), data)]
        if name == "xl/workbook.xml":
            return [("ksiega/zeszyt.xml", data)]
        if name.startswith("xl/"):
            return [("ksiega/" + name[3:], data)]
        return [(name, data)]

    def to_inline(m):
        return (b"<c" + m.group(1) + b't="inlineStr"' + m.group(2) + b"><is>" + strings[int(m.group(3))] +
                b"</is></c>")

    def change_sorted(name, data):
        if name.startswith("xl/worksheets/sheet"):
            data = re.sub(rb'<c([^>]*?)t="s"([^>]*)><v>(\d+)</v></c>', to_inline, data)
            return [(name.replace("xl/worksheets/", "ksiega/arkusze/"), data)]
        return change(name, data)

    # Shared strings first, so that the sheets can take them in.
    with zipfile.ZipFile(out(source)) as old:
        change("xl/sharedStrings.xml", old.read("xl/sharedStrings.xml"))
    rewrite_zip(source, target, change_sorted)


def csv_exports():
    """LibreOffice's CSV export of each file, one per sheet: NAME.EXT.SHEET.csv."""
    books = sorted(f for f in glob.glob(out("*")) if not f.endswith(".csv"))
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    for book in books:
        stem = os.path.splitext(os.path.basename(book))[0]
        with tempfile.TemporaryDirectory() as work:
            subprocess.run(["soffice", "--headless", "--convert-to",
                            "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1",
                            "--outdir", work, book], check=True, capture_output=True, env=env)
            for made in glob.glob(os.path.join(work, stem + "-*.csv")):
                sheet = os.path.basename(made)[len(stem) + 1:-len(".csv")]
                shutil.move(made, book + "." + sheet + ".csv")


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    os.makedirs(OUT)
    with_xlsxwriter("xlsxwriter.xlsx")
    with_openpyxl("openpyxl.xlsx")
    with_xlwt("xlwt.xls")
    source = out("xlsxwriter.xlsx")
    for filter_name, target in [
        ("xls:MS Excel 97", "libreoffice-biff8.xls"),
        ("xlsx:Calc MS Excel 2007 XML", "libreoffice.xlsx"),
        ("xlsm:Calc MS Excel 2007 VBA XML", "libreoffice.xlsm"),
        ("ods:calc8", "libreoffice.ods"),
    ]:
        soffice(source, filter_name, target)
    for exporter, target in [
        ("Gnumeric_Excel:excel_biff8", "gnumeric-biff8.xls"),
        ("Gnumeric_Excel:excel_biff7", "gnumeric-biff5.xls"),
        ("Gnumeric_Excel:xlsx", "gnumeric.xlsx"),
        ("Gnumeric_OpenCalc:odf", "gnumeric.ods"),
    ]:
        ssconvert(source, exporter, target)
    strict("libreoffice.xlsx", "strict.xlsx")
    unusual_parts("xlsxwriter.xlsx", "unusual-parts.xlsx")
    csv_exports()


if __name__ == "__main__":
    main()
