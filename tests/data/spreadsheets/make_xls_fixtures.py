#!/usr/bin/python3
"""Writes the .xls workbooks of every producer at hand and their CSV texts.

Run from anywhere: /usr/bin/python3 make_xls_fixtures.py. Needs Debian's
libreoffice-calc-nogui (or libreoffice-calc), gnumeric and python3-xlwt, and
the Polish locale (localedef -i pl_PL -f UTF-8 pl_PL.UTF-8), for making the
files only: the tests read the files and the CSV written here.

One workbook (cells of every kind: formulas with number, text, boolean and
error results, texts used more than once, booleans, dates, merged cells,
Polish letters) is written as flat ODF, then saved by LibreOffice as Excel 97
(BIFF8; LibreOffice reads Excel 95 but no longer writes it) and by Gnumeric
as BIFF8 and as BIFF7 (Excel 95); so is a workbook of many and long texts
(NAME-texts.xls). xlwt writes
a workbook of its own (its formulas carry no results, so it has none). Each
.xls is then exported by LibreOffice to CSV, one file per sheet
(NAME-SHEET.csv), which is what the reader's cells must equal.

xls-cut-list-formulas.xls is a cut list whose sizes are formulas.
"""
import glob
import os
import shutil
import subprocess
import tempfile
from xml.sax.saxutils import escape

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
CSV_FILTER = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"

# A cell: a text, a number, a boolean, ("=", formula), ("=", formula, "date")
# for a formula shown as a date, ("date", "YYYY-MM-DD")
# or ("merge", text, columns).
CELLS = [
    [
        "Nazwa", "Długość", "Szerokość", "Ilość", "Opis", "Prawda", "Błąd", "Data",
    ],
    [
        "Bok", 720, 560, ("=", "1+1"), ("=", '[.A2]&" lewy"'), True,
        ("=", "1/0"), ("date", "2024-03-15"),
    ],
    [
        "Półka", ("=", "[.B2]-120"), ("=", "[.C2]/2"), 4, "Bok", ("=", "[.B2]>[.C2]"),
        ("=", "NA()"), ("=", "[.H2]+1", "date"),
    ],
    [
        "Drzwi", ("=", "[.B2]*0.5+0.25"), -3.75, 2.5, ("=", '""'), ("=", "1>2"),
        ("=", "[.A2]+1"), ("date", "1999-12-31"),
    ],
    [
        "Bok", 1234567, 0.1, False, ("=", "UPPER([.A3])"), ("=", "[.B5]/7"),
    ],
    [("merge", "Scalone komórki żółć", 3), "za scaloną"],
]
SECOND = [["Dąb", 18], [None, ("=", "[.B1]*2")]]
# Enough texts for the shared strings to go on into CONTINUE records, 8-bit
# and 16-bit ones mixed, and one text longer than a record.
TEXTS = [["tekst %d" % i if i % 3 else "żółw %d" % i, i] for i in range(800)]
TEXTS[400].append("ąb" * 3000)


def path(name):
    return os.path.join(HERE, name)


def fods_cell(cell):
    if cell is None:
        return "<table:table-cell/>"
    if isinstance(cell, bool):
        return ('<table:table-cell office:value-type="boolean" office:boolean-value="%s"/>'
                % ("true" if cell else "false"))
    if isinstance(cell, (int, float)):
        return '<table:table-cell office:value-type="float" office:value="%r"/>' % cell
    if isinstance(cell, str):
        return ('<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>'
                % escape(cell))
    kind = cell[0]
    if kind == "=":
        style = ' table:style-name="ce1"' if len(cell) > 2 else ""
        return '<table:table-cell%s table:formula="of:=%s"/>' % (style, escape(cell[1], {'"': "&quot;"}))
    if kind == "date":
        return ('<table:table-cell table:style-name="ce1" office:value-type="date" '
                'office:date-value="%s"/>' % cell[1])
    return ('<table:table-cell table:number-columns-spanned="%d" table:number-rows-spanned="1" '
            'office:value-type="string"><text:p>%s</text:p></table:table-cell>'
            '<table:covered-table-cell table:number-columns-repeated="%d"/>'
            % (cell[2], escape(cell[1]), cell[2] - 1))


def fods_table(name, rows):
    out = ['<table:table table:name="%s">' % escape(name)]
    for row in rows:
        out.append("<table:table-row>%s</table:table-row>" % "".join(fods_cell(c) for c in row))
    out.append("</table:table>")
    return "\n".join(out)


def fods(tables):
    return """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:date-style style:name="N1"><number:year number:style="long"/><number:text>-</number:text>
<number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/>
</number:date-style>
<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
</office:automatic-styles>
<office:body><office:spreadsheet>
%s
</office:spreadsheet></office:body></office:document>
""" % "\n".join(fods_table(name, rows) for name, rows in tables)


def soffice(args, cwd):
    subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://%s/profile" % cwd] + args,
                   cwd=cwd, check=True, stdout=subprocess.DEVNULL)


def libreoffice_xls(source, work, name, filter_name):
    soffice(["--convert-to", "xls:%s" % filter_name, "--outdir", work + "/out", source], work)
    shutil.move(os.path.join(work, "out", os.path.splitext(os.path.basename(source))[0] + ".xls"), path(name))


def gnumeric_xls(ods, name, export_type):
    # Gnumeric writes Excel 95 texts in the code page of its locale.
    polish = dict(os.environ, LANG="pl_PL.UTF-8", LC_ALL="pl_PL.UTF-8")
    subprocess.run(["ssconvert", "--export-type=Gnumeric_Excel:" + export_type, ods, path(name)], check=True,
                   env=polish, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def xlwt_xls(name):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Formatki")
    date = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    import datetime
    rows = [
        ["Nazwa", "Długość", "Szerokość", "Prawda", "Data"],
        ["Bok", 720, 560.5, True, datetime.date(2024, 3, 15)],
        ["Bok", -3.75, 0.1, False, datetime.date(1999, 12, 31)],
        ["Półka", 1234567, 2.5],
    ]
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if isinstance(value, datetime.date):
                sheet.write(r, c, value, date)
            else:
                sheet.write(r, c, value)
    sheet.write_merge(5, 5, 0, 2, "Scalone komórki żółć")
    sheet.write(5, 3, "za scaloną")
    book.add_sheet("Drugi").write(0, 0, "Dąb")
    book.save(path(name))


def csv_of(name, work):
    for old in glob.glob(path(os.path.splitext(name)[0] + "-*.csv")):
        os.remove(old)
    out = os.path.join(work, "csv")
    soffice(["--convert-to", CSV_FILTER, "--outdir", out, path(name)], work)
    for written in glob.glob(os.path.join(out, "*.csv")):
        shutil.move(written, path(os.path.basename(written)))


def cut_list(work):
    # The layout of the import's default columns: name, length, width,
    # material and quantity from row 7 on.
    rows = [["Wykaz elementów"], [], [], [], [], ["Nazwa", "Długość", "Szerokość", "Materiał", "Ilość"]]
    rows += [
        ["Bok", ("=", "[.G7]-2*18"), ("=", "[.H7]"), "Buk", ("=", "1+1"), None, 756, 560],
        ["Półka", ("=", "[.G7]/2-18"), ("=", "[.H7]-20"), "Buk", 3],
        ["Wieniec", ("=", "ROUND([.G7]*0.75;0)"), ("=", "[.C8]"), "Buk", 1],
    ]
    source = os.path.join(work, "wykaz.fods")
    with open(source, "w", encoding="utf-8") as f:
        f.write(fods([("WYKAZ-ROZKRÓJ", rows)]))
    libreoffice_xls(source, work, "xls-cut-list-formulas.xls", "MS Excel 97")


def producers(work, stem, tables):
    """Saves the tables as .xls by every producer; the names written."""
    source = os.path.join(work, "zeszyt%s.fods" % stem)
    with open(source, "w", encoding="utf-8") as f:
        f.write(fods(tables))
    names = ["xls-libreoffice-biff8%s.xls", "xls-gnumeric-biff8%s.xls", "xls-gnumeric-biff7%s.xls"]
    names = [n % stem for n in names]
    libreoffice_xls(source, work, names[0], "MS Excel 97")
    soffice(["--convert-to", "ods", "--outdir", work, source], work)
    ods = os.path.join(work, "zeszyt%s.ods" % stem)
    gnumeric_xls(ods, names[1], "excel_biff8")
    gnumeric_xls(ods, names[2], "excel_biff7")
    return names


def main():
    work = tempfile.mkdtemp()
    try:
        # Small workbooks, kept in the compound file's mini-stream.
        names = producers(work, "", [("Formatki", CELLS), ("Drugi", SECOND)])
        names += producers(work, "-texts", [("Teksty", TEXTS)])
        xlwt_xls("xls-xlwt-biff8.xls")
        for name in names + ["xls-xlwt-biff8.xls"]:
            csv_of(name, work)
        cut_list(work)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
