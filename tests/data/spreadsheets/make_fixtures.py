#!/usr/bin/env python3
"""Writes the small workbooks that the import tests read.

Run from anywhere: python3 make_fixtures.py (needs Debian's python3-xlwt).
The .xls files are real BIFF8 workbooks written by xlwt; the .xlsx and .ods
files are written here as the zip of XML that those formats are.
"""
import os
import zipfile

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))


def path(name):
    return os.path.join(HERE, name)


def write_rows(sheet, rows, first_row=0):
    """rows: list of (row index, {column index: value})."""
    for r, cells in rows:
        for c, value in cells.items():
            sheet.write(first_row + r, c, value)


def parts_xls():
    book = xlwt.Workbook(encoding="utf-8")
    other = book.add_sheet("Arkusz1")
    other.write(0, 0, "nie ta lista")
    parts = book.add_sheet("WYKAZ-ROZKRÓJ")
    parts.write(0, 0, "Wykaz elementów")
    parts.write(2, 0, "KOM.")
    parts.write(2, 1, "K12")
    parts.write(3, 0, "POS.")
    parts.write(3, 1, "3")
    parts.write(5, 0, "Nazwa")
    # Rows 7 on (1-based): name, length, width, material, quantity.
    rows = [
        ("Bok", 720, 560, "Buk", 2),
        ("Półka", 600, 300, "Buk", 2.5),
        ("Drzwi", 700, 400, "Dąb", 3.5),
        ("Zły", 700, 400, "Dąb", "dużo"),
        ("Bez ilości", 500, 300, "Dąb", None),
        ("Tekst", "abc", 300, "Dąb", 1),
        ("Ułamek", 720.5, 300, "Dąb", 1),
    ]
    for i, (name, length, width, material, quantity) in enumerate(rows):
        r = 6 + i
        parts.write(r, 0, name)
        parts.write(r, 1, length)
        parts.write(r, 2, width)
        parts.write(r, 3, material)
        if quantity is not None:
            parts.write(r, 4, quantity)
    book.save(path("parts.xls"))


def extent_xls():
    book = xlwt.Workbook(encoding="utf-8")
    # Data that begin after eleven empty columns in every row.
    wide = book.add_sheet("po11kolumnach")
    wide.write(0, 11, "L1")
    wide.write(1, 11, "L2")
    # Ten empty cells and then a value are still read.
    ten = book.add_sheet("po10kolumnach")
    ten.write(0, 10, "K1")
    # Nine empty rows inside the data do not end the sheet.
    nine = book.add_sheet("przerwa9")
    nine.write(0, 0, "pierwszy")
    nine.write(10, 0, "po przerwie")
    # Ten empty rows end it.
    ten_rows = book.add_sheet("przerwa10")
    ten_rows.write(0, 0, "pierwszy")
    ten_rows.write(11, 0, "za daleko")
    # Column 100 (CV) is read, column 101 never: the row holds a value
    # every ten columns so it is not cut earlier.
    far = book.add_sheet("kolumna101")
    for c in range(0, 100, 10):
        far.write(0, c, "c%d" % (c + 1))
    far.write(0, 99, "CV")
    far.write(0, 100, "CW")
    book.add_sheet("pusty")
    book.save(path("extent.xls"))


def stock_xls():
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("magazyn")
    sheet.write(0, 0, "Stan magazynu")
    rows = [
        ("Płyta A", 2800, 2070, "Buk 18", 5),
        ("", 2500, 1250, "Dąb 18", 2),
        ("Bez ilości", 2800, 2070, "Olcha", None),
        ("Zła ilość", 2800, 2070, "Olcha", "sporo"),
        ("Zero", 0, 2070, "Olcha", 1),
    ]
    for i, (name, length, width, material, quantity) in enumerate(rows):
        r = 6 + i
        if name:
            sheet.write(r, 0, name)
        sheet.write(r, 1, length)
        sheet.write(r, 2, width)
        sheet.write(r, 3, material)
        if quantity is not None:
            sheet.write(r, 4, quantity)
    book.save(path("stock.xls"))


def damaged_xls():
    with open(path("parts.xls"), "rb") as f:
        data = f.read()
    # The compound-file header stays, its directory is cut away.
    with open(path("damaged.xls"), "wb") as f:
        f.write(data[:700])


XLSX_FILES = {
    "[Content_Types].xml": """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
</Types>""",
    "_rels/.rels": """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>""",
    "xl/workbook.xml": """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Formatki" sheetId="1" r:id="rId1"/></sheets>
</workbook>""",
    "xl/_rels/workbook.xml.rels": """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>""",
    "xl/sharedStrings.xml": """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">
<si><t>Bok</t></si><si><t>Półka</t></si>
</sst>""",
    "xl/worksheets/sheet1.xml": """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>720</v></c><c r="C1"><v>2.5</v></c><c r="D1"><f>B1*2</f><v>1440</v></c></row>
<row r="3"><c r="A3" t="s"><v>1</v></c><c r="B3" t="inlineStr"><is><t>tekst</t></is></c></row>
</sheetData>
</worksheet>""",
}

ODS_CONTENT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">
<office:body><office:spreadsheet>
<table:table table:name="Formatki">
<table:table-row>
<table:table-cell office:value-type="string"><text:p>Bok</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="720"><text:p>720</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="2.5"><text:p>2,5</text:p></table:table-cell>
</table:table-row>
</table:table>
<table:table table:name="Drugi">
<table:table-row><table:table-cell office:value-type="string"><text:p>Dąb</text:p></table:table-cell></table:table-row>
</table:table>
</office:spreadsheet></office:body>
</office:document-content>"""

ODS_MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>"""


def fixed_zip(name, entries):
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED) as z:
        for entry, text in entries:
            info = zipfile.ZipInfo(entry, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_STORED if entry == "mimetype" else zipfile.ZIP_DEFLATED
            z.writestr(info, text.encode("utf-8"))


def xlsx():
    fixed_zip("parts.xlsx", list(XLSX_FILES.items()))


def ods():
    fixed_zip("parts.ods", [
        ("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
        ("META-INF/manifest.xml", ODS_MANIFEST),
        ("content.xml", ODS_CONTENT),
    ])


def ods_sheet(name, rows_xml):
    return ODS_CONTENT.split("<office:body>")[0] + (
        '<office:body><office:spreadsheet><table:table table:name="%s">%s</table:table>'
        "</office:spreadsheet></office:body></office:document-content>" % (name, rows_xml))


def bombs():
    """Workbooks of a few hundred bytes that repeat cells over whole sheets;
    the reader must refuse them quickly. They live with the fuzz inputs."""
    folder = os.path.join(HERE, "..", "..", "..", "fuzz", "spreadsheet")
    cell = '<table:table-cell table:number-columns-repeated="%d" office:value-type="float" office:value="1"/>'
    row = '<table:table-row table:number-rows-repeated="%d">%s</table:table-row>'
    cases = {
        # One cell, 999 999 999 times across and down.
        "bomb-repeated-cell.ods": row % (999999999, cell % 999999999),
        # Rows that each stay under the limit, a thousand of them.
        "bomb-repeated-rows.ods": (row % (100, cell % 1000)) * 1000,
    }
    for name, rows in cases.items():
        fixed_zip(os.path.join(folder, name), [
            ("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
            ("META-INF/manifest.xml", ODS_MANIFEST),
            ("content.xml", ods_sheet("Bomba", rows)),
        ])


if __name__ == "__main__":
    parts_xls()
    extent_xls()
    stock_xls()
    damaged_xls()
    xlsx()
    ods()
    bombs()
